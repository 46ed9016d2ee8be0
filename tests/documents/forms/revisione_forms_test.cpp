#include "company/parameters.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/forms/editore.h"
#include "documents/forms/registration.h"
#include "ledger/forms/campoconto.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"
#include "warehouse/forms/campoarticolo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;

// The revision window on the documents' books: invoice 12 of register 1
// (record 30) for Rossi Mario, delivery note 57 (record 31) of article A.
class FinestraRevisione : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma", "mm"});
        parametriPrima_ = parametri();
        parametri() = RecParametri{};
        parametri().vettore[3] = q("Celere Srl");
        contesto().sessione.codicemagazzino = q("01");
        putCondition(q("0002"), q("Contanti"), QString(), 0, 0);
        RecPianoConti c = account(q("00101"));
        c.destinazionenome[1] = q("Sede");
        c.destinazionenome[2] = q("Magazzino Sud");
        c.scontocassa = 3;
        c.condizionepagamento = q("Contanti");
        put(q("pc"), q("00101"), c);
        RecMagazzino a;
        a.codice = q("A");
        a.codiva = q("22");
        a.contropartita = q("00060");
        a.esistenzainiziale = 5;
        a.scarico = 5;
        a.valorescarico = 50;
        put(q("ma"), chiaveArticolo(q("01"), q("A")), a);
        RecMagazzino b;
        b.codice = q("B");
        b.esistenzainiziale = 3;
        b.esistenza = b.disponibilita = 3;
        put(q("ma"), chiaveArticolo(q("01"), q("B")), b);
        RecMovimMagazzino m;
        m.tipo = q("sc");
        m.codicearticolo = q("A");
        m.quantita = 5;
        m.valore = 50;
        put(q("mm"), q("00000101"), m);

        RecDocumenti f = documento(6, "100012");
        f.destinazione = 2;
        f.scontocassa = 2.5;
        f.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m.");
        f.spesetrasporto = 20;
        for (int n = 1; n <= 12; ++n)
            riga(f, n, "A", 1, 10);
        put(q("xx"), chiaveNumerata(30), f);
        RecDocumenti b57 = documento(4, "00057");
        riga(b57, 1, "A", 5, 10);
        b57.movimentomagazzino[1] = q("00000101");
        b57.trasportoamezzo = 2;
        b57.nomevettore = q("Celere Srl");
        b57.datatrasporto = q("20020316");
        put(q("xx"), chiaveNumerata(31), b57);
    }
    void TearDown() override
    {
        parametri() = parametriPrima_;
        LibriDocumenti::TearDown();
    }
    static RecDocumenti documento(int indice, const char* numero)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20020315");
        r.registro = q("1");
        r.cliente = q("00101");
        r.codicemagazzino = q("01");
        return r;
    }
    static void riga(RecDocumenti& r, int n, const char* codice, double quantita, double prezzo)
    {
        const auto i = std::size_t(n);
        r.codicearticolo[i] = q(codice);
        r.descrizione[i] = q("Riga ") + QString::number(n);
        r.quantita[i] = quantita;
        r.prezzo[i] = prezzo;
        r.importo[i] = quantita * prezzo;
        r.codiva[i] = q("22");
        r.totalemerce += quantita * prezzo;
    }
    // The kind clicked, then the number typed and left by Tab.
    static void apri(EditoreDocumenti& w, int tipo, const char* numero)
    {
        w.tipo(tipo)->click();
        w.registro()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.numero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(w.numero(), q(numero));
        QTest::keyClick(w.numero(), Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The window shown and the document opened; false when it did not open.
    static bool aperto(EditoreDocumenti& w, int tipo, const char* numero)
    {
        test::attiva(w);
        apri(w, tipo, numero);
        return w.statoRevisione().fase == FaseRevisione::Aperto;
    }
    RecParametri parametriPrima_;
};

TEST_F(FinestraRevisione, RegisteredAndLoadedWithoutTheIssueTools)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("REVDOC")));
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    EXPECT_EQ(w.objectName(), q("REVDOC"));
    EXPECT_EQ(w.windowTitle(), q("Revisione documenti"));
    for (QPushButton* b : {w.nuovoDocumento(), w.ordina(), w.schema(), w.nuovoArticolo()})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_TRUE(w.data()->text().remove(QLatin1Char('/')).trimmed().isEmpty());
    EXPECT_EQ(w.registro()->text(), q("1"));
    ASSERT_EQ(w.scontoCassa()->count(), 40);
    EXPECT_EQ(w.scontoCassa()->currentText(), q("0"));
    EXPECT_FALSE(w.pagine()->isTabEnabled(1));
    EXPECT_FALSE(w.stampa()->isEnabled());
    EXPECT_TRUE(w.annulla()->isEnabled());
}

TEST_F(FinestraRevisione, AnInvoiceOpenedByTheKeyboard)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(w, 8, "12"));
    EXPECT_EQ(w.revisione().chiave, q("00000030"));
    EXPECT_EQ(w.data()->testo(), q("15/03/2002"));
    EXPECT_EQ(w.registro()->text(), q("1"));
    EXPECT_EQ(w.parte()->text(), q("Rossi Mario"));
    EXPECT_EQ(w.destinazione()->value(), 2);
    EXPECT_EQ(w.nomeDestinazione()->text(), q("Magazzino Sud"));
    EXPECT_EQ(w.scontoCassa()->currentText(), q("2.5"));
    EXPECT_EQ(w.pagamento()->currentText(), q("Ricevuta bancaria 30/60 gg. f.m."));
    EXPECT_EQ(w.spesa(0)->valore(), 20);
    EXPECT_EQ(w.paginaRighe()->value(), 0);
    EXPECT_EQ(w.rigaGriglia(1).codice->text(), q("A"));
    EXPECT_EQ(w.rigaGriglia(10).des->text(), q("Riga 10"));
    EXPECT_EQ(w.totaleMerce()->text(), q("120,00"));
    // 120,00 less 2,5 % = 117,00; transport 20,00 on no slot of its own.
    EXPECT_FALSE(w.totaleFattura()->text().isEmpty());
    EXPECT_FALSE(w.numero()->isEnabled());
    EXPECT_FALSE(w.registro()->isEnabled());
    EXPECT_FALSE(w.tipo(4)->isEnabled());
    EXPECT_TRUE(w.tipo(8)->isChecked());
    EXPECT_TRUE(w.annulla()->isEnabled());
    EXPECT_FALSE(w.pagine()->isTabEnabled(2));
    w.paginaRighe()->setValue(1);
    EXPECT_EQ(w.rigaGriglia(2).codice->text(), q("A"));
    EXPECT_EQ(w.rigaGriglia(3).codice->text(), QString());
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(FinestraRevisione, ARefusedNumberIsEmptiedWhenTheBoxIsEntered)
{
    RecDocumenti r = documento(4, "00058");
    r.numerofattura = q("riep.");
    put(q("xx"), chiaveNumerata(32), r);
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    test::attiva(w);
    apri(w, 4, "58");
    EXPECT_EQ(fake->lastMessage(), q("Non è possibile revisionare il documento selezionato"));
    test::attendi([&w] { return w.numero()->hasFocus(); });
    EXPECT_TRUE(w.numero()->hasFocus());
    EXPECT_TRUE(w.numero()->text().isEmpty());
    EXPECT_EQ(w.statoRevisione().fase, FaseRevisione::AttesaNumero);
    // An empty box left opens nothing.
    fake->clear();
    QTest::keyClick(w.numero(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(fake->beeps(), 0);
    EXPECT_EQ(w.statoRevisione().fase, FaseRevisione::AttesaNumero);
}

TEST_F(FinestraRevisione, AvailabilityByKind)
{
    struct Caso {
        int tipo;
        bool spese, spedizione;
        const char* etichetta;
        const char* nuova;
    };
    for (const Caso& c : {Caso{13, false, false, "Cliente", "N&uovo cliente"},
                          Caso{8, true, false, "Cliente", "N&uovo cliente"},
                          Caso{10, true, false, "Cliente", "N&uovo cliente"},
                          Caso{12, true, false, "Fornitore", "N&uovo fornitore"},
                          Caso{5, true, true, "Fornitore", "N&uovo fornitore"},
                          Caso{6, true, true, "Cliente/fornitore", "N&uovo cliente"}}) {
        SCOPED_TRACE(c.tipo);
        EditoreDocumenti w(nullptr, ModoEditore::Revisione);
        test::attiva(w);
        w.tipo(c.tipo)->click();
        w.numero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(w.frameValuta()->isEnabled(), c.spese);
        EXPECT_EQ(w.spesa(0)->isEnabled(), c.spese);
        EXPECT_EQ(w.scontoCassa()->isEnabled(), c.spese);
        EXPECT_TRUE(w.pagine()->isTabEnabled(1));
        EXPECT_EQ(w.pagine()->isTabEnabled(2), c.spedizione);
        EXPECT_EQ(w.etichettaParte()->text(), q(c.etichetta));
        EXPECT_EQ(w.nuovaParte()->text(), q(c.nuova));
        EXPECT_EQ(w.causale()->text(), c.tipo == 5 ? q("Reso") : q("Vendita"));
    }
}

TEST_F(FinestraRevisione, StockFiguresOfAnArticleTheNoteStored)
{
    parametri().segnalaesistenza = 1;
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(w, 4, "57"));
    w.pagine()->setCurrentIndex(1);
    QApplication::processEvents();
    // Its code left again: stock as the take-back leaves it, no warning.
    auto lascia = [&w](int r, const char* codice) {
        QWidget* c = w.rigaGriglia(r).codice;
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.rigaGriglia(r).codice->setText(q(codice));
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
    };
    lascia(1, "A");
    EXPECT_EQ(w.esistenza()->text(), q("5,00"));
    EXPECT_EQ(w.disponibile()->text(), q("5,00"));
    EXPECT_TRUE(fake->messages().empty());
    lascia(2, "B");
    EXPECT_EQ(w.esistenza()->text(), q("3,00"));
    // Nothing of it was written.
    for (const auto& [k, a] : all<RecMagazzino>(q("ma")))
        if (k == chiaveArticolo(q("01"), q("A"))) {
            EXPECT_EQ(a.esistenza, 0);
        }
}

TEST_F(FinestraRevisione, TheTransportDateKeepsItsDateWhenEntered)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(w, 4, "57"));
    EXPECT_TRUE(w.mezzo(2)->isChecked());
    EXPECT_EQ(w.nomeVettore()->text(), q("Celere Srl"));
    ASSERT_NE(w.vettori()->currentItem(), nullptr);
    EXPECT_EQ(w.vettori()->currentItem()->text(), q("Celere Srl"));
    w.pagine()->setCurrentIndex(2);
    w.dataTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.dataTrasporto()->testo(), q("16/03/2002"));
    w.oraTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.datiSpedizione().datatrasporto, q("16/03/2002"));
}

TEST_F(FinestraRevisione, ChangeFormAlsoForAnEmptyBoxAndAnnullaClosesWritingNothing)
{
    test::OspiteProva ospite;
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    test::attiva(w);
    w.tipo(6)->click();
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w.variaDati()->click();
    ASSERT_FALSE(ospite.mostrate.empty());
    EXPECT_EQ(ospite.mostrate.back(), q("VARCLI"));
    EXPECT_TRUE(ospite.spente.empty());

    const auto xx = all<RecDocumenti>(q("xx"));
    const auto ma = all<RecMagazzino>(q("ma"));
    auto* finestra = new EditoreDocumenti(nullptr, ModoEditore::Revisione);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(aperto(*finestra, 4, "57"));
    finestra->rigaGriglia(1).quantita->setValore(2);
    ASSERT_TRUE(finestra->annulla()->isEnabled());
    QPointer<EditoreDocumenti> guardia(finestra);
    finestra->annulla()->click();
    test::attendi([&] { return guardia.isNull(); });
    EXPECT_TRUE(guardia.isNull());
    EXPECT_TRUE(ospite.spente.empty());
    const auto xxDopo = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), xxDopo.size());
    for (std::size_t i = 0; i < xx.size(); ++i)
        EXPECT_TRUE(RecDocumenti::type().equal(xx[i].second, xxDopo[i].second));
    const auto maDopo = all<RecMagazzino>(q("ma"));
    ASSERT_EQ(ma.size(), maDopo.size());
    for (std::size_t i = 0; i < ma.size(); ++i)
        EXPECT_TRUE(RecMagazzino::type().equal(ma[i].second, maDopo[i].second));
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
}

}  // namespace

namespace {

TEST_F(FinestraRevisione, RegistraWritesTheRevisedNoteAndStampaPrintsItOnce)
{
    putCounter(q("mm"), 101);
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(w, 4, "57"));
    w.pagine()->setCurrentIndex(1);
    QApplication::processEvents();
    CampoImporto* quantita = w.rigaGriglia(1).quantita;
    quantita->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    quantita->selectAll();
    QTest::keyClicks(quantita, q("3"));
    QTest::keyClick(quantita, Qt::Key_Tab);
    QApplication::processEvents();
    w.registra()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 2u);
    EXPECT_EQ(xx[1].first, q("00000031"));
    EXPECT_EQ(xx[1].second.quantita[1], 3);
    EXPECT_EQ(xx[1].second.movimentomagazzino[1], q("00000102"));
    EXPECT_EQ(w.statoRevisione().fase, FaseRevisione::Registrato);
    EXPECT_TRUE(w.numero()->isEnabled());
    EXPECT_TRUE(w.numero()->text().isEmpty());
    EXPECT_TRUE(w.tipo(1)->isEnabled());
    ASSERT_TRUE(w.stampa()->isEnabled());
    EXPECT_TRUE(w.stampa()->hasFocus());
    EXPECT_EQ(contesto().consegne.stampaspedizione, q("Vettore"));
    EXPECT_EQ(contesto().consegne.stampavettore, q("Celere Srl"));
    // A second click does nothing.
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
    fake->clear();
    QTest::keyClick(w.stampa(), Qt::Key_Space);
    QApplication::processEvents();
    const ConsegnaStampa& c = w.consegnaStampata();
    EXPECT_EQ(c.chiavedocumento, q("00000031"));
    EXPECT_EQ(c.stampatipo, q("bv"));
    EXPECT_EQ(c.stampaanteprima, 0);
    EXPECT_EQ(c.stampaestera, 0);
    EXPECT_EQ(c.spedizione.vettore, q("Celere Srl"));
    const auto m = fake->messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), q("Il modulo di stampa non è registrato")), 1);
    EXPECT_FALSE(w.stampa()->isEnabled());
    EXPECT_TRUE(w.numero()->hasFocus());
}

TEST_F(FinestraRevisione, ANoteWithoutShippingHandsEmptyShippingAndInvoicesRegister)
{
    putCounter(q("mm"), 101);
    RecDocumenti bc = documento(11, "00009");
    bc.cliente = q("00102");
    bc.trasportoamezzo = 2;
    bc.nomevettore = q("Celere Srl");
    riga(bc, 1, "B", 1, 10);
    put(q("xx"), chiaveNumerata(33), bc);
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(w, 12, "9"));
    ASSERT_TRUE(w.registra()->isEnabled());
    w.registra()->click();
    QApplication::processEvents();
    ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Registrato);
    w.stampa()->click();
    const Spedizione& s = w.consegnaStampata().spedizione;
    for (const QString* v : {&s.porto, &s.spedizione, &s.vettore, &s.viavettore, &s.aspetto, &s.colli, &s.pesonetto,
                             &s.pesolordo, &s.causale, &s.datatrasporto, &s.oratrasporto})
        EXPECT_TRUE(v->isEmpty());
    // Its movement was missing at the opening: told then, not again.
    const auto m = fake->messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), q("Non è stato trovato il movimento di magazzino corrispondente")), 1);
    // Invoices, credit notes and receipts register as every other kind.
    for (int tipo : {8, 9, 10, 13}) {
        SCOPED_TRACE(tipo);
        EditoreDocumenti v(nullptr, ModoEditore::Revisione);
        test::attiva(v);
        v.tipo(tipo)->click();
        v.numero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(v.registra()->isEnabled());
    }
}

}  // namespace

namespace {

TEST_F(FinestraRevisione, RegisterPagesAndActivation)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    test::attiva(w);
    w.tipo(8)->click();
    for (const char* r : {"", "0", "x"}) {
        SCOPED_TRACE(r);
        w.registro()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.registro()->setText(q(r));
        w.tipo(8)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(w.registro()->text(), q("1"));
    }
    RecDocumenti lungo = documento(4, "00070");
    for (int n = 1; n <= 400; ++n)
        riga(lungo, n, "A", 1, 1);
    put(q("xx"), chiaveNumerata(40), lungo);
    EditoreDocumenti b(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(b, 4, "70"));
    b.paginaRighe()->setValue(39);
    EXPECT_EQ(b.rigaGriglia(1).prog->text().trimmed(), q("391"));
    EXPECT_EQ(b.rigaGriglia(10).prog->text().trimmed(), q("400"));
    EXPECT_EQ(b.rigaGriglia(10).des->text(), q("Riga 400"));
    EXPECT_EQ(b.totaleMerce()->text(), q("400,00"));

    // Coming back: destination 1, the document's cash discount kept.
    EditoreDocumenti f(nullptr, ModoEditore::Revisione);
    test::attiva(f);
    apri(f, 8, "12");
    ASSERT_EQ(f.destinazione()->value(), 2);
    f.attivazione();
    EXPECT_EQ(f.destinazione()->value(), 1);
    EXPECT_EQ(f.nomeDestinazione()->text(), q("Sede"));
    EXPECT_EQ(f.scontoCassa()->currentText(), q("2.5"));
}

}  // namespace

namespace {

// Line entry in the revision window: delivery note 57 open on its lines'
// page, articles "A1" (barcode 8001) and "B1" (8002) beside A and B.
class RigheRevisione : public FinestraRevisione {
protected:
    void SetUp() override
    {
        FinestraRevisione::SetUp();
        articolo("A1", "Vite", "8001");
        articolo("B1", "Bullone", "8002");
    }
    void articolo(const char* codice, const char* descrizione, const char* barre)
    {
        RecMagazzino a;
        a.codice = q(codice);
        a.descrizione = q(descrizione);
        a.codicebarre = q(barre);
        a.codiva = q("22");
        a.esistenza = a.disponibilita = 5;
        put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
    }
    void apriRighe(EditoreDocumenti& w, const char* numero = "57")
    {
        ASSERT_TRUE(aperto(w, 4, numero));
        w.pagine()->setCurrentIndex(1);
        // The page puts the focus in row 1's code: left once, its lookup done.
        entra(w.paginaRighe());
        QApplication::processEvents();
    }
    static void entra(QWidget* c)
    {
        QApplication::processEvents();  // the focus the last box sent on goes first
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    static void scrivi(QLineEdit* c, const char* testo)
    {
        entra(c);
        c->selectAll();
        if (*testo)
            QTest::keyClicks(c, q(testo));
        else
            QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    static void mostraDiNuovo(EditoreDocumenti& w)
    {
        const int p = w.paginaRighe()->value();
        w.paginaRighe()->setValue(p + 1);
        w.paginaRighe()->setValue(p);
    }
};

TEST_F(RigheRevisione, DiscountsAsTypedThenAsShown)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    apriRighe(w);
    struct Caso {
        const char* testo;
        const char* tenuto;  // what the box takes of it
        int valore;
        const char* mostrato;  // once the page is shown again
        const char* importo;
    };
    for (const Caso& c : {Caso{"2.5", "2.5", 2, "+2", "51,00"}, Caso{"3.5", "3.5", 4, "+4", "52,00"},
                          Caso{"-5", "-5", -5, "-5", "47,50"}, Caso{"5", "5", 5, "+5", "52,50"},
                          Caso{"abc", "+5", 5, "+5", "52,50"}}) {  // letters are refused: the value stays
        SCOPED_TRACE(c.testo);
        scrivi(w.rigaGriglia(1).sconti[0], c.testo);
        EXPECT_EQ(w.documento().sconti1[1], c.valore);
        EXPECT_EQ(w.rigaGriglia(1).sconti[0]->text(), q(c.tenuto));
        EXPECT_EQ(w.totaleMerce()->text(), q(c.importo));
        mostraDiNuovo(w);
        EXPECT_EQ(w.rigaGriglia(1).sconti[0]->text(), q(c.mostrato));
    }
}

// The note made from a confirmation of 5: the take-back gives the stock back
// and commits it again, so nothing is available.
TEST_F(RigheRevisione, ANoteFromAConfirmationShowsNothingAvailableInRed)
{
    RecDocumenti b = documento(4, "00058");
    riga(b, 1, "A", 5, 10);
    b.movimentomagazzino[1] = q("00000101");
    b.numeroconferma = q("00012");
    put(q("xx"), chiaveNumerata(32), b);
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    apriRighe(w, "58");
    scrivi(w.rigaGriglia(1).codice, "A");
    EXPECT_EQ(w.esistenza()->text(), q("5,00"));
    EXPECT_EQ(w.disponibile()->text(), q("0,00"));
    EXPECT_EQ(w.disponibile()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(w.esistenza()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(RigheRevisione, TheAmountBoxRefusesAndSendsTheFocusToThePages)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    apriRighe(w);
    scrivi(w.rigaGriglia(2).codice, "*");
    struct Caso {
        int riga;
        const char* messaggio;
    };
    for (const Caso& c :
         {Caso{3, "Non è stato inserito il codice"}, Caso{2, "Non è possibile inserire l'importo"},
          Caso{1, "Non è possibile inserire un importo quando è stata già inserita la quantità o il prezzo o lo sconto"}}) {
        SCOPED_TRACE(c.riga);
        fake->clear();
        entra(w.rigaGriglia(c.riga).importo);
        ASSERT_EQ(fake->messages(), std::vector<QString>{q(c.messaggio)});
        EXPECT_EQ(fake->events.back().title, q("Errore"));
        EXPECT_EQ(fake->events.back().icon, Icon::Exclamation);
        EXPECT_GE(fake->beeps(), 1);
        test::attendi([&w] { return w.paginaRighe()->hasFocus(); });
        EXPECT_TRUE(w.paginaRighe()->hasFocus());
    }
}

TEST_F(RigheRevisione, F8OnRowNineMakesRowTenAContinuation)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    apriRighe(w);
    scrivi(w.rigaGriglia(9).codice, "*");
    QLineEdit* des9 = w.rigaGriglia(9).des;
    entra(des9);
    QTest::keyClicks(des9, q("Consegna al piano"));
    QTest::keyClick(des9, Qt::Key_F8);
    test::attendi([&w] { return w.rigaGriglia(10).des->hasFocus(); });
    EXPECT_TRUE(w.rigaGriglia(10).des->hasFocus());
    EXPECT_EQ(w.rigaGriglia(10).codice->text(), q("**"));
    EXPECT_EQ(w.documento().codici[10], q("**"));
    EXPECT_EQ(w.documento().descrizioni[9], q("Consegna al piano"));
}

TEST_F(RigheRevisione, ABarcodeBecomesTheArticleCode)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    apriRighe(w);
    w.perCodice(1)->setChecked(true);
    scrivi(w.rigaGriglia(2).codice, "8002");
    EXPECT_EQ(w.rigaGriglia(2).codice->text(), q("B1"));
    EXPECT_EQ(w.rigaGriglia(2).des->text(), q("Bullone"));
    EXPECT_EQ(w.documento().codici[2], q("B1"));
}

TEST_F(RigheRevisione, TheAutomaticQuantityTurnsToTheLastPageAndStopsThere)
{
    parametri().quantitaautomatica = 1;
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    apriRighe(w);
    w.paginaRighe()->setValue(38);
    scrivi(w.rigaGriglia(10).codice, "A1");
    test::attendi([&w] { return w.rigaGriglia(1).codice->hasFocus(); });
    EXPECT_EQ(w.paginaRighe()->value(), 39);
    EXPECT_TRUE(w.rigaGriglia(1).codice->hasFocus());
    EXPECT_EQ(w.documento().codici[390], q("A1"));
    EXPECT_EQ(w.documento().quantitarighe[390], 1);
    // Row 10 of page 39: no page after it, the description is there: the quantity.
    scrivi(w.rigaGriglia(10).codice, "B1");
    test::attendi([&w] { return w.rigaGriglia(10).quantita->hasFocus(); });
    EXPECT_EQ(w.paginaRighe()->value(), 39);
    EXPECT_TRUE(w.rigaGriglia(10).quantita->hasFocus());
    EXPECT_EQ(w.documento().codici[400], q("B1"));
    // An article without a description there: its description box.
    scrivi(w.rigaGriglia(10).codice, "");
    EXPECT_TRUE(w.documento().codici[400].isEmpty());
    scrivi(w.rigaGriglia(10).codice, "A");
    test::attendi([&w] { return w.rigaGriglia(10).des->hasFocus(); });
    EXPECT_TRUE(w.rigaGriglia(10).des->hasFocus());
    EXPECT_EQ(w.paginaRighe()->value(), 39);
    EXPECT_EQ(w.documento().codici[400], q("A"));
}

TEST_F(RigheRevisione, AChangedTextLineOnRowTenKeepsThePage)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    apriRighe(w);
    scrivi(w.rigaGriglia(10).codice, "*");
    QLineEdit* des = w.rigaGriglia(10).des;
    entra(des);
    QTest::keyClicks(des, q("Fragile"));
    QTest::keyClick(des, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w.paginaRighe()->value(), 0);
    EXPECT_EQ(w.documento().descrizioni[10], q("Fragile"));
    EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(QApplication::focusWidget(), w.rigaGriglia(1).codice);
    // On row 9 the same moves on to row 10's code.
    scrivi(w.rigaGriglia(9).codice, "*");
    QLineEdit* des9 = w.rigaGriglia(9).des;
    entra(des9);
    QTest::keyClicks(des9, q("Alto"));
    QTest::keyClick(des9, Qt::Key_Tab);
    test::attendi([&w] { return w.rigaGriglia(10).codice->hasFocus(); });
    EXPECT_TRUE(w.rigaGriglia(10).codice->hasFocus());
}

}  // namespace

namespace {

TEST_F(FinestraRevisione, TheSameCounterpartLeftAgainTakesItsOwnChoices)
{
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    test::attiva(w);
    apri(w, 8, "12");
    ASSERT_EQ(w.destinazione()->value(), 2);
    ASSERT_EQ(w.scontoCassa()->currentText(), q("2.5"));
    w.parte()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(w.parte(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w.destinazione()->value(), 1);
    EXPECT_EQ(w.nomeDestinazione()->text(), q("Sede"));
    EXPECT_EQ(w.scontoCassa()->currentText(), q("3"));
    EXPECT_EQ(w.pagamento()->currentText(), q("Contanti"));
}

TEST_F(FinestraRevisione, TheCounterpartByKindGroup)
{
    struct Caso {
        int tipo;
        const char* nome;
        bool preso;
    };
    for (const Caso& c : {Caso{6, "Rossi Mario", true}, Caso{6, "Alfa Srl", true}, Caso{6, "Verdi", true},
                          Caso{6, "Banca", false}, Caso{13, "Banca", true}, Caso{13, "Alfa Srl", true},
                          Caso{5, "Alfa Srl", true}, Caso{11, "Verdi", true}, Caso{12, "Rossi Mario", false},
                          Caso{4, "Alfa Srl", false}, Caso{4, "Rossi Mario", true}}) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.nome);
        EditoreDocumenti w(nullptr, ModoEditore::Revisione);
        test::attiva(w);
        w.tipo(c.tipo)->click();
        w.numero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.parte()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        fake->clear();
        QTest::keyClicks(w.parte(), q(c.nome));
        QTest::keyClick(w.parte(), Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(w.documento().conto.descrizione == q(c.nome), c.preso);
        EXPECT_EQ(fake->beeps() > 0, !c.preso);
        if (!c.preso) {
            test::attendi([&w] { return w.parte()->hasFocus(); });
            EXPECT_TRUE(w.parte()->hasFocus());
        }
    }
}

TEST_F(FinestraRevisione, ACreditNotesReferenceTakesDigitsOnly)
{
    for (int tipo : {10, 4}) {
        SCOPED_TRACE(tipo);
        EditoreDocumenti w(nullptr, ModoEditore::Revisione);
        test::attiva(w);
        w.tipo(tipo)->click();
        w.numero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w.riferimentoNumero()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        fake->clear();
        QTest::keyClicks(w.riferimentoNumero(), q("12a/3"));
        EXPECT_EQ(w.riferimentoNumero()->text(), tipo == 10 ? q("123") : q("12a/3"));
        EXPECT_EQ(fake->beeps(), tipo == 10 ? 2 : 0);
    }
}

}  // namespace

namespace {

// Tab from the last box of the shown page reaches "&Registra", "&Stampa"
// (when usable) and "&Annulla", then the tab strip, then a box of the same
// page again: never a box of a hidden page nor the number box. On the lines'
// page the four charges come right before the buttons.
TEST_F(FinestraRevisione, TheTabOrderFollowsTheShownPage)
{
    putCounter(q("mm"), 101);
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(w, 4, "57"));
    ASSERT_FALSE(w.stampa()->isEnabled());
    QWidget* striscia = w.pagine()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(striscia, nullptr);
    auto nome = [](QWidget* x) { return x ? x->objectName().toStdString() : std::string("none"); };
    // The focus after each of `n` Tabs from `da`.
    auto avanti = [&](QWidget* da, std::size_t n) {
        // Twice: a code box the page gave the focus to sends it on when left.
        for (int volta = 0; volta < 2; ++volta) {
            da->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QApplication::processEvents();
        }
        std::vector<QWidget*> visti;
        for (std::size_t i = 0; i < n; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QApplication::processEvents();
            visti.push_back(QApplication::focusWidget());
        }
        return visti;
    };
    struct Caso {
        int pagina;
        QWidget* ultimo;
        std::vector<QWidget*> attesi;
    };
    const Caso casi[] = {
        {0, w.riferimentoData(), {w.mostraScheda(), w.variaDati(), w.nuovaParte(), w.registra(), w.annulla(), striscia}},
        {1, w.paginaRighe(),
         {w.perCodice(0), w.spesa(0), w.spesa(1), w.spesa(2), w.spesa(3), w.scontoCassa(), w.registra(), w.annulla(),
          striscia}},
        {2, w.aspetto(), {w.registra(), w.annulla(), striscia}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pagina);
        w.pagine()->setCurrentIndex(c.pagina);
        QApplication::processEvents();
        const std::vector<QWidget*> visti = avanti(c.ultimo, c.attesi.size() + 1);
        for (std::size_t i = 0; i < c.attesi.size(); ++i)
            EXPECT_EQ(visti[i], c.attesi[i]) << i << ": " << nome(visti[i]) << " for " << nome(c.attesi[i]);
        // From the strip: a box of the same page.
        EXPECT_EQ(w.pagine()->currentIndex(), c.pagina);
        EXPECT_TRUE(w.pagine()->currentWidget()->isAncestorOf(visti.back())) << nome(visti.back());
        EXPECT_NE(visti.back(), w.numero());
    }

    // Registered: "&Stampa" holds the focus and is among the buttons.
    w.pagine()->setCurrentIndex(0);
    w.registra()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.registra(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Registrato);
    ASSERT_TRUE(w.stampa()->isEnabled());
    const std::vector<QWidget*> visti = avanti(w.registra(), 3);
    EXPECT_EQ(visti, (std::vector<QWidget*>{w.stampa(), w.annulla(), striscia}));
}

}  // namespace

namespace {

// A document opened and changed (a line, a charge, the counterpart) and the
// window closed by "&Annulla", by its close box or with the program: no
// archive is written at any time; Esc leaves the window open.
TEST_F(FinestraRevisione, ClosedAnyWayAfterChangesWritesNothing)
{
    int scritture = 0;
    testhooks::setHook([&scritture](testhooks::Point p, int) {
        if (p == testhooks::Point::SingleWrite || p == testhooks::Point::UnitWrite)
            ++scritture;
        return 0;
    });
    enum class Chiusura { Annulla, CasellaChiusura, FineProgramma };
    for (Chiusura come : {Chiusura::Annulla, Chiusura::CasellaChiusura, Chiusura::FineProgramma}) {
        SCOPED_TRACE(int(come));
        auto* w = new EditoreDocumenti(nullptr, ModoEditore::Revisione);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<EditoreDocumenti> guardia(w);
        ASSERT_TRUE(aperto(*w, 4, "57"));
        w->pagine()->setCurrentIndex(1);
        QApplication::processEvents();
        CampoImporto* quantita = w->rigaGriglia(1).quantita;
        quantita->setFocus(Qt::TabFocusReason);
        quantita->selectAll();
        QTest::keyClicks(quantita, q("2"));
        w->spesa(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->spesa(0), q("15"));
        w->spesa(1)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w->pagine()->setCurrentIndex(0);
        w->parte()->setFocus(Qt::TabFocusReason);
        w->parte()->selectAll();
        QTest::keyClicks(w->parte(), q("Neri Luca"));
        QTest::keyClick(w->parte(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(w->documento().nomeparte, q("Neri Luca"));
        ASSERT_EQ(w->documento().quantitarighe[1], 2);
        QTest::keyClick(w, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_FALSE(guardia.isNull());
        EXPECT_TRUE(w->isVisible());
        switch (come) {
        case Chiusura::Annulla: w->annulla()->click(); break;
        case Chiusura::CasellaChiusura: w->close(); break;
        case Chiusura::FineProgramma: QApplication::closeAllWindows(); break;
        }
        test::attendi([&] { return guardia.isNull(); });
        EXPECT_TRUE(guardia.isNull());
        EXPECT_EQ(scritture, 0);
    }
    put(q("xx"), chiaveNumerata(99), RecDocumenti{});  // the count sees a write
    EXPECT_GT(scritture, 0);
    testhooks::setHook({});
}

}  // namespace

namespace {

// "&Stampa" takes the layout of the currency the document was stored in by
// this "&Registra": the box "Estera" is emptied by then.
TEST_F(FinestraRevisione, StampaChoosesTheLayoutByTheCurrencyStored)
{
    putCounter(q("mm"), 101);
    RecDocumenti b59 = documento(4, "00059");
    riga(b59, 1, "B", 1, 10);
    b59.valutaestera = 1;
    b59.cambio = 1.5;
    b59.siglavaluta = q("USD");
    put(q("xx"), chiaveNumerata(32), b59);
    struct Caso {
        const char* numero;
        const char* chiave;
        int estera;  // -1 as loaded, else ticked (1) or not (0) before "&Registra"
        int stampaestera;
    };
    for (const Caso& c : {Caso{"57", "00000031", -1, 0}, Caso{"59", "00000032", -1, 1}, Caso{"57", "00000031", 1, 1},
                          Caso{"59", "00000032", 0, 0}}) {
        SCOPED_TRACE(std::string(c.numero) + " " + std::to_string(c.estera));
        EditoreDocumenti w(nullptr, ModoEditore::Revisione);
        ASSERT_TRUE(aperto(w, 4, c.numero));
        if (c.estera >= 0 && w.estera()->isChecked() != (c.estera == 1)) {
            w.estera()->click();
            if (c.estera == 1) {
                w.siglaValuta()->setText(q("USD"));
                w.cambio()->setValore(1.5);
            }
        }
        w.registra()->click();
        QApplication::processEvents();
        ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Registrato) << fake->lastMessage().toStdString();
        EXPECT_FALSE(w.estera()->isChecked());
        w.stampa()->click();
        EXPECT_EQ(w.consegnaStampata().chiavedocumento, q(c.chiave));
        EXPECT_EQ(w.consegnaStampata().stampaestera, c.stampaestera);
        for (const auto& [k, d] : all<RecDocumenti>(q("xx")))
            if (k == q(c.chiave)) {
                EXPECT_EQ(d.valutaestera, c.stampaestera);
            }
    }
}

}  // namespace

namespace {

// A loaded note without a transport date: entering the box gives today's.
TEST_F(FinestraRevisione, AnEmptyTransportDateTakesToday)
{
    RecDocumenti b = documento(4, "00058");
    riga(b, 1, "B", 1, 10);
    put(q("xx"), chiaveNumerata(32), b);
    EditoreDocumenti w(nullptr, ModoEditore::Revisione);
    ASSERT_TRUE(aperto(w, 4, "58"));
    w.pagine()->setCurrentIndex(2);
    w.dataTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.dataTrasporto()->testo(), q("20/03/2002"));
    w.oraTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.datiSpedizione().datatrasporto, q("20/03/2002"));
}

}  // namespace
