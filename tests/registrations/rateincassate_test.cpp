// The due-date schedule against the journal: a collection (payment) marks
// exactly the instalments its rows took, never one twice, and no instalment
// outlives its invoice.

#include "registrations/incassi.h"
#include "registrations/revisioneincassi.h"
#include "registrations/revisionevendite.h"

#include "support/libri_fixture.h"
#include "support/ogni_scrittura.h"

#include <algorithm>
#include <random>
#include <set>

using namespace lumera;

namespace {

using libritest::imp;
using libritest::q;

const char* const kRd = "Rimessa diretta 30 gg. f.m.";
const char* const kPiuFatture = "La rata indicata corrisponde a più fatture: sceglierla dallo scadenzario";
const char* const kIncassata = "La rata è già stata incassata";
const char* const kPagata = "La rata è già stata pagata";
const char* const kDocumentoIncassato = "Una rata del documento risulta già incassata: annullare prima l'incasso";
const char* const kDocumentoPagato = "Una rata del documento risulta già pagata: annullare prima il pagamento";
const char* const kTenute =
    "Una rata della fattura risulta già saldata: le scadenze della fattura non sono state modificate";

QString importo(double v) { return formatta(Money::fromDouble(v), q("#,##0.00")); }

class RateIncassate : public libritest::Acquisti {
protected:
    void SetUp() override
    {
        Acquisti::SetUp();
        // One instalment at the end of the next month for both parties.
        condizione(q("00101"), q(kRd));
        condizione(q("00102"), q(kRd));
        putCounter(q("prot2"), 0);
        fake->clear();
    }

    // `v` with one row of `imponibile` at 22% on `conto`, the total its sum.
    static Vendita unaRiga(Vendita v, const char* registro, const char* numero, const char* conto, double imponibile)
    {
        v.registro = q(registro);
        v.numerodocumento = q(numero);
        v.righe = {};
        v.righe[0] = {q(conto), {importo(imponibile), imponibile}, q("22"),
                      {importo(imponibile * 0.22), imponibile * 0.22}};
        v.totale = {importo(imponibile * 1.22), imponibile * 1.22};
        return v;
    }
    // A sales invoice of Rossi Mario of 15/03, due 30/04.
    static Vendita fatturaCliente(const char* registro, const char* numero, double imponibile)
    {
        return unaRiga(fatturaEsempio(), registro, numero, "Ricavi A", imponibile);
    }
    // A purchase invoice of Alfa Srl of 10/03, due 30/04.
    static Vendita acquisto(const char* registro, const char* protocollo, const char* numero, double imponibile)
    {
        Vendita v = unaRiga(fatturaAcquisto(), registro, numero, "Costi A", imponibile);
        v.protocollo = q(protocollo);
        return v;
    }
    void registra(const Vendita& v)
    {
        const EsitoVendita e = registraVendita(v);
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    }

    // A collection (payment) of 20/03 through Banca with no rows yet.
    static Incasso incasso(LatoIncasso lato, double totale)
    {
        Incasso i = esempio(lato);
        i.righe = {};
        i.totale = {importo(totale), totale};
        return i;
    }
    static RigaIncasso digitata(const char* numero, const char* data, double valore, const char* scadenza)
    {
        return {q(numero), q(data), {importo(valore), valore}, q(scadenza), {}, {}};
    }
    // The list row of the party's open instalment of `valore`, taken into
    // the first free grid row.
    void prendi(Incasso& i, double valore)
    {
        const QString conto = i.lato == LatoIncasso::Incasso ? q("00101") : q("00102");
        for (const QString& riga : elencoRate(i.lato, conto, Edition::Euro))
            if (riga.contains(u' ' + importo(valore) + u' ')) {
                ASSERT_GE(prendiRata(i, riga), 0);
                return;
            }
        ADD_FAILURE() << "no open instalment of " << valore;
    }

    // The instalments of a schedule: reference -> mark|registration number.
    std::map<QString, QString> rate(LatoIncasso lato)
    {
        std::map<QString, QString> out;
        if (lato == LatoIncasso::Incasso) {
            for (const auto& [k, r] : all<RecScadClientiRd>(q("sd")))
                out[r.numerodocumento + u'/' + QString::number(r.importo)] = r.dataincasso + u'|' + r.campo8;
        } else {
            for (const auto& [k, r] : all<RecScadFornitori>(q("sf")))
                out[r.numerodocumento + u'/' + QString::number(r.importo)] = r.datapagamento + u'|' + r.campo9;
        }
        return out;
    }
    // The key of the instalment of `valore`.
    QString chiaveRata(LatoIncasso lato, double valore)
    {
        if (lato == LatoIncasso::Incasso) {
            for (const auto& [k, r] : all<RecScadClientiRd>(q("sd")))
                if (r.importo == valore)
                    return k;
        } else {
            for (const auto& [k, r] : all<RecScadFornitori>(q("sf")))
                if (r.importo == valore)
                    return k;
        }
        ADD_FAILURE() << "no instalment of " << valore;
        return {};
    }
    // Another workstation collects (pays) the instalment of `valore`.
    void marcaAltrove(LatoIncasso lato, double valore)
    {
        const QString chiave = chiaveRata(lato, valore);
        if (lato == LatoIncasso::Incasso) {
            for (auto [k, r] : all<RecScadClientiRd>(q("sd")))
                if (k == chiave) {
                    r.dataincasso = q("20020321");
                    r.campo8 = q("99");
                    put(q("sd"), k, r);
                }
        } else {
            for (auto [k, r] : all<RecScadFornitori>(q("sf")))
                if (k == chiave) {
                    r.datapagamento = q("20020321");
                    r.campo9 = q("99");
                    put(q("sf"), k, r);
                }
        }
    }
};

// Invoice 1 of register 1 (122,00), invoice 1 of register 2 (244,00) and
// invoice 2 of register 1 (366,00) of Rossi Mario, all of 15/03 due 30/04.
class DueRegistri : public RateIncassate {
protected:
    void SetUp() override
    {
        RateIncassate::SetUp();
        registra(fatturaCliente("1", "1", 100));
        registra(fatturaCliente("2", "1", 200));
        registra(fatturaCliente("1", "2", 300));
        fake->clear();
    }
};

TEST_F(DueRegistri, ACollectionMarksOnlyTheInstalmentsItsRowsTook)
{
    const auto in = LatoIncasso::Incasso;
    struct Caso {
        const char* nome;
        std::function<void(Incasso&)> righe;
        double totale;
        const char* messaggio;          // nullptr: registered
        std::set<QString> marcate;      // references (with the amount) marked
    };
    const Caso casi[] = {
        {"the list row of 122,00", [&](Incasso& i) { prendi(i, 122); }, 122, nullptr, {q("100001/122")}},
        {"a typed row naming both invoices 1",
         [](Incasso& i) { i.righe[0] = digitata("1", "15/03/2002", 122, "30/04/2002"); }, 122, kPiuFatture, {}},
        {"a typed row naming invoice 2 only",
         [](Incasso& i) { i.righe[0] = digitata("2", "15/03/2002", 366, "30/04/2002"); }, 366, nullptr,
         {q("100002/366")}},
        {"a list row whose invoice was typed over",
         [&](Incasso& i) {
             prendi(i, 244);
             i.righe[0].numero = q("2");
             i.righe[0].importo = {q("366,00"), 366};
         },
         366, nullptr, {q("100002/366")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Stato prima = stato();
        const auto ratePrima = rate(in);
        Incasso i = incasso(in, c.totale);
        c.righe(i);
        fake->clear();
        const EsitoIncasso e = registraIncasso(i);
        if (c.messaggio) {
            EXPECT_NE(e.stato, 0);
            EXPECT_EQ(fake->lastMessage(), q(c.messaggio));
            EXPECT_EQ(e.rifiuto.campo, CampoIncasso::ImportoRiga);
            EXPECT_EQ(e.rifiuto.riga, 0);
            EXPECT_EQ(e.rifiuto.titolo, q("Attenzione"));
            EXPECT_EQ(stato(), prima) << "nothing written";
            continue;
        }
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
        std::set<QString> marcate;
        for (const auto& [rif, marca] : rate(in))
            if (marca != ratePrima.at(rif))
                marcate.insert(rif);
        EXPECT_EQ(marcate, c.marcate);
        for (const QString& rif : c.marcate)
            EXPECT_EQ(rate(in).at(rif), q("20020320|") + e.numeroregistrazione);
        // Open again for the next case.
        RevisioneIncasso r;
        ASSERT_EQ(caricaRevisioneIncasso(in, e.numeroregistrazione, r), 0);
        fake->answers = {Answer::Yes};
        ASSERT_TRUE(eliminaRevisioneIncasso(r));
        EXPECT_EQ(rate(in), ratePrima);
    }
}

TEST_F(DueRegistri, TheRevisionAndDeletionOfACollectionReopenOnlyWhatItMarked)
{
    const auto in = LatoIncasso::Incasso;
    Incasso primo = incasso(in, 122);
    prendi(primo, 122);
    const EsitoIncasso a = registraIncasso(primo);
    ASSERT_EQ(a.stato, 0);
    Incasso secondo = incasso(in, 244);
    prendi(secondo, 244);
    const EsitoIncasso b = registraIncasso(secondo);
    ASSERT_EQ(b.stato, 0);
    EXPECT_EQ(rate(in).at(q("200001/244")), q("20020320|") + b.numeroregistrazione);

    // The first revised: its instalment moves to the new number, the other's
    // stays with the second collection.
    RevisioneIncasso r;
    ASSERT_EQ(caricaRevisioneIncasso(in, a.numeroregistrazione, r), 0);
    r.incasso.descrizione = q("Incasso rivisto");
    const EsitoIncasso rivisto = registraRevisioneIncasso(r);
    ASSERT_EQ(rivisto.stato, 0);
    EXPECT_EQ(rate(in).at(q("100001/122")), q("20020320|") + rivisto.numeroregistrazione);
    EXPECT_EQ(rate(in).at(q("200001/244")), q("20020320|") + b.numeroregistrazione);

    ASSERT_EQ(caricaRevisioneIncasso(in, rivisto.numeroregistrazione, r), 0);
    fake->answers = {Answer::Yes};
    ASSERT_TRUE(eliminaRevisioneIncasso(r));
    EXPECT_EQ(rate(in).at(q("100001/122")), q("|"));
    EXPECT_EQ(rate(in).at(q("200001/244")), q("20020320|") + b.numeroregistrazione);
    EXPECT_EQ(rate(in).at(q("100002/366")), q("|"));
}

// Invoice 42 of Alfa Srl: protocol 1, 122,00 due 30/04; and 244,00 as
// protocol 2, invoice 43.
class Pagamenti : public RateIncassate {
protected:
    void SetUp() override
    {
        RateIncassate::SetUp();
        registra(acquisto("1", "12", "42", 100));
        registra(acquisto("1", "13", "43", 200));
        fake->clear();
    }
};

TEST_F(Pagamenti, OneInstalmentIsNeverSettledTwice)
{
    struct Caso {
        const char* nome;
        LatoIncasso lato;
        std::function<void(Incasso&)> righe;
        double totale;
        const char* messaggio;
        int riga;
    };
    const Caso casi[] = {
        {"one list row twice", LatoIncasso::Pagamento,
         [&](Incasso& i) {
             prendi(i, 122);
             i.righe[1] = i.righe[0];
         },
         244, kPagata, 1},
        {"a list row and a typed row of its instalment", LatoIncasso::Pagamento,
         [&](Incasso& i) {
             prendi(i, 244);
             i.righe[1] = digitata("43", "10/03/2002", 244, "30/04/2002");
         },
         488, kPagata, 1},
        {"two typed rows naming one instalment", LatoIncasso::Pagamento,
         [](Incasso& i) {
             i.righe[0] = digitata("42", "10/03/2002", 100, "30/04/2002");
             i.righe[1] = digitata("42", "10/03/2002", 22, "30/04/2002");
         },
         122, kPagata, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const TuttoAcquisti prima = tuttoAcquisti();
        Incasso i = incasso(c.lato, c.totale);
        c.righe(i);
        fake->clear();
        const EsitoIncasso e = registraIncasso(i);
        EXPECT_NE(e.stato, 0);
        EXPECT_EQ(fake->lastMessage(), q(c.messaggio));
        EXPECT_EQ(e.rifiuto.riga, c.riga);
        EXPECT_EQ(tuttoAcquisti(), prima);
    }
}

TEST_F(Pagamenti, AnInstalmentSettledMeanwhileIsRefusedInsideTheUnit)
{
    // Customer side too: invoice 1 of register 1.
    registra(fatturaCliente("1", "1", 100));
    struct Caso {
        LatoIncasso lato;
        double rata;
        const char* messaggio;
    };
    for (const Caso& c : {Caso{LatoIncasso::Incasso, 122, kIncassata}, Caso{LatoIncasso::Pagamento, 244, kPagata}}) {
        SCOPED_TRACE(c.messaggio);
        Incasso i = incasso(c.lato, c.rata);
        prendi(i, c.rata);
        TuttoAcquisti dopoAltrove;
        fake->clear();
        const EsitoIncasso e = registraIncasso(i, [&] {
            marcaAltrove(c.lato, c.rata);
            dopoAltrove = tuttoAcquisti();
        });
        EXPECT_NE(e.stato, 0);
        EXPECT_EQ(fake->lastMessage(), q(c.messaggio));
        EXPECT_EQ(tuttoAcquisti(), dopoAltrove) << "nothing written";
        EXPECT_EQ(rate(c.lato).size(), c.lato == LatoIncasso::Incasso ? 1u : 2u);
    }
}

TEST_F(Pagamenti, AListRowAlreadyInTheGridIsNotTakenAgain)
{
    Incasso i = incasso(LatoIncasso::Pagamento, 0);
    std::vector<QString> lista = elencoRate(LatoIncasso::Pagamento, q("00102"), Edition::Euro);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(prendiRata(i, lista[0]), 0);
    EXPECT_TRUE(rataGiaPresa(i, lista[0]));
    EXPECT_FALSE(rataGiaPresa(i, lista[1]));
    EXPECT_EQ(prendiRata(i, lista[0]), -1);
    EXPECT_TRUE(i.righe[1].importo.testo.isEmpty());
    EXPECT_EQ(prendiRata(i, lista[1]), 1);
    // A row emptied of its amount frees its instalment.
    i.righe[0].importo = {};
    EXPECT_FALSE(rataGiaPresa(i, lista[0]));
    EXPECT_EQ(prendiRata(i, lista[0]), 0);
}

TEST_F(Pagamenti, AFailedWriteOfASettlementFromTheListLeavesTheBooksAsBefore)
{
    registra(fatturaCliente("1", "1", 100));
    for (const LatoIncasso lato : {LatoIncasso::Pagamento, LatoIncasso::Incasso}) {
        const TuttoAcquisti prima = tuttoAcquisti();
        Incasso i = incasso(lato, 122);
        prendi(i, 122);
        const int fallite = test::ogniScrittura([&] { return registraIncasso(i).stato; },
                                                [&](int stato, bool scattato) {
                                                    if (scattato) {
                                                        EXPECT_NE(stato, 0);
                                                        EXPECT_EQ(tuttoAcquisti(), prima);
                                                    } else {
                                                        EXPECT_EQ(stato, 0);
                                                    }
                                                });
        EXPECT_GE(fallite, 3);  // lines, postings, the mark
        EXPECT_EQ(rate(lato).begin()->second.left(9), q("20020320|"));
    }
}

// ---- No instalment outlives its invoice ------------------------------------------------

struct Lato {
    const char* nome;
    TipoVendita tipo;
    LatoIncasso incasso;
    const char* rifiuto;
};

// Registration 42 of the side (sale: register 1 number 1, 122,00;
// purchase: protocol 12, document 42, 122,00) with its one instalment.
class FatturaSaldata : public RateIncassate, public ::testing::WithParamInterface<Lato> {
protected:
    void SetUp() override
    {
        RateIncassate::SetUp();
        registra(GetParam().tipo == TipoVendita::Fattura ? fatturaCliente("1", "1", 100) : acquisto("1", "12", "42", 100));
        fake->clear();
    }
    // The instalment collected (paid) by registration `saldo`.
    void salda()
    {
        Incasso i = incasso(GetParam().incasso, 122);
        prendi(i, 122);
        const EsitoIncasso e = registraIncasso(i);
        ASSERT_EQ(e.stato, 0);
        saldo = e.numeroregistrazione;
        fake->clear();
    }
    RevisioneVendita carica()
    {
        RevisioneVendita r;
        EXPECT_EQ(caricaRevisioneVendita(GetParam().tipo, numero, r), 0);
        return r;
    }
    QString numero = q("42");  // the invoice's registration
    QString saldo;
};

INSTANTIATE_TEST_SUITE_P(Lati, FatturaSaldata,
                         ::testing::Values(Lato{"sale", TipoVendita::Fattura, LatoIncasso::Incasso, kDocumentoIncassato},
                                           Lato{"purchase", TipoVendita::FatturaAcquisto, LatoIncasso::Pagamento,
                                                kDocumentoPagato}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_P(FatturaSaldata, DeletingTheInvoiceIsRefusedUntilTheSettlementGoes)
{
    const Lato& l = GetParam();
    salda();
    const TuttoAcquisti prima = tuttoAcquisti();
    fake->answers = {Answer::Yes};
    EXPECT_FALSE(eliminaRevisioneVendita(carica()));
    EXPECT_EQ(fake->lastMessage(), q(l.rifiuto));
    EXPECT_EQ(fake->events.back().title, q("Attenzione"));
    EXPECT_EQ(fake->events.back().icon, Icon::Exclamation);
    EXPECT_EQ(tuttoAcquisti(), prima);

    RevisioneIncasso r;
    ASSERT_EQ(caricaRevisioneIncasso(l.incasso, saldo, r), 0);
    fake->answers = {Answer::Yes};
    ASSERT_TRUE(eliminaRevisioneIncasso(r));
    fake->answers = {Answer::Yes};
    EXPECT_TRUE(eliminaRevisioneVendita(carica()));
    EXPECT_TRUE(rate(l.incasso).empty()) << "no instalment outlives its invoice";
    EXPECT_TRUE(keysOf(q("mc")).empty());
}

TEST_P(FatturaSaldata, ARevisionChangingWhatTheInstalmentsAreMadeOfIsRefused)
{
    const Lato& l = GetParam();
    salda();
    const bool vendita = l.tipo == TipoVendita::Fattura;
    struct Caso {
        const char* nome;
        std::function<void(Vendita&)> cambia;
        bool rifiutata;
    };
    const Caso casi[] = {
        {"the total",
         [](Vendita& v) {
             v.righe[0].imponibile = imp("110,00", 110);
             v.righe[0].importoiva = imp("24,20", 24.2);
             v.totale = imp("134,20", 134.2);
         },
         true},
        {"the party", [&](Vendita& v) { v.parte = vendita ? q("Neri Luca") : q("Verdi"); }, true},
        {"the document date", [](Vendita& v) { v.datadocumento = q("14/03/2002"); }, true},
        {"the document number", [](Vendita& v) { v.numerodocumento = q("77"); }, true},
        {"only the description", [](Vendita& v) { v.descrizione = q("Descrizione nuova"); }, false},
        {"only the counter-account",
         [&](Vendita& v) { v.righe[0].contropartita = vendita ? q("Ricavi B") : q("Costi B"); }, false},
        // Last: the card keeps the new terms.
        {"the terms, on the party's card",
         [&](Vendita& v) {
             v.descrizione = q("Descrizione nuova");
             condizione(vendita ? q("00101") : q("00102"), q("Ricevuta bancaria 30/60 gg. f.m."));
         },
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const TuttoAcquisti prima = tuttoAcquisti();
        const auto ratePrima = rate(l.incasso);
        RevisioneVendita r = carica();
        c.cambia(r.vendita);
        fake->clear();
        const EsitoVendita e = registraRevisioneVendita(r);
        if (c.rifiutata) {
            EXPECT_NE(e.stato, 0);
            EXPECT_EQ(fake->lastMessage(), q(l.rifiuto));
            EXPECT_EQ(tuttoAcquisti(), prima) << "nothing written";
            continue;
        }
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
        EXPECT_EQ(fake->lastMessage(), q(kTenute));
        EXPECT_EQ(rate(l.incasso), ratePrima) << "the instalments stay, still collected";
        numero = e.numeroregistrazione;
    }
}

TEST_P(FatturaSaldata, ASettlementMadeMeanwhileIsSeenInsideTheUnit)
{
    const Lato& l = GetParam();
    RevisioneVendita r = carica();
    r.vendita.datadocumento = q("14/03/2002");
    TuttoAcquisti dopoAltrove;
    const EsitoVendita e = registraRevisioneVendita(r, [&] {
        marcaAltrove(l.incasso, 122);
        dopoAltrove = tuttoAcquisti();
    });
    EXPECT_NE(e.stato, 0);
    EXPECT_EQ(fake->lastMessage(), q(l.rifiuto));
    EXPECT_EQ(tuttoAcquisti(), dopoAltrove) << "nothing written";
}

TEST_P(FatturaSaldata, AFailedWriteOfARevisionKeepingTheInstalmentsLeavesTheBooksAsBefore)
{
    salda();
    const TuttoAcquisti prima = tuttoAcquisti();
    RevisioneVendita r = carica();
    r.vendita.descrizione = q("Descrizione nuova");
    const int fallite = test::ogniScrittura([&] { return registraRevisioneVendita(r).stato; },
                                            [&](int stato, bool scattato) {
                                                if (scattato) {
                                                    EXPECT_NE(stato, 0);
                                                    EXPECT_EQ(tuttoAcquisti(), prima);
                                                } else {
                                                    EXPECT_EQ(stato, 0);
                                                }
                                            });
    EXPECT_GE(fallite, 10);
}

// ---- Random registrations --------------------------------------------------------------

// After any sequence of invoices, collections, payments, their revisions and
// deletions: every instalment belongs to an invoice in the journal and every
// settled one to a settlement in the journal.
class Casuali : public RateIncassate {
protected:
    void SetUp() override
    {
        RateIncassate::SetUp();
        condizione(q("00103"), q(kRd));
    }

    void verifica()
    {
        std::set<QString> fatture, saldi;  // party|reference|date ; number|date
        for (const auto& [k, l] : all<RecMovContabili>(q("mc"))) {
            if (l.tiporegistrazione == q("fv"))
                fatture.insert(l.sottoconto + u'|' + l.registroiva + l.numerodocumento.right(5) + u'|' +
                               l.datadocumento);
            if (l.tiporegistrazione == q("fa"))
                fatture.insert(l.sottoconto + u'|' + l.numerodocumento + u'|' + l.datadocumento);
            if (l.tiporegistrazione == q("if") || l.tiporegistrazione == q("pf"))
                saldi.insert(l.numeroregistrazione + u'|' + l.dataregistrazione);
        }
        for (const auto& [k, r] : all<RecScadClientiRd>(q("sd"))) {
            EXPECT_TRUE(fatture.count(r.cliente + u'|' + r.numerodocumento + u'|' + r.datadocumento))
                << "sd " << k.toStdString();
            if (!r.dataincasso.isEmpty()) {
                EXPECT_TRUE(saldi.count(r.campo8 + u'|' + r.dataincasso)) << "sd " << k.toStdString();
            }
        }
        for (const auto& [k, r] : all<RecScadFornitori>(q("sf"))) {
            EXPECT_TRUE(fatture.count(r.fornitore + u'|' + r.numerodocumento + u'|' + r.datadocumento))
                << "sf " << k.toStdString();
            if (!r.datapagamento.isEmpty()) {
                EXPECT_TRUE(saldi.count(r.campo9 + u'|' + r.datapagamento)) << "sf " << k.toStdString();
            }
        }
    }

    // The registrations of the journal of one of `tipi`.
    std::vector<QString> registrazioni(std::initializer_list<const char*> tipi)
    {
        std::vector<QString> out;
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            for (const char* t : tipi)
                if (l.tiporegistrazione == q(t) && std::find(out.begin(), out.end(), l.numeroregistrazione) == out.end())
                    out.push_back(l.numeroregistrazione);
        return out;
    }
};

TEST_F(Casuali, EveryInstalmentBelongsToAnInvoiceAndEverySettledOneToASettlement)
{
    std::mt19937 caso(20021);
    auto tra = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };
    const char* const clienti[] = {"Rossi Mario", "Neri Luca"};
    const char* const conti[] = {"00101", "00103"};
    int protocollo = 11;
    for (int passo = 0; passo < 60; ++passo) {
        SCOPED_TRACE(passo);
        fake->clear();
        fake->answers = {Answer::Yes, Answer::Yes};
        const int registri = tra(1, 2);
        const QString numero = QString::number(tra(1, 4));
        switch (tra(0, 6)) {
        case 0: {
            Vendita v = fatturaCliente(registri == 1 ? "1" : "2", "1", 100.0 * tra(1, 3));
            v.numerodocumento = numero;
            v.parte = q(clienti[tra(0, 1)]);
            registraVendita(v);
            break;
        }
        case 1: {
            Vendita v = acquisto("1", "1", "1", 100.0 * tra(1, 3));
            v.protocollo = QString::number(++protocollo);
            v.numerodocumento = numero;
            registraVendita(v);
            break;
        }
        case 2:
        case 3: {
            const bool paga = tra(0, 1) == 1;
            const int cliente = tra(0, 1);
            Incasso i = incasso(paga ? LatoIncasso::Pagamento : LatoIncasso::Incasso, 0);
            if (!paga)
                i.parte = q(clienti[cliente]);
            const std::vector<QString> lista = elencoRate(i.lato, paga ? q("00102") : q(conti[cliente]), Edition::Euro);
            if (!lista.empty() && tra(0, 2) > 0) {
                prendiRata(i, lista[size_t(tra(0, int(lista.size()) - 1))]);
            } else {
                // Typed: the first invoice of that number, maybe of two registers.
                i.righe[0] = digitata(qPrintable(numero), paga ? "10/03/2002" : "15/03/2002", 10, "30/04/2002");
            }
            i.totale = i.righe[0].importo;
            registraIncasso(i);
            break;
        }
        case 4: {
            const auto saldi = registrazioni({"if", "pf"});
            if (saldi.empty())
                break;
            const QString n = saldi[size_t(tra(0, int(saldi.size()) - 1))];
            RevisioneIncasso r;
            const auto incassi = registrazioni({"if"});
            const LatoIncasso lato = std::find(incassi.begin(), incassi.end(), n) != incassi.end()
                                         ? LatoIncasso::Incasso
                                         : LatoIncasso::Pagamento;
            ASSERT_EQ(caricaRevisioneIncasso(lato, n, r), 0);
            if (tra(0, 1)) {
                eliminaRevisioneIncasso(r);
            } else {
                r.incasso.descrizione = q("Rivisto");
                registraRevisioneIncasso(r);
            }
            break;
        }
        case 5:
        case 6: {
            const auto fatture = registrazioni({"fv", "fa"});
            if (fatture.empty())
                break;
            const QString n = fatture[size_t(tra(0, int(fatture.size()) - 1))];
            const auto vendite = registrazioni({"fv"});
            const TipoVendita tipo = std::find(vendite.begin(), vendite.end(), n) != vendite.end()
                                         ? TipoVendita::Fattura
                                         : TipoVendita::FatturaAcquisto;
            RevisioneVendita r;
            ASSERT_EQ(caricaRevisioneVendita(tipo, n, r), 0);
            switch (tra(0, 2)) {
            case 0: eliminaRevisioneVendita(r); break;
            case 1:
                r.vendita.descrizione = q("Rivista");
                registraRevisioneVendita(r);
                break;
            default: {
                Vendita& v = r.vendita;
                const double nuovo = 100.0 * tra(1, 3);
                v.righe[0].imponibile = {importo(nuovo), nuovo};
                v.righe[0].importoiva = {importo(nuovo * 0.22), nuovo * 0.22};
                v.totale = {importo(nuovo * 1.22), nuovo * 1.22};
                registraRevisioneVendita(r);
            }
            }
            break;
        }
        }
        verifica();
        if (HasFailure())
            return;
    }
    // The run went through each kind of step.
    EXPECT_FALSE(registrazioni({"fv"}).empty());
    EXPECT_FALSE(all<RecScadClientiRd>(q("sd")).empty());
}

}  // namespace
