#include "company/parameters.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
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
    test::attiva(w);
    apri(w, 8, "12");
    ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Aperto);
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
    test::attiva(w);
    apri(w, 4, "57");
    ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Aperto);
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
    test::attiva(w);
    apri(w, 4, "57");
    ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Aperto);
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
    test::attiva(*finestra);
    apri(*finestra, 4, "57");
    ASSERT_EQ(finestra->statoRevisione().fase, FaseRevisione::Aperto);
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
    test::attiva(w);
    apri(w, 4, "57");
    ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Aperto);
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
    test::attiva(w);
    apri(w, 12, "9");
    ASSERT_EQ(w.statoRevisione().fase, FaseRevisione::Aperto);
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
    test::attiva(b);
    apri(b, 4, "70");
    ASSERT_EQ(b.statoRevisione().fase, FaseRevisione::Aperto);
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
