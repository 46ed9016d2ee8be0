#include "spreadsheet/xlsx.h"

#include "spreadsheet/foglio_dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <map>
#include <set>

namespace lumera {

namespace {

bool discoPienoSimulato = false;

constexpr double kEmuPerPixel = 9525.0;
const QString kCarattereStandard = QStringLiteral("Arial");
constexpr double kCorpoStandard = 10;

// Windows colour (red in the low byte) to and from the file's RGB.
lxw_color_t rgbDa(int colore)
{
    const unsigned c = unsigned(colore) & 0xFFFFFFu;
    const unsigned rgb = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

int coloreDa(QStringView argb)
{
    bool ok = false;
    const unsigned v = argb.right(6).toUInt(&ok, 16);
    if (!ok)
        return 0;
    return int((v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16);
}

// The sheet's "#.##0,00" is the file's "#,##0.00".
QString scambiaSeparatori(const QString& f)
{
    QString p = f;
    for (QChar& c : p) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return p;
}

QString formatoFile(const QString& f)
{
    return f.compare(u"general", Qt::CaseInsensitive) == 0 ? QStringLiteral("General") : scambiaSeparatori(f);
}

QString formatoFoglio(const QString& f)
{
    return f.compare(u"General", Qt::CaseInsensitive) == 0 ? QStringLiteral("general") : scambiaSeparatori(f);
}

uint8_t bordoFile(int stile)
{
    switch (stile) {
    case 1:
        return LXW_BORDER_THIN;
    case 2:
        return LXW_BORDER_THICK;
    case 4:
        return LXW_BORDER_DASHED;
    case 6:
        return LXW_BORDER_DOUBLE;
    default:
        return LXW_BORDER_NONE;
    }
}

int bordoFoglio(QStringView stile)
{
    if (stile.isEmpty() || stile == u"none")
        return 0;
    if (stile == u"thick" || stile == u"medium")
        return 2;
    if (stile == u"double")
        return 6;
    if (stile.contains(u"dash") || stile.contains(u"dot"))
        return 4;
    return 1;
}

// Fill patterns by their number in the file's order.
const char* const kMotivi[] = {"none",      "solid",      "mediumGray", "darkGray",     "lightGray",
                               "darkHorizontal", "darkVertical", "darkDown", "darkUp",     "darkGrid",
                               "darkTrellis",    "lightHorizontal", "lightVertical", "lightDown", "lightUp",
                               "lightGrid",      "lightTrellis",    "gray125",       "gray0625"};

// A header or footer: our plain text centred; read back without the codes.
QString testoIntestazione(const QString& t)
{
    if (t.isEmpty())
        return {};
    QString s = t;
    s.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&C") + s;
}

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

// Size and resolution of a PNG from its header, for the picture's scale.
struct MisurePng {
    int larghezza = 0, altezza = 0;
    double dpiX = 96, dpiY = 96;
};

quint32 be32(const QByteArray& b, qsizetype i)
{
    return quint32(uchar(b[i])) << 24 | quint32(uchar(b[i + 1])) << 16 | quint32(uchar(b[i + 2])) << 8 |
           quint32(uchar(b[i + 3]));
}

bool misurePng(const QByteArray& png, MisurePng& m)
{
    if (png.size() < 33 || png.mid(12, 4) != "IHDR")
        return false;
    m.larghezza = int(be32(png, 16));
    m.altezza = int(be32(png, 20));
    for (qsizetype i = 8; i + 12 <= png.size();) {
        const quint32 n = be32(png, i);
        const QByteArray tipo = png.mid(i + 4, 4);
        if (tipo == "pHYs" && n >= 9 && i + 17 <= png.size() && png[i + 16] == 1) {
            const double x = be32(png, i + 8) * 0.0254, y = be32(png, i + 12) * 0.0254;
            if (x > 0 && y > 0) {
                m.dpiX = x;
                m.dpiY = y;
            }
        }
        if (tipo == "IDAT" || n > quint32(png.size()))
            break;
        i += 12 + qsizetype(n);
    }
    return m.larghezza > 0 && m.altezza > 0;
}

// Column widths in pixels as the file's programs lay them out.
double pixelDiColonna(const ModelloFoglio& f, int colonna)
{
    return std::floor(f.ColumnWidthOf(colonna) / 256.0 * 7.0 + 0.5) + 5.0;
}

double pixelDiRiga(const ModelloFoglio& f, int riga)
{
    return std::floor(4.0 / 3.0 * std::min(409.0, f.RowHeightOf(riga) / 20.0));
}

// Pixels from the start of position `da` to position `a` (fractional, 1-based).
template <typename Misura>
double pixelTra(double da, double a, Misura misura)
{
    double px = 0;
    int i = int(std::floor(da));
    double frazione = da - i;
    while (i < int(std::floor(a))) {
        px += misura(i) * (1 - frazione);
        frazione = 0;
        ++i;
    }
    return px + misura(i) * ((a - i) - frazione);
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

// The file's name of an error value: the sheet's own are Italian; a cycle,
// which the file has no value for, goes as "#VALUE!".
const char* erroreFile(const QString& errore)
{
    if (errore == u"#DIV/0!")
        return "#DIV/0!";
    if (errore == u"#RIF!")
        return "#REF!";
    return "#VALUE!";
}

// libxlsxwriter gives a formula's text value the type "str": the cells that
// hold an error get the type "e" in the written sheet, so a reader that does
// not work formulas out shows the error. False when the package could not
// be rewritten.
bool segnaErrori(const QByteArray& file, const std::set<QByteArray>& celle)
{
    int e = 0;
    zip_t* z = zip_open(file.constData(), 0, &e);
    if (!z)
        return false;
    const char* parte = "xl/worksheets/sheet1.xml";
    zip_stat_t st;
    zip_stat_init(&st);
    zip_file_t* zf = nullptr;
    QByteArray xml;
    if (zip_stat(z, parte, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && (zf = zip_fopen(z, parte, 0))) {
        xml.resize(qsizetype(st.size));
        const zip_int64_t letti = zip_fread(zf, xml.data(), st.size);
        zip_fclose(zf);
        if (letti < 0 || zip_uint64_t(letti) != st.size)
            xml.clear();
    }
    if (xml.isEmpty()) {
        zip_discard(z);
        return false;
    }
    QByteArray out;
    out.reserve(xml.size() + qsizetype(celle.size()));
    qsizetype da = 0;
    for (;;) {
        const qsizetype tag = xml.indexOf("<c r=\"", da);
        if (tag < 0)
            break;
        const qsizetype inizioRif = tag + 6;
        const qsizetype fineRif = xml.indexOf('"', inizioRif);
        const qsizetype fineTag = fineRif < 0 ? -1 : xml.indexOf('>', fineRif);
        if (fineTag < 0)
            break;
        out += QByteArrayView(xml).sliced(da, fineRif - da);
        QByteArray resto = xml.mid(fineRif, fineTag - fineRif);
        if (celle.count(xml.mid(inizioRif, fineRif - inizioRif)))
            resto.replace(" t=\"str\"", " t=\"e\"");
        out += resto;
        da = fineTag;
    }
    out += QByteArrayView(xml).sliced(da);
    zip_source_t* sorgente = zip_source_buffer(z, out.constData(), zip_uint64_t(out.size()), 0);
    if (!sorgente || zip_file_add(z, parte, sorgente, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(sorgente);
        zip_discard(z);
        return false;
    }
    if (zip_close(z) == 0)  // `out` lives until the package is written
        return true;
    zip_discard(z);
    return false;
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

}  // namespace

void simulaDiscoPieno(bool attivo)
{
    discoPienoSimulato = attivo;
}

class CartellaXlsx {
public:
    static bool scrivi(const ModelloFoglio& f, const QString& percorso, QString& errore);
    static bool leggi(ModelloFoglio& f, const QString& percorso, QString& errore);
};

bool scriviCartella(const ModelloFoglio& foglio, const QString& percorso, QString& errore)
{
    return CartellaXlsx::scrivi(foglio, percorso, errore);
}

bool leggiCartella(ModelloFoglio& foglio, const QString& percorso, QString& errore)
{
    return CartellaXlsx::leggi(foglio, percorso, errore);
}

// ---- writing --------------------------------------------------------------

bool CartellaXlsx::scrivi(const ModelloFoglio& f, const QString& percorso, QString& errore)
{
    const QFileInfo destinazione(percorso);
    QTemporaryFile temporaneo(destinazione.absolutePath() + QStringLiteral("/.") + destinazione.fileName() +
                              QStringLiteral(".XXXXXX"));
    if (!temporaneo.open()) {
        errore = QStringLiteral("Impossibile scrivere nella cartella ") + destinazione.absolutePath();
        return false;
    }
    const QString nomeTemporaneo = temporaneo.fileName();
    temporaneo.close();
    const QByteArray nome = QFile::encodeName(nomeTemporaneo);

    // Rows go out in order as they are written, so the whole sheet is never
    // held twice; but libxlsxwriter then forgets the row heights it needs to
    // place pictures, so a sheet with pictures is written the slower way.
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = f.immagini().empty() ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(nome.constData(), &opzioni);
    if (!wb) {
        errore = QStringLiteral("Impossibile creare il file ") + percorso;
        return false;
    }
    const QByteArray etichetta = f.SheetLabel().toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, etichetta.constData());
    const QByteArray titolo = f.WorkbookTitle().toUtf8();
    lxw_doc_properties proprieta{};
    proprieta.title = const_cast<char*>(titolo.constData());
    workbook_set_properties(wb, &proprieta);

    const ModelloFoglio::Dati& d = *f.d_;
    // One file format per sheet format in use.
    std::vector<lxw_format*> formati(d.formati.size(), nullptr);
    auto formatoDi = [&](int indice) {
        lxw_format*& x = formati[size_t(indice)];
        if (x)
            return x;
        const FormatoCella& fc = d.formati[size_t(indice)];
        x = workbook_add_format(wb);
        const QByteArray numero = formatoFile(fc.formatoNumero).toUtf8();
        if (fc.formatoNumero.compare(u"general", Qt::CaseInsensitive) != 0)
            format_set_num_format(x, numero.constData());
        const QByteArray carattere = (fc.carattere.isEmpty() ? kCarattereStandard : fc.carattere).toUtf8();
        format_set_font_name(x, carattere.constData());
        format_set_font_size(x, fc.corpo > 0 ? fc.corpo : kCorpoStandard);
        if (fc.grassetto)
            format_set_bold(x);
        if (fc.corsivo)
            format_set_italic(x);
        if (fc.sottolineato)
            format_set_underline(x, LXW_UNDERLINE_SINGLE);
        if (fc.barrato)
            format_set_font_strikeout(x);
        if (fc.contorno)
            format_set_font_outline(x);
        if (fc.ombra)
            format_set_font_shadow(x);
        if (fc.coloreTesto != 0)
            format_set_font_color(x, rgbDa(fc.coloreTesto));
        switch (fc.orizzontale) {
        case 2:
            format_set_align(x, LXW_ALIGN_LEFT);
            break;
        case 3:
            format_set_align(x, LXW_ALIGN_CENTER);
            break;
        case 4:
            format_set_align(x, LXW_ALIGN_RIGHT);
            break;
        case 7:
            format_set_align(x, LXW_ALIGN_CENTER_ACROSS);
            break;
        default:
            break;
        }
        if (fc.verticale == 1)
            format_set_align(x, LXW_ALIGN_VERTICAL_TOP);
        else if (fc.verticale == 2)
            format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
        if (fc.aCapo)
            format_set_text_wrap(x);
        if (fc.orientamento == 1)
            format_set_rotation(x, 270);
        else if (fc.orientamento == 2)
            format_set_rotation(x, 90);
        else if (fc.orientamento == 3)
            format_set_rotation(x, -90);
        auto lato = [&](const LatoBordo& l, void (*stile)(lxw_format*, uint8_t),
                        void (*colore)(lxw_format*, lxw_color_t)) {
            if (l.stile == 0)
                return;
            stile(x, bordoFile(l.stile));
            if (l.colore != 0)
                colore(x, rgbDa(l.colore));
        };
        lato(fc.sinistro, format_set_left, format_set_left_color);
        lato(fc.destro, format_set_right, format_set_right_color);
        lato(fc.sopra, format_set_top, format_set_top_color);
        lato(fc.sotto, format_set_bottom, format_set_bottom_color);
        if (fc.motivo > 0 && fc.motivo < int(std::size(kMotivi))) {
            format_set_pattern(x, uint8_t(fc.motivo));
            format_set_fg_color(x, rgbDa(fc.primoPiano));
            if (fc.sfondo != 0)
                format_set_bg_color(x, rgbDa(fc.sfondo));
        }
        return x;
    };

    // Columns: the sheet's standard width everywhere the file would take its own.
    worksheet_set_default_row(ws, kAltezzaStandard / 20.0, false);
    {
        int da = 1;
        auto larghezza = [&](int c1, int c2, double w) {
            if (c1 <= c2)
                worksheet_set_column(ws, lxw_col_t(c1 - 1), lxw_col_t(c2 - 1), w, nullptr);
        };
        for (const auto& [c, w] : d.larghezze) {
            larghezza(da, c - 1, kLarghezzaStandard / 256.0);
            larghezza(c, c, w / 256.0);
            da = c + 1;
        }
        larghezza(da, kColonneFoglio, kLarghezzaStandard / 256.0);
    }
    // libxlsxwriter places a picture by the rows it knows the height of: the
    // rows under a picture get the standard one in so many words.
    std::vector<int> righeImmagini;
    for (const ImmagineFoglio& im : f.immagini())
        for (int r = int(std::floor(im.alto)); r <= std::min(kRigheFoglio, int(std::ceil(im.basso))); ++r)
            righeImmagini.push_back(r);
    std::sort(righeImmagini.begin(), righeImmagini.end());
    righeImmagini.erase(std::unique(righeImmagini.begin(), righeImmagini.end()), righeImmagini.end());
    auto prossimaImmagine = righeImmagini.begin();
    auto righeVuoteFinoA = [&](int riga) {
        for (; prossimaImmagine != righeImmagini.end() && *prossimaImmagine < riga; ++prossimaImmagine)
            worksheet_set_row(ws, lxw_row_t(*prossimaImmagine - 1), kAltezzaStandard / 20.0, nullptr);
    };
    lxw_error esito = LXW_NO_ERROR;
    std::set<QByteArray> celleErrore;
    for (const Riga& r : d.righe) {
        const lxw_row_t riga = lxw_row_t(r.indice - 1);
        righeVuoteFinoA(r.indice);
        if (prossimaImmagine != righeImmagini.end() && *prossimaImmagine == r.indice)
            ++prossimaImmagine;
        worksheet_set_row(ws, riga, std::min(409.0, (r.altezza >= 0 ? r.altezza : kAltezzaStandard) / 20.0), nullptr);
        for (const Cella& c : r.celle) {
            const lxw_col_t col = lxw_col_t(c.colonna - 1);
            lxw_format* fm = formatoDi(c.formato);
            lxw_error e = LXW_NO_ERROR;
            switch (c.tipo) {
            case TipoCella::Vuota:
                e = worksheet_write_blank(ws, riga, col, fm);
                break;
            case TipoCella::Testo: {
                const QByteArray t = c.testo.left(32767).toUtf8();
                e = worksheet_write_string(ws, riga, col, t.constData(), fm);
                break;
            }
            case TipoCella::Numero:
                e = worksheet_write_number(ws, riga, col, c.numero, fm);
                break;
            case TipoCella::Formula: {
                // The value goes with the formula, for the readers that do
                // not work formulas out: an error as the file's error value.
                const ValoreCella v = d.calcolaFormula(c);
                const QByteArray t = c.formula->formula.testoMaiuscolo().toUtf8();
                if (v.tipo == ValoreCella::Errore) {
                    e = worksheet_write_formula_str(ws, riga, col, t.constData(), fm, erroreFile(v.testo));
                    celleErrore.insert((ModelloFoglio::nomeColonna(c.colonna) + QString::number(r.indice)).toLatin1());
                } else if (v.tipo == ValoreCella::Testo) {
                    const QByteArray testo = v.testo.left(32767).toUtf8();
                    e = worksheet_write_formula_str(ws, riga, col, t.constData(), fm, testo.constData());
                } else {
                    e = worksheet_write_formula_num(ws, riga, col, t.constData(), fm,
                                                    v.tipo == ValoreCella::Numero ? v.numero : 0.0);
                }
                break;
            }
            }
            if (e != LXW_NO_ERROR && esito == LXW_NO_ERROR)
                esito = e;
        }
    }
    const QByteArray intestazione = testoIntestazione(f.PageHeaderText()).left(255).toUtf8();
    const QByteArray piede = testoIntestazione(f.PageFooterText()).left(255).toUtf8();
    if (!intestazione.isEmpty())
        worksheet_set_header(ws, intestazione.constData());
    if (!piede.isEmpty())
        worksheet_set_footer(ws, piede.constData());
    if (f.LandscapePages())
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);  // the options below only ever turn grids on
    worksheet_gridlines(ws, uint8_t((f.GridOnScreen() ? LXW_SHOW_SCREEN_GRIDLINES : 0) |
                                    (f.GridOnPaper() ? LXW_SHOW_PRINT_GRIDLINES : 0)));
    worksheet_set_zoom(ws, uint16_t(f.ZoomPercent()));

    righeVuoteFinoA(kRigheFoglio + 1);
    for (const ImmagineFoglio& im : f.immagini()) {
        MisurePng m;
        if (!misurePng(im.png, m))
            continue;
        const auto colonna = [&](int c) { return pixelDiColonna(f, c); };
        const auto riga = [&](int r) { return pixelDiRiga(f, r); };
        const int c0 = int(std::floor(im.sinistra)), r0 = int(std::floor(im.alto));
        lxw_image_options o{};
        o.x_offset = int32_t(std::lround((im.sinistra - c0) * colonna(c0)));
        o.y_offset = int32_t(std::lround((im.alto - r0) * riga(r0)));
        // libxlsxwriter sizes a picture by its pixels at 96 dpi over its own resolution.
        o.x_scale = pixelTra(im.sinistra, im.destra, colonna) / (m.larghezza * 96.0 / m.dpiX);
        o.y_scale = pixelTra(im.alto, im.basso, riga) / (m.altezza * 96.0 / m.dpiY);
        o.object_position = LXW_OBJECT_MOVE_AND_SIZE;
        o.description = const_cast<char*>("");
        const lxw_error e =
            worksheet_insert_image_buffer_opt(ws, lxw_row_t(r0 - 1), lxw_col_t(c0 - 1),
                                              reinterpret_cast<const unsigned char*>(im.png.constData()),
                                              size_t(im.png.size()), &o);
        if (e != LXW_NO_ERROR && esito == LXW_NO_ERROR)
            esito = e;
    }

    const lxw_error chiusura = workbook_close(wb);
    if (esito == LXW_NO_ERROR)
        esito = chiusura;
    if (esito == LXW_NO_ERROR && discoPienoSimulato) {
        discoPienoSimulato = false;
        QFile::resize(nomeTemporaneo, QFileInfo(nomeTemporaneo).size() / 2);
        errore = QStringLiteral("Impossibile salvare ") + percorso + QStringLiteral(": spazio su disco esaurito");
        return false;
    }
    if (esito != LXW_NO_ERROR) {
        errore = QStringLiteral("Impossibile salvare ") + percorso + QStringLiteral(": ") +
                 QString::fromUtf8(lxw_strerror(esito));
        return false;
    }
    if (!celleErrore.empty() && !segnaErrori(nome, celleErrore)) {
        errore = QStringLiteral("Impossibile salvare ") + percorso;
        return false;
    }
    if (std::rename(nome.constData(), QFile::encodeName(destinazione.absoluteFilePath()).constData()) != 0) {
        errore = QStringLiteral("Impossibile sostituire il file ") + percorso;
        return false;
    }
    temporaneo.setAutoRemove(false);
    return true;
}

// ---- reading --------------------------------------------------------------

namespace {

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

QString attributo(const QXmlStreamReader& x, QStringView nome)
{
    for (const auto& a : x.attributes())
        if (a.name() == nome)
            return a.value().toString();
    return {};
}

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

struct Stili {
    std::vector<FormatoCella> xf;
};

QString formatoIncorporato(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    default:
        return QStringLiteral("General");
    }
}

Stili leggiStili(const QByteArray& xml)
{
    struct Font {
        QString nome;
        double corpo = 0;
        bool b = false, i = false, u = false, s = false, o = false, sh = false;
        int colore = 0;
    };
    struct Riempimento {
        int motivo = 0, primo = 0, sfondo = 0;
    };
    struct Bordo {
        LatoBordo sinistro, destro, sopra, sotto;
    };
    QHash<int, QString> numeri;
    std::vector<Font> font;
    std::vector<Riempimento> riempimenti;
    std::vector<Bordo> bordi;
    Stili s;
    QXmlStreamReader x(xml);
    QString sezione;
    LatoBordo* lato = nullptr;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) {
            if (x.name() == sezione)
                sezione.clear();
            continue;
        }
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        if (n == u"numFmts" || n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" ||
            n == u"cellStyleXfs" || n == u"dxfs") {
            sezione = n.toString();
        } else if (n == u"numFmt") {
            numeri.insert(attributo(x, u"numFmtId").toInt(), attributo(x, u"formatCode"));
        } else if (sezione == u"fonts") {
            if (n == u"font")
                font.emplace_back();
            else if (!font.empty()) {
                Font& f = font.back();
                const QString val = attributo(x, u"val");
                const bool vero = val.isEmpty() || val == u"1" || val == u"true";
                if (n == u"name" || n == u"rFont")
                    f.nome = val;
                else if (n == u"sz")
                    f.corpo = val.toDouble();
                else if (n == u"b")
                    f.b = vero;
                else if (n == u"i")
                    f.i = vero;
                else if (n == u"u")
                    f.u = val != u"none";
                else if (n == u"strike")
                    f.s = vero;
                else if (n == u"outline")
                    f.o = vero;
                else if (n == u"shadow")
                    f.sh = vero;
                else if (n == u"color" && !attributo(x, u"rgb").isEmpty())
                    f.colore = coloreDa(attributo(x, u"rgb"));
            }
        } else if (sezione == u"fills") {
            if (n == u"fill")
                riempimenti.emplace_back();
            else if (!riempimenti.empty()) {
                Riempimento& r = riempimenti.back();
                if (n == u"patternFill") {
                    const QString t = attributo(x, u"patternType");
                    for (int i = 0; i < int(std::size(kMotivi)); ++i)
                        if (t == QLatin1String(kMotivi[i]))
                            r.motivo = i;
                } else if (n == u"fgColor" && !attributo(x, u"rgb").isEmpty()) {
                    r.primo = coloreDa(attributo(x, u"rgb"));
                } else if (n == u"bgColor" && !attributo(x, u"rgb").isEmpty()) {
                    r.sfondo = coloreDa(attributo(x, u"rgb"));
                }
            }
        } else if (sezione == u"borders") {
            if (n == u"border") {
                bordi.emplace_back();
                lato = nullptr;
            } else if (!bordi.empty()) {
                Bordo& b = bordi.back();
                lato = n == u"left" || n == u"start"  ? &b.sinistro
                       : n == u"right" || n == u"end" ? &b.destro
                       : n == u"top"                  ? &b.sopra
                       : n == u"bottom"               ? &b.sotto
                       : n == u"color"                ? lato
                                                      : nullptr;
                if (lato && n != u"color")
                    lato->stile = bordoFoglio(attributo(x, u"style"));
                else if (lato && n == u"color" && !attributo(x, u"rgb").isEmpty())
                    lato->colore = coloreDa(attributo(x, u"rgb"));
            }
        } else if (sezione == u"cellXfs") {
            if (n == u"xf") {
                FormatoCella f;
                const int id = attributo(x, u"numFmtId").toInt();
                f.formatoNumero = formatoFoglio(numeri.value(id, formatoIncorporato(id)));
                const size_t fi = size_t(attributo(x, u"fontId").toInt());
                if (fi < font.size()) {
                    const Font& ft = font[fi];
                    f.carattere = ft.nome == kCarattereStandard ? QString() : ft.nome;
                    f.corpo = ft.corpo == kCorpoStandard ? 0 : ft.corpo;
                    f.grassetto = ft.b;
                    f.corsivo = ft.i;
                    f.sottolineato = ft.u;
                    f.barrato = ft.s;
                    f.contorno = ft.o;
                    f.ombra = ft.sh;
                    f.coloreTesto = ft.colore;
                }
                const size_t ri = size_t(attributo(x, u"fillId").toInt());
                if (ri < riempimenti.size() && riempimenti[ri].motivo != 0 && riempimenti[ri].motivo != 17) {
                    f.motivo = riempimenti[ri].motivo;
                    f.primoPiano = riempimenti[ri].primo;
                    f.sfondo = riempimenti[ri].sfondo;
                }
                const size_t bi = size_t(attributo(x, u"borderId").toInt());
                if (bi < bordi.size()) {
                    f.sinistro = bordi[bi].sinistro;
                    f.destro = bordi[bi].destro;
                    f.sopra = bordi[bi].sopra;
                    f.sotto = bordi[bi].sotto;
                }
                s.xf.push_back(f);
            } else if (n == u"alignment" && !s.xf.empty()) {
                FormatoCella& f = s.xf.back();
                const QString h = attributo(x, u"horizontal");
                f.orizzontale = h == u"left"                ? 2
                                : h == u"center"            ? 3
                                : h == u"right"             ? 4
                                : h == u"centerContinuous" ? 7
                                                            : 1;
                const QString v = attributo(x, u"vertical");
                f.verticale = v == u"top" ? 1 : v == u"center" ? 2 : 3;
                f.aCapo = attributo(x, u"wrapText") == u"1" || attributo(x, u"wrapText") == u"true";
                const int rot = attributo(x, u"textRotation").toInt();
                f.orientamento = rot == 255 ? 1 : rot == 90 ? 2 : rot == 180 ? 3 : 0;
            }
        }
    }
    return s;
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

}  // namespace

bool CartellaXlsx::leggi(ModelloFoglio& f, const QString& percorso, QString& errore)
{
    const QString illeggibile = percorso + QStringLiteral(" non è una cartella di lavoro leggibile");
    Pacchetto p(percorso);
    if (!p.aperto()) {
        errore = illeggibile;
        return false;
    }
    // The first sheet of the workbook.
    const QByteArray libro = p.parte(QStringLiteral("xl/workbook.xml"));
    QString nomeFoglio, idFoglio;
    {
        QXmlStreamReader x(libro);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet") {
                nomeFoglio = attributo(x, u"name");
                idFoglio = attributo(x, u"id");
                break;
            }
        }
        if (idFoglio.isEmpty() || (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError)) {
            errore = illeggibile;
            return false;
        }
    }
    const QHash<QString, QString> relLibro = relazioni(p, QStringLiteral("xl/workbook.xml"));
    const QString parteFoglio = relLibro.value(idFoglio);
    const QByteArray foglioXml = p.parte(parteFoglio);
    if (foglioXml.isEmpty() || p.guasto()) {
        errore = illeggibile;
        return false;
    }
    std::vector<QString> condivise;
    {
        QString parte;
        for (auto it = relLibro.begin(); it != relLibro.end(); ++it)
            if (it.value().endsWith(QStringLiteral("sharedStrings.xml")))
                parte = it.value();
        QXmlStreamReader x(p.parte(parte.isEmpty() ? QStringLiteral("xl/sharedStrings.xml") : parte));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si")
                condivise.push_back(testoElemento(x));
        }
        if (x.hasError() && !condivise.empty()) {
            errore = illeggibile;
            return false;
        }
    }
    QString parteStili = QStringLiteral("xl/styles.xml");
    for (auto it = relLibro.begin(); it != relLibro.end(); ++it)
        if (it.value().endsWith(QStringLiteral("styles.xml")))
            parteStili = it.value();
    const Stili stili = leggiStili(p.parte(parteStili));

    ModelloFoglio nuovo;
    ModelloFoglio::Dati& d = *nuovo.d_;
    nuovo.SheetLabel(1, nomeFoglio);
    std::vector<int> indiciStili;
    indiciStili.reserve(stili.xf.size());
    for (const FormatoCella& fc : stili.xf)
        indiciStili.push_back(d.formato(fc));

    // Cells and row heights are gathered in the file's order and laid into
    // the sheet's rows once, sorted: a file listing its rows backwards (or
    // setting many heights) costs no more than one in order.
    std::vector<std::pair<int, Cella>> lette;
    std::vector<std::pair<int, int>> altezze;
    auto poniRiga = [&](int riga, const QString& ht, const QString& custom) {
        if (!ht.isEmpty() && (custom == u"1" || custom == u"true") && riga >= 1 && riga <= kRigheFoglio) {
            const int altezza = int(std::lround(ht.toDouble() * 20));
            if (altezza != kAltezzaStandard)
                altezze.emplace_back(riga, std::clamp(altezza, 0, 8192));
        }
    };
    auto poniCella = [&](const CellaLetta& x) {
        if (x.riga < 1 || x.colonna < 1 || x.riga > kRigheFoglio || x.colonna > kColonneFoglio)
            return;
        Cella c;
        c.colonna = x.colonna;
        c.formato = x.stile >= 0 && size_t(x.stile) < indiciStili.size() ? indiciStili[size_t(x.stile)] : 0;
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
            if (i < condivise.size()) {
                c.tipo = TipoCella::Testo;
                c.testo = condivise[i];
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
            lette.emplace_back(x.riga, std::move(c));
    };
    auto ponRighe = [&] {
        auto prima = [](const std::pair<int, Cella>& a, const std::pair<int, Cella>& b) {
            return a.first != b.first ? a.first < b.first : a.second.colonna < b.second.colonna;
        };
        if (!std::is_sorted(lette.begin(), lette.end(), prima))
            std::stable_sort(lette.begin(), lette.end(), prima);
        auto primaAltezza = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
        if (!std::is_sorted(altezze.begin(), altezze.end(), primaAltezza))
            std::stable_sort(altezze.begin(), altezze.end(), primaAltezza);
        // A place given twice keeps the last of the file.
        size_t i = 0, j = 0;
        while (i < lette.size() || j < altezze.size()) {
            const int r = std::min(i < lette.size() ? lette[i].first : kRigheFoglio + 1,
                                   j < altezze.size() ? altezze[j].first : kRigheFoglio + 1);
            Riga riga{r, -1, {}};
            for (; j < altezze.size() && altezze[j].first == r; ++j)
                riga.altezza = altezze[j].second;
            for (; i < lette.size() && lette[i].first == r; ++i) {
                if (i + 1 < lette.size() && lette[i + 1].first == r && lette[i + 1].second.colonna == lette[i].second.colonna)
                    continue;
                if (lette[i].second.tipo == TipoCella::Formula)
                    ++d.formule;
                riga.celle.push_back(std::move(lette[i].second));
            }
            d.righe.push_back(std::move(riga));
        }
        lette = {};
        altezze = {};
    };

    // The cells straight from the bytes when the sheet names its elements plainly.
    QByteArray restoXml = foglioXml;
    {
        const qsizetype inizio = foglioXml.indexOf("<sheetData");
        const qsizetype apertura = inizio < 0 ? -1 : foglioXml.indexOf('>', inizio);
        if (apertura > 0 && foglioXml[apertura - 1] != '/') {
            const qsizetype chiusura = foglioXml.indexOf("</sheetData>", apertura);
            if (chiusura < 0 || !scandisciDati(foglioXml.constData() + apertura + 1,
                                               foglioXml.constData() + chiusura + 12, poniRiga, poniCella)) {
                errore = illeggibile;
                return false;
            }
            restoXml = foglioXml.left(inizio) + "<sheetData/>" + foglioXml.mid(chiusura + 12);
        }
    }

    QString idDisegno;
    {
        QXmlStreamReader x(restoXml);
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
                poniRiga(riga, attributo(x, u"ht"), attributo(x, u"customHeight"));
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
                poniCella(cl);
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
        if (x.hasError()) {
            errore = illeggibile;
            return false;
        }
    }
    ponRighe();
    // Pictures of the sheet's drawing.
    if (!idDisegno.isEmpty()) {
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
    if (p.guasto()) {
        errore = illeggibile;
        return false;
    }
    d.pulisciRighe();
    d.cambiato();
    nuovo.errore_.clear();
    f = std::move(nuovo);
    return true;
}

}  // namespace lumera
