#include "spreadsheet/xlsx.h"

#include "spreadsheet/foglio_dati.h"
#include "spreadsheet/xlsx_interno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

// Reading the workbook with our own reader of its zip package: the first
// sheet, its shared strings and styles, its cells, its settings, the
// pictures of its drawing and the title.

namespace lumera {

using namespace xlsx;

namespace {

constexpr double kEmuPerPixel = 9525.0;

QString senzaCodici(const QString& t)
{
    QString s;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != u'&') {
            s += t[i];
            continue;
        }
        if (i + 1 >= t.size())
            break;
        const QChar c = t[i + 1];
        if (c == u'&') {
            s += u'&';
            ++i;
        } else if (c == u'"') {
            const qsizetype fine = t.indexOf(u'"', i + 2);
            i = fine < 0 ? t.size() : fine;
        } else if (c.isDigit()) {
            ++i;
            while (i + 1 < t.size() && t[i + 1].isDigit())
                ++i;
        } else {
            ++i;
        }
    }
    return s;
}

// Position reached from cell `i` (1-based) plus some pixels; a picture
// reaches no further than 65,536 rows or columns past its anchor.
template <typename Misura>
double posizioneDopo(int i, double px, Misura misura, int limite)
{
    limite = int(std::min<long long>(limite, (long long)i + 65536));
    while (i < limite && px >= misura(i)) {
        px -= misura(i);
        ++i;
    }
    const double m = misura(i);
    return i + (m > 0 ? std::min(1.0, px / m) : 0);
}

// An offset or size of a picture in the file's units, as pixels: never
// negative, never past 100,000.
double pixelLetti(double emu)
{
    const double px = emu / kEmuPerPixel;
    return std::isfinite(px) && px > 0 ? std::min(px, 100000.0) : 0.0;
}

// Pictures a sheet takes from a file.
constexpr int kImmaginiMassime = 1000;

// Each part is bounded before anything of it is inflated: by the largest
// sheet the program works with (a sheet of 700,000 rows of 5 columns, as
// our own writer puts it, stays below), and by how far a sheet's XML
// compresses (ours 15 to 25 times; deflate goes to 1,000 on a file of
// blanks). Only up to the size the package gives is ever read.
constexpr zip_uint64_t kParteMassima = zip_uint64_t(256) << 20;
constexpr zip_uint64_t kParteSempreLetta = zip_uint64_t(16) << 20;
constexpr zip_uint64_t kRapportoMassimo = 100;

class Pacchetto {
public:
    explicit Pacchetto(const QString& percorso)
    {
        int e = 0;
        z_ = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &e);
    }
    ~Pacchetto()
    {
        if (z_)
            zip_discard(z_);
    }
    Pacchetto(const Pacchetto&) = delete;
    Pacchetto& operator=(const Pacchetto&) = delete;
    bool aperto() const { return z_ != nullptr; }
    bool guasto() const { return guasto_; }

    // The part's bytes; empty when missing (unreadable marks the package broken).
    QByteArray parte(const QString& nome)
    {
        QString n = nome;
        if (n.startsWith(u'/'))
            n.remove(0, 1);
        const QByteArray nomeZip = n.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(z_, nomeZip.constData(), 0, &st) != 0)
            return {};
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE) || st.size > kParteMassima ||
            (st.size > kParteSempreLetta && st.size / kRapportoMassimo > st.comp_size)) {
            guasto_ = true;
            return {};
        }
        zip_file_t* zf = zip_fopen(z_, nomeZip.constData(), 0);
        if (!zf) {
            guasto_ = true;
            return {};
        }
        QByteArray b;
        b.resize(qsizetype(st.size));
        const zip_int64_t letti = zip_fread(zf, b.data(), st.size);
        zip_fclose(zf);
        if (letti < 0 || zip_uint64_t(letti) != st.size) {
            guasto_ = true;
            return {};
        }
        return b;
    }

private:
    zip_t* z_ = nullptr;
    bool guasto_ = false;
};

// Relationship ids of a part to their targets, resolved from the part's folder.
QHash<QString, QString> relazioni(Pacchetto& p, const QString& parte)
{
    const QString cartella = QFileInfo(parte).path();
    const QString nome = cartella + QStringLiteral("/_rels/") + QFileInfo(parte).fileName() + QStringLiteral(".rels");
    QHash<QString, QString> r;
    QXmlStreamReader x(p.parte(nome));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"Relationship" || attributo(x, u"TargetMode") == u"External")
            continue;
        const QString t = attributo(x, u"Target");
        r.insert(attributo(x, u"Id"), t.startsWith(u'/') ? t.mid(1) : QDir::cleanPath(cartella + u'/' + t));
    }
    return r;
}

// Every text of the element the reader stands on (runs of rich text joined, phonetic runs left out).
QString testoElemento(QXmlStreamReader& x)
{
    QString t;
    int livello = 1;
    bool fonetica = false;
    while (livello > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++livello;
            if (x.name() == u"rPh")
                fonetica = true;
        } else if (x.isEndElement()) {
            --livello;
            if (x.name() == u"rPh")
                fonetica = false;
        } else if (x.isCharacters() && !fonetica) {
            t += x.text();
        }
    }
    return t;
}

char16_t unita(QChar c)
{
    return c.unicode();
}

char16_t unita(char c)
{
    return char16_t(uchar(c));
}

// "B3" to row and column; read for every cell, so without detours.
template <typename Testo>
bool cellaDa(Testo r, int& riga, int& colonna)
{
    qsizetype i = 0;
    long long c = 0, n = 0;
    const qsizetype lunghezza = qsizetype(r.size());
    for (; i < lunghezza; ++i) {
        char16_t u = unita(r[i]);
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - u'a' + u'A');
        if (u < u'A' || u > u'Z')
            break;
        c = c * 26 + (u - u'A' + 1);
        if (c > kColonneFoglio)
            return false;
    }
    const qsizetype lettere = i;
    for (; i < lunghezza; ++i) {
        const char16_t u = unita(r[i]);
        if (u < u'0' || u > u'9')
            break;
        n = n * 10 + (u - u'0');
        if (n > kRigheFoglio)
            return false;
    }
    if (lettere == 0 || i == lettere || i != lunghezza || n < 1)
        return false;
    riga = int(n);
    colonna = int(c);
    return true;
}

// The sheet's cells are most of a workbook: they are scanned straight from
// the bytes, the rest of the sheet goes through the XML reader.
bool spazio(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

QString testoXml(const char* a, const char* b)
{
    if (!std::memchr(a, '&', size_t(b - a)))
        return QString::fromUtf8(a, b - a);
    QByteArray out;
    out.reserve(b - a);
    while (a < b) {
        if (*a != '&') {
            out += *a++;
            continue;
        }
        const char* fine = static_cast<const char*>(std::memchr(a, ';', size_t(b - a)));
        if (!fine) {
            out += *a++;
            continue;
        }
        const std::string_view e(a + 1, size_t(fine - a - 1));
        if (e == "amp")
            out += '&';
        else if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else if (e.size() > 1 && e[0] == '#') {
            unsigned codice = 0;
            const bool esadecimale = e[1] == 'x' || e[1] == 'X';
            const char* da = e.data() + (esadecimale ? 2 : 1);
            std::from_chars(da, e.data() + e.size(), codice, esadecimale ? 16 : 10);
            const char32_t punto = char32_t(codice);
            out += QString::fromUcs4(&punto, 1).toUtf8();
        } else {
            out += QByteArray(a, fine - a + 1);
        }
        a = fine + 1;
    }
    return QString::fromUtf8(out);
}

// Reads a tag's attributes from just past its name to its end; false when
// the tag is cut off. `chiuso` tells a tag that closes itself.
template <typename F>
const char* attributiXml(const char* p, const char* e, bool& chiuso, F f)
{
    while (p < e) {
        while (p < e && spazio(*p))
            ++p;
        if (p >= e)
            return nullptr;
        if (*p == '/') {
            chiuso = true;
            return p + 1 < e && p[1] == '>' ? p + 2 : nullptr;
        }
        if (*p == '>') {
            chiuso = false;
            return p + 1;
        }
        const char* n = p;
        while (p < e && *p != '=' && !spazio(*p) && *p != '>' && *p != '/')
            ++p;
        std::string_view nome(n, size_t(p - n));
        if (const auto due = nome.find(':'); due != std::string_view::npos)
            nome.remove_prefix(due + 1);
        while (p < e && spazio(*p))
            ++p;
        if (p >= e || *p != '=')
            return nullptr;
        ++p;
        while (p < e && spazio(*p))
            ++p;
        if (p >= e || (*p != '"' && *p != '\''))
            return nullptr;
        const char q = *p++;
        const char* v = p;
        p = static_cast<const char*>(std::memchr(p, q, size_t(e - p)));
        if (!p)
            return nullptr;
        f(nome, v, p);
        ++p;
    }
    return nullptr;
}

// Whether the text at p opens the tag `nome` (followed by a blank, ">" or "/").
bool apre(const char* p, const char* e, std::string_view nome)
{
    if (size_t(e - p) <= nome.size() + 1 || p[0] != '<' || std::string_view(p + 1, nome.size()) != nome)
        return false;
    const char c = p[1 + nome.size()];
    return spazio(c) || c == '>' || c == '/';
}

const char* cerca(const char* p, const char* e, std::string_view s)
{
    const auto it = std::search(p, e, s.begin(), s.end());
    return it == e ? nullptr : it;
}

// The text of the element `nome` whose tag starts at p, p moved past it;
// false when cut off. An element that closes itself leaves `testo` as it is.
bool testoDi(const char*& p, const char* fine, std::string_view nome, QString& testo)
{
    bool vuoto = false;
    p = attributiXml(p + 1 + nome.size(), fine, vuoto, [](std::string_view, const char*, const char*) {});
    if (!p)
        return false;
    if (vuoto)
        return true;
    const std::string chiusura = "</" + std::string(nome) + ">";
    const char* t = cerca(p, fine, chiusura);
    if (!t)
        return false;
    testo = testoXml(p, t);
    p = t + chiusura.size();
    return true;
}

struct CellaLetta {
    int riga = 0, colonna = 0, stile = 0;
    QString tipo, valore, formula;
    bool haFormula = false;
};

// The rows and cells of a sheet's <sheetData> content; false when cut off.
template <typename Riga, typename Cella>
bool scandisciDati(const char* p, const char* e, Riga riga, Cella cella)
{
    int r = 0, c = 0;
    while (p < e) {
        p = static_cast<const char*>(std::memchr(p, '<', size_t(e - p)));
        if (!p)
            return false;
        if (std::string_view(p, std::min<size_t>(12, size_t(e - p))) == "</sheetData>")
            return true;
        bool chiuso = false;
        if (apre(p, e, "row")) {
            QString ht, custom;
            bool haR = false;
            p = attributiXml(p + 4, e, chiuso, [&](std::string_view n, const char* a, const char* b) {
                if (n == "r") {
                    std::from_chars(a, b, r);
                    haR = true;
                } else if (n == "ht") {
                    ht = QString::fromLatin1(a, b - a);
                } else if (n == "customHeight") {
                    custom = QString::fromLatin1(a, b - a);
                }
            });
            if (!p)
                return false;
            // Beyond the sheet a row is left out; counting on from there never overflows.
            r = haR ? std::clamp(r, 0, kRigheFoglio + 1) : std::min(r + 1, kRigheFoglio + 1);
            c = 0;
            riga(r, ht, custom);
            continue;
        }
        if (!apre(p, e, "c")) {
            p = static_cast<const char*>(std::memchr(p, '>', size_t(e - p)));
            if (!p)
                return false;
            ++p;
            continue;
        }
        CellaLetta x;
        bool haR = false, valida = true;
        p = attributiXml(p + 2, e, chiuso, [&](std::string_view n, const char* a, const char* b) {
            if (n == "r") {
                haR = true;
                valida = cellaDa(std::string_view(a, size_t(b - a)), x.riga, x.colonna);
            } else if (n == "s") {
                std::from_chars(a, b, x.stile);
            } else if (n == "t") {
                x.tipo = QString::fromLatin1(a, b - a);
            }
        });
        if (!p)
            return false;
        if (!haR) {
            x.riga = r;
            x.colonna = c + 1;
        }
        c = x.colonna;
        r = x.riga;
        if (!chiuso) {
            const char* fine = cerca(p, e, "</c>");
            if (!fine)
                return false;
            while (p < fine) {
                p = static_cast<const char*>(std::memchr(p, '<', size_t(fine - p)));
                if (!p)
                    break;
                if (apre(p, fine, "v")) {
                    if (!testoDi(p, fine, "v", x.valore))
                        return false;
                } else if (apre(p, fine, "f")) {
                    if (!testoDi(p, fine, "f", x.formula))
                        return false;
                    x.haFormula = !x.formula.isEmpty();
                } else if (apre(p, fine, "is")) {
                    const char* t = cerca(p, fine, "</is>");
                    if (!t)
                        return false;
                    // The runs' texts joined, phonetic runs left out.
                    const char* q = p;
                    while (q < t) {
                        q = static_cast<const char*>(std::memchr(q, '<', size_t(t - q)));
                        if (!q)
                            break;
                        if (apre(q, t, "rPh")) {
                            const char* salto = cerca(q, t, "</rPh>");
                            q = salto ? salto + 6 : t;
                        } else if (apre(q, t, "t")) {
                            QString parte;
                            if (!testoDi(q, t, "t", parte))
                                return false;
                            x.valore += parte;
                        } else {
                            ++q;
                        }
                    }
                    p = t + 5;
                } else {
                    ++p;
                }
            }
            p = fine + 4;
        }
        if (valida)
            cella(x);
    }
    return false;
}

// ---- the steps ----------------------------------------------------------

// The name and relationship id of the workbook's first sheet; false when the
// workbook names none.
bool primoFoglio(Pacchetto& p, QString& nome, QString& id)
{
    QXmlStreamReader x(p.parte(QStringLiteral("xl/workbook.xml")));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"sheet") {
            nome = attributo(x, u"name");
            id = attributo(x, u"id");
            break;
        }
    }
    return !id.isEmpty() && !(x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError);
}

// The part of the workbook whose name ends so, else `altrimenti`.
QString parteDelLibro(const QHash<QString, QString>& relLibro, const QString& fine, const QString& altrimenti)
{
    QString parte = altrimenti;
    for (auto it = relLibro.begin(); it != relLibro.end(); ++it)
        if (it.value().endsWith(fine))
            parte = it.value();
    return parte;
}

// The shared strings; false on a broken list that had some.
bool leggiCondivise(Pacchetto& p, const QHash<QString, QString>& relLibro, std::vector<QString>& condivise)
{
    QXmlStreamReader x(
        p.parte(parteDelLibro(relLibro, QStringLiteral("sharedStrings.xml"), QStringLiteral("xl/sharedStrings.xml"))));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            condivise.push_back(testoElemento(x));
    }
    return !(x.hasError() && !condivise.empty());
}

// Cells and row heights are gathered in the file's order and laid into
// the sheet's rows once, sorted: a file listing its rows backwards (or
// setting many heights) costs no more than one in order.
class RaccoltaCelle {
public:
    RaccoltaCelle(const std::vector<int>& indiciStili, const std::vector<QString>& condivise)
        : indiciStili_(indiciStili), condivise_(condivise)
    {
    }

    void poniRiga(int riga, const QString& ht, const QString& custom)
    {
        if (!ht.isEmpty() && (custom == u"1" || custom == u"true") && riga >= 1 && riga <= kRigheFoglio) {
            const int altezza = int(std::lround(ht.toDouble() * 20));
            if (altezza != kAltezzaStandard)
                altezze_.emplace_back(riga, std::clamp(altezza, 0, 8192));
        }
    }

    void poniCella(const CellaLetta& x)
    {
        if (x.riga < 1 || x.colonna < 1 || x.riga > kRigheFoglio || x.colonna > kColonneFoglio)
            return;
        Cella c;
        c.colonna = x.colonna;
        c.formato = x.stile >= 0 && size_t(x.stile) < indiciStili_.size() ? indiciStili_[size_t(x.stile)] : 0;
        QString motivo;
        foglio::Formula letta;
        if (x.haFormula) {
            // One the sheet cannot read (too deep, a function it lacks) is
            // kept as written and shows the sheet's error value.
            if (!foglio::analizza(x.formula, letta, motivo))
                letta = foglio::formulaIlleggibile(x.formula);
            c.tipo = TipoCella::Formula;
            c.formula = std::make_unique<DatiFormula>();
            c.formula->formula = std::move(letta);
        } else if (x.tipo == u"s") {
            const size_t i = size_t(x.valore.toLongLong());
            if (i < condivise_.size()) {
                c.tipo = TipoCella::Testo;
                c.testo = condivise_[i];
            }
        } else if (x.tipo == u"inlineStr" || x.tipo == u"str" || x.tipo == u"e") {
            if (!x.valore.isEmpty()) {
                c.tipo = TipoCella::Testo;
                c.testo = x.valore;
            }
        } else if (!x.valore.isEmpty()) {
            const QByteArray b = x.valore.trimmed().toLatin1();
            double v = 0;
            const auto esito = std::from_chars(b.constData(), b.constData() + b.size(), v);
            if (esito.ec == std::errc() && esito.ptr == b.constData() + b.size() && std::isfinite(v)) {
                c.tipo = TipoCella::Numero;
                c.numero = v;
            }
        }
        if (!c.vuota())
            lette_.emplace_back(x.riga, std::move(c));
    }

    // Into the sheet's rows; a place given twice keeps the last of the file.
    void inRighe(std::vector<Riga>& righe, int& formule)
    {
        auto prima = [](const std::pair<int, Cella>& a, const std::pair<int, Cella>& b) {
            return a.first != b.first ? a.first < b.first : a.second.colonna < b.second.colonna;
        };
        if (!std::is_sorted(lette_.begin(), lette_.end(), prima))
            std::stable_sort(lette_.begin(), lette_.end(), prima);
        auto primaAltezza = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
        if (!std::is_sorted(altezze_.begin(), altezze_.end(), primaAltezza))
            std::stable_sort(altezze_.begin(), altezze_.end(), primaAltezza);
        size_t i = 0, j = 0;
        while (i < lette_.size() || j < altezze_.size()) {
            const int r = std::min(i < lette_.size() ? lette_[i].first : kRigheFoglio + 1,
                                   j < altezze_.size() ? altezze_[j].first : kRigheFoglio + 1);
            Riga riga{r, -1, {}};
            for (; j < altezze_.size() && altezze_[j].first == r; ++j)
                riga.altezza = altezze_[j].second;
            for (; i < lette_.size() && lette_[i].first == r; ++i) {
                if (i + 1 < lette_.size() && lette_[i + 1].first == r &&
                    lette_[i + 1].second.colonna == lette_[i].second.colonna)
                    continue;
                if (lette_[i].second.tipo == TipoCella::Formula)
                    ++formule;
                riga.celle.push_back(std::move(lette_[i].second));
            }
            righe.push_back(std::move(riga));
        }
        lette_ = {};
        altezze_ = {};
    }

private:
    const std::vector<int>& indiciStili_;
    const std::vector<QString>& condivise_;
    std::vector<std::pair<int, Cella>> lette_;
    std::vector<std::pair<int, int>> altezze_;
};

// The cells straight from the bytes when the sheet names its elements
// plainly; `resto` is the sheet without them. False when cut off.
bool leggiDatiDiretti(const QByteArray& foglioXml, RaccoltaCelle& raccolta, QByteArray& resto)
{
    resto = foglioXml;
    const qsizetype inizio = foglioXml.indexOf("<sheetData");
    const qsizetype apertura = inizio < 0 ? -1 : foglioXml.indexOf('>', inizio);
    if (apertura <= 0 || foglioXml[apertura - 1] == '/')
        return true;
    const qsizetype chiusura = foglioXml.indexOf("</sheetData>", apertura);
    if (chiusura < 0 ||
        !scandisciDati(
            foglioXml.constData() + apertura + 1, foglioXml.constData() + chiusura + 12,
            [&](int riga, const QString& ht, const QString& custom) { raccolta.poniRiga(riga, ht, custom); },
            [&](const CellaLetta& c) { raccolta.poniCella(c); }))
        return false;
    resto = foglioXml.left(inizio) + "<sheetData/>" + foglioXml.mid(chiusura + 12);
    return true;
}

// The sheet's settings, columns and the cells left to this slower way;
// the relationship id of its drawing in `idDisegno`. False on broken XML.
bool leggiFoglio(const QByteArray& xml, ModelloFoglio& nuovo, RaccoltaCelle& raccolta, QString& idDisegno)
{
    QXmlStreamReader x(xml);
    int riga = 0, colonna = 0;
    qint64 colonneLette = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        if (n == u"sheetView") {
            nuovo.GridOnScreen(attributo(x, u"showGridLines") != u"0" && attributo(x, u"showGridLines") != u"false");
            const int zoom = attributo(x, u"zoomScale").toInt();
            if (zoom >= 25 && zoom <= 400)
                nuovo.ZoomPercent(zoom);
        } else if (n == u"col") {
            const int c1 = attributo(x, u"min").toInt(), c2 = attributo(x, u"max").toInt();
            // The column ranges of a sound file never overlap: past the
            // sheet's width they are not followed further.
            if (c1 >= 1 && c2 >= c1 && c2 <= kColonneFoglio)
                colonneLette += c2 - c1 + 1;
            if (colonneLette > kColonneFoglio)
                continue;
            // The file's width counts the padding too, in whole pixels.
            const double w = attributo(x, u"width").toDouble();
            const double px = std::floor((256 * w + std::floor(128.0 / 7)) / 256 * 7);
            const int larghezza = px > 5 ? int(std::lround((px - 5) / 7 * 256)) : 0;
            if (c1 >= 1 && c2 >= c1 && c2 <= kColonneFoglio && larghezza != kLarghezzaStandard &&
                !attributo(x, u"width").isEmpty())
                nuovo.SetColumnWidths(c1, c2, std::clamp(larghezza, 0, 255 * 256), false);
        } else if (n == u"row") {
            // A sheet whose elements carry a prefix comes this slower way.
            riga = std::clamp(attributo(x, u"r").isEmpty() ? riga + 1 : attributo(x, u"r").toInt(), 0,
                              kRigheFoglio + 1);
            colonna = 0;
            raccolta.poniRiga(riga, attributo(x, u"ht"), attributo(x, u"customHeight"));
        } else if (n == u"c") {
            CellaLetta cl;
            const QXmlStreamAttributes attr = x.attributes();
            const QStringView r = attr.value(QLatin1String("r"));
            cl.riga = riga;
            cl.colonna = colonna + 1;
            if (!r.isEmpty() && !cellaDa(r, cl.riga, cl.colonna))
                continue;
            riga = cl.riga;
            colonna = cl.colonna;
            cl.tipo = attr.value(QLatin1String("t")).toString();
            cl.stile = attr.value(QLatin1String("s")).toInt();
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.name() == u"c")
                    break;
                if (!x.isStartElement())
                    continue;
                if (x.name() == u"v") {
                    cl.valore = x.readElementText();
                } else if (x.name() == u"f") {
                    cl.formula = x.readElementText();
                    cl.haFormula = !cl.formula.isEmpty();
                } else if (x.name() == u"is") {
                    cl.valore = testoElemento(x);
                }
            }
            raccolta.poniCella(cl);
        } else if (n == u"printOptions") {
            nuovo.GridOnPaper(attributo(x, u"gridLines") == u"1" || attributo(x, u"gridLines") == u"true");
        } else if (n == u"pageSetup") {
            nuovo.LandscapePages(attributo(x, u"orientation") == u"landscape");
        } else if (n == u"oddHeader") {
            nuovo.PageHeaderText(senzaCodici(x.readElementText()));
        } else if (n == u"oddFooter") {
            nuovo.PageFooterText(senzaCodici(x.readElementText()));
        } else if (n == u"drawing") {
            idDisegno = attributo(x, u"id");
        }
    }
    return !x.hasError();
}

// The pictures of the sheet's drawing, placed by their anchors.
void leggiImmagini(Pacchetto& p, const QString& parteFoglio, const QString& idDisegno, ModelloFoglio& nuovo)
{
    const QString parteDisegno = relazioni(p, parteFoglio).value(idDisegno);
    const QHash<QString, QString> relDisegno = relazioni(p, parteDisegno);
    QXmlStreamReader x(p.parte(parteDisegno));
    struct Ancora {
        int col = 0, riga = 0;
        double offX = 0, offY = 0;
    } da, a;
    double cx = 0, cy = 0;
    bool dueCelle = false;
    Ancora* corrente = nullptr;
    QString immagine;
    QHash<QString, QByteArray> immagini;
    int ancore = 0;
    while (!x.atEnd()) {
        x.readNext();
        const auto n = x.name();
        if (x.isStartElement()) {
            if (n == u"twoCellAnchor" || n == u"oneCellAnchor") {
                dueCelle = n == u"twoCellAnchor";
                da = a = Ancora{};
                cx = cy = 0;
                immagine.clear();
            } else if (n == u"from") {
                corrente = &da;
            } else if (n == u"to") {
                corrente = &a;
            } else if (corrente && n == u"col") {
                corrente->col = std::clamp(x.readElementText().toInt(), 0, kColonneFoglio - 1);
            } else if (corrente && n == u"row") {
                corrente->riga = std::clamp(x.readElementText().toInt(), 0, kRigheFoglio - 1);
            } else if (corrente && n == u"colOff") {
                corrente->offX = pixelLetti(x.readElementText().toDouble());
            } else if (corrente && n == u"rowOff") {
                corrente->offY = pixelLetti(x.readElementText().toDouble());
            } else if (n == u"ext" && !dueCelle) {
                cx = pixelLetti(attributo(x, u"cx").toDouble());
                cy = pixelLetti(attributo(x, u"cy").toDouble());
            } else if (n == u"blip") {
                immagine = relDisegno.value(attributo(x, u"embed"));
            }
        } else if (x.isEndElement()) {
            if (n == u"from" || n == u"to") {
                corrente = nullptr;
            } else if ((n == u"twoCellAnchor" || n == u"oneCellAnchor") && ++ancore <= kImmaginiMassime) {
                // A picture named by several anchors is read once and shared.
                if (!immagine.isEmpty() && !immagini.contains(immagine))
                    immagini.insert(immagine, p.parte(immagine));
                const QByteArray png = immagini.value(immagine);
                const auto colonna = [&](int c) { return pixelDiColonna(nuovo, c); };
                const auto riga = [&](int r) { return pixelDiRiga(nuovo, r); };
                const double sinistra = posizioneDopo(da.col + 1, da.offX, colonna, kColonneFoglio);
                const double alto = posizioneDopo(da.riga + 1, da.offY, riga, kRigheFoglio);
                double destra = 0, basso = 0;
                if (dueCelle) {
                    destra = posizioneDopo(a.col + 1, a.offX, colonna, kColonneFoglio);
                    basso = posizioneDopo(a.riga + 1, a.offY, riga, kRigheFoglio);
                } else {
                    destra = posizioneDopo(da.col + 1, da.offX + cx, colonna, kColonneFoglio);
                    basso = posizioneDopo(da.riga + 1, da.offY + cy, riga, kRigheFoglio);
                }
                nuovo.PlacePicture(sinistra, alto, destra, basso, png);  // pictures other than PNG are left out
            }
        }
    }
}

void leggiTitolo(Pacchetto& p, ModelloFoglio& nuovo)
{
    QXmlStreamReader x(p.parte(QStringLiteral("docProps/core.xml")));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"title") {
            nuovo.WorkbookTitle(x.readElementText());
            break;
        }
    }
}

}  // namespace

bool leggiCartella(ModelloFoglio& foglio, const QString& percorso, QString& errore)
{
    return CartellaXlsx::leggi(foglio, percorso, errore);
}

bool CartellaXlsx::leggi(ModelloFoglio& f, const QString& percorso, QString& errore)
{
    const auto illeggibile = [&] {
        errore = percorso + QStringLiteral(" non è una cartella di lavoro leggibile");
        return false;
    };
    Pacchetto p(percorso);
    QString nomeFoglio, idFoglio;
    if (!p.aperto() || !primoFoglio(p, nomeFoglio, idFoglio))
        return illeggibile();
    const QHash<QString, QString> relLibro = relazioni(p, QStringLiteral("xl/workbook.xml"));
    const QString parteFoglio = relLibro.value(idFoglio);
    const QByteArray foglioXml = p.parte(parteFoglio);
    std::vector<QString> condivise;
    if (foglioXml.isEmpty() || p.guasto() || !leggiCondivise(p, relLibro, condivise))
        return illeggibile();
    const Stili stili = leggiStili(p.parte(parteDelLibro(relLibro, QStringLiteral("styles.xml"),
                                                         QStringLiteral("xl/styles.xml"))));

    ModelloFoglio nuovo;
    ModelloFoglio::Dati& d = *nuovo.d_;
    nuovo.SheetLabel(1, nomeFoglio);
    std::vector<int> indiciStili;
    indiciStili.reserve(stili.xf.size());
    for (const FormatoCella& fc : stili.xf)
        indiciStili.push_back(d.formato(fc));

    RaccoltaCelle raccolta(indiciStili, condivise);
    QByteArray restoXml;
    QString idDisegno;
    if (!leggiDatiDiretti(foglioXml, raccolta, restoXml) || !leggiFoglio(restoXml, nuovo, raccolta, idDisegno))
        return illeggibile();
    raccolta.inRighe(d.righe, d.formule);
    if (!idDisegno.isEmpty())
        leggiImmagini(p, parteFoglio, idDisegno, nuovo);
    leggiTitolo(p, nuovo);
    if (p.guasto())
        return illeggibile();
    d.pulisciRighe();
    d.cambiato();
    nuovo.errore_.clear();
    f = std::move(nuovo);
    return true;
}

}  // namespace lumera
