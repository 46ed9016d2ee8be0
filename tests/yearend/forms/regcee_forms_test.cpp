// The EEC mapping window (REGCEE) used with the keyboard alone, its checks
// and its save; "Bi&lancio CEE" building the sheet in a fresh sheet window.

#include "core/forms/registro.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/griglia.h"
#include "spreadsheet/forms/registration.h"
#include "support/forms/attese.h"
#include "support/forms/principale_prova.h"
#include "yearend/bilanciocee_fixture.h"
#include "yearend/forms/regcee.h"
#include "yearend/forms/registration.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }

class FinestraCee : public yearendtest::BilancioCeeProva {
protected:
    void SetUp() override
    {
        BilancioCeeProva::SetUp();
        conto("10001", "Impianto", 10000);
        conto("10002", "F.do amm. impianto", -2000);
    }
    static void tasto(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    // Typed a key at a time: the first opens the cell's editor, which takes the rest.
    static void scrivi(const QString& t)
    {
        for (const QChar ch : t)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        tasto(Qt::Key_Return);
    }
    static std::pair<int, int> corrente(FinestraMappaturaCee& w)
    {
        return {w.modello().CurrentRow(), w.modello().CurrentColumn()};
    }
    std::vector<std::pair<QString, RecBilancioCee>> registrati() { return all<RecBilancioCee>(q("ce")); }
};

TEST_F(FinestraCee, TheLinesGreyAndWhite)
{
    RecBilancioCee r;
    r.descrizioneconto = q("Impianto");
    put(q("ce"), q("004"), r);
    FinestraMappaturaCee w;
    EXPECT_EQ(w.objectName(), q("REGCEE"));
    EXPECT_EQ(w.windowTitle(), q("Registrazione dati bilancio CEE"));
    EXPECT_EQ(w.findChild<QLabel*>(q("Label1"))->text(), QString(57, u' ') + q("Voce del piano dei conti"));
    const ModelloFoglio& m = w.modello();
    EXPECT_EQ(m.CellText(47, 1), testoVoceCee(47));
    EXPECT_EQ(m.CellText(4, 2), q("Impianto"));
    EXPECT_EQ(m.CellText(5, 2), QString());
    EXPECT_EQ(m.ColumnWidthOf(1), 64 * 256);
    EXPECT_EQ(m.ColumnWidthOf(2), 36 * 256);
    EXPECT_EQ(m.formato(4, 1).carattere, q("Courier New"));
    EXPECT_EQ(m.formato(4, 1).corpo, 10);
    EXPECT_EQ(m.formato(4, 1).sotto.stile, 2);
    for (int n : {1, 4, 143, 170})
        EXPECT_TRUE(GrigliaFoglio::cellaGrigia(m, n, 1)) << n;
    for (int n : {2, 24, 81, 165, 170})
        EXPECT_TRUE(GrigliaFoglio::cellaGrigia(m, n, 2)) << n;
    for (int n : {1, 4, 143, 151})
        EXPECT_FALSE(GrigliaFoglio::cellaGrigia(m, n, 2)) << n;
    EXPECT_FALSE(w.griglia()->intestazioniVisibili());
    EXPECT_EQ(corrente(w), std::pair(1, 2));
}

TEST_F(FinestraCee, AMappingTypedAndPickedWithTheKeyboard)
{
    QPointer<FinestraMappaturaCee> w = new FinestraMappaturaCee;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QString cercato;
    w->chiediConto = [&](const QString& testo, QWidget*) {
        cercato = testo;
        return q("F.do amm. impianto");
    };
    test::attiva(*w);
    ASSERT_EQ(QApplication::focusWidget(), w->griglia());
    // Down to line 4, the account typed; line 5 picked with F5 from "F.do".
    for (int i = 0; i < 3; ++i)
        tasto(Qt::Key_Down);
    scrivi(q("Impianto"));
    EXPECT_EQ(corrente(*w), std::pair(5, 2));
    scrivi(q("F.do"));
    tasto(Qt::Key_Up);
    tasto(Qt::Key_F5);
    EXPECT_EQ(cercato, q("F.do"));
    EXPECT_EQ(w->modello().CellText(5, 2), q("F.do amm. impianto"));
    EXPECT_EQ(corrente(*w), std::pair(6, 2));
    // A heading line takes nothing: F5 and typing beep.
    tasto(Qt::Key_Up);
    for (int i = 0; i < 3; ++i)
        tasto(Qt::Key_Up);
    ASSERT_EQ(corrente(*w), std::pair(2, 2));
    fake->clear();
    tasto(Qt::Key_F5);
    QTest::keyClicks(QApplication::focusWidget(), q("x"));
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_EQ(w->modello().CellText(2, 2), QString());
    tasto(Qt::Key_R, Qt::AltModifier);
    QTest::qWait(300);  // a mnemonic clicks with a short animation
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    const auto r = registrati();
    ASSERT_EQ(r.size(), 170u);
    EXPECT_EQ(r[3].second.descrizioneconto, q("Impianto"));
    EXPECT_EQ(r[4].second.descrizioneconto, q("F.do amm. impianto"));
    EXPECT_EQ(r[4].second.voce, testoVoceCee(5));
    delete w.data();
}

TEST_F(FinestraCee, F5NearTheEndAndEscInThePicker)
{
    FinestraMappaturaCee w;
    w.chiediConto = [](const QString&, QWidget*) { return QString(); };
    test::attiva(w);
    w.modello().CellText(162, 2, q("Impianto"));
    w.modello().GoToCell(162, 2);
    tasto(Qt::Key_F5);  // Esc in the picker: the cell emptied
    EXPECT_EQ(w.modello().CellText(162, 2), QString());
    EXPECT_EQ(corrente(w), std::pair(163, 2));
    // Line 170 is a heading line: F5 there beeps, as on column 1.
    for (int c : {1, 2}) {
        w.modello().GoToCell(170, c);
        fake->clear();
        tasto(Qt::Key_F5);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_EQ(corrente(w), std::pair(170, c));
    }
    w.modello().GoToCell(164, 1);
    fake->clear();
    tasto(Qt::Key_F5);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(corrente(w), std::pair(164, 1));
}

TEST_F(FinestraCee, UnknownNamesStopTheSaveOnTheFirst)
{
    FinestraMappaturaCee w;
    test::attiva(w);
    w.modello().CellText(5, 2, q("Sconosciuto"));
    w.modello().CellText(100, 2, q("Altro"));
    w.modello().CellText(4, 2, q("Impianto"));
    w.registra()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(fake->lastMessage(), q("Voce non registrata nel piano dei conti"));
    EXPECT_EQ(fake->events.back().title, q("Errore"));
    EXPECT_EQ(corrente(w), std::pair(5, 2));
    EXPECT_TRUE(registrati().empty());
}

TEST_F(FinestraCee, AFailedSaveKeepsTheWindowAndTheTyping)
{
    FinestraMappaturaCee w;
    test::attiva(w);
    w.modello().CellText(4, 2, q("Impianto"));
    testhooks::setHook([](testhooks::Point p, int n) {
        return p == testhooks::Point::UnitWrite && n == 100 ? int(VmxIoError) : 0;
    });
    w.registra()->click();
    testhooks::setHook(nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.modello().CellText(4, 2), q("Impianto"));
    EXPECT_TRUE(registrati().empty());
    EXPECT_TRUE(bookstest::shown(*fake, q("2325")));
}

TEST_F(FinestraCee, CancelKeepsTheSavedMapping)
{
    {
        FinestraMappaturaCee w;
        test::attiva(w);
        w.modello().CellText(4, 2, q("Impianto"));
        w.registra()->click();
    }
    {
        FinestraMappaturaCee w;
        test::attiva(w);
        EXPECT_EQ(w.modello().CellText(4, 2), q("Impianto"));
        w.modello().CellText(4, 2, q("cambiato"));
        tasto(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    FinestraMappaturaCee w;
    EXPECT_EQ(w.modello().CellText(4, 2), q("Impianto"));
}

class BilancioCeeNelFoglio : public FinestraCee {
protected:
    void SetUp() override
    {
        FinestraCee::SetUp();
        registraFinestreFoglio();
        registraFinestreFineAnno();
        principale = test::principaleDiProva();
        RecBilancioCee r;
        r.descrizioneconto = q("Impianto");
        put(q("ce"), q("004"), r);
    }
    void TearDown() override
    {
        principale.reset();
        FinestraCee::TearDown();
    }
    std::unique_ptr<FinestraPrincipale> principale;
};

TEST_F(BilancioCeeNelFoglio, BuiltInAFreshSheetWindow)
{
    Foglio* vecchio = finestraFoglio();
    ASSERT_NE(vecchio, nullptr);
    vecchio->modello().iniziaModifica(1, 1);
    vecchio->modello().CellText(1, 1, q("mio"));
    ASSERT_EQ(vecchio->fogliomodificato(), 1);
    vecchio->chiediSalva = [](const QString&, QWidget*) { return QString(); };
    // Kept open: nothing built.
    fake->answers = {Answer::No};
    azioneRegistrata(q("mc15"))();
    EXPECT_EQ(fake->events.back().text.left(33), q("Uscire senza registrare il foglio"));
    EXPECT_EQ(finestraFoglio(), vecchio);
    EXPECT_EQ(vecchio->modello().CellText(1, 1), q("mio"));
    // Let go: a fresh window with the sheet.
    fake->answers = {Answer::Yes};
    azioneRegistrata(q("mc15"))();
    QApplication::processEvents();
    Foglio* f = finestraFoglio();
    ASSERT_NE(f, nullptr);
    const ModelloFoglio& m = f->modello();
    EXPECT_EQ(m.CellText(1, 1), q("STATO PATRIMONIALE"));
    EXPECT_EQ(m.CellNumber(6, 3), 10000.0);
    EXPECT_EQ(m.SheetLabel(1), q("Bilancio 2024"));
    EXPECT_EQ(f->nome()->text(), q("Bilancio 2024"));
    EXPECT_EQ(std::pair(m.CurrentRow(), m.CurrentColumn()), std::pair(1, 2));
    EXPECT_TRUE(f->bottone(q("CSCmdBtn12"))->isHidden());
    EXPECT_TRUE(f->bottone(q("CSCmdBtn17"))->isHidden());
    EXPECT_EQ(f->fogliomodificato(), 0);
    // Closing it asks nothing.
    fake->clear();
    QWidget* cornice = f->parentWidget() ? f->parentWidget() : f;
    EXPECT_TRUE(cornice->close());
    EXPECT_TRUE(fake->events.empty());
}

}  // namespace
