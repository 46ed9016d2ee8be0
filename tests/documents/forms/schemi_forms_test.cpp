#include "company/parameters.h"
#include "core/engine/testhooks.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/forms/editore.h"
#include "documents/forms/registration.h"
#include "documents/forms/schemi.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"
#include "support/ogni_scrittura.h"
#include "ledger/forms/campoconto.h"
#include "warehouse/forms/campoarticolo.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;

// Articles A1 "Viti" (list 1 at 10) and B1 "Bulloni" of warehouse 01; "sh"
// empty.
class FinestreSchemi : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma", "sh"});
        contesto().sessione.codicemagazzino = q("01");
        articolo("A1", "Viti", 10);
        articolo("B1", "Bulloni", 4);
        parametriPrima_ = parametri();
        parametri() = RecParametri{};
    }
    void TearDown() override
    {
        testhooks::setHook({});
        parametri() = parametriPrima_;
        LibriDocumenti::TearDown();
    }
    void articolo(const char* codice, const char* descrizione, double prezzo)
    {
        RecMagazzino a;
        a.codice = q(codice);
        a.descrizione = q(descrizione);
        a.codiva = q("22");
        a.contropartita = q("00060");
        a.listino[1] = prezzo;
        put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
    }
    static void tab(QWidget* da)
    {
        QTest::keyClick(da, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    std::vector<std::pair<QString, RecSchemaDocumento>> schemi() { return all<RecSchemaDocumento>(q("sh")); }
    RecParametri parametriPrima_;
};

TEST_F(FinestreSchemi, TheWindowsAreRegistered)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("REGSCHE")));
    EXPECT_TRUE(finestraRegistrata(q("VISSH")));
}

TEST_F(FinestreSchemi, ATemplateTypedAndRegisteredByTheKeyboard)
{
    ASSERT_EQ(registraSchema(q("Banco"), {}), 0);
    RegistrazioneSchema w;
    test::attiva(w);
    EXPECT_EQ(w.nome()->count(), 1);
    EXPECT_EQ(w.windowTitle(), q("Registrazione schema documento"));
    w.nome()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.nome(), q("Cantiere"));

    // An article: its description read-only, the focus on the quantity.
    w.codice()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.codice(), q("A1"));
    tab(w.codice());
    EXPECT_EQ(w.descrizione()->text(), q("Viti"));
    EXPECT_TRUE(w.descrizione()->isReadOnly());
    test::attendi([&w] { return w.quantita()->hasFocus(); });
    ASSERT_TRUE(w.quantita()->hasFocus());
    QTest::keyClicks(w.quantita(), q("12,5"));
    tab(w.quantita());
    ASSERT_TRUE(w.inserisci()->hasFocus());
    QTest::keyClick(w.inserisci(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(w.righe()->count(), 1);
    EXPECT_EQ(w.righe()->item(0)->text(),
              q("A1") + QString(13, u' ') + q("Viti") + QString(28, u' ') + q("    12,50"));
    EXPECT_TRUE(w.codice()->hasFocus());

    // A free-text line: the description typed, the quantity read-only, on to "&Inserisci".
    QTest::keyClicks(w.codice(), q("*"));
    tab(w.codice());
    EXPECT_FALSE(w.descrizione()->isReadOnly());
    EXPECT_TRUE(w.quantita()->isReadOnly());
    ASSERT_TRUE(w.descrizione()->hasFocus());
    QTest::keyClicks(w.descrizione(), q("Montaggio"));
    tab(w.descrizione());
    test::attendi([&w] { return w.inserisci()->hasFocus(); });
    ASSERT_TRUE(w.inserisci()->hasFocus());
    QTest::keyClick(w.inserisci(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(w.righe()->count(), 2);
    EXPECT_EQ(w.righe()->currentRow(), 1);  // the last row selected

    // An unknown code beeps and keeps the focus.
    fake->clear();
    QTest::keyClicks(w.codice(), q("ZZ"));
    tab(w.codice());
    test::attendi([&w] { return w.codice()->hasFocus(); });
    EXPECT_TRUE(w.codice()->hasFocus());
    EXPECT_EQ(fake->beeps(), 1);
    w.codice()->clear();

    EXPECT_TRUE(eseguiTastoAccesso(&w, u'r'));  // Alt+R, as the main window hands it over
    QApplication::processEvents();
    const auto sh = schemi();
    ASSERT_EQ(sh.size(), 2u);
    EXPECT_EQ(sh[1].first, q("Cantiere"));
    EXPECT_EQ(sh[1].second.codicearticolo[1], q("A1") + QString(11, u' '));
    EXPECT_DOUBLE_EQ(sh[1].second.quantita[1], 12.5);
    EXPECT_EQ(sh[1].second.codicearticolo[2], q("*") + QString(12, u' '));
    EXPECT_EQ(sh[1].second.descrizione[2], q("Montaggio"));
    // The name joins the list; name and rows are emptied.
    EXPECT_EQ(w.nome()->count(), 2);
    EXPECT_EQ(w.nome()->findText(q("Cantiere")), 1);
    EXPECT_TRUE(w.nome()->currentText().isEmpty());
    EXPECT_EQ(w.righe()->count(), 0);
    EXPECT_TRUE(w.nome()->hasFocus());
}

TEST_F(FinestreSchemi, InsertDeleteAndTheHundredthRow)
{
    RegistrazioneSchema w;
    test::attiva(w);
    auto inserisci = [&w](const char* codice) {
        w.codice()->setText(q(codice));
        w.inserisci()->click();
    };
    inserisci("B1");
    w.righe()->clearSelection();
    inserisci("*");  // none selected: first
    EXPECT_EQ(w.valori()[0].codice, q("*"));
    EXPECT_EQ(w.righe()->currentRow(), 1);  // then the last row is selected...
    inserisci("**");
    EXPECT_EQ(w.valori()[2].codice, q("**"));  // ...so the next goes at the end
    w.righe()->setCurrentRow(0);
    inserisci("A1");  // after the selected row
    ASSERT_EQ(w.valori().size(), 4u);
    EXPECT_EQ(w.valori()[1].codice, q("A1"));
    EXPECT_EQ(w.righe()->currentRow(), 3);
    w.codice()->clear();
    w.inserisci()->click();  // no code: nothing
    EXPECT_EQ(w.righe()->count(), 4);

    w.righe()->setCurrentRow(1);
    w.elimina()->click();
    ASSERT_EQ(w.righe()->count(), 3);
    EXPECT_EQ(w.valori()[1].codice, q("B1"));
    w.righe()->clearSelection();
    fake->clear();
    w.elimina()->click();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(w.righe()->count(), 3);

    while (w.righe()->count() < kRigheSchema)
        inserisci("A1");
    EXPECT_EQ(w.righe()->count(), 100);
    fake->clear();
    inserisci("A1");
    EXPECT_EQ(w.righe()->count(), 100);
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non si possono registrare più di 100 articoli")});
    w.nome()->setEditText(q("Cento"));
    w.registra()->click();
    ASSERT_EQ(schemi().size(), 1u);
    EXPECT_EQ(righeSchema(schemi()[0].second).size(), 100u);
}

TEST_F(FinestreSchemi, PickingANameReplacesTheRowsTypingOneKeepsThem)
{
    ASSERT_EQ(registraSchema(q("Banco"), {{q("A1"), q("Viti"), 2}, {q("B1"), q("Bulloni"), 3}}), 0);
    RegistrazioneSchema w;
    test::attiva(w);
    w.codice()->setText(q("*"));
    w.inserisci()->click();
    w.nome()->setCurrentIndex(0);
    emit w.nome()->activated(0);
    ASSERT_EQ(w.righe()->count(), 2);
    EXPECT_EQ(w.valori()[1].codice, q("B1") + QString(11, u' '));
    // A copy under a new name.
    w.nome()->setEditText(q("Banco bis"));
    w.registra()->click();
    const auto sh = schemi();
    ASSERT_EQ(sh.size(), 2u);
    EXPECT_EQ(sh[1].first, q("Banco bis"));
    EXPECT_EQ(righeSchema(sh[1].second), righeSchema(sh[0].second));
}

TEST_F(FinestreSchemi, AFailedWriteKeepsNameAndRows)
{
    RegistrazioneSchema w;
    test::attiva(w);
    w.codice()->setText(q("*"));
    w.inserisci()->click();
    w.nome()->setEditText(q("Cantiere"));
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    w.registra()->click();
    testhooks::setHook({});
    EXPECT_TRUE(schemi().empty());
    EXPECT_TRUE(bookstest::shown(*fake, q("2004")));
    EXPECT_EQ(w.nome()->currentText(), q("Cantiere"));
    EXPECT_EQ(w.righe()->count(), 1);
    EXPECT_EQ(w.nome()->count(), 0);
    // An empty name: the message, nothing written.
    fake->clear();
    w.nome()->setEditText(QString());
    w.registra()->click();
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non è stato inserito il nome dello schema")});
    EXPECT_EQ(w.righe()->count(), 1);
}

TEST_F(FinestreSchemi, ThePickerSetsTheChoiceOnlyForAFoundName)
{
    ASSERT_EQ(registraSchema(q("Banco"), {{q("A1"), q("Viti"), 2}}), 0);
    Consegne& c = contesto().consegne;
    c.schemascelto = 0;
    SceltaSchema v;
    v.show();
    EXPECT_EQ(v.nome()->count(), 1);
    fake->clear();
    v.ok()->click();  // no name
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(v.isVisible());
    v.nome()->setEditText(q("Altro"));
    v.ok()->click();  // not found
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(c.schemascelto, 0);
    v.nome()->setCurrentIndex(0);
    emit v.nome()->activated(0);
    EXPECT_EQ(v.righe()->count(), 1);
    v.ok()->click();
    EXPECT_EQ(c.schemascelto, 1);
    EXPECT_EQ(c.nomeschema, q("Banco"));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Accepted);

    c.schemascelto = 0;
    SceltaSchema a;
    a.show();
    a.nome()->setCurrentIndex(0);
    a.annulla()->click();
    EXPECT_EQ(c.schemascelto, 0);
}

// The editor's template button with a picker that chooses `nome` (or, with
// an empty name, is closed by "&Annulla").
class OspiteSchema : public test::OspiteProva {
public:
    int mostraFinestra(const QString& form, bool modale) override
    {
        OspiteProva::mostraFinestra(form, modale);
        if (form == QLatin1String("VISSH") && !nome.isEmpty()) {
            contesto().consegne.schemascelto = 1;
            contesto().consegne.nomeschema = nome;
        }
        return 0;
    }
    QString nome;
};

TEST_F(FinestreSchemi, TheEditorLoadsTheChosenTemplate)
{
    ASSERT_EQ(registraSchema(q("Banco"), {{q("A1"), q("Viti"), 2}, {q("X9"), q("Sparito"), 1}, {q("B1"), q("x"), 3}}), 0);
    ASSERT_EQ(registraSchema(q("Testo"), {{q("*"), q("Solo testo"), 0}}), 0);
    putAccount(q("00130"), q("c"), q("00001"), q("00005"), q("Blu Srl"));
    RecPianoConti c = account(q("00130"));
    c.listino = 1;
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00130"), c, VmxWrite), VmxOk);
    OspiteSchema ospite;
    EditoreDocumenti w;
    test::attiva(w);
    w.tipo(4)->click();
    w.registro()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w.numero()->setText(q("1"));
    w.data()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    w.parte()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w.parte()->setText(q("Blu Srl"));
    w.pagamento()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(w.documento().conto.listino, 1);
    w.pagine()->setCurrentIndex(1);
    w.paginaRighe()->setValue(3);

    // "&Annulla" in the picker keeps the document.
    w.schema()->click();
    EXPECT_EQ(ospite.mostrate.back(), q("VISSH"));
    EXPECT_TRUE(ospite.modali.back());
    EXPECT_EQ(w.paginaRighe()->value(), 3);

    ospite.nome = q("Banco");
    fake->clear();
    w.schema()->click();
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Il codice X9") + QString(11, u' ') + q(" non è registrato")});
    EXPECT_EQ(w.paginaRighe()->value(), 0);
    EXPECT_EQ(w.rigaGriglia(1).des->text(), q("Viti"));
    EXPECT_EQ(w.rigaGriglia(1).prezzo->valore(), 10);
    EXPECT_TRUE(w.rigaGriglia(2).codice->text().isEmpty());
    EXPECT_EQ(w.rigaGriglia(3).codice->text(), q("B1"));
    EXPECT_EQ(w.totaleMerce()->text(), q("32,00"));  // 2 x 10 + 3 x 4

    // Text only: the lines go, the totals stay blank.
    ospite.nome = q("Testo");
    w.schema()->click();
    EXPECT_EQ(w.rigaGriglia(1).codice->text(), q("*"));
    EXPECT_EQ(w.rigaGriglia(1).des->text(), q("Solo testo"));
    EXPECT_TRUE(w.rigaGriglia(3).codice->text().isEmpty());
    EXPECT_TRUE(w.totaleMerce()->text().isEmpty());
    EXPECT_TRUE(w.totaleFattura()->text().isEmpty());
}

}  // namespace
