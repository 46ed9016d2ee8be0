#include "parties/selettiva_fixture.h"

#include "core/engine/testhooks.h"
#include "core/forms/campi.h"
#include "ledger/forms/campoconto.h"
#include "parties/forms/registration.h"
#include "parties/forms/selettiva.h"
#include "support/forms/principale_prova.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/registration.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace selettivatest {
namespace {

using test::attendi;
using test::attiva;
using test::esci;
using test::sulModale;

const QString kNessunDato = QStringLiteral("Non è stato selezionato nessun dato da stampare");

class FinestreSelettive : public Selettive {
protected:
    void SetUp() override
    {
        Selettive::SetUp();
        clienti();
    }
    static void spunta(FinestraSelettiva& w, std::initializer_list<int> caselle)
    {
        for (int i : caselle)
            w.casella(i)->click();
    }
    int messaggi(const QString& testo) const
    {
        int n = 0;
        for (const QString& m : fake->messages())
            n += m == testo ? 1 : 0;
        return n;
    }
    // The customers of the last document shown in the preview.
    QStringList nomiInAnteprima() const
    {
        QStringList out;
        for (const QStringList& p : pagine())
            for (const QString& l : p)
                for (const char* n : {"Bianchi Mario", "Neri", "Rossi S.r.l.", "Verdi Spa", "Fornitore", "Agente Uno"})
                    if (l.startsWith(QString::fromUtf8(n)) && l.size() > 30)
                        out << l.left(31).trimmed();
        return out;
    }
};

TEST_F(FinestreSelettive, TheCustomerWindowAtLoad)
{
    StampaSelettivaClienti w;
    EXPECT_EQ(w.objectName(), u"SPS");
    EXPECT_EQ(w.windowTitle(), u"Stampa parametrica selettiva clienti");
    ASSERT_EQ(w.listino()->count(), 51);
    EXPECT_EQ(w.listino()->itemText(0), u" 0");
    EXPECT_EQ(w.listino()->itemText(50), u" 50");
    EXPECT_EQ(w.listino()->currentIndex(), -1);
    EXPECT_EQ(w.etichettaFatturato(0)->text(), u"Fatturato 2004:");
    EXPECT_EQ(w.etichettaFatturato(1)->text(), u"Fatturato 2003:");
    EXPECT_EQ(w.casella(25)->text(), u"Fatturato 2004");
    EXPECT_EQ(w.casella(26)->text(), u"Fatturato 2003");
    EXPECT_EQ(w.casella(18)->text(), u"Agente 1°");
    EXPECT_EQ(w.larghezza()->text(), u"");
    EXPECT_EQ(w.schede()->tabText(0), u"Selezione");
    EXPECT_EQ(w.schede()->tabText(1), u"Stampa");
    spunta(w, {0, 21, 24, 18});
    EXPECT_EQ(w.larghezza()->text(), u"88");
}

TEST_F(FinestreSelettive, NothingTickedPrintsNothingWhicheverOutput)
{
    StampaSelettivaClienti w;
    w.conferma();
    EXPECT_EQ(messaggi(kNessunDato), 1);
    EXPECT_EQ(fake->events.back().title, u"Lumera");
    EXPECT_EQ(fake->events.back().icon, Icon::Exclamation);
    w.foglio()->click();
    spunta(w, {3, 3});
    EXPECT_EQ(w.larghezza()->text(), u"0");
    w.conferma();
    EXPECT_EQ(messaggi(kNessunDato), 2);
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_EQ(uscita.anteprime, 0);
    EXPECT_TRUE(uscita.stampati.empty());
}

TEST_F(FinestreSelettive, PreviewAndSheetExcludeEachOther)
{
    StampaSelettivaFornitori w;
    w.anteprima()->click();
    EXPECT_FALSE(w.foglio()->isEnabled());
    EXPECT_FALSE(w.foglio()->isChecked());
    w.anteprima()->click();
    EXPECT_TRUE(w.foglio()->isEnabled());
    w.foglio()->click();
    EXPECT_FALSE(w.anteprima()->isEnabled());
    EXPECT_FALSE(w.anteprima()->isChecked());
    w.foglio()->click();
    EXPECT_TRUE(w.anteprima()->isEnabled());
}

TEST_F(FinestreSelettive, OperatorBoxesTakeOneOfThreeSigns)
{
    StampaSelettivaClienti w;
    attiva(w);
    QLineEdit* sa1 = w.operatoreFiltro(0);
    sa1->setFocus();
    QTest::keyClicks(sa1, QStringLiteral("a"));
    EXPECT_EQ(sa1->text(), u"");
    EXPECT_EQ(fake->beeps(), 1);
    QTest::keyClicks(sa1, QStringLiteral(">"));
    EXPECT_EQ(sa1->text(), u">");
}

// The keyboard alone: the city, the "Stampa" tab, two boxes, the preview, Enter.
TEST_F(FinestreSelettive, ThePrintFromTheKeyboard)
{
    StampaSelettivaClienti w;
    attiva(w);
    QLineEdit* citta = w.filtroTesto(0);
    citta->setFocus();
    QTest::keyClicks(citta, QStringLiteral("milano"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.schede()->currentIndex(), 1);
    w.casella(0)->setFocus();
    QTest::keyClick(w.casella(0), Qt::Key_Space);
    w.casella(24)->setFocus();
    QTest::keyClick(w.casella(24), Qt::Key_Space);
    EXPECT_EQ(w.larghezza()->text(), u"47");
    w.anteprima()->setFocus();
    QTest::keyClick(w.anteprima(), Qt::Key_Space);
    QTest::keyClick(w.anteprima(), Qt::Key_Return);
    ASSERT_EQ(uscita.anteprime, 1);
    EXPECT_EQ(nomiInAnteprima(), (QStringList{QStringLiteral("Bianchi Mario"), QStringLiteral("Rossi S.r.l.")}));
    EXPECT_TRUE(pagine()[0].contains(QStringLiteral("Città:             milano")));
    // The window stays, with its state, for the next run.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(citta->text(), u"milano");
}

// Tab out of "Annulla" goes to the tabs; Tab from the tabs enters the tab
// shown, also after a double click on them.
TEST_F(FinestreSelettive, TabGoesRoundThroughTheTabsIntoTheTabShown)
{
    StampaSelettivaClienti w;
    attiva(w);
    QTabBar* schede = w.schede()->tabBar();
    for (int pagina : {0, 1}) {
        SCOPED_TRACE(pagina);
        w.schede()->setCurrentIndex(pagina);
        QTest::mouseDClick(schede, Qt::LeftButton, {}, schede->tabRect(pagina).center());
        ASSERT_EQ(w.schede()->currentIndex(), pagina);
        QWidget* annulla = w.findChild<QPushButton*>(QStringLiteral("Command2"));
        ASSERT_NE(annulla, nullptr);
        annulla->setFocus(Qt::TabFocusReason);
        attendi([annulla] { return annulla->hasFocus(); });
        QTest::keyClick(annulla, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), schede);
        QTest::keyClick(schede, Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        EXPECT_EQ(f, pagina == 0 ? static_cast<QWidget*>(w.filtroTesto(0)) : w.casella(0))
            << (f ? f->objectName().toStdString() : "");
    }
}

TEST_F(FinestreSelettive, TheAgentBoxRefusesASupplierAndTakesTheMostUsedRow)
{
    scriviUsato(QStringLiteral("00200"), 3);
    StampaSelettivaClienti w;
    attiva(w);
    spunta(w, {0});
    w.anteprima()->click();
    CampoConto* agente = w.agente();
    agente->setFocus();
    agente->setText(QStringLiteral("Fornitore Alfa"));
    esci(agente, w.filtroTesto(0));
    EXPECT_EQ(fake->beeps(), 1);
    attendi([&] { return agente->hasFocus(); });
    EXPECT_TRUE(agente->hasFocus());
    // Enter reached OK without leaving: checked again, nothing printed.
    w.conferma();
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_EQ(uscita.anteprime, 0);

    agente->setFocus();
    sulModale([](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>();
        ASSERT_NE(lista, nullptr);
        QTest::keyClick(lista, Qt::Key_Return);
    });
    QTest::keyClick(agente, Qt::Key_F9);
    EXPECT_TRUE(agente->text().startsWith(u"Agente Uno"));
    w.conferma();
    ASSERT_EQ(uscita.anteprime, 1);
    EXPECT_EQ(nomiInAnteprima(), (QStringList{QStringLiteral("Bianchi Mario"), QStringLiteral("Rossi S.r.l.")}));
}

TEST_F(FinestreSelettive, TheDateBoxChecksADateAndEmptiesTheMask)
{
    StampaSelettivaClienti w;
    attiva(w);
    CampoData* d = w.data();
    d->setFocus();
    EXPECT_EQ(d->testo(), u"__/__/2004");
    esci(d, w.filtroTesto(0));
    EXPECT_TRUE(d->vuoto());
    EXPECT_NE(d->testo(), u"__/__/2004");
    d->setFocus();
    d->setTesto(QStringLiteral("31/02/2004"));
    esci(d, w.filtroTesto(0));
    EXPECT_TRUE(fake->lastMessage().contains(u"La data inserita non è valida"));
    attendi([&] { return d->hasFocus(); });
    EXPECT_TRUE(d->hasFocus());
}

// ---- Into the sheet -----------------------------------------------------------

class FogliSelettivi : public FinestreSelettive {
protected:
    void SetUp() override
    {
        FinestreSelettive::SetUp();
        registraFinestreFoglio();
        registraFinestreAnagrafiche();
        principale = test::principaleDiProva();
    }
    void TearDown() override
    {
        principale.reset();
        FinestreSelettive::TearDown();
    }
    Foglio* foglioAperto() const { return qobject_cast<Foglio*>(principale->finestra(QStringLiteral("Foglio"))); }
    // The names of the customers into the sheet (the boxes ticked the first time).
    Foglio* nomiNelFoglio(StampaSelettivaClienti& w)
    {
        if (!w.casella(0)->isChecked())
            w.casella(0)->click();
        if (!w.foglio()->isChecked())
            w.foglio()->click();
        w.conferma();
        return foglioAperto();
    }

    std::unique_ptr<FinestraPrincipale> principale;
};

TEST_F(FogliSelettivi, TheCustomersOfMilanIntoAFreshSheet)
{
    StampaSelettivaClienti w;
    spunta(w, {0, 21, 22, 24, 27, 18});
    w.filtroTesto(0)->setText(QStringLiteral("milano"));
    w.foglio()->click();
    w.conferma();
    Foglio* f = foglioAperto();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(principale->sottofinestra(QStringLiteral("Foglio"))->isVisible());
    const ModelloFoglio& m = f->modello();
    EXPECT_EQ(m.CellText(2, 1), u"Ragione sociale");
    EXPECT_EQ(m.CellText(2, 6), u"Agente 1°");
    EXPECT_TRUE(m.formato(2, 6).grassetto);
    EXPECT_EQ(m.CellText(3, 3), u"2");
    EXPECT_EQ(m.tipoCella(3, 4), TipoCella::Numero);
    EXPECT_EQ(m.CellNumber(3, 4), 1234.5);
    EXPECT_EQ(m.CellText(4, 5), u"");
    EXPECT_EQ(m.LastUsedRow(), 4);
    EXPECT_EQ(m.formato(5, 7).formatoNumero, u"#.##0,00");
    EXPECT_EQ(uscita.anteprime, 0);
    EXPECT_TRUE(uscita.stampati.empty());

    // Again with another filter: nothing of the first load remains.
    w.filtroTesto(0)->setText(QStringLiteral("MILANO MARITTIMA"));
    w.conferma();
    Foglio* g = foglioAperto();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->modello().CellText(3, 1), u"Neri");
    EXPECT_EQ(g->modello().LastUsedRow(), 3);
}

TEST_F(FogliSelettivi, ASheetTheUserTypedIntoAsksFirst)
{
    StampaSelettivaClienti w;
    ASSERT_NE(nomiNelFoglio(w), nullptr);
    Foglio* f = nomiNelFoglio(w);
    ASSERT_NE(f, nullptr);
    const int domande = int(std::count_if(fake->events.begin(), fake->events.end(),
                                          [](const test::UiEvent& e) { return e.kind == test::UiEvent::Question; }));
    EXPECT_EQ(domande, 0);  // untouched: closed without the question
    f->modello().iniziaModifica(1, 1);
    f->modello().CellText(1, 1, QStringLiteral("mio"));
    fake->answers = {Answer::Yes};
    w.conferma();
    bool chiesto = false;
    for (const test::UiEvent& e : fake->events)
        chiesto = chiesto || (e.kind == test::UiEvent::Question && e.text.startsWith(u"Uscire senza registrare il foglio "));
    EXPECT_TRUE(chiesto);
    ASSERT_NE(foglioAperto(), nullptr);
    EXPECT_EQ(foglioAperto()->modello().CellText(1, 1), u"");
}

TEST_F(FogliSelettivi, AReadFailureLeavesTheOpenSheetAsItWas)
{
    StampaSelettivaClienti w;
    Foglio* f = nomiNelFoglio(w);
    ASSERT_NE(f, nullptr);
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0; });
    w.filtroTesto(0)->setText(QStringLiteral("MILANO MARITTIMA"));
    w.conferma();
    testhooks::setHook(nullptr);
    EXPECT_TRUE(fake->lastMessage().contains(u"2260"));
    EXPECT_EQ(foglioAperto(), f);
    EXPECT_EQ(f->modello().CellText(3, 1), u"Bianchi Mario");
}

// ---- Suppliers and agents -------------------------------------------------------

TEST_F(FogliSelettivi, TheCaptionAndTheKindFollowTheMenuItem)
{
    for (const char* k : {"00101", "00102", "00103", "00104", "00105", "00200"})
        ASSERT_EQ(VmxDelete(pc(), QString::fromLatin1(k)), VmxOk);
    fornitori();
    principale->esegui(QStringLiteral("mr1(4)"));
    auto* w = qobject_cast<StampaSelettivaFornitori*>(principale->finestra(QStringLiteral("SPSFORN")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Stampa parametrica selettiva fornitori");
    spunta(*w, {0, 17});
    w->anteprima()->click();
    w->filtroTesto(0)->setText(QStringLiteral("milano"));

    principale->esegui(QStringLiteral("age(4)"));
    EXPECT_EQ(principale->finestra(QStringLiteral("SPSFORN")), w);
    EXPECT_EQ(w->windowTitle(), u"Stampa parametrica selettiva agenti");
    w->conferma();
    EXPECT_EQ(nomiInAnteprima(), QStringList{QStringLiteral("Agente Uno")});

    principale->esegui(QStringLiteral("mr1(4)"));
    EXPECT_EQ(w->windowTitle(), u"Stampa parametrica selettiva fornitori");
    w->conferma();
    EXPECT_EQ(nomiInAnteprima(), QStringList{QStringLiteral("Fornitore Alfa")});
    EXPECT_TRUE(pagine()[0][1].contains(u"STAMPA FORNITORI"));
}

TEST_F(FogliSelettivi, SuppliersIntoTheSheet)
{
    for (const char* k : {"00101", "00105", "00200"})
        ASSERT_EQ(VmxDelete(pc(), QString::fromLatin1(k)), VmxOk);
    fornitori();
    contesto().consegne.tipostampaselettiva = 1;
    StampaSelettivaFornitori w;
    spunta(w, {0, 5, 15, 17});
    EXPECT_EQ(w.larghezza()->text(), u"60");
    w.filtroTesto(0)->setText(QStringLiteral("milano"));
    w.foglio()->click();
    w.conferma();
    Foglio* f = foglioAperto();
    ASSERT_NE(f, nullptr);
    const ModelloFoglio& m = f->modello();
    EXPECT_EQ(m.CellText(2, 2), u"Prov.");
    EXPECT_EQ(m.CellText(2, 3), u"Libero 1");
    EXPECT_EQ(m.CellText(3, 1), u"Fornitore Alfa");
    EXPECT_EQ(m.CellText(3, 3), u"libero alfa");
    EXPECT_EQ(m.CellNumber(3, 4), -300);
    EXPECT_EQ(m.LastUsedRow(), 3);
}

}  // namespace
}  // namespace selettivatest
