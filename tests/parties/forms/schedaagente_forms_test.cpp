#include "parties/forms/vistascheda.h"

#include "ledger/forms/campoconto.h"
#include "parties/agenti_fixture.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace lumera;
using namespace agentitest;
using lumera::test::attiva;

QString q(const char* s) { return QString::fromUtf8(s); }
QString nomeFocus() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

class FinestraSchedaAgente : public Agenti {
protected:
    void SetUp() override
    {
        Agenti::SetUp();
        putAccount("00199", "f", "", "", "Fornitore Alfa");
        RecPianoConti a = account(q("00200"));
        a.indirizzo = q("Via Roma 1");
        a.citta = q("Milano");
        a.saldoiniziale = 1000;
        a.progdare = 234.5;
        a.saldo = 1234.5;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00200"), a, VmxRewrite), VmxOk);
        RecScadFornitori s;
        s.numerodocumento = q("000012");
        s.datadocumento = q("20040315");
        s.fornitore = q("00200");
        s.importo = 372.20;
        s.datascadenza = q("20040430");
        s.fornitorescadenza = s.fornitore + s.datascadenza;
        put(q("sf"), q("00000001"), s);
        RecDocumenti d;
        d.numeroconferma = q("5");
        d.dataordine = q("20040310");
        d.cliente = q("00101");
        d.totalemerce = 100;
        d.valutaestera = 1;
        d.cambio = 2;
        d.agente2 = q("00200");
        put(q("xx"), q("00000123"), d);
        RecFatt f;
        f.datadocumento = q("20040315");
        f.totalemerce = 600;
        f.agente1 = q("00200");
        put(q("fa"), q("100001"), f);
    }
    static QString testo(VistaScheda& v, const char* nome) { return v.etichetta(q(nome))->text(); }
};

TEST_F(FinestraSchedaAgente, TheCardOfAnAgentHandedOverAndItsTabs)
{
    contesto().consegne.contodaaprire = q("Agente Uno");
    VistaScheda v(TipoScheda::Agente);
    EXPECT_EQ(v.objectName(), q("VISAGEN"));
    EXPECT_EQ(v.windowTitle(), q("Scheda agente"));
    EXPECT_EQ(contesto().consegne.contodaaprire, QString());
    EXPECT_EQ(v.campo()->text(), q("Agente Uno"));
    auto* schede = v.findChild<QTabWidget*>(q("SSTab1"));
    QStringList titoli;
    for (int i = 0; i < schede->count(); ++i)
        titoli << schede->tabText(i);
    EXPECT_EQ(titoli, (QStringList{"Anagrafica", "Parametri", "Contabile", "Scadenze", "Note   ", "Ordini ", "Fatturato"}));
    EXPECT_EQ(testo(v, "Label1"), q("Agente Uno"));
    EXPECT_EQ(testo(v, "Label5"), q("Via Roma 1"));
    EXPECT_EQ(testo(v, "Label54"), q("1.000,00"));
    EXPECT_EQ(testo(v, "Label55"), q("234,50"));
    EXPECT_EQ(testo(v, "Label56"), q("0,00"));
    EXPECT_EQ(testo(v, "Label57"), q("1.234,50"));
    ASSERT_EQ(v.lista(q("List1"))->count(), 1);
    EXPECT_EQ(v.lista(q("List1"))->item(0)->text(), q("12     15/03/2004         372,20 30/04/2004"));
    EXPECT_EQ(testo(v, "Label31"), q("372,20"));
    EXPECT_EQ(testo(v, "anno1"), q("2004"));
    EXPECT_EQ(testo(v, "anno3"), q("2002"));
    EXPECT_EQ(testo(v, "Label33"), q("Data ord.   Cliente                             Importo Conferma  B.proforma"));
    EXPECT_EQ(v.lista(q("List2"))->count(), 0);
    EXPECT_EQ(testo(v, "a1_3"), QString());
}

TEST_F(FinestraSchedaAgente, OrdersAndTurnoverComeFromTheirButtonsOnTheAgentLoaded)
{
    VistaScheda v(TipoScheda::Agente);
    auto* ordini = v.findChild<QPushButton*>(q("Command1"));
    auto* fatturato = v.findChild<QPushButton*>(q("Command2"));
    EXPECT_EQ(fatturato->text(), q("Carica &dati"));
    ordini->click();  // nothing loaded: nothing happens
    fatturato->click();
    EXPECT_EQ(v.lista(q("List2"))->count(), 0);
    EXPECT_EQ(testo(v, "a1_13"), QString());

    v.campo()->setText(q("Agente Uno"));
    v.carica();
    ordini->click();
    ASSERT_EQ(v.lista(q("List2"))->count(), 1);
    EXPECT_EQ(v.lista(q("List2"))->item(0)->text(),
              q("10/03/2004 Rossi S.r.l.                          200,00     5                    00000123"));
    EXPECT_EQ(testo(v, "Label36"), q("200,00"));
    // A double click opens the row's document.
    v.lista(q("List2"))->setCurrentRow(0);
    emit v.lista(q("List2"))->itemDoubleClicked(v.lista(q("List2"))->item(0));
    EXPECT_EQ(contesto().consegne.documentoscelto, q("00000123"));

    // Another option: another heading, list and total emptied.
    v.findChild<QRadioButton*>(q("Option2"))->click();
    EXPECT_EQ(testo(v, "Label33"), q("Data ord.   Cliente                             Importo  Bolla vend./Fatt.acc."));
    EXPECT_EQ(v.lista(q("List2"))->count(), 0);
    EXPECT_EQ(testo(v, "Label36"), QString());
    ordini->click();
    EXPECT_EQ(v.lista(q("List2"))->count(), 0);

    fatturato->click();
    EXPECT_EQ(testo(v, "a1_3"), q("600,00"));
    EXPECT_EQ(testo(v, "a1_13"), q("600,00"));
    EXPECT_EQ(testo(v, "a2_13"), QString());

    // The agent renamed meanwhile on another workstation: still its documents.
    RecPianoConti a = account(q("00200"));
    a.descrizione = q("Agente Rinominato");
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00200"), a, VmxRewrite), VmxOk);
    putAccount("00205", "ag", "", "", "Agente Uno");
    v.findChild<QRadioButton*>(q("Option1"))->click();
    ordini->click();
    EXPECT_EQ(v.lista(q("List2"))->count(), 1);
}

TEST_F(FinestraSchedaAgente, ARefusedNameKeepsTheAgentShown)
{
    VistaScheda v(TipoScheda::Agente);
    attiva(v);
    v.campo()->setFocus();
    QTest::keyClicks(v.campo(), q("Agente Uno"));
    QTest::keyClick(v.campo(), Qt::Key_Return);
    EXPECT_EQ(testo(v, "Label1"), q("Agente Uno"));
    for (const char* nome : {"Fornitore Alfa", "Rossi S.r.l.", "Nessuno"}) {
        const int beeps = fake->beeps();
        v.campo()->selectAll();
        QTest::keyClicks(v.campo(), q(nome));
        QTest::keyClick(v.campo(), Qt::Key_Return);
        EXPECT_EQ(fake->beeps(), beeps + 1) << nome;
        EXPECT_EQ(testo(v, "Label1"), q("Agente Uno")) << nome;
        EXPECT_EQ(v.lista(q("List1"))->count(), 1) << nome;
    }
    test::attendi([] { return nomeFocus() == q("text1"); });
    EXPECT_EQ(nomeFocus(), q("text1"));
}

}  // namespace
