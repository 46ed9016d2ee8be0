#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "documents/conti_fixture.h"
#include "documents/forms/annullamento.h"
#include "documents/forms/registration.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;

// Delivery note 7 (record 30) of Bianchi Spa: A 3 with movement "00000501".
class FinestraAnnullamento : public documentstest::LibriConti {
protected:
    void SetUp() override
    {
        LibriConti::SetUp();
        RecDocumenti b;
        b.numerobollavendita = q("00007");
        b.databollavendita = q("20020310");
        b.cliente = q("00100");
        b.codicemagazzino = q("01");
        b.codicearticolo[1] = q("A");
        b.quantita[1] = 3;
        b.movimentomagazzino[1] = q("00000501");
        put(q("xx"), chiaveNumerata(30), b);
        RecMovimMagazzino m;
        m.tipo = q("sc");
        m.codicearticolo = q("A");
        m.quantita = 3;
        m.valore = 60;
        put(q("mm"), q("00000501"), m);
        RecMagazzino a = articolo("A");
        a.scarico = 3;
        a.valorescarico = 60;
        a.esistenza = a.disponibilita = 97;
        put(q("ma"), chiaveArticolo(q("01"), q("A")), a);
    }
    static void tasto(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        QApplication::processEvents();
    }
    static void scrivi(const char* testo)
    {
        QTest::keyClicks(QApplication::focusWidget(), q(testo));
        QApplication::processEvents();
    }
};

TEST_F(FinestraAnnullamento, KindsSwitchTheBoxes)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("ANNDOC")));
    AnnullamentoDocumento w;
    test::attiva(w);
    EXPECT_EQ(w.objectName(), q("ANNDOC"));
    EXPECT_TRUE(w.tipo(1)->isChecked());
    EXPECT_TRUE(w.numero()->isVisible());
    EXPECT_FALSE(w.numeroRegistro()->isVisible());
    EXPECT_FALSE(w.registro()->isVisible());
    EXPECT_EQ(w.registro()->text(), q("1"));
    const std::pair<int, const char*> etichette[] = {{5, "Fornitore"}, {6, "Cliente/Fornitore"}, {10, "Fornitore"},
                                                     {11, "Fornitore"}, {8, "Cliente"}};
    for (auto [k, testo] : etichette) {
        w.numero()->setText(q("3"));
        w.tipo(k)->click();
        EXPECT_EQ(w.etichettaParte()->text(), q(testo)) << k;
        EXPECT_TRUE(w.numero()->text().isEmpty());
    }
    EXPECT_TRUE(w.registro()->isVisible());
    EXPECT_TRUE(w.numeroRegistro()->isVisible());
    EXPECT_FALSE(w.numero()->isVisible());
    // An empty register beeps and keeps the focus.
    w.registro()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w.registro()->clear();
    const int beeps = fake->beeps();
    tasto(Qt::Key_Tab);
    test::attendi([&] { return QApplication::focusWidget() == w.registro(); });
    EXPECT_EQ(QApplication::focusWidget(), w.registro());
    EXPECT_EQ(fake->beeps(), beeps + 1);
}

// The main task with the keyboard alone: kind, number, "&Elimina", Esc.
TEST_F(FinestraAnnullamento, ADeliveryNoteCancelledWithTheKeyboard)
{
    AnnullamentoDocumento w;
    test::attiva(w);
    // "Bolla vendita" is the fourth kind: arrow keys move the choice.
    w.tipo(1)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i)
        tasto(Qt::Key_Down);
    ASSERT_TRUE(w.tipo(4)->isChecked());
    w.numero()->setFocus(Qt::TabFocusReason);  // the number box, after the kinds
    QApplication::processEvents();
    scrivi("7");
    tasto(Qt::Key_Tab);
    EXPECT_EQ(w.nome()->text(), q("Bianchi Spa"));
    EXPECT_EQ(QApplication::focusWidget(), w.elimina());
    tasto(Qt::Key_Space);
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    EXPECT_EQ(articolo("A").scarico, 0);
    EXPECT_TRUE(w.numero()->text().isEmpty());
    EXPECT_TRUE(w.nome()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w.annulla());
    // Nothing to cancel any more: a beep only.
    const int beeps = fake->beeps();
    w.eliminaDocumento();
    EXPECT_EQ(fake->beeps(), beeps + 1);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FinestraAnnullamento, OnlyTheDocumentOfTheLastLookup)
{
    AnnullamentoDocumento w;
    test::attiva(w);
    w.tipo(4)->click();
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    scrivi("7");
    tasto(Qt::Key_Tab);
    ASSERT_TRUE(w.trovato().trovato());
    // The number changed since: a beep, nothing written.
    w.numero()->setText(q("8"));
    int beeps = fake->beeps();
    w.eliminaDocumento();
    EXPECT_EQ(fake->beeps(), beeps + 1);
    EXPECT_EQ(all<RecDocumenti>(q("xx")).size(), 1u);
    // A lookup that fails forgets the earlier one.
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    tasto(Qt::Key_Tab);
    test::attendi([&] { return QApplication::focusWidget() == w.numero(); });
    EXPECT_EQ(QApplication::focusWidget(), w.numero());
    EXPECT_FALSE(w.trovato().trovato());
    w.numero()->setText(q("7"));
    beeps = fake->beeps();
    w.eliminaDocumento();
    EXPECT_EQ(fake->beeps(), beeps + 1);
    EXPECT_EQ(all<RecDocumenti>(q("xx")).size(), 1u);
    EXPECT_TRUE(fake->messages().empty());
}

}  // namespace
