// The fonts of a PDF: TrueType files read for their metrics and character
// map, found by name among the installed ones, and embedded once per file
// with the widths and the character map of the glyphs drawn.
#include "printing/pdf_internal.h"
#include "printing/pdf_writer.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>

namespace lumera {

using pdf::carattereAnsi;
using pdf::intero;

namespace {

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

}  // namespace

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

}  // namespace lumera
