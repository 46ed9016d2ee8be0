#include "printing/forms/page_painter.h"
#include "printing/print_fixture.h"
#include "spreadsheet/stampafoglio.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace lumera {
namespace {

using StampaFoglioPdf = test::ProvaStampa;

// A page with a fill goes to PDF through Qt's writer and the fill is on the paper.
TEST_F(StampaFoglioPdf, AFillReachesThePdf)
{
    ModelloFoglio f;
    f.SetColumnWidths(2, 2, 40 * 256, false);
    f.SetRowHeights(2, 2, 1200, false);
    f.GoToCell(2, 2);
    f.ApplyFill(1, 16711680, 0);  // blue
    f.CellText(2, 2, "riempita");
    ASSERT_TRUE(componiFoglio(f, s, true));
    const DocumentoStampa& d = s.documento();
    ASSERT_TRUE(pdfConQt(d, d.pagine.at(0)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("foglio.pdf");
    ASSERT_TRUE(scriviPdfDocumento(d, pdf));

    QProcess p;
    p.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("pagina")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QImage img(dir.filePath("pagina.png"));
    ASSERT_FALSE(img.isNull());
    // The middle of the cell, in points at 72 dpi, lower half to miss the text.
    const double x = d.geometria.margineSinistro + puntiColonna(2560) + puntiColonna(40 * 256) * 0.8;
    const double y = d.geometria.margineSuperiore + puntiRiga(255) + puntiRiga(1200) * 0.2;
    const QColor c = img.pixelColor(int(x), int(y));
    EXPECT_LT(c.red(), 40);
    EXPECT_LT(c.green(), 40);
    EXPECT_GT(c.blue(), 200);
    const QColor fuori = img.pixelColor(int(x), int(y + puntiRiga(1200)));
    EXPECT_GT(fuori.red(), 200);
}

}  // namespace
}  // namespace lumera
