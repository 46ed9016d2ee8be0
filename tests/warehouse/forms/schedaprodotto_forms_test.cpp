// The finished-product sheet STAPROFI and the production order COMMESSA,
// driven from the keyboard.

#include "core/context.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "support/forms/controlli.h"
#include "warehouse/distinte.h"
#include "warehouse/forms/produzione.h"
#include "warehouse/forms/registration.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace lumera;
using lumera::test::attendi;
using lumera::test::attiva;

QString q(const char* s) { return QString::fromUtf8(s); }

template <class W = QLineEdit>
W* campo(QWidget* f, const char* nome)
{
    return lumera::test::controllo<W>(f, nome);
}

class FinestreSchedaProdotto : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma", "cp", "pf"});
        contesto().sessione.codicemagazzino = q("01");
        contesto().sessione.ragionesocialeInUso = q("Ditta Prova S.r.l.");
        contesto().stampa.righepagina = 65;
        installaUscitaStampa(&uscita);
        for (const char* codice : {"P1", "P2"}) {
            RecMagazzino a;
            a.codice = q(codice);
            a.descrizione = q(codice) == q("P1") ? q("Sedia") : q("Tavolo");
            put(q("ma"), chiaveArticolo(1, q(codice)), a);
        }
        RecComponente c;
        c.descrizione = q("Bullone M6");
        c.unitamisura = q("PZ");
        c.prezzo = 4;
        put(q("cp"), q("C1"), c);
        put(q("pf"), q("P1"), recordDistinta({{q("C1"), 0.25, {}, {}}}));
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }
    test::UscitaProva uscita;
};

TEST_F(FinestreSchedaProdotto, AnOrderWithTheKeyboardAlone)
{
    FinestraSchedaProdotto f(true);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("COMMESSA"));
    auto* codice = campo(&f, "text1");
    EXPECT_TRUE(codice->hasFocus());
    for (const char* c : {"Check1", "Check2", "Check3"})
        EXPECT_FALSE(campo<QCheckBox>(&f, c)->isChecked());
    QTest::keyClicks(codice, q("P1"));
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(campo<QLabel>(&f, "Label1")->text(), q("Sedia"));
    QTest::keyClicks(QApplication::focusWidget(), q("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), campo<QCheckBox>(&f, "Check1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_TRUE(fake->events.empty()) << qPrintable(fake->lastMessage());
    const QStringList r = uscita.righeStampate();
    ASSERT_GE(r.size(), 9);
    EXPECT_TRUE(r[1].contains(q("  COMMESSA PRODUZIONE:10,00 P1 Sedia ")));
    EXPECT_EQ(r[5], q("  1 C1            Bullone M6                     PZ      2,50          4,00         10,00"));
    EXPECT_EQ(r[7], q("Totale importo:10,00"));
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(campo(&f, "text2")->text(), QString());
    EXPECT_EQ(campo<QLabel>(&f, "Label1")->text(), QString());
    EXPECT_TRUE(campo<QCheckBox>(&f, "Check1")->isChecked());
}

TEST_F(FinestreSchedaProdotto, EnterOnACodeWithoutABillBeepsAndPrintsNothing)
{
    FinestraSchedaProdotto f(false);
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Stampa prodotto finito"));
    auto* codice = campo(&f, "text1");
    QTest::keyClicks(codice, q("P2"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(codice->text(), q("P2"));
    // The sheet of a product with a bill: one unit.
    codice->selectAll();
    QTest::keyClicks(codice, q("P1"));
    QTest::keyClick(codice, Qt::Key_Return);
    const QStringList r = uscita.righeStampate();
    ASSERT_GE(r.size(), 7);
    EXPECT_TRUE(r[1].contains(q("   SCHEDA PRODOTTO FINITO: P1 Sedia ")));
    EXPECT_EQ(r[5], q("  1 C1            Bullone M6                     PZ      0,25"));
}

TEST_F(FinestreSchedaProdotto, BothWindowsAreRegistered)
{
    registraFinestreMagazzino();
    for (const char* codice : {"STAPROFI", "COMMESSA"}) {
        const FabbricaFinestra fabbrica = fabbricaFinestra(q(codice));
        ASSERT_TRUE(fabbrica) << codice;
        std::unique_ptr<QWidget> w(fabbrica(nullptr));
        EXPECT_EQ(w->objectName(), q(codice));
    }
}

}  // namespace
