#include "printing/pdf_writer.h"

#include "core/ui.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace lumera {

namespace {

CaricatoreImmagini& caricatore()
{
    static CaricatoreImmagini c;
    return c;
}

quint16 u16(const QByteArray& d, qsizetype o)
{
    if (o < 0 || o + 2 > d.size())
        return 0;
    return quint16((quint8(d[o]) << 8) | quint8(d[o + 1]));
}

qint16 s16(const QByteArray& d, qsizetype o) { return qint16(u16(d, o)); }

quint32 u32(const QByteArray& d, qsizetype o)
{
    if (o < 0 || o + 4 > d.size())
        return 0;
    return (quint32(quint8(d[o])) << 24) | (quint32(quint8(d[o + 1])) << 16) | (quint32(quint8(d[o + 2])) << 8)
           | quint32(quint8(d[o + 3]));
}

// Numbers as PDF wants them: at most three decimals, no exponent.
template <class Buffer>
void numero(Buffer& out, double v)
{
    long long m = std::llround(v * 1000.0);
    if (m < 0) {
        out += '-';
        m = -m;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, m / 1000);
    out.append(buf, r.ptr - buf);
    int frazione = int(m % 1000);
    if (frazione) {
        char f[4] = {char('0' + frazione / 100), char('0' + frazione / 10 % 10), char('0' + frazione % 10), 0};
        int n = 3;
        while (n > 0 && f[n - 1] == '0')
            --n;
        out += '.';
        out.append(f, n);
    }
}

void intero(QByteArray& out, long long v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// A page of text is mostly the same few glyphs and positions: the fastest
// deflate keeps most of the gain at a fraction of the time of the default.
constexpr int kLivelloCompressione = 1;

// The zlib stream with the 4 bytes of length qCompress puts in front.
QByteArray comprimi(QByteArrayView dati)
{
    return qCompress(reinterpret_cast<const uchar*>(dati.data()), dati.size(), kLivelloCompressione);
}

QByteArray testoPdf(const QString& t)
{
    // A text string in UTF-16 with its byte-order mark, as hex.
    QByteArray out("<FEFF");
    for (QChar c : t)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

// Characters of codes 0x80-0x9F in WinAnsiEncoding (0: none).
constexpr char16_t kAnsi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of a WinAnsiEncoding code the writer uses, 0 for none. The
// no-break space and the soft hyphen are left out: readers take them back
// as a space and a hyphen.
char32_t carattereAnsi(int codice)
{
    if (codice >= 0x20 && codice < 0x7F)
        return char32_t(codice);
    if (codice >= 0x80 && codice < 0xA0)
        return kAnsi80[codice - 0x80];
    if (codice > 0xA0 && codice <= 0xFF && codice != 0xAD)
        return char32_t(codice);
    return 0;
}

// The code of a character in WinAnsiEncoding, 0 when it has none.
unsigned char codiceAnsi(char32_t u)
{
    if (u < 0x100)
        return carattereAnsi(int(u)) ? static_cast<unsigned char>(u) : 0;
    for (int i = 0; i < 32; ++i)
        if (kAnsi80[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

}  // namespace

// A TrueType font file with what the writer needs of it.
class CarattereTrueType {
public:
    static const CarattereTrueType* carica(const QString& percorso);

    QByteArray dati;
    QByteArray nome;  // PostScript name for the PDF
    int unitaEm = 1000;
    int ascendente = 800, discendente = -200, altezzaMaiuscole = 700;
    int bbox[4] = {0, -200, 1000, 800};
    bool passoFisso = false;
    bool grassetto = false;
    std::vector<quint16> avanzamenti;
    std::array<quint16, 65536> bmp{};
    QHash<char32_t, quint16> oltre;

    quint16 glifo(char32_t c) const
    {
        if (c < 0x10000)
            return bmp[c];
        return oltre.value(c, 0);
    }
    // Width of a glyph in thousandths of the size.
    int larghezza(quint16 g) const
    {
        if (avanzamenti.empty())
            return 600;
        const quint16 a = g < avanzamenti.size() ? avanzamenti[g] : avanzamenti.back();
        return int(std::lround(a * 1000.0 / unitaEm));
    }

private:
    bool analizza();
};

const CarattereTrueType* CarattereTrueType::carica(const QString& percorso)
{
    // Each file is read once per run.
    static QMutex m;
    static std::map<QString, std::unique_ptr<CarattereTrueType>> cache;
    QMutexLocker lock(&m);
    auto it = cache.find(percorso);
    if (it != cache.end())
        return it->second.get();
    auto c = std::make_unique<CarattereTrueType>();
    QFile f(percorso);
    if (f.open(QIODevice::ReadOnly))
        c->dati = f.readAll();
    c->nome = QFileInfo(percorso).completeBaseName().toLatin1();
    c->nome.replace(' ', "");
    if (c->dati.isEmpty() || !c->analizza())
        c.reset();
    const CarattereTrueType* out = c.get();
    cache[percorso] = std::move(c);
    return out;
}

bool CarattereTrueType::analizza()
{
    const QByteArray& d = dati;
    const int tabelle = u16(d, 4);
    QHash<QByteArray, std::pair<quint32, quint32>> dir;
    for (int i = 0; i < tabelle; ++i) {
        const qsizetype o = 12 + 16 * i;
        dir.insert(d.mid(o, 4), {u32(d, o + 8), u32(d, o + 12)});
    }
    for (const char* t : {"head", "hhea", "hmtx", "cmap", "maxp"})
        if (!dir.contains(QByteArray(t)))
            return false;
    const qsizetype head = dir.value("head").first;
    unitaEm = std::max<int>(16, u16(d, head + 18));
    bbox[0] = s16(d, head + 36);
    bbox[1] = s16(d, head + 38);
    bbox[2] = s16(d, head + 40);
    bbox[3] = s16(d, head + 42);
    grassetto = (u16(d, head + 44) & 1) != 0;
    const qsizetype hhea = dir.value("hhea").first;
    ascendente = s16(d, hhea + 4);
    discendente = s16(d, hhea + 6);
    const int metriche = u16(d, hhea + 34);
    const int glifi = u16(d, dir.value("maxp").first + 4);
    const qsizetype hmtx = dir.value("hmtx").first;
    avanzamenti.resize(size_t(std::max(glifi, metriche)));
    quint16 ultimo = 0;
    for (int g = 0; g < int(avanzamenti.size()); ++g) {
        if (g < metriche)
            ultimo = u16(d, hmtx + 4 * g);
        avanzamenti[size_t(g)] = ultimo;
    }
    altezzaMaiuscole = ascendente;
    if (dir.contains("OS/2")) {
        const qsizetype os2 = dir.value("OS/2").first;
        if (u16(d, os2) >= 2)
            altezzaMaiuscole = s16(d, os2 + 88);
    }
    if (dir.contains("post"))
        passoFisso = u32(d, dir.value("post").first + 12) != 0;

    // Character map: the Unicode subtables, full repertoire first.
    const qsizetype cmap = dir.value("cmap").first;
    const int sotto = u16(d, cmap + 2);
    qsizetype f4 = -1, f12 = -1;
    for (int i = 0; i < sotto; ++i) {
        const qsizetype r = cmap + 4 + 8 * i;
        const int piattaforma = u16(d, r), codifica = u16(d, r + 2);
        const qsizetype o = cmap + u32(d, r + 4);
        const int formato = u16(d, o);
        const bool unicode = piattaforma == 0 || (piattaforma == 3 && (codifica == 1 || codifica == 10));
        if (!unicode)
            continue;
        if (formato == 4 && f4 < 0)
            f4 = o;
        else if (formato == 12 && f12 < 0)
            f12 = o;
    }
    if (f4 >= 0) {
        const int segmenti = u16(d, f4 + 6) / 2;
        const qsizetype fine = f4 + 14, inizio = fine + 2 * segmenti + 2, delta = inizio + 2 * segmenti,
                        scarto = delta + 2 * segmenti;
        for (int s = 0; s < segmenti; ++s) {
            const int a = u16(d, inizio + 2 * s), b = u16(d, fine + 2 * s);
            const int dl = s16(d, delta + 2 * s);
            const int ro = u16(d, scarto + 2 * s);
            for (int c = a; c <= b && c < 0xFFFF; ++c) {
                quint16 g = 0;
                if (ro == 0) {
                    g = quint16((c + dl) & 0xFFFF);
                } else {
                    const qsizetype pos = scarto + 2 * s + ro + 2 * (c - a);
                    g = u16(d, pos);
                    if (g)
                        g = quint16((g + dl) & 0xFFFF);
                }
                bmp[size_t(c)] = g;
            }
        }
    }
    if (f12 >= 0) {
        const quint32 gruppi = u32(d, f12 + 12);
        for (quint32 i = 0; i < gruppi && i < 100000; ++i) {
            const qsizetype o = f12 + 16 + 12 * qsizetype(i);
            const quint32 a = u32(d, o), b = u32(d, o + 4), g = u32(d, o + 8);
            for (quint32 c = a; c <= b && c <= 0x10FFFF && c - a < 65536; ++c) {
                if (c < 0x10000) {
                    if (!bmp[c])
                        bmp[c] = quint16(g + (c - a));
                } else {
                    oltre.insert(char32_t(c), quint16(g + (c - a)));
                }
            }
        }
    }
    return f4 >= 0 || f12 >= 0;
}

void installaCaricatoreImmagini(CaricatoreImmagini c) { caricatore() = std::move(c); }

static QString cercaFileCarattere(const QString& nome, bool grassetto);

QString fileCarattere(const QString& nome, bool grassetto)
{
    // Looked up on the disk once per name.
    static QMutex m;
    static QHash<QString, QString> trovati;
    const QString chiave = nome + (grassetto ? QStringLiteral("\x01b") : QString());
    QMutexLocker lock(&m);
    auto it = trovati.constFind(chiave);
    if (it != trovati.constEnd())
        return *it;
    const QString f = cercaFileCarattere(nome, grassetto);
    trovati.insert(chiave, f);
    return f;
}

static QString cercaFileCarattere(const QString& nome, bool grassetto)
{
    const QString n = nome.trimmed().toLower();
    QString famiglia = QStringLiteral("LiberationMono");
    if (n == QLatin1String("arial") || n == QLatin1String("helvetica") || n == QLatin1String("liberation sans")
        || n == QLatin1String("ms sans serif") || n == QLatin1String("sans") || n == QLatin1String("sans-serif"))
        famiglia = QStringLiteral("LiberationSans");
    else if (n == QLatin1String("times new roman") || n == QLatin1String("times") || n == QLatin1String("liberation serif")
             || n == QLatin1String("serif"))
        famiglia = QStringLiteral("LiberationSerif");
    const QString file = famiglia + (grassetto ? QStringLiteral("-Bold.ttf") : QStringLiteral("-Regular.ttf"));
    for (const char* cartella : {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/",
                                 "/usr/local/share/fonts/"}) {
        const QString p = QString::fromLatin1(cartella) + file;
        if (QFileInfo::exists(p))
            return p;
    }
    return {};
}

bool caratteriDisponibili(const PaginaStampa& pagina)
{
    for (const auto& e : pagina.elementi)
        if (const auto* t = std::get_if<TestoStampa>(&e))
            if (!t->testo.trimmed().isEmpty() && !CarattereTrueType::carica(fileCarattere(t->carattere, t->grassetto)))
                return false;
    return true;
}

ScrittorePdf::ScrittorePdf(QString percorso)
    : percorso_(std::move(percorso))
{
}

ScrittorePdf::~ScrittorePdf()
{
    if (file_.isOpen() && !chiuso_)
        annulla();
}

int ScrittorePdf::nuovoOggetto()
{
    offset_.push_back(0);
    return int(offset_.size()) - 1;
}

void ScrittorePdf::scrivi(QByteArrayView dati)
{
    buffer_.append(dati);
    posizione_ += dati.size();
    if (buffer_.size() > (1 << 20))
        svuota();
}

bool ScrittorePdf::svuota()
{
    if (!buffer_.isEmpty() && !errore_) {
        if (file_.write(buffer_) != buffer_.size())
            errore_ = true;
    }
    buffer_.clear();
    return !errore_;
}

void ScrittorePdf::iniziaOggetto(int n)
{
    offset_[size_t(n)] = posizione_;
    QByteArray t;
    intero(t, n);
    t += " 0 obj\n";
    scrivi(t);
}

void ScrittorePdf::scriviStream(int n, const QByteArray& dizionario, QByteArrayView dati, bool compresso)
{
    if (compresso)
        scriviStreamCompresso(n, dizionario, comprimi(dati));
    else
        scriviCorpo(n, dizionario, dati, false);
}

void ScrittorePdf::scriviStreamCompresso(int n, const QByteArray& dizionario, const QByteArray& compresso)
{
    // qCompress puts the length in front of the zlib stream FlateDecode reads.
    scriviCorpo(n, dizionario, QByteArrayView(compresso).sliced(std::min<qsizetype>(4, compresso.size())), true);
}

void ScrittorePdf::scriviCorpo(int n, const QByteArray& dizionario, QByteArrayView corpo, bool compresso)
{
    iniziaOggetto(n);
    QByteArray t = "<<" + dizionario + (compresso ? " /Filter /FlateDecode" : "") + " /Length ";
    intero(t, corpo.size());
    t += ">>\nstream\n";
    scrivi(t);
    scrivi(corpo);
    scrivi("\nendstream\nendobj\n");
}

bool ScrittorePdf::apri()
{
    offset_.assign(1, 0);
    file_.setFileName(percorso_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    catalogo_ = nuovoOggetto();
    radice_ = nuovoOggetto();
    risorse_ = nuovoOggetto();
    info_ = nuovoOggetto();
    scrivi("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return svuota();
}

ScrittorePdf::FontUsato* ScrittorePdf::font(const QString& nome, bool grassetto)
{
    const QString file = fileCarattere(nome, grassetto);
    auto it = font_.find(file);
    if (it != font_.end())
        return &it->second;
    const CarattereTrueType* c = CarattereTrueType::carica(file);
    if (!c)
        return nullptr;
    FontUsato f;
    f.carattere = c;
    f.oggetto = nuovoOggetto();
    f.nomeRisorsa = "F" + QByteArray::number(int(font_.size()) + 1);
    f.glifi.assign(65536, 0);
    return &font_.emplace(file, std::move(f)).first->second;
}

const QByteArray& ScrittorePdf::risorsaAnsi(FontUsato& f)
{
    if (f.oggettoAnsi == 0) {
        f.oggettoAnsi = nuovoOggetto();
        f.risorsaAnsi = "W" + f.nomeRisorsa.mid(1);
    }
    return f.risorsaAnsi;
}

QByteArray ScrittorePdf::immagine(const QString& percorso, int& larghezza, int& altezza, double& dpiX, double& dpiY)
{
    auto it = immagini_.find(percorso);
    if (it == immagini_.end()) {
        ImmagineUsata u;
        ImmagineRaster r;
        if (caricatore() && caricatore()(percorso, r) && r.larghezza > 0 && r.altezza > 0
            && r.rgb.size() >= qsizetype(r.larghezza) * r.altezza * 3) {
            // Written at once: only its number stays.
            u.oggetto = nuovoOggetto();
            u.nome = "Im" + QByteArray::number(int(immagini_.size()) + 1);
            u.larghezza = r.larghezza;
            u.altezza = r.altezza;
            u.dpiX = r.dpiX > 0 ? r.dpiX : 96;
            u.dpiY = r.dpiY > 0 ? r.dpiY : 96;
            QByteArray d = " /Type /XObject /Subtype /Image /Width ";
            intero(d, r.larghezza);
            d += " /Height ";
            intero(d, r.altezza);
            d += " /ColorSpace /DeviceRGB /BitsPerComponent 8";
            scriviStream(u.oggetto, d, r.rgb.left(qsizetype(r.larghezza) * r.altezza * 3));
        }
        it = immagini_.emplace(percorso, u).first;
    }
    larghezza = it->second.larghezza;
    altezza = it->second.altezza;
    dpiX = it->second.dpiX;
    dpiY = it->second.dpiY;
    return it->second.nome;
}

bool ScrittorePdf::pagina(const GeometriaPagina& g, const PaginaStampa& p, double s)
{
    QByteArray c;
    if (!contenutoPagina(g, p, s, c))
        return false;
    return scriviPagina(g, comprimiContenuto(c));
}

bool ScrittorePdf::contenutoPagina(const GeometriaPagina& g, const PaginaStampa& p, double s, QByteArray& c)
{
    if (!file_.isOpen() || errore_)
        return false;
    // Model point (x, y from the top) to PDF (from the bottom): the page is
    // drawn at scale s about the top-left corner of the printable area.
    const double ml = g.margineSinistro, mt = g.margineSuperiore, H = g.altezza;
    auto X = [&](double x) { return ml + (x - ml) * s; };
    auto Y = [&](double y) { return H - (mt + (y - mt) * s); };

    // The buffers live as long as the writer: a page of a long report
    // allocates nothing.
    std::string& testi = testi_;
    std::string& linee = linee_;
    std::string& figure = figure_;
    testi.clear();
    linee.clear();
    figure.clear();
    FontUsato* corrente = nullptr;
    const QByteArray* risorsaCorrente = nullptr;
    const QString* nomeCorrente = nullptr;
    bool grassettoCorrente = false;
    double corpoCorrente = -1;
    for (const auto& e : p.elementi) {
        if (const auto* t = std::get_if<TestoStampa>(&e)) {
            const QChar* q = t->testo.constData();
            qsizetype lunghezza = t->testo.size();
            while (lunghezza > 0 && q[lunghezza - 1] == QLatin1Char(' '))
                --lunghezza;  // trailing blanks draw nothing
            if (lunghezza == 0)
                continue;
            FontUsato* f = corrente && t->grassetto == grassettoCorrente
                                   && (nomeCorrente == &t->carattere || t->carattere == *nomeCorrente)
                               ? corrente
                               : font(t->carattere, t->grassetto);
            nomeCorrente = &t->carattere;
            grassettoCorrente = t->grassetto;
            if (!f)
                return false;
            corrente = f;
            const CarattereTrueType& tt = *f->carattere;
            // A text wholly in WinAnsiEncoding (as Italian texts are) goes
            // with one byte a character through the font's simple twin:
            // half the bytes to write and to compress.
            std::string& ansi = ansi_;
            ansi.clear();
            bool inAnsi = true;
            for (qsizetype k = 0; k < lunghezza && inAnsi; ++k) {
                const char32_t u = q[k].unicode();
                const unsigned char b = codiceAnsi(u);
                inAnsi = b != 0 && tt.glifo(u) != 0;
                if (b == '(' || b == ')' || b == '\\')
                    ansi += '\\';
                ansi += char(b);
            }
            const QByteArray& risorsa = inAnsi ? risorsaAnsi(*f) : f->nomeRisorsa;
            if (&risorsa != risorsaCorrente || t->corpo != corpoCorrente) {
                testi += '/';
                testi.append(risorsa.constData(), size_t(risorsa.size()));
                testi += ' ';
                numero(testi, t->corpo * s);
                testi += " Tf\n";
                risorsaCorrente = &risorsa;
                corpoCorrente = t->corpo;
            }
            const double base = t->y + t->corpo * tt.ascendente / double(tt.unitaEm);
            testi += "1 0 0 1 ";
            numero(testi, X(t->x));
            testi += ' ';
            numero(testi, Y(base));
            testi += " Tm (";
            if (inAnsi) {
                testi += ansi;
                testi += ") Tj\n";
                continue;
            }
            // Two bytes a glyph, each escaped at most to two.
            const size_t inizio = testi.size();
            testi.resize(inizio + 4 * size_t(lunghezza));
            char* o = testi.data() + inizio;
            auto metti = [&o](char b) {
                switch (b) {
                case '(': *o++ = '\\'; *o++ = '('; break;
                case ')': *o++ = '\\'; *o++ = ')'; break;
                case '\\': *o++ = '\\'; *o++ = '\\'; break;
                case '\n': *o++ = '\\'; *o++ = 'n'; break;
                case '\r': *o++ = '\\'; *o++ = 'r'; break;
                default: *o++ = b;
                }
            };
            for (qsizetype k = 0; k < lunghezza; ++k) {
                char32_t u = q[k].unicode();
                if (q[k].isHighSurrogate() && k + 1 < lunghezza && q[k + 1].isLowSurrogate()) {
                    u = QChar::surrogateToUcs4(q[k], q[k + 1]);
                    ++k;
                }
                const quint16 gl = tt.glifo(u);
                if (gl && !f->glifi[gl])
                    f->glifi[gl] = u;
                metti(char(gl >> 8));
                metti(char(gl & 0xFF));
            }
            testi.resize(size_t(o - testi.data()));
            testi += ") Tj\n";
        } else if (const auto* l = std::get_if<LineaStampa>(&e)) {
            numero(linee, l->spessore * s);
            linee += " w ";
            numero(linee, X(l->x1));
            linee += ' ';
            numero(linee, Y(l->y1));
            linee += " m ";
            numero(linee, X(l->x2));
            linee += ' ';
            numero(linee, Y(l->y2));
            linee += " l S\n";
        } else if (const auto* i = std::get_if<ImmagineStampa>(&e)) {
            int lp = 0, ap = 0;
            double dx = 96, dy = 96;
            const QByteArray nome = immagine(i->percorso, lp, ap, dx, dy);
            if (nome.isEmpty())
                continue;  // a picture that cannot be read is skipped
            double w = i->larghezza > 0 ? i->larghezza : lp * 72.0 / dx;
            if (i->larghezza <= 0 && i->larghezzaMassima > 0)
                w = std::min(w, i->larghezzaMassima);
            const double h = i->altezza > 0 ? i->altezza : ap * 72.0 / dy;
            figure += "q ";
            numero(figure, w * s);
            figure += " 0 0 ";
            numero(figure, h * s);
            figure += ' ';
            numero(figure, X(i->x));
            figure += ' ';
            numero(figure, Y(i->y + h));
            figure += " cm /";
            figure.append(nome.constData(), size_t(nome.size()));
            figure += " Do Q\n";
        }
    }
    c.clear();
    c.reserve(qsizetype(figure.size() + linee.size() + testi.size() + 32));
    c.append(figure.data(), qsizetype(figure.size()));
    if (!linee.empty()) {
        c += "0 G 1 J\n";
        c.append(linee.data(), qsizetype(linee.size()));
    }
    if (!testi.empty()) {
        c += "0 g BT\n";
        c.append(testi.data(), qsizetype(testi.size()));
        c += "ET\n";
    }
    return true;
}

QByteArray ScrittorePdf::comprimiContenuto(QByteArrayView contenuto) { return comprimi(contenuto); }

bool ScrittorePdf::scriviPagina(const GeometriaPagina& g, const QByteArray& compresso)
{
    if (!file_.isOpen() || errore_)
        return false;
    const int contenuto = nuovoOggetto();
    scriviStreamCompresso(contenuto, QByteArray(), compresso);
    const int pag = nuovoOggetto();
    iniziaOggetto(pag);
    QByteArray d = "<< /Type /Page /Parent ";
    intero(d, radice_);
    d += " 0 R /MediaBox [0 0 ";
    numero(d, g.larghezza);
    d += ' ';
    numero(d, g.altezza);
    d += "] /Resources ";
    intero(d, risorse_);
    d += " 0 R /Contents ";
    intero(d, contenuto);
    d += " 0 R >>\nendobj\n";
    scrivi(d);
    oggettiPagina_.push_back(pag);
    return !errore_;
}

bool ScrittorePdf::scriviFont(FontUsato& f)
{
    const CarattereTrueType& tt = *f.carattere;
    const int cid = nuovoOggetto(), descrittore = nuovoOggetto(), file = nuovoOggetto(), unicode = nuovoOggetto();
    auto mille = [&](int v) { return int(std::lround(v * 1000.0 / tt.unitaEm)); };

    // The whole font, once.
    QByteArray d = " /Length1 ";
    intero(d, tt.dati.size());
    scriviStream(file, d, tt.dati);

    d = "<< /Type /FontDescriptor /FontName /" + tt.nome + " /Flags ";
    intero(d, 32 + (tt.passoFisso ? 1 : 0) + (tt.grassetto ? 262144 : 0));
    d += " /FontBBox [";
    for (int i = 0; i < 4; ++i) {
        intero(d, mille(tt.bbox[i]));
        d += i < 3 ? " " : "";
    }
    d += "] /ItalicAngle 0 /Ascent ";
    intero(d, mille(tt.ascendente));
    d += " /Descent ";
    intero(d, mille(tt.discendente));
    d += " /CapHeight ";
    intero(d, mille(tt.altezzaMaiuscole));
    d += " /StemV 80 /FontFile2 ";
    intero(d, file);
    d += " 0 R >>\nendobj\n";
    iniziaOggetto(descrittore);
    scrivi(d);

    // Widths of the glyphs drawn, in runs of consecutive numbers.
    std::vector<std::pair<unsigned, char32_t>> voci;
    for (unsigned g = 0; g < f.glifi.size(); ++g)
        if (f.glifi[g])
            voci.emplace_back(g, f.glifi[g]);
    QByteArray w = "[";
    int precedente = -2;
    for (const auto& [g, u] : voci) {
        (void)u;
        if (int(g) != precedente + 1) {
            if (precedente >= 0)
                w += "] ";
            intero(w, g);
            w += " [";
        } else {
            w += ' ';
        }
        intero(w, tt.larghezza(quint16(g)));
        precedente = int(g);
    }
    if (precedente >= 0)
        w += "]";
    w += "]";
    d = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + tt.nome
        + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    intero(d, descrittore);
    d += " 0 R /CIDToGIDMap /Identity /DW ";
    intero(d, tt.larghezza(0));
    d += " /W " + w + " >>\nendobj\n";
    iniziaOggetto(cid);
    scrivi(d);

    // Glyphs back to characters, for text extraction and search.
    QByteArray m = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (size_t i = 0; i < voci.size(); i += 100) {
        const size_t n = std::min<size_t>(100, voci.size() - i);
        intero(m, qint64(n));
        m += " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            m += '<' + QByteArray::number(voci[k].first, 16).rightJustified(4, '0') + "> <";
            const QString s = QString::fromUcs4(&voci[k].second, 1);
            for (QChar ch : s)
                m += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0');
            m += ">\n";
        }
        m += "endbfchar\n";
    }
    m += "endcmap\nCMapName currentdict /CMapResource defineresource pop\nend\nend\n";
    scriviStream(unicode, QByteArray(), m);

    if (f.oggettoAnsi) {
        // The simple twin: the same font file, codes of WinAnsiEncoding.
        d = "<< /Type /Font /Subtype /TrueType /BaseFont /" + tt.nome + " /FirstChar 32 /LastChar 255 /Widths [";
        for (int codice = 32; codice <= 255; ++codice) {
            const char32_t u = carattereAnsi(codice);
            intero(d, u ? tt.larghezza(tt.glifo(u)) : 0);
            d += codice % 16 == 15 ? '\n' : ' ';
        }
        d += "] /Encoding /WinAnsiEncoding /FontDescriptor ";
        intero(d, descrittore);
        d += " 0 R >>\nendobj\n";
        iniziaOggetto(f.oggettoAnsi);
        scrivi(d);
    }

    d = "<< /Type /Font /Subtype /Type0 /BaseFont /" + tt.nome + " /Encoding /Identity-H /DescendantFonts [";
    intero(d, cid);
    d += " 0 R] /ToUnicode ";
    intero(d, unicode);
    d += " 0 R >>\nendobj\n";
    iniziaOggetto(f.oggetto);
    scrivi(d);
    return !errore_;
}

bool ScrittorePdf::chiudi(const QString& titolo)
{
    if (!file_.isOpen())
        return false;
    for (auto& [file, f] : font_) {
        (void)file;
        scriviFont(f);
    }
    QByteArray d = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
    for (const auto& [file, f] : font_) {
        (void)file;
        d += " /" + f.nomeRisorsa + ' ';
        intero(d, f.oggetto);
        d += " 0 R";
        if (f.oggettoAnsi) {
            d += " /" + f.risorsaAnsi + ' ';
            intero(d, f.oggettoAnsi);
            d += " 0 R";
        }
    }
    d += " >> /XObject <<";
    for (const auto& [p, im] : immagini_) {
        (void)p;
        if (im.oggetto == 0)
            continue;
        d += " /" + im.nome + ' ';
        intero(d, im.oggetto);
        d += " 0 R";
    }
    d += " >> >>\nendobj\n";
    iniziaOggetto(risorse_);
    scrivi(d);

    iniziaOggetto(radice_);
    d = "<< /Type /Pages /Count ";
    intero(d, qint64(oggettiPagina_.size()));
    d += " /Kids [";
    scrivi(d);
    QByteArray kids;
    for (size_t i = 0; i < oggettiPagina_.size(); ++i) {
        intero(kids, oggettiPagina_[i]);
        kids += (i % 10 == 9) ? " 0 R\n" : " 0 R ";
        if (kids.size() > 65536) {
            scrivi(kids);
            kids.clear();
        }
    }
    kids += "] >>\nendobj\n";
    scrivi(kids);

    iniziaOggetto(catalogo_);
    d = "<< /Type /Catalog /Pages ";
    intero(d, radice_);
    d += " 0 R >>\nendobj\n";
    scrivi(d);
    iniziaOggetto(info_);
    scrivi("<< /Title " + testoPdf(titolo) + " /Creator " + testoPdf(QStringLiteral("Lumera IV Euro"))
           + " /Producer " + testoPdf(QStringLiteral("Lumera IV Euro")) + " >>\nendobj\n");

    const qint64 xref = posizione_;
    d = "xref\n0 ";
    intero(d, qint64(offset_.size()));
    d += "\n0000000000 65535 f \n";
    scrivi(d);
    QByteArray righe;
    for (size_t i = 1; i < offset_.size(); ++i) {
        righe += QByteArray::number(offset_[i]).rightJustified(10, '0') + " 00000 n \n";
        if (righe.size() > 65536) {
            scrivi(righe);
            righe.clear();
        }
    }
    scrivi(righe);
    d = "trailer\n<< /Size ";
    intero(d, qint64(offset_.size()));
    d += " /Root ";
    intero(d, catalogo_);
    d += " 0 R /Info ";
    intero(d, info_);
    d += " 0 R >>\nstartxref\n";
    intero(d, xref);
    d += "\n%%EOF\n";
    scrivi(d);
    const bool ok = svuota() && std::all_of(offset_.begin() + 1, offset_.end(), [](qint64 o) { return o > 0; });
    file_.close();
    chiuso_ = true;
    return ok && file_.error() == QFileDevice::NoError;
}

void ScrittorePdf::annulla()
{
    buffer_.clear();
    if (file_.isOpen())
        file_.close();
    chiuso_ = true;
    QFile::remove(percorso_);
}

bool scriviPdfTesto(const DocumentoStampa& documento, const QString& percorso)
{
    ScrittorePdf w(percorso);
    if (!w.apri())
        return false;
    const double s = documento.scala();
    for (const PaginaStampa& p : documento.pagine)
        if (!w.pagina(documento.geometria, p, s)) {
            w.annulla();
            return false;
        }
    return w.chiudi(documento.titolo);
}

namespace {
// Pages waiting for the writer's thread: enough to ride out a slow write,
// few enough to hold next to nothing.
constexpr size_t kPagineInCoda = 16;
// The writer is woken for a batch of pages, not for each one.
constexpr size_t kLotto = 8;
}  // namespace

FlussoPdf::FlussoPdf(const QString& percorso)
    : scrittore_(percorso), percorso_(percorso)
{
    aperto_ = scrittore_.apri();
    compressori_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 2, 1, 3));
    if (aperto_)
        scrittura_ = std::thread([this] { scriviInCoda(); });
}

FlussoPdf::~FlussoPdf()
{
    if (scrittura_.joinable())
        ferma(true);
}

void FlussoPdf::scriviCompressa()
{
    InCompressione p = std::move(inCompressione_.front());
    inCompressione_.pop_front();
    const QByteArray compresso = p.compresso.get();
    if (!fallito_ && !abbandonata_ && !scrittore_.scriviPagina(p.geometria, compresso))
        fallito_ = true;
}

void FlussoPdf::scriviInCoda()
{
    const size_t inVolo = size_t(compressori_.maxThreadCount()) * 2;
    std::deque<InCoda> lotto;
    for (;;) {
        std::unique_lock lock(mutex_);
        cambiata_.wait(lock, [this] { return coda_.size() >= kLotto || finita_; });
        if (coda_.empty())
            break;
        lotto.swap(coda_);
        lock.unlock();
        cambiata_.notify_all();
        for (InCoda& p : lotto) {
            if (abbandonata_ || fallito_)
                break;
            QByteArray contenuto;
            if (!scrittore_.contenutoPagina(p.geometria, p.pagina, p.scala, contenuto)) {
                fallito_ = true;
                break;
            }
            auto promessa = std::make_shared<std::promise<QByteArray>>();
            inCompressione_.push_back({p.geometria, promessa->get_future()});
            compressori_.start([promessa, contenuto = std::move(contenuto)] {
                promessa->set_value(ScrittorePdf::comprimiContenuto(contenuto));
            });
            while (inCompressione_.size() > inVolo)
                scriviCompressa();
        }
        lotto.clear();
    }
    while (!inCompressione_.empty())
        scriviCompressa();
}

void FlussoPdf::ferma(bool abbandona)
{
    {
        std::lock_guard lock(mutex_);
        finita_ = true;
        if (abbandona) {
            abbandonata_ = true;
            coda_.clear();
        }
    }
    cambiata_.notify_all();
    if (scrittura_.joinable())
        scrittura_.join();
}

bool FlussoPdf::pagina(const DocumentoStampa& documento, const PaginaStampa& pagina, double scala)
{
    if (fallito_ || !aperto_)
        return false;
    std::unique_lock lock(mutex_);
    cambiata_.wait(lock, [this] { return coda_.size() < kPagineInCoda || fallito_; });
    if (fallito_)
        return false;
    // Copying a page copies references to its texts, not the texts.
    coda_.push_back(InCoda{documento.geometria, pagina, scala});
    const bool sveglia = coda_.size() >= kLotto;
    lock.unlock();
    if (sveglia)
        cambiata_.notify_all();
    return true;
}

EsitoStampa FlussoPdf::chiudi(const DocumentoStampa& documento)
{
    ferma(false);
    if (!fallito_ && aperto_ && scrittore_.chiudi(documento.titolo))
        return EsitoStampa::SalvatoPdf;
    scrittore_.annulla();
    ui().message(QStringLiteral("Impossibile scrivere il file PDF \"%1\".").arg(percorso_), QStringLiteral("Errore"),
                 Icon::Exclamation);
    return EsitoStampa::Fallito;
}

void FlussoPdf::annulla()
{
    ferma(true);
    scrittore_.annulla();
}

}  // namespace lumera
