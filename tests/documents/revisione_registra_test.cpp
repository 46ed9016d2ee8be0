#include "documents/revisione.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/righe.h"
#include "ledger/revision.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace lumera;

namespace {

using libritest::q;

// Article A of warehouse "01", initial stock 20; delivery note 57 of 10/03,
// record "00000030", A 5 x 10,00 with movement "00000101" (unloaded 5).
class RegistraRevisione : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma", "mm"});
        contesto().sessione.codicemagazzino = q("01");
        salvati = parametri();
        putCounter(q("xx"), 30);
        putCounter(q("bv"), 57);
        putCounter(q("mm"), 101);
        RecMagazzino a = nuovo(q("A"), 20);
        a.scarico = 5;
        a.valorescarico = 50;
        a.dataultimavendita = q("20020310");
        ricalcola(a);
        put(q("ma"), chiaveArticolo(q("01"), q("A")), a);
        put(q("ma"), chiaveArticolo(q("01"), q("B")), nuovo(q("B"), 20));
        movimento("00000101", "sc", 5, 50);
        RecDocumenti r = record(4, "00057", "00101");
        riga(r, 1, "A", 5, 10, "00000101");
        scrivi(30, r);
    }
    void TearDown() override
    {
        testhooks::setHook({});
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }
    static RecMagazzino nuovo(const QString& codice, double iniziale)
    {
        RecMagazzino a;
        a.codice = codice;
        a.codiva = q("22");
        a.esistenzainiziale = iniziale;
        ricalcola(a);
        return a;
    }
    static void ricalcola(RecMagazzino& a)
    {
        a.esistenza = a.esistenzainiziale + a.carico + a.resoclienti - a.scarico - a.resofornitori;
        a.disponibilita = a.esistenza - a.impegnato + a.ordinato;
    }
    static RecDocumenti record(int indice, const char* numero, const char* cliente)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20020310");
        r.cliente = q(cliente);
        r.codicemagazzino = q("01");
        r.registro = q("1");
        return r;
    }
    static void riga(RecDocumenti& r, int n, const char* codice, double quantita, double prezzo,
                     const char* movimento = "")
    {
        const auto i = std::size_t(n);
        r.codicearticolo[i] = q(codice);
        r.descrizione[i] = q("Riga");
        r.quantita[i] = quantita;
        r.prezzo[i] = prezzo;
        r.importo[i] = quantita * prezzo;
        r.codiva[i] = q("22");
        r.movimentomagazzino[i] = q(movimento);
    }
    void scrivi(int chiave, const RecDocumenti& r) { put(q("xx"), chiaveNumerata(chiave), r); }
    void movimento(const char* chiave, const char* tipo, double quantita, double valore, const char* codice = "A")
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.codicearticolo = q(codice);
        m.quantita = quantita;
        m.valore = valore;
        m.magazzino = q("01");
        put(q("mm"), q(chiave), m);
    }
    // The document opened as the window opens it.
    RevisioneDocumento apri(int tipo, const char* numero, const char* registro = "1")
    {
        RevisioneDocumento r;
        caricaSlot(r.registrazione.documento, civa);
        r.registrazione.totali = regoleTotali(parametri(), Edition::Euro);
        EXPECT_EQ(apriRevisione(tipo, q(registro), q(numero), r), EsitoApertura::Aperto);
        return r;
    }
    // Line n set to quantity `quantita` (amount recomputed).
    static void quantita(RegistrazioneDocumento& g, int n, double quantita)
    {
        Documento& d = g.documento;
        d.quantitarighe[std::size_t(n)] = quantita;
        d.importi[std::size_t(n)] = importoRiga(d, n, g.totali).toDouble();
    }
    RecMagazzino articolo(const char* magazzino, const char* codice)
    {
        for (const auto& [k, a] : all<RecMagazzino>(q("ma")))
            if (k == chiaveArticolo(q(magazzino), q(codice)))
                return a;
        ADD_FAILURE() << codice;
        return {};
    }
    RecDocumenti documento(int chiave)
    {
        for (const auto& [k, d] : all<RecDocumenti>(q("xx")))
            if (k == chiaveNumerata(chiave))
                return d;
        ADD_FAILURE() << chiave;
        return {};
    }
    std::vector<std::pair<QString, RecMovimMagazzino>> movimenti() { return all<RecMovimMagazzino>(q("mm")); }

    RecParametri salvati;
};

TEST_F(RegistraRevisione, ADeliveryNoteRevisedToThree)
{
    RevisioneDocumento r = apri(4, "57");
    RegistrazioneDocumento g = r.registrazione;
    quantita(g, 1, 3);
    const EsitoDocumento e = registraRevisione(r, g);
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    EXPECT_EQ(e.chiave, q("00000030"));
    const auto mm = movimenti();
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_EQ(mm[0].first, q("00000102"));
    EXPECT_EQ(mm[0].second.tipo, q("sc"));
    EXPECT_EQ(mm[0].second.quantita, 3);
    EXPECT_EQ(mm[0].second.valore, 30);
    EXPECT_EQ(mm[0].second.numerodocumento, q("57"));
    EXPECT_EQ(mm[0].second.datamovimento, q("20020310"));
    const RecMagazzino a = articolo("01", "A");
    EXPECT_EQ(a.scarico, 3);
    EXPECT_EQ(a.valorescarico, 30);
    EXPECT_EQ(a.esistenza, 17);
    EXPECT_EQ(a.disponibilita, 17);
    ASSERT_EQ(all<RecDocumenti>(q("xx")).size(), 1u);
    const RecDocumenti d = documento(30);
    EXPECT_EQ(d.numerobollavendita, q("00057"));
    EXPECT_EQ(d.databollavendita, q("20020310"));
    EXPECT_EQ(d.quantita[1], 3);
    EXPECT_EQ(d.importo[1], 30);
    EXPECT_EQ(d.movimentomagazzino[1], q("00000102"));
    EXPECT_EQ(d.cliente, q("00101"));
    EXPECT_EQ(counter(q("xx")).numero, 30);
    EXPECT_EQ(counter(q("bv")).numero, 57);
    EXPECT_EQ(counter(q("mm")).numero, 102);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(RegistraRevisione, UnchangedOrRedatedOnlyRenumbersTheMovement)
{
    const RecMagazzino prima = articolo("01", "A");
    RevisioneDocumento r = apri(4, "57");
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("01", "A"), prima));
    ASSERT_EQ(movimenti().size(), 1u);
    EXPECT_EQ(movimenti()[0].first, q("00000102"));
    // Dated 12/03: record and movement.
    r = apri(4, "57");
    RegistrazioneDocumento g = r.registrazione;
    g.documento.data = q("12/03/2002");
    ASSERT_TRUE(registraRevisione(r, g).registrato());
    EXPECT_EQ(documento(30).databollavendita, q("20020312"));
    ASSERT_EQ(movimenti().size(), 1u);
    EXPECT_EQ(movimenti()[0].second.datamovimento, q("20020312"));
    RecMagazzino atteso = prima;
    atteso.dataultimavendita = q("20020312");
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("01", "A"), atteso));
}

// Each kind, from records written straight into the archives.
TEST_F(RegistraRevisione, StockByKind)
{
    struct Caso {
        const char* nome;
        int tipo;
        const char* numero;
        std::function<void(RecDocumenti&)> stadi;   // the record's other stages
        std::function<void(RecMagazzino&)> primaA;  // A as the first registration left it
        std::function<void(RegistrazioneDocumento&)> revisione;
        std::function<void(const RecMagazzino&, const RecMagazzino&)> dopo;  // A, B
        bool movimento;  // the kind stores a movement
    };
    auto nessuno = [](RecDocumenti&) {};
    const std::vector<Caso> casi = {
        {"co 12, A 5 committed -> 7", 2, "00012", nessuno, [](RecMagazzino& a) { a.impegnato = 5; },
         [](RegistrazioneDocumento& g) { quantita(g, 1, 7); },
         [](const RecMagazzino& a, const RecMagazzino&) { EXPECT_EQ(a.impegnato, 7); }, false},
        {"bp 4 alone -> 2", 3, "00004", nessuno, [](RecMagazzino& a) { a.impegnato = 5; },
         [](RegistrazioneDocumento& g) { quantita(g, 1, 2); },
         [](const RecMagazzino& a, const RecMagazzino&) { EXPECT_EQ(a.impegnato, 2); }, false},
        {"bp 4 from co 12 -> 2", 3, "00004", [](RecDocumenti& r) { r.numeroconferma = q("00012"); },
         [](RecMagazzino& a) { a.impegnato = 5; }, [](RegistrazioneDocumento& g) { quantita(g, 1, 2); },
         [](const RecMagazzino& a, const RecMagazzino&) { EXPECT_EQ(a.impegnato, 5); }, false},
        {"bv 58 from co 12, line 1 -> B 3", 4, "00058", [](RecDocumenti& r) { r.numeroconferma = q("00012"); },
         [](RecMagazzino& a) {
             a.scarico = 5;
             a.valorescarico = 50;
         },
         [](RegistrazioneDocumento& g) {
             g.documento.codici[1] = q("B");
             quantita(g, 1, 3);
         },
         [](const RecMagazzino& a, const RecMagazzino& b) {
             EXPECT_EQ(a.impegnato, 0);
             EXPECT_EQ(a.scarico, 0);
             EXPECT_EQ(b.scarico, 3);
             EXPECT_EQ(b.impegnato, 0);
         },
         true},
        {"or 4, A 10 ordered -> 6", 11, "00004", nessuno, [](RecMagazzino& a) { a.ordinato = 5; },
         [](RegistrazioneDocumento& g) { quantita(g, 1, 3); },
         [](const RecMagazzino& a, const RecMagazzino&) { EXPECT_EQ(a.ordinato, 3); }, false},
        {"bc 9 from or 4 -> 8 x 3,00", 12, "00009", [](RecDocumenti& r) { r.numeroordinefornitore = q("00004"); },
         [](RecMagazzino& a) {
             a.carico = 5;
             a.valorecarico = 50;
         },
         [](RegistrazioneDocumento& g) {
             g.documento.prezzi[1] = 3;
             quantita(g, 1, 8);
         },
         [](const RecMagazzino& a, const RecMagazzino&) {
             EXPECT_EQ(a.carico, 8);
             EXPECT_EQ(a.valorecarico, 24);
             EXPECT_EQ(a.ultimoprezzoacquisto, 3);
             EXPECT_EQ(a.ordinato, 0);
         },
         true},
        {"br 5 -> 1", 5, "00005", nessuno,
         [](RecMagazzino& a) {
             a.resofornitori = 5;
             a.valoreresofornitori = 50;
         },
         [](RegistrazioneDocumento& g) { quantita(g, 1, 1); },
         [](const RecMagazzino& a, const RecMagazzino&) {
             EXPECT_EQ(a.resofornitori, 1);
             EXPECT_EQ(a.valoreresofornitori, 10);
         },
         true},
        {"bb 6 -> 3, last sale kept", 6, "00006", nessuno,
         [](RecMagazzino& a) {
             a.scarico = 5;
             a.valorescarico = 50;
             a.dataultimavendita = q("20010101");
         },
         [](RegistrazioneDocumento& g) { quantita(g, 1, 3); },
         [](const RecMagazzino& a, const RecMagazzino&) {
             EXPECT_EQ(a.scarico, 3);
             EXPECT_EQ(a.dataultimavendita, q("20010101"));
         },
         true},
        {"of 7", 1, "00007", nessuno, [](RecMagazzino&) {}, [](RegistrazioneDocumento& g) { quantita(g, 1, 9); },
         [](const RecMagazzino& a, const RecMagazzino&) {
             EXPECT_EQ(a.scarico, 0);
             EXPECT_EQ(a.impegnato, 0);
         },
         false},
        {"fp 3", 7, "00003", nessuno, [](RecMagazzino&) {}, [](RegistrazioneDocumento& g) { quantita(g, 1, 9); },
         [](const RecMagazzino& a, const RecMagazzino&) { EXPECT_EQ(a.impegnato, 0); }, false},
    };
    int chiave = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ++chiave;
        RecMagazzino a = nuovo(q("A"), 20);
        c.primaA(a);
        ricalcola(a);
        put(q("ma"), chiaveArticolo(q("01"), q("A")), a);
        put(q("ma"), chiaveArticolo(q("01"), q("B")), nuovo(q("B"), 20));
        const RegoleDocumento& regole = regoleDocumento(c.tipo);
        RecDocumenti r = record(regole.tipodocumento, c.numero, regole.tipiParte & kCliente ? "00101" : "00102");
        c.stadi(r);
        const QString mov = QStringLiteral("%1").arg(chiave, 8, 10, QLatin1Char('0'));
        if (c.movimento)
            movimento(mov.toLatin1().constData(), regole.tipoMovimento, 5, 50);
        riga(r, 1, "A", 5, 10, c.movimento ? mov.toLatin1().constData() : "");
        scrivi(chiave, r);
        const std::size_t movimentiPrima = movimenti().size();
        const QByteArray numero = QByteArray::number(QByteArray(c.numero).toInt());
        RevisioneDocumento rev = apri(c.tipo, numero.constData());
        RegistrazioneDocumento g = rev.registrazione;
        c.revisione(g);
        const EsitoDocumento e = registraRevisione(rev, g);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        c.dopo(articolo("01", "A"), articolo("01", "B"));
        const RecMagazzino dopoA = articolo("01", "A");
        EXPECT_EQ(dopoA.esistenza, dopoA.esistenzainiziale + dopoA.carico + dopoA.resoclienti - dopoA.scarico -
                                       dopoA.resofornitori);
        EXPECT_EQ(movimenti().size(), movimentiPrima);  // one taken away, one written, or none
        const RecDocumenti scritto = documento(chiave);
        EXPECT_EQ(scritto.numeroconferma, r.numeroconferma);
        EXPECT_EQ(scritto.numeroordinefornitore, r.numeroordinefornitore);
        EXPECT_EQ(scritto.movimentomagazzino[1].isEmpty(), !c.movimento);
    }
}

TEST_F(RegistraRevisione, ANoteOfWarehouse01RevisedWhile02IsInUse)
{
    put(q("ma"), chiaveArticolo(q("02"), q("A")), nuovo(q("A"), 20));
    RecDocumenti r = record(4, "00058", "00101");
    r.numeroconferma = q("00012");
    riga(r, 1, "A", 5, 10, "00000103");
    movimento("00000103", "sc", 5, 50);
    scrivi(31, r);
    RevisioneDocumento rev = apri(4, "58");
    contesto().sessione.codicemagazzino = q("02");
    ASSERT_TRUE(registraRevisione(rev, rev.registrazione).registrato());
    // "01": its unload of 5 taken back from the 5 of the note 57 fixture.
    EXPECT_EQ(articolo("01", "A").scarico, 0);
    EXPECT_EQ(articolo("01", "A").impegnato, 0);
    EXPECT_EQ(articolo("02", "A").scarico, 5);
    EXPECT_EQ(articolo("02", "A").impegnato, 0);
    EXPECT_EQ(documento(31).codicemagazzino, q("02"));
}

TEST_F(RegistraRevisione, AForeignNoteKeepsEachMovementKeyWithItsLine)
{
    for (const char* c : {"B", "C"}) {
        RecMagazzino a = nuovo(q(c), 20);
        a.scarico = c == std::string("B") ? 1 : 2;
        ricalcola(a);
        put(q("ma"), chiaveArticolo(q("01"), q(c)), a);
    }
    RecDocumenti r = record(4, "00059", "00101");
    r.valutaestera = 1;
    r.cambio = 1.5;
    r.siglavaluta = q("USD");
    riga(r, 1, "A", 2, 10, "00000201");
    riga(r, 2, "B", 1, 5, "00000202");
    riga(r, 3, "C", 2, 0.29, "00000203");
    scrivi(32, r);
    movimento("00000201", "sc", 2, 30);
    movimento("00000202", "sc", 1, 7.5, "B");
    movimento("00000203", "sc", 2, 0.87, "C");
    putCounter(q("mm"), 203);
    RevisioneDocumento rev = apri(4, "59");
    RegistrazioneDocumento g = rev.registrazione;
    ASSERT_TRUE(g.estera);
    svuotaRiga(g.documento, 2);
    const EsitoDocumento e = registraRevisione(rev, g);
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    const RecDocumenti d = documento(32);
    EXPECT_EQ(d.valutaestera, 1);
    EXPECT_EQ(d.cambio, 1.5);
    EXPECT_EQ(d.codicearticolo[1], q("A"));
    EXPECT_EQ(d.importo[1], 20);
    EXPECT_EQ(d.codicearticolo[2], q("C"));
    EXPECT_EQ(d.importo[2], 0.58);
    EXPECT_TRUE(d.codicearticolo[3].isEmpty());
    std::map<QString, RecMovimMagazzino> mm;
    for (const auto& [k, m] : movimenti())
        mm[k] = m;
    ASSERT_EQ(mm.size(), 3u);  // the fixture's note 57 and the two new ones
    ASSERT_TRUE(mm.count(d.movimentomagazzino[1]));
    ASSERT_TRUE(mm.count(d.movimentomagazzino[2]));
    EXPECT_EQ(mm[d.movimentomagazzino[1]].codicearticolo, q("A"));
    EXPECT_EQ(mm[d.movimentomagazzino[1]].valore, 30);
    EXPECT_EQ(mm[d.movimentomagazzino[2]].codicearticolo, q("C"));
    EXPECT_EQ(mm[d.movimentomagazzino[2]].quantita, 2);
    EXPECT_EQ(mm[d.movimentomagazzino[2]].valore, 0.87);
    EXPECT_EQ(articolo("01", "B").scarico, 0);
}

// Rossi Mario is charged the stamp duty on "ES": up to 100 -> 1,00, over 100
// -> 2,00. Offer 7, one line on "E", stored with no duty.
TEST_F(RegistraRevisione, StampDutyFromTheScaleUnlessLoaded)
{
    bolloAlCliente();
    parametri().codivabollo = q("ES");
    slot(6, q("ES"), 0, q("Bollo"));
    RecDocumenti o = record(1, "00007", "00101");
    riga(o, 1, "A", 1, 99.5);
    o.codiva[1] = q("E");
    scrivi(31, o);
    const RecMagazzino prima = articolo("01", "A");
    struct Caso {
        const char* nome;
        double prezzo;
        bool svuotato;  // the duty box emptied in the window
        double bollo, totale;
    };
    for (const Caso& k : {Caso{"stored 0: the scale twice", 99.5, false, 2, 101.5},
                          Caso{"the loaded duty stays", 50, false, 2, 52},
                          Caso{"the box emptied: the scale again", 50, true, 1, 51}}) {
        SCOPED_TRACE(k.nome);
        RevisioneDocumento r = apri(1, "7");
        RegistrazioneDocumento g = r.registrazione;
        g.documento.prezzi[1] = k.prezzo;
        quantita(g, 1, 1);
        if (k.svuotato)
            g.documento.bollo = Money();
        const Money typed = g.documento.bollo;
        ASSERT_TRUE(registraRevisione(r, g).registrato());
        const RecDocumenti d = documento(31);
        EXPECT_EQ(d.spesebollo, k.bollo);
        Money totale;
        for (std::size_t s = 0; s < d.riepilogoimponibile.size(); ++s)
            totale += Money::fromDouble(d.riepilogoimponibile[s]) + Money::fromDouble(d.riepilogoimportoiva[s]);
        EXPECT_EQ(totale, Money::fromDouble(k.totale));
        EXPECT_EQ(g.documento.bollo, typed);  // the window keeps what it showed
    }
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("01", "A"), prima));
    EXPECT_TRUE(movimenti().size() == 1u);  // only the delivery note's
}

// The registration's line checks refuse with the faulty line's grid page and
// row, writing nothing; a "*" line may hold a description, not an amount.
TEST_F(RegistraRevisione, AFaultyLineIsShownOnItsPageAndRow)
{
    const RecDocumenti prima = documento(30);
    struct Caso {
        int linea;
        std::function<void(Documento&, std::size_t)> guasta;
        const char* testo;
        int pagina10, riga;
    };
    const char* senzaCodice = "Non è stato inserito il codice";
    const char* testoConImporto = "Non è possibile inserire quantità, prezzo,sconti con il codice * o **";
    auto descrizione = [](Documento& d, std::size_t i) { d.descrizioni[i] = q("Senza codice"); };
    for (const Caso& c : {Caso{10, descrizione, senzaCodice, 0, 10}, Caso{11, descrizione, senzaCodice, 1, 1},
                          Caso{400, descrizione, senzaCodice, 39, 10},
                          Caso{2,
                               [](Documento& d, std::size_t i) {
                                   d.codici[i] = q("*");
                                   d.importi[i] = 5;
                               },
                               testoConImporto, 0, 2}}) {
        SCOPED_TRACE(c.linea);
        RevisioneDocumento r = apri(4, "57");
        RegistrazioneDocumento g = r.registrazione;
        c.guasta(g.documento, std::size_t(c.linea));
        const EsitoDocumento e = registraRevisione(r, g);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.testo, q(c.testo));
        EXPECT_EQ(e.rifiuto.pagina10, c.pagina10);
        EXPECT_EQ(e.rifiuto.riga, c.riga);
        EXPECT_TRUE(RecDocumenti::type().equal(documento(30), prima));
        ASSERT_EQ(movimenti().size(), 1u);
        EXPECT_EQ(movimenti()[0].first, q("00000101"));
    }
    RevisioneDocumento r = apri(4, "57");
    RegistrazioneDocumento g = r.registrazione;
    g.documento.codici[2] = q("*");
    g.documento.descrizioni[2] = q("Consegna al piano");
    ASSERT_TRUE(registraRevisione(r, g).registrato());
    EXPECT_EQ(documento(30).descrizione[2], q("Consegna al piano"));
}

TEST_F(RegistraRevisione, TheStoredRegistrationNumberAndCommissionsGo)
{
    RecDocumenti r = documento(30);
    r.numeroregistrazione = q("42");
    r.provvigioneagente1 = 3;
    scrivi(30, r);
    RevisioneDocumento rev = apri(4, "57");
    ASSERT_TRUE(registraRevisione(rev, rev.registrazione).registrato());
    EXPECT_EQ(documento(30).numeroregistrazione, QString());
    EXPECT_EQ(documento(30).provvigioneagente1, 0);
}

TEST_F(RegistraRevisione, ARecordChangedElsewhereIsRefusedAndNothingChanges)
{
    struct Caso {
        const char* nome;
        std::function<void()> altrove;
    };
    for (const Caso& c : {Caso{"rewritten", [this] {
                                   RecDocumenti r = documento(30);
                                   r.riganote = q("altra postazione");
                                   scrivi(30, r);
                               }},
                          Caso{"invoiced", [this] {
                                   RecDocumenti r = documento(30);
                                   r.numerofattura = q("100001");
                                   scrivi(30, r);
                               }},
                          Caso{"cancelled", [this] {
                                   const VmxHandle h = bookstest::openArchive(q("xx"));
                                   VmxDelete(h, chiaveNumerata(30));
                                   VmxClose(h);
                               }}}) {
        SCOPED_TRACE(c.nome);
        RecDocumenti originale = record(4, "00057", "00101");
        riga(originale, 1, "A", 5, 10, "00000101");
        scrivi(30, originale);
        RevisioneDocumento rev = apri(4, "57");
        c.altrove();
        const auto xx = all<RecDocumenti>(q("xx"));
        const RecMagazzino a = articolo("01", "A");
        fake->clear();
        RegistrazioneDocumento g = rev.registrazione;
        quantita(g, 1, 3);
        EXPECT_FALSE(registraRevisione(rev, g).registrato());
        EXPECT_EQ(fake->lastMessage(),
                  q("Il documento è stato cambiato o cancellato da un'altra postazione: nessuna modifica eseguita"));
        EXPECT_EQ(fake->events.back().title, q("Attenzione"));
        EXPECT_TRUE(RecMagazzino::type().equal(articolo("01", "A"), a));
        ASSERT_EQ(movimenti().size(), 1u);
        EXPECT_EQ(movimenti()[0].first, q("00000101"));
        EXPECT_EQ(all<RecDocumenti>(q("xx")).size(), xx.size());
        EXPECT_EQ(counter(q("mm")).numero, 101);
    }
}

TEST_F(RegistraRevisione, AMovementGoneSinceTheOpeningIsToldAndTheRestRegistered)
{
    RevisioneDocumento rev = apri(4, "57");
    const VmxHandle h = bookstest::openArchive(q("mm"));
    VmxDelete(h, q("00000101"));
    VmxClose(h);
    RegistrazioneDocumento g = rev.registrazione;
    quantita(g, 1, 3);
    ASSERT_TRUE(registraRevisione(rev, g).registrato());
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non è stato trovato il movimento di magazzino corrispondente")});
    // Counters unchanged by the take-back: the 5 stay unloaded, 3 more.
    EXPECT_EQ(articolo("01", "A").scarico, 8);
    EXPECT_EQ(documento(30).movimentomagazzino[1], q("00000102"));
}

// A failed article rewrite in the take-back of each kind: told at the
// kind's own position, nothing changed.
TEST_F(RegistraRevisione, AFailedStockTakeBackIsToldAtTheKindsPosition)
{
    struct Caso {
        int tipo;
        const char* numero;
        bool movimento;  // the kind stores a movement: its delete is the first write
        int posizione;
    };
    const Caso casi[] = {
        {2, "00012", false, 2577}, {3, "00004", false, 2579}, {4, "00058", true, 2601}, {5, "00005", true, 2581},
        {6, "00006", true, 2601},  {11, "00004", false, 2583}, {12, "00009", true, 2585},
    };
    int chiave = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        ++chiave;
        const RegoleDocumento& regole = regoleDocumento(c.tipo);
        RecDocumenti r = record(regole.tipodocumento, c.numero, regole.tipiParte & kCliente ? "00101" : "00102");
        const QString mov = QStringLiteral("%1").arg(chiave, 8, 10, QLatin1Char('0'));
        if (c.movimento)
            movimento(mov.toLatin1().constData(), regole.tipoMovimento, 5, 50);
        riga(r, 1, "A", 5, 10, c.movimento ? mov.toLatin1().constData() : "");
        scrivi(chiave, r);
        const QByteArray numero = QByteArray::number(QByteArray(c.numero).toInt());
        RevisioneDocumento rev = apri(c.tipo, numero.constData());
        RegistrazioneDocumento g = rev.registrazione;
        quantita(g, 1, 3);
        const RecMagazzino a = articolo("01", "A");
        const auto mm = all<RecMovimMagazzino>(q("mm"));
        fake->clear();
        int scritture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::UnitWrite && ++scritture == (c.movimento ? 2 : 1) ? int(VmxIoError) : 0;
        });
        const EsitoDocumento e = registraRevisione(rev, g);
        testhooks::setHook({});
        EXPECT_FALSE(e.registrato());
        const QString posizione = QStringLiteral("Posizione:  %1").arg(c.posizione);
        const auto m = fake->messages();
        EXPECT_TRUE(std::any_of(m.begin(), m.end(), [&](const QString& t) { return t.contains(posizione); }))
            << testing::PrintToString(m);
        EXPECT_TRUE(RecMagazzino::type().equal(articolo("01", "A"), a));
        EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), mm.size());
        EXPECT_TRUE(RecDocumenti::type().equal(documento(chiave), r));
    }
}

TEST_F(RegistraRevisione, AnArticleDeletedAfterTheOpeningWritesNothing)
{
    RevisioneDocumento rev = apri(4, "57");
    RegistrazioneDocumento g = rev.registrazione;
    g.documento.codici[2] = q("B");
    g.documento.descrizioni[2] = q("Riga");
    g.documento.codiciiva[2] = q("22");
    g.documento.prezzi[2] = 1;
    quantita(g, 2, 1);
    const VmxHandle h = bookstest::openArchive(q("ma"));
    VmxDelete(h, chiaveArticolo(q("01"), q("B")));
    VmxClose(h);
    const RecMagazzino a = articolo("01", "A");
    const EsitoDocumento e = registraRevisione(rev, g);
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.testo, q("Il codice B non è registrato"));
    EXPECT_EQ(e.rifiuto.riga, 2);
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("01", "A"), a));
    ASSERT_EQ(movimenti().size(), 1u);
    EXPECT_EQ(movimenti()[0].first, q("00000101"));
    EXPECT_EQ(documento(30).movimentomagazzino[1], q("00000101"));
}

TEST_F(RegistraRevisione, AFailureAtEachWriteLeavesEveryArchiveAsBefore)
{
    RecDocumenti r = documento(30);
    riga(r, 2, "A", 1, 10, "00000102");
    riga(r, 3, "B", 2, 10, "00000103");
    scrivi(30, r);
    movimento("00000102", "sc", 1, 10);
    movimento("00000103", "sc", 2, 20, "B");
    putCounter(q("mm"), 103);
    RevisioneDocumento rev = apri(4, "57");
    RegistrazioneDocumento g = rev.registrazione;
    quantita(g, 1, 3);
    const auto xx = all<RecDocumenti>(q("xx"));
    const auto ma = all<RecMagazzino>(q("ma"));
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    const int fallite = test::ogniScrittura([&] { return registraRevisione(rev, g); },
                                           [&](const EsitoDocumento& e, bool scattato) {
                                               if (!scattato) {
                                                   EXPECT_TRUE(e.registrato());
                                                   return;
                                               }
                                               EXPECT_FALSE(e.registrato());
                                               auto uguali = [](const auto& x, const auto& y) {
                                                   if (x.size() != y.size())
                                                       return false;
                                                   for (std::size_t i = 0; i < x.size(); ++i)
                                                       if (x[i].first != y[i].first ||
                                                           !x[i].second.recordType().equal(x[i].second, y[i].second))
                                                           return false;
                                                   return true;
                                               };
                                               EXPECT_TRUE(uguali(xx, all<RecDocumenti>(q("xx"))));
                                               EXPECT_TRUE(uguali(ma, all<RecMagazzino>(q("ma"))));
                                               EXPECT_TRUE(uguali(mm, all<RecMovimMagazzino>(q("mm"))));
                                               EXPECT_EQ(counter(q("mm")).numero, 103);
                                           });
    // three movements deleted, three articles, three movements with their counter, the record
    EXPECT_GE(fallite, 10);
}

TEST_F(RegistraRevisione, EveryKindRegisters)
{
    for (int tipo = 1; tipo <= kTipiDocumento; ++tipo) {
        SCOPED_TRACE(tipo);
        EXPECT_TRUE(revisioneRegistrabile(tipo));
    }
    EXPECT_FALSE(revisioneRegistrabile(0));
}

}  // namespace
