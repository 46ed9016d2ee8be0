#include "vat/forms/elenchi.h"

#include "core/forms/registro.h"
#include "support/forms/attese.h"
#include "vat/forms/registration.h"
#include "vat/registers_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vattest {
namespace {

class FinestreElenchi : public Registri {
protected:
    void SetUp() override
    {
        Registri::SetUp();
        const char* codici[][2] = {{"0", "20"}, {"01", "CV"}, {"02", "CE"}, {"03", "10"}};
        for (const auto& c : codici) {
            RecCodiciIva r;
            r.codice = QString::fromLatin1(c[1]);
            ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioCiva], QString::fromLatin1(c[0]), r, VmxWrite), VmxOk);
        }
        anagrafica(QStringLiteral("00060"), QStringLiteral("f"), QStringLiteral("Alfa Srl"), QStringLiteral("Via Roma 1"),
                   QStringLiteral("Milano"), QStringLiteral("01234567890"));
        anagrafica(QStringLiteral("00070"), QStringLiteral("c"), QStringLiteral("Beta Spa"), QStringLiteral("Corso Italia 2"),
                   QStringLiteral("Torino"), QStringLiteral("11111111111"));
    }
};

TEST_F(FinestreElenchi, TheVatMenuWindowsAreRegistered)
{
    registraFinestreIva();
    for (const char* f : {"ELF", "elc", "STINTRA"})
        EXPECT_TRUE(finestraRegistrata(QString::fromLatin1(f))) << f;
}

// The codes are typed (two characters at most) and compared as typed; OK
// prints the year in use for the company in use and closes the window.
TEST_F(FinestreElenchi, SupplierListPrintsWithTheTypedCodes)
{
    acquisto("00060", "000101", "10/01/2005", "e1", " 0", 50, 0);
    acquisto("00060", "000102", "10/01/2005", "N8", " 0", 200, 0);
    acquisto("00060", "000103", "10/01/2004", "20", " 20", 100, 20);
    FinestraElenco w(kElencoFornitori);
    test::attiva(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa allegato fornitori"));
    EXPECT_FALSE(w.ok()->isDefault());
    QTest::keyClicks(w.codiceC(0), QStringLiteral("e1x"));
    EXPECT_EQ(w.codiceC(0)->text(), QStringLiteral("e1"));
    QTest::keyClicks(w.codiceD(), QStringLiteral("N8"));
    w.ok()->click();
    EXPECT_FALSE(w.isVisible());
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 20);
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("Dichiarante: Dichiarante S.p.A. "))) << qPrintable(r[1]);
    EXPECT_EQ(r[13], QStringLiteral("   1 01234567890   2") + dx("0,00", 15) + dx("0,00", 15) + dx("50,00", 15)
                         + dx("200,00", 15) + dx("250,00", 15));
    EXPECT_EQ(w.ultimoEsito().conti, 1);
    EXPECT_FALSE(fake->busy);
}

TEST_F(FinestreElenchi, CustomerListHasNoColumnD)
{
    vendita("00070", "00001", "15/01/2005", "20", " 20", 2000, 400);
    FinestraElenco w(kElencoClienti);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa allegato clienti"));
    EXPECT_EQ(w.codiceD(), nullptr);
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Text4")), nullptr);
    w.show();
    // Annulla closes without printing.
    w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(uscita.stampati.empty());
    FinestraElenco w2(kElencoClienti);
    w2.show();
    w2.ok()->click();
    ASSERT_EQ(righe().size(), 19);
    EXPECT_TRUE(righe()[0].contains(QStringLiteral("ELENCO CLIENTI  ")));
}

// The codes of the VAT table in code order, nothing chosen; the month of
// today ticked; OK through the preview when asked.
TEST_F(FinestreElenchi, IntraListsTheCodesAndTakesTodaysMonth)
{
    acquisto("00060", "000001", "01/03/2005", "CE", " 0", 100, 0, "03");
    vendita("00070", "00001", "10/03/2005", "CV", " 0", 500, 0, "03");
    FinestraIntra w;
    test::attiva(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Riepilogo dati modello Intra"));
    QStringList voci;
    for (int i = 0; i < w.codiceAcquisti()->count(); ++i)
        voci << w.codiceAcquisti()->itemText(i);
    EXPECT_EQ(voci, (QStringList{"10", "20", "CE", "CV"}));
    EXPECT_EQ(w.codiceVendite()->count(), 4);
    EXPECT_EQ(w.codiceAcquisti()->currentText(), QString());
    EXPECT_EQ(w.codiceVendite()->currentText(), QString());
    // Today is 15/03/2005.
    EXPECT_TRUE(w.mese(3)->isChecked());
    EXPECT_EQ(w.mese(3)->text(), QStringLiteral("Marzo"));

    w.codiceAcquisti()->setCurrentIndex(2);
    w.codiceVendite()->setCurrentIndex(3);
    w.anteprima()->setChecked(true);
    w.ok()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(uscita.anteprime, 1);
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    const QStringList r = uscita.mostrati[0].pagine[0].righe();
    ASSERT_EQ(r.size(), 4 + 1 + 2 + 2 + 2);
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("Data: 15/03/2005"))) << qPrintable(r[1]);
    EXPECT_TRUE(r[1].endsWith(QStringLiteral("Mese: Marzo")));
    EXPECT_EQ(r[2], QStringLiteral("Dichiarante S.p.A."));
    EXPECT_TRUE(r[5].startsWith(QStringLiteral("Alfa Srl ")));
    EXPECT_TRUE(r[9].startsWith(QStringLiteral("Beta Spa ")));
    EXPECT_EQ(w.ultimoEsito().acquisti, 1);
}

// A code typed in the box counts as it stands.
TEST_F(FinestreElenchi, IntraTakesATypedCode)
{
    acquisto("00060", "000001", "01/02/2005", "CE", " 0", 100, 0, "02");
    FinestraIntra w;
    w.show();
    w.mese(2)->setChecked(true);
    w.codiceAcquisti()->setEditText(QStringLiteral("CE"));
    w.ok()->click();
    ASSERT_FALSE(uscita.stampati.empty());
    EXPECT_EQ(w.ultimoEsito().acquisti, 1);
    EXPECT_TRUE(righe()[1].endsWith(QStringLiteral("Mese: Febbraio")));
}

}  // namespace
}  // namespace vattest
