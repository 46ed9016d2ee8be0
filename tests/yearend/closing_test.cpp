#include "yearend/closing.h"

#include "support/books_fixture.h"
#include "core/engine/testhooks.h"
#include "core/format.h"
#include "support/engine_support.h"
#include "ledger/rebuild.h"
#include "ledger/revision.h"
#include "support/ogni_scrittura.h"
#include "support/power_cut.h"
#include "yearend/closing_fixture.h"

#include <QThread>

namespace yearendtest {
namespace {

TEST_F(Chiusure, IncomeClosingPostsOnePairPerAccount)
{
    economici();
    RecCt prima;
    prima.trasferimentopartite = "x";
    prima.dataapertura = "20240102";
    scriviCt(prima);
    const EsitoChiusura e = registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite");
    ASSERT_EQ(e.esito, EsitoChiusura::Registrata);
    EXPECT_EQ(e.numeroRegistrazione, "42");
    EXPECT_EQ(e.righe, 4);

    const auto l = linee();
    ASSERT_EQ(l.size(), 4u);
    struct Attesa {
        const char* chiave;
        const char* conto;
        double dare, avere;
        const char* descrizione;
        const char* partita;
    };
    const Attesa attese[] = {
        {"00000042", "00310", 0, 800, "Chiusura a profitti e perdite", ""},
        {"00000043", "00500", 800, 0, "Merci c/acquisti", "0050020241231000000"},
        {"00000044", "00410", 1200.5, 0, "Chiusura a profitti e perdite", ""},
        {"00000045", "00500", 0, 1200.5, "Merci c/vendite", "0050020241231000000"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RecMovContabili& r = l[i].second;
        EXPECT_EQ(l[i].first, attese[i].chiave);
        EXPECT_EQ(r.sottoconto, attese[i].conto);
        EXPECT_EQ(r.dare, attese[i].dare);
        EXPECT_EQ(r.avere, attese[i].avere);
        EXPECT_EQ(r.descrizione, attese[i].descrizione);
        EXPECT_EQ(r.partita, attese[i].partita);
        EXPECT_EQ(r.numeroregistrazione, "42");
        EXPECT_EQ(r.tiporegistrazione, "ce");
        EXPECT_EQ(r.numerodocumento, "000000");
        EXPECT_EQ(r.dataregistrazione, "20241231");
        EXPECT_EQ(r.datadocumento, "20241231");
        EXPECT_EQ(r.sottocontodata, QString(attese[i].conto) + "20241231");
        EXPECT_EQ(r.datanumero, "20241231000000");
        EXPECT_EQ(r.protocollo, "");
        EXPECT_EQ(r.registroiva, "");
        EXPECT_EQ(r.emissionedocumenti, 0);
        EXPECT_EQ(r.campo16, "");
    }
    EXPECT_EQ(leggi("00310").saldo, 0.0);
    EXPECT_EQ(leggi("00410").saldo, 0.0);
    const RecPianoConti t = leggi("00500");
    EXPECT_EQ(t.saldo, -400.5);
    EXPECT_EQ(t.progdare, 800.0);
    EXPECT_EQ(t.progavere, 1200.5);
    // Mastri and conti moved alike.
    for (const char* k : {"00030", "00031", "00040", "00041"})
        EXPECT_EQ(leggi(k).saldo, 0.0) << k;
    for (const char* k : {"00050", "00051"})
        EXPECT_EQ(leggi(k).saldo, -400.5) << k;
    EXPECT_EQ(leggi("00100").saldo, 5.0);
    EXPECT_EQ(stato().contatore, 45);
    const RecCt c = ct();
    EXPECT_EQ(c.chiusuraeconomici, "n");
    EXPECT_EQ(c.chiusurapatrimoniali, "");
    EXPECT_EQ(c.bilancioapertura, "");
    EXPECT_EQ(c.trasferimentopartite, "x");
    EXPECT_EQ(c.dataapertura, "20240102");
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.events.back().text,
              "L'operazione successiva è la registrazione dell'articolo: Profitti e perdite a utile/perdita d'esercizio");
    EXPECT_EQ(fake.events.back().title, "Lumera");
    EXPECT_EQ(fake.events.back().icon, Icon::Information);
}

TEST_F(Chiusure, DocumentNumberIsStoredWithSixDigits)
{
    economici();
    ASSERT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "42", "Profitti e perdite").esito,
              EsitoChiusura::Registrata);
    for (const auto& [k, l] : linee()) {
        EXPECT_EQ(l.numerodocumento, "000042");
        EXPECT_EQ(l.datanumero, "20241231000042");
    }
    EXPECT_EQ(linee()[1].second.partita, "0050020241231000042");
}

// The balance-sheet closing; the transit not listed (0), then listed.
TEST_F(Chiusure, BalanceSheetClosingAndAListedTransit)
{
    struct Caso {
        double transito;
        std::vector<std::tuple<QString, double, double>> righe;
        double fine;
    };
    const Caso casi[] = {
        {0,
         {{"00100", 50, 0}, {"00200", 0, 50}, {"00052", 300, 0}, {"00200", 0, 300}, {"00051", 0, 500}, {"00200", 500, 0}},
         150},
        {20,
         {{"00100", 50, 0},
          {"00200", 0, 50},
          {"00052", 300, 0},
          {"00200", 0, 300},
          {"00200", 330, 0},
          {"00200", 0, 330},
          {"00051", 0, 500},
          {"00200", 500, 0}},
         170},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.transito);
        for (const auto& [k, l] : linee())
            VmxDelete(mc, k);
        scriviCt({});
        contatore(0);
        patrimoniali(c.transito);
        ASSERT_EQ(registraChiusura(kChiusuraPatrimoniali, "31/12/2024", "", "Bilancio di chiusura").esito,
                  EsitoChiusura::Registrata);
        std::vector<std::tuple<QString, double, double>> righe;
        for (const auto& [k, l] : linee()) {
            righe.emplace_back(l.sottoconto, l.dare, l.avere);
            EXPECT_EQ(l.tiporegistrazione, "cp");
        }
        EXPECT_EQ(righe, c.righe);
        EXPECT_EQ(linee()[0].second.descrizione, "Chiusura conto");
        EXPECT_EQ(leggi("00200").saldo, c.fine);
        for (const char* k : {"00100", "00051", "00052"})
            EXPECT_EQ(leggi(k).saldo, 0.0) << k;
        EXPECT_EQ(ct().chiusurapatrimoniali, "n");
        EXPECT_TRUE(fake.messages().empty());  // no box at the end
    }
}

class Apertura : public Chiusure {
protected:
    Apertura() { anno = "2025"; }
};

// The opening registration in the new year: account lines unposted.
TEST_F(Apertura, OpeningRegistrationPostsOnlyTheTransitLines)
{
    contatore(0);
    conto("00001", "m", "Attivita'", "", "", "p", 5000, 5000);
    conto("00002", "m", "Passivita'", "", "", "p", -5000, -5000);
    conto("00010", "cc", "Banche", "00001", "", "p", 5000, 5000);
    conto("00020", "cc", "Capitale", "00002", "", "p", -4700, -4700);
    conto("00021", "cc", "Aperture", "00002", "", "p", 0);
    conto("00006", "cc", "Fornitori", "00002", "", "p", -300, -300);
    conto("00100", "s", "Banca Alfa", "00001", "00010", "p", 5000, 5000);
    conto("00052", "f", "Bianchi S.p.A.", "", "", "p", -300, -300);
    conto("00300", "s", "Capitale sociale", "00002", "00020", "p", -4700, -4700);
    conto("00200", "s", "Bilancio di apertura", "00002", "00021", "p", 0);
    conto("00030", "m", "Costi", "", "", "e", 70, 70);
    conto("00031", "cc", "Acquisti", "00030", "", "e", 70, 70);
    conto("00310", "s", "Merci c/acquisti", "00030", "00031", "e", 70, 70);
    const Stato prima = stato();

    const EsitoChiusura e = registraChiusura(kBilancioApertura, "02/01/2025", "", "Bilancio di apertura");
    ASSERT_EQ(e.esito, EsitoChiusura::Registrata);
    EXPECT_EQ(e.numeroRegistrazione, "1");
    std::vector<std::tuple<QString, double, double>> righe;
    for (const auto& [k, l] : linee()) {
        righe.emplace_back(l.sottoconto, l.dare, l.avere);
        EXPECT_EQ(l.tiporegistrazione, "ap");
        EXPECT_EQ(l.numeroregistrazione, "1");
    }
    EXPECT_EQ(righe, (std::vector<std::tuple<QString, double, double>>{{"00100", 5000, 0},
                                                                       {"00200", 0, 5000},
                                                                       {"00052", 0, 300},
                                                                       {"00200", 300, 0},
                                                                       {"00300", 0, 4700},
                                                                       {"00200", 4700, 0}}));
    EXPECT_EQ(linee()[0].first, "00000001");
    EXPECT_EQ(linee()[0].second.descrizione, "Bilancio apertura");
    const Stato dopo = stato();
    for (const char* k : {"00100", "00052", "00300", "00310", "00010", "00001"})
        EXPECT_EQ(dopo.conti.at(k), prima.conti.at(k)) << k;
    const RecPianoConti t = leggi("00200");
    EXPECT_EQ(t.progdare, 5000.0);
    EXPECT_EQ(t.progavere, 5000.0);
    EXPECT_EQ(t.saldo, 0.0);
    EXPECT_EQ(ct().bilancioapertura, "n");
    EXPECT_EQ(ct().dataapertura, "20250102");

    // The rebuild of balances leaves every entry as the registration left it
    // (the journal's dates are of 2025 here).
    ASSERT_EQ(ricostruisciprogressivi().stato, 0);
    EXPECT_EQ(stato(), dopo);
}

TEST_F(Apertura, AnEmptyDateIsRefusedForTheOpening)
{
    conto("00200", "s", "Bilancio di apertura", "", "", "p", 0);
    const Stato prima = stato();
    for (const char* data : {"", "__/__/2025", "__/__/____"}) {
        fake.events.clear();
        EXPECT_EQ(registraChiusura(kBilancioApertura, data, "", "Bilancio di apertura").esito,
                  EsitoChiusura::DataRifiutata);
        EXPECT_EQ(fake.messages(), std::vector<QString>{"La data inserita non è valida"});
    }
    EXPECT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Bilancio di apertura").esito,
              EsitoChiusura::DataRifiutata);
    EXPECT_EQ(stato(), prima);
}

// A transit text no account has, a conto's name, or empty: a beep and nothing written.
TEST_F(Chiusure, TransitMustBeASubAccount)
{
    economici();
    const Stato prima = stato();
    for (const char* t : {"Nessuno", "Acquisti", "Costi", ""}) {
        SCOPED_TRACE(t);
        fake.clear();
        EXPECT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", t).esito, EsitoChiusura::TransitoRifiutato);
        EXPECT_EQ(fake.beeps(), 1);
        EXPECT_TRUE(fake.messages().empty());
        // The status bar says why.
        ASSERT_EQ(fake.motivi.size(), 1u);
        if (*t)
            EXPECT_EQ(fake.motivi[0], QString::fromUtf8("Conto \"%1\" non trovato tra i sottoconti del piano dei conti: "
                                                        "F5 per cercare").arg(QString::fromUtf8(t)));
        else
            EXPECT_EQ(fake.motivi[0], "Inserire il conto di chiusura");
    }
    EXPECT_EQ(stato(), prima);
    // A row of the most-used list: the description, blanks to 40, the key.
    EXPECT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite" + b(22) + "00500").esito,
              EsitoChiusura::Registrata);
}

TEST_F(Chiusure, OnceOnlyUntilTheUndo)
{
    economici();
    ASSERT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito,
              EsitoChiusura::Registrata);
    const Stato primaChiusura = stato();
    fake.events.clear();
    EXPECT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito,
              EsitoChiusura::GiaEffettuata);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Operazione già effettuata"});
    EXPECT_EQ(fake.events.back().title, "Errore");
    EXPECT_EQ(fake.events.back().icon, Icon::Exclamation);
    EXPECT_EQ(stato(), primaChiusura);

    // The journal revision's undo, then the closing again: where the first left it.
    fake.answers = {Answer::Yes};
    ASSERT_EQ(annullafineanno("42", "ce"), EsitoAnnullamento::Annullato);
    EXPECT_EQ(ct().chiusuraeconomici, "");
    EXPECT_TRUE(linee().empty());
    EXPECT_EQ(leggi("00310").saldo, 800.0);
    contatore(41);
    ASSERT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito,
              EsitoChiusura::Registrata);
    EXPECT_EQ(stato(), primaChiusura);
    EXPECT_TRUE(registrazioneFineAnno("ce"));  // the single cancellation refuses the type
}

// After either closing the rebuild of balances leaves every entry as the
// registration left it.
TEST_F(Chiusure, RebuildAfterAClosingChangesNothing)
{
    economici();
    patrimoniali(0);
    conto("00100", "s", "Banca Alfa", "00002", "00010", "p", -50);
    // The balances as journal lines (unbalanced: only the sums count here).
    linea("20240110", "00310", 800, 0);
    linea("20240111", "00410", 0, 1200.5);
    linea("20240112", "00100", 0, 50);
    linea("20240113", "00052", 0, 300);
    linea("20240114", "00051", 500, 0);
    ASSERT_EQ(ricostruisciprogressivi().stato, 0);
    ASSERT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito,
              EsitoChiusura::Registrata);
    ASSERT_EQ(registraChiusura(kChiusuraPatrimoniali, "31/12/2024", "", "Bilancio di chiusura").esito,
              EsitoChiusura::Registrata);
    const Stato dopo = stato();
    ASSERT_EQ(ricostruisciprogressivi().stato, 0);
    EXPECT_EQ(stato(), dopo);
}

TEST_F(Chiusure, NothingToCloseWritesNothing)
{
    conto("00500", "s", "Profitti e perdite", "", "", "e", 0);
    conto("00411", "s", "Interessi attivi", "", "", "e", 0);
    const Stato prima = stato();
    EXPECT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito,
              EsitoChiusura::NienteDaChiudere);
    EXPECT_EQ(stato(), prima);
    EXPECT_TRUE(fake.messages().empty());
}

// Any write refused: nothing changed, the failure reported.
TEST_F(Chiusure, AFailureAtAnyWriteChangesNothing)
{
    economici();
    const Stato prima = stato();
    const int fallite = test::ogniScrittura(
        [&] {
            fake.events.clear();
            return registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite");
        },
        [&](const EsitoChiusura& e, bool scattato) {
            if (!scattato) {
                EXPECT_EQ(e.esito, EsitoChiusura::Registrata);
                return;
            }
            EXPECT_EQ(e.esito, EsitoChiusura::Fallita);
            EXPECT_FALSE(fake.messages().empty());
            EXPECT_EQ(stato(), prima);
        });
    // Four lines, their counter (written once), the postings (one rewrite
    // per record of the chart they reach: nine), the flag.
    EXPECT_GE(fallite, 4 + 1 + 9 + 1);
}

// No bound on the accounts closed.
TEST_F(Chiusure, TenThousandAndOneAccountsAllClose)
{
    conto("00030", "m", "Costi", "", "", "e", 10001);
    conto("00031", "cc", "Acquisti", "00030", "", "e", 10001);
    conto("00500", "s", "Profitti e perdite", "00030", "00031", "e", 0);
    inBlocco([&] {
        for (int i = 0; i < 10001; ++i)
            conto(chiaveConto(1000 + i), "s", QString("Costo %1").arg(i, 5, 10, QLatin1Char('0')), "00030", "00031", "e", 1);
    });
    const EsitoChiusura e = registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite");
    ASSERT_EQ(e.esito, EsitoChiusura::Registrata);
    EXPECT_EQ(e.righe, 20002);
    EXPECT_EQ(linee().size(), 20002u);
    EXPECT_EQ(leggi("00500").saldo, 10001.0);
    EXPECT_EQ(leggi(chiaveConto(1000 + 10000)).saldo, 0.0);
}

// A lock wait cancelled (counter "mc", the flag's record, the transit
// account being posted): nothing changed.
TEST_F(Chiusure, ACancelledLockWaitChangesNothing)
{
    economici();
    const Stato prima = stato();
    const std::pair<const char*, const char*> bloccati[] = {{"pr", "mc"}, {"ct", "1"}, {"pc", "00500"}};
    for (const auto& [archivio, chiave] : bloccati) {
        SCOPED_TRACE(archivio);
        enginetest::Child altra("holdlock", bookstest::bloccoNellAnno(QString::fromLatin1(archivio), QString::fromLatin1(chiave)));
        ASSERT_EQ(altra.readLine(), "locked");
        fake.cancelWaits = true;
        EXPECT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito,
                  EsitoChiusura::Fallita);
        fake.cancelWaits = false;
        EXPECT_EQ(stato(), prima);
        altra.writeLine("unlock");
        EXPECT_EQ(altra.readLine(), "unlocked");
    }
}

// The other workstation: the company-year of the test folder `a[0]`, a
// silent user; tells "pronto", waits for "via", presses "OK" of CHE and
// tells the outcome.
int chiusuraNelFiglio(const enginetest::Args& a)
{
    test::FakeUi silenzioso;
    if (!annoNelFiglio(a.at(0), "2024"))
        return 2;
    const EsitoChiusura e = registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite");
    enginetest::tellParent(std::to_string(int(e.esito)));
    return 0;
}
const enginetest::ChildRole chiusuraFiglio("chiusuranelfiglio", chiusuraNelFiglio);

// Two workstations pressing "OK" at once: the second waits for the first's
// unit, then finds the flag set.
TEST_F(Chiusure, TwoWorkstationsAtOnceCloseOnce)
{
    economici();
    enginetest::Child altro("chiusuranelfiglio", {contesto().sessione.cartelladati.toStdString()});
    ASSERT_EQ(altro.readLine(), "pronto");
    viaAllaPrimaScrittura(altro);
    const EsitoChiusura e = registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite");
    testhooks::setHook({});
    EXPECT_EQ(e.esito, EsitoChiusura::Registrata);
    EXPECT_EQ(altro.readLine(), std::to_string(int(EsitoChiusura::GiaEffettuata)));
    EXPECT_EQ(altro.wait(), 0);
    EXPECT_EQ(linee().size(), 4u);
    EXPECT_EQ(leggi("00500").saldo, -400.5);
}

}  // namespace

// ---- A power cut ----------------------------------------------------------------

// Child: the income closing, then the balance-sheet closing, in a copy of
// the folder, each told once done.
int chiusureTagliate(const enginetest::Args& a)
{
    test::FakeUi silenzioso;
    bookstest::annoDalGenitore(a);
    const QString cartella = QString::fromStdString(a.at(0));
    enginetest::cutStart(cartella);
    if (registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito != EsitoChiusura::Registrata)
        return 2;
    enginetest::cutUnitDone(cartella);
    if (registraChiusura(kChiusuraPatrimoniali, "31/12/2024", "", "Bilancio di chiusura").esito !=
        EsitoChiusura::Registrata)
        return 3;
    enginetest::cutUnitDone(cartella);
    return 0;
}
const enginetest::ChildRole chiusureTagliateFiglio("chiusuretagliate", chiusureTagliate);

// The power goes at any write or sync: a closing told done is there with
// its lines, postings, counter and flag; the one under way is there whole or
// not at all.
TEST_F(Chiusure, ClosingsOutliveAPowerCutWholeOrNotAtAll)
{
    economici();
    patrimoniali(0);
    const enginetest::CutReport r = enginetest::runCutCampaign(
        {contesto().sessione.cartelladati, "chiusuretagliate", bookstest::annoPerIlFiglio(), 60, {}});
    EXPECT_EQ(r.cutAfter.size(), 3u);
}

}  // namespace yearendtest
