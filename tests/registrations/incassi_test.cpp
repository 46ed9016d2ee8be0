#include "registrations/incassi.h"

#include "support/libri_fixture.h"
#include "support/ogni_scrittura.h"
#include "support/power_cut.h"

#include <algorithm>
#include <map>

using namespace lumera;
using libritest::imp;
using libritest::Libri;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

class Incassi : public Libri {
protected:
    // Invoices 42 and 43 of register 1 of Rossi Mario, the second
    // instalment of 42, and an instalment of another customer.
    void rateEsempio()
    {
        const auto in = LatoIncasso::Incasso;
        putRata(in, q("00000001"), q("100042"), q("20020115"), q("00101"), 100, q("20020228"));
        putRata(in, q("00000002"), q("100042"), q("20020115"), q("00101"), 100, q("20020331"));
        putRata(in, q("00000003"), q("100043"), q("20020120"), q("00101"), 50, q("20020331"));
        putRata(in, q("00000004"), q("100042"), q("20020115"), q("00103"), 100, q("20020228"));
    }
};

struct LineaAttesa {
    const char* chiave;
    const char* conto;
    double dare, avere;
    const char* descrizione;
    const char* partita;
};

TEST_F(Incassi, CollectionWritesLinesPostingsImageAndMarks)
{
    rateEsempio();
    const EsitoIncasso e = registraIncasso(esempio());
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(e.numeroregistrazione, q("42"));

    const LineaAttesa attese[] = {
        {"00000042", "00050", 150, 0, "Incasso fattura", "0005020020320000007"},
        {"00000043", "00101", 0, 100, "Incasso fattura", "0010120020115000042"},
        {"00000044", "00101", 0, 50, "Incasso fattura", "0010120020120000043"},
        {"00000045", "00101", 0, 5, "Incasso fattura (abbuono)", "0010120020115000042"},
        {"00000046", "00020", 5, 0, "Incasso fattura", "0002020020320000007"},
    };
    const auto linee = all<RecMovContabili>(q("mc"));
    ASSERT_EQ(linee.size(), std::size(attese));
    for (size_t n = 0; n < linee.size(); ++n) {
        SCOPED_TRACE(n);
        const auto& [chiave, l] = linee[n];
        const LineaAttesa& a = attese[n];
        EXPECT_EQ(chiave, q(a.chiave));
        EXPECT_EQ(l.sottoconto, q(a.conto));
        EXPECT_EQ(l.dare, a.dare);
        EXPECT_EQ(l.avere, a.avere);
        EXPECT_EQ(l.descrizione, q(a.descrizione));
        EXPECT_EQ(l.partita, q(a.partita));
        EXPECT_EQ(l.numeroregistrazione, q("42"));
        EXPECT_EQ(l.numerodocumento, q("000007"));
        EXPECT_EQ(l.datadocumento, q("20020320"));
        EXPECT_EQ(l.dataregistrazione, q("20020320"));
        EXPECT_EQ(l.tiporegistrazione, q("if"));
        EXPECT_EQ(l.datanumero, q("20020320000007"));
        EXPECT_EQ(l.sottocontodata, q(a.conto) + q("20020320"));
        EXPECT_EQ(l.protocollo, QString());
        EXPECT_EQ(l.emissionedocumenti, 0);
    }

    const auto tt = all<RecTt>(q("tt"));
    ASSERT_EQ(tt.size(), 2u);
    EXPECT_EQ(tt[0].first, q(" 11"));
    EXPECT_EQ(tt[0].second.numeroregistrazione, q("42"));
    EXPECT_EQ(tt[0].second.colonna1, q("42"));
    EXPECT_EQ(tt[0].second.colonna2, q("15/01/2002"));
    EXPECT_EQ(tt[0].second.colonna3, q("100,00"));
    EXPECT_EQ(tt[0].second.colonna4, q("5,00"));
    EXPECT_EQ(tt[1].first, q(" 12"));
    EXPECT_EQ(tt[1].second.colonna1, q("43"));
    EXPECT_EQ(tt[1].second.colonna3, q("50,00"));

    EXPECT_EQ(counter(q("mc")).numero, 46);
    EXPECT_EQ(counter(q("dati")).numero, 12);
    for (const char* k : {"00050", "00030", "00031"})
        EXPECT_EQ(account(q(k)).progdare, 150) << k;
    for (const char* k : {"00101", "00001", "00005"}) {
        EXPECT_EQ(account(q(k)).progavere, 155) << k;
        EXPECT_EQ(account(q(k)).progdare, 0) << k;
    }
    EXPECT_EQ(account(q("00020")).progdare, 5);

    // The marks: both rows' instalments, nothing else.
    const auto in = LatoIncasso::Incasso;
    for (const char* k : {"00000001", "00000003"}) {
        EXPECT_EQ(rata(in, q(k)).marca, q("20020320")) << k;
        EXPECT_EQ(rata(in, q(k)).registrazione, q("42")) << k;
    }
    for (const char* k : {"00000002", "00000004"}) {
        EXPECT_EQ(rata(in, q(k)).marca, QString()) << k;
        EXPECT_EQ(rata(in, q(k)).registrazione, QString()) << k;
    }
    EXPECT_EQ(e.marcate, (std::vector<QString>{q("00000001"), q("00000003")}));
}

TEST_F(Incassi, AnInstalmentMarkedBeforeKeepsItsMarkWhileItsLinesAreWritten)
{
    rateEsempio();
    putRata(LatoIncasso::Incasso, q("00000001"), q("100042"), q("20020115"), q("00101"), 100, q("20020228"),
            q("20020301"), q("30"));
    const EsitoIncasso e = registraIncasso(esempio());
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(all<RecMovContabili>(q("mc")).size(), 5u);
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000001")).marca, q("20020301"));
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000001")).registrazione, q("30"));
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000003")).marca, q("20020320"));
}

TEST_F(Incassi, OnlyARowThatWritesAnInvoiceLineMarks)
{
    rateEsempio();
    Incasso i = esempio();
    // Row 2 names the second instalment of 42 but collects nothing.
    i.righe[2] = {q("42"), q("15/01/2002"), {q("0,00"), 0}, q("31/03/2002"), {}};
    const EsitoIncasso e = registraIncasso(i);
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(rata(LatoIncasso::Incasso, q("00000002")).marca, QString());
    // Its amount box had a text: it has its input-image row all the same.
    EXPECT_EQ(all<RecTt>(q("tt")).size(), 3u);
}

// A row takes only the party's instalments of its own due date: not the
// same invoice's of another date, not another customer's of the same day.
TEST_F(Incassi, EachRowTakesTheInstalmentsOfItsOwnDueDate)
{
    rateEsempio();
    const auto in = LatoIncasso::Incasso;
    struct Caso {
        const char* nome;
        RigaIncasso righe[2];
        std::vector<QString> marcate;  // in this order, and no other changes
    };
    const Caso casi[] = {
        {"two rows of one due date",
         {{q("42"), q("15/01/2002"), imp("100,00", 100), q("31/03/2002"), {}},
          {q("43"), q("20/01/2002"), imp("50,00", 50), q("31/03/2002"), {}}},
         {q("00000002"), q("00000003")}},
        {"the invoice's first due date only",
         {{q("42"), q("15/01/2002"), imp("150,00", 150), q("28/02/2002"), {}}, {}},
         {q("00000001")}},
        {"a due date with no instalment",
         {{q("42"), q("15/01/2002"), imp("150,00", 150), q("30/04/2002"), {}}, {}},
         {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::map<QString, QString> prima;
        for (const char* k : {"00000001", "00000002", "00000003", "00000004"})
            prima[q(k)] = rata(in, q(k)).marca;
        Incasso i = esempio();
        i.righe = {};
        i.righe[0] = c.righe[0];
        i.righe[1] = c.righe[1];
        const EsitoIncasso e = registraIncasso(i);
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
        EXPECT_EQ(e.marcate, c.marcate);
        for (const auto& [k, marca] : prima) {
            const bool presa = std::find(c.marcate.begin(), c.marcate.end(), k) != c.marcate.end();
            EXPECT_EQ(rata(in, k).marca, presa ? q("20020320") : marca) << k.toStdString();
        }
    }
}

TEST_F(Incassi, PaymentOfASupplier)
{
    const auto pf = LatoIncasso::Pagamento;
    putRata(pf, q("00000001"), q("42"), q("20020115"), q("00102"), 100, q("20020228"));
    putRata(pf, q("00000002"), q("43"), q("20020120"), q("00102"), 50, q("20020331"));
    const EsitoIncasso e = registraIncasso(esempio(pf));
    ASSERT_EQ(e.stato, 0);
    const LineaAttesa attese[] = {
        {"00000042", "00050", 0, 150, "Pagamento fattura", "0005020020320000007"},
        {"00000043", "00102", 100, 0, "Pagamento fattura", "0010220020115000042"},
        {"00000044", "00102", 50, 0, "Pagamento fattura", "0010220020120000043"},
        {"00000045", "00102", 5, 0, "Pagamento fattura (abbuono)", "0010220020115000042"},
        {"00000046", "00015", 0, 5, "Pagamento fattura", "0001520020320000007"},
    };
    const auto linee = all<RecMovContabili>(q("mc"));
    ASSERT_EQ(linee.size(), std::size(attese));
    for (size_t n = 0; n < linee.size(); ++n) {
        SCOPED_TRACE(n);
        const LineaAttesa& a = attese[n];
        EXPECT_EQ(linee[n].second.sottoconto, q(a.conto));
        EXPECT_EQ(linee[n].second.dare, a.dare);
        EXPECT_EQ(linee[n].second.avere, a.avere);
        EXPECT_EQ(linee[n].second.descrizione, q(a.descrizione));
        EXPECT_EQ(linee[n].second.partita, q(a.partita));
        EXPECT_EQ(linee[n].second.tiporegistrazione, q("pf"));
        EXPECT_EQ(linee[n].second.datanumero, q("20020320999999"));
    }
    EXPECT_EQ(account(q("00102")).progdare, 155);
    EXPECT_EQ(account(q("00015")).progavere, 5);
    for (const char* k : {"00000001", "00000002"}) {
        EXPECT_EQ(rata(pf, q(k)).marca, q("20020320")) << k;
        EXPECT_EQ(rata(pf, q(k)).registrazione, q("42")) << k;
    }
}

TEST_F(Incassi, PaymentOfAnAgentAndNotOfACustomer)
{
    Incasso i = esempio(LatoIncasso::Pagamento);
    i.parte = q("Verdi");
    EXPECT_EQ(registraIncasso(i).stato, 0);
    Incasso c = esempio(LatoIncasso::Incasso);
    c.parte = q("Alfa Srl");
    const Stato prima = stato();
    EXPECT_NE(registraIncasso(c).stato, 0);
    EXPECT_EQ(stato(), prima);
}

TEST_F(Incassi, ASixDigitSupplierReferenceMeetsItsInvoice)
{
    const auto pf = LatoIncasso::Pagamento;
    putRata(pf, q("00000009"), q("123456"), q("20020210"), q("00102"), 80, q("20020310"));
    const std::vector<QString> lista = elencoRate(pf, q("00102"), Edition::Euro);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_TRUE(lista[0].startsWith(q("123456  10/02/2002"))) << lista[0].toStdString();

    Incasso i = esempio(pf);
    i.righe = {};
    i.totale = {q("80,00"), 80};
    ASSERT_EQ(prendiRata(i, lista[0]), 0);
    EXPECT_EQ(i.righe[0].numero, q("123456"));
    // The invoice's own open-item key: supplier, invoice date, reference.
    const QString partitaFattura = q("00102") + q("20020210") + q("123456");
    const EsitoIncasso e = registraIncasso(i);
    ASSERT_EQ(e.stato, 0);
    const auto linee = all<RecMovContabili>(q("mc"));
    ASSERT_EQ(linee.size(), 2u);
    EXPECT_EQ(linee[1].second.partita, partitaFattura);
    EXPECT_EQ(rata(pf, q("00000009")).marca, q("20020320"));
}

TEST_F(Incassi, RefusalsInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(Incasso&)> cambia;
        const char* testo;
        const char* titolo;
        CampoIncasso campo;
        int riga;
    };
    const std::vector<Case> cases = {
        {"empty party", [](Incasso& i) { i.parte.clear(); i.totale = {}; }, "NON E' STATO INSERITO IL CLIENTE",
         "Errore", CampoIncasso::Parte, -1},
        {"empty total with rows", [](Incasso& i) { i.totale = {}; }, "NON E' STATO INSERITO L'IMPORTO INCASSATO", "Errore",
         CampoIncasso::Totale, -1},
        {"total 0 with rows", [](Incasso& i) { i.totale = {q("0,00"), 0}; },
         "NON E' STATO INSERITO L'IMPORTO INCASSATO", "Errore", CampoIncasso::Totale, -1},
        {"empty counter-account", [](Incasso& i) { i.contropartita.clear(); i.righe[3].abbuono = {q("1,00"), 1}; },
         "NON E' STATA INSERITA LA CONTROPARTITA", "Errore", CampoIncasso::Contropartita, -1},
        {"allowance without amount on row 3",
         [](Incasso& i) {
             i.righe[3].abbuono = {q("1,00"), 1};
             i.righe[5].abbuono = {q("1,00"), 1};
             i.totale.valore = -1;
         },
         "E' STATO INSERITO UN ABBUONO MA NON L'IMPORTO", "Errore", CampoIncasso::ImportoRiga, 3},
        {"negative total", [](Incasso& i) { i.totale = {q("-150,00"), -150}; }, "L'IMPORTO NON PUO' ESSERE NEGATIVO",
         "Errore", CampoIncasso::Totale, -1},
        {"negative allowance", [](Incasso& i) { i.righe[1].abbuono = {q("-5,00"), -5}; },
         "L'IMPORTO NON PUO' ESSERE NEGATIVO", "Errore", CampoIncasso::AbbuonoRiga, 1},
        {"negative row amount",
         [](Incasso& i) {
             i.righe[2].importo = {q("-10,00"), -10};
             i.righe[3].importo = {q("10,00"), 10};
         },
         "L'IMPORTO NON PUO' ESSERE NEGATIVO", "Errore", CampoIncasso::ImportoRiga, 2},
        {"rows over the total by a cent", [](Incasso& i) { i.righe[1].importo = {q("50,01"), 50.01}; },
         "Dare 150,00 – Avere 150,01: differenza 0,01",
         "SBILANCIO", CampoIncasso::Nessuno, -1},
        {"no row amount", [](Incasso& i) { i.righe = {}; }, "Dare 150,00 – Avere 0,00: differenza 150,00", "SBILANCIO", CampoIncasso::Nessuno, -1},
        {"registration date of another year", [](Incasso& i) { i.dataregistrazione = q("20/03/2001"); },
         "La data inserita non è valida", "Errore", CampoIncasso::DataRegistrazione, -1},
    };
    rateEsempio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->clear();
        Incasso i = esempio();
        c.cambia(i);
        const Stato prima = stato();
        const EsitoIncasso e = registraIncasso(i);
        EXPECT_EQ(e.stato, -1);
        EXPECT_EQ(e.rifiuto.testo, q(c.testo));
        EXPECT_EQ(e.rifiuto.campo, c.campo);
        EXPECT_EQ(e.rifiuto.riga, c.riga);
        EXPECT_EQ(stato(), prima);
        ASSERT_EQ(fake->events.size(), 2u);
        EXPECT_EQ(fake->events[0].kind, test::UiEvent::Beep);
        EXPECT_EQ(fake->events[1].text, q(c.testo));
        EXPECT_EQ(fake->events[1].title, q(c.titolo));
    }
}

TEST_F(Incassi, ThePaymentSideSaysSupplier)
{
    Incasso i = esempio(LatoIncasso::Pagamento);
    i.parte.clear();
    EXPECT_EQ(controllaIncasso(i).testo, q("NON E' STATO INSERITO IL FORNITORE"));
    i = esempio(LatoIncasso::Pagamento);
    i.totale = {};
    EXPECT_EQ(controllaIncasso(i).testo, q("NON E' STATO INSERITO L'IMPORTO PAGATO"));
}

TEST_F(Incassi, TheBalanceToTheThousandthInEuroAndExactInLire)
{
    struct Case {
        Edition edizione;
        double riga, totale;
        const char* sbilancio;  // "" passes
    };
    const Case cases[] = {
        // The bank's total in Dare, the invoices' in Avere.
        {Edition::Euro, 100.01, 100.00, "Dare 100,00 – Avere 100,01: differenza 0,01"},
        {Edition::Euro, 100.0009, 100.00, ""},
        {Edition::Euro, 100.001, 100.00, "Dare 100,00 – Avere 100,001: differenza 0,001"},
        {Edition::Lire, 100001, 100000, "Dare 100.000 – Avere 100.001: differenza 1"},
        {Edition::Lire, 100000, 100000, ""},
    };
    for (const Case& c : cases) {
        Incasso i = esempio();
        i.edizione = c.edizione;
        i.righe = {};
        i.righe[0].importo = {q("x"), c.riga};
        i.totale = {q("x"), c.totale};
        const RifiutoIncasso r = controllaIncasso(i);
        EXPECT_EQ(r.testo, q(c.sbilancio)) << c.riga;
        if (r.rifiutato()) {
            EXPECT_EQ(r.titolo, q("SBILANCIO"));
        }
    }
    // A payment's bank stands in Avere, the invoices in Dare.
    Incasso p = esempio();
    p.lato = LatoIncasso::Pagamento;
    p.righe = {};
    p.righe[0].importo = {q("x"), 100.01};
    p.totale = {q("x"), 100.00};
    EXPECT_EQ(controllaIncasso(p).testo, q("Dare 100,01 – Avere 100,00: differenza 0,01"));
}

TEST_F(Incassi, ANameNoLongerFoundOrOfAnotherKindStopsBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void()> cambia;
    };
    const std::vector<Case> cases = {
        {"counter-account renamed",
         [this] {
             putAccount(q("00050"), q("s"), q("00030"), q("00031"), q("Cassa"));
         }},
        {"party now a supplier",
         [this] {
             putAccount(q("00050"), q("s"), q("00030"), q("00031"), q("Banca"));
             putAccount(q("00101"), q("f"), q("00002"), q("00006"), q("Rossi Mario"));
         }},
    };
    rateEsempio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->clear();
        c.cambia();
        const Stato prima = stato();
        const EsitoIncasso e = registraIncasso(esempio());
        EXPECT_GT(e.stato, 0);
        EXPECT_EQ(stato(), prima);
        EXPECT_FALSE(fake->messages().empty());
    }
}

TEST_F(Incassi, AFailureAtAnyWriteLeavesNothing)
{
    rateEsempio();
    const Stato prima = stato();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraIncasso(esempio());
        },
        [&](const EsitoIncasso& e, bool scattato) {
            if (!scattato) {
                EXPECT_EQ(e.stato, 0);
                EXPECT_EQ(e.marcate.size(), 2u);
                return;
            }
            EXPECT_NE(e.stato, 0);
            EXPECT_TRUE(e.righe.empty());
            EXPECT_TRUE(e.marcate.empty());
            EXPECT_EQ(stato(), prima);
            EXPECT_TRUE(bookstest::shown(*fake, q("Operazione non completata")));
        });
    // Five lines and their counter (written once), the postings (one
    // rewrite per record of the chart they reach: nine), two images and
    // their counter, two marks.
    EXPECT_GE(fallite, 6 + 9 + 3 + 2);
}

// ---- The list of open instalments -------------------------------------------

TEST_F(Incassi, AListRowIsSixtyFourCharactersEndingWithTheKey)
{
    putRata(LatoIncasso::Incasso, q("00000007"), q("100042"), q("20020115"), q("00101"), 1220, q("20020228"));
    const auto lista = elencoRate(LatoIncasso::Incasso, q("00101"), Edition::Euro);
    ASSERT_EQ(lista.size(), 1u);
    const QString atteso = q("1/42") + QString(2, u' ') + QString(2, u' ') + q("15/01/2002") + q(" ") +
                           q("1.220,00").rightJustified(14, u' ') + QString(3, u' ') + q("28/02/2002") +
                           QString(10, u' ') + q("00000007");
    EXPECT_EQ(lista[0], atteso);
    EXPECT_EQ(lista[0].size(), 64);
}

TEST_F(Incassi, TheListHoldsTheOpenInstalmentsByDueDate)
{
    const auto in = LatoIncasso::Incasso;
    putRata(in, q("00000001"), q("100001"), q("20020101"), q("00101"), 10, q("20020430"));
    putRata(in, q("00000002"), q("100002"), q("20020101"), q("00101"), 20, q("20020131"));
    putRata(in, q("00000003"), q("100003"), q("20020101"), q("00101"), 30, q("20020228"), q("20020215"));
    putRata(in, q("00000004"), q("100004"), q("20020101"), q("00101"), 0, q("20020331"));
    putRata(in, q("00000005"), q("100005"), q("20020101"), q("00101"), -40, q("20020315"));
    putRata(in, q("00000006"), q("100006"), q("20020101"), q("00103"), 60, q("20020110"));
    putRata(in, q("00000007"), q("100007"), q("20020101"), q("00050"), 70, q("20020110"));
    std::vector<QString> numeri;
    for (const QString& r : elencoRate(in, q("00101"), Edition::Euro))
        numeri.push_back(r.left(6).trimmed());
    EXPECT_EQ(numeri, (std::vector<QString>{q("1/2"), q("1/5"), q("1/4"), q("1/1")}));
}

// The list names a sales invoice with its register: a customer's invoice 41
// of register 1 and of register 4 are two rows apart; a supplier's
// reference has no register and shows whole.
TEST_F(Incassi, TheListNamesTheInvoiceWithItsRegister)
{
    const auto in = LatoIncasso::Incasso;
    putRata(in, q("00000001"), q("100041"), q("20020101"), q("00101"), 10, q("20020131"));
    putRata(in, q("00000002"), q("400041"), q("20020101"), q("00101"), 10, q("20020228"));
    std::vector<QString> numeri;
    for (const QString& r : elencoRate(in, q("00101"), Edition::Euro))
        numeri.push_back(r.left(6).trimmed());
    EXPECT_EQ(numeri, (std::vector<QString>{q("1/41"), q("4/41")}));
    struct Caso {
        LatoIncasso lato;
        const char *riferimento, *mostrato, *riga;
    };
    const Caso casi[] = {
        {in, "400041", "4/41", "41"},
        {in, "912345", "9/12345", "12345"},
        {in, "41", "41", "41"},  // no register digit: the number alone
        {LatoIncasso::Pagamento, "123456", "123456", "123456"},
        {LatoIncasso::Pagamento, "000041", "41", "41"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(numeroMostratoRata(c.lato, q(c.riferimento)), q(c.mostrato)) << c.riferimento;
        // The grid row still takes the number alone.
        EXPECT_EQ(numeroFatturaRata(c.lato, q(c.riferimento)), q(c.riga)) << c.riferimento;
    }
    // Taken from the list, the row holds number 41 of the chosen instalment.
    Incasso i;
    i.lato = in;
    const auto lista = elencoRate(in, q("00101"), Edition::Euro);
    ASSERT_EQ(lista.size(), 2u);
    ASSERT_EQ(prendiRata(i, lista[1]), 0);
    EXPECT_EQ(i.righe[0].numero, q("41"));
    EXPECT_EQ(i.righe[0].rata, q("00000002"));
}

TEST_F(Incassi, AmountsOfTheListInEachEdition)
{
    struct Case {
        Edition edizione;
        double importo;
        const char* colonna;  // positions 20 to 33
    };
    const Case cases[] = {
        {Edition::Euro, 0, "          0,00"},
        {Edition::Euro, -40, "        -40,00"},
        {Edition::Euro, 1234567.5, "  1.234.567,50"},
        {Edition::Lire, 0, "              "},
        {Edition::Lire, 1220000, "     1.220.000"},
    };
    for (const Case& c : cases) {
        RataAperta r{q("00000001"), q("100042"), q("20020115"), q("00101"), c.importo, q("20020228"), {}, {}};
        EXPECT_EQ(rigaRata(LatoIncasso::Incasso, r, c.edizione).mid(19, 14), q(c.colonna)) << c.importo;
    }
    // An amount needing more than 14 characters grows the row; the key stays last.
    RataAperta grande{q("00000001"), q("100042"), q("20020115"), q("00101"), 1234567890123.0, q("20020228"), {}, {}};
    const QString riga = rigaRata(LatoIncasso::Incasso, grande, Edition::Euro);
    EXPECT_GT(riga.size(), 64);
    EXPECT_TRUE(riga.endsWith(q("00000001")));
    EXPECT_TRUE(riga.contains(q("1.234.567.890.123,00")));
}

TEST_F(Incassi, TakingAnInstalmentFillsTheFirstRowWithoutAmount)
{
    const auto in = LatoIncasso::Incasso;
    putRata(in, q("00000007"), q("100042"), q("20020115"), q("00101"), 1220, q("20020228"));
    putRata(in, q("00000008"), q("100044"), q("20020115"), q("00101"), 0, q("20020228"));
    putRata(in, q("00000009"), q("100045"), q("20020115"), q("00101"), -5, q("20020228"));
    const auto lista = elencoRate(in, q("00101"), Edition::Euro);
    ASSERT_EQ(lista.size(), 3u);
    auto rigaDi = [&](const char* chiave) {
        for (const QString& r : lista)
            if (r.endsWith(q(chiave)))
                return r;
        return QString();
    };

    Incasso i = esempio();
    i.righe = {};
    i.righe[0].importo = {q("3,00"), 3};
    i.righe[1].abbuono = {q("2,00"), 2};
    EXPECT_EQ(prendiRata(i, rigaDi("00000007")), 1);
    EXPECT_EQ(i.righe[1].numero, q("42"));
    EXPECT_EQ(i.righe[1].datafattura, q("15/01/2002"));
    EXPECT_EQ(i.righe[1].importo.valore, 1220);
    EXPECT_EQ(i.righe[1].importo.testo, q("1.220,00"));
    EXPECT_EQ(i.righe[1].scadenza, q("28/02/2002"));
    EXPECT_EQ(i.righe[1].abbuono.valore, 2) << "the allowance stays";
    // One instalment, one row: the same list row again fills nothing.
    EXPECT_EQ(prendiRata(i, rigaDi("00000007")), -1);
    EXPECT_TRUE(i.righe[2].numero.isEmpty());
    // Items of 0 and negative ones fill nothing.
    EXPECT_EQ(prendiRata(i, rigaDi("00000008")), -1);
    EXPECT_EQ(prendiRata(i, rigaDi("00000009")), -1);
    EXPECT_TRUE(i.righe[3].numero.isEmpty());
    // Ten rows with an amount: nothing happens.
    for (auto& r : i.righe)
        r.importo = {q("1,00"), 1};
    const Incasso pieno = i;
    EXPECT_EQ(prendiRata(i, rigaDi("00000007")), -1);
    EXPECT_EQ(i.righe[9].numero, pieno.righe[9].numero);
}

TEST_F(Incassi, F6SumsTheRowAmountsWithoutTheAllowances)
{
    Incasso i = esempio();
    EXPECT_EQ(totaleRighe(i), Money::fromCents(15000));
    i.righe[1].importo.valore = 0.1;
    i.righe[2].importo.valore = 0.2;
    EXPECT_EQ(totaleRighe(i), Money::fromCents(10030));
}

TEST_F(Incassi, TheDocumentDateFallsBackOnTheRegistrationDate)
{
    struct Case {
        const char* data;
        bool soloMaschera;
        const char* attesa;
    };
    const Case cases[] = {
        {"", false, "20/03/2002"},          {"__/__/____", false, "20/03/2002"},
        {"__/__/2002", false, "20/03/2002"}, {"01/02/2002", false, "01/02/2002"},
        {"__/__/____", true, "20/03/2002"}, {"", true, ""},
        {"__/__/2002", true, "__/__/2002"},
    };
    for (const Case& c : cases) {
        Incasso i = esempio();
        i.datadocumento = q(c.data);
        EXPECT_EQ(dataDocumentoEffettiva(i, c.soloMaschera), q(c.attesa)) << c.data << c.soloMaschera;
    }
}

// ---- A power cut ----------------------------------------------------------------

// Rossi Mario pays invoices 42 and 43 (an allowance on 42), then Neri Luca
// pays his 42: two collections through "Banca".
Incasso incassoDi(const char* parte, const char* numero)
{
    using libritest::imp;
    Incasso i;
    i.annolavoro = q("2002");
    i.dataregistrazione = q("20/03/2002");
    i.numerodocumento = q(numero);
    i.datadocumento = q("__/__/2002");
    i.descrizione = q("Incasso fattura");
    i.parte = q(parte);
    i.contropartita = q("Banca");
    if (i.parte == q("Rossi Mario")) {
        i.totale = imp("150,00", 150);
        i.righe[0] = {q("42"), q("15/01/2002"), imp("100,00", 100), q("28/02/2002"), imp("5,00", 5)};
        i.righe[1] = {q("43"), q("20/01/2002"), imp("50,00", 50), q("31/03/2002"), {}};
    } else {
        i.totale = imp("100,00", 100);
        i.righe[0] = {q("42"), q("15/01/2002"), imp("100,00", 100), q("28/02/2002"), {}};
    }
    return i;
}

// Child: the two collections in a copy of the folder, each told once done.
int incassiNelFiglio(const enginetest::Args& a)
{
    lumera::test::FakeUi silenzioso;
    bookstest::annoDalGenitore(a);
    const QString cartella = QString::fromStdString(a.at(0));
    enginetest::cutStart(cartella);
    for (auto [parte, numero] : {std::pair{"Rossi Mario", "7"}, {"Neri Luca", "8"}}) {
        if (registraIncasso(incassoDi(parte, numero)).stato != 0)
            return 2;
        enginetest::cutUnitDone(cartella);
    }
    return 0;
}
const enginetest::ChildRole incassiFiglio("incassitagliati", incassiNelFiglio);

// The power goes at any write or sync: every collection told done is there
// with its lines, postings, image and marks; the one under way is there
// whole or not at all.
TEST_F(Incassi, CollectionsOutliveAPowerCutWholeOrNotAtAll)
{
    rateEsempio();
    const enginetest::CutReport r = enginetest::runCutCampaign(
        {contesto().sessione.cartelladati, "incassitagliati", bookstest::annoPerIlFiglio(), 60, {}});
    EXPECT_EQ(r.cutAfter.size(), 3u);
}

}  // namespace
