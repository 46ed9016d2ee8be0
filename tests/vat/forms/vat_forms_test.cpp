#include "core/forms/campi.h"
#include "ledger/forms/campoconto.h"
#include "printing/print_fixture.h"
#include "support/forms/attese.h"
#include "vat/forms/annriva.h"
#include "vat/forms/camporegistro.h"
#include "vat/forms/riepcorr.h"
#include "vat/forms/rmiva.h"
#include "vat/forms/stamparegistro.h"
#include "vat/forms/tabellaiva.h"
#include "vat/vat_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vattest {
namespace {

using bookstest::shown;

class FinestreIva : public RegistriIva {
protected:
    void SetUp() override
    {
        RegistriIva::SetUp();
        standardChart();
        installaUscitaStampa(&uscita);
        contesto().stampa.righepagina = 65;
        slot(0, QStringLiteral("20"), 20, QStringLiteral("Iva 20%"));
        slot(1, QStringLiteral("4"), 4.5, QStringLiteral("Iva 4,5"));
        slot(2, QStringLiteral("E"), 0, QStringLiteral("Esente"));
        slot(3, QString(), 10, QStringLiteral("Resto"), 100);
        slot(4, QStringLiteral("N"), 20, QStringLiteral("Indetraibile"), 100);
        slot(5, QStringLiteral("M"), 20, QStringLiteral("Mezzo"), 50);
        contesto().archivi.archivio[kArchivioAzienda] = 0;
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        RegistriIva::TearDown();
    }
    // The preview prints when asked to.
    class Uscita : public test::UscitaProva {
    public:
        EsitoStampa daAnteprima = EsitoStampa::Annullato;
        EsitoStampa anteprima(SuperficieStampa& s) override
        {
            test::UscitaProva::anteprima(s);
            return daAnteprima;
        }
    };
    Uscita uscita;
};

// The editor shows each slot on its row (an empty code an empty row) and a
// refused save keeps the window and the rows as typed.
TEST_F(FinestreIva, TheTableEditorLoadsChecksAndSaves)
{
    auto* w = new FinestraTabellaIva;
    QPointer<FinestraTabellaIva> guardia(w);
    w->show();
    EXPECT_EQ(w->codice(0)->text(), QStringLiteral("20"));
    EXPECT_EQ(w->aliquota(1)->text(), QStringLiteral("4,5"));
    EXPECT_EQ(w->codice(3)->text(), QString());
    EXPECT_EQ(w->aliquota(3)->text(), QString());
    EXPECT_FALSE(w->indetraibile(3)->isChecked());
    EXPECT_EQ(w->descrizione(3)->text(), QString());
    EXPECT_TRUE(w->indetraibile(4)->isChecked());
    EXPECT_FALSE(w->indetraibile(5)->isChecked());

    w->codice(7)->setText(QStringLiteral("n"));
    w->registra()->click();
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("Il codice N è stato inserito  2 volte")}));
    ASSERT_FALSE(guardia.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->codice(7)->text(), QStringLiteral("n"));

    w->codice(7)->setText(QStringLiteral("22"));
    w->aliquota(7)->setText(QStringLiteral("22"));
    w->registra()->click();
    test::attendi([&] { return guardia.isNull() || !w->isVisible(); });
    RecCodiciIva r;
    QString iv, pk;
    ASSERT_EQ(VmxGet(civa, 0, VmxFind, QStringLiteral("07"), iv, pk, r), VmxOk);
    EXPECT_EQ(r.codice, QStringLiteral("22"));
    EXPECT_EQ(r.aliquota, 22);
    ASSERT_EQ(VmxGet(civa, 0, VmxFind, QStringLiteral("03"), iv, pk, r), VmxOk);
    EXPECT_EQ(r.aliquota, 0);
    EXPECT_EQ(r.indetraibile, 0);
    delete guardia.data();
}

// The view: the shortest rate with a comma, "X" only for a mark of 100, an
// empty code an empty line.
TEST_F(FinestreIva, TheTableView)
{
    FinestraVistaIva w;
    struct Caso {
        int riga;
        const char *codice, *aliquota;
        bool x;
    } casi[] = {{0, "20", "20", false}, {1, "4", "4,5", false}, {2, "E", "0", false},
                {3, "", "", false},     {4, "N", "20", true},   {5, "M", "20", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        EXPECT_EQ(w.codice(c.riga)->text(), QLatin1String(c.codice));
        EXPECT_EQ(w.aliquota(c.riga)->text(), QLatin1String(c.aliquota));
        EXPECT_EQ(w.indetraibile(c.riga)->isHidden(), !c.x);
    }
    EXPECT_EQ(w.descrizione(3)->text(), QString());
}

// A final print of sales register 1 for March printed from the preview
// records "03", which the next opening shows; cancelled there, nothing.
TEST_F(FinestreIva, TheFinalPrintFromThePreview)
{
    putCounter(QStringLiteral("regiv1"), 0, QString());
    vendita(1, "1", "03", 1, "20", 100, 20);
    for (EsitoStampa esito : {EsitoStampa::Annullato, EsitoStampa::Stampato}) {
        uscita.daAnteprima = esito;
        auto* w = new FinestraStampaRegistroIva(RegistroIva::Vendite);
        QPointer<FinestraStampaRegistroIva> guardia(w);
        EXPECT_EQ(w->ultimoMese()->text(), QString());
        EXPECT_TRUE(w->mese(3)->isChecked());  // today is 15/03/2005
        EXPECT_TRUE(w->intestazione()->isChecked());
        w->definitiva()->setChecked(true);
        w->anteprima()->setChecked(true);
        w->ok()->click();
        delete guardia.data();
    }
    EXPECT_EQ(uscita.anteprime, 2);
    EXPECT_EQ(counter(QStringLiteral("regiv1")).data, QStringLiteral("03"));
    FinestraStampaRegistroIva w(RegistroIva::Vendite);
    EXPECT_EQ(w.ultimoMese()->text(), QStringLiteral("Marzo"));
    FinestraStampaRegistroIva c(RegistroIva::Corrispettivi);
    EXPECT_EQ(c.ultimoMese(), nullptr);
    EXPECT_EQ(c.definitiva(), nullptr);
}

// The register box takes one digit 1-9 and becomes "1" again when left empty.
TEST_F(FinestreIva, TheRegisterBox)
{
    QWidget w;
    auto* r = new CampoRegistro(&w);
    auto* altro = new QLineEdit(&w);
    test::attiva(w);
    r->setFocus();
    r->clear();
    QTest::keyClicks(r, QStringLiteral("a0"));
    EXPECT_EQ(r->text(), QString());
    EXPECT_EQ(fake->beeps(), 2);
    QTest::keyClicks(r, QStringLiteral("37"));
    EXPECT_EQ(r->text(), QStringLiteral("3"));
    r->clear();
    altro->setFocus();
    test::attendi([&] { return !r->hasFocus(); });
    EXPECT_EQ(r->text(), QStringLiteral("1"));
}

// After a line the register kind and digit stay, the other boxes are
// empty; a refusal keeps every box.
TEST_F(FinestreIva, TheManualEntryKeepsTheRegisterForTheNextLine)
{
    FinestraRegistrazioneManuale w;
    EXPECT_TRUE(w.acquisti()->isChecked());
    w.vendite()->setChecked(true);
    EXPECT_EQ(w.etichettaNome()->text(), QStringLiteral("Cliente:"));
    EXPECT_FALSE(w.protocollo()->isEnabled());
    w.registro()->setText(QStringLiteral("2"));
    w.dataRegistrazione()->setTesto(QStringLiteral("31/03/2005"));
    w.numero()->setNumero(77);
    w.dataDocumento()->setTesto(QStringLiteral("30/03/2005"));
    w.nome()->setText(QStringLiteral("Rossi"));
    w.imponibile()->setValore(100.03);
    w.codice()->setText(QString());
    w.registra()->click();
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("Non è stata inserito il codice iva")}));
    EXPECT_EQ(w.numero()->numero(), 77);
    EXPECT_EQ(w.nome()->text(), QStringLiteral("Rossi"));

    w.codice()->setText(QStringLiteral("20"));
    w.iva()->setValore(20.01);
    w.registra()->click();
    ASSERT_TRUE(w.ultimoEsito().scritta());
    EXPECT_TRUE(w.vendite()->isChecked());
    EXPECT_EQ(w.registro()->text(), QStringLiteral("2"));
    EXPECT_TRUE(w.dataRegistrazione()->vuoto());
    EXPECT_EQ(w.numero()->text(), QString());
    EXPECT_EQ(w.nome()->text(), QString());
    EXPECT_EQ(w.codice()->text(), QString());
    const auto iv = all<RecIvaVendite>(QStringLiteral("iv"));
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(iv[0].second.registronumero, QStringLiteral("200077"));
    EXPECT_EQ(iv[0].second.importoiva, 20.01);

    w.corrispettivi()->setChecked(true);
    EXPECT_FALSE(w.nome()->isEnabled());
    EXPECT_FALSE(w.etichettaNome()->isEnabled());
}

// The cancellation asks with the count (No the default), removes on Yes and
// closes; nothing found says so and stays.
TEST_F(FinestreIva, TheCancellationWindow)
{
    vendita(1, "1", "03", 57, "20", 100, 20);
    vendita(2, "1", "03", 57, "4", 10, 0.45);
    vendita(3, "1", "03", 57, "E", 5, 0);
    vendita(4, "2", "03", 57, "20", 1, 0.2);
    putCounter(QStringLiteral("iv"), 4);
    auto* w = new FinestraAnnullaRegistro;
    QPointer<FinestraAnnullaRegistro> guardia(w);
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("Vengono annullate le registrazioni solo nel registro iva")}));
    EXPECT_EQ(w->etichettaNumero()->text(), QStringLiteral("Numero protocollo:"));
    w->vendite()->setChecked(true);
    EXPECT_EQ(w->etichettaNumero()->text(), QStringLiteral("Numero fattura:"));
    w->show();

    w->numero()->setNumero(58);
    fake->clear();
    w->elimina()->click();
    EXPECT_EQ(fake->messages(),
              (std::vector<QString>{QStringLiteral("Non è stata trovata nessuna registrazione corrispondente")}));
    ASSERT_FALSE(guardia.isNull());

    w->numero()->setNumero(57);
    fake->clear();
    w->elimina()->click();  // No, the default
    ASSERT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(fake->events[0].text, QStringLiteral("Sono state trovate n. 3 registrazione/i. Si vogliono annullare?"));
    EXPECT_EQ(fake->events[0].defaultAnswer, Answer::No);
    EXPECT_EQ(keysOf(QStringLiteral("iv")).size(), 4u);

    fake->answers.push_back(Answer::Yes);
    w->elimina()->click();
    EXPECT_EQ(keysOf(QStringLiteral("iv")), (std::vector<QString>{" 4"}));
    EXPECT_EQ(counter(QStringLiteral("iv")).numero, 4);
    test::attendi([&] { return guardia.isNull(); });
    EXPECT_TRUE(guardia.isNull());
}

// The summary window shows a row per rate and the grand total.
TEST_F(FinestreIva, TheSummaryWindow)
{
    corrispettivo(1, "1", "03", "20050315", 1, "20", 100, 20);
    corrispettivo(2, "2", "03", "20050315", 2, "E", 50, 0, " 0");
    corrispettivo(3, "1", "03", "20050316", 3, "20", 1, 0.2);
    FinestraRiepilogoCorrispettivi w;
    EXPECT_EQ(w.dallaData()->testo(), QStringLiteral("15/03/2005"));
    w.ok()->click();
    EXPECT_EQ(w.righe(), (std::vector<QStringList>{{" 20", "120,00", "100,00", "20,00"}, {" 0", "50,00", "50,00", ""}}));
    EXPECT_EQ(w.totale()->text(), QStringLiteral("170,00"));
}

}  // namespace
}  // namespace vattest
