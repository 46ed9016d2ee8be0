#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/forms/registration.h"
#include "documents/forms/vistadocumento.h"
#include "parties/forms/vistascheda.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;

class OspiteSenzaEmissione : public test::OspiteProva {
public:
    bool voceAbilitata(const QString& voce) const override { return voce != QLatin1String("mt3") || mt3; }
    void apriMenu(const QString& nome, const QPoint&) override { menu.push_back(nome); }
    bool mt3 = true;
    std::vector<QString> menu;
};

// Delivery note 40 (record 123) with two lines and shipping data; offer 3
// (record 5); invoice 5 of register 1 (record 6); supplier order 4 (record 7).
// Row i of the open list as the window shows it.
QString riga(const DocumentiSospesi& w, int i)
{
    return w.lista()->model()->index(i, 0).data().toString();
}

class FinestreVista : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        RecDocumenti b = stadio(4, "00040", "00101");
        b.codicearticolo[1] = q("ART1");
        b.descrizione[1] = q("Vite M6");
        b.quantita[1] = 3;
        b.prezzo[1] = 20;
        b.importo[1] = 60;
        b.codicearticolo[3] = q("*");
        b.totalemerce = 70;
        b.porto = 1;
        b.trasportoamezzo = 2;
        b.nomevettore = q("Celere");
        put(q("xx"), chiaveNumerata(123), b);
        RecDocumenti o = stadio(1, "00003", "00103");
        o.codicearticolo[1] = q("B");
        put(q("xx"), chiaveNumerata(5), o);
        put(q("xx"), chiaveNumerata(6), stadio(6, "100005", "00101"));
        put(q("xx"), chiaveNumerata(7), stadio(10, "00004", "00102"));
        put(q("xx"), chiaveNumerata(8), stadio(4, "00041", "09999"));
    }
    void TearDown() override
    {
        if (PopupDocumento* p = popupDocumento())
            delete p;
        LibriDocumenti::TearDown();
    }
    static RecDocumenti stadio(int indice, const char* numero, const char* cliente)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20040331");
        r.cliente = q(cliente);
        r.registro = q("1");
        return r;
    }
    static void tastoDestro(QWidget* w) { QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5)); }
};

TEST_F(FinestreVista, PopupShownRefreshedAndClosedByItsProtocol)
{
    registraFinestreDocumenti();
    contesto().consegne.documentoscelto = q("00000999");
    EXPECT_FALSE(mostraPopupDocumento());
    QApplication::processEvents();
    EXPECT_EQ(popupDocumento(), nullptr);

    // A row of a customer card runs the same protocol.
    EXPECT_TRUE(apriDocumentoDiRiga(q("   40 31/03/2004 Rossi Mario            70,00    00000123")));
    PopupDocumento* p = popupDocumento();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), q("Documento"));
    QListWidget* l = p->pannello()->lista();
    ASSERT_EQ(l->count(), 2);
    EXPECT_TRUE(l->item(0)->text().startsWith(q("ART1          Vite M6")));
    EXPECT_EQ(p->pannello()->valore(q("Tot.merce:"))->text(), q("70,00"));
    EXPECT_EQ(p->pannello()->valore(q("Vettore:"))->text(), q("Celere"));
    // The frame toggles by the right button and stays through a refresh.
    EXPECT_FALSE(p->pannello()->spedizioneVisibile());
    tastoDestro(l->viewport());
    EXPECT_TRUE(p->pannello()->spedizioneVisibile());
    EXPECT_TRUE(apriDocumentoDiRiga(q("    3 31/03/2004 Neri Luca             0,00    00000005")));
    EXPECT_EQ(popupDocumento(), p);
    ASSERT_EQ(l->count(), 1);
    EXPECT_TRUE(l->item(0)->text().startsWith(q("B ")));
    EXPECT_EQ(p->pannello()->valore(q("Vettore:"))->text(), QString());
    EXPECT_EQ(p->pannello()->valore(q("Tot.merce:"))->text(), q("0,00"));
    EXPECT_TRUE(p->pannello()->spedizioneVisibile());
    // Esc: the frame first, then the popup.
    QPointer<PopupDocumento> guardia(p);
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_FALSE(p->pannello()->spedizioneVisibile());
    ASSERT_FALSE(guardia.isNull());
    QTest::keyClick(p, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
}

TEST_F(FinestreVista, ViewByKindAndNumber)
{
    VistaDocumenti w;
    test::attiva(w);
    EXPECT_TRUE(w.tipo(1)->isChecked());
    EXPECT_TRUE(w.registro()->isHidden());
    EXPECT_EQ(w.didascaliaDataOrdine()->text(), q("Data ord.:"));
    // Invoice 5 of register 2: only register 1 has it.
    w.tipo(8)->click();
    EXPECT_FALSE(w.registro()->isHidden());
    EXPECT_TRUE(w.numero()->isHidden());
    w.registro()->setText(q("2"));
    w.numeroRegistro()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.numeroRegistro(), q("5"));
    w.registro()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(w.data()->text().isEmpty());
    // Register 1 finds it.
    w.registro()->setText(q("1"));
    QTest::keyClicks(w.numeroRegistro(), q("5"));
    w.registro()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.data()->text(), q("31/03/2004"));
    EXPECT_EQ(w.nome()->text(), q("Rossi Mario"));
    EXPECT_EQ(w.didascaliaParte()->text(), q("Cliente:"));
    // A supplier order names its supplier.
    w.tipo(10)->click();
    EXPECT_TRUE(w.data()->text().isEmpty());
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.numero(), q("4"));
    w.tipo(10)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.didascaliaParte()->text(), q("Fornitore:"));
    EXPECT_EQ(w.nome()->text(), q("Alfa Srl"));
    // A counterpart no longer in the chart: told, the document shown.
    w.tipo(4)->click();
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.numero(), q("41"));
    w.tipo(4)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(fake->lastMessage(), q("Non è stato trovato nel piano dei conti il nominativo corrispondente"));
    EXPECT_EQ(w.data()->text(), q("31/03/2004"));
    EXPECT_TRUE(w.nome()->text().isEmpty());
    // Credit notes caption their reference.
    w.tipo(9)->click();
    EXPECT_EQ(w.didascaliaOrdine()->text(), q("Rif. fatt.."));
    EXPECT_EQ(w.didascaliaDataOrdine()->text(), q("Data:"));
    EXPECT_TRUE(w.data()->text().isEmpty());
}

TEST_F(FinestreVista, OpenDocumentsAndTheirActions)
{
    OspiteSenzaEmissione ospite;
    registraFinestreDocumenti();
    DocumentiSospesi w;
    test::attiva(w);
    EXPECT_EQ(documentiSospesi(), &w);
    EXPECT_TRUE(w.tipo(4)->isChecked());
    ASSERT_EQ(w.lista()->model()->rowCount(), 2);
    EXPECT_TRUE(riga(w, 0).startsWith(q("   40 31/03/2004 Rossi Mario")));
    // The rows the window shows are the list's own.
    const ElencoSospesi e = elencoSospesi(4, Edition::Euro);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(riga(w, i), e.righe[i]);
    EXPECT_EQ(w.totale()->text(), q("70,00"));
    // No row selected: the three do nothing.
    azioneRegistrata(q("pop5a"))();
    azioneRegistrata(q("Pop5b"))();
    azioneRegistrata(q("pop5c"))();
    EXPECT_EQ(popupDocumento(), nullptr);
    EXPECT_TRUE(ospite.mostrate.empty());
    // The right button opens pop5 without moving the selection.
    tastoDestro(w.lista()->viewport());
    EXPECT_EQ(ospite.menu, std::vector<QString>{q("pop5")});
    EXPECT_FALSE(w.lista()->currentIndex().isValid());
    w.lista()->setCurrentIndex(w.lista()->model()->index(0, 0));
    // Enter shows the popup.
    w.lista()->setFocus();
    QTest::keyClick(w.lista(), Qt::Key_Return);
    ASSERT_NE(popupDocumento(), nullptr);
    EXPECT_EQ(popupDocumento()->pannello()->lista()->count(), 2);
    // "Ristampa": the record's hand-over, no preview.
    azioneRegistrata(q("Pop5b"))();
    EXPECT_EQ(w.consegnaStampata().chiavedocumento, q("00000123"));
    EXPECT_EQ(w.consegnaStampata().stampatipo, q("bv"));
    EXPECT_EQ(w.consegnaStampata().stampaanteprima, 0);
    EXPECT_EQ(w.consegnaStampata().spedizione.vettore, q("Celere"));
    // "Documento successivo" hands the note to PREDOC, not with mt3 off.
    ospite.mt3 = false;
    azioneRegistrata(q("pop5c"))();
    EXPECT_TRUE(ospite.mostrate.empty());
    ospite.mt3 = true;
    azioneRegistrata(q("pop5c"))();
    EXPECT_EQ(ospite.mostrate, std::vector<QString>{q("PREDOC")});
    EXPECT_EQ(contesto().consegne.tipoprecedente, q("bv"));
    EXPECT_EQ(contesto().consegne.numeroprecedente, q("   40"));
    EXPECT_EQ(contesto().consegne.documentoscelto, q("00000123"));
    // Another kind lists again.
    w.tipo(6)->click();
    EXPECT_EQ(w.intestazione()->text(), q(" N. e data        Fornitore                           Importo"));
    ASSERT_EQ(w.lista()->model()->rowCount(), 1);
    EXPECT_TRUE(riga(w, 0).contains(q("Alfa Srl")));
}

}  // namespace

namespace {

// "Ristampa" of a row whose document was deleted meanwhile does nothing.
TEST_F(FinestreVista, ReprintOfARowNoLongerThereDoesNothing)
{
    OspiteSenzaEmissione ospite;
    registraFinestreDocumenti();
    DocumentiSospesi w;
    test::attiva(w);
    ASSERT_GE(w.lista()->model()->rowCount(), 1);
    w.lista()->setCurrentIndex(w.lista()->model()->index(0, 0));
    ASSERT_TRUE(riga(w, 0).endsWith(q("00000123")));
    const VmxHandle xx = bookstest::openArchive(q("xx"));
    ASSERT_EQ(VmxDelete(xx, q("00000123")), VmxOk);
    VmxClose(xx);
    fake->clear();
    azioneRegistrata(q("Pop5b"))();
    EXPECT_TRUE(w.consegnaStampata().chiavedocumento.isEmpty());
    EXPECT_TRUE(fake->events.empty());
}

}  // namespace
