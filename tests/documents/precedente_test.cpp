#include "documents/precedente.h"

#include "company/parameters.h"
#include "core/counters.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;

// Warehouse 01: A1 (stock 10, revenue "00030", 3 % commission) and A2
// (revenue "00031"). Rossi Mario (00101): agent 1 "00054" by article,
// agent 2 "00055" at 5,5 % of the goods. "mc" at 41, "mm" at 0, "xx" at 41.
class EmissionePrecedente : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        salvati = parametri();
        createArchives({"ma", "mm", "fa", "ag"});
        for (const char* c : {"mm", "agente"})
            putCounter(q(c), 0);
        putCounter(q("xx"), 41);
        contesto().sessione.codicemagazzino = q("01");
        putCondition(q("0002"), q("Rimessa diretta 30 gg. f.m."), q("rd"), 1, 1, 30);
        for (auto [k, d] : {std::pair{"00030", "Ricavi merci"}, {"00031", "Ricavi servizi"},
                            {"00016", "Rivalsa spese trasporto"}, {"00022", "Crediti clienti ric. bancarie"}})
            putAccount(q(k), q("s"), q("00003"), q("00008"), q(d));
        articolo(q("A1"), q("00030"), 3);
        articolo(q("A2"), q("00031"), 0);
    }
    void TearDown() override
    {
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }
    void articolo(const QString& codice, const QString& conto, double provvigione, double impegnato = 0,
                  double ordinato = 0)
    {
        RecMagazzino a;
        a.codice = codice;
        a.categoria = q("CAT");
        a.contropartita = conto;
        a.provvigione = provvigione;
        a.esistenzainiziale = a.esistenza = 10;
        a.impegnato = impegnato;
        a.ordinato = ordinato;
        a.disponibilita = 10 - impegnato + ordinato;
        a.ultimoprezzoacquisto = 7;
        a.dataultimavendita = q("20020101");
        put(q("ma"), chiaveArticolo(q("01"), codice), a);
    }
    RecMagazzino a1() { return record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q("A1"))); }

    // A record "xx" 7 of Rossi Mario: A1 3 at 20,00 on "22", A2 1 at 10,00
    // on "10"; "Rimessa diretta 30 gg. f.m."; the stages as named.
    static RecDocumenti registrato(std::initializer_list<std::pair<int, const char*>> stadi)
    {
        RecDocumenti r;
        for (auto [indice, numero] : stadi) {
            *campoNumeroDocumento(r, indice) = q(numero);
            *campoDataDocumento(r, indice) = q("20020310");
        }
        r.cliente = q("00101");
        r.registro = q("1");
        r.codicemagazzino = q("01");
        r.condizionepagamento = q("Rimessa diretta 30 gg. f.m.");
        riga(r, 1, "A1", 3, 20, "22");
        riga(r, 2, "A2", 1, 10, "10");
        r.totalemerce = 70;
        r.riepilogocodiva[0] = q("22");
        r.riepilogoaliquota[0] = 22;
        r.riepilogoimponibile[0] = 60;
        r.riepilogoimportoiva[0] = 13.20;
        r.riepilogocodiva[1] = q("10");
        r.riepilogoaliquota[1] = 10;
        r.riepilogoimponibile[1] = 10;
        r.riepilogoimportoiva[1] = 1;
        r.trasportoamezzo = 2;
        r.porto = 2;
        r.nomevettore = q("Celere");
        return r;
    }
    static void riga(RecDocumenti& r, int n, const char* codice, double quantita, double prezzo, const char* codiva)
    {
        const auto i = std::size_t(n);
        r.codicearticolo[i] = q(codice);
        r.descrizione[i] = q("Riga");
        r.quantita[i] = quantita;
        r.prezzo[i] = prezzo;
        r.importo[i] = quantita * prezzo;
        r.codiva[i] = q(codiva);
    }
    void memorizza(const RecDocumenti& r) { put(q("xx"), q("00000007"), r); }
    RecDocumenti memorizzato() { return record<RecDocumenti>(q("xx"), q("00000007")); }

    static EmissioneDaPrecedente richiesta(int precedente, const char* numeroPrecedente, int successivo,
                                           const char* numero, const char* data = "31/03/2002")
    {
        EmissioneDaPrecedente e;
        e.precedente = precedente;
        e.numeroPrecedente = q(numeroPrecedente);
        e.successivo = successivo;
        e.numero = q(numero);
        e.data = q(data);
        e.spedizione.trasportoamezzo = 0;
        e.spedizione.porto = 0;
        return e;
    }
    // Rossi Mario's agents.
    void agenti(int modo1 = 2, double percentuale2 = 5.5)
    {
        RecPianoConti c = account(q("00101"));
        c.agente1 = q("00054");
        c.tipoprovvigione1 = std::int16_t(modo1);
        c.provvigione1 = 3;
        c.agente2 = q("00055");
        c.tipoprovvigione2 = 1;
        c.provvigione2 = percentuale2;
        put(q("pc"), q("00101"), c);
    }
    std::vector<std::string> giornale()
    {
        std::vector<std::string> out;
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            out.push_back((k + QLatin1Char(' ') + l.sottoconto + (l.dare != 0 ? QStringLiteral(" D ") : QStringLiteral(" C ")) +
                           QString::number(l.dare != 0 ? l.dare : l.avere, 'f', 2) +
                           (l.descrizione == QLatin1String("Fattura vendita") ? QString() : QLatin1Char(' ') + l.descrizione))
                              .toStdString());
        return out;
    }

    RecParametri salvati;
};

// ---- The chain ---------------------------------------------------------------------

TEST(CatenaPrecedente, WhatEachPreviousKindEnables)
{
    struct Caso {
        int precedente;
        std::vector<const char*> successivi;
        const char* parte;
    };
    const Caso casi[] = {
        {1, {"Conferma ordine", "Bolla proforma", "Fattura proforma", "Bolla vendita", "Fattura accompagn."}, "Cliente"},
        {2, {"Bolla proforma", "Fattura proforma", "Bolla vendita", "Fattura accompagn."}, "Cliente"},
        {3, {"Fattura proforma", "Bolla vendita", "Fattura accompagn."}, "Cliente"},
        {4, {"Conferma ordine", "Bolla proforma", "Bolla vendita", "Fattura accompagn."}, "Cliente"},
        {5, {"Fattura differita"}, "Cliente"},
        {6, {"Bolla carico"}, "Fornitore"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.precedente);
        std::vector<std::string> abilitati;
        for (int s = 1; s <= kTipiSuccessivi; ++s)
            if (segue(c.precedente, s))
                abilitati.push_back(tipoSuccessivo(s).didascalia);
        EXPECT_EQ(abilitati, std::vector<std::string>(c.successivi.begin(), c.successivi.end()));
        EXPECT_STREQ(tipoPrecedente(c.precedente).parte, c.parte);
    }
    EXPECT_FALSE(segue(0, 1));
    EXPECT_FALSE(segue(5, 0));
    for (auto [codice, opzione] : {std::pair{"of", 1}, {"co", 2}, {"bp", 3}, {"fp", 4}, {"bv", 5}, {"or", 6}, {"fv", 0}})
        EXPECT_EQ(opzionePrecedente(q(codice)), opzione) << codice;
}

TEST(CatenaPrecedente, KindsToIssueTakeTheEditorsCountersSeriesAndPrintTypes)
{
    struct Caso {
        int successivo;
        const char* codice, *stampa, *contatore;
        std::array<int, 3> serie;
        int campo;
        bool spedizione;
    };
    const Caso casi[] = {
        {1, "co", "co", "co", {2, 0, 0}, 2, true},  {2, "bp", "bp", "bp", {3, 0, 0}, 3, true},
        {3, "fp", "fp", "fp", {5, 0, 0}, 5, true},  {4, "bv", "bv", "bv", {4, 7, 8}, 4, true},
        {5, "fv", "fv", "fv1", {6, 9, 0}, 6, false}, {6, "fv", "fa", "fv1", {6, 9, 0}, 6, true},
        {7, "bc", "bc", "bc", {11, 0, 0}, 11, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.successivo);
        const TipoSuccessivo& t = tipoSuccessivo(c.successivo);
        EXPECT_STREQ(t.codice, c.codice);
        EXPECT_STREQ(t.stampa, c.stampa);
        const RegoleDocumento& r = regoleDocumento(t.tipo);
        EXPECT_EQ(chiaveContatoreDocumento(r, q("1")), q(c.contatore));
        EXPECT_EQ(r.serie, c.serie);
        EXPECT_EQ(r.tipodocumento, c.campo);
        EXPECT_EQ(t.spedizione, c.spedizione);
    }
}

// ---- Lookup ------------------------------------------------------------------------

TEST_F(EmissionePrecedente, LookupRefusesARecordCarriedOn)
{
    struct Caso {
        const char* nome;
        int precedente;
        std::initializer_list<std::pair<int, const char*>> stadi;
        EsitoPrecedente esito;
    };
    const Caso casi[] = {
        {"offer with only a pro-forma invoice", 1, {{1, "00012"}, {5, "00003"}}, EsitoPrecedente::Trovato},
        {"note invoiced", 5, {{4, "00012"}, {6, "100023"}}, EsitoPrecedente::GiaEmesso},
        {"note in a summary invoice", 5, {{4, "00012"}, {6, "riep."}}, EsitoPrecedente::GiaEmesso},
        {"confirmation in a summary note", 2, {{2, "00012"}, {4, "riep."}}, EsitoPrecedente::GiaEmesso},
        {"order received", 6, {{10, "00012"}, {11, "00004"}}, EsitoPrecedente::GiaEmesso},
        {"pro-forma invoice delivered", 4, {{5, "00012"}, {4, "00001"}}, EsitoPrecedente::GiaEmesso},
        {"pro-forma note open", 3, {{3, "00012"}, {5, "00002"}}, EsitoPrecedente::Trovato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        memorizza(registrato(c.stadi));
        const Precedente p = cercaPrecedente(c.precedente, q("12"));
        EXPECT_EQ(p.esito, c.esito);
        if (p.trovato()) {
            EXPECT_EQ(p.chiave, q("00000007"));
            EXPECT_EQ(p.registro, q("1"));
            EXPECT_EQ(p.nomeParte, q("Rossi Mario"));
            EXPECT_EQ(p.data, q("10/03/2002"));
        }
    }
    fake->events.clear();
    memorizza(registrato({{4, "00012"}, {6, "100023"}}));
    avvisaPrecedente(cercaPrecedente(5, q("12")));
    EXPECT_TRUE(bookstest::shown(*fake, q("Documento successivo già emesso")));
    EXPECT_EQ(fake->beeps(), 1);
}

TEST_F(EmissionePrecedente, LookupMissesAndTheMissingCounterpart)
{
    memorizza(registrato({{2, "00012"}}));
    EXPECT_EQ(cercaPrecedente(2, q("0")).esito, EsitoPrecedente::Niente);
    EXPECT_EQ(cercaPrecedente(2, q("13")).esito, EsitoPrecedente::NonTrovato);
    EXPECT_EQ(cercaPrecedente(1, q("12")).esito, EsitoPrecedente::NonTrovato);  // on the offer's index
    EXPECT_TRUE(precedenteDaChiave(2, q("00000007")).trovato());
    EXPECT_EQ(precedenteDaChiave(2, q("00000008")).esito, EsitoPrecedente::NonTrovato);
    RecDocumenti r = registrato({{2, "00012"}});
    r.cliente = q("00999");
    memorizza(r);
    const Precedente p = cercaPrecedente(2, q("12"));
    EXPECT_EQ(p.esito, EsitoPrecedente::SenzaParte);
    EXPECT_EQ(p.registro, q("1"));
    avvisaPrecedente(p);
    EXPECT_TRUE(bookstest::shown(*fake, q("Non è stato trovato il cliente/forn. corrispondente nel piano dei conti")));
}

TEST_F(EmissionePrecedente, ShippingFromTheRecordOnlyWhereStored)
{
    DatiSpedizione s;
    s.trasportoamezzo = 1;
    s.causaletrasporto = q("Vendita");
    s.aspettoesteriore = q("Scatole");
    s.colli = 9;
    QString nota = q("nota");
    RecDocumenti r = registrato({{2, "00012"}});
    r.numerocolli = 3;
    r.datatrasporto = q("20020315");
    r.trasportoamezzo = 7;  // none of the three: the box stays
    spedizioneDalPrecedente(r, s, nota);
    EXPECT_EQ(s.trasportoamezzo, 1);
    EXPECT_EQ(s.porto, 2);
    EXPECT_EQ(s.nomevettore, q("Celere"));
    EXPECT_EQ(s.aspettoesteriore, q("Scatole"));
    EXPECT_EQ(s.causaletrasporto, q("Vendita"));
    EXPECT_EQ(s.colli, 3);
    EXPECT_EQ(s.datatrasporto, q("15/03/2002"));
    EXPECT_EQ(nota, q("nota"));
}

// ---- The number ----------------------------------------------------------------------

TEST_F(EmissionePrecedente, SuggestionAndNumberCheck)
{
    putCounter(q("bv"), 39);
    putCounter(q("fv1"), 22);
    EXPECT_EQ(propostaSuccessivo(4, q("1")), 40);
    EXPECT_EQ(propostaSuccessivo(5, q("1")), 23);
    EXPECT_EQ(propostaSuccessivo(6, q("1")), 23);
    EXPECT_FALSE(propostaSuccessivo(1, q("1")).has_value());  // no counter "co"
    EXPECT_TRUE(verificaSuccessivo(4, q("1"), 40).accettato());
    documento(90, 7, q("00040"));  // a return note 40
    EXPECT_FALSE(verificaSuccessivo(4, q("1"), 40).accettato());
    EXPECT_TRUE(verificaSuccessivo(5, q("1"), 23).accettato());
    documento(91, 9, q("100023"));  // a credit note 23 of register 1
    EXPECT_FALSE(verificaSuccessivo(5, q("1"), 23).accettato());
    EXPECT_FALSE(verificaSuccessivo(6, q("1"), 23).accettato());
    EXPECT_TRUE(verificaSuccessivo(5, q("2"), 23).accettato());
    fattura(1, q("2"), 23);  // the sales register holds 23 of register 2
    EXPECT_FALSE(verificaSuccessivo(5, q("2"), 23).accettato());
}

// ---- "&Registra": checks ------------------------------------------------------------------

TEST_F(EmissionePrecedente, ChecksInOrderNothingWritten)
{
    memorizza(registrato({{2, "00012"}}));
    struct Caso {
        const char* nome;
        std::function<void(EmissioneDaPrecedente&)> cambia;
        std::function<void()> prima;
        const char* testo;
        CampoDocumento campo;
    };
    using C = CampoDocumento;
    const Caso casi[] = {
        {"100000 beeps", [](auto& e) { e.numero = q("100000"); e.successivo = 0; }, {}, "", C::Numero},
        {"bad date", [](auto& e) { e.data = q("31/02/2002"); e.successivo = 0; }, {}, "La data inserita non è valida", C::Data},
        {"no kind", [](auto& e) { e.successivo = 0; e.numero = q("0"); }, {}, "Non è stato scelto il documento", C::Nessuno},
        {"kind not enabled", [](auto& e) { e.successivo = 5; }, {}, "Non è stato scelto il documento", C::Nessuno},
        {"number 0", [](auto& e) { e.numero = q("0"); e.data.clear(); }, {}, "Non è stato inserito il numero del documento", C::Nessuno},
        {"previous 0", [](auto& e) { e.numeroPrecedente.clear(); }, {}, "Non è stato inserito il numero del documento", C::Nessuno},
        {"empty date", [](auto& e) { e.data = q("__/__/____"); }, {}, "Non è stata inserita la data del documento", C::Nessuno},
        {"another warehouse", [](auto&) {}, [] { contesto().sessione.codicemagazzino = q("02"); },
         "Il documento precedente è stato emesso da un magazzino diverso dall'attuale", C::Nessuno},
        {"carried on", [](auto&) {}, [this] { memorizza(registrato({{2, "00012"}, {4, "00033"}})); },
         "Non è possibile emettere il documento selezionato", C::Nessuno},
        // A pro-forma invoice already delivered: its accompanying invoice would unload again.
        {"carried on to another kind",
         [](auto& e) {
             e.precedente = 4;
             e.successivo = 6;
         },
         [this] { memorizza(registrato({{5, "00012"}, {4, "00033"}})); },
         "Non è possibile emettere il documento selezionato", C::Nessuno},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        memorizza(registrato({{2, "00012"}}));
        contesto().sessione.codicemagazzino = q("01");
        if (c.prima)
            c.prima();
        EmissioneDaPrecedente e = richiesta(2, "12", 4, "40");
        c.cambia(e);
        const EsitoEmissione r = emettiDaPrecedente(e);
        EXPECT_FALSE(r.registrato());
        EXPECT_TRUE(r.rifiuto.rifiutato);
        EXPECT_EQ(r.rifiuto.testo, q(c.testo));
        EXPECT_EQ(r.rifiuto.titolo, *c.testo ? q("Errore") : QString());
        EXPECT_EQ(r.rifiuto.campo, c.campo);
        EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    }
    contesto().sessione.codicemagazzino = q("01");
    // An invoice from a note of zero total.
    RecDocumenti zero = registrato({{4, "00012"}});
    for (double& v : zero.riepilogoimponibile)
        v = 0;
    memorizza(zero);
    EXPECT_EQ(emettiDaPrecedente(richiesta(5, "12", 5, "23")).rifiuto.testo,
              q("Il documento precedente ha per importo totale zero"));
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_EQ(a1().esistenza, 10);
}

// ---- Stock --------------------------------------------------------------------------------

TEST_F(EmissionePrecedente, StockOfEachStage)
{
    struct Caso {
        const char* nome;
        std::initializer_list<std::pair<int, const char*>> stadi;
        int precedente, successivo;
        double impegnato, ordinato;  // before
        double scarico, carico, impegnatoDopo, ordinatoDopo, disponibilita;
        std::size_t movimenti;
    };
    const Caso casi[] = {
        {"of -> co", {{1, "00012"}}, 1, 1, 0, 0, 0, 0, 3, 0, 7, 0},
        {"of -> bp", {{1, "00012"}}, 1, 2, 0, 0, 0, 0, 3, 0, 7, 0},
        {"co -> bp", {{2, "00012"}}, 2, 2, 3, 0, 0, 0, 3, 0, 7, 0},
        {"co -> bv", {{2, "00012"}}, 2, 4, 3, 0, 3, 0, 0, 0, 7, 1},
        {"of -> bv", {{1, "00012"}}, 1, 4, 0, 0, 3, 0, 0, 0, 7, 1},
        {"bp -> fa", {{3, "00012"}}, 3, 6, 3, 0, 3, 0, 0, 0, 7, 1},
        {"fp with co -> fa", {{5, "00012"}, {2, "00003"}}, 4, 6, 3, 0, 3, 0, 0, 0, 7, 1},
        {"fp alone -> bv", {{5, "00012"}}, 4, 4, 3, 0, 3, 0, 3, 0, 4, 1},
        {"of -> fp", {{1, "00012"}}, 1, 3, 0, 0, 0, 0, 0, 0, 10, 0},
        {"or -> bc", {{10, "00012"}}, 6, 7, 0, 3, 0, 3, 0, 0, 13, 1},
    };
    int numero = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        articolo(q("A1"), q("00030"), 3, c.impegnato, c.ordinato);
        RecDocumenti r = registrato(c.stadi);
        r.codicearticolo[2].clear();  // A1 only: 3 at 20,00
        r.quantita[2] = r.importo[2] = 0;
        r.riepilogoimponibile[1] = r.riepilogoimportoiva[1] = 0;
        r.totalemerce = 60;
        memorizza(r);
        const std::size_t prima = all<RecMovimMagazzino>(q("mm")).size();
        const QString n = QString::number(numero++);
        const EsitoEmissione e =
            emettiDaPrecedente(richiesta(c.precedente, "12", c.successivo, n.toLatin1().constData()));
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        const RecMagazzino a = a1();
        EXPECT_EQ(a.scarico, c.scarico);
        EXPECT_EQ(a.carico, c.carico);
        EXPECT_EQ(a.impegnato, c.impegnatoDopo);
        EXPECT_EQ(a.ordinato, c.ordinatoDopo);
        EXPECT_EQ(a.esistenza, 10 - c.scarico + c.carico);
        EXPECT_EQ(a.disponibilita, c.disponibilita);
        EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size() - prima, c.movimenti);
    }
}

TEST_F(EmissionePrecedente, DeliveryNoteFromAConfirmation)
{
    articolo(q("A1"), q("00030"), 3, 3);
    RecDocumenti r = registrato({{2, "00012"}});
    riga(r, 3, "*", 0, 0, "");
    riga(r, 4, "**", 0, 0, "");
    memorizza(r);
    putCounter(q("bv"), 39);
    const EsitoEmissione e = emettiDaPrecedente(richiesta(2, "12", 4, "40"));
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(e.chiave, q("00000007"));
    EXPECT_EQ(e.numero, 40);
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    ASSERT_EQ(mm.size(), 2u);  // A1 and A2; the text lines none
    const RecMovimMagazzino& m = mm[0].second;
    EXPECT_EQ(m.tipo, q("sc"));
    EXPECT_EQ(m.quantita, 3);
    EXPECT_EQ(m.valore, 60);
    EXPECT_EQ(m.numerodocumento, q("40"));
    EXPECT_EQ(m.datamovimento, q("20020331"));
    EXPECT_EQ(m.codicecliente, q("00101"));
    EXPECT_EQ(m.categoria, q("CAT"));
    const RecMagazzino a = a1();
    EXPECT_EQ(a.scarico, 3);
    EXPECT_EQ(a.valorescarico, 60);
    EXPECT_EQ(a.impegnato, 0);
    EXPECT_EQ(a.esistenza, 7);
    EXPECT_EQ(a.disponibilita, 7);
    EXPECT_EQ(a.dataultimavendita, q("20020331"));
    const RecDocumenti x = memorizzato();
    EXPECT_EQ(x.movimentomagazzino[1], mm[0].first);
    EXPECT_EQ(x.movimentomagazzino[2], mm[1].first);
    EXPECT_EQ(x.numerobollavendita, q("00040"));
    EXPECT_EQ(x.databollavendita, q("20020331"));
    EXPECT_EQ(x.numeroconferma, q("00012"));
    EXPECT_EQ(x.codicearticolo[3], q("*"));
    // Transport and carriage not chosen: the record keeps its own; the
    // carrier only with "Vettore" chosen.
    EXPECT_EQ(x.trasportoamezzo, 2);
    EXPECT_EQ(x.porto, 2);
    EXPECT_EQ(x.nomevettore, QString());
    EXPECT_EQ(counter(q("bv")).numero, 40);
    EXPECT_EQ(counter(q("bv")).data, q("20020331"));
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
}

TEST_F(EmissionePrecedente, ALaterLastSaleStaysAndALoadOfZeroKeepsThePrice)
{
    RecMagazzino a = a1();
    a.dataultimavendita = q("20020401");
    put(q("ma"), chiaveArticolo(q("01"), q("A1")), a);
    memorizza(registrato({{1, "00012"}}));
    ASSERT_TRUE(emettiDaPrecedente(richiesta(1, "12", 4, "40")).registrato());
    EXPECT_EQ(a1().dataultimavendita, q("20020401"));

    articolo(q("A1"), q("00030"), 3, 0, 4);
    RecDocumenti o = registrato({{10, "00012"}});
    o.quantita[1] = 4;
    o.importo[1] = 10;
    o.quantita[2] = 0;
    memorizza(o);
    ASSERT_TRUE(emettiDaPrecedente(richiesta(6, "12", 7, "5")).registrato());
    a = a1();
    EXPECT_EQ(a.carico, 4);
    EXPECT_EQ(a.valorecarico, 10);
    EXPECT_EQ(a.ultimoprezzoacquisto, 2.5);
    EXPECT_EQ(a.ordinato, 0);
    EXPECT_EQ(record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q("A2"))).ultimoprezzoacquisto, 7);
}

TEST_F(EmissionePrecedente, AnArticleMissingFromTheWarehouseWritesNothing)
{
    for (int successivo : {4, 6}) {
        SCOPED_TRACE(successivo);
        RecDocumenti r = registrato({{2, "00012"}});
        r.codicearticolo[2] = q("ZZ");
        memorizza(r);
        const EsitoEmissione e = emettiDaPrecedente(richiesta(2, "12", successivo, "40"));
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.testo, q("Il codice ZZ non è registrato"));
        EXPECT_EQ(e.rifiuto.titolo, q("Errore"));
        EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
        EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
        EXPECT_EQ(a1().scarico, 0);
        EXPECT_EQ(memorizzato().numerobollavendita, QString());
    }
}

// ---- Invoices ------------------------------------------------------------------------------

TEST_F(EmissionePrecedente, DeferredInvoiceFromADeliveryNote)
{
    putCounter(q("fv1"), 22);
    RecPianoConti c = account(q("00101"));
    c.fatturato = 100;
    put(q("pc"), q("00101"), c);
    memorizza(registrato({{4, "00012"}}));
    const EsitoEmissione e = emettiDaPrecedente(richiesta(5, "12", 5, "23"));
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    EXPECT_EQ(e.numeroregistrazione, q("42"));
    EXPECT_EQ(giornale(), (std::vector<std::string>{"00000042 00101 D 84.20", "00000043 00030 C 60.00",
                                                    "00000044 00031 C 10.00", "00000045 00012 C 14.20"}));
    for (const auto& [k, l] : all<RecMovContabili>(q("mc"))) {
        EXPECT_EQ(l.numeroregistrazione, q("42"));
        EXPECT_EQ(l.tiporegistrazione, q("fv"));
        EXPECT_EQ(l.emissionedocumenti, 1);
        if (l.sottoconto == q("00101")) {
            EXPECT_EQ(l.partita, q("0010120020331000023"));
        }
    }
    std::vector<std::string> iv;
    for (const auto& [k, r] : all<RecIvaVendite>(q("iv"))) {
        iv.push_back(QStringLiteral("%1 %2 '%3'").arg(QString::number(r.imponibile, 'f', 2),
                                                       QString::number(r.importoiva, 'f', 2), r.aliquota).toStdString());
        EXPECT_EQ(r.numero, q("00023"));
        EXPECT_EQ(r.registronumero, q("100023"));
        EXPECT_EQ(r.mese, q("03"));
    }
    EXPECT_EQ(iv, (std::vector<std::string>{"60.00 13.20 ' 22'", "10.00 1.00 ' 10'"}));
    const auto sd = all<RecScadClientiRd>(q("sd"));
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].second.importo, 84.20);
    EXPECT_EQ(sd[0].second.datascadenza, q("20020430"));
    EXPECT_EQ(sd[0].second.numerodocumento, q("100023"));
    const auto fa = all<RecFatt>(q("fa"));
    ASSERT_EQ(fa.size(), 1u);
    EXPECT_EQ(fa[0].first, q("100023"));
    EXPECT_EQ(fa[0].second.totalemerce, 70);
    EXPECT_EQ(account(q("00101")).fatturato, 170);
    const RecDocumenti x = memorizzato();
    EXPECT_EQ(x.numerofattura, q("100023"));
    EXPECT_EQ(x.datafattura, q("20020331"));
    EXPECT_EQ(x.numeroregistrazione, q("42"));
    EXPECT_EQ(x.tipofattura, 0);
    EXPECT_EQ(counter(q("fv1")).numero, 23);
    EXPECT_EQ(counter(q("fv1")).data, q("20020331"));
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    // The print of a deferred invoice: eleven empty shipping texts.
    EXPECT_EQ(e.stampa.chiavedocumento, q("00000007"));
    EXPECT_EQ(e.stampa.stampatipo, q("fv"));
    EXPECT_EQ(e.stampa.stampaanteprima, 0);
    const Spedizione& h = e.stampa.spedizione;
    for (const QString* t : {&h.porto, &h.spedizione, &h.aspetto, &h.colli, &h.pesonetto, &h.pesolordo, &h.causale,
                             &h.datatrasporto, &h.oratrasporto, &h.vettore, &h.viavettore})
        EXPECT_EQ(*t, QString());
}

TEST_F(EmissionePrecedente, BankReceiptsAndCommissions)
{
    agenti();
    RecDocumenti r = registrato({{4, "00012"}});
    r.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m.");
    memorizza(r);
    ASSERT_TRUE(emettiDaPrecedente(richiesta(5, "12", 5, "23")).registrato());
    EXPECT_EQ(giornale(), (std::vector<std::string>{
                              "00000042 00101 D 84.20", "00000043 00030 C 60.00", "00000044 00031 C 10.00",
                              "00000045 00012 C 14.20", "00000046 00101 C 42.10 Ric. bancaria 30/04/2002",
                              "00000047 00101 C 42.10 Ric. bancaria 31/05/2002", "00000048 00022 D 84.20 Ric. bancaria "}));
    const auto ag = all<RecAgente>(q("ag"));
    ASSERT_EQ(ag.size(), 2u);
    EXPECT_EQ(ag[0].second.agente, q("00054"));
    EXPECT_DOUBLE_EQ(ag[0].second.provvigione, 1.80);
    EXPECT_EQ(ag[1].second.agente, q("00055"));
    EXPECT_DOUBLE_EQ(ag[1].second.provvigione, 3.85);
    for (const auto& [k, a] : ag) {
        EXPECT_EQ(a.tipopagamento, q("rb"));
        EXPECT_EQ(a.datascadenza, q("20020531"));
        EXPECT_EQ(a.numerodocumento, q("100023"));
        EXPECT_EQ(a.numerofattura, q("000023"));
    }
    EXPECT_DOUBLE_EQ(memorizzato().provvigioneagente1, 1.80);
    EXPECT_DOUBLE_EQ(memorizzato().provvigioneagente2, 3.85);
}

TEST_F(EmissionePrecedente, CommissionsUnderDirectRemittanceAndZero)
{
    agenti(2, 0);
    memorizza(registrato({{4, "00012"}}));
    ASSERT_TRUE(emettiDaPrecedente(richiesta(5, "12", 5, "23")).registrato());
    const auto ag = all<RecAgente>(q("ag"));
    ASSERT_EQ(ag.size(), 1u);  // agent 2 at 0 writes nothing
    EXPECT_EQ(ag[0].second.tipopagamento, q("rd"));
    EXPECT_EQ(ag[0].second.datascadenza, QString());
}

TEST_F(EmissionePrecedente, ForeignNoteInvoicedAtHomeAmountsKeepsItsOwn)
{
    parametri().codivatrasporto = q("22");
    parametri().calcoloponderato = 0;
    RecPianoConti c = account(q("00101"));
    c.agente1 = q("00054");
    c.tipoprovvigione1 = 1;
    c.provvigione1 = 5;
    put(q("pc"), q("00101"), c);
    RecDocumenti r = registrato({{4, "00012"}});
    riga(r, 1, "A1", 1, 10.01, "22");
    riga(r, 2, "A1", 1, 0.99, "22");
    r.spesetrasporto = 5;
    r.valutaestera = 1;
    r.cambio = 1.2;
    r.siglavaluta = q("USD");
    r.condizionepagamento.clear();
    memorizza(r);
    ASSERT_TRUE(emettiDaPrecedente(richiesta(5, "12", 5, "23")).registrato());
    EXPECT_EQ(giornale(), (std::vector<std::string>{"00000042 00101 D 23.42", "00000043 00030 C 13.20",
                                                    "00000044 00016 C 6.00", "00000045 00012 C 4.22"}));
    EXPECT_EQ(all<RecFatt>(q("fa"))[0].second.totalemerce, 13.20);
    const RecDocumenti x = memorizzato();
    EXPECT_EQ(x.importo[1], 10.01);
    EXPECT_EQ(x.importo[2], 0.99);
    EXPECT_EQ(x.spesetrasporto, 5);
    EXPECT_EQ(all<RecAgente>(q("ag"))[0].second.provvigione, 0.66);
    EXPECT_EQ(x.provvigioneagente1, 0.55);
}

// The invoice of a foreign note stores the commission of the note's own
// amounts, as the direct registration of the same invoice stores it (never
// the home commission divided by the rate: 0,50 / 1,2 cut gives 0,41).
TEST_F(EmissionePrecedente, AForeignNoteInvoicedStoresTheCommissionOfTheDirectInvoice)
{
    RecPianoConti c = account(q("00101"));
    c.agente1 = q("00054");
    c.tipoprovvigione1 = 1;
    c.provvigione1 = 5;
    put(q("pc"), q("00101"), c);
    struct Caso {
        double prezzo, cambio, provvigione;
    };
    const Caso casi[] = {{8.33, 1.2, 0.42}, {8196.91, 117.25, 409.85}, {0.99, 1.5, 0.05}};
    int numero = 23;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.prezzo);
        // The direct invoice.
        RegistrazioneDocumento f;
        Documento& d = f.documento;
        caricaSlot(d, civa);
        d.tipo = 8;
        entraNumero(d, q("1"));
        d.registro = q("1");
        d.numero = QString::number(numero++);
        d.data = q("31/03/2002");
        d.nomeparte = q("Rossi Mario");
        scegliParte(d, account(q("00101")));
        d.codici[1] = q("A1");
        d.descrizioni[1] = q("Riga");
        d.quantitarighe[1] = 1;
        d.prezzi[1] = d.importi[1] = k.prezzo;
        d.codiciiva[1] = q("22");
        d.contropartite[1] = q("00030");
        f.totali = regoleTotali(parametri(), Edition::Euro);
        f.estera = f.totali.estera = true;
        f.cambio = k.cambio;
        ASSERT_TRUE(registraDocumento(f).registrato());
        double diretta = -1;
        for (const auto& [chiave, x] : all<RecDocumenti>(q("xx")))
            if (x.numerofattura == q("1") + d.numero.rightJustified(5, u'0'))
                diretta = x.provvigioneagente1;
        EXPECT_DOUBLE_EQ(diretta, k.provvigione);

        // The same sale as a note, invoiced later.
        RecDocumenti r = registrato({{4, "00012"}});
        riga(r, 1, "A1", 1, k.prezzo, "22");
        r.codicearticolo[2].clear();
        r.importo[2] = 0;
        r.valutaestera = 1;
        r.cambio = k.cambio;
        r.condizionepagamento.clear();
        memorizza(r);
        ASSERT_TRUE(emettiDaPrecedente(richiesta(5, "12", 5, QByteArray::number(numero++).constData())).registrato());
        EXPECT_DOUBLE_EQ(memorizzato().provvigioneagente1, diretta);
    }
}

// A foreign invoice whose agent earns by the articles: the record's
// commission of each line's own percentage on its foreign amount, the
// agent's row the home one.
TEST_F(EmissionePrecedente, AForeignInvoiceByTheArticlesTakesEachLinesPercentage)
{
    articolo(q("A1"), q("00030"), 2);
    articolo(q("A2"), q("00031"), 6);
    RecPianoConti c = account(q("00101"));
    c.agente1 = q("00054");
    c.tipoprovvigione1 = 2;
    put(q("pc"), q("00101"), c);
    RegistrazioneDocumento f;
    Documento& d = f.documento;
    caricaSlot(d, civa);
    d.tipo = 9;
    entraNumero(d, q("1"));
    d.registro = q("1");
    d.numero = q("31");
    d.data = q("31/03/2002");
    d.nomeparte = q("Rossi Mario");
    scegliParte(d, account(q("00101")));
    const std::pair<const char*, const char*> righe[] = {{"A1", "00030"}, {"A2", "00031"}};
    const double importi[] = {100, 50};
    for (std::size_t i = 1; i <= 2; ++i) {
        d.codici[i] = q(righe[i - 1].first);
        d.descrizioni[i] = q("Riga");
        d.quantitarighe[i] = 1;
        d.prezzi[i] = d.importi[i] = importi[i - 1];
        d.codiciiva[i] = q("22");
        d.contropartite[i] = q(righe[i - 1].second);
    }
    f.totali = regoleTotali(parametri(), Edition::Euro);
    f.estera = f.totali.estera = true;
    f.cambio = 2;
    ASSERT_TRUE(registraDocumento(f).registrato()) << fake->lastMessage().toStdString();
    const auto xx = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_DOUBLE_EQ(xx[0].second.provvigioneagente1, 5);  // 2 % of 100 and 6 % of 50
    const auto ag = all<RecAgente>(q("ag"));
    ASSERT_EQ(ag.size(), 1u);
    EXPECT_DOUBLE_EQ(ag[0].second.provvigione, 10);  // the same on 200 and 100 at home
}

TEST_F(EmissionePrecedente, LireEditionConvertsToWholeLire)
{
    contesto().sessione.edizione = Edition::Lire;
    RecDocumenti r = registrato({{4, "00012"}});
    riga(r, 1, "A1", 1, 10.01, "22");
    r.codicearticolo[2].clear();
    r.importo[2] = 0;
    r.valutaestera = 1;
    r.cambio = 1936.27;
    r.condizionepagamento.clear();
    memorizza(r);
    ASSERT_TRUE(emettiDaPrecedente(richiesta(5, "12", 5, "23")).registrato());
    EXPECT_EQ(giornale(), (std::vector<std::string>{"00000042 00101 D 23646.00", "00000043 00030 C 19382.00",
                                                    "00000044 00012 C 4264.00"}));
    contesto().sessione.edizione = Edition::Euro;
}

TEST_F(EmissionePrecedente, AccompanyingInvoiceFromAConfirmationPostsThenUnloads)
{
    articolo(q("A1"), q("00030"), 3, 3);
    memorizza(registrato({{2, "00012"}}));
    putCounter(q("fv1"), 22);
    EmissioneDaPrecedente q1 = richiesta(2, "12", 6, "23");
    q1.spedizione.trasportoamezzo = 1;
    q1.spedizione.nomevettore = q("Celere");
    q1.spedizione.aspettoesteriore = q("Scatole di cartone ondulato");  // 27 characters
    q1.spedizione.causaletrasporto = q("Vendita");
    const EsitoEmissione e = emettiDaPrecedente(q1);
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    EXPECT_EQ(giornale().size(), 4u);
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 2u);
    EXPECT_EQ(a1().impegnato, 0);
    EXPECT_EQ(a1().scarico, 3);
    const RecDocumenti x = memorizzato();
    EXPECT_EQ(x.tipofattura, 1);
    EXPECT_EQ(x.numerofattura, q("100023"));
    EXPECT_EQ(x.trasportoamezzo, 1);
    EXPECT_EQ(x.nomevettore, QString());
    EXPECT_FALSE(x.movimentomagazzino[1].isEmpty());
    EXPECT_EQ(e.stampa.stampatipo, q("fa"));
    EXPECT_EQ(e.stampa.spedizione.spedizione, q("Mittente"));
    EXPECT_EQ(e.stampa.spedizione.vettore, QString());
    EXPECT_EQ(e.stampa.spedizione.aspetto, q("Scatole di cartone o"));
    EXPECT_EQ(e.stampa.spedizione.causale, q("Vendita"));
}

TEST_F(EmissionePrecedente, AFailureAtEachWriteOfAnAccompanyingInvoiceLeavesNothing)
{
    agenti();
    articolo(q("A1"), q("00030"), 3, 3);
    memorizza(registrato({{2, "00012"}}));
    putCounter(q("fv1"), 22);
    const Tutto prima = tutto();
    const RecMagazzino articoloPrima = a1();
    const RecDocumenti recordPrima = memorizzato();
    const double fatturato = account(q("00101")).fatturato;
    const int fallite = test::ogniScrittura(
        [&] { return emettiDaPrecedente(richiesta(2, "12", 6, "23")); },
        [&](const EsitoEmissione& e, bool scattato) {
            if (!scattato) {
                EXPECT_TRUE(e.registrato());
                return;
            }
            EXPECT_FALSE(e.registrato());
            EXPECT_EQ(tutto(), prima);
            EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
            EXPECT_TRUE(all<RecFatt>(q("fa")).empty());
            EXPECT_TRUE(all<RecAgente>(q("ag")).empty());
            EXPECT_EQ(a1().scarico, articoloPrima.scarico);
            EXPECT_EQ(a1().impegnato, articoloPrima.impegnato);
            EXPECT_TRUE(RecDocumenti::type().equal(memorizzato(), recordPrima));
            EXPECT_EQ(account(q("00101")).fatturato, fatturato);
            EXPECT_EQ(counter(q("fv1")).numero, 22);
        });
    EXPECT_GE(fallite, 15);
}

// ---- Counter and clash ---------------------------------------------------------------------

TEST_F(EmissionePrecedente, CounterRaisedOnly)
{
    putCounter(q("bp"), 45, q("20020101"));
    memorizza(registrato({{2, "00012"}}));
    ASSERT_TRUE(emettiDaPrecedente(richiesta(2, "12", 2, "40")).registrato());
    EXPECT_EQ(counter(q("bp")).numero, 45);
    EXPECT_EQ(counter(q("bp")).data, q("20020101"));
    memorizza(registrato({{2, "00012"}}));
    ASSERT_TRUE(emettiDaPrecedente(richiesta(2, "12", 2, "46")).registrato());
    EXPECT_EQ(counter(q("bp")).numero, 46);
    EXPECT_EQ(counter(q("bp")).data, q("20020331"));
}

TEST_F(EmissionePrecedente, ANumberTakenMeanwhileAsks)
{
    memorizza(registrato({{2, "00012"}}));
    auto prendi = [&] { documento(90, 8, q("00040")); };  // a non-sale note 40
    fake->answers.push_back(Answer::No);
    EXPECT_FALSE(emettiDaPrecedente(richiesta(2, "12", 4, "40"), prendi).registrato());
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    EXPECT_EQ(memorizzato().numerobollavendita, QString());
    EXPECT_EQ(a1().scarico, 0);

    fake->answers.push_back(Answer::Yes);
    const EsitoEmissione e = emettiDaPrecedente(richiesta(2, "12", 4, "40"));
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(e.numero, 41);
    EXPECT_EQ(memorizzato().numerobollavendita, q("00041"));
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm"))[0].second.numerodocumento, q("41"));

    memorizza(registrato({{2, "00012"}}));
    documento(91, 4, q("99999"));
    fake->answers.push_back(Answer::Yes);
    const EsitoEmissione oltre = emettiDaPrecedente(richiesta(2, "12", 4, "99999"));
    EXPECT_FALSE(oltre.registrato());
    EXPECT_EQ(oltre.rifiuto.campo, CampoDocumento::Numero);
}

TEST_F(EmissionePrecedente, TwoWorkstationsOneRegisters)
{
    articolo(q("A1"), q("00030"), 3, 3);
    memorizza(registrato({{2, "00012"}}));
    EsitoEmissione altra;
    auto intanto = [&] { altra = emettiDaPrecedente(richiesta(2, "12", 4, "50")); };
    const EsitoEmissione e = emettiDaPrecedente(richiesta(2, "12", 4, "40"), intanto);
    EXPECT_TRUE(altra.registrato());
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.testo, q("Non è possibile emettere il documento selezionato"));
    EXPECT_EQ(memorizzato().numerobollavendita, q("00050"));
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 2u);
    EXPECT_EQ(a1().scarico, 3);
}

TEST_F(EmissionePrecedente, APreviousDocumentCarriedOnMeanwhileToAnotherKind)
{
    memorizza(registrato({{5, "00012"}}));
    EsitoEmissione altra;
    auto intanto = [&] { altra = emettiDaPrecedente(richiesta(4, "12", 4, "50")); };
    const EsitoEmissione e = emettiDaPrecedente(richiesta(4, "12", 6, "40"), intanto);
    EXPECT_TRUE(altra.registrato());
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.testo, q("Non è possibile emettere il documento selezionato"));
    EXPECT_TRUE(memorizzato().numerofattura.isEmpty());
    EXPECT_TRUE(all<RecMovContabili>(q("mc")).empty());
    EXPECT_EQ(a1().scarico, 3);
}

TEST_F(EmissionePrecedente, APreviousDocumentGoneMeanwhile)
{
    memorizza(registrato({{2, "00012"}}));
    auto togli = [&] {
        RecDocumenti r = registrato({{2, "00013"}});
        memorizza(r);
    };
    const EsitoEmissione e = emettiDaPrecedente(richiesta(2, "12", 4, "40"), togli);
    EXPECT_EQ(e.rifiuto.testo, q("Non è possibile emettere il documento selezionato"));
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
}

}  // namespace
