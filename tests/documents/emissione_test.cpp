#include "documents/emissione.h"

#include "core/dates.h"

#include "company/record_values.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;

// ---- The kinds ----------------------------------------------------------------

TEST(TipiDocumento, CaptionsOfEachKind)
{
    struct Caso {
        int tipo;
        const char *didascalia, *parte, *nuova, *causale, *riferimenti;
    };
    const Caso casi[] = {
        {1, "Offerta", "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine"},
        {5, "Bolla reso", "Fornitore", "N&uovo fornitore", "Reso", "Riferimenti ordine"},
        {6, "Bolla non vendita", "Cliente/fornitore", "N&uovo cliente", "Vendita", "Riferimenti ordine"},
        {10, "Nota credito", "Cliente", "N&uovo cliente", "Vendita", "Riferimento fattura"},
        {11, "Ordine fornitore", "Fornitore", "N&uovo fornitore", "Vendita", "Riferimenti ordine"},
        {12, "Bolla carico", "Fornitore", "N&uovo fornitore", "Vendita", "Riferimenti ordine"},
        {13, "Corrispettivo/ric.fiscale", "Cliente", "N&uovo cliente", "Vendita", "Riferimenti ordine"},
    };
    for (const Caso& c : casi) {
        const RegoleDocumento& r = regoleDocumento(c.tipo);
        SCOPED_TRACE(c.didascalia);
        EXPECT_EQ(q(r.didascalia), q(c.didascalia));
        EXPECT_EQ(q(r.etichettaParte), q(c.parte));
        EXPECT_EQ(q(r.nuovaParte), q(c.nuova));
        EXPECT_EQ(q(r.causale), q(c.causale));
        EXPECT_EQ(q(r.riferimenti), q(c.riferimenti));
    }
    // Only the credit note names the invoice it credits.
    for (int t = 1; t <= kTipiDocumento; ++t)
        EXPECT_EQ(q(regoleDocumento(t).riferimenti) == q("Riferimento fattura"), t == kTipoNotaCredito) << t;
}

TEST(TipiDocumento, KindsSharingACounterShareTheirSeries)
{
    for (int a = 1; a <= kTipiDocumento; ++a)
        for (int b = 1; b <= kTipiDocumento; ++b) {
            const RegoleDocumento &ra = regoleDocumento(a), &rb = regoleDocumento(b);
            const bool stessoContatore = q(ra.contatore) == q(rb.contatore) && ra.conRegistro == rb.conRegistro;
            EXPECT_EQ(ra.serie == rb.serie, stessoContatore) << a << " " << b;
            // Each kind's own index is part of its series.
            EXPECT_NE(std::find(ra.serie.begin(), ra.serie.end(), ra.tipodocumento), ra.serie.end()) << a;
        }
    // An offer and an order confirmation share no index, so never a number.
    EXPECT_EQ(regoleDocumento(1).serie, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(regoleDocumento(2).serie, (std::array<int, 3>{2, 0, 0}));
}

TEST(TipiDocumento, CountersAndNumberKeys)
{
    struct Caso {
        int tipo;
        const char *registro, *contatore, *chiave;
        std::int64_t numero;
    };
    const Caso casi[] = {
        {5, "2", "bv", "00058", 58},      {8, "2", "fv2", "200121", 121}, {9, "1", "fv1", "100007", 7},
        {10, "2", "fv2", "200121", 121}, {13, "3", "co3", "300009", 9},  {2, "3", "co", "00009", 9},
        {12, "9", "bc", "00001", 1},
    };
    for (const Caso& c : casi) {
        const RegoleDocumento& r = regoleDocumento(c.tipo);
        EXPECT_EQ(chiaveContatoreDocumento(r, q(c.registro)), q(c.contatore)) << c.tipo;
        EXPECT_EQ(chiaveNumeroDocumento(r, q(c.registro), c.numero), q(c.chiave)) << c.tipo;
    }
    EXPECT_EQ(regoleDocumento(0).tipo, 0);
    EXPECT_EQ(regoleDocumento(14).tipo, 0);
}

TEST(TipiDocumento, CounterpartKindsAndForms)
{
    struct Caso {
        int tipo;
        const char* tipoConto;
        bool accettato;
    };
    const Caso casi[] = {
        {4, "c", true},  {4, "f", false}, {4, "ag", false}, {5, "f", true},  {5, "ag", true},  {5, "c", false},
        {6, "c", true},  {6, "f", true},  {6, "ag", true},  {6, "s", false}, {13, "f", true},  {13, "ag", true},
        {13, "s", true}, {13, "m", true}, {11, "ag", true}, {12, "c", false}, {10, "c", true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(tipoAccettato(q(c.tipoConto), regoleDocumento(c.tipo).tipiParte), c.accettato)
            << c.tipo << " " << c.tipoConto;
    EXPECT_EQ(regoleDocumento(13).ricerca, 2);
    EXPECT_EQ(regoleDocumento(5).ricerca, 3);
    EXPECT_EQ(regoleDocumento(6).ricerca, 7);
    EXPECT_EQ(schedaParte(regoleDocumento(6), q("c")), q("VISCLI"));
    EXPECT_EQ(schedaParte(regoleDocumento(6), q("ag")), q("VISFORN"));
    EXPECT_EQ(variazioneParte(regoleDocumento(6), q("f")), q("VARFORN"));
    EXPECT_EQ(schedaParte(regoleDocumento(11), q("c")), q("VISFORN"));
    EXPECT_EQ(schedaParte(regoleDocumento(13), q("f")), q("VISCLI"));
    for (const int t : {5, 11, 12})
        EXPECT_FALSE(nuovoCliente(regoleDocumento(t))) << t;
    EXPECT_TRUE(nuovoCliente(regoleDocumento(6)));
}

// ---- The clearings -------------------------------------------------------------

TEST(Documento, AzzeraclienteKeepsOnlyTheSearchKeys)
{
    Documento d;
    test::riempiRecord(d.conto, 3);
    d.regimeiva = 2;
    d.codivacliente = q("E");
    const RecPianoConti prima = d.conto;
    azzeracliente(d);
    RecPianoConti atteso;
    atteso.scontoautomatico = 1;
    atteso.chiavetipo = prima.chiavetipo;
    atteso.chiavegruppo = prima.chiavegruppo;
    atteso.destinazionenome[0] = prima.destinazionenome[0];
    atteso.destinazioneindirizzo[0] = prima.destinazioneindirizzo[0];
    atteso.destinazionecitta[0] = prima.destinazionecitta[0];
    EXPECT_TRUE(atteso.recordType().equal(d.conto, atteso));
    EXPECT_FALSE(d.conto.chiavetipo.isEmpty());
    EXPECT_TRUE(d.conto.destinazionenome[30].isEmpty());
    EXPECT_EQ(d.regimeiva, 0);
    EXPECT_TRUE(d.codivacliente.isEmpty());
}

TEST(Documento, AzzeratuttoClearsTheDocumentAndKeepsTheHeader)
{
    Documento d;
    d.tipo = 8;
    d.data = q("10/03/2002");
    d.registro = q("2");
    d.codiciivaslot[3] = q("22");
    d.aliquoteslot[3] = Money::fromUnits(22);
    for (const int n : {1, 400}) {
        d.codici[n] = q("A");
        d.descrizioni[n] = q("x");
        d.quantitarighe[n] = 2;
        d.sconti3[n] = -5;
        d.movimenti[n] = q("00000001");
        d.scrittura.codicearticolo[n] = q("A");
        d.scrittura.importo[n] = 3;
    }
    d.imponibilislot[24] = Money::fromUnits(5);
    d.scrittura.riepilogoimponibile[24] = 5;
    d.contiriepilogo[100] = q("00060");
    d.importiriepilogo[100] = 9;
    d.numero = q("57");
    d.nomeparte = q("Rossi");
    d.riferimentonumero = q("12");
    d.riferimentodata = q("01/03/2002");
    d.nomidestinazioni[30] = q("Magazzino");
    d.destinazione = 30;
    d.condizionepagamento = q("Rimessa");
    d.bollo = Money::fromUnits(2);
    d.spedizione.colli = 3;
    d.spedizione.pesolordo = 4;
    d.spedizione.causaletrasporto = q("Reso");
    d.riganote = q("nota");

    azzeratutto(d);

    for (const int n : {1, 400}) {
        EXPECT_TRUE(d.codici[n].isEmpty());
        EXPECT_TRUE(d.descrizioni[n].isEmpty());
        EXPECT_EQ(d.quantitarighe[n], 0);
        EXPECT_EQ(d.sconti3[n], 0);
        EXPECT_TRUE(d.movimenti[n].isEmpty());
        EXPECT_TRUE(d.scrittura.codicearticolo[n].isEmpty());
        EXPECT_EQ(d.scrittura.importo[n], 0);
    }
    EXPECT_EQ(d.imponibilislot[24], Money());
    EXPECT_EQ(d.scrittura.riepilogoimponibile[24], 0);
    EXPECT_TRUE(d.contiriepilogo[100].isEmpty());
    EXPECT_EQ(d.importiriepilogo[100], 0);
    EXPECT_EQ(d.numero, q("0"));
    EXPECT_TRUE(d.nomeparte.isEmpty() && d.riferimentonumero.isEmpty() && d.riferimentodata.isEmpty());
    EXPECT_TRUE(d.nomidestinazioni[30].isEmpty());
    EXPECT_EQ(d.destinazione, 0);
    EXPECT_TRUE(d.condizionepagamento.isEmpty());
    EXPECT_EQ(d.bollo, Money());
    EXPECT_EQ(d.spedizione.colli, 0);
    EXPECT_EQ(d.spedizione.pesolordo, 0);
    EXPECT_TRUE(d.riganote.isEmpty());
    // What stays.
    EXPECT_EQ(d.tipo, 8);
    EXPECT_EQ(d.data, q("10/03/2002"));
    EXPECT_EQ(d.registro, q("2"));
    EXPECT_EQ(d.spedizione.causaletrasporto, q("Reso"));
    EXPECT_EQ(d.codiciivaslot[3], q("22"));
    EXPECT_EQ(d.aliquoteslot[3], Money::fromUnits(22));
}

// ---- Lists --------------------------------------------------------------------------

TEST(Documento, FortyCashDiscounts)
{
    const QStringList v = scontiCassa();
    ASSERT_EQ(v.size(), 40);
    EXPECT_EQ(v.first(), q("0"));
    EXPECT_EQ(v[1], q("1"));
    EXPECT_EQ(v[2], q("1.5"));
    EXPECT_EQ(v[3], q("2"));
    EXPECT_EQ(v.last(), q("20"));
    EXPECT_EQ(v[v.size() - 2], q("19.5"));
}

TEST(Documento, CashDiscountAndPaymentEntries)
{
    const QStringList sconti = scontiCassa();
    EXPECT_EQ(sconti[voceScontoCassa(sconti, 2.5, 0)], q("2.5"));
    EXPECT_EQ(voceScontoCassa(sconti, 3.3, 7), 7);  // none equal: the earlier choice
    EXPECT_EQ(voceScontoCassa(sconti, 0, 7), 0);
    // Equal entries: the last one wins.
    EXPECT_EQ(voceScontoCassa({q("2"), q("2.0"), q("3")}, 2, -1), 1);
    const QStringList condizioni{q("Contanti"), q("Rimessa 30"), q("Rimessa 60")};
    EXPECT_EQ(voceCondizione(condizioni, q("Rimessa 60"), 0), 2);
    EXPECT_EQ(voceCondizione(condizioni, QString(), 1), 1);
    EXPECT_EQ(voceCondizione(condizioni, q("Rimessa"), 1), 1);
}

TEST(Documento, DateAndRegisterLeft)
{
    const QString m = q("__/__/2002"), oggi = q("20/03/2002");
    EXPECT_EQ(dataLasciata(QString(), m, oggi), oggi);
    EXPECT_EQ(dataLasciata(m, m, oggi), oggi);
    EXPECT_EQ(dataLasciata(q("__/__/____"), m, oggi), oggi);
    EXPECT_EQ(dataLasciata(q("05/06/2001"), m, oggi), q("05/06/2001"));  // the registration refuses it
    EXPECT_EQ(registroLasciato(QString()), q("1"));
    EXPECT_EQ(registroLasciato(q("0")), q("1"));
    EXPECT_EQ(registroLasciato(q("4")), q("4"));
}

TEST(Documento, PanelOfTheCounterpart)
{
    Documento d;
    RecPianoConti c;
    c.descrizione2 = q("Filiale");
    c.indirizzo = q("Via Roma 1");
    c.cap = q("20100");
    c.citta = q("Milano");
    c.destinazionenome[30] = q("Deposito");
    c.destinazionecitta[30] = q("Pavia");
    c.esenteiva = 1;
    c.codiva = q("E");
    scegliParte(d, c);
    PannelloParte p = pannelloParte(d);
    EXPECT_EQ(p.capcitta, q("20100 Milano"));
    EXPECT_EQ(p.numerodest, q("1"));
    EXPECT_TRUE(p.nome.isEmpty());  // destination 1 is proposed, also when blank
    EXPECT_EQ(d.regimeiva, 1);
    EXPECT_EQ(d.codivacliente, q("E"));
    d.destinazione = 30;
    p = pannelloParte(d);
    EXPECT_EQ(p.nome, q("Deposito"));
    EXPECT_EQ(p.cittadest, q("Pavia"));
    EXPECT_EQ(p.numerodest, q("30"));
    d.destinazione = 0;
    p = pannelloParte(d);
    EXPECT_TRUE(p.nome.isEmpty() && p.cittadest.isEmpty() && p.numerodest.isEmpty());
    // Suspension wins over exemption.
    c.sospensioneiva = 1;
    scegliParte(d, c);
    EXPECT_EQ(d.regimeiva, 2);
}

// ---- States ----------------------------------------------------------------------------

TEST(StatiEditore, WhatEachStepEnables)
{
    const StatoEditore caricato = statoCaricato();
    EXPECT_TRUE(caricato.d.tipi);
    EXPECT_FALSE(caricato.d.pagina1 || caricato.d.pagina2 || caricato.d.stampa || caricato.d.registra);
    EXPECT_FALSE(caricato.d.numero);

    struct Caso {
        int tipo;
        bool valuta, pagina2;
        bool registra = true;
    };
    for (const Caso c : {Caso{1, true, true}, Caso{4, true, true}, Caso{8, true, false}, Caso{10, true, false},
                         Caso{12, true, false}, Caso{13, false, false}, Caso{9, true, true}}) {
        SCOPED_TRACE(c.tipo);
        const StatoEditore scelto = dopo(caricato, Evento::SceltaTipo, c.tipo);
        EXPECT_EQ(scelto.fase, Fase::TipoScelto);
        EXPECT_TRUE(scelto.d.numero && scelto.d.registro);
        const StatoEditore s = dopo(scelto, Evento::IngressoNumero);
        EXPECT_EQ(s.fase, Fase::Scrittura);
        EXPECT_FALSE(s.d.tipi);
        EXPECT_EQ(s.d.valuta, c.valuta);
        EXPECT_EQ(s.d.spese, c.valuta);
        EXPECT_TRUE(s.d.pagina1);
        EXPECT_EQ(s.d.pagina2, c.pagina2);
        EXPECT_EQ(s.d.registra, c.registra);
        EXPECT_TRUE(s.d.parte && s.d.data && s.d.riferimenti);
        // A kind can no longer be chosen.
        EXPECT_EQ(dopo(s, Evento::SceltaTipo, 3).tipo, c.tipo);
        const StatoEditore numerato = dopo(s, Evento::NumeroAccettato);
        EXPECT_FALSE(numerato.d.numero || numerato.d.registro);
        EXPECT_TRUE(numerato.d.parte);
        const StatoEditore registrato = dopo(numerato, Evento::Registrazione);
        EXPECT_TRUE(registrato.d.stampa && registrato.d.numero && registrato.d.registro);
        EXPECT_FALSE(registrato.d.tipi);
        EXPECT_FALSE(dopo(registrato, Evento::IngressoNumero).d.stampa);

        const StatoEditore nuovo = dopo(numerato, Evento::NuovoDocumento);
        EXPECT_EQ(nuovo.fase, Fase::ProntoPerTipo);
        EXPECT_EQ(nuovo.tipo, c.tipo);
        EXPECT_TRUE(nuovo.d.tipi && nuovo.d.numero && nuovo.d.registro);
        EXPECT_FALSE(nuovo.d.data || nuovo.d.parte || nuovo.d.riferimenti || nuovo.d.valuta);
        EXPECT_FALSE(nuovo.d.pagina1 || nuovo.d.pagina2);
        EXPECT_FALSE(nuovo.d.registra);
    }
}

TEST(StatiEditore, AnnullaHidesWithThePreloadAndCloseAlwaysCloses)
{
    StatoEditore s = dopo(dopo(statoCaricato(), Evento::SceltaTipo, 4), Evento::IngressoNumero);
    s.visibile = true;
    const StatoEditore nascosto = dopo(s, Evento::Annulla, 0, true);
    EXPECT_EQ(nascosto.fase, Fase::Nascosto);
    EXPECT_TRUE(nascosto.caricato);
    EXPECT_FALSE(nascosto.visibile);
    EXPECT_TRUE(nascosto.d.tipi && nascosto.d.numero);
    EXPECT_FALSE(nascosto.d.parte);
    const StatoEditore chiuso = dopo(s, Evento::Annulla, 0, false);
    EXPECT_EQ(chiuso.fase, Fase::Chiuso);
    EXPECT_FALSE(chiuso.caricato);
    EXPECT_EQ(dopo(s, Evento::Chiusura, 0, true).fase, Fase::Chiuso);
}

// ---- On the archives ---------------------------------------------------------------------

class Emissione : public documentstest::LibriDocumenti {
protected:
    void TearDown() override
    {
        testhooks::setHook({});
        LibriDocumenti::TearDown();
    }
    std::optional<std::int64_t> proposta(int tipo, const char* registro)
    {
        Documento d;
        d.tipo = tipo;
        entraNumero(d, q(registro));
        return propostaNumero(d);
    }
};

TEST_F(Emissione, TheSlotsOfTheVatTable)
{
    slot(7, QString(), 10);  // a record with an empty code
    slot(8, q("21"), 21);
    Documento d;
    ASSERT_EQ(caricaSlot(d, civa), VmxOk);
    EXPECT_EQ(d.codiciivaslot[0], q("22"));
    EXPECT_EQ(d.aliquoteslot[0], Money::fromUnits(22));
    EXPECT_EQ(d.codiciivaslot[7], QString());
    EXPECT_EQ(d.aliquoteslot[7], Money());
    EXPECT_EQ(d.codiciivaslot[8], q("21"));
    EXPECT_EQ(d.aliquoteslot[8], Money::fromUnits(21));
}

TEST_F(Emissione, ASlotThatCannotBeReadIsReportedAndTheRestStayEmpty)
{
    // Slot 2's record is missing: slots 0 and 1 come, 2 and after stay empty.
    ASSERT_EQ(VmxDelete(civa, chiaveSlotIva(2)), VmxOk);
    slot(10, q("X"), 5);
    Documento d;
    EXPECT_NE(caricaSlot(d, civa), VmxOk);
    EXPECT_EQ(d.codiciivaslot[1], q("10"));
    EXPECT_TRUE(d.codiciivaslot[2].isEmpty());
    EXPECT_TRUE(d.codiciivaslot[10].isEmpty());
    EXPECT_TRUE(bookstest::shown(*fake, q("1265")));
}

TEST_F(Emissione, ListsOfTheLoad)
{
    putCondition(q("0002"), q("Contanti"), QString(), 0, 0);
    RecParametri p;
    p.vettore[0] = q("Bartolini");
    p.vettore[50] = q("Gondrand");
    p.colli[3] = q("Scatola");
    const ListeEditore l = caricaListe(p);
    EXPECT_EQ(l.condizioni, (std::vector<QString>{q("Contanti"), q("Ricevuta bancaria 30/60 gg. f.m.")}));
    EXPECT_EQ(l.vettori, (QStringList{q("Bartolini"), q("Gondrand")}));
    EXPECT_EQ(l.elementiVettori, (std::vector<int>{0, 50}));  // each row keeps its element
    EXPECT_EQ(l.colli, QStringList{q("Scatola")});
}

TEST_F(Emissione, TheProposalIsTheCounterPlusOne)
{
    putCounter(q("bv"), 57);
    putCounter(q("fv2"), 120);
    putCounter(q("co3"), 8);
    putCounter(q("of"), 99999);
    EXPECT_EQ(proposta(5, "1"), 58);
    EXPECT_EQ(proposta(10, "2"), 121);
    EXPECT_EQ(proposta(13, "3"), 9);
    EXPECT_EQ(proposta(1, "1"), std::nullopt);  // at 99999 nothing is proposed
    EXPECT_EQ(counter(q("bv")).numero, 57);      // read, never written
    EXPECT_TRUE(fake->messages().empty());
    // A missing counter is reported and proposes nothing.
    EXPECT_EQ(proposta(7, "1"), std::nullopt);
    EXPECT_TRUE(bookstest::shown(*fake, q("\"fp\"")));
    // No kind: no counter, nothing read.
    EXPECT_EQ(proposta(0, "1"), std::nullopt);
}

TEST_F(Emissione, NumbersOfASeries)
{
    documento(1, 7, q("00057"));    // return note 57
    documento(2, 6, q("100121"));   // invoice 121 of register 1
    documento(3, 2, q("00007"));    // order confirmation 7
    struct Caso {
        int tipo;
        const char* registro;
        std::int64_t numero;
        EsitoNumero esito;
    };
    const Caso casi[] = {
        {4, "1", 57, EsitoNumero::Preso},    // delivery note 57 against return note 57
        {6, "1", 57, EsitoNumero::Preso},
        {5, "1", 57, EsitoNumero::Preso},
        {4, "1", 40, EsitoNumero::Libero},
        {10, "2", 121, EsitoNumero::Libero},  // only register 1 holds 121
        {10, "1", 121, EsitoNumero::Preso},   // the credit note shares the invoices' series
        {8, "1", 121, EsitoNumero::Preso},
        {1, "1", 7, EsitoNumero::Libero},     // an offer never clashes with a confirmation
        {2, "1", 7, EsitoNumero::Preso},
        {4, "1", 0, EsitoNumero::Zero},
        {4, "1", 100000, EsitoNumero::Zero},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(verificaNumero(c.tipo, q(c.registro), c.numero).esito, c.esito) << c.tipo << " " << c.numero;
    documento(4, 9, q("200121"));
    EXPECT_EQ(verificaNumero(10, q("2"), 121).esito, EsitoNumero::Preso);
    EXPECT_EQ(verificaNumero(8, q("2"), 121).esito, EsitoNumero::Preso);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(Emissione, TheRegistersHoldNumbersToo)
{
    fattura(1, q("2"), 121);   // typed in the journal, no document
    ricevuta(1, q("3"), 5);
    EXPECT_EQ(verificaNumero(8, q("2"), 121).esito, EsitoNumero::Preso);
    EXPECT_EQ(verificaNumero(10, q("2"), 121).esito, EsitoNumero::Preso);
    EXPECT_EQ(verificaNumero(8, q("1"), 121).esito, EsitoNumero::Libero);
    // A receipt number a typed receipt holds is taken.
    EXPECT_EQ(verificaNumero(13, q("3"), 5).esito, EsitoNumero::Preso);
    EXPECT_EQ(verificaNumero(13, q("2"), 5).esito, EsitoNumero::Libero);
    // The other kinds look in no register.
    EXPECT_EQ(verificaNumero(4, q("2"), 121).esito, EsitoNumero::Libero);
    EXPECT_EQ(verificaNumero(7, q("3"), 5).esito, EsitoNumero::Libero);
}

TEST_F(Emissione, AFailedLookupIsReportedAndTheNumberTaken)
{
    int letture = 0;
    testhooks::setHook([&letture](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 1 ? int(VmxIoError) : 0;
    });
    const VerificaNumero v = verificaNumero(4, q("1"), 40);
    EXPECT_EQ(v.esito, EsitoNumero::Errore);
    EXPECT_EQ(v.stato, VmxIoError);
    EXPECT_FALSE(v.accettato());
    EXPECT_TRUE(bookstest::shown(*fake, q("1952")));
    // The register's lookup failing too.
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    fake->clear();
    EXPECT_EQ(verificaNumero(13, q("3"), 5).esito, EsitoNumero::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("1952")));
}

TEST_F(Emissione, TheCounterpartByKind)
{
    EXPECT_TRUE(cercaParte(4, q("Rossi Mario")).accettata());
    const RicercaConto fornitore = cercaParte(4, q("Alfa Srl"));
    EXPECT_TRUE(fornitore.trovata());
    EXPECT_FALSE(fornitore.accettata());
    EXPECT_FALSE(cercaParte(4, q("Nessuno")).trovata());
    for (const char* nome : {"Alfa Srl", "Verdi", "Banca", "Rossi Mario"})
        EXPECT_TRUE(cercaParte(13, q(nome)).accettata()) << nome;
    for (const char* nome : {"Alfa Srl", "Verdi", "Rossi Mario"})
        EXPECT_TRUE(cercaParte(6, q(nome)).accettata()) << nome;
    EXPECT_FALSE(cercaParte(6, q("Banca")).accettata());
    EXPECT_TRUE(cercaParte(5, q("Verdi")).accettata());
}

}  // namespace

namespace {

// The number field of each stage is the one the archive's index of that
// stage finds; its date field is 12 fields further on.
TEST_F(Emissione, EachStageNumberFieldIsTheOneItsIndexFinds)
{
    for (int i = 1; i <= 12; ++i) {
        RecDocumenti r;
        *campoNumeroDocumento(r, i) = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
        *campoDataDocumento(r, i) = q("20020301");
        put(q("xx"), chiaveNumerata(i), r);
        const FieldDesc* numero = r.recordType().fieldByName(q("numeroofferta"));
        const FieldDesc* data = r.recordType().fieldByName(q("dataofferta"));
        ASSERT_TRUE(numero && data);
        EXPECT_EQ(data->number - numero->number, 12);
    }
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            RecDocumenti letto;
            const int s = leggidocumento(QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0')), j, letto);
            EXPECT_EQ(s == VmxOk, i == j) << i << " " << j;
        }
    RecDocumenti r;
    EXPECT_EQ(campoNumeroDocumento(r, 0), nullptr);
    EXPECT_EQ(campoDataDocumento(r, 13), nullptr);
}

}  // namespace
