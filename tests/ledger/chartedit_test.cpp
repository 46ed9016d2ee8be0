#include "chart_fixture.h"

#include "support/books_fixture.h"
#include "core/engine/testhooks.h"
#include "ledger/chartedit.h"
#include "ledger/posting.h"
#include "support/engine_support.h"

namespace charttest {
namespace {

using Variazione = NuovoPiano;
using Visualizzazione = NuovoPiano;
using Annullamento = NuovoPiano;

VariazioneVoce variazione(const RicercaConto& r, const QString& cercata, const QString& nuova, double saldo)
{
    return {r.chiave, cercata, nuova, saldo};
}

// ---------------------------------------------------------------- change

TEST_F(Variazione, APredefinedEntryWarnsWithItsRole)
{
    struct Caso { const char* descrizione; const char* fine; };
    const Caso casi[] = {{"Iva vendite", "L'impostazione originaria è: Iva vendite"},
                         {"Imposta Valore Aggiunto", "L'impostazione originaria è: Imposta valore aggiunto"},
                         {"Senza ruolo", "L'impostazione originaria è: "}};
    scriviVoce("00030", "s", "Senza ruolo", "00002", "00008");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        fake->clear();
        const RicercaConto r = caricaVoceDaVariare(QString::fromUtf8(c.descrizione));
        ASSERT_TRUE(r.trovata());
        ASSERT_EQ(fake->messages().size(), 1u);
        EXPECT_TRUE(fake->messages()[0].startsWith("Si sta variando un mastro o conto o sottoconto predefinito"));
        EXPECT_TRUE(fake->messages()[0].endsWith(QString::fromUtf8(c.fine)));
        EXPECT_EQ(fake->events.back().title, "ATTENZIONE");
        EXPECT_EQ(fake->beeps(), 1);
    }
    scriviVoce("00050", "s", "Cassa", "00002", "00008");
    fake->clear();
    EXPECT_TRUE(caricaVoceDaVariare(QStringLiteral("Cassa")).trovata());
    EXPECT_TRUE(fake->events.empty()) << "no warning from key 50 on";
    EXPECT_FALSE(caricaVoceDaVariare(QStringLiteral("Cassaforte")).trovata());
    EXPECT_EQ(fake->beeps(), 1);
}

TEST_F(Variazione, TheNewOpeningBalanceGivesTheBalanceWithTheRunningTotals)
{
    RecPianoConti v = scriviVoce("00051", "s", "Banca", "00002", "00008");
    v.saldoiniziale = 100;
    v.progdare = 40;
    v.progavere = 10;
    calcolasaldo(v);
    ASSERT_EQ(VmxPut(pc(), "00051", v, VmxRewrite), VmxOk);
    const RicercaConto r = caricaVoceDaVariare(QStringLiteral("Banca"));
    EXPECT_EQ(variaVoce(variazione(r, "Banca", "Banca", 150)), EsitoVariazione::Variata);
    const RecPianoConti dopo = voce("00051");
    EXPECT_EQ(dopo.saldoiniziale, 150.0);
    EXPECT_EQ(dopo.saldo, 180.0);
    EXPECT_EQ(dopo.progdare, 40.0);
    EXPECT_EQ(dopo.progavere, 10.0);
}

TEST_F(Variazione, ACaseOnlyChangeIsAcceptedAndATakenNameRefused)
{
    const RicercaConto r = cercaConto(QStringLiteral("Costi diversi"));
    EXPECT_EQ(variaVoce(variazione(r, "Costi diversi", "COSTI DIVERSI", 0)), EsitoVariazione::Variata);
    EXPECT_EQ(voce("00010").descrizione, "COSTI DIVERSI");

    fake->clear();
    Rifiuto motivo = Rifiuto::Nessuno;
    EXPECT_EQ(variaVoce(variazione(r, "COSTI DIVERSI", "Ricavi diversi", 0), &motivo), EsitoVariazione::Rifiutata);
    EXPECT_EQ(motivo, Rifiuto::DescrizioneGiaRegistrata);
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->messages()[0], "Descrizione già registrata");
    EXPECT_EQ(fake->events.back().title, "Errore");
    EXPECT_EQ(voce("00010").descrizione, "COSTI DIVERSI");

    fake->clear();
    EXPECT_EQ(variaVoce(variazione(r, "COSTI DIVERSI", "   ", 0), &motivo), EsitoVariazione::Rifiutata);
    EXPECT_EQ(fake->messages()[0], "Non è stata inserita la descrizione");
    EXPECT_FALSE(log().contains("Ricavi diversi"));
}

TEST_F(Variazione, ARenameIsLoggedAndTheSearchKeysKeepTheirPrefixes)
{
    scriviVoce("00051", "c", "Rossi Mario");
    scriviVoce("00052", "ag", "Verdi Luigi");
    struct Caso { const char* vecchia; const char* nuova; const char* chiave; const char* tipo; const char* gruppo; };
    const Caso casi[] = {{"Costi diversi", "Spese generali", "00010", "xSpese generali", "ssSpese generali"},
                         {"Iva vendite", "Iva su vendite", "00012", "sIva su vendite", "ssIva su vendite"},
                         {"Rossi Mario", "Rossi Mario S.p.A.", "00051", "cRossi Mario S.p.A.", "cfRossi Mario S.p.A."},
                         {"Verdi Luigi", "Verdi Luigi agente", "00052", "fVerdi Luigi agente", "cfVerdi Luigi agente"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.vecchia);
        const RicercaConto r = cercaConto(QString::fromUtf8(c.vecchia));
        ASSERT_EQ(variaVoce(variazione(r, c.vecchia, c.nuova, 0)), EsitoVariazione::Variata);
        const RecPianoConti v = voce(c.chiave);
        EXPECT_EQ(v.chiavetipo, c.tipo);
        EXPECT_EQ(v.chiavegruppo, c.gruppo);
        EXPECT_EQ(cercaConto(QString::fromUtf8(c.nuova)).chiave, c.chiave);
        EXPECT_FALSE(cercaConto(QString::fromUtf8(c.vecchia)).trovata());
    }
    EXPECT_TRUE(log().contains("Variata voce del piano dei conti 00010 Costi diversi / Spese generali"));
    EXPECT_TRUE(log().contains("Variata voce del piano dei conti 00051 Rossi Mario / Rossi Mario S.p.A."));
}

TEST_F(Variazione, NothingLoadedWritesAndLogsNothing)
{
    EXPECT_EQ(variaVoce({QString(), QString(), QStringLiteral("Nuovo nome"), 5}), EsitoVariazione::NessunaVoce);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Variazione, AFailedRewriteIsNotLogged)
{
    const RicercaConto r = cercaConto(QStringLiteral("Costi diversi"));
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    const EsitoVariazione e = variaVoce(variazione(r, "Costi diversi", "Spese generali", 0));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e, EsitoVariazione::Errore);
    EXPECT_TRUE(mostrato("Posizione:  199"));
    EXPECT_EQ(voce("00010").descrizione, "Costi diversi");
    EXPECT_FALSE(log().contains("Variata voce"));
}

TEST_F(Variazione, APostingMadeSinceTheLoadIsKept)
{
    scriviVoce("00051", "s", "Banca", "00002", "00008");
    const RicercaConto r = caricaVoceDaVariare(QStringLiteral("Banca"));
    ASSERT_EQ(aggiornasaldi(QStringLiteral("00051"), 40.0, 0.0), VmxOk);
    ASSERT_EQ(variaVoce(variazione(r, "Banca", "Banca centrale", 100)), EsitoVariazione::Variata);
    const RecPianoConti v = voce("00051");
    EXPECT_EQ(v.progdare, 40.0);
    EXPECT_EQ(v.saldo, 140.0);
}

TEST_F(Variazione, TheChangeWaitsForTheEntrysLock)
{
    const RicercaConto r = cercaConto(QStringLiteral("Costi diversi"));
    enginetest::Child altra("holdlock", bookstest::bloccoNellAnno(QStringLiteral("pc"), QStringLiteral("00010")));
    ASSERT_EQ(altra.readLine(), "locked");
    fake->cancelWaits = true;
    EXPECT_EQ(variaVoce(variazione(r, "Costi diversi", "Spese generali", 0)), EsitoVariazione::Annullata);
    EXPECT_EQ(voce("00010").descrizione, "Costi diversi");
    EXPECT_FALSE(log().contains("Variata voce"));
    altra.writeLine("unlock");
    EXPECT_EQ(altra.readLine(), "unlocked");
}

// ---------------------------------------------------------------- view

TEST_F(Visualizzazione, TheHierarchyOfEachLevel)
{
    scriviVoce("00051", "c", "Rossi Mario");
    scriviVoce("00052", "f", "Bianchi S.r.l.");
    scriviVoce("00053", "ag", "Verdi Luigi");
    struct Caso { const char* descrizione; const char* mastro; const char* conto; bool mostraConto; };
    const Caso casi[] = {{"Iva vendite", "Debiti", "Imposta Valore Aggiunto", true},
                         {"Crediti", "patrimoniale", "", false},
                         {"Costi", "economico", "", false},
                         {"Crediti clienti", "Crediti", "", false},
                         {"Rossi Mario", "Crediti", "Crediti clienti", true},
                         {"Bianchi S.r.l.", "Debiti", "Debiti verso fornitori", true},
                         {"Verdi Luigi", "Debiti", "Agenti", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        const SchedaVoce s = schedaVoce(QString::fromUtf8(c.descrizione), false);
        EXPECT_TRUE(s.trovata);
        EXPECT_EQ(s.mastro, c.mastro);
        EXPECT_EQ(s.conto, c.conto);
        EXPECT_EQ(s.mostraConto, c.mostraConto);
    }
    EXPECT_FALSE(schedaVoce(QStringLiteral("Nessuno"), false).trovata);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Visualizzazione, TheAmountsAsStoredInTheEditionsFormat)
{
    RecPianoConti v = scriviVoce("00051", "s", "Banca", "00002", "00008");
    v.saldoiniziale = 1234567.5;
    v.progdare = 0.25;
    v.progavere = 12;
    v.saldo = -99;  // shown as stored, not recomputed
    ASSERT_EQ(VmxPut(pc(), "00051", v, VmxRewrite), VmxOk);
    const SchedaVoce e = schedaVoce(QStringLiteral("Banca"), false);
    EXPECT_EQ(e.saldoiniziale, "1.234.567,50");
    EXPECT_EQ(e.progdare, "0,25");
    EXPECT_EQ(e.progavere, "12,00");
    EXPECT_EQ(e.saldo, "-99,00");
    const SchedaVoce l = schedaVoce(QStringLiteral("Banca"), true);
    EXPECT_EQ(l.saldoiniziale, "1.234.568");
    EXPECT_EQ(l.progdare, "0");
}

TEST_F(Visualizzazione, AParentThatCannotBeReadGoesToTheStatusCheck)
{
    scriviVoce("00051", "s", "Orfano", "00002", "00099");
    const SchedaVoce s = schedaVoce(QStringLiteral("Orfano"), false);
    EXPECT_TRUE(s.trovata);
    EXPECT_EQ(s.mastro, "Debiti");
    EXPECT_EQ(s.conto, "");
    EXPECT_TRUE(mostrato("Posizione:  198"));
}

// ---------------------------------------------------------------- deletion

TEST_F(Annullamento, TheFieldsCheck)
{
    RecPianoConti con = scriviVoce("00051", "s", "Con saldo iniziale", "00002", "00008");
    con.saldoiniziale = 5;
    calcolasaldo(con);
    ASSERT_EQ(VmxPut(pc(), "00051", con, VmxRewrite), VmxOk);
    RecPianoConti mov = scriviVoce("00052", "c", "Cliente movimentato");
    mov.progdare = 10;
    mov.progavere = 10;  // balance 0, running totals not
    ASSERT_EQ(VmxPut(pc(), "00052", mov, VmxRewrite), VmxOk);
    scriviVoce("00053", "ag", "Agente libero");
    struct Caso { const char* descrizione; VerificaAnnullamento esito; const char* messaggio; };
    const Caso casi[] = {
        {"Iva vendite", VerificaAnnullamento::Predefinita, "Un conto predefinito non può essere annullato"},
        {"Con saldo iniziale", VerificaAnnullamento::ConValori, "Non può essere annullato - Valori contabili già registrati"},
        {"Cliente movimentato", VerificaAnnullamento::ConValori, "Non può essere annullato - Valori contabili già registrati"},
        {"Agente libero", VerificaAnnullamento::Ammessa, nullptr},
        {"Nessuno", VerificaAnnullamento::NonTrovata, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        fake->clear();
        EXPECT_EQ(controllaAnnullamento(QString::fromUtf8(c.descrizione)).esito, c.esito);
        if (c.messaggio) {
            ASSERT_EQ(fake->messages().size(), 1u);
            EXPECT_EQ(fake->messages()[0], QString::fromUtf8(c.messaggio));
            EXPECT_EQ(fake->events.back().title, "ATTENZIONE");
        } else {
            EXPECT_TRUE(fake->messages().empty());
        }
        EXPECT_EQ(fake->beeps(), c.esito == VerificaAnnullamento::Ammessa ? 0 : 1);
    }
}

TEST_F(Annullamento, EntriesBelowAMastroOrContoRefuseIt)
{
    scriviVoce("00051", "m", "Mastro vuoto", {}, {});
    scriviVoce("00052", "m", "Mastro con conto", {}, {});
    scriviVoce("00053", "cc", "Conto sotto", "00052");
    scriviVoce("00054", "cc", "Conto senza sottoconti", "00051");
    ASSERT_EQ(VmxDelete(pc(), "00054"), VmxOk);  // its only child gone again
    struct Caso { const char* descrizione; int sotto; VerificaAnnullamento esito; };
    const Caso casi[] = {{"Mastro vuoto", 1, VerificaAnnullamento::Ammessa},
                         {"Mastro con conto", 2, VerificaAnnullamento::ConVociSotto},
                         {"Conto sotto", 1, VerificaAnnullamento::Ammessa}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        fake->clear();
        const ControlloAnnullamento v = verificaEliminazione(QString::fromUtf8(c.descrizione));
        EXPECT_EQ(v.esito, c.esito);
        EXPECT_EQ(contaVociSotto(v.chiave, v.voce), c.sotto);
        if (c.esito == VerificaAnnullamento::ConVociSotto) {
            ASSERT_EQ(fake->messages().size(), 1u);
            EXPECT_EQ(fake->messages()[0],
                      "Non può essere annullato - Risultano registrati conti o sottoconti associati");
            EXPECT_EQ(fake->events.back().title, "Attenzione");
        } else {
            EXPECT_TRUE(fake->events.empty());
        }
    }
    // Customers count below their mastro and conto; the deletion stops at 2.
    scriviVoce("00055", "c", "Rossi Mario");
    EXPECT_EQ(contaVociSotto("00001", voce("00001")), 5);
    EXPECT_EQ(contaVociSotto("00001", voce("00001"), 2), 2);
    EXPECT_EQ(contaVociSotto("00005", voce("00005")), 2);
    EXPECT_EQ(contaVociSotto("00008", voce("00008")), 5);
    EXPECT_EQ(contaVociSotto("00012", voce("00012")), 0);
}

TEST_F(Annullamento, SiDeletesTheEntryAndLogsIt)
{
    scriviVoce("00051", "m", "Mastro vuoto", {}, {});
    const ControlloAnnullamento v = verificaEliminazione(QStringLiteral("Mastro vuoto"));
    ASSERT_EQ(v.esito, VerificaAnnullamento::Ammessa);
    EXPECT_EQ(annullaVoce(v.chiave, QStringLiteral("Mastro vuoto")), EsitoCancellazioneVoce::Annullata);
    EXPECT_FALSE(esiste("00051"));
    EXPECT_TRUE(log().contains("Cancellato dal piano dei conti Mastro vuoto 00051"));
}

TEST_F(Annullamento, TheChecksAreMadeAgainWhenDeleting)
{
    scriviVoce("00051", "m", "Mastro", {}, {});
    scriviVoce("00052", "s", "Sottoconto", "00002", "00008");
    const ControlloAnnullamento m = verificaEliminazione(QStringLiteral("Mastro"));
    const ControlloAnnullamento s = verificaEliminazione(QStringLiteral("Sottoconto"));
    ASSERT_EQ(m.esito, VerificaAnnullamento::Ammessa);
    ASSERT_EQ(s.esito, VerificaAnnullamento::Ammessa);
    // Meanwhile a conto is registered under the mastro and the sottoconto is posted.
    scriviVoce("00053", "cc", "Nuovo conto", "00051");
    ASSERT_EQ(aggiornasaldi(QStringLiteral("00052"), 10.0, 0.0), VmxOk);
    fake->clear();

    EXPECT_EQ(annullaVoce(m.chiave, QStringLiteral("Mastro")), EsitoCancellazioneVoce::Rifiutata);
    EXPECT_EQ(annullaVoce(s.chiave, QStringLiteral("Sottoconto")), EsitoCancellazioneVoce::Rifiutata);
    EXPECT_TRUE(esiste("00051"));
    EXPECT_TRUE(esiste("00052"));
    EXPECT_TRUE(mostrato("Non può essere annullato - Risultano registrati conti o sottoconti associati"));
    EXPECT_TRUE(mostrato("Non può essere annullato - Valori contabili già registrati"));
    EXPECT_FALSE(log().contains("Cancellato"));
}

TEST_F(Annullamento, AFailedDeleteIsNotLogged)
{
    scriviVoce("00051", "s", "Sottoconto", "00002", "00008");
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    const EsitoCancellazioneVoce e = annullaVoce(QStringLiteral("00051"), QStringLiteral("Sottoconto"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e, EsitoCancellazioneVoce::Errore);
    EXPECT_TRUE(mostrato("Posizione:  221"));
    EXPECT_TRUE(esiste("00051"));
    EXPECT_FALSE(log().contains("Cancellato"));
}

}  // namespace
}  // namespace charttest
