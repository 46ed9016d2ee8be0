#include "company/workarchive.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "ledger/forms/amc.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/mcmg.h"
#include "ledger/forms/registration.h"
#include "ledger/forms/varrifp.h"
#include "ledger/forms/verpn.h"
#include "ledger/forms/vmc.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace bookstest {
namespace {

using test::OspiteProva;

class JournalWindows : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        Contesto& c = contesto();
        c.sessione.mascheradata = QStringLiteral("__/__/2005");
        for (const char* code : {"mc", "tt"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(code), c.sessione.annolavoro,
                                   c.sessione.codiceazienda, 0),
                      VmxOk);
        putCounter(QStringLiteral("mc"), 0);
        putCounter(QStringLiteral("dati"), 0);
        putCounter(QStringLiteral("giornale"), 0);
    }
    // Types a row of the page shown, as leaving its fields would store it.
    static void riga(FinestraMovimento& w, int i, const char* conto, const char* dare, const char* avere)
    {
        w.conto(i)->setText(QString::fromUtf8(conto));
        ASSERT_TRUE(w.conto(i)->verifica());
        w.dare(i)->setText(QString::fromLatin1(dare));
        w.dare(i)->prendiValore();
        w.avere(i)->setText(QString::fromLatin1(avere));
        w.avere(i)->prendiValore();
    }
    static void testata(FinestraMovimento& w)
    {
        w.dataRegistrazione()->setTesto(QStringLiteral("15/03/2005"));
        w.numeroDocumento()->setText(QStringLiteral("12"));
        w.descrizione()->setText(QStringLiteral("Saldo"));
    }
};

TEST_F(JournalWindows, TheWindowsAreRegistered)
{
    registraFinestreContabilita();
    for (const char* f : {"MCMG", "MCMG3", "VMC", "VERPN", "VARRIFP", "AMC", "MCMG2", "annsr"})
        EXPECT_TRUE(finestraRegistrata(QString::fromLatin1(f))) << f;
}

TEST_F(JournalWindows, RegistraClearsTheGridOnlyWhenTheMovementLands)
{
    FinestraMovimento w(false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Registrazione movimento generico"));
    EXPECT_EQ(w.dataRegistrazione()->testo(), QStringLiteral("__/__/2005"));
    testata(w);
    riga(w, 3, "Spese", "150,50", "");
    riga(w, 7, "Rossi", "", "150,49");
    w.premiRegistra();
    EXPECT_TRUE(shown(*fake, QStringLiteral("0,01")));
    EXPECT_TRUE(keysOf(QStringLiteral("mc")).empty());
    EXPECT_EQ(w.riga(3).conto, QStringLiteral("Spese")) << "the grid stays as typed";
    EXPECT_EQ(w.riga(7).avere, 150.49);
    EXPECT_EQ(w.descrizione()->text(), QStringLiteral("Saldo"));

    riga(w, 7, "Rossi", "", "150,50");
    fake->clear();
    w.premiRegistra();
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(keysOf(QStringLiteral("mc")), (std::vector<QString>{chiaveNumerata(1), chiaveNumerata(2)}));
    EXPECT_EQ(w.riga(3).conto, QString());
    EXPECT_EQ(w.riga(7).avere, 0.0);
    EXPECT_EQ(w.conto(3)->text(), QString());
    EXPECT_EQ(w.descrizione()->text(), QString());
    EXPECT_EQ(w.numeroDocumento()->text(), QString());
    EXPECT_EQ(w.dataRegistrazione()->testo(), QStringLiteral("15/03/2005")) << "the date stays for the next one";
}

TEST_F(JournalWindows, RegistraNamesAnAccountThatDoesNotExist)
{
    FinestraMovimento w(false);
    testata(w);
    riga(w, 0, "Spese", "10,00", "");
    // Typed, refused on leaving, then "&Registra": the name is what is wrong.
    w.conto(1)->setText(QStringLiteral("Spese variee"));
    EXPECT_FALSE(w.conto(1)->verifica());
    w.avere(1)->setText(QStringLiteral("10,00"));
    w.avere(1)->prendiValore();
    fake->clear();
    w.premiRegistra();
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->messages()[0], QStringLiteral("Il conto Spese variee non esiste"));
    EXPECT_TRUE(keysOf(QStringLiteral("mc")).empty());
    EXPECT_EQ(w.conto(1)->text(), QStringLiteral("Spese variee")) << "the grid stays as typed";
}

TEST_F(JournalWindows, PagesShowTheirRows)
{
    FinestraMovimento w(false);
    riga(w, 0, "Spese", "10", "");
    w.pagina()->setValue(4);
    EXPECT_EQ(w.numeroRiga(0)->text(), QStringLiteral("81"));
    EXPECT_EQ(w.numeroRiga(19)->text(), QStringLiteral("100"));
    EXPECT_EQ(w.conto(0)->text(), QString());
    riga(w, 19, "Rossi", "", "10");
    w.pagina()->setValue(0);
    EXPECT_EQ(w.conto(0)->text(), QStringLiteral("Spese"));
    EXPECT_EQ(w.riga(99).conto, QStringLiteral("Rossi"));
    EXPECT_EQ(w.riga(99).avere, 10.0);
    EXPECT_EQ(w.pagina()->maximum(), 4);
}

TEST_F(JournalWindows, TheOtherCurrencyRegistersOnlyAfterItsConversion)
{
    contesto().sessione.fattorecambio = 1936.27;
    FinestraMovimento w(true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Registrazione movimento generico in Lire"));
    ASSERT_NE(w.converti(), nullptr);
    EXPECT_EQ(w.converti()->text(), QStringLiteral("&Converti in Euro"));
    EXPECT_FALSE(w.registra()->isEnabled());
    EXPECT_TRUE(w.converti()->isEnabled());
    testata(w);
    riga(w, 0, "Spese", "1000", "");
    riga(w, 1, "Spese", "1000", "");
    w.pagina()->setValue(2);
    riga(w, 5, "Rossi", "", "2000");  // row 46, on a page not shown at the conversion
    w.pagina()->setValue(0);
    w.premiRegistra();
    EXPECT_TRUE(keysOf(QStringLiteral("mc")).empty()) << "nothing before the conversion";

    w.premiConverti();
    EXPECT_EQ(w.riga(0).dare, 0.52);
    EXPECT_EQ(w.riga(1).dare, 0.52);
    EXPECT_EQ(w.riga(45).avere, 1.03);
    EXPECT_EQ(w.dare(0)->text(), QStringLiteral("0,52"));
    EXPECT_TRUE(w.registra()->isEnabled());
    EXPECT_FALSE(w.converti()->isEnabled());
    w.premiRegistra();
    EXPECT_TRUE(shown(*fake, QStringLiteral("0,01")));
    EXPECT_TRUE(w.registra()->isEnabled()) << "a refused movement stays converted";

    w.pagina()->setValue(2);
    w.avere(5)->setText(QStringLiteral("1,04"));
    w.avere(5)->prendiValore();
    fake->clear();
    w.premiRegistra();
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(keysOf(QStringLiteral("mc")).size(), 3u);
    EXPECT_FALSE(w.registra()->isEnabled());
    EXPECT_TRUE(w.converti()->isEnabled());
}

TEST_F(JournalWindows, TheViewOpensTheCardOfALineAndBeepsOnASeparator)
{
    OspiteProva ospite;
    RecMovContabili l;
    l.dataregistrazione = QStringLiteral("20050310");
    l.numerodocumento = QStringLiteral("000001");
    l.datadocumento = l.dataregistrazione;
    l.datanumero = datanumero(l.dataregistrazione, l.numerodocumento);
    l.sottoconto = QStringLiteral("00053");
    l.numeroregistrazione = QStringLiteral("1");
    l.dare = 1234.5;
    l.tiporegistrazione = QStringLiteral("mg");
    put(QStringLiteral("mc"), chiaveNumerata(1), l);

    Vmc w;
    EXPECT_TRUE(w.opzione(0)->isChecked());
    w.dallaData()->setTesto(QStringLiteral("10/03/2005"));
    w.allaData()->setTesto(QStringLiteral("01/03/2005"));
    w.elenca();
    EXPECT_EQ(w.allaData()->testo(), QStringLiteral("10/03/2005"));
    ASSERT_EQ(w.lista()->count(), 2);
    EXPECT_EQ(w.lista()->item(1)->text().mid(86, 11), QStringLiteral("    1234,50"));

    w.lista()->setCurrentRow(0);
    w.apriScheda();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(ospite.mostrate.empty());

    contesto().consegne.chiaveconto.clear();
    w.lista()->setCurrentRow(1);
    w.apriScheda();
    EXPECT_EQ(contesto().consegne.chiaveconto, QStringLiteral("00053"));
    EXPECT_EQ(ospite.mostrate, (std::vector<QString>{QStringLiteral("visched1")}));
}

TEST_F(JournalWindows, TheCheckShowsEachUnbalancedDayThenItsEnd)
{
    RecMovContabili l;
    l.dataregistrazione = QStringLiteral("20050310");
    l.dare = 10;
    put(QStringLiteral("mc"), chiaveNumerata(1), l);
    l.dataregistrazione = QStringLiteral("20050311");
    l.dare = 0;
    l.avere = 12.5;
    put(QStringLiteral("mc"), chiaveNumerata(2), l);
    Verpn w;
    w.verifica();
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("Sbilancio di 10,00 il giorno 10/03/2005"),
                                                      QStringLiteral("Sbilancio di -12,50 il giorno 11/03/2005"),
                                                      QStringLiteral("Operazione effettuata")}));
    EXPECT_EQ(fake->events[1].title, QStringLiteral("ATTENZIONE"));
}

TEST_F(JournalWindows, OpenItemsRefuseASottocontoAndClearOnlyOnYes)
{
    RecMovContabili l;
    l.sottoconto = QStringLiteral("00051");
    l.numerodocumento = QStringLiteral("000001");
    l.datadocumento = QStringLiteral("20050310");
    l.partita = partita(l.sottoconto, l.datadocumento, l.numerodocumento);
    l.dare = 1234567.89;
    put(QStringLiteral("mc"), chiaveNumerata(1), l);

    Varrifp w;
    w.conto()->setText(QStringLiteral("Spese"));
    EXPECT_FALSE(w.conto()->verifica());
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(w.lista()->count(), 0);

    w.conto()->setText(QStringLiteral("Rossi"));
    ASSERT_TRUE(w.conto()->verifica());
    ASSERT_EQ(w.lista()->count(), 2);
    EXPECT_EQ(w.lista()->item(1)->text().mid(55, 14), QStringLiteral("  1.234.567,89"));

    w.lista()->item(1)->setSelected(true);
    fake->answers = {Answer::No};
    w.premiElimina();
    EXPECT_EQ(fake->events.back().text, QStringLiteral("Eliminare le partite selezionate  ?"));
    EXPECT_EQ(all<RecMovContabili>(QStringLiteral("mc"))[0].second.partita, l.partita);
    ASSERT_EQ(w.lista()->count(), 2);

    w.lista()->item(1)->setSelected(true);
    fake->answers = {Answer::Yes};
    w.premiElimina();
    EXPECT_EQ(all<RecMovContabili>(QStringLiteral("mc"))[0].second.partita, QString());
    EXPECT_EQ(w.lista()->count(), 0);
}

// A movement "1" of three lines registered through the window.
static void registraMovimento(FinestraMovimento& w)
{
    w.dataRegistrazione()->setTesto(QStringLiteral("15/03/2005"));
    w.numeroDocumento()->setText(QStringLiteral("12"));
    w.descrizione()->setText(QStringLiteral("Saldo"));
    const char* righe[][3] = {{"Spese", "100", ""}, {"Rossi", "", "60"}, {"Bianchi", "", "40"}};
    for (int i = 0; i < 3; ++i) {
        w.conto(i)->setText(QString::fromUtf8(righe[i][0]));
        ASSERT_TRUE(w.conto(i)->verifica());
        w.dare(i)->setText(QString::fromLatin1(righe[i][1]));
        w.dare(i)->prendiValore();
        w.avere(i)->setText(QString::fromLatin1(righe[i][2]));
        w.avere(i)->prendiValore();
    }
    w.premiRegistra();
}

TEST_F(JournalWindows, TheRevisionWindowChangesTheJournalOnlyOnRegistra)
{
    {
        FinestraMovimento w(false);
        registraMovimento(w);
    }
    const auto prima = keysOf(QStringLiteral("mc"));
    ASSERT_EQ(prima.size(), 3u);
    {
        FinestraMovimento w(false);
        ASSERT_TRUE(w.apriRevisione(QStringLiteral("1")));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Revisione movimento generico"));
        EXPECT_EQ(w.conto(1)->text(), QStringLiteral("Rossi"));
        EXPECT_EQ(w.descrizione()->text(), QStringLiteral("Saldo"));
        EXPECT_FALSE(w.annulla()->isVisibleTo(&w));
        EXPECT_TRUE(w.elimina()->isVisibleTo(&w));
        w.close();
    }
    EXPECT_EQ(keysOf(QStringLiteral("mc")), prima) << "closing changes nothing";
    FinestraMovimento w(false);
    ASSERT_TRUE(w.apriRevisione(QStringLiteral("1")));
    w.premiRegistra();
    const auto dopo = all<RecMovContabili>(QStringLiteral("mc"));
    ASSERT_EQ(dopo.size(), 3u);
    for (const auto& [k, l] : dopo)
        EXPECT_EQ(l.numeroregistrazione, QStringLiteral("4")) << qPrintable(k);
    EXPECT_EQ(account(QStringLiteral("00053")).progdare, 100.0);
}

TEST_F(JournalWindows, TheJournalRevisionHandsTheRegistrationOverThenCloses)
{
    OspiteProva ospite;
    {
        FinestraMovimento w(false);
        registraMovimento(w);
    }
    Amc w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Revisione prima nota"));
    w.dallaData()->setTesto(QStringLiteral("01/03/2005"));
    w.allaData()->setTesto(QStringLiteral("31/03/2005"));
    w.elenca();
    ASSERT_EQ(w.lista()->count(), 4);
    w.lista()->setCurrentRow(0);
    w.premiVaria();
    EXPECT_EQ(fake->messages(), std::vector<QString>{QStringLiteral("Non è stato scelto un articolo")});
    EXPECT_TRUE(ospite.mostrate.empty());
    w.avanti()->click();
    EXPECT_EQ(w.lista()->count(), 4) << "a short page does not turn";

    w.lista()->setCurrentRow(2);
    w.premiVaria();
    EXPECT_EQ(ospite.mostrate, std::vector<QString>{QStringLiteral("MCMG2")});
    EXPECT_EQ(ospite.consegnate, std::vector<QString>{QStringLiteral("1")});
    EXPECT_TRUE(contesto().consegne.numeroregistrazione.isEmpty());
}

// By the keyboard alone: Tab from "Dalla data" reaches "Alla data", and
// the digits typed there stay and choose the registrations listed.
TEST_F(JournalWindows, TabReachesAllaDataAndKeepsItsDigits)
{
    {
        FinestraMovimento w(false);
        registraMovimento(w);
    }
    Amc w;
    test::attiva(w);
    w.dallaData()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.dallaData(), "0103");
    QTest::keyClick(w.dallaData(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.allaData());
    QTest::keyClicks(w.allaData(), "1403");
    EXPECT_EQ(w.allaData()->testo(), QStringLiteral("14/03/2005"));
    QTest::keyClick(w.allaData(), Qt::Key_Tab);
    EXPECT_EQ(w.allaData()->testo(), QStringLiteral("14/03/2005"));
    EXPECT_EQ(w.lista()->count(), 0) << "the registration of the 15th lies past the end date";
    w.allaData()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.allaData(), "1503");
    QTest::keyClick(w.allaData(), Qt::Key_Tab);
    EXPECT_EQ(w.lista()->count(), 4);
}

TEST_F(JournalWindows, TheCancellationTakesTheRowsOfTheRegistrationOut)
{
    {
        FinestraMovimento w(false);
        registraMovimento(w);
    }
    Annsr w;
    w.dallaData()->setTesto(QStringLiteral("01/03/2005"));
    w.elenca();
    ASSERT_EQ(w.lista()->count(), 4);
    w.lista()->setCurrentRow(3);
    fake->answers = {Answer::Yes};
    w.premiElimina();
    EXPECT_EQ(w.lista()->count(), 1);
    EXPECT_TRUE(keysOf(QStringLiteral("mc")).empty());
    EXPECT_EQ(account(QStringLiteral("00053")).progdare, 100.0) << "the balances wait for the rebuild";
}

}  // namespace
}  // namespace bookstest
