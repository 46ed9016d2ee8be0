#include "parties/scheda.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "ledger/chart_fixture.h"
#include "ledger/posting.h"

namespace {

using namespace lumera;
using charttest::NuovoPiano;

class Schede : public NuovoPiano {
protected:
    SchedaAnagrafica scheda(const QString& nome)
    {
        SchedaAnagrafica s;
        s.ragionesociale = nome;
        return s;
    }
    QString registra(const SchedaAnagrafica& s, Genere g)
    {
        const RisultatoVoce e = registraScheda(s, g);
        return e.esito == EsitoVoce::Registrata ? e.chiave : QString();
    }
    int voci()
    {
        int n = 0;
        RecPianoConti r;
        QString iv, pk;
        VmxBOF(pc(), 0);
        while (VmxGet(pc(), 0, VmxNext, QString(), iv, pk, r) == VmxOk)
            ++n;
        return n;
    }
    bool titolato(const QString& testo, const QString& titolo) const
    {
        for (const test::UiEvent& m : fake->events)
            if (m.kind == test::UiEvent::Message && m.text.contains(testo) && m.title == titolo)
                return true;
        return false;
    }
};

TEST_F(Schede, EachKindGetsItsMastroContoAndKeysFromTheCounter)
{
    struct Caso {
        Genere genere;
        const char* tipo;
        const char* conto;
        const char* codice;
    } casi[] = {
        {Genere::Cliente, "c", "00005", "000010000500042"},
        {Genere::Fornitore, "f", "00006", "000020000600042"},
        {Genere::Agente, "ag", "00007", "000020000700042"},
    };
    for (const Caso& c : casi) {
        impostaContatoreConti(41);
        const QString nome = QStringLiteral("Voce ") + QLatin1String(c.tipo);
        ASSERT_EQ(registra(scheda(nome), c.genere), QStringLiteral("00042")) << c.tipo;
        const RecPianoConti v = voce(QStringLiteral("00042"));
        EXPECT_EQ(v.tipo, QLatin1String(c.tipo));
        EXPECT_EQ(v.conto, QLatin1String(c.conto));
        EXPECT_EQ(v.codicecompleto, QLatin1String(c.codice));
        EXPECT_EQ(v.natura, u"p");
        EXPECT_EQ(v.chiavetipo, (c.genere == Genere::Cliente ? QStringLiteral("c") : QStringLiteral("f")) + nome);
        EXPECT_EQ(v.chiavegruppo, QStringLiteral("cf") + nome);
        EXPECT_EQ(contatoreConti(), 42);
        // Free the key for the next kind.
        ASSERT_EQ(VmxDelete(pc(), QStringLiteral("00042")), VmxOk);
    }
}

TEST_F(Schede, ATakenKeyMakesTheRegistrationTakeTheNext)
{
    impostaContatoreConti(41);
    scriviVoce(QStringLiteral("00042"), QStringLiteral("s"), QStringLiteral("Già qui"), QStringLiteral("00003"),
               QStringLiteral("00008"));
    EXPECT_EQ(registra(scheda(QStringLiteral("Rossi")), Genere::Cliente), QStringLiteral("00043"));
    EXPECT_EQ(contatoreConti(), 43);
}

TEST_F(Schede, ASupplierStoresTheFixedValuesOfTheFieldsItsCardLacks)
{
    SchedaAnagrafica s = scheda(QStringLiteral("Bianchi"));
    // Customer-only members are ignored on the supplier card.
    s.dataultimafattura = QStringLiteral("01/02/2005");
    s.codiva = QStringLiteral("E1");
    s.fido = Money::fromUnits(500);
    s.agenti[0] = QStringLiteral("Banca");
    s.campolibero1 = QStringLiteral(" libero ");
    s.tipologia = QStringLiteral(" grossista ");
    const RecPianoConti v = voce(registra(s, Genere::Fornitore));
    EXPECT_EQ(v.dataultimafattura, u"0");
    EXPECT_EQ(v.codiva, u"0");
    EXPECT_EQ(v.condizionepagamento, u"");
    EXPECT_EQ(v.listino, 0);
    EXPECT_EQ(v.fido, 0);
    EXPECT_EQ(v.agente1, u"");
    EXPECT_EQ(v.campolibero1, u" libero ");  // as typed on the supplier card
    EXPECT_EQ(v.tipologia, u"grossista");
}

TEST_F(Schede, ACustomerCardBecomesItsEntry)
{
    impostaContatoreConti(60);
    const QString agente = registra(scheda(QStringLiteral("Agente Verdi")), Genere::Agente);
    ASSERT_FALSE(agente.isEmpty());
    SchedaAnagrafica s = scheda(QStringLiteral("Rossi Spa"));
    s.scontocassa = QStringLiteral("1.5");
    s.sconti = {QStringLiteral("-05"), QString(), QStringLiteral("+3")};
    s.agenti = {QStringLiteral("Agente Verdi"), QString()};
    s.provvigioni = {Money::fromRaw(25000), Money{}};  // 2,5
    s.tipiprovvigione = {1, 2};
    s.dataultimafattura = QStringLiteral("28/02/2005");
    s.saldoiniziale = Money::fromCents(-12345);
    s.zona = QStringLiteral(" nord ");
    s.destinazioni[3] = {QStringLiteral("Magazzino"), QStringLiteral("Via Po 1"), QStringLiteral("Torino")};
    s.esenteiva = true;
    s.codiva = QStringLiteral("E1");
    const RecPianoConti v = voce(registra(s, Genere::Cliente));
    EXPECT_DOUBLE_EQ(v.scontocassa, 1.5);
    EXPECT_EQ(v.sconto1, -5);
    EXPECT_EQ(v.sconto2, 0);
    EXPECT_EQ(v.sconto3, 3);
    EXPECT_EQ(v.agente1, agente);
    EXPECT_EQ(v.agente2, u"");
    EXPECT_DOUBLE_EQ(v.provvigione1, 2.5);
    EXPECT_EQ(v.tipoprovvigione1, 1);
    EXPECT_EQ(v.tipoprovvigione2, 2);
    EXPECT_EQ(v.dataultimafattura, u"20050228");
    EXPECT_DOUBLE_EQ(v.saldoiniziale, -123.45);
    EXPECT_DOUBLE_EQ(v.saldo, -123.45);
    EXPECT_EQ(v.zona, u"nord");
    EXPECT_EQ(v.esenteiva, 1);
    EXPECT_EQ(v.codiva, u"E1");
    for (int i = 1; i <= kDestinazioni; ++i)
        EXPECT_EQ(v.destinazionenome[i], i == 3 ? QStringLiteral("Magazzino") : QString()) << i;
    EXPECT_EQ(v.destinazionecitta[3], u"Torino");
}

TEST_F(Schede, AnEmptyDateOfTheLastInvoiceIsStoredEmpty)
{
    const RecPianoConti v = voce(registra(scheda(QStringLiteral("Senza data")), Genere::Cliente));
    EXPECT_EQ(v.dataultimafattura, u"");
}

TEST_F(Schede, AnEmptyNameWritesNothingAndABlankNameIsANameAllTheSame)
{
    const int prima = voci();
    for (Genere g : {Genere::Cliente, Genere::Fornitore}) {
        const RisultatoVoce e = registraScheda(scheda(QString()), g);
        EXPECT_EQ(e.esito, EsitoVoce::Rifiutata);
        EXPECT_TRUE(titolato(QStringLiteral("Non è stata inserita la ragione sociale"), QString()));
    }
    EXPECT_EQ(voci(), prima);
    EXPECT_EQ(contatoreConti(), 50);

    const QString k = registra(scheda(QStringLiteral("   ")), Genere::Cliente);
    ASSERT_FALSE(k.isEmpty());
    EXPECT_EQ(voce(k).descrizione, u"   ");
}

TEST_F(Schede, ANameTakenMeanwhileIsRefusedInsideTheRegistration)
{
    // Another workstation registered it after the box was left.
    scriviVoce(QStringLiteral("00070"), QStringLiteral("f"), QStringLiteral("Doppio"), QStringLiteral("00002"),
               QStringLiteral("00006"));
    const int prima = voci();
    const RisultatoVoce e = registraScheda(scheda(QStringLiteral("Doppio")), Genere::Cliente);
    EXPECT_EQ(e.esito, EsitoVoce::Rifiutata);
    EXPECT_TRUE(titolato(QStringLiteral("Già registrato"), QStringLiteral("Errore")));
    EXPECT_EQ(voci(), prima);
    EXPECT_EQ(contatoreConti(), 50);
}

TEST_F(Schede, AFailedInsertWritesNothingAndGivesTheNumberBack)
{
    const int prima = voci();
    int scritture = 0;
    // The counter is written first, the entry second.
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 2 ? int(VmxIoError) : 0;
    });
    const RisultatoVoce e = registraScheda(scheda(QStringLiteral("Guasto")), Genere::Cliente);
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoVoce::Errore);
    EXPECT_EQ(voci(), prima);
    EXPECT_EQ(contatoreConti(), 50);
}

TEST_F(Schede, ACounterPastFiveDigitsIsRefused)
{
    impostaContatoreConti(99999);
    const int prima = voci();
    EXPECT_EQ(registraScheda(scheda(QStringLiteral("Troppi")), Genere::Fornitore).esito, EsitoVoce::Errore);
    EXPECT_EQ(voci(), prima);
    EXPECT_EQ(contatoreConti(), 99999);
}

TEST_F(Schede, TheTaxBoxesTakeTheirShapeAndAskOnAFailedCheck)
{
    struct Caso {
        const char* cap;
        const char* partitaiva;
        const char* codicefiscale;
        Answer risposta;
        CasellaFiscale casella;
        const char* messaggio;  // "" none
        bool domanda;
    };
    const Caso casi[] = {
        {"", "", "", Answer::No, CasellaFiscale::Nessuna, "", false},
        {"00100", "12345678903", "RSSMRA85T10A562S", Answer::No, CasellaFiscale::Nessuna, "", false},
        {"", "", "12345678903", Answer::No, CasellaFiscale::Nessuna, "", false},
        {"", "", "RSSMRA85T10A56NH", Answer::No, CasellaFiscale::Nessuna, "", false},
        {"201", "", "", Answer::No, CasellaFiscale::Cap, "Il CAP deve avere 5 cifre", false},
        {"2010A", "", "", Answer::No, CasellaFiscale::Cap, "Il CAP deve avere 5 cifre", false},
        {"", "123", "", Answer::No, CasellaFiscale::PartitaIva, "La partita iva deve avere 11 cifre", false},
        {"", "", "ABC", Answer::No, CasellaFiscale::CodiceFiscale,
         "Il codice fiscale deve avere 16 caratteri o 11 cifre", false},
        {"", "", "RSSMRA85T10A562", Answer::No, CasellaFiscale::CodiceFiscale,
         "Il codice fiscale deve avere 16 caratteri o 11 cifre", false},
        {"", "12345678900", "", Answer::No, CasellaFiscale::PartitaIva, "", true},
        {"", "12345678900", "", Answer::Yes, CasellaFiscale::Nessuna, "", true},
        {"", "", "RSSMRA85T10A562T", Answer::No, CasellaFiscale::CodiceFiscale, "", true},
        {"", "12345678903", "RSSMRA85T10A562T", Answer::Yes, CasellaFiscale::Nessuna, "", true},
        // A shape fault first: no question for the other box.
        {"", "12345678900", "ABC", Answer::Yes, CasellaFiscale::CodiceFiscale,
         "Il codice fiscale deve avere 16 caratteri o 11 cifre", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.cap) + "/" + c.partitaiva + "/" + c.codicefiscale);
        SchedaAnagrafica s = scheda(QStringLiteral("Prova"));
        s.cap = QString::fromLatin1(c.cap);
        s.partitaiva = QString::fromLatin1(c.partitaiva);
        s.codicefiscale = QString::fromLatin1(c.codicefiscale);
        fake->clear();
        fake->answers = {c.risposta};
        EXPECT_EQ(controllaCaselleFiscali(s), c.casella);
        int domande = 0;
        for (const test::UiEvent& ev : fake->events)
            domande += ev.kind == test::UiEvent::Question;
        EXPECT_EQ(domande, c.domanda ? 1 : 0);
        if (*c.messaggio)
            EXPECT_TRUE(titolato(QString::fromUtf8(c.messaggio), QStringLiteral("Errore")));
        else
            EXPECT_TRUE(fake->messages().empty());
    }
}

TEST_F(Schede, TheNameCheckRefusesTheNameOfAnyEntry)
{
    scriviVoce(QStringLiteral("00070"), QStringLiteral("c"), QStringLiteral("Cliente A"), QStringLiteral("00001"),
               QStringLiteral("00005"));
    const RecPianoConti banca = voce(QStringLiteral("00001"));  // a predefined ledger entry
    struct Caso {
        QString nome;
        bool rifiutato;
    } casi[] = {{QStringLiteral("Cliente A"), true}, {banca.descrizione, true}, {QStringLiteral("Nuovo"), false},
                {QString(), false}};
    for (const Caso& c : casi) {
        fake->clear();
        EXPECT_EQ(nomeGiaRegistrato(c.nome), c.rifiutato) << qPrintable(c.nome);
        EXPECT_EQ(titolato(QStringLiteral("Già registrato"), QStringLiteral("Errore")), c.rifiutato);
    }
}

TEST_F(Schede, TheVatNumberWarnsForTheFirstTwoEntriesOfTheKind)
{
    auto conPiva = [this](const QString& k, const QString& tipo, const QString& piva) {
        RecPianoConti r = scriviVoce(k, tipo, QStringLiteral("Voce ") + k, mastroFisso(tipo), contoFisso(tipo));
        r.partitaiva = piva;
        ASSERT_EQ(VmxPut(pc(), k, r, VmxWrite), VmxOk);
    };
    conPiva(QStringLiteral("00060"), QStringLiteral("c"), QStringLiteral("111"));
    conPiva(QStringLiteral("00061"), QStringLiteral("c"), QStringLiteral("111"));
    conPiva(QStringLiteral("00062"), QStringLiteral("f"), QStringLiteral("222"));
    conPiva(QStringLiteral("00063"), QStringLiteral("c"), QStringLiteral("222"));
    conPiva(QStringLiteral("00064"), QStringLiteral("ag"), QStringLiteral("333"));
    struct Caso {
        const char* piva;
        const char* tipo;
        int avvisi;
    } casi[] = {{"111", "c", 2}, {"222", "c", 1}, {"222", "f", 1}, {"111", "f", 0},
                {"333", "f", 0}, {"444", "c", 0}, {"", "c", 0}};
    for (const Caso& c : casi) {
        fake->clear();
        EXPECT_EQ(avvisaPartitaIva(QLatin1String(c.piva), QLatin1String(c.tipo)), c.avvisi) << c.piva << c.tipo;
    }
    fake->clear();
    avvisaPartitaIva(QStringLiteral("222"), QStringLiteral("f"));
    EXPECT_TRUE(titolato(QStringLiteral("Già registrato un altro fornitore con la stessa partita iva"),
                         QStringLiteral("Lumera")));
}

TEST_F(Schede, CardTextsAndDiscounts)
{
    const QStringList voci = vociScontoCassa();
    EXPECT_EQ(voci.first(), u"0");
    EXPECT_EQ(voci.at(1), u"1");
    EXPECT_EQ(voci.at(2), u"1.5");
    EXPECT_EQ(voci.last(), u"20");
    EXPECT_FALSE(voci.contains(QStringLiteral("0.5")));
    struct Caso {
        int sconto;
        const char* testo;
    } casi[] = {{5, "+5"}, {0, "0"}, {-3, "-3"}};
    for (const Caso& c : casi) {
        EXPECT_EQ(testoSconto(c.sconto), QLatin1String(c.testo));
        EXPECT_EQ(valoreSconto(QLatin1String(c.testo)), c.sconto);
    }
    EXPECT_EQ(valoreSconto(QStringLiteral("-05")), -5);
    EXPECT_EQ(valoreSconto(QString()), 0);
    EXPECT_EQ(voceScontoCassa(1.5), u"1.5");
    EXPECT_EQ(voceScontoCassa(0.7), u"0");
}

// ---- change --------------------------------------------------------------

class Variazioni : public Schede {
protected:
    QString cliente(const QString& nome, double saldoiniziale = 0)
    {
        SchedaAnagrafica s = scheda(nome);
        s.saldoiniziale = Money::fromDouble(saldoiniziale);
        return registra(s, Genere::Cliente);
    }
    void movimenti(const QString& k, double dare, double avere)
    {
        RecPianoConti r = voce(k);
        r.progdare = dare;
        r.progavere = avere;
        ASSERT_EQ(VmxPut(pc(), k, r, VmxRewrite), VmxOk);
    }
};

TEST_F(Variazioni, TheBalanceFollowsTheNewOpeningBalanceAndTheStoredTotals)
{
    const QString k = cliente(QStringLiteral("Rossi"), 100);
    CaricamentoScheda c = caricaScheda(QStringLiteral("Rossi"), Genere::Cliente);
    ASSERT_TRUE(c.caricata());
    // Postings land while the card is open.
    movimenti(k, 40, 10);
    c.scheda.saldoiniziale = Money::fromUnits(150);
    ASSERT_EQ(variaScheda(k, QStringLiteral("Rossi"), c.scheda, Genere::Cliente), EsitoVariazioneScheda::Variata);
    const RecPianoConti v = voce(k);
    EXPECT_DOUBLE_EQ(v.saldo, 180);
    EXPECT_DOUBLE_EQ(v.progdare, 40);
    EXPECT_DOUBLE_EQ(v.progavere, 10);
}

TEST_F(Variazioni, ARenameIsTestedOnlyWhenTheNameChanges)
{
    const QString k = cliente(QStringLiteral("Rossi"));
    cliente(QStringLiteral("Verdi"));
    CaricamentoScheda c = caricaScheda(QStringLiteral("Rossi"), Genere::Cliente);
    ASSERT_TRUE(c.caricata());

    for (const QString& preso : {QStringLiteral("Verdi"), voce(QStringLiteral("00001")).descrizione}) {
        fake->clear();
        c.scheda.ragionesociale = preso;
        EXPECT_EQ(variaScheda(k, QStringLiteral("Rossi"), c.scheda, Genere::Cliente), EsitoVariazioneScheda::Rifiutata);
        EXPECT_TRUE(titolato(QStringLiteral("Descrizione già registrata"), QStringLiteral("Errore")));
        EXPECT_EQ(voce(k).descrizione, u"Rossi");
    }

    c.scheda.ragionesociale = QStringLiteral("Rossi Nuovo");
    ASSERT_EQ(variaScheda(k, QStringLiteral("Rossi"), c.scheda, Genere::Cliente), EsitoVariazioneScheda::Variata);
    RecPianoConti v = voce(k);
    EXPECT_EQ(v.chiavetipo, u"cRossi Nuovo");
    EXPECT_EQ(v.chiavegruppo, u"cfRossi Nuovo");
    EXPECT_FALSE(cercaConto(QStringLiteral("Rossi")).trovata());

    // Unchanged: never tested, even though the name is, of course, taken.
    fake->clear();
    c.scheda.ragionesociale2 = QStringLiteral("seconda riga");
    EXPECT_EQ(variaScheda(k, QStringLiteral("Rossi Nuovo"), c.scheda, Genere::Cliente), EsitoVariazioneScheda::Variata);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(Variazioni, AnEmptyOrBlankNameIsRefused)
{
    const QString k = cliente(QStringLiteral("Rossi"));
    CaricamentoScheda c = caricaScheda(QStringLiteral("Rossi"), Genere::Cliente);
    for (const QString& nome : {QString(), QStringLiteral("  ")}) {
        c.scheda.ragionesociale = nome;
        EXPECT_EQ(variaScheda(k, QStringLiteral("Rossi"), c.scheda, Genere::Cliente), EsitoVariazioneScheda::Rifiutata);
    }
    EXPECT_EQ(voce(k).descrizione, u"Rossi");
}

TEST_F(Variazioni, AnEntryGoneMeanwhileStopsTheChange)
{
    const QString k = cliente(QStringLiteral("Rossi"));
    CaricamentoScheda c = caricaScheda(QStringLiteral("Rossi"), Genere::Cliente);
    ASSERT_EQ(VmxDelete(pc(), k), VmxOk);
    EXPECT_EQ(variaScheda(k, QStringLiteral("Rossi"), c.scheda, Genere::Cliente), EsitoVariazioneScheda::Errore);
    EXPECT_FALSE(esiste(k));
    EXPECT_TRUE(mostrato(QStringLiteral("non risulta registrato")));
}

TEST_F(Variazioni, BothVatFlagsLoadAsSuspensionOnly)
{
    const QString k = cliente(QStringLiteral("Rossi"));
    RecPianoConti r = voce(k);
    r.esenteiva = 1;
    r.sospensioneiva = 1;
    ASSERT_EQ(VmxPut(pc(), k, r, VmxRewrite), VmxOk);
    CaricamentoScheda c = caricaScheda(QStringLiteral("Rossi"), Genere::Cliente);
    EXPECT_FALSE(c.scheda.esenteiva);
    EXPECT_TRUE(c.scheda.sospensioneiva);
    ASSERT_EQ(variaScheda(k, QStringLiteral("Rossi"), c.scheda, Genere::Cliente), EsitoVariazioneScheda::Variata);
    EXPECT_EQ(voce(k).esenteiva, 0);
    EXPECT_EQ(voce(k).sospensioneiva, 1);
}

TEST_F(Variazioni, ACustomerCardLoadsAsItWasRegistered)
{
    impostaContatoreConti(60);
    registra(scheda(QStringLiteral("Agente Neri")), Genere::Agente);
    SchedaAnagrafica s = scheda(QStringLiteral("Completo"));
    s.provincia = QStringLiteral("MI");
    s.pagamento = QStringLiteral("Rimessa diretta");
    s.scontocassa = QStringLiteral("2.5");
    s.sconti = {QStringLiteral("+5"), QStringLiteral("0"), QStringLiteral("-3")};
    s.agenti = {QString(), QStringLiteral("Agente Neri")};
    s.tipiprovvigione = {2, 1};
    s.provvigioni = {Money{}, Money::fromUnits(4)};
    s.dataultimafattura = QStringLiteral("31/12/2004");
    s.fido = Money::fromUnits(1000);
    s.fatturatoannoprec = Money::fromCents(123456);
    s.listino = 7;
    s.addebitobollo = true;
    s.note = QStringLiteral("{\\rtf1 nota}");
    s.destinazioni[30] = {QStringLiteral("Ultima"), QString(), QString()};
    registra(s, Genere::Cliente);
    const CaricamentoScheda c = caricaScheda(QStringLiteral("Completo"), Genere::Cliente);
    ASSERT_TRUE(c.caricata());
    EXPECT_EQ(c.scheda, s);
}

TEST_F(Variazioni, ASupplierChangeKeepsWhatDocumentsAddAndTheKind)
{
    impostaContatoreConti(60);
    const QString k = registra(scheda(QStringLiteral("Agente Blu")), Genere::Agente);
    RecPianoConti r = voce(k);
    r.fatturato = 900;
    r.fatturatoannoprec = 800;
    r.campolibero2 = QStringLiteral("doc");
    r.addebitobollo = 1;
    ASSERT_EQ(VmxPut(pc(), k, r, VmxRewrite), VmxOk);

    // Loaded in a supplier window all the same.
    CaricamentoScheda c = caricaScheda(QStringLiteral("Agente Blu"), Genere::Fornitore);
    ASSERT_TRUE(c.caricata());
    EXPECT_EQ(c.genere, Genere::Agente);
    c.scheda.provincia = QStringLiteral("MI");
    ASSERT_EQ(variaScheda(k, QStringLiteral("Agente Blu"), c.scheda, Genere::Fornitore), EsitoVariazioneScheda::Variata);
    const RecPianoConti v = voce(k);
    EXPECT_EQ(v.tipo, u"ag");
    EXPECT_EQ(v.conto, u"00007");
    EXPECT_EQ(v.chiavetipo, u"fAgente Blu");
    EXPECT_DOUBLE_EQ(v.fatturato, 900);
    EXPECT_DOUBLE_EQ(v.fatturatoannoprec, 800);
    EXPECT_EQ(v.campolibero2, u"doc");
    EXPECT_EQ(v.addebitobollo, 1);
    EXPECT_EQ(v.provincia, u"MI");
}

TEST_F(Variazioni, EachWindowLoadsOnlyItsKinds)
{
    cliente(QStringLiteral("Un cliente"));
    registra(scheda(QStringLiteral("Un fornitore")), Genere::Fornitore);
    registra(scheda(QStringLiteral("Un agente")), Genere::Agente);
    const QString contabile = voce(QStringLiteral("00001")).descrizione;
    struct Caso {
        QString nome;
        bool cliente, fornitore;
    } casi[] = {{QStringLiteral("Un cliente"), true, false},
                {QStringLiteral("Un fornitore"), false, true},
                {QStringLiteral("Un agente"), false, true},
                {contabile, false, false},
                {QStringLiteral("Nessuno"), false, false}};
    for (const Caso& c : casi) {
        EXPECT_EQ(caricaScheda(c.nome, Genere::Cliente).caricata(), c.cliente) << qPrintable(c.nome);
        EXPECT_EQ(caricaScheda(c.nome, Genere::Fornitore).caricata(), c.fornitore) << qPrintable(c.nome);
    }
}

TEST_F(Variazioni, AgentsInTypeOrderAndInNameOrder)
{
    impostaContatoreConti(60);
    for (const char* n : {"Zeta", "Alfa", "Mi"})
        registra(scheda(QLatin1String(n)), Genere::Agente);
    registra(scheda(QStringLiteral("Beta")), Genere::Fornitore);
    EXPECT_EQ(agenti(), (std::vector<QString>{"Zeta", "Alfa", "Mi"}));
    EXPECT_EQ(agentiPerNome(), (std::vector<QString>{"Alfa", "Mi", "Zeta"}));
    EXPECT_EQ(chiaveAgente(QStringLiteral("Alfa")), u"00062");
    EXPECT_EQ(nomeAgente(QStringLiteral("00062")), u"Alfa");
    EXPECT_EQ(chiaveAgente(QStringLiteral("Nessuno")), u"");
    EXPECT_EQ(nomeAgente(QString()), u"");
}

}  // namespace
