#include "chart_fixture.h"

#include "core/engine/testhooks.h"
#include "ledger/chart.h"
#include "ledger/pickers.h"

namespace charttest {
namespace {

using Registrazione = NuovoPiano;

RecPianoConti nuova(const QString& tipo, const QString& descrizione, double saldoiniziale = 0,
                    const QString& natura = {})
{
    RecPianoConti v;
    v.tipo = tipo;
    v.descrizione = descrizione;
    v.saldoiniziale = saldoiniziale;
    v.natura = natura;
    return v;
}

TEST_F(Registrazione, KeysCodesAndSearchKeysOfTheThreeLevelsInANewCompany)
{
    const RisultatoVoce m = registraVoce(nuova("m", "Immobilizzazioni", 0, "p"));
    ASSERT_EQ(m.esito, EsitoVoce::Registrata);
    EXPECT_EQ(m.chiave, "00051");
    EXPECT_EQ(voce("00051").codicecompleto, "000510000000000");
    EXPECT_EQ(voce("00051").mastro, "00051");

    const RisultatoVoce c = registraVoce(nuova("cc", "Banche", 0, "e"), "Crediti");
    ASSERT_EQ(c.esito, EsitoVoce::Registrata);
    EXPECT_EQ(c.chiave, "00052");
    const RecPianoConti conto = voce("00052");
    EXPECT_EQ(conto.mastro, "00001");
    EXPECT_EQ(conto.conto, "00052");
    EXPECT_EQ(conto.codicecompleto, "000010005200000");
    EXPECT_EQ(conto.natura, "p") << "a conto takes its mastro's nature, whatever was asked";
    EXPECT_EQ(conto.chiavetipo, "xBanche");
    EXPECT_EQ(conto.chiavegruppo, "ssBanche");

    const RisultatoVoce s = registraVoce(nuova("s", "Banca Intesa", 1234.5), "Banche");
    ASSERT_EQ(s.esito, EsitoVoce::Registrata);
    EXPECT_EQ(s.chiave, "00053");
    const RecPianoConti sotto = voce("00053");
    EXPECT_EQ(sotto.codicecompleto, "000010005200053");
    EXPECT_EQ(sotto.mastro, "00001");
    EXPECT_EQ(sotto.conto, "00052");
    EXPECT_EQ(sotto.natura, "p");
    EXPECT_EQ(sotto.chiavetipo, "sBanca Intesa");
    EXPECT_EQ(sotto.chiavegruppo, "ssBanca Intesa");
    EXPECT_EQ(sotto.saldoiniziale, 1234.5);
    EXPECT_EQ(sotto.saldo, 1234.5);
    EXPECT_EQ(sotto.progdare, 0.0);
    EXPECT_EQ(contatoreConti(), 53);

    // Under an income mastro the nature is "e".
    ASSERT_EQ(registraVoce(nuova("cc", "Vendite estero", 0, "p"), "Ricavi").esito, EsitoVoce::Registrata);
    EXPECT_EQ(voce("00054").natura, "e");
    EXPECT_EQ(fake->messages().size(), 0u);
}

TEST_F(Registrazione, CustomersSuppliersAndAgentsTakeTheirFixedPlace)
{
    struct Caso { const char* tipo; const char* mastro; const char* conto; const char* chiavetipo; };
    const Caso casi[] = {{"c", "00001", "00005", "cRossi"}, {"f", "00002", "00006", "fRossi"},
                         {"ag", "00002", "00007", "fRossi"}};
    int n = 51;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        RecPianoConti v = nuova(c.tipo, "Rossi", 10);
        v.citta = QStringLiteral("Milano");
        const RisultatoVoce e = registraVoce(v, {}, PosizioniVoce{1150, 1151, 0, 0, 1152, 1153});
        ASSERT_EQ(e.esito, EsitoVoce::Registrata);
        const QString chiave = chiaveConto(n++);
        EXPECT_EQ(e.chiave, chiave);
        const RecPianoConti r = voce(chiave);
        EXPECT_EQ(r.mastro, c.mastro);
        EXPECT_EQ(r.conto, c.conto);
        EXPECT_EQ(r.codicecompleto, QString::fromLatin1(c.mastro) + c.conto + chiave);
        EXPECT_EQ(r.natura, "p");
        EXPECT_EQ(r.chiavetipo, c.chiavetipo);
        EXPECT_EQ(r.chiavegruppo, "cfRossi");
        EXPECT_EQ(r.citta, "Milano");
        EXPECT_EQ(r.saldo, 10.0);
        // The next kind needs the name free again.
        ASSERT_EQ(VmxDelete(pc(), chiave), VmxOk);
    }
}

TEST_F(Registrazione, AReservedContoIsRefusedAfterItsNumberWasDrawn)
{
    struct Caso { const char* padre; const char* messaggio; };
    const Caso casi[] = {{"Crediti clienti", "Il conto selezionato è riservato ai clienti"},
                         {"Debiti verso fornitori", "Il conto selezionato è riservato ai fornitori"},
                         {"Agenti", "Il conto selezionato è riservato agli agenti"}};
    int contatore = 50;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.padre);
        fake->clear();
        const RisultatoVoce e = registraVoce(nuova("s", "Cassa"), QString::fromUtf8(c.padre));
        EXPECT_EQ(e.esito, EsitoVoce::Rifiutata);
        EXPECT_EQ(e.rifiuto, Rifiuto::ContoRiservato);
        ASSERT_EQ(fake->messages().size(), 1u);
        EXPECT_EQ(fake->messages()[0], QString::fromUtf8(c.messaggio));
        EXPECT_EQ(fake->events.back().title, "Errore");
        EXPECT_EQ(contatoreConti(), ++contatore) << "the number drawn stays used";
        EXPECT_FALSE(cercaConto(QStringLiteral("Cassa")).trovata());
    }
    // The next registration skips the numbers.
    const RisultatoVoce e = registraVoce(nuova("s", "Cassa"), QStringLiteral("Imposta Valore Aggiunto"));
    ASSERT_EQ(e.esito, EsitoVoce::Registrata);
    EXPECT_EQ(e.chiave, "00054");
    EXPECT_TRUE(esiste("00054"));
}

TEST_F(Registrazione, TheChecksOfTheWindowInTheirOrder)
{
    scriviVoce("00051", "c", "Rossi Mario");
    struct Caso { const char* descrizione; const char* tipo; const char* padre; Rifiuto rifiuto; const char* messaggio; };
    const Caso casi[] = {
        {"Rossi Mario", "cc", "", Rifiuto::DescrizioneGiaRegistrata, "Descrizione già registrata"},
        {"Rossi Mario   ", "s", "Crediti clienti", Rifiuto::DescrizioneGiaRegistrata, "Descrizione già registrata"},
        {"Cassa", "cc", "", Rifiuto::MastroMancante, "Non è stato associato nessun mastro"},
        {"", "s", "", Rifiuto::ContoMancante, "Non è stato associato nessun conto"},
        {"", "m", "", Rifiuto::DescrizioneVuota, "Non è stata inserita nessuna descrizione"},
        {"   ", "m", "", Rifiuto::DescrizioneVuota, "Non è stata inserita nessuna descrizione"},
        {"Una descrizione di trentun lett", "m", "", Rifiuto::DescrizioneTroppoLunga,
         "La descrizione non può superare i 30 caratteri"},
        {"Cassa", "s", "Banche", Rifiuto::Nessuno, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        fake->clear();
        EXPECT_EQ(controllaNuovaVoce(QString::fromUtf8(c.descrizione), c.tipo, QString::fromUtf8(c.padre)), c.rifiuto);
        if (c.messaggio) {
            ASSERT_EQ(fake->messages().size(), 1u);
            EXPECT_EQ(fake->messages()[0], QString::fromUtf8(c.messaggio));
            EXPECT_EQ(fake->beeps(), 1);
        } else {
            EXPECT_TRUE(fake->events.empty());
        }
    }
    fake->clear();
    EXPECT_EQ(controllaNuovaVoce(QString(30, QLatin1Char('a')), QStringLiteral("m"), {}), Rifiuto::Nessuno);
    EXPECT_EQ(contatoreConti(), 50) << "checks write nothing";
}

TEST_F(Registrazione, ADescriptionTakenMeanwhileIsRefusedInsideTheWritingUnit)
{
    // The window's check passed; another workstation registers the name
    // before "&Registra" writes.
    ASSERT_EQ(controllaNuovaVoce(QStringLiteral("Cassa contanti"), QStringLiteral("s"), QStringLiteral("Imposta Valore Aggiunto")),
              Rifiuto::Nessuno);
    scriviVoce("00060", "f", "Cassa contanti", {}, {});
    const RisultatoVoce e = registraVoce(nuova("s", "Cassa contanti"), QStringLiteral("Imposta Valore Aggiunto"));
    EXPECT_EQ(e.esito, EsitoVoce::Rifiutata);
    EXPECT_EQ(e.rifiuto, Rifiuto::DescrizioneGiaRegistrata);
    EXPECT_TRUE(mostrato("Descrizione già registrata"));
    EXPECT_EQ(contatoreConti(), 50) << "nothing of the refused registration lands";
    EXPECT_FALSE(esiste("00051"));
}

TEST_F(Registrazione, AnInsertMeetingAnExistingKeyTakesTheNextOne)
{
    scriviVoce("00051", "s", "Prima", "00002", "00008");
    scriviVoce("00052", "s", "Seconda", "00002", "00008");
    const RisultatoVoce e = registraVoce(nuova("m", "Nuovo mastro", 0, "e"));
    ASSERT_EQ(e.esito, EsitoVoce::Registrata);
    EXPECT_EQ(e.chiave, "00053");
    EXPECT_EQ(voce("00051").descrizione, "Prima");
    EXPECT_EQ(voce("00053").natura, "e");
    EXPECT_EQ(contatoreConti(), 53);
}

TEST_F(Registrazione, AParentThatCannotBeReadStopsWithNothingWritten)
{
    struct Caso { const char* tipo; const char* padre; const char* posizione; };
    const Caso casi[] = {{"s", "Conto cancellato", "Posizione:  192"}, {"cc", "Mastro cancellato", "Posizione:  193"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        fake->clear();
        const RisultatoVoce e = registraVoce(nuova(c.tipo, "Nuova voce"), QString::fromUtf8(c.padre));
        EXPECT_EQ(e.esito, EsitoVoce::Errore);
        EXPECT_TRUE(mostrato(QString::fromLatin1(c.posizione)));
        EXPECT_EQ(contatoreConti(), 50);
        EXPECT_FALSE(cercaConto(QStringLiteral("Nuova voce")).trovata());
    }
    // A parent of the wrong level is no parent.
    fake->clear();
    EXPECT_EQ(registraVoce(nuova("s", "Nuova voce"), QStringLiteral("Crediti")).rifiuto, Rifiuto::ContoMancante);
    EXPECT_EQ(registraVoce(nuova("cc", "Nuova voce"), QStringLiteral("Iva vendite")).rifiuto, Rifiuto::MastroMancante);
    EXPECT_EQ(contatoreConti(), 50);
}

TEST_F(Registrazione, AFailedInsertLeavesNeitherEntryNorCounter)
{
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 2 ? int(VmxIoError) : 0;
    });
    const RisultatoVoce e = registraVoce(nuova("m", "Mastro nuovo", 0, "p"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoVoce::Errore);
    EXPECT_TRUE(mostrato("Posizione:  194"));
    EXPECT_TRUE(mostrato("Operazione non completata"));
    EXPECT_EQ(contatoreConti(), 50);
    EXPECT_FALSE(esiste("00051"));
}

TEST_F(Registrazione, TheCounterStopsAtTheLastFiveDigitKey)
{
    impostaContatoreConti(99999);
    const RisultatoVoce e = registraVoce(nuova("m", "Mastro nuovo", 0, "p"));
    EXPECT_EQ(e.esito, EsitoVoce::Errore);
    EXPECT_TRUE(mostrato("Il progressivo \"conto\" ha raggiunto il numero massimo 99999."));
    EXPECT_EQ(contatoreConti(), 99999);
    EXPECT_FALSE(esiste("100000"));
}

TEST_F(Registrazione, TheLookupByDescriptionAndTheAcceptedKinds)
{
    scriviVoce("00051", "c", "Rossi Mario", {}, {});
    struct Caso { QString testo; TipiConto tipi; bool trovata; bool accettata; const char* chiave; };
    const Caso casi[] = {
        {"Iva vendite", kTipiRegistrabili, true, true, "00012"},
        {"Crediti", kTipiRegistrabili, true, false, "00001"},
        {"Imposta Valore Aggiunto", kTipiRegistrabili, true, false, "00008"},
        {"Crediti", kTuttiITipi, true, true, "00001"},
        {"Rossi Mario", kCliente, true, true, "00051"},
        {"Rossi Mario", kFornitore | kAgente, true, false, "00051"},
        {rigaPiuUsati("Iva vendite", "00012"), kTipiRegistrabili, true, true, "00012"},
        {"iva vendite", kTuttiITipi, false, false, ""},
        {"", kTuttiITipi, false, false, ""},
        {"Nessuno", kTuttiITipi, false, false, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const RicercaConto r = cercaConto(c.testo, c.tipi);
        EXPECT_EQ(r.trovata(), c.trovata);
        EXPECT_EQ(r.accettata(), c.accettata);
        EXPECT_EQ(r.chiave, QString::fromLatin1(c.chiave));
    }
    EXPECT_TRUE(fake->events.empty());
}

}  // namespace
}  // namespace charttest

namespace charttest {
namespace {

// A line's account field read as bytes: only five digits make a number for
// the tables by number; anything else goes to the lookup by text.
TEST(NumeroChiaveConto, FiveDigitsOnly)
{
    const struct {
        const char* chiave;
        int numero;
    } casi[] = {
        {"00042", 42}, {"00000", 0},  {"99999", 99999}, {"10000", 10000}, {"0042", -1},  {"000042", -1},
        {"", -1},      {"0004 ", -1}, {" 0004", -1},    {"0a042", -1},    {"-0042", -1}, {"0004/", -1},
        {"0004:", -1},
    };
    for (const auto& c : casi)
        EXPECT_EQ(numeroChiaveConto(QByteArrayView(c.chiave)), c.numero) << '"' << c.chiave << '"';
}

}  // namespace
}  // namespace charttest
