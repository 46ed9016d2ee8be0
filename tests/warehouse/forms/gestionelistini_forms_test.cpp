// The price-list change windows, driven from the keyboard.

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "core/forms/campi.h"
#include "support/forms/attese.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/forms/gestionelistini.h"
#include "warehouse/forms/pannelloprezzo.h"
#include "warehouse/reports_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace reporttest {
namespace {

using lumera::test::attiva;

QWidget* focus() { return QApplication::focusWidget(); }

class FinestreGestioneListini : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        for (int m = 1; m <= 3; ++m)
            articolo(m, q("A1"), [m](RecMagazzino& r) {
                r.descrizione = q("Bullone");
                r.listino[1] = 10;
                r.listino[2] = 20;
                r.listino[4] = 1234.5 * m;
                r.esistenza = m;
            });
    }
    double prezzo(int magazzino, int n)
    {
        for (const auto& [k, r] : all<RecMagazzino>(q("ma")))
            if (k == chiaveArticolo(magazzino, q("A1")))
                return r.listino[size_t(n)];
        return -1;
    }
    static void vaiA(QWidget* w)
    {
        for (int i = 0; i < 40 && focus() != w; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), w);
    }
    int domande() const
    {
        int n = 0;
        for (const auto& e : fake->events)
            n += e.kind == test::UiEvent::Question;
        return n;
    }
};

TEST_F(FinestreGestioneListini, UpdateAsksFirst)
{
    FinestraAggiornaListino f;
    attiva(f);
    EXPECT_EQ(f.objectName(), q("AGGLIST"));
    EXPECT_EQ(f.windowTitle(), q("Aggiorna listino "));
    ASSERT_EQ(focus(), f.pannello()->numero());
    vaiA(f.pannello()->sconto(0));
    QTest::keyClicks(focus(), q("+10"));
    // No: nothing changes, the focus stays.
    fake->answers = {Answer::No};
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_EQ(domande(), 1);
    const auto& d = fake->events.back();
    EXPECT_EQ(d.text, q("Sostituire i prezzi con i nuovi calcolati ?"));
    EXPECT_EQ(d.title, q("Lumera"));
    EXPECT_EQ(d.buttons, Buttons::YesNo);
    EXPECT_EQ(d.defaultAnswer, Answer::No);
    EXPECT_EQ(d.icon, Icon::Question);
    EXPECT_EQ(prezzo(1, 1), 10);
    EXPECT_EQ(focus(), f.pannello()->sconto(0));
    fake->answers = {Answer::Yes};
    QTest::keyClick(focus(), Qt::Key_Return);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(prezzo(m, 1), 11);
        EXPECT_EQ(prezzo(m, 2), 20);
    }
    EXPECT_EQ(focus(), f.pannello()->numero());
    EXPECT_EQ(f.pannello()->sconto(0)->text(), q("+10"));
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(FinestreGestioneListini, PriceChangeByKeyboard)
{
    contesto().sessione.codicemagazzino = q("02");
    FinestraVariazionePrezzo f;
    attiva(f);
    EXPECT_EQ(f.objectName(), q("VARLIST"));
    ASSERT_EQ(focus(), f.numero());
    EXPECT_TRUE(f.numero()->text().isEmpty());
    QTest::keyClicks(focus(), q("4"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), f.codice());
    QTest::keyClicks(focus(), q("A1"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(f.descrizione()->text(), q("Bullone"));
    EXPECT_EQ(f.prezzo()->text(), q("2.469,00"));
    // The list number changed afterwards leaves the labels.
    f.numero()->setNumero(1);
    EXPECT_EQ(f.prezzo()->text(), q("2.469,00"));
    f.numero()->setNumero(4);
    // "OK" before a new price was typed: beep, nothing written.
    ASSERT_EQ(focus(), f.nuovo());
    const int beeps = fake->beeps();
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), beeps + 1);
    EXPECT_EQ(prezzo(1, 4), 1234.5);
    QTest::keyClicks(focus(), q("12,50"));
    QTest::keyClick(focus(), Qt::Key_Return);
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(prezzo(m, 4), 12.5);
    EXPECT_TRUE(f.codice()->text().isEmpty());
    EXPECT_TRUE(f.nuovo()->text().isEmpty());
    EXPECT_TRUE(f.descrizione()->text().isEmpty());
    EXPECT_TRUE(f.prezzo()->text().isEmpty());
    EXPECT_EQ(f.numero()->text(), q("4"));
    EXPECT_EQ(focus(), f.codice());
    EXPECT_EQ(domande(), 0);

    // An unknown code beeps and keeps the labels.
    QTest::keyClicks(focus(), q("A1"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    f.codice()->setFocus();
    f.codice()->setText(q("ZZ"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f.descrizione()->text(), q("Bullone"));
    EXPECT_EQ(focus(), f.codice());
}

TEST_F(FinestreGestioneListini, CopyChecksBothNumbersThenAsks)
{
    FinestraCopiaListino f;
    attiva(f);
    EXPECT_EQ(f.objectName(), q("COPIALIS"));
    EXPECT_FALSE(f.viceversa()->isChecked());
    ASSERT_EQ(focus(), f.da());
    QTest::keyClicks(focus(), q("1"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), q("0"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(focus(), f.a());
    EXPECT_EQ(domande(), 0);
    f.a()->selectAll();
    QTest::keyClicks(focus(), q("2"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_TRUE(f.viceversa()->isChecked());
    fake->answers = {Answer::No};
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(fake->events.back().text, q("Copiare il listino prezzi indicato ?"));
    EXPECT_EQ(f.da()->text(), q("1"));
    EXPECT_EQ(f.a()->text(), q("2"));
    EXPECT_EQ(prezzo(1, 2), 20);
    fake->answers = {Answer::Yes};
    QTest::keyClick(focus(), Qt::Key_Return);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(prezzo(m, 1), 20);
        EXPECT_EQ(prezzo(m, 2), 10);
    }
    EXPECT_TRUE(f.da()->text().isEmpty());
    EXPECT_TRUE(f.a()->text().isEmpty());
    EXPECT_TRUE(f.viceversa()->isChecked());
    EXPECT_EQ(focus(), f.da());
}

// F5 then Esc in the code: the code empty, the labels as they were.
TEST_F(FinestreGestioneListini, PriceChangeF5ThenEscKeepsTheLabels)
{
    FinestraVariazionePrezzo f;
    attiva(f);
    QTest::keyClicks(focus(), q("4"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), q("A1"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(f.descrizione()->text(), q("Bullone"));
    attiva(f);
    f.codice()->setFocus();
    f.codice()->setText(q("Bul"));
    lumera::test::sulModale([](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>();
        ASSERT_NE(lista, nullptr);
        QTest::keyClick(lista, Qt::Key_Escape);
    });
    QTest::keyClick(f.codice(), Qt::Key_F5);
    EXPECT_TRUE(f.codice()->text().isEmpty());
    EXPECT_EQ(f.descrizione()->text(), q("Bullone"));
    EXPECT_EQ(f.prezzo()->text(), q("1.234,50"));
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(prezzo(m, 4), 1234.5 * m);
}

// Another workstation holds "02A1": the wait, cancelled, writes nothing in any warehouse.
TEST_F(FinestreGestioneListini, PriceChangeOnARecordLockedElsewhereCancelledWritesNothing)
{
    enginetest::Child altra("holdlock", bookstest::bloccoNellAnno(q("ma"), chiaveArticolo(2, q("A1"))));
    ASSERT_EQ(altra.readLine(), "locked");
    fake->cancelWaits = true;
    FinestraVariazionePrezzo f;
    attiva(f);
    QTest::keyClicks(focus(), q("4"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), q("A1"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), f.nuovo());
    QTest::keyClicks(focus(), q("12,50"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_TRUE(std::any_of(fake->events.begin(), fake->events.end(),
                            [](const test::UiEvent& u) { return u.kind == test::UiEvent::Wait; }));
    altra.writeLine("unlock");
    EXPECT_EQ(altra.readLine(), "unlocked");
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(prezzo(m, 4), 1234.5 * m);
}

// A write failing in the update: nothing changed, the failure told, the boxes as typed.
TEST_F(FinestreGestioneListini, AFailedUpdateKeepsTheBoxesAsTyped)
{
    FinestraAggiornaListino f;
    attiva(f);
    vaiA(f.pannello()->sconto(0));
    QTest::keyClicks(focus(), q("+10"));
    fake->answers = {Answer::Yes};
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    QTest::keyClick(focus(), Qt::Key_Return);
    testhooks::setHook(nullptr);
    EXPECT_FALSE(fake->messages().empty());
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(prezzo(m, 1), 10);
    EXPECT_EQ(f.pannello()->sconto(0)->text(), q("+10"));
    EXPECT_EQ(f.pannello()->numero()->text(), q("1"));
}

}  // namespace
}  // namespace reporttest
