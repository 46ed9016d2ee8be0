#include "spreadsheet/xlsx.h"

#include "png_prova.h"
#include "spreadsheet/foglio.h"

#include <QDir>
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

}  // namespace
}  // namespace lumera
