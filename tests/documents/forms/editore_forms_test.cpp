#include "company/parameters.h"
#include "documents/spedizione_attese.h"
#include "core/engine/testhooks.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "documents/forms/editore.h"
#include "documents/forms/registration.h"
#include "ledger/forms/campoconto.h"
#include "warehouse/forms/campoarticolo.h"
#include "shell/forms/mainwindow.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"
#include "documents/emissione_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;

// A host whose customer registration "registers" `nuovo` (as RCLIENTE leaves
// the name in contodaaprire), or nothing when empty.
class OspiteCliente : public test::OspiteProva {
public:
    int mostraFinestra(const QString& form, bool modale) override
    {
        OspiteProva::mostraFinestra(form, modale);
        if (form == QLatin1String("RCLIENTE") && !nuovo.isEmpty())
            contesto().consegne.contodaaprire = nuovo;
        return 0;
    }
    QString nuovo;
};

class FinestraEmissione : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma"});
        parametriPrima_ = parametri();
        parametri() = RecParametri{};
        putCounter(q("bv"), 57);
        putCounter(q("fv2"), 120);
        putCounter(q("co3"), 8);
        putCondition(q("0002"), q("Contanti"), QString(), 0, 0);
    }
    void TearDown() override
    {
        testhooks::setHook({});
        parametri() = parametriPrima_;
        LibriDocumenti::TearDown();
    }
    // A customer with a cash discount, a condition and destinations.
    void cliente(const QString& chiave, const QString& nome, double sconto, const QString& condizione,
                 const QString& destinazione30 = {})
    {
        putAccount(chiave, q("c"), q("00001"), q("00005"), nome, condizione);
        RecPianoConti r = account(chiave);
        r.scontocassa = sconto;
        r.indirizzo = q("Via Po 3");
        r.cap = q("10100");
        r.citta = q("Torino");
        r.destinazionenome[30] = destinazione30;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], chiave, r, VmxWrite), VmxOk);
    }
    // Enters the number field as Tab does (the kind chosen first).
    static void entra(EditoreDocumenti& w, int tipo)
    {
        w.tipo(tipo)->click();
        w.registro()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.numero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Types a number and leaves the field.
    static void numera(EditoreDocumenti& w, const char* numero)
    {
        w.numero()->setText(q(numero));
        w.data()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Types the counterpart and leaves it.
    static void parte(EditoreDocumenti& w, const char* nome)
    {
        w.parte()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.parte()->setText(q(nome));
        w.riferimentoNumero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    RecParametri parametriPrima_;
};

TEST_F(FinestraEmissione, TheWindowIsRegistered)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("EMDOC")));
}

TEST_F(FinestraEmissione, Load)
{
    slot(7, QString(), 10);
    EditoreDocumenti w;
    EXPECT_EQ(w.windowTitle(), q("Emissione documenti"));
    EXPECT_EQ(w.objectName(), q("EMDOC"));
    for (int k = 1; k <= kTipiDocumento; ++k)
        EXPECT_FALSE(w.tipo(k)->isChecked()) << k;
    EXPECT_FALSE(w.pagine()->isTabEnabled(1));
    EXPECT_FALSE(w.pagine()->isTabEnabled(2));
    EXPECT_FALSE(w.stampa()->isEnabled());
    EXPECT_FALSE(w.registra()->isEnabled());
    EXPECT_EQ(w.registro()->text(), q("1"));
    EXPECT_EQ(w.data()->testo(), q("20/03/2002"));
    ASSERT_EQ(w.scontoCassa()->count(), 40);
    EXPECT_EQ(w.scontoCassa()->itemText(0), q("0"));
    EXPECT_EQ(w.scontoCassa()->currentText(), q("0"));
    EXPECT_EQ(w.scontoCassa()->itemText(2), q("1.5"));
    EXPECT_EQ(w.scontoCassa()->itemText(39), q("20"));
    EXPECT_EQ(w.pagamento()->count(), 2);
    EXPECT_EQ(w.pagamento()->currentIndex(), -1);
    EXPECT_EQ(w.documento().codiciivaslot[1], q("10"));
    EXPECT_EQ(w.documento().codiciivaslot[7], QString());
    EXPECT_EQ(w.documento().aliquoteslot[7], Money());
    EXPECT_EQ(w.lettureSlot(), 1);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(FinestraEmissione, TheParametersListsAreLoaded)
{
    parametri().vettore[0] = q("Bartolini");
    parametri().vettore[4] = q("Gondrand");
    parametri().colli[0] = q("Cartoni");
    EditoreDocumenti w;
    ASSERT_EQ(w.vettori()->count(), 2);
    EXPECT_EQ(w.vettori()->item(1)->text(), q("Gondrand"));
    EXPECT_EQ(w.aspetto()->count(), 1);
}

TEST_F(FinestraEmissione, TheKindsSetTheirCaptionsAndAvailability)
{
    EditoreDocumenti w;
    w.show();
    w.tipo(5)->click();
    EXPECT_EQ(w.etichettaParte()->text(), q("Fornitore"));
    EXPECT_EQ(w.nuovaParte()->text(), q("N&uovo fornitore"));
    EXPECT_EQ(w.causale()->text(), q("Reso"));
    EXPECT_EQ(w.parte()->ricerca(), 3);
    w.tipo(1)->click();
    EXPECT_EQ(w.etichettaParte()->text(), q("Cliente"));
    EXPECT_EQ(w.nuovaParte()->text(), q("N&uovo cliente"));
    EXPECT_EQ(w.causale()->text(), q("Vendita"));
    w.tipo(6)->click();
    EXPECT_EQ(w.etichettaParte()->text(), q("Cliente/fornitore"));
    w.tipo(10)->click();
    EXPECT_EQ(w.frameRiferimenti()->title(), q("Riferimento fattura"));
    for (int k : {1, 4, 8, 13}) {
        w.tipo(k)->click();
        EXPECT_EQ(w.frameRiferimenti()->title(), q("Riferimenti ordine")) << k;
    }

    struct Caso {
        int tipo;
        bool valuta, pagina2;
    };
    for (const Caso c : {Caso{13, false, false}, Caso{8, true, false}, Caso{10, true, false}, Caso{12, true, false},
                         Caso{4, true, true}}) {
        SCOPED_TRACE(c.tipo);
        EditoreDocumenti e;
        e.show();
        entra(e, c.tipo);
        EXPECT_FALSE(e.frameTipi()->isEnabled());
        for (int k = 1; k <= kTipiDocumento; ++k)
            EXPECT_FALSE(e.tipo(k)->isEnabled() && k != c.tipo) << k;
        EXPECT_EQ(e.frameValuta()->isEnabled(), c.valuta);
        EXPECT_EQ(e.spesa(0)->isEnabled(), c.valuta);
        EXPECT_EQ(e.spesa(3)->isEnabled(), c.valuta);
        EXPECT_EQ(e.scontoCassa()->isEnabled(), c.valuta);
        EXPECT_TRUE(e.pagine()->isTabEnabled(1));
        EXPECT_EQ(e.pagine()->isTabEnabled(2), c.pagina2);
        EXPECT_TRUE(e.parte()->isEnabled() && e.data()->isEnabled() && e.frameRiferimenti()->isEnabled());
    }
}

TEST_F(FinestraEmissione, TheNumberIsProposedCheckedAndFixed)
{
    documento(1, 7, q("00057"));  // return note 57
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 5);
    EXPECT_EQ(w.numero()->text(), q("58"));
    // Delivery note 57 clashes with return note 57: beep, back, empty.
    numera(w, "57");
    test::attendi([&w] { return w.numero()->hasFocus(); });
    EXPECT_TRUE(w.numero()->hasFocus());
    EXPECT_TRUE(w.numero()->text().isEmpty());
    EXPECT_GE(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    // 0 refused the same way, nothing proposed.
    numera(w, "0");
    test::attendi([&w] { return w.numero()->hasFocus(); });
    EXPECT_TRUE(w.numero()->text().isEmpty());
    numera(w, "");
    test::attendi([&w] { return w.numero()->hasFocus(); });
    EXPECT_TRUE(w.numero()->text().isEmpty());
    // A free number is accepted: number and register are fixed.
    numera(w, "40");
    EXPECT_FALSE(w.numero()->isEnabled());
    EXPECT_FALSE(w.registro()->isEnabled());
    EXPECT_EQ(w.stato().fase, Fase::Numerato);
    EXPECT_EQ(counter(q("bv")).numero, 57);
}

TEST_F(FinestraEmissione, NumbersWithTheirRegister)
{
    documento(1, 6, q("200121"));
    fattura(1, q("2"), 122);
    ricevuta(1, q("3"), 5);
    struct Caso {
        int tipo;
        const char *registro, *proposta, *numero;
        bool accettato;
    };
    const Caso casi[] = {
        {10, "2", "121", "121", false},  // invoice 200121
        {10, "1", "", "121", true},      // no counter "fv1": nothing proposed; 100121 free
        {8, "2", "121", "122", false},   // only the sales register holds 200122
        {13, "3", "9", "5", false},      // a typed receipt holds 300005
        {13, "3", "9", "9", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.numero);
        fake->clear();
        EditoreDocumenti w;
        test::attiva(w);
        w.tipo(c.tipo)->click();
        w.registro()->setText(q(c.registro));
        entra(w, c.tipo);
        EXPECT_EQ(w.numero()->text(), q(c.proposta));
        numera(w, c.numero);
        EXPECT_EQ(!w.numero()->isEnabled(), c.accettato);
    }
}

TEST_F(FinestraEmissione, ALookupFailingOnLeavingIsReportedAndRefused)
{
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 4);
    EXPECT_EQ(w.numero()->text(), q("58"));
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    numera(w, "58");
    testhooks::setHook({});
    EXPECT_TRUE(bookstest::shown(*fake, q("1952")));
    test::attendi([&w] { return w.numero()->hasFocus(); });
    EXPECT_TRUE(w.numero()->isEnabled());
    EXPECT_TRUE(w.numero()->text().isEmpty());
}

TEST_F(FinestraEmissione, DateAndRegisterOnLeaving)
{
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 4);
    numera(w, "58");
    for (const char* data : {"", "__/__/2002"}) {
        w.data()->setFocus(Qt::TabFocusReason);
        w.data()->setTesto(q(data));
        w.estera()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(w.data()->testo(), q("20/03/2002")) << data;
    }
    w.data()->setFocus(Qt::TabFocusReason);
    w.data()->setTesto(q("05/06/2001"));
    w.estera()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.data()->testo(), q("05/06/2001"));  // the registration refuses it

    EditoreDocumenti r;
    test::attiva(r);
    r.tipo(1)->click();
    r.registro()->setFocus(Qt::TabFocusReason);
    r.registro()->clear();
    r.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(r.registro()->text(), q("1"));
}

TEST_F(FinestraEmissione, TheCounterpartByKind)
{
    cliente(q("00110"), q("Gialli Spa"), 2.5, q("Contanti"), q("Deposito"));
    {
        EditoreDocumenti w;
        test::attiva(w);
        entra(w, 4);
        numera(w, "58");
        parte(w, "Alfa Srl");  // a supplier on a delivery note
        test::attendi([&w] { return w.parte()->hasFocus(); });
        EXPECT_TRUE(w.parte()->hasFocus());
        EXPECT_TRUE(w.capCitta()->text().isEmpty());
        EXPECT_GE(fake->beeps(), 1);
        fake->clear();
        parte(w, "Nessuno");
        EXPECT_GE(fake->beeps(), 1);
        EXPECT_TRUE(fake->messages().empty());

        parte(w, "Gialli Spa");
        EXPECT_EQ(w.capCitta()->text(), q("10100 Torino"));
        EXPECT_EQ(w.indirizzo()->text(), q("Via Po 3"));
        EXPECT_EQ(w.destinazione()->value(), 1);
        EXPECT_EQ(w.numeroDestinazione()->text(), q("1"));
        EXPECT_TRUE(w.nomeDestinazione()->text().isEmpty());
        EXPECT_EQ(w.scontoCassa()->currentText(), q("2.5"));
        EXPECT_EQ(w.pagamento()->currentText(), q("Contanti"));
        w.destinazione()->setValue(30);
        EXPECT_EQ(w.nomeDestinazione()->text(), q("Deposito"));
        EXPECT_EQ(w.numeroDestinazione()->text(), q("30"));
        w.destinazione()->setValue(0);
        EXPECT_TRUE(w.nomeDestinazione()->text().isEmpty());
        EXPECT_TRUE(w.numeroDestinazione()->text().isEmpty());

        // 3.3 equals no entry, no condition: the earlier choices stay.
        cliente(q("00111"), q("Viola Sas"), 3.3, QString());
        parte(w, "Viola Sas");
        EXPECT_EQ(w.scontoCassa()->currentText(), q("2.5"));
        EXPECT_EQ(w.pagamento()->currentText(), q("Contanti"));
    }
    for (const char* nome : {"Alfa Srl", "Verdi", "Banca"}) {
        EditoreDocumenti w;
        test::attiva(w);
        entra(w, 13);
        numera(w, "9");
        parte(w, nome);
        EXPECT_FALSE(w.parte()->hasFocus()) << nome;
        EXPECT_EQ(w.documento().conto.descrizione, q(nome));
        EXPECT_EQ(w.parte()->ricerca(), 2);  // F5 lists customers
    }
    {
        test::OspiteProva ospite;
        EditoreDocumenti w;
        test::attiva(w);
        entra(w, 6);
        numera(w, "58");
        for (const char* nome : {"Rossi Mario", "Alfa Srl", "Verdi"}) {
            parte(w, nome);
            EXPECT_FALSE(w.parte()->hasFocus()) << nome;
            w.mostraScheda()->click();
        }
        EXPECT_EQ(ospite.mostrate, (std::vector<QString>{q("VISCLI"), q("VISFORN"), q("VISFORN")}));
        EXPECT_EQ(contesto().consegne.contodaaprire, q("Verdi"));
    }
}

TEST_F(FinestraEmissione, TheCardAtOnceAndTheChangeForm)
{
    parametri().mostrascheda = 1;
    test::OspiteProva ospite;
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 1);
    numera(w, "1");
    parte(w, "Rossi Mario");
    EXPECT_EQ(ospite.mostrate, std::vector<QString>{q("VISCLI")});
    w.variaDati()->click();
    EXPECT_EQ(ospite.mostrate.back(), q("VARCLI"));
    test::attendi([&w] { return w.parte()->hasFocus(); });
    EXPECT_TRUE(w.parte()->hasFocus());
    w.nuovoArticolo()->click();
    EXPECT_EQ(ospite.mostrate.back(), q("REGMAG"));
}

TEST_F(FinestraEmissione, EscInThePickerEmptiesTheField)
{
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 1);
    numera(w, "1");
    w.parte()->setFocus(Qt::TabFocusReason);
    w.parte()->setText(q("Ros"));
    test::sulModale([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
    QTest::keyClick(w.parte(), Qt::Key_F5);
    EXPECT_TRUE(w.parte()->text().isEmpty());
}

TEST_F(FinestraEmissione, ANewCustomerFromTheEditor)
{
    cliente(q("00120"), q("Verdi Srl"), 1.5, QString());
    OspiteCliente ospite;
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 4);
    numera(w, "58");
    // Closed without registering: nothing changes.
    w.nuovaParte()->click();
    ASSERT_EQ(ospite.mostrate, std::vector<QString>{q("RCLIENTE")});
    EXPECT_TRUE(ospite.modali[0]);
    EXPECT_TRUE(w.parte()->text().isEmpty());
    ospite.nuovo = q("Verdi Srl");
    w.nuovaParte()->click();
    EXPECT_EQ(w.parte()->text(), q("Verdi Srl"));
    EXPECT_EQ(w.capCitta()->text(), q("10100 Torino"));
    EXPECT_EQ(w.numeroDestinazione()->text(), q("1"));
    EXPECT_EQ(w.scontoCassa()->currentText(), q("1.5"));

    for (const int tipo : {5, 11, 12}) {
        OspiteCliente altro;
        altro.nuovo = q("Verdi Srl");
        EditoreDocumenti f;
        test::attiva(f);
        entra(f, tipo);
        f.nuovaParte()->click();
        EXPECT_EQ(altro.mostrate, std::vector<QString>{q("RFORN")}) << tipo;
        EXPECT_FALSE(altro.modali[0]);
        EXPECT_TRUE(f.parte()->text().isEmpty()) << tipo;
    }
}

TEST_F(FinestraEmissione, TheReferences)
{
    {
        EditoreDocumenti w;
        test::attiva(w);
        entra(w, 10);
        numera(w, "121");
        w.riferimentoNumero()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.riferimentoNumero(), q("a1 b2/"));
        EXPECT_EQ(w.riferimentoNumero()->text(), q("12"));
    }
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 4);
    numera(w, "58");
    w.riferimentoNumero()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.riferimentoNumero(), q("a1"));
    EXPECT_EQ(w.riferimentoNumero()->text(), q("a1"));
    // Left at the mask: empty.
    w.riferimentoData()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.riferimentoData()->testo(), q("__/__/2002"));
    w.riferimentoNumero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(w.riferimentoData()->text().isEmpty());
    EXPECT_TRUE(w.riferimentoData()->displayText().isEmpty());
    // A date: on to "&Registra".
    w.riferimentoData()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.riferimentoData(), q("01032002"));
    w.riferimentoNumero()->setFocus(Qt::TabFocusReason);
    test::attendi([&w] { return w.registra()->hasFocus(); });
    EXPECT_TRUE(w.registra()->hasFocus());
    EXPECT_EQ(w.riferimentoData()->testo(), q("01/03/2002"));
}

TEST_F(FinestraEmissione, ComingBackResetsDestinationAndCashDiscount)
{
    cliente(q("00110"), q("Gialli Spa"), 2.5, QString(), q("Deposito"));
    test::OspiteProva ospite;
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 1);
    numera(w, "1");
    parte(w, "Gialli Spa");
    w.destinazione()->setValue(30);
    w.scontoCassa()->setCurrentIndex(10);
    ospite.pannelli[2] = q("F5 ricerca facilitata");
    QWidget altra;
    test::attiva(altra);
    EXPECT_TRUE(ospite.pannelli[2].isEmpty());  // the hint goes with the activation
    test::attiva(w);
    EXPECT_EQ(w.destinazione()->value(), 1);
    EXPECT_EQ(w.numeroDestinazione()->text(), q("1"));
    EXPECT_EQ(w.scontoCassa()->currentText(), q("2.5"));
    EXPECT_EQ(w.capCitta()->text(), q("10100 Torino"));
}

TEST_F(FinestraEmissione, NewDocumentKeepsKindDateAndRegister)
{
    EditoreDocumenti w;
    test::attiva(w);
    w.tipo(8)->click();
    w.registro()->setText(q("2"));
    entra(w, 8);
    numera(w, "121");
    parte(w, "Rossi Mario");
    w.riferimentoNumero()->setText(q("77"));
    w.nuovoDocumento()->click();
    EXPECT_TRUE(w.tipo(8)->isChecked());
    EXPECT_EQ(w.registro()->text(), q("2"));
    EXPECT_EQ(w.data()->testo(), q("20/03/2002"));
    EXPECT_TRUE(w.frameTipi()->isEnabled());
    for (int k = 1; k <= kTipiDocumento; ++k)
        EXPECT_TRUE(w.tipo(k)->isEnabled()) << k;
    EXPECT_TRUE(w.numero()->isEnabled() && w.registro()->isEnabled());
    EXPECT_FALSE(w.data()->isEnabled());
    EXPECT_FALSE(w.parte()->isEnabled());
    EXPECT_FALSE(w.frameRiferimenti()->isEnabled());
    EXPECT_FALSE(w.frameValuta()->isEnabled());
    EXPECT_FALSE(w.mostraScheda()->isEnabled() || w.variaDati()->isEnabled() || w.nuovaParte()->isEnabled());
    EXPECT_FALSE(w.pagine()->isTabEnabled(1) || w.pagine()->isTabEnabled(2));
    EXPECT_TRUE(w.parte()->text().isEmpty());
    EXPECT_TRUE(w.riferimentoNumero()->text().isEmpty());
    EXPECT_TRUE(w.capCitta()->text().isEmpty());
    EXPECT_EQ(w.pagamento()->currentIndex(), -1);
    // Another kind now, and its number.
    w.tipo(4)->click();
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.numero()->text(), q("58"));
}

// The menu item, the preload and the three issue items, through the main window.
class EmissioneNelProgramma : public FinestraEmissione {
protected:
    void SetUp() override
    {
        FinestraEmissione::SetUp();
        registraFinestreDocumenti();
    }
};

TEST_F(EmissioneNelProgramma, AnnullaWithThePreloadHidesAndTheMenuShowsItAgain)
{
    parametri().precaricaemissione = 1;
    FinestraPrincipale p(Edition::Euro);
    p.show();
    p.esegui(q("mt1"));
    auto* w = dynamic_cast<EditoreDocumenti*>(p.finestra(q("EMDOC")));
    ASSERT_TRUE(w);
    test::attendi([w] { return w->isVisible(); });
    EXPECT_FALSE(p.voce(q("mt3"))->isEnabled());
    entra(*w, 4);
    numera(*w, "58");
    w->annulla()->click();
    test::attendi([&p] { return p.voce(q("mt3"))->isEnabled(); });
    EXPECT_FALSE(w->isVisible());
    for (const char* v : {"mt3", "mt4", "mt7"})
        EXPECT_TRUE(p.voce(q(v))->isEnabled()) << v;
    p.esegui(q("mt1"));
    EXPECT_EQ(p.finestra(q("EMDOC")), w);
    EXPECT_EQ(w->lettureSlot(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->frameTipi()->isEnabled());
    EXPECT_TRUE(w->numero()->text() == q("0") || w->numero()->text().isEmpty());
    EXPECT_FALSE(p.voce(q("mt3"))->isEnabled());
    // The close box always closes.
    w->close();
    test::attendi([&p] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.finestra(q("EMDOC")) == nullptr && p.voce(q("mt7"))->isEnabled();
    });
    EXPECT_EQ(p.finestra(q("EMDOC")), nullptr);
    EXPECT_TRUE(p.voce(q("mt7"))->isEnabled());
}

TEST_F(EmissioneNelProgramma, AnnullaWithoutThePreloadUnloads)
{
    FinestraPrincipale p(Edition::Euro);
    p.show();
    p.esegui(q("mt1"));
    auto* w = dynamic_cast<EditoreDocumenti*>(p.finestra(q("EMDOC")));
    ASSERT_TRUE(w);
    w->annulla()->click();
    test::attendi([&p] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.finestra(q("EMDOC")) == nullptr && p.voce(q("mt7"))->isEnabled();
    });
    EXPECT_EQ(p.finestra(q("EMDOC")), nullptr);
    EXPECT_TRUE(p.voce(q("mt4"))->isEnabled());
}

// The main task with the keyboard alone: a delivery note to a customer.
TEST_F(FinestraEmissione, ADeliveryNoteWithTheKeyboardAlone)
{
    EditoreDocumenti w;
    test::attiva(w);
    w.tipo(1)->setFocus(Qt::TabFocusReason);
    // Space picks the first kind, the arrows move the choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(w.tipo(1)->isChecked());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(w.tipo(4)->isChecked());
    EXPECT_EQ(w.causale()->text(), q("Vendita"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.registro());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.numero());
    EXPECT_EQ(w.numero()->text(), q("58"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.data());
    EXPECT_FALSE(w.numero()->isEnabled());
    // Date, currency check box, code, rate: on to the counterpart.
    while (QApplication::focusWidget() != w.parte() && w.isAncestorOf(QApplication::focusWidget()))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.parte());
    QTest::keyClicks(w.parte(), q("Rossi Mario"));
    QTest::keyClick(w.parte(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w.documento().conto.descrizione, q("Rossi Mario"));
    EXPECT_EQ(w.numeroDestinazione()->text(), q("1"));
    EXPECT_EQ(QApplication::focusWidget(), w.pagamento());
    // The lines' page is there now.
    EXPECT_TRUE(w.pagine()->isTabEnabled(1));
}

}  // namespace

namespace {

// The lines' page: articles of warehouse "01", a customer with list 1 and
// automatic discounts, the automatic quantity.
class RigheEmissione : public FinestraEmissione {
protected:
    void SetUp() override
    {
        FinestraEmissione::SetUp();
        contesto().sessione.codicemagazzino = q("01");
        articolo("A1", "Vite", "8001", 10);
        articolo("B1", "Bullone", "8002", 4);
        putAccount(q("00130"), q("c"), q("00001"), q("00005"), q("Blu Srl"));
        RecPianoConti c = account(q("00130"));
        c.listino = 1;
        c.scontoautomatico = 1;
        c.sconto1 = -10;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00130"), c, VmxWrite), VmxOk);
        parametri().quantitaautomatica = 1;
    }
    void articolo(const char* codice, const char* descrizione, const char* barre, double prezzo)
    {
        RecMagazzino a;
        a.codice = q(codice);
        a.descrizione = q(descrizione);
        a.codicebarre = q(barre);
        a.codiva = q("22");
        a.contropartita = q("00060");
        a.listino[1] = prezzo;
        a.esistenza = a.disponibilita = 5;
        put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
    }
    // A document for "Blu Srl", on the lines' page.
    void apri(EditoreDocumenti& w, int tipo = 4)
    {
        test::attiva(w);
        entra(w, tipo);
        numera(w, "58");
        parte(w, "Blu Srl");
        w.pagine()->setCurrentIndex(1);
        QApplication::processEvents();
    }
    // Stock movements and document records from their first key.
    void conMovimenti()
    {
        createArchives({"mm"});
        putCounter(q("mm"), 0);
        putCounter(q("xx"), 0);
    }
    static void scriviCodice(EditoreDocumenti& w, int r, const char* codice)
    {
        QApplication::processEvents();  // the focus the last box sent on goes first
        QWidget* c = w.rigaGriglia(r).codice;
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(c, q(codice));
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(RigheEmissione, AnArticleLineByTheKeyboard)
{
    EditoreDocumenti w;
    apri(w);
    scriviCodice(w, 1, "A1");
    const auto& r1 = w.rigaGriglia(1);
    EXPECT_EQ(r1.des->text(), q("Vite"));
    EXPECT_EQ(r1.quantita->valore(), 1);
    EXPECT_EQ(r1.prezzo->valore(), 10);
    EXPECT_EQ(r1.sconti[0]->text(), q("-10"));
    EXPECT_EQ(r1.importo->valore(), 9);
    EXPECT_EQ(w.totaleMerce()->text(), q("9,00"));
    EXPECT_EQ(w.totaleFattura()->text(), q("10,98"));  // 9,00 and 22 % VAT
    test::attendi([&w] { return w.rigaGriglia(2).codice->hasFocus(); });
    EXPECT_TRUE(w.rigaGriglia(2).codice->hasFocus());
    // A barcode finds the article, shown by its own code.
    w.perCodice(1)->setChecked(true);
    scriviCodice(w, 2, "8002");
    EXPECT_EQ(w.rigaGriglia(2).codice->text(), q("B1"));
    EXPECT_EQ(w.totaleMerce()->text(), q("12,60"));
    // An article code is no barcode: a beep, the box emptied.
    fake->clear();
    scriviCodice(w, 3, "A1");
    EXPECT_TRUE(w.rigaGriglia(3).codice->text().isEmpty());
    EXPECT_GE(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    // Leaving the code box empty clears the line and the totals follow.
    w.perCodice(0)->setChecked(true);
    w.rigaGriglia(1).codice->setFocus(Qt::TabFocusReason);
    w.rigaGriglia(1).codice->clear();
    w.rigaGriglia(1).des->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(w.rigaGriglia(1).des->text().isEmpty());
    EXPECT_EQ(w.totaleMerce()->text(), q("3,60"));
}

TEST_F(RigheEmissione, ATypedAmountNeedsAnArticleLineWithoutValues)
{
    EditoreDocumenti w;
    apri(w);
    w.rigaGriglia(3).importo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(fake->lastMessage(), q("Non è stato inserito il codice"));
    test::attendi([&w] { return w.paginaRighe()->hasFocus(); });
    EXPECT_TRUE(w.paginaRighe()->hasFocus());
}

TEST_F(RigheEmissione, TheLinesSortByCode)
{
    parametri().quantitaautomatica = 0;
    EditoreDocumenti w;
    apri(w);
    scriviCodice(w, 1, "B1");
    scriviCodice(w, 2, "*");
    scriviCodice(w, 3, "A1");
    // No automatic quantity: the stock stays in sight, the focus on the quantity.
    EXPECT_EQ(w.esistenza()->text(), q("5,00"));
    test::attendi([&w] { return w.rigaGriglia(3).quantita->hasFocus(); });
    EXPECT_TRUE(w.rigaGriglia(3).quantita->hasFocus());
    w.ordina()->click();
    EXPECT_EQ(w.rigaGriglia(1).codice->text(), q("*"));
    EXPECT_EQ(w.rigaGriglia(2).codice->text(), q("A1"));
    EXPECT_EQ(w.rigaGriglia(2).des->text(), q("Vite"));
    EXPECT_EQ(w.rigaGriglia(3).codice->text(), q("B1"));
    EXPECT_EQ(w.paginaRighe()->value(), 0);
}

}  // namespace

namespace {

TEST_F(RigheEmissione, EasyBarcodeEntry)
{
    parametri().inserimentobarre = 1;
    EditoreDocumenti w;
    apri(w);
    w.perCodice(1)->setChecked(true);
    auto* c = w.rigaGriglia(1).codice;
    w.rigaGriglia(1).des->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    c->setText(q("vecchio"));
    c->setFocus(Qt::MouseFocusReason);  // a click selects nothing by itself
    test::attendi([c] { return c->hasSelectedText(); });
    EXPECT_EQ(c->selectedText(), q("vecchio"));
    // The scanner types over the selection and ends with Enter.
    QTest::keyClicks(c, q("8001"));
    QTest::keyClick(c, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(c->text(), q("A1"));
    EXPECT_EQ(w.rigaGriglia(1).des->text(), q("Vite"));
}

}  // namespace

namespace {

TEST_F(RigheEmissione, TheAutomaticQuantityAdvancesOverThePages)
{
    EditoreDocumenti w;
    apri(w);
    // Row 10 of page 0: page 1, its first code box.
    scriviCodice(w, 10, "A1");
    test::attendi([&w] { return w.rigaGriglia(1).codice->hasFocus(); });
    EXPECT_EQ(w.paginaRighe()->value(), 1);
    EXPECT_TRUE(w.rigaGriglia(1).codice->hasFocus());
    EXPECT_EQ(w.rigaGriglia(1).prog->text(), q(" 11"));
    // Row 10 of page 39: the description is there, so the quantity.
    w.paginaRighe()->setValue(39);
    scriviCodice(w, 10, "B1");
    test::attendi([&w] { return w.rigaGriglia(10).quantita->hasFocus(); });
    EXPECT_EQ(w.paginaRighe()->value(), 39);
    EXPECT_TRUE(w.rigaGriglia(10).quantita->hasFocus());
    EXPECT_EQ(w.documento().codici[400], q("B1"));
    EXPECT_EQ(w.documento().codici[10], q("A1"));
}

TEST_F(RigheEmissione, F8ContinuesTheDescriptionOnTheNextRow)
{
    EditoreDocumenti w;
    apri(w);
    scriviCodice(w, 9, "*");
    auto* des9 = w.rigaGriglia(9).des;
    des9->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(des9, q("Consegna al piano"));
    QTest::keyClick(des9, Qt::Key_F8);
    test::attendi([&w] { return w.rigaGriglia(10).des->hasFocus(); });
    EXPECT_EQ(w.documento().codici[10], q("**"));
    EXPECT_EQ(w.rigaGriglia(10).codice->text(), q("**"));
    EXPECT_EQ(w.documento().descrizioni[9], q("Consegna al piano"));
    // On row 10 F8 starts nothing on the next page.
    QTest::keyClicks(w.rigaGriglia(10).des, q("terzo"));
    QTest::keyClick(w.rigaGriglia(10).des, Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_TRUE(w.documento().codici[11].isEmpty());
    EXPECT_EQ(w.documento().descrizioni[10], q("terzo"));
}

TEST_F(RigheEmissione, StockWarningsOnADeliveryNoteOnly)
{
    parametri().segnalaesistenza = parametri().segnaladisponibilita = 1;
    parametri().quantitaautomatica = 0;  // the stock stays in sight
    articolo("C1", "Dado", "8003", 1);
    RecMagazzino a;
    QString iv, pk;
    {
        const VmxHandle ma = bookstest::openArchive(q("ma"));
        ASSERT_EQ(VmxGet(ma, 0, VmxFind, chiaveArticolo(q("01"), q("C1")), iv, pk, a), VmxOk);
        a.esistenza = a.disponibilita = 0;
        ASSERT_EQ(VmxPut(ma, chiaveArticolo(q("01"), q("C1")), a, VmxWrite), VmxOk);
        VmxClose(ma);
    }
    {
        EditoreDocumenti w;
        apri(w, 4);
        fake->clear();
        scriviCodice(w, 1, "C1");
        EXPECT_EQ(fake->messages(), (std::vector<QString>{q("Articolo non esistente in magazzino"),
                                                         q("Articolo non disponibile in magazzino")}));
        EXPECT_EQ(w.esistenza()->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    EditoreDocumenti f;
    test::attiva(f);
    entra(f, 8);
    numera(f, "1");
    parte(f, "Blu Srl");
    f.pagine()->setCurrentIndex(1);
    fake->clear();
    scriviCodice(f, 1, "C1");
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(f.rigaGriglia(1).codice->text(), q("C1"));
}

}  // namespace

namespace {

TEST_F(RigheEmissione, LireEditionWholeLireUnlessForeign)
{
    contesto().sessione.edizione = Edition::Lire;
    EditoreDocumenti w;
    EXPECT_EQ(w.rigaGriglia(1).prezzo->formato().decimali, 0);
    EXPECT_EQ(w.spesa(0)->formato().decimali, 0);
    EXPECT_EQ(w.rigaGriglia(1).quantita->formato().decimali, 3);
    w.estera()->setChecked(true);
    EXPECT_EQ(w.rigaGriglia(1).prezzo->formato().decimali, 2);
    EXPECT_EQ(w.rigaGriglia(10).importo->formato().decimali, 2);
    EXPECT_EQ(w.spesa(3)->formato().decimali, 2);
    w.estera()->setChecked(false);
    EXPECT_EQ(w.rigaGriglia(1).prezzo->formato().decimali, 0);
}

}  // namespace

namespace {

// Alt+N from the number field: the document is cleared and the kind is free
// again, no refusal of the number left behind.
TEST_F(FinestraEmissione, NewDocumentByItsAccessKeyFromTheNumber)
{
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 4);
    ASSERT_TRUE(w.numero()->hasFocus());
    w.nuovoDocumento()->click();  // as its access key does: the focus stays where it is
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w.stato().fase, Fase::ProntoPerTipo);
    EXPECT_TRUE(w.frameTipi()->isEnabled());
    EXPECT_EQ(fake->beeps(), 0);
    EXPECT_FALSE(w.numero()->hasFocus());
}

}  // namespace

namespace {

// Working in warehouse "02", a barcode gives "02"'s record of the article,
// and a code "02" lacks is refused like an unknown one.
TEST_F(RigheEmissione, ABarcodeFindsTheWorkingWarehousesRecord)
{
    parametri().quantitaautomatica = 0;
    RecMagazzino a;
    a.codice = q("A1");
    a.descrizione = q("Vite");
    a.codicebarre = q("8001");
    a.codiva = q("22");
    a.listino[1] = 10;  // priced: leaving its quantity goes on, not back to the price
    a.esistenza = a.disponibilita = 7;
    put(q("ma"), chiaveArticolo(q("02"), q("A1")), a);
    contesto().sessione.codicemagazzino = q("02");
    EditoreDocumenti w;
    apri(w);
    w.perCodice(1)->setChecked(true);
    scriviCodice(w, 1, "8001");
    EXPECT_EQ(w.rigaGriglia(1).codice->text(), q("A1"));
    EXPECT_EQ(w.esistenza()->text(), q("7,00"));
    fake->clear();
    scriviCodice(w, 2, "8002");  // B1 is in warehouse "01" only
    EXPECT_TRUE(w.rigaGriglia(2).codice->text().isEmpty());
    EXPECT_GE(fake->beeps(), 1);
}

}  // namespace

namespace {

// ---- Page 2 "Dati spedizione" ------------------------------------------------------------

// Carriers 0..2 of the parameters (the third without an address), the
// delivery note's counters.
class SpedizioneEmissione : public RigheEmissione {
protected:
    void SetUp() override
    {
        RigheEmissione::SetUp();
        createArchives({"mm"});
        putCounter(q("mm"), 0);
        putCounter(q("xx"), 0);
        parametri().vettore[0] = q("Corriere Bianchi");
        parametri().indirizzovettore[0] = q("Via Po 3");
        parametri().vettore[1] = q("Trasporti Rossi");
        parametri().indirizzovettore[1] = q("Via Roma 1");
        parametri().vettore[2] = q("Verdi");
        parametri().colli[0] = q("Cartoni");
    }
    // Tab until `w` has the focus.
    static void vaiA(QWidget* w)
    {
        for (int i = 0; i < 60 && QApplication::focusWidget() != w; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    static void clic(QListWidget* l, int riga)
    {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
    }
    static void registra(EditoreDocumenti& w)
    {
        w.registra()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(w.registra(), Qt::Key_Space);
        QApplication::processEvents();
    }
};

TEST_F(SpedizioneEmissione, ADeliveryNoteShipsByTheKeyboard)
{
    EditoreDocumenti w;
    apri(w);
    scriviCodice(w, 1, "A1");
    ASSERT_TRUE(w.pagine()->isTabEnabled(2));
    w.pagine()->setCurrentIndex(2);
    w.causale()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.causale()->text(), q("Vendita"));
    vaiA(w.riganote());
    QTest::keyClicks(w.riganote(), q("Consegna al piano"));
    vaiA(w.porto(1));
    QTest::keyClick(w.porto(1), Qt::Key_Down);
    EXPECT_TRUE(w.porto(2)->isChecked());
    EXPECT_FALSE(w.frameVettore()->isEnabled());
    vaiA(w.mezzo(1));  // Tab reaches the chosen option, the arrows choose
    QTest::keyClick(w.mezzo(1), Qt::Key_Down);
    EXPECT_TRUE(w.mezzo(2)->isChecked());
    EXPECT_TRUE(w.frameVettore()->isEnabled());
    vaiA(w.vettori());
    QTest::keyClick(w.vettori(), Qt::Key_Home);
    QTest::keyClick(w.vettori(), Qt::Key_Down);
    test::attendi([&w] { return w.nomeVettore()->text() == q("Trasporti Rossi"); });
    EXPECT_EQ(w.nomeVettore()->text(), q("Trasporti Rossi"));
    EXPECT_EQ(w.viaVettore()->text(), q("Via Roma 1"));
    vaiA(w.colli());
    QTest::keyClicks(w.colli(), q("3"));
    vaiA(w.pesoNetto());
    QTest::keyClicks(w.pesoNetto(), q("12,5"));
    vaiA(w.pesoLordo());
    QTest::keyClicks(w.pesoLordo(), q("14"));
    vaiA(w.aspetto());
    QTest::keyClicks(w.aspetto(), q("Scatole di cartone ondulato"));
    vaiA(w.dataTrasporto());
    EXPECT_EQ(w.dataTrasporto()->testo(), q("20/03/2002"));  // today
    w.dataTrasporto()->setCursorPosition(0);
    QTest::keyClicks(w.dataTrasporto(), q("21032002"));
    vaiA(w.oraTrasporto());
    EXPECT_EQ(w.oraTrasporto()->displayText(), q("__.__"));
    w.oraTrasporto()->setCursorPosition(0);
    QTest::keyClicks(w.oraTrasporto(), q("0830"));
    fake->clear();
    vaiA(w.registra());
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(fake->messages().empty());

    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    const RecDocumenti& d = xx[0].second;
    documentitest::attendiRecordSpedizione(d, q("20020321"));
    EXPECT_EQ(d.riganote, q("Consegna al piano"));
    const Consegne& c = contesto().consegne;
    EXPECT_EQ(c.stampaporto, q("Porto assegnato"));
    EXPECT_EQ(c.stampaspedizione, q("Vettore"));
    EXPECT_EQ(c.stampavettore, q("Trasporti Rossi"));
    EXPECT_EQ(c.stampaviavettore, q("Via Roma 1"));
    EXPECT_EQ(c.stampaaspetto, q("Scatole di cartone o"));
    EXPECT_EQ(c.stampacolli, q("3"));
    EXPECT_EQ(c.stampapesonetto, q("12.5"));
    EXPECT_EQ(c.stampapesolordo, q("14"));
    EXPECT_EQ(c.stampacausale, q("Vendita"));
    EXPECT_EQ(c.stampadatatrasporto, q("21/03/2002"));
    EXPECT_EQ(c.stampaoratrasporto, q("08.30"));
    EXPECT_EQ(w.spedizioneRegistrata().vettore, q("Trasporti Rossi"));

    // Packages, weights and note go; the rest carries over.
    EXPECT_EQ(w.colli()->valore(), 0);
    EXPECT_EQ(w.pesoNetto()->valore(), 0);
    EXPECT_EQ(w.pesoLordo()->valore(), 0);
    EXPECT_TRUE(w.riganote()->text().isEmpty());
    EXPECT_TRUE(w.porto(2)->isChecked());
    EXPECT_TRUE(w.mezzo(2)->isChecked());
    EXPECT_EQ(w.nomeVettore()->text(), q("Trasporti Rossi"));
    EXPECT_EQ(w.aspetto()->currentText(), q("Scatole di cartone ondulato"));
    EXPECT_EQ(w.dataTrasporto()->testo(), q("21/03/2002"));
    EXPECT_EQ(w.oraTrasporto()->displayText(), q("08.30"));
    EXPECT_EQ(w.causale()->text(), q("Vendita"));
}

TEST_F(SpedizioneEmissione, MittenteAfterACarrierKeepsTheBoxesAndStoresNone)
{
    EditoreDocumenti w;
    apri(w);
    scriviCodice(w, 1, "A1");
    w.pagine()->setCurrentIndex(2);
    w.mezzo(2)->click();
    clic(w.vettori(), 1);
    EXPECT_EQ(w.nomeVettore()->text(), q("Trasporti Rossi"));
    // A carrier without an address leaves the address box as it was.
    clic(w.vettori(), 2);
    EXPECT_EQ(w.nomeVettore()->text(), q("Verdi"));
    EXPECT_EQ(w.viaVettore()->text(), q("Via Roma 1"));
    w.mezzo(1)->click();
    EXPECT_FALSE(w.frameVettore()->isEnabled());
    EXPECT_FALSE(w.nomeVettore()->isEnabled());
    EXPECT_EQ(w.nomeVettore()->text(), q("Verdi"));
    registra(w);
    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_EQ(xx[0].second.trasportoamezzo, 1);
    EXPECT_TRUE(xx[0].second.nomevettore.isEmpty());
    EXPECT_TRUE(xx[0].second.indirizzovettore.isEmpty());
    EXPECT_EQ(contesto().consegne.stampaspedizione, q("Mittente"));
    EXPECT_TRUE(contesto().consegne.stampavettore.isEmpty());
    EXPECT_TRUE(contesto().consegne.stampaviavettore.isEmpty());
    EXPECT_EQ(contesto().consegne.stampaoratrasporto, q("__.__"));
}

TEST_F(SpedizioneEmissione, StartDateAndTimeOnLeaving)
{
    EditoreDocumenti w;
    apri(w);
    w.pagine()->setCurrentIndex(2);
    CampoData* data = w.dataTrasporto();
    EXPECT_TRUE(data->testo().isEmpty());
    // The bare mask empties the box without a message.
    data->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(data->testo(), q("20/03/2002"));
    data->clear();
    fake->clear();
    w.oraTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(data->testo().isEmpty());
    EXPECT_TRUE(fake->events.empty());
    // Another year: the message and the focus back, where today comes in again.
    data->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    data->setText(q("15/04/2001"));
    w.oraTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("La data inserita non è valida")});
    test::attendi([data] { return data->hasFocus(); });
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->testo(), q("20/03/2002"));

    struct Caso {
        const char* ora;
        bool buona;
    };
    const Caso casi[] = {{"2599", false}, {"0860", false}, {"0000", true}, {"2359", true}, {"", true}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.ora);
        w.oraTrasporto()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.oraTrasporto()->clear();
        w.oraTrasporto()->setCursorPosition(0);
        QTest::keyClicks(w.oraTrasporto(), q(k.ora));
        fake->clear();
        w.colli()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        test::attendi([&] { return !k.buona ? w.oraTrasporto()->hasFocus() : w.colli()->hasFocus(); });
        EXPECT_EQ(w.oraTrasporto()->hasFocus(), !k.buona);
        EXPECT_EQ(fake->messages(),
                  k.buona ? std::vector<QString>{} : std::vector<QString>{q("L'ora inserita non è valida")});
    }
}

TEST_F(SpedizioneEmissione, TheKindSetsTheReasonAndThePage)
{
    EditoreDocumenti w;
    test::attiva(w);
    entra(w, 5);
    EXPECT_EQ(w.causale()->text(), q("Reso"));
    EXPECT_TRUE(w.pagine()->isTabEnabled(2));
    for (int tipo : {8, 10, 12, 13}) {
        SCOPED_TRACE(tipo);
        w.nuovoDoc();
        entra(w, tipo);
        EXPECT_FALSE(w.pagine()->isTabEnabled(2));
        EXPECT_EQ(w.causale()->text(), q("Vendita"));
    }
    // The carriers listed at the load.
    ASSERT_EQ(w.vettori()->count(), 3);
    EXPECT_EQ(w.aspetto()->itemText(0), q("Cartoni"));
}

TEST_F(RigheEmissione, RegistraStoresTheDocumentAndStampaPrintsItOnce)
{
    conMovimenti();
    EditoreDocumenti w;
    apri(w);
    EXPECT_TRUE(w.registra()->isEnabled());
    scriviCodice(w, 1, "A1");
    w.registra()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_EQ(xx[0].first, q("00000001"));
    EXPECT_EQ(xx[0].second.numerobollavendita, q("00058"));
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
    EXPECT_EQ(w.chiaveRegistrata(), q("00000001"));
    // The editor is empty, "&Stampa" has the focus.
    EXPECT_TRUE(w.documento().codici[1].isEmpty());
    EXPECT_EQ(w.pagine()->currentIndex(), 0);
    EXPECT_TRUE(w.numero()->isEnabled());
    ASSERT_TRUE(w.stampa()->isEnabled());
    EXPECT_TRUE(w.stampa()->hasFocus());
    fake->clear();
    QTest::keyClick(w.stampa(), Qt::Key_Space);
    QApplication::processEvents();
    // No layout for "bv" in these books: the print was tried once.
    const auto m = fake->messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), q("Il modulo di stampa non è registrato")), 1);
    EXPECT_FALSE(w.stampa()->isEnabled());
    EXPECT_TRUE(w.numero()->hasFocus());
}

TEST_F(RigheEmissione, AForeignDocumentByTheKeyboard)
{
    conMovimenti();
    EditoreDocumenti w;
    apri(w);
    scriviCodice(w, 1, "A1");
    const QString importo = w.rigaGriglia(1).importo->text();
    const QString totale = w.totaleFattura()->text();
    w.pagine()->setCurrentIndex(0);
    QApplication::processEvents();
    // The tick opens the code and the rate; clearing it keeps what was typed.
    w.estera()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.estera(), Qt::Key_Space);
    ASSERT_TRUE(w.estera()->isChecked());
    EXPECT_TRUE(w.siglaValuta()->isEnabled());
    EXPECT_TRUE(w.cambio()->isEnabled());
    w.siglaValuta()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.siglaValuta(), q("DEM"));
    w.estera()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.estera(), Qt::Key_Space);
    EXPECT_FALSE(w.siglaValuta()->isEnabled());
    EXPECT_FALSE(w.cambio()->isEnabled());
    EXPECT_EQ(w.siglaValuta()->text(), q("DEM"));
    QTest::keyClick(w.estera(), Qt::Key_Space);
    // No rate: refused, the focus on the rate, the grid and totals as typed.
    fake->clear();
    w.registra()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non è stato inserito il cambio")});
    EXPECT_TRUE(w.cambio()->hasFocus());
    EXPECT_EQ(w.pagine()->currentIndex(), 0);
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
    EXPECT_EQ(w.rigaGriglia(1).importo->text(), importo);
    EXPECT_EQ(w.totaleFattura()->text(), totale);
    // A rate takes no sign and 6 decimals.
    QTest::keyClick(w.cambio(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.cambio(), q("-1,5000001"));
    QTest::keyClick(w.cambio(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w.cambio()->valore(), 1.5);
    w.registra()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    const RecDocumenti& d = xx[0].second;
    EXPECT_EQ(d.valutaestera, 1);
    EXPECT_DOUBLE_EQ(d.cambio, 1.5);
    EXPECT_EQ(d.siglavaluta, q("DEM"));
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_DOUBLE_EQ(mm[0].second.valore,
                     multiplyRatioRound(Money::fromDouble(d.importo[1]), 3, 2, Rounding::CentHalfUp).toDouble());
    // A registration leaves the currency for the print; a new document clears it.
    EXPECT_TRUE(w.estera()->isChecked());
    EXPECT_EQ(w.siglaValuta()->text(), q("DEM"));
    w.nuovoDocumento()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.estera()->isChecked());
    EXPECT_TRUE(w.siglaValuta()->text().isEmpty());
    EXPECT_TRUE(w.cambio()->text().isEmpty());
}

TEST_F(RigheEmissione, ARefusalKeepsTheDocumentAndTurnsTheGrid)
{
    EditoreDocumenti w;
    apri(w);
    w.rigaGriglia(3).des->setText(q("senza codice"));
    w.rigaGriglia(3).des->setFocus(Qt::TabFocusReason);
    w.registra()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    fake->clear();
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->messages()[0], q("Non è stato inserito il codice"));
    EXPECT_TRUE(w.rigaGriglia(3).codice->hasFocus());
    EXPECT_TRUE(all<RecDocumenti>(q("xx")).empty());
}

TEST_F(FinestraEmissione, EveryKindThatPostsCanBeRegistered)
{
    for (const auto& [tipo, abilitato] : {std::pair{8, true}, {9, true}, {13, true}, {10, true}}) {
        SCOPED_TRACE(tipo);
        EditoreDocumenti w;
        test::attiva(w);
        entra(w, tipo);
        EXPECT_EQ(w.registra()->isEnabled(), abilitato);
    }
}

TEST_F(RigheEmissione, RegistraPostsAnInvoice)
{
    createArchives({"mm", "fa", "ag"});
    putCounter(q("xx"), 0);
    putCounter(q("agente"), 0);
    EditoreDocumenti w;
    apri(w, 8);
    scriviCodice(w, 1, "A1");
    w.registra()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_EQ(xx[0].second.numeroregistrazione, q("42"));
    // Blu Srl debited 10,98 (9,00 and its VAT), "Ricavi A" and the VAT credited.
    std::vector<std::pair<QString, double>> linee;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
        linee.emplace_back(l.sottoconto, l.dare - l.avere);
    EXPECT_EQ(linee, (std::vector<std::pair<QString, double>>{{q("00130"), 10.98}, {q("00060"), -9}, {q("00012"), -1.98}}));
    EXPECT_EQ(all<RecIvaVendite>(q("iv")).size(), 1u);
    EXPECT_EQ(all<RecFatt>(q("fa")).size(), 1u);
    EXPECT_TRUE(w.stampa()->hasFocus());
}

}  // namespace
