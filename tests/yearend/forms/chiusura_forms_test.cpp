#include "core/forms/campi.h"
#include "ledger/forms/campoconto.h"
#include "yearend/closing_fixture.h"
#include "yearend/forms/chiusura.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace yearendtest {
namespace {

class FinestreChiusura : public Chiusure {
protected:
    FinestraChiusura* apri(const VarianteChiusura& v)
    {
        auto* w = new FinestraChiusura(v);
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        return w;
    }
    static void chiudi(QPointer<FinestraChiusura>& w) { delete w.data(); }
};

TEST_F(FinestreChiusura, EachVariantLoadsItsCaptionAndTransit)
{
    struct Caso {
        const VarianteChiusura* v;
        const char* nome;
        const char* titolo;
        const char* transito;
        int messaggi;
    };
    const Caso casi[] = {{&kChiusuraEconomici, "CHE", "Chiusura conti economici", "Profitti e perdite", 0},
                         {&kChiusuraPatrimoniali, "CHP", "Chiusura conti patrimoniali", "Bilancio di chiusura", 1},
                         {&kBilancioApertura, "BAP", "Bilancio apertura conti patrimoniali", "", 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fake.events.clear();
        QPointer<FinestraChiusura> w = apri(*c.v);
        EXPECT_EQ(w->objectName(), c.nome);
        EXPECT_EQ(w->windowTitle(), c.titolo);
        EXPECT_EQ(w->transito()->text(), c.transito);
        EXPECT_EQ(int(fake.messages().size()), c.messaggi);
        if (c.messaggi) {
            EXPECT_EQ(fake.messages()[0], "Solo dopo essere sicuri di avere i saldi iniziali del nuovo anno contabile "
                                          "aggiornati, confermare l'operazione. ");
            EXPECT_EQ(fake.events.back().title, "CHIUSURA CONTI PATRIMONIALI");
        }
        chiudi(w);
    }
}

// The closing with the keyboard alone: the date left on its mask takes
// today, a document number, Tab to OK, Space; the window closes after the
// end box.
TEST_F(FinestreChiusura, IncomeClosingWithTheKeyboardAlone)
{
    economici();
    QPointer<FinestraChiusura> w = apri(kChiusuraEconomici);
    w->data()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->data()->testo(), "__/__/2024");
    QTest::keyClick(w->data(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->numero());
    EXPECT_EQ(w->data()->testo(), "31/12/2024");
    QTest::keyClicks(w->numero(), "4x2");
    EXPECT_EQ(w->numero()->text(), "42");
    fake.events.clear();
    QTest::keyClick(w->numero(), Qt::Key_Return);  // Enter beeps too
    EXPECT_EQ(fake.beeps(), 1);
    EXPECT_TRUE(linee().empty());
    QTest::keyClick(w->numero(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->transito());
    QTest::keyClick(w->transito(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->ok());
    QTest::keyClick(w->ok(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    ASSERT_EQ(linee().size(), 4u);
    EXPECT_EQ(linee()[0].second.numerodocumento, "000042");
    EXPECT_EQ(ct().chiusuraeconomici, "n");
    EXPECT_EQ(fake.messages().back(),
              "L'operazione successiva è la registrazione dell'articolo: Profitti e perdite a utile/perdita d'esercizio");
    chiudi(w);
}

// A refused transit keeps the window with what was typed and the focus on
// the transit; "Operazione già effettuata" and "nothing to close" close it.
TEST_F(FinestreChiusura, RefusalsKeepTheWindowEndsCloseIt)
{
    economici();
    QPointer<FinestraChiusura> w = apri(kChiusuraEconomici);
    w->data()->setTesto("31/12/2024");
    w->numero()->setText("7");
    w->transito()->setText("Acquisti");  // a conto
    fake.events.clear();
    w->ok()->click();
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fake.beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->transito());
    EXPECT_EQ(w->numero()->text(), "7");
    EXPECT_TRUE(linee().empty());
    chiudi(w);

    RecCt fatto;
    fatto.chiusuraeconomici = "n";
    scriviCt(fatto);
    w = apri(kChiusuraEconomici);
    w->data()->setTesto("31/12/2024");
    w->ok()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(fake.messages().back(), "Operazione già effettuata");
    chiudi(w);

    scriviCt({});
    conto("00310", "s", "Merci c/acquisti", "00030", "00031", "e", 0);
    conto("00410", "s", "Merci c/vendite", "00040", "00041", "e", 0);
    const Stato prima = stato();
    w = apri(kChiusuraEconomici);
    w->data()->setTesto("31/12/2024");
    w->ok()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(stato(), prima);
    chiudi(w);
}

class FinestraApertura : public FinestreChiusura {
protected:
    FinestraApertura() { anno = "2025"; }
};

// The opening's date left empty is refused at once and never becomes today.
TEST_F(FinestraApertura, EmptyDateIsRefusedOnLeavingAndAtOk)
{
    conto("00200", "s", "Bilancio di apertura", "", "", "p", 0);
    QPointer<FinestraChiusura> w = apri(kBilancioApertura);
    w->data()->setFocus();
    QApplication::processEvents();
    fake.events.clear();
    w->numero()->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(fake.messages(), std::vector<QString>{"La data inserita non è valida"});
    EXPECT_EQ(QApplication::focusWidget(), w->data());
    EXPECT_TRUE(w->data()->vuoto());

    fake.events.clear();
    w->transito()->setText("Bilancio di apertura");
    w->ok()->click();
    QApplication::processEvents();
    EXPECT_EQ(fake.messages(), std::vector<QString>{"La data inserita non è valida"});
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->transito()->text(), "Bilancio di apertura");
    EXPECT_EQ(ct().bilancioapertura, "");
    chiudi(w);
}

}  // namespace
}  // namespace yearendtest
