#include "core/forms/campi.h"
#include "yearend/balancesheet_fixture.h"
#include "yearend/forms/bil.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace yearendtest {
namespace {

class FinestraBilancio : public Bilancio {
protected:
    void SetUp() override
    {
        Bilancio::SetUp();
        conSaldi = false;
        pianoEsempio();
        movimentiEsempio();
    }

    // A window as the menu opens it, shown and active.
    FinestraStampaBilancio* apri()
    {
        auto* w = new FinestraStampaBilancio;
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        return w;
    }

    // The body of "A T T I V I T A'" of the last print.
    QStringList attivita() const
    {
        const auto p = uscita.pagineStampate();
        if (p.empty())
            return {};
        return p[0].mid(6);
    }
};

TEST_F(FinestraBilancio, LoadsWithTheChartSourceAndToday)
{
    QPointer<FinestraStampaBilancio> w = apri();
    EXPECT_EQ(w->windowTitle(), "Stampa Bilancio");
    EXPECT_EQ(w->objectName(), "BIL");
    EXPECT_EQ(w->altraValuta()->text(), "Importi in Lire");
    EXPECT_FALSE(w->altraValuta()->isChecked());
    EXPECT_TRUE(w->dalPiano()->isChecked());
    EXPECT_EQ(w->data()->testo(), "31/12/2024");
    EXPECT_FALSE(w->anteprima()->isChecked());
    EXPECT_TRUE(w->ok()->isDefault());
    w->annulla()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(uscita.stampati.empty());
    delete w.data();
}

// The main task with the keyboard alone: the journal source up to 30/06,
// Enter prints it and the window unloads.
TEST_F(FinestraBilancio, JournalPrintWithTheKeyboardAlone)
{
    QPointer<FinestraStampaBilancio> w = apri();
    w->altraValuta()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // "Dal piano dei conti"
    ASSERT_EQ(QApplication::focusWidget(), w->dalPiano());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // "Dai movimenti contabili fino"
    EXPECT_TRUE(w->daiMovimenti()->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // "alla data:"
    ASSERT_EQ(QApplication::focusWidget(), w->data());
    QTest::keyClick(w->data(), Qt::Key_Home);
    QTest::keyClicks(w->data(), "30062024");
    EXPECT_EQ(w->data()->testo(), "30/06/2024");
    QTest::keyClick(w->data(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(attivita().mid(0, 6),
              (QStringList{"Cassa e valori", "Cassa contanti" + b(25) + "100,00", "Clienti", "Clienti" + b(32) + "500,00",
                           "Banche", "Banca Alfa" + b(29) + "600,00"}));
    EXPECT_TRUE(fake.messages().empty());
    delete w.data();
}

// Leaving the date on its empty mask gives today; a date of another year is
// refused with the focus back; "OK" checks it again and prints nothing.
TEST_F(FinestraBilancio, DateLeftEmptyTakesTodayAndAWrongOneIsRefused)
{
    contesto().sessione.dataoggi = "15/03/2024";
    QPointer<FinestraStampaBilancio> w = apri();
    w->data()->setFocus();
    QApplication::processEvents();
    w->data()->setTesto("");
    w->anteprima()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->data()->testo(), "15/03/2024");

    w->data()->setFocus();
    QApplication::processEvents();
    w->data()->setTesto("31/12/2023");
    w->anteprima()->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(fake.messages(), std::vector<QString>{"La data inserita non è valida"});
    EXPECT_EQ(QApplication::focusWidget(), w->data());

    fake.events.clear();
    w->daiMovimenti()->setChecked(true);
    w->ok()->click();
    QApplication::processEvents();
    EXPECT_EQ(fake.messages(), std::vector<QString>{"La data inserita non è valida"});
    EXPECT_TRUE(uscita.stampati.empty());
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->data());
    delete w.data();
}

// With the preview the modal preview shows the print; the window unloads after it.
TEST_F(FinestraBilancio, PreviewShowsThenTheWindowUnloads)
{
    QPointer<FinestraStampaBilancio> w = apri();
    bool apertaDurante = false;
    uscita.allAnteprima = [&] { apertaDurante = !w.isNull() && w->isVisible(); };
    w->altraValuta()->setChecked(true);
    w->anteprima()->setChecked(true);
    w->ok()->click();
    QApplication::processEvents();
    EXPECT_EQ(uscita.anteprime, 1);
    EXPECT_TRUE(apertaDurante);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    ASSERT_EQ(uscita.mostrati[0].pagine.size(), 4u);
    // Chart source (the balances are 0 here), Lire: an empty balancing amount.
    EXPECT_EQ(uscita.mostrati[0].pagine[3].righe().last(), "Totale a pareggio" + b(28));
    delete w.data();
}

}  // namespace
}  // namespace yearendtest
