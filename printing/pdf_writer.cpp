#include "printing/pdf_writer.h"

#include "printing/pdf_internal.h"

#include <QMutex>
#include <algorithm>

namespace lumera {

using pdf::codiceAnsi;
using pdf::intero;
using pdf::numero;

namespace {

CaricatoreImmagini& caricatore()
{
    static CaricatoreImmagini c;
    return c;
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

}  // namespace

void installaCaricatoreImmagini(CaricatoreImmagini c) { caricatore() = std::move(c); }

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

}  // namespace lumera
