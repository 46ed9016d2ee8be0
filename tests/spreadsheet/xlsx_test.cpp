#include "spreadsheet/xlsx.h"

#include "png_prova.h"
#include "spreadsheet/foglio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumera {
namespace {

// Debian's own interpreter, where python3-openpyxl is installed.
const QString kPython = QStringLiteral("/usr/bin/python3");

// A sheet with every kind of content, format, size, setting and a picture.
ModelloFoglio foglioCompleto()
{
    ModelloFoglio f;
    f.WorkbookTitle("Bilancio 2026");
    f.SheetLabel(1, "Bilancio 2026");
    f.CellText(1, 1, "STATO PATRIMONIALE");
    f.GoToCell(1, 1);
    f.ApplyFont("Courier New", 12, true, true, true, false, 16711680, false, false);
    f.CellText(2, 1, "Perdite & profitti, è così");
    f.CellNumber(3, 4, 1234.5);
    f.CellNumber(4, 4, -0.25);
    f.SelectCells(3, 4, 5, 4);
    f.SelectionNumberFormat("#.##0,00");
    f.CellFormula(5, 4, "sum(d3:d4)");
    f.CellNumber(6, 4, 1234567);
    f.GoToCell(6, 4);
    f.SelectionNumberFormat("#.###");
    f.GoToCell(7, 2);
    f.ApplyFont("Times New Roman", 9, false, false, false, true, 0, false, false);
    f.ApplyAlignment(4, true, 1, 2);
    f.CellText(7, 2, "destra");
    f.GoToCell(8, 2);
    f.ApplyAlignment(7, false, 2, 0);
    f.GoToCell(9, 2);
    f.ApplyAlignment(3, false, 3, 1);
    f.GoToCell(5, 4);
    f.ApplyBorder(-1, 1, 4, 6, 2, 0, -1, 4, 255, 65280, 16711680);
    f.GoToCell(10, 3);
    f.ApplyFill(1, 0xC0C0C0, 0);
    f.GoToCell(11, 3);
    f.ApplyFill(1, 8454143, 0);
    f.SetColumnWidths(1, 1, 13535, false);
    f.SetColumnWidths(3, 5, 3915, false);
    f.SetRowHeights(4, 4, 400, false);
    f.PageHeaderText("Intestazione & co.");
    f.PageFooterText("Piè di pagina");
    f.LandscapePages(true);
    f.GridOnPaper(true);
    f.GridOnScreen(false);
    f.ZoomPercent(150);
    f.PlacePicture(2.5, 3.25, 4.75, 8.5, test::pngDiProva(40, 30));
    return f;
}

void confronta(const ModelloFoglio& a, const ModelloFoglio& b)
{
    std::vector<std::pair<int, int>> celleA, celleB;
    a.perOgniCella([&](int r, int c) { celleA.emplace_back(r, c); });
    b.perOgniCella([&](int r, int c) { celleB.emplace_back(r, c); });
    EXPECT_EQ(celleA, celleB);
    for (auto [r, c] : celleA) {
        EXPECT_EQ(a.tipoCella(r, c), b.tipoCella(r, c)) << r << "," << c;
        EXPECT_EQ(a.testoImmesso(r, c).toUpper(), b.testoImmesso(r, c).toUpper()) << r << "," << c;
        EXPECT_EQ(a.CellText(r, c), b.CellText(r, c)) << r << "," << c;
        EXPECT_TRUE(a.formato(r, c) == b.formato(r, c)) << r << "," << c;
    }
    // Widths within one pixel: the file keeps them in whole pixels.
    for (int c = 1; c <= 20; ++c)
        EXPECT_LE(std::abs(pixelColonna(a.ColumnWidthOf(c)) - pixelColonna(b.ColumnWidthOf(c))), 1.0) << c;
    EXPECT_EQ(a.altezzeImpostate(), b.altezzeImpostate());
    EXPECT_EQ(a.WorkbookTitle(), b.WorkbookTitle());
    EXPECT_EQ(a.SheetLabel(), b.SheetLabel());
    EXPECT_EQ(a.PageHeaderText(), b.PageHeaderText());
    EXPECT_EQ(a.PageFooterText(), b.PageFooterText());
    EXPECT_EQ(a.LandscapePages(), b.LandscapePages());
    EXPECT_EQ(a.GridOnPaper(), b.GridOnPaper());
    EXPECT_EQ(a.GridOnScreen(), b.GridOnScreen());
    EXPECT_EQ(a.ZoomPercent(), b.ZoomPercent());
    ASSERT_EQ(a.immagini().size(), b.immagini().size());
    for (size_t i = 0; i < a.immagini().size(); ++i) {
        const ImmagineFoglio& x = a.immagini()[i];
        const ImmagineFoglio& y = b.immagini()[i];
        EXPECT_EQ(x.png, y.png);
        // Within one pixel of the column or row the edge lies in.
        const double px = pixelColonna(a.ColumnWidthOf(int(x.sinistra)));
        EXPECT_LE(std::abs(x.sinistra - y.sinistra) * px, 1.0);
        EXPECT_LE(std::abs(x.destra - y.destra) * pixelColonna(a.ColumnWidthOf(int(x.destra))), 1.0);
        EXPECT_LE(std::abs(x.alto - y.alto) * puntiRiga(a.RowHeightOf(int(x.alto))) * 4 / 3, 1.0);
        EXPECT_LE(std::abs(x.basso - y.basso) * puntiRiga(a.RowHeightOf(int(x.basso))) * 4 / 3, 1.0);
    }
}

QByteArray leggiFile(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CartellaXlsx, WrittenAndReadBackEqual)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("bilancio.xlsx");
    const ModelloFoglio f = foglioCompleto();
    ASSERT_TRUE(const_cast<ModelloFoglio&>(f).WriteWorkbook(p)) << f.ultimoErrore().toStdString();
    ModelloFoglio letto;
    ASSERT_TRUE(letto.ReadWorkbook(p)) << letto.ultimoErrore().toStdString();
    confronta(f, letto);
    EXPECT_EQ(letto.CellFormula(5, 4), "SUM(D3:D4)");  // stored in upper case
    EXPECT_EQ(letto.CellText(5, 4), "1.234,25");
    // No temporary file is left beside the workbook.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bilancio.xlsx"});
}

// What a third party finds in our file.
TEST(CartellaXlsx, OpenpyxlReadsWhatWeWrite)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("foglio.xlsx");
    ModelloFoglio f = foglioCompleto();
    ASSERT_TRUE(f.WriteWorkbook(p));
    const char* script = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def col(c):
    return c.rgb[-6:] if c is not None and isinstance(c.rgb, str) else None
out = {
 'title': wb.properties.title, 'sheet': ws.title,
 'a1': ws['A1'].value, 'a2': ws['A2'].value, 'd3': ws['D3'].value, 'd5': ws['D5'].value,
 'd3fmt': ws['D3'].number_format, 'd6fmt': ws['D6'].number_format,
 'a1font': [ws['A1'].font.name, ws['A1'].font.sz, ws['A1'].font.b, ws['A1'].font.i, col(ws['A1'].font.color)],
 'b7align': [ws['B7'].alignment.horizontal, ws['B7'].alignment.wrap_text, ws['B7'].alignment.vertical],
 'd5border': [ws['D5'].border.left.style, ws['D5'].border.right.style, ws['D5'].border.top.style,
              ws['D5'].border.bottom.style],
 'c10fill': [ws['C10'].fill.fill_type, col(ws['C10'].fill.fgColor)],
 'header': ws.oddHeader.center.text.replace('&&', '&'), 'footer': ws.oddFooter.center.text,
 'orientation': ws.page_setup.orientation, 'gridprint': ws.print_options.gridLines,
 'gridscreen': ws.sheet_view.showGridLines, 'zoom': ws.sheet_view.zoomScale,
 'images': len(ws._images), 'widthA': ws.column_dimensions['A'].width,
}
print(json.dumps(out))
)";
    QProcess py;
    py.start(kPython, {"-c", QString::fromUtf8(script), p});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    EXPECT_EQ(o["title"].toString(), "Bilancio 2026");
    EXPECT_EQ(o["sheet"].toString(), "Bilancio 2026");
    EXPECT_EQ(o["a1"].toString(), "STATO PATRIMONIALE");
    EXPECT_EQ(o["a2"].toString(), "Perdite & profitti, è così");
    EXPECT_EQ(o["d3"].toDouble(), 1234.5);
    EXPECT_EQ(o["d5"].toString(), "=SUM(D3:D4)");
    EXPECT_EQ(o["d3fmt"].toString(), "#,##0.00");
    EXPECT_EQ(o["d6fmt"].toString(), "#,###");
    EXPECT_EQ(o["a1font"].toArray(), (QJsonArray{"Courier New", 12, true, true, "0000FF"}));
    EXPECT_EQ(o["b7align"].toArray(), (QJsonArray{"right", true, "top"}));
    EXPECT_EQ(o["d5border"].toArray(), (QJsonArray{"thin", "dashed", "double", "thick"}));
    EXPECT_EQ(o["c10fill"].toArray(), (QJsonArray{"solid", "C0C0C0"}));
    EXPECT_EQ(o["header"].toString(), "Intestazione & co.");
    EXPECT_EQ(o["footer"].toString(), "Piè di pagina");
    EXPECT_EQ(o["orientation"].toString(), "landscape");
    EXPECT_TRUE(o["gridprint"].toBool());
    EXPECT_FALSE(o["gridscreen"].toBool());
    EXPECT_EQ(o["zoom"].toInt(), 150);
    EXPECT_EQ(o["images"].toInt(), 1);
    // The file's width holds the 5 pixels of padding as well.
    EXPECT_NEAR(o["widthA"].toDouble(), 13535 / 256.0 + 5.0 / 7, 1.0 / 7);  // within a pixel
}

TEST(CartellaXlsx, OpensAWorkbookOfAnotherProgram)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("altro.xlsx");
    const char* script = R"(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill, Border, Side, Alignment
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Primo'
ws['A1'] = 'Articolo'
ws['A2'] = 'Articolo'
ws['B1'] = 12.5
ws['B2'] = 7
ws['B3'] = '=SUM(B1:B2)'
ws['B1'].number_format = '#,##0.00'
ws['A1'].font = Font(name='Verdana', size=14, bold=True, color='FF0000')
ws['A2'].fill = PatternFill('solid', fgColor='C0C0C0')
ws['A2'].border = Border(bottom=Side(style='double'))
ws['A2'].alignment = Alignment(horizontal='center')
ws.column_dimensions['A'].width = 30
s2 = wb.create_sheet('Secondo')
s2['A1'] = 'non letto'
wb.save(sys.argv[1])
)";
    QProcess py;
    py.start(kPython, {"-c", QString::fromUtf8(script), p});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    ModelloFoglio f;
    ASSERT_TRUE(f.ReadWorkbook(p)) << f.ultimoErrore().toStdString();
    EXPECT_EQ(f.SheetLabel(), "Primo");
    EXPECT_EQ(f.CellText(1, 1), "Articolo");
    EXPECT_EQ(f.CellText(2, 1), "Articolo");
    EXPECT_EQ(f.CellText(1, 2), "12,50");
    EXPECT_EQ(f.CellFormula(3, 2), "SUM(B1:B2)");
    EXPECT_DOUBLE_EQ(f.CellNumber(3, 2), 19.5);
    const FormatoCella a1 = f.formato(1, 1);
    EXPECT_EQ(a1.carattere, "Verdana");
    EXPECT_EQ(a1.corpo, 14);
    EXPECT_TRUE(a1.grassetto);
    EXPECT_EQ(a1.coloreTesto, 255);
    const FormatoCella a2 = f.formato(2, 1);
    EXPECT_EQ(a2.motivo, 1);
    EXPECT_EQ(a2.primoPiano, 0xC0C0C0);
    EXPECT_EQ(a2.sotto.stile, 6);
    EXPECT_EQ(a2.orizzontale, 3);
    EXPECT_NEAR(pixelColonna(f.ColumnWidthOf(1)), 30 * 7, 1.0);  // the file's 30 with the padding
    EXPECT_EQ(f.LastUsedRow(), 3);
    EXPECT_EQ(f.LastUsedColumn(), 2);
}

TEST(CartellaXlsx, ATruncatedFileIsRefusedAndTheSheetStays)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("piccolo.xlsx");
    ModelloFoglio piccolo;
    piccolo.CellText(1, 1, "uno");
    piccolo.CellNumber(2, 1, 2);
    ASSERT_TRUE(piccolo.WriteWorkbook(p));
    const QByteArray intero = leggiFile(p);
    ASSERT_GT(intero.size(), 1000);

    ModelloFoglio f;
    f.CellText(5, 5, "resta");
    const QString t = dir.filePath("tronco.xlsx");
    for (qsizetype n = 0; n < intero.size(); n += (n > intero.size() - 200 ? 1 : 13)) {
        QFile out(t);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(intero.left(n));
        out.close();
        EXPECT_FALSE(f.ReadWorkbook(t)) << n;
        EXPECT_FALSE(f.ultimoErrore().isEmpty());
        ASSERT_EQ(f.CellText(5, 5), "resta") << n;
        ASSERT_EQ(f.LastUsedRow(), 5) << n;
    }
    EXPECT_FALSE(f.ReadWorkbook(dir.filePath("manca.xlsx")));
    ASSERT_TRUE(f.ReadWorkbook(p));
    EXPECT_EQ(f.CellText(1, 1), "uno");
}

TEST(CartellaXlsx, AFailedSaveLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("conti.xlsx");
    ModelloFoglio f;
    f.CellText(1, 1, "prima");
    ASSERT_TRUE(f.WriteWorkbook(p));
    const QByteArray prima = leggiFile(p);

    f.CellText(1, 1, "dopo");
    simulaDiscoPieno(true);
    EXPECT_FALSE(f.WriteWorkbook(p));
    EXPECT_TRUE(f.ultimoErrore().contains("spazio su disco")) << f.ultimoErrore().toStdString();
    EXPECT_EQ(leggiFile(p), prima);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"conti.xlsx"});

    // A folder that cannot take the file.
    EXPECT_FALSE(f.WriteWorkbook(dir.filePath("manca/conti.xlsx")));
    EXPECT_FALSE(f.ultimoErrore().isEmpty());
    QFile blocco(dir.filePath("file"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    EXPECT_FALSE(f.WriteWorkbook(dir.filePath("file/conti.xlsx")));

    ASSERT_TRUE(f.WriteWorkbook(p));
    ModelloFoglio letto;
    ASSERT_TRUE(letto.ReadWorkbook(p));
    EXPECT_EQ(letto.CellText(1, 1), "dopo");
}

// A package made by hand: the same sheet with plain element names and with
// a namespace prefix, as some writers give it, reads the same.
TEST(CartellaXlsx, PlainAndPrefixedSheetsReadAlike)
{
    QTemporaryDir dir;
    const char* script = R"(
import sys, zipfile
ns = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def package(path, px):
    t = lambda n: px + n
    sheet = ('<?xml version="1.0" encoding="UTF-8"?>'
      f'<{t("worksheet")} xmlns{":x" if px else ""}="{ns}" xmlns:r="{rel}"><{t("sheetData")}>'
      f'<{t("row")} r="1"><{t("c")} r="A1" t="inlineStr"><{t("is")}><{t("r")}><{t("t")}>Caff&#232; </{t("t")}></{t("r")}>'
      f'<{t("r")}><{t("t")} xml:space="preserve">&amp; t&#xE8;</{t("t")}></{t("r")}></{t("is")}></{t("c")}>'
      f'<{t("c")} r="B1"><{t("v")}>1.5E3</{t("v")}></{t("c")}><{t("c")} r="C1" s="0"/></{t("row")}>'
      f'<{t("row")} r="3"><{t("c")}><{t("v")}>2</{t("v")}></{t("c")}><{t("c")}><{t("f")}>A3*B1</{t("f")}><{t("v")}>0</{t("v")}></{t("c")}></{t("row")}>'
      f'</{t("sheetData")}></{t("worksheet")}>')
    z = zipfile.ZipFile(path, 'w')
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr('xl/workbook.xml', f'<workbook xmlns="{ns}" xmlns:r="{rel}"><sheets><sheet name="Uno" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
      '<Relationship Id="rId1" Type="x" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', sheet)
    z.close()
package(sys.argv[1], '')
package(sys.argv[2], 'x:')
)";
    const QString semplice = dir.filePath("semplice.xlsx"), prefisso = dir.filePath("prefisso.xlsx");
    QProcess py;
    py.start(kPython, {"-c", QString::fromUtf8(script), semplice, prefisso});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    for (const QString& p : {semplice, prefisso}) {
        ModelloFoglio f;
        ASSERT_TRUE(f.ReadWorkbook(p)) << p.toStdString() << f.ultimoErrore().toStdString();
        EXPECT_EQ(f.SheetLabel(), "Uno");
        EXPECT_EQ(f.CellText(1, 1), "Caffè & tè");
        EXPECT_EQ(f.CellNumber(1, 2), 1500);
        EXPECT_EQ(f.tipoCella(1, 3), TipoCella::Vuota);
        EXPECT_EQ(f.CellNumber(3, 1), 2);
        EXPECT_EQ(f.CellFormula(3, 2), "A3*B1");
        EXPECT_EQ(f.CellNumber(3, 2), 3000);
    }
}

// Resets the kernel's mark of the process's peak memory; false where it cannot.
bool piccoMemoriaDaOra()
{
    QFile azzera("/proc/self/clear_refs");
    return azzera.open(QIODevice::WriteOnly) && azzera.write("5") == 1 && azzera.flush();
}

long piccoMemoria()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

long memoriaOra()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:"))
            return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The sheet part of a written workbook, as written.
QByteArray parteFoglio(const QString& file)
{
    QProcess py;
    py.start(kPython, {"-c", "import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))", file});
    return py.waitForFinished(60000) && py.exitCode() == 0 ? py.readAllStandardOutput() : QByteArray();
}

// An error value goes into the file as the cell's cached error, so a reader
// that does not work formulas out shows it, never 0.
TEST(CartellaXlsx, ErrorValuesAreWrittenAsTheCellsCachedErrors)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("errori.xlsx");
    ModelloFoglio f;
    f.CellText(1, 1, "testo");
    f.CellNumber(1, 2, 4);
    const struct {
        int colonna;
        const char* formula;
        const char* tipo;    // the cell's type in the file
        const char* valore;  // its cached value
    } casi[] = {
        {3, "1/0", "e", "#DIV/0!"},
        {4, "A1+1", "e", "#VALUE!"},
        {5, "#RIF!+1", "e", "#REF!"},
        {6, "F2", "e", "#VALUE!"},  // a cycle: the file has no value of its own for it
        {7, "B1*2", nullptr, "8"},
        {8, "A1", "str", "testo"},
    };
    f.CellFormula(2, 6, "F1");
    for (const auto& c : casi)
        ASSERT_TRUE(f.CellFormula(1, c.colonna, c.formula)) << c.formula;
    ASSERT_TRUE(f.WriteWorkbook(p)) << f.ultimoErrore().toStdString();
    const QByteArray xml = parteFoglio(p);
    ASSERT_FALSE(xml.isEmpty());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.formula);
        const QByteArray rif = ModelloFoglio::CellReferenceText(1, c.colonna, false).toLatin1();
        const qsizetype inizio = xml.indexOf("<c r=\"" + rif + "\"");
        ASSERT_GE(inizio, 0);
        const QByteArray cella = xml.mid(inizio, xml.indexOf("</c>", inizio) - inizio);
        if (c.tipo)
            EXPECT_TRUE(cella.contains(QByteArray(" t=\"") + c.tipo + "\"")) << cella.constData();
        else
            EXPECT_FALSE(cella.contains(" t=\"")) << cella.constData();
        EXPECT_TRUE(cella.contains(QByteArray("<v>") + c.valore + "</v>")) << cella.constData();
    }
    // A third party that reads the cached values sees the errors.
    QProcess py;
    py.start(kPython, {"-c", "import sys, openpyxl; ws = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]; "
                             "print('|'.join(str(ws.cell(1, c).value) for c in range(3, 9)))",
                       p});
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.readAllStandardOutput().trimmed(), "#DIV/0!|#VALUE!|#REF!|#VALUE!|8|testo");
    // Read back, the formulas are worked out again.
    ModelloFoglio letto;
    ASSERT_TRUE(letto.ReadWorkbook(p));
    EXPECT_EQ(letto.CellText(1, 3), "#DIV/0!");
    EXPECT_EQ(letto.CellText(1, 4), "#VALORE!");
    EXPECT_EQ(letto.CellText(1, 6), "#CIRC!");
    EXPECT_EQ(letto.CellText(1, 7), "8");
}

// Runs a script on a workbook we wrote, which rewrites its sheet part:
// sys.argv[1] the workbook, the rest the script's own.
bool riscriviFoglio(const QString& file, const char* trasforma, const QStringList& argomenti = {})
{
    const QString script = QStringLiteral(R"(
import sys, zipfile, shutil
src = sys.argv[1]
with zipfile.ZipFile(src) as z:
    parts = [(n, z.read(n)) for n in z.namelist()]
def transform(xml):
%1
with zipfile.ZipFile(src + '.new', 'w', zipfile.ZIP_DEFLATED) as z:
    for n, d in parts:
        z.writestr(n, transform(d.decode()).encode() if n == 'xl/worksheets/sheet1.xml' else d)
shutil.move(src + '.new', src)
)")
                               .arg(QString::fromUtf8(trasforma));
    QProcess py;
    py.start(kPython, QStringList{"-c", script, file} + argomenti);
    return py.waitForFinished(120000) && py.exitCode() == 0;
}

// A formula the sheet cannot read (nested past the bound, a function it
// lacks) opens as the sheet's error value, its text kept for correction
// and written back as it was; the rest of the file reads as ever.
TEST(CartellaXlsx, AFormulaTheSheetCannotReadShowsTheErrorValueAndIsKept)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("annidata.xlsx");
    ModelloFoglio f;
    f.CellNumber(1, 1, 3);
    ASSERT_TRUE(f.CellFormula(2, 1, "A1*2"));
    ASSERT_TRUE(f.CellFormula(3, 1, "A1+1"));
    ASSERT_TRUE(f.CellFormula(4, 1, "A2+A3"));
    ASSERT_TRUE(f.WriteWorkbook(p));
    const QString profonda = QString(u'(').repeated(20000) + "A1" + QString(u')').repeated(20000);
    ASSERT_TRUE(riscriviFoglio(p, R"(    return xml.replace('<f>A1*2</f>', '<f>' + '(' * 20000 + 'A1' + ')' * 20000 + '</f>').replace('<f>A1+1</f>', '<f>AVERAGE(A1)</f>'))"));
    ASSERT_LT(QFileInfo(p).size(), 20000);

    ModelloFoglio letto;
    ASSERT_TRUE(letto.ReadWorkbook(p)) << letto.ultimoErrore().toStdString();
    EXPECT_EQ(letto.CellNumber(1, 1), 3);
    EXPECT_EQ(letto.CellText(2, 1), "#VALORE!");
    EXPECT_EQ(letto.CellFormula(2, 1), profonda);
    EXPECT_EQ(letto.CellText(3, 1), "#VALORE!");
    EXPECT_EQ(letto.CellFormula(3, 1), "AVERAGE(A1)");
    EXPECT_EQ(letto.CellText(4, 1), "#VALORE!");  // what depends on them
    // Written back, the text goes as it came; corrected, it works.
    const QString copia = dir.filePath("copia.xlsx");
    ASSERT_TRUE(letto.WriteWorkbook(copia));
    ModelloFoglio riletto;
    ASSERT_TRUE(riletto.ReadWorkbook(copia));
    EXPECT_EQ(riletto.CellFormula(2, 1), profonda);
    ASSERT_TRUE(riletto.CellFormula(2, 1, "A1*2"));
    ASSERT_TRUE(riletto.CellFormula(3, 1, "A1+1"));
    EXPECT_EQ(riletto.CellNumber(4, 1), 10);
}

// Rows given backwards (and heights on every row) read as fast as rows in
// order: the cells are laid into the sheet once, sorted.
TEST(CartellaXlsx, RowsInAnyOrderReadInTime)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("righe.xlsx");
    ModelloFoglio f;
    f.CellText(1, 1, "x");
    ASSERT_TRUE(f.WriteWorkbook(p));
    ASSERT_TRUE(riscriviFoglio(p, R"(    rows = ''.join('<row r="%d" ht="20" customHeight="1"><c r="B%d"><v>%d</v></c><c r="A%d"><v>1</v></c></row>' % (r, r, r, r) for r in range(200000, 0, -1))
    rows += '<row r="7"><c r="A7"><v>70</v></c></row>'
    start = xml.index('<sheetData>') + len('<sheetData>')
    end = xml.index('</sheetData>')
    return xml[:start] + rows + xml[end:])"));
    ModelloFoglio letto;
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(letto.ReadWorkbook(p)) << letto.ultimoErrore().toStdString();
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(letto.LastUsedRow(), 200000);
    EXPECT_EQ(letto.CellNumber(123456, 2), 123456);
    EXPECT_EQ(letto.CellNumber(123456, 1), 1);
    EXPECT_EQ(letto.CellNumber(7, 1), 70);  // given twice: the last of the file
    EXPECT_EQ(letto.RowHeightOf(99999), 400);
}

// A workbook of ours whose sheet part inflates to 1 GB of blanks (about
// 1 MB of file), or only says so in its directory (a few MB of blanks).
const char* const kBomba = R"(
import sys, zipfile, zlib, struct
src, dst, mode = sys.argv[1], sys.argv[2], sys.argv[3]
entries = []
with zipfile.ZipFile(src) as z:
    for n in z.namelist():
        entries.append((n, z.read(n)))
def deflate(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()
out = bytearray(); central = bytearray()
for name, data in entries:
    if name == 'xl/worksheets/sheet1.xml':
        mb = 1 << 20
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        chunk = c.compress(b' ' * mb) + c.flush(zlib.Z_FULL_FLUSH)
        if mode == 'real':
            n = 1024
            comp = chunk * n + b'\x03\x00'  # an empty final block
            crc = 0
            blank = b' ' * mb
            for i in range(n):
                crc = zlib.crc32(blank, crc)
            size = n * mb
        else:  # says 1 GB, holds 4 MB
            comp = chunk * 4 + b'\x03\x00'
            crc = 0
            size = 1 << 30
    else:
        comp, crc, size = deflate(data), zlib.crc32(data), len(data)
    nb = name.encode()
    off = len(out)
    out += struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 8, 0, 0, crc, len(comp), size, len(nb), 0) + nb + comp
    central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 8, 0, 0, crc, len(comp), size, len(nb), 0, 0, 0, 0, 0, off) + nb
cd = len(out)
out += central + struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(entries), len(entries), len(central), cd, 0)
open(dst, 'wb').write(out)
)";

// A package whose parts inflate far beyond any sheet is refused before
// they are inflated: at once, in little memory, the sheet as it was.
TEST(CartellaXlsx, APackageInflatingFarBeyondASheetIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString normale = dir.filePath("normale.xlsx");
    ModelloFoglio scritto;
    scritto.CellText(1, 1, "uno");
    scritto.CellNumber(2, 1, 2);
    ASSERT_TRUE(scritto.WriteWorkbook(normale));
    for (const char* modo : {"real", "says"}) {
        SCOPED_TRACE(modo);
        const QString bomba = dir.filePath(QStringLiteral("bomba-%1.xlsx").arg(modo));
        QProcess py;
        py.start(kPython, {"-c", QString::fromUtf8(kBomba), normale, bomba, modo});
        ASSERT_TRUE(py.waitForFinished(120000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        ASSERT_LT(QFileInfo(bomba).size(), 2 << 20);

        ModelloFoglio f;
        f.CellText(5, 5, "resta");
        const bool misurabile = piccoMemoriaDaOra();
        const long prima = memoriaOra();
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(f.ReadWorkbook(bomba));
        const qint64 ms = t.elapsed();
        const long picco = piccoMemoria();
        EXPECT_LT(ms, 1000);
        if (misurabile && prima > 0 && picco > 0) {
            EXPECT_LT(picco - prima, 50 * 1024) << "kB above the start";
        }
        EXPECT_TRUE(f.ultimoErrore().contains("non è una cartella di lavoro leggibile")) << f.ultimoErrore().toStdString();
        EXPECT_EQ(f.CellText(5, 5), "resta");
        EXPECT_EQ(f.LastUsedRow(), 5);
    }
    // The workbook it was made from reads as ever.
    ModelloFoglio f;
    ASSERT_TRUE(f.ReadWorkbook(normale));
    EXPECT_EQ(f.CellText(1, 1), "uno");
    EXPECT_EQ(f.CellNumber(2, 1), 2);
}

}  // namespace
}  // namespace lumera
