#include "spreadsheet/xlsx.h"

#include "spreadsheet/foglio_dati.h"
#include "spreadsheet/xlsx_interno.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <set>

// Writing the workbook: the formats, the column widths, the rows and their
// cells, the page, the pictures, then the finished file in the target's place.

namespace lumera {

using namespace xlsx;

namespace {

bool discoPienoSimulato = false;

// A Windows colour (red in the low byte) as the file's RGB.
lxw_color_t rgbDa(int colore)
{
    const unsigned c = unsigned(colore) & 0xFFFFFFu;
    const unsigned rgb = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

QString formatoFile(const QString& f)
{
    return f.compare(u"general", Qt::CaseInsensitive) == 0 ? QStringLiteral("General") : scambiaSeparatori(f);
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

// A header or footer: our plain text centred; read back without the codes.
QString testoIntestazione(const QString& t)
{
    if (t.isEmpty())
        return {};
    QString s = t;
    s.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&C") + s;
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

// ---- the steps ----------------------------------------------------------

// The file's format of one sheet format.
lxw_format* nuovoFormato(lxw_workbook* wb, const FormatoCella& fc)
{
    lxw_format* x = workbook_add_format(wb);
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
    auto lato = [&](const LatoBordo& l, void (*stile)(lxw_format*, uint8_t), void (*colore)(lxw_format*, lxw_color_t)) {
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
}

// Columns: the sheet's standard width everywhere the file would take its own.
void scriviLarghezze(lxw_worksheet* ws, const std::map<int, int>& larghezze)
{
    worksheet_set_default_row(ws, kAltezzaStandard / 20.0, false);
    int da = 1;
    auto larghezza = [&](int c1, int c2, double w) {
        if (c1 <= c2)
            worksheet_set_column(ws, lxw_col_t(c1 - 1), lxw_col_t(c2 - 1), w, nullptr);
    };
    for (const auto& [c, w] : larghezze) {
        larghezza(da, c - 1, kLarghezzaStandard / 256.0);
        larghezza(c, c, w / 256.0);
        da = c + 1;
    }
    larghezza(da, kColonneFoglio, kLarghezzaStandard / 256.0);
}

// libxlsxwriter places a picture by the rows it knows the height of: the
// rows under a picture get the standard one in so many words, each once.
class RigheImmagini {
public:
    RigheImmagini(lxw_worksheet* ws, const std::vector<ImmagineFoglio>& immagini) : ws_(ws)
    {
        for (const ImmagineFoglio& im : immagini)
            for (int r = int(std::floor(im.alto)); r <= std::min(kRigheFoglio, int(std::ceil(im.basso))); ++r)
                righe_.push_back(r);
        std::sort(righe_.begin(), righe_.end());
        righe_.erase(std::unique(righe_.begin(), righe_.end()), righe_.end());
        prossima_ = righe_.begin();
    }
    // The rows before `riga` not written yet; `riga` itself is being written.
    void finoA(int riga)
    {
        for (; prossima_ != righe_.end() && *prossima_ < riga; ++prossima_)
            worksheet_set_row(ws_, lxw_row_t(*prossima_ - 1), kAltezzaStandard / 20.0, nullptr);
        if (prossima_ != righe_.end() && *prossima_ == riga)
            ++prossima_;
    }

private:
    lxw_worksheet* ws_;
    std::vector<int> righe_;
    std::vector<int>::iterator prossima_;
};

// One cell; a formula goes with its value `valore`, for the readers that do
// not work formulas out: an error as the file's error value, its cell noted
// in `celleErrore`.
lxw_error scriviCella(lxw_worksheet* ws, int indiceRiga, const Cella& c, lxw_format* fm, const ValoreCella& valore,
                      std::set<QByteArray>& celleErrore)
{
    const lxw_row_t riga = lxw_row_t(indiceRiga - 1);
    const lxw_col_t col = lxw_col_t(c.colonna - 1);
    switch (c.tipo) {
    case TipoCella::Vuota:
        return worksheet_write_blank(ws, riga, col, fm);
    case TipoCella::Testo: {
        const QByteArray t = c.testo.left(32767).toUtf8();
        return worksheet_write_string(ws, riga, col, t.constData(), fm);
    }
    case TipoCella::Numero:
        return worksheet_write_number(ws, riga, col, c.numero, fm);
    case TipoCella::Formula: {
        const QByteArray t = c.formula->formula.testoMaiuscolo().toUtf8();
        if (valore.tipo == ValoreCella::Errore) {
            celleErrore.insert((ModelloFoglio::nomeColonna(c.colonna) + QString::number(indiceRiga)).toLatin1());
            return worksheet_write_formula_str(ws, riga, col, t.constData(), fm, erroreFile(valore.testo));
        }
        if (valore.tipo == ValoreCella::Testo) {
            const QByteArray testo = valore.testo.left(32767).toUtf8();
            return worksheet_write_formula_str(ws, riga, col, t.constData(), fm, testo.constData());
        }
        return worksheet_write_formula_num(ws, riga, col, t.constData(), fm,
                                           valore.tipo == ValoreCella::Numero ? valore.numero : 0.0);
    }
    }
    return LXW_NO_ERROR;
}

// Header, footer, orientation, grids and zoom.
void scriviPagina(lxw_worksheet* ws, const ModelloFoglio& f)
{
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
}

// The pictures at their place and size; the first failure, if any.
lxw_error scriviImmagini(lxw_worksheet* ws, const ModelloFoglio& f)
{
    lxw_error esito = LXW_NO_ERROR;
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
    return esito;
}

// The written workbook closed, its error cells marked, and put in the
// target's place; false with the message in `errore`.
bool concludi(lxw_workbook* wb, lxw_error esito, const QString& nomeTemporaneo,
              const std::set<QByteArray>& celleErrore, const QString& percorso, QString& errore)
{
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
    const QByteArray nome = QFile::encodeName(nomeTemporaneo);
    if (!celleErrore.empty() && !segnaErrori(nome, celleErrore)) {
        errore = QStringLiteral("Impossibile salvare ") + percorso;
        return false;
    }
    if (std::rename(nome.constData(), QFile::encodeName(QFileInfo(percorso).absoluteFilePath()).constData()) != 0) {
        errore = QStringLiteral("Impossibile sostituire il file ") + percorso;
        return false;
    }
    return true;
}

}  // namespace

void simulaDiscoPieno(bool attivo)
{
    discoPienoSimulato = attivo;
}

bool scriviCartella(const ModelloFoglio& foglio, const QString& percorso, QString& errore)
{
    return CartellaXlsx::scrivi(foglio, percorso, errore);
}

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
        return x ? x : (x = nuovoFormato(wb, d.formati[size_t(indice)]));
    };
    scriviLarghezze(ws, d.larghezze);
    RigheImmagini righeImmagini(ws, f.immagini());
    lxw_error esito = LXW_NO_ERROR;
    std::set<QByteArray> celleErrore;
    for (const Riga& r : d.righe) {
        righeImmagini.finoA(r.indice);
        worksheet_set_row(ws, lxw_row_t(r.indice - 1),
                          std::min(409.0, (r.altezza >= 0 ? r.altezza : kAltezzaStandard) / 20.0), nullptr);
        for (const Cella& c : r.celle) {
            const ValoreCella valore = c.tipo == TipoCella::Formula ? d.calcolaFormula(c) : ValoreCella{};
            const lxw_error e = scriviCella(ws, r.indice, c, formatoDi(c.formato), valore, celleErrore);
            if (e != LXW_NO_ERROR && esito == LXW_NO_ERROR)
                esito = e;
        }
    }
    scriviPagina(ws, f);
    righeImmagini.finoA(kRigheFoglio + 1);
    if (const lxw_error e = scriviImmagini(ws, f); esito == LXW_NO_ERROR)
        esito = e;
    if (!concludi(wb, esito, nomeTemporaneo, celleErrore, percorso, errore))
        return false;
    temporaneo.setAutoRemove(false);
    return true;
}

}  // namespace lumera
