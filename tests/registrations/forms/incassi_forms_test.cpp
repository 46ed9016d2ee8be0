#include "core/forms/registro.h"
#include "ledger/forms/amc.h"
#include "ledger/forms/campoconto.h"
#include "registrations/forms/finestraincasso.h"
#include "registrations/forms/registration.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"
#include "support/libri_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

using namespace lumera;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

using test::OspiteProva;

class FinestreIncassi : public libritest::Libri {
protected:
    void SetUp() override
    {
        Libri::SetUp();
        putCounter(q("giornale"), 0);
        const auto in = LatoIncasso::Incasso;
        putRata(in, q("00000001"), q("100042"), q("20020115"), q("00101"), 100, q("20020228"));
        putRata(in, q("00000002"), q("100043"), q("20020120"), q("00101"), 50, q("20020331"));
    }

    static void scrivi(CampoImportoRiga* c, const char* testo)
    {
        c->setText(q(testo));
        c->prendiValore();
    }

    // The header of the first example, the party taken as leaving it would.
    static void testata(FinestraIncasso& w)
    {
        w.dataRegistrazione()->setTesto(q("20/03/2002"));
        w.numeroDocumento()->setText(q("7"));
        w.parte()->setText(w.lato() == LatoIncasso::Incasso ? q("Rossi Mario") : q("Alfa Srl"));
        ASSERT_TRUE(w.parte()->verifica());
        w.contropartita()->setText(q("Banca"));
        ASSERT_TRUE(w.contropartita()->verifica());
    }

    static QListWidgetItem* voce(FinestraIncasso& w, const char* chiave)
    {
        for (int i = 0; i < w.lista()->count(); ++i)
            if (w.lista()->item(i)->data(Qt::UserRole).toString().endsWith(q(chiave)))
                return w.lista()->item(i);
        return nullptr;
    }
};

TEST_F(FinestreIncassi, TheWindowsAreRegistered)
{
    registraFinestreRegistrazioni();
    for (const char* f : {"MCIF", "MCPF", "MCIF2", "MCPF2"})
        EXPECT_TRUE(finestraRegistrata(q(f))) << f;
}

TEST_F(FinestreIncassi, EachSideHasItsTexts)
{
    FinestraIncasso i(LatoIncasso::Incasso), p(LatoIncasso::Pagamento);
    EXPECT_EQ(i.windowTitle(), q("Registrazione incasso fattura"));
    EXPECT_EQ(p.windowTitle(), q("Registrazione pagamento fattura"));
    EXPECT_EQ(i.descrizione()->text(), q("Incasso fattura"));
    EXPECT_EQ(p.descrizione()->text(), q("Pagamento fattura"));
    EXPECT_EQ(i.nuovaParte()->text(), q("&Nuovo cliente"));
    EXPECT_EQ(p.nuovaParte()->text(), q("&Nuovo fornitore"));
    EXPECT_EQ(i.parte()->ricerca(), 2);
    EXPECT_EQ(p.parte()->ricerca(), 3);
    EXPECT_EQ(i.contropartita()->ricerca(), 5);
    EXPECT_EQ(i.dataRegistrazione()->testo(), q("__/__/2002"));
    EXPECT_TRUE(i.lista()->isHidden());
}

TEST_F(FinestreIncassi, TheGridRowsStandApartAlike)
{
    for (LatoIncasso lato : {LatoIncasso::Incasso, LatoIncasso::Pagamento}) {
        FinestraIncasso w(lato);
        w.show();
        QApplication::processEvents();
        const int passo = w.numeroFattura(1)->y() - w.numeroFattura(0)->y();
        EXPECT_GT(passo, w.numeroFattura(0)->height());
        for (int i = 1; i < kRigheIncasso; ++i)
            EXPECT_EQ(w.numeroFattura(i)->y() - w.numeroFattura(i - 1)->y(), passo) << int(lato) << " row " << i;
        // "Scadenzario" lays the list over the lower half of the rows.
        w.scadenzario()->click();
        ASSERT_TRUE(w.lista()->isVisible());
        const QRect l = w.lista()->geometry();
        EXPECT_EQ(l.top(), w.numeroFattura(kRigheIncasso / 2)->y());
        EXPECT_EQ(l.bottom(), w.numeroFattura(kRigheIncasso - 1)->geometry().bottom());
        EXPECT_EQ(l.left(), w.numeroFattura(0)->x());
        EXPECT_GT(l.width(), w.numeroFattura(0)->width() * 4);
    }
}

TEST_F(FinestreIncassi, FromTheListToTheJournal)
{
    FinestraIncasso w(LatoIncasso::Incasso);
    testata(w);
    EXPECT_EQ(w.contoParte(), q("00101"));
    ASSERT_EQ(w.lista()->count(), 2);
    w.scadenzario()->click();
    EXPECT_TRUE(w.lista()->isVisible() || !w.isVisible());
    EXPECT_FALSE(w.lista()->isHidden());

    // The rows show no key: it stays in their data.
    for (int i = 0; i < w.lista()->count(); ++i)
        EXPECT_FALSE(w.lista()->item(i)->text().endsWith(q("0000000") + QString::number(i + 1)))
            << w.lista()->item(i)->text().toStdString();
    w.prendi(voce(w, "00000001"));
    w.prendi(voce(w, "00000002"));
    EXPECT_EQ(w.numeroFattura(0)->text(), q("42"));
    EXPECT_EQ(w.dataFattura(0)->testo(), q("15/01/2002"));
    EXPECT_EQ(w.importo(0)->valore(), 100);
    EXPECT_EQ(w.scadenza(0)->testo(), q("28/02/2002"));
    EXPECT_EQ(w.numeroFattura(1)->text(), q("43"));
    scrivi(w.abbuono(0), "5,00");
    w.premiF6();
    EXPECT_EQ(w.totale()->valore(), 150);
    EXPECT_EQ(w.totale()->text(), q("150,00"));

    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
    EXPECT_EQ(keysOf(q("mc")).size(), 5u);
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000001")).marca, q("20020320"));
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000002")).marca, q("20020320"));
    const auto tt = all<RecTt>(q("tt"));
    ASSERT_EQ(tt.size(), 2u) << "untouched rows have no image";
    EXPECT_EQ(tt[0].second.colonna3, q("100,00"));
    EXPECT_EQ(tt[0].second.colonna4, q("5,00"));

    // Only the date and the description stay; the list is hidden.
    EXPECT_EQ(w.dataRegistrazione()->testo(), q("20/03/2002"));
    EXPECT_EQ(w.descrizione()->text(), q("Incasso fattura"));
    EXPECT_EQ(w.numeroDocumento()->text(), QString());
    EXPECT_EQ(w.parte()->text(), QString());
    EXPECT_EQ(w.contropartita()->text(), QString());
    EXPECT_EQ(w.totale()->valore(), 0);
    EXPECT_EQ(w.numeroFattura(0)->text(), QString());
    EXPECT_TRUE(w.dataFattura(0)->vuoto());
    EXPECT_EQ(w.importo(1)->valore(), 0);
    EXPECT_TRUE(w.lista()->isHidden());
    EXPECT_EQ(w.contoParte(), q("00101")) << "the party key stays";
}

TEST_F(FinestreIncassi, AListRowAlreadyInTheGridIsNotTakenAgain)
{
    FinestraIncasso w(LatoIncasso::Incasso);
    testata(w);
    QListWidgetItem* prima = voce(w, "00000001");
    ASSERT_NE(prima, nullptr);
    w.lista()->setCurrentItem(prima);
    emit w.lista()->itemDoubleClicked(prima);
    EXPECT_EQ(fake->beeps(), 0);
    emit w.lista()->itemDoubleClicked(prima);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(w.importo(1)->valore(), 0) << "one instalment, one row";
    EXPECT_EQ(w.lista()->currentItem(), prima) << "the list row stays selected";

    // Another row is taken; and the first again once its row lost the amount.
    emit w.lista()->itemDoubleClicked(voce(w, "00000002"));
    EXPECT_EQ(w.numeroFattura(1)->text(), q("43"));
    scrivi(w.importo(0), "");
    emit w.lista()->itemDoubleClicked(prima);
    EXPECT_EQ(w.importo(0)->valore(), 100);
    EXPECT_EQ(fake->beeps(), 1);

    w.premiF6();
    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->lastMessage().toStdString();
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000001")).marca, q("20020320"));
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000002")).marca, q("20020320"));
}

TEST_F(FinestreIncassi, ARefusedEntryStaysAsTyped)
{
    FinestraIncasso w(LatoIncasso::Incasso);
    testata(w);
    w.prendi(voce(w, "00000001"));
    scrivi(w.totale(), "100,01");
    w.premiRegistra();
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Dare 100,01 – Avere 100,00: differenza 0,01")});
    EXPECT_TRUE(keysOf(q("mc")).empty());
    EXPECT_EQ(w.parte()->text(), q("Rossi Mario"));
    EXPECT_EQ(w.numeroFattura(0)->text(), q("42"));
    EXPECT_EQ(w.importo(0)->valore(), 100);
    EXPECT_EQ(w.totale()->valore(), 100.01);
}

TEST_F(FinestreIncassi, TheRegistrationDateTakesTodayAndMustFallInTheYear)
{
    FinestraIncasso w(LatoIncasso::Incasso);
    test::attiva(w);
    test::esci(w.dataRegistrazione(), w.numeroDocumento());
    EXPECT_EQ(w.dataRegistrazione()->testo(), q("20/03/2002"));
    EXPECT_TRUE(fake->messages().empty());

    // The document date left with its mask takes the registration date.
    test::esci(w.dataDocumento(), w.descrizione());
    EXPECT_EQ(w.dataDocumento()->testo(), q("20/03/2002"));

    contesto().sessione.dataoggi = q("02/01/2003");
    w.dataRegistrazione()->impostaMaschera();
    test::esci(w.dataRegistrazione(), w.numeroDocumento());
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("La data inserita non è valida")});
    test::attendi([&] { return w.dataRegistrazione()->hasFocus(); });
    EXPECT_TRUE(w.dataRegistrazione()->hasFocus());
}

TEST_F(FinestreIncassi, ARowDateFilledFromTheListStaysWhenTheBoxIsEntered)
{
    FinestraIncasso w(LatoIncasso::Incasso);
    test::attiva(w);
    testata(w);
    w.prendi(voce(w, "00000001"));
    test::esci(w.dataFattura(0), w.importo(0));
    test::esci(w.scadenza(0), w.abbuono(0));
    EXPECT_EQ(w.dataFattura(0)->testo(), q("15/01/2002"));
    EXPECT_EQ(w.scadenza(0)->testo(), q("28/02/2002"));
    // A row date left with only its mask is emptied, never refused.
    test::esci(w.dataFattura(3), w.importo(3));
    EXPECT_TRUE(w.dataFattura(3)->vuoto());
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(FinestreIncassi, EachSideTakesItsOwnParties)
{
    struct Case {
        LatoIncasso lato;
        const char* nome;
        bool presa;
    };
    const Case cases[] = {
        {LatoIncasso::Incasso, "Alfa Srl", false}, {LatoIncasso::Incasso, "Banca", false},
        {LatoIncasso::Pagamento, "Verdi", true},   {LatoIncasso::Pagamento, "Alfa Srl", true},
        {LatoIncasso::Pagamento, "Rossi Mario", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        fake->clear();
        FinestraIncasso w(c.lato);
        w.parte()->setText(q(c.nome));
        EXPECT_EQ(w.parte()->verifica(), c.presa);
        EXPECT_EQ(fake->beeps(), c.presa ? 0 : 1);
        EXPECT_TRUE(fake->messages().empty());
    }
    FinestraIncasso w(LatoIncasso::Incasso);
    w.contropartita()->setText(q("Rossi Mario"));
    EXPECT_FALSE(w.contropartita()->verifica());
}

TEST_F(FinestreIncassi, TheButtonsShowTheirWindows)
{
    OspiteProva ospite;
    FinestraIncasso w(LatoIncasso::Pagamento);
    w.nuovoSottoconto()->click();
    w.nuovaParte()->click();
    ASSERT_EQ(ospite.mostrate.size(), 2u);
    EXPECT_EQ(ospite.mostrate[0], q("RPC"));
    EXPECT_EQ(ospite.mostrate[1], q("RFORN"));
    EXPECT_FALSE(ospite.modali[0]);
    EXPECT_FALSE(ospite.modali[1]);
}

// ---- The revision ------------------------------------------------------------

class FinestreRevisione : public FinestreIncassi {
protected:
    void SetUp() override
    {
        FinestreIncassi::SetUp();
        ASSERT_EQ(registraIncasso(esempio()).stato, 0);
        fake->clear();
    }
};

TEST_F(FinestreRevisione, TheRevisionShowsTheRegistrationWithoutTheEntryExtras)
{
    const Stato prima = stato();
    {
        FinestraIncasso w(LatoIncasso::Incasso, true);
        ASSERT_TRUE(w.apriRevisione(q("42")));
        EXPECT_EQ(w.windowTitle(), q("Revisione incasso fattura"));
        EXPECT_EQ(w.dataRegistrazione()->testo(), q("20/03/2002"));
        EXPECT_EQ(w.numeroDocumento()->text(), q("7"));
        EXPECT_EQ(w.parte()->text(), q("Rossi Mario"));
        EXPECT_EQ(w.totale()->valore(), 150);
        EXPECT_EQ(w.contropartita()->text(), q("Banca"));
        EXPECT_EQ(w.numeroFattura(1)->text(), q("43"));
        EXPECT_EQ(w.abbuono(0)->valore(), 5);
        EXPECT_EQ(w.elimina()->text(), q("&Elimina"));
        EXPECT_TRUE(w.nuovaParte()->isHidden());
        EXPECT_TRUE(w.nuovoSottoconto()->isHidden());
        EXPECT_TRUE(w.scadenzario()->isHidden());
        EXPECT_TRUE(w.scadenza(0)->isHidden());
        w.premiF6();
        EXPECT_EQ(w.totale()->valore(), 150);
        w.close();
    }
    EXPECT_EQ(stato(), prima) << "opening and closing changes nothing";
}

TEST_F(FinestreRevisione, RegistraWritesItAnewAndCloses)
{
    FinestraIncasso w(LatoIncasso::Incasso, true);
    test::attiva(w);
    ASSERT_TRUE(w.apriRevisione(q("42")));
    w.premiRegistra();
    EXPECT_FALSE(w.isVisible());
    const auto linee = all<RecMovContabili>(q("mc"));
    ASSERT_EQ(linee.size(), 5u);
    EXPECT_EQ(linee[0].second.numeroregistrazione, q("47"));
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000001")).registrazione, q("47"));
}

TEST_F(FinestreRevisione, EachRevisionTakesItsOwnParties)
{
    FinestraIncasso i(LatoIncasso::Incasso, true), p(LatoIncasso::Pagamento, true);
    i.parte()->setText(q("Verdi"));
    EXPECT_FALSE(i.parte()->verifica());
    p.parte()->setText(q("Verdi"));
    EXPECT_TRUE(p.parte()->verifica());
}

TEST_F(FinestreRevisione, EmptiedDatesInTheRevision)
{
    struct Case {
        LatoIncasso lato;
        bool cellaSvuotata;
    };
    for (const Case& c : {Case{LatoIncasso::Incasso, true}, Case{LatoIncasso::Pagamento, false}}) {
        FinestraIncasso w(c.lato, true);
        test::attiva(w);
        w.dataRegistrazione()->setTesto(q("20/03/2002"));
        w.dataDocumento()->setTesto(QString());
        test::esci(w.dataDocumento(), w.descrizione());
        EXPECT_EQ(w.dataDocumento()->testo(), q("20/03/2002"));
        // An invoice-date cell left with only its mask.
        test::esci(w.dataFattura(2), w.importo(2));
        EXPECT_EQ(w.dataFattura(2)->testo() == q("__/__/2002"), !c.cellaSvuotata);
        EXPECT_TRUE(w.dataFattura(2)->vuoto());
        EXPECT_EQ(w.incasso().righe[2].datafattura, QString()) << "a mask alone is no date";
    }
}

TEST_F(FinestreRevisione, TheJournalRevisionOpensTheRevisionOfItsSide)
{
    ASSERT_EQ(registraIncasso(esempio(LatoIncasso::Pagamento)).stato, 0);
    OspiteProva ospite;
    Amc w;
    w.dallaData()->setTesto(q("01/03/2002"));
    w.allaData()->setTesto(q("31/03/2002"));
    w.elenca();
    for (int riga : {1, 7}) {
        w.lista()->setCurrentRow(riga);
        w.premiVaria();
    }
    EXPECT_EQ(ospite.mostrate, (std::vector<QString>{q("MCIF2"), q("MCPF2")}));
    EXPECT_EQ(ospite.modali, (std::vector<bool>{true, true}));
    EXPECT_EQ(ospite.consegnate, (std::vector<QString>{q("42"), q("47")}));
}

TEST_F(FinestreIncassi, AnEmptyListSaysWhy)
{
    putCondition(q("0002"), q("Ricevuta bancaria 60 gg."), q("rb"), 1, 2);
    putCondition(q("0003"), q("Rimessa diretta 30 gg."), q("rd"), 1, 1);
    const struct {
        const char* condizione;
        const char* detto;
    } casi[] = {
        {"Ricevuta bancaria 60 gg.", "Il cliente paga con ricevute bancarie: nessuna rimessa diretta aperta"},
        {"Rimessa diretta 30 gg.", "Nessuna rimessa diretta aperta per il cliente"},
        {"", "Nessuna rimessa diretta aperta per il cliente"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.condizione);
        RecPianoConti neri = account(q("00103"));
        neri.condizionepagamento = q(c.condizione);
        put(q("pc"), q("00103"), neri);
        FinestraIncasso w(LatoIncasso::Incasso);
        w.parte()->setText(q("Neri Luca"));
        ASSERT_TRUE(w.parte()->verifica());
        ASSERT_EQ(w.lista()->count(), 1);
        EXPECT_EQ(w.lista()->item(0)->text(), q(c.detto));
        // Taking it fills no row.
        w.prendi(w.lista()->item(0));
        EXPECT_EQ(w.numeroFattura(0)->text(), QString());
    }
}

}  // namespace
