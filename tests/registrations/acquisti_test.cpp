#include "registrations/vendite.h"

#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/libri_fixture.h"
#include "support/ogni_scrittura.h"

#include <algorithm>
#include <functional>

using namespace lumera;

namespace {

using libritest::Acquisti;
using libritest::imp;
using libritest::confrontaLinee;
using libritest::q;
using Linea = libritest::Vendite::Linea;

// ---- Invoice -----------------------------------------------------------------

TEST_F(Acquisti, InvoiceWritesLinesRegisterImageProtocolAndDueDates)
{
    condizione(q("00102"), q("Rimessa diretta 30 gg. f.m."));
    ProtocolloProposto p;
    ASSERT_TRUE(protocolloProposto(TipoVendita::FatturaAcquisto, q("1"), p));
    EXPECT_EQ(p.ultimo, 11);
    EXPECT_EQ(p.proposto, 12);

    const EsitoVendita e = registraVendita(fatturaAcquisto());
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    EXPECT_EQ(e.numeroregistrazione, q("42"));
    EXPECT_EQ(e.numero, 12);
    // Supplier, counter-accounts by name (A's two rows in one line), then
    // the deductible and the non-deductible VAT.
    confrontaLinee(linee(), {{q("00000042"), q("00102"), 0, 1542},
                             {q("00000043"), q("00070"), 1200, 0},
                             {q("00000044"), q("00071"), 100, 0},
                             {q("00000045"), q("00011"), 220, 0},
                             {q("00000046"), q("00014"), 22, 0}});
    for (const auto& [k, r] : all<RecMovContabili>(q("mc"))) {
        SCOPED_TRACE(qPrintable(k));
        EXPECT_EQ(r.numeroregistrazione, q("42"));
        EXPECT_EQ(r.tiporegistrazione, q("fa"));
        EXPECT_EQ(r.protocollo, q("00012"));
        EXPECT_EQ(r.numerodocumento, q("000123"));
        EXPECT_EQ(r.datadocumento, q("20020310"));
        EXPECT_EQ(r.datanumero, q("20020315") + q("00012"));
        EXPECT_EQ(r.registroiva, q("1"));
    }
    EXPECT_EQ(linea(q("00000042")).partita, q("00102") + q("20020310") + q("000123"));

    const auto ia = all<RecIvaAcquisti>(q("ia"));
    ASSERT_EQ(ia.size(), 3u);
    struct Attesa {
        const char* codice;
        double imponibile, iva;
        const char* aliquota;
    };
    const Attesa attese[] = {{"22", 1000, 220, " 22"}, {"IN", 100, 22, " 22"}, {"RC", 200, 0, " 0"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(attese[i].codice);
        const RecIvaAcquisti& r = ia[i].second;
        EXPECT_EQ(r.codiva, q(attese[i].codice));
        EXPECT_EQ(r.imponibile, attese[i].imponibile);
        EXPECT_EQ(r.importoiva, attese[i].iva);
        EXPECT_EQ(r.aliquota, q(attese[i].aliquota));
        EXPECT_EQ(r.registroprotocollo, q("100012"));
        EXPECT_EQ(r.protocollo, q("00012"));
        EXPECT_EQ(r.numerodocumento, q("000123"));
        EXPECT_EQ(r.datadocumento, q("10/03/2002"));
        EXPECT_EQ(r.dataregistrazione, q("15/03/2002"));
        EXPECT_EQ(r.fornitore, q("00102"));
        EXPECT_EQ(r.mese, q("03"));
    }
    const auto tt = all<RecTt>(q("tt"));
    ASSERT_EQ(tt.size(), 3u);
    EXPECT_EQ(tt[1].second.colonna3, q("IN"));
    EXPECT_EQ(tt[2].second.colonna4, QString());

    const RecProgressivi prot = counter(q("prot1"));
    EXPECT_EQ(prot.numero, 12);
    EXPECT_EQ(prot.data, q("keep"));  // the counter's other field survives its write

    const auto sf = all<RecScadFornitori>(q("sf"));
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf[0].second.importo, 1542.0);
    EXPECT_EQ(sf[0].second.datascadenza, q("20020430"));
    EXPECT_EQ(sf[0].second.numerodocumento, q("000123"));
    EXPECT_EQ(sf[0].second.datadocumento, q("20020310"));
    EXPECT_EQ(sf[0].second.fornitore, q("00102"));
    EXPECT_EQ(sf[0].second.tipopagamento, q("rd"));

    EXPECT_EQ(account(q("00102")).progavere, 1542.0);
    EXPECT_EQ(account(q("00006")).progavere, 1542.0);  // the supplier's conto
    EXPECT_EQ(account(q("00014")).progdare, 22.0);
}

// ---- Sides and signs ---------------------------------------------------------

TEST_F(Acquisti, SidesAndSignsOfEachKind)
{
    struct Registro {
        double imponibile, iva;
    };
    struct Caso {
        const char* nome;
        Vendita voce;
        std::vector<Linea> linee;
        std::vector<Registro> registro;
        const char* partitaFornitore;  // key of the supplier line
        std::vector<std::pair<double, const char*>> scadenze;
    };
    const Caso casi[] = {
        {"invoice: a negative group and VAT total go across",
         fatturaAcquisto()
             .con(&Vendita::numerodocumento, {})
             .con({{"Costi A", "100,00", "22", "22,00"}, {"Costi B", "-150,00", "22", "-33,00"}}),
         {{q("00000042"), q("00102"), 0, -61},
          {q("00000043"), q("00070"), 100, 0},
          {q("00000044"), q("00071"), 0, 150},
          {q("00000045"), q("00011"), 0, 11}},
         {{-50, -11}},
         "0010220020310000000",
         {{-61, "20020310"}}},
        {"invoice: non-deductible VAT alone",
         fatturaAcquisto().con({{"Costi B", "100,00", "IN", "22,00"}}),
         {{q("00000042"), q("00102"), 0, 122}, {q("00000043"), q("00071"), 100, 0}, {q("00000044"), q("00014"), 22, 0}},
         {{100, 22}},
         "0010220020310000123",
         {{122, "20020430"}}},
        {"credit note",
         notaFornitore(),
         {{q("00000042"), q("00102"), 122, 0}, {q("00000043"), q("00070"), 0, 100}, {q("00000044"), q("00011"), 0, 22}},
         {{-100, -22}},
         "0010220020310000045",
         {}},
        {"negative credit note: the VAT stays a credit with its sign",
         notaFornitore().con({{"Costi A", "-100,00", "22", "-22,00"}}),
         {{q("00000042"), q("00102"), -122, 0},
          {q("00000043"), q("00070"), 100, 0},
          {q("00000044"), q("00011"), 0, -22}},
         {{100, 22}},
         "0010220020310000045",
         {}},
    };
    // The supplier has terms: only invoices get items.
    condizione(q("00102"), q("Rimessa diretta 30 gg. f.m."));
    int protocollo = 12;
    std::int64_t primo = 42;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case in what it adds to the books.
        const size_t mc = linee().size(), ia = keysOf(q("ia")).size(), sf = keysOf(q("sf")).size();
        Vendita v = c.voce;
        v.protocollo = QString::number(protocollo++);
        const EsitoVendita e = registraVendita(v);
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
        const auto tutte = linee();
        std::vector<Linea> attese = c.linee;
        for (Linea& l : attese)
            l.chiave = chiaveNumerata(l.chiave.toLongLong() - 42 + primo);
        confrontaLinee(std::vector<Linea>(tutte.begin() + long(mc), tutte.end()), attese);
        EXPECT_EQ(linea(chiaveNumerata(primo)).partita, q(c.partitaFornitore));
        const QString tipo = v.tipo == TipoVendita::FatturaAcquisto ? q("fa") : q("ca");
        for (const Linea& l : attese)
            EXPECT_EQ(linea(l.chiave).tiporegistrazione, tipo);
        primo += long(attese.size());

        const auto righe = all<RecIvaAcquisti>(q("ia"));
        ASSERT_EQ(righe.size() - ia, c.registro.size());
        for (size_t i = 0; i < c.registro.size(); ++i) {
            EXPECT_EQ(righe[ia + i].second.imponibile, c.registro[i].imponibile);
            EXPECT_EQ(righe[ia + i].second.importoiva, c.registro[i].iva);
        }
        const auto rate = all<RecScadFornitori>(q("sf"));
        ASSERT_EQ(rate.size() - sf, c.scadenze.size());
        for (size_t i = 0; i < c.scadenze.size(); ++i) {
            EXPECT_EQ(rate[sf + i].second.importo, c.scadenze[i].first);
            EXPECT_EQ(rate[sf + i].second.datascadenza, q(c.scadenze[i].second));
        }
    }
}

TEST_F(Acquisti, AnAgentPassesAsSupplierAndAsCounterAccount)
{
    Vendita v = fatturaAcquisto();
    v.parte = q("Verdi");
    v.righe[1].contropartita = q("Alfa Srl");
    const EsitoVendita e = registraVendita(v);
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    EXPECT_EQ(account(q("00054")).progavere, 1542.0);
    EXPECT_EQ(account(q("00102")).progdare, 100.0);
}

// ---- Checks ------------------------------------------------------------------

TEST_F(Acquisti, ChecksInTheirOrder)
{
    using F = CampoVendita;
    struct Caso {
        const char* nome;
        TipoVendita tipo;
        std::function<void(Vendita&)> cambia;
        const char* testo;  // "" beep only, nullptr passes
        F campo;
        int riga;
    };
    const auto fa = TipoVendita::FatturaAcquisto, ca = TipoVendita::NotaCreditoFornitore;
    const Caso casi[] = {
        {"fa empty register ends quietly", fa, [](Vendita& v) { v.registro.clear(); v.parte.clear(); }, "", F::Nessuno,
         -1},
        {"fa no supplier", fa, [](Vendita& v) { v.parte.clear(); v.protocollo.clear(); },
         "NON E' STATO INSERITO IL FORNITORE", F::Parte, -1},
        {"fa a customer is no supplier", fa, [](Vendita& v) { v.parte = q("Rossi Mario"); }, "", F::Parte, -1},
        {"fa no protocol (before the amount)", fa, [](Vendita& v) { v.protocollo = q("0"); v.totale = {}; },
         "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", F::Protocollo, -1},
        {"fa no amount", fa, [](Vendita& v) { v.totale = imp("0,00", 0); },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", F::Totale, -1},
        // The supplier's total in Avere, the rows' in Dare.
        {"fa one cent over", fa, [](Vendita& v) { v.totale = imp("1.542,01", 1542.01); },
         "Dare 1.542,00 – Avere 1.542,01: differenza 0,01", F::Nessuno, -1},
        {"fa a non-deductible code passes", fa, [](Vendita&) {}, nullptr, F::Nessuno, -1},
        {"fa a code gone from the table", fa, [](Vendita& v) { v.righe[1].codiva = q("99"); }, "", F::CodiceIva, 1},
        {"fa an empty document number passes", fa, [](Vendita& v) { v.numerodocumento.clear(); }, nullptr,
         F::Nessuno, -1},
        {"ca no document number", ca, [](Vendita& v) { v.numerodocumento = q("0"); v.totale = {}; },
         "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", F::Numero, -1},
        {"ca no amount before the protocol", ca, [](Vendita& v) { v.totale = {}; v.protocollo.clear(); },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", F::Totale, -1},
        {"ca no protocol, then the reference", ca,
         [](Vendita& v) { v.protocollo.clear(); v.numeroriferimento.clear(); v.datariferimento.clear(); },
         "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", F::Protocollo, -1},
        {"ca no reference number, then its date", ca,
         [](Vendita& v) { v.numeroriferimento = q("0"); v.datariferimento.clear(); },
         "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)", F::NumeroRiferimento, -1},
        {"ca no reference date, before the balance", ca,
         [](Vendita& v) { v.datariferimento = q("__/__/2002"); v.totale = imp("1,00", 1); },
         "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)", F::DataRiferimento, -1},
        {"ca a customer is no supplier", ca, [](Vendita& v) { v.parte = q("Rossi Mario"); }, "", F::Parte, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Vendita v = c.tipo == fa ? fatturaAcquisto() : notaFornitore();
        c.cambia(v);
        const RifiutoVendita r = controllaVendita(v);
        if (!c.testo) {
            EXPECT_FALSE(r.rifiutato) << r.testo.toStdString();
            continue;
        }
        ASSERT_TRUE(r.rifiutato);
        EXPECT_EQ(r.testo, q(c.testo));
        EXPECT_EQ(r.campo, c.campo);
        EXPECT_EQ(r.riga, c.riga);
    }
}

TEST_F(Acquisti, ACustomerAsCounterAccountIsRefusedInsideTheUnit)
{
    // The form refuses it on leaving the box; the unit finds every name again.
    const TuttoAcquisti prima = tuttoAcquisti();
    Vendita v = fatturaAcquisto();
    v.righe[1].contropartita = q("Rossi Mario");
    EXPECT_NE(registraVendita(v).stato, 0);
    EXPECT_EQ(tuttoAcquisti(), prima);
}

TEST_F(Acquisti, AProtocolIsTakenByRegisterAndProtocol)
{
    protocollo(1, q("1"), 12);
    Vendita v = fatturaAcquisto();
    const RifiutoVendita r = controllaVendita(v);
    EXPECT_EQ(r.testo, q("Protocollo già registrato"));
    EXPECT_EQ(r.campo, CampoVendita::Protocollo);
    v.registro = q("2");
    EXPECT_FALSE(controllaVendita(v).rifiutato);
    // The same supplier's document number may come twice.
    v.registro = q("1");
    v.protocollo = q("13");
    EXPECT_FALSE(controllaVendita(v).rifiutato);
}

TEST_F(Acquisti, ACodeGoneAfterTheChecksStopsBeforeAnyWrite)
{
    const TuttoAcquisti prima = tuttoAcquisti();
    const EsitoVendita e = registraVendita(fatturaAcquisto(), [&] {
        RecCodiciIva vuoto;
        ASSERT_EQ(VmxPut(civa, chiaveSlotIva(5), vuoto, VmxWrite), VmxOk);  // "IN" gone
    });
    EXPECT_NE(e.stato, 0);
    EXPECT_EQ(tuttoAcquisti(), prima);
}

// ---- Protocol counter --------------------------------------------------------

TEST_F(Acquisti, TheProtocolCounterIsRaisedNeverLowered)
{
    struct Caso {
        const char* protocollo;
        int altrove;  // the counter set by another workstation after the proposal (0: untouched)
        int atteso;
    };
    const Caso casi[] = {{"5", 0, 11}, {"20", 0, 20}, {"21", 30, 30}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.protocollo);
        putCounter(q("prot1"), 11);
        Vendita v = fatturaAcquisto();
        v.protocollo = q(c.protocollo);
        const EsitoVendita e = registraVendita(v, [&] {
            if (c.altrove)
                putCounter(q("prot1"), c.altrove);
        });
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
        EXPECT_EQ(counter(q("prot1")).numero, c.atteso);
    }
}

TEST_F(Acquisti, InvoiceAndCreditNoteShareTheRegistersCounter)
{
    ProtocolloProposto p;
    ASSERT_TRUE(protocolloProposto(TipoVendita::FatturaAcquisto, q("1"), p));
    Vendita f = fatturaAcquisto();
    f.protocollo = QString::number(p.proposto);
    ASSERT_EQ(registraVendita(f).stato, 0);
    ASSERT_TRUE(protocolloProposto(TipoVendita::NotaCreditoFornitore, q("1"), p));
    EXPECT_EQ(p.proposto, 13);
    Vendita n = notaFornitore();
    n.protocollo = QString::number(p.proposto);
    ASSERT_EQ(registraVendita(n).stato, 0) << fake->lastMessage().toStdString();
    EXPECT_EQ(counter(q("prot1")).numero, 13);
    // Another register counts on its own.
    ASSERT_TRUE(protocolloProposto(TipoVendita::NotaCreditoFornitore, q("2"), p));
    EXPECT_EQ(p.ultimo, 0);
    EXPECT_EQ(p.proposto, 1);
}

TEST_F(Acquisti, NoProposalWithoutARegisterOrACounter)
{
    ProtocolloProposto p{7, 8};
    EXPECT_FALSE(protocolloProposto(TipoVendita::FatturaAcquisto, q(""), p));
    EXPECT_FALSE(protocolloProposto(TipoVendita::Fattura, q("1"), p));  // sales have no protocol
    putCounter(q("prot3"), 99999);
    EXPECT_FALSE(protocolloProposto(TipoVendita::FatturaAcquisto, q("3"), p));
    EXPECT_EQ(p.proposto, 8);
    fake->clear();
    testhooks::setHook([](testhooks::Point pt, int) { return pt == testhooks::Point::Read ? int(VmxIoError) : 0; });
    const bool proposto = protocolloProposto(TipoVendita::FatturaAcquisto, q("1"), p);
    testhooks::setHook(nullptr);
    EXPECT_FALSE(proposto);
    EXPECT_FALSE(fake->messages().empty());  // the failed read is reported
    EXPECT_EQ(p.proposto, 8);
}

// ---- Clash under the lock ----------------------------------------------------

TEST_F(Acquisti, AClashAnsweredYesTakesTheFirstFreeProtocol)
{
    const EsitoVendita e = registraVendita(fatturaAcquisto(), [&] {
        protocollo(1, q("1"), 12);
        protocollo(2, q("1"), 13);
        protocollo(3, q("2"), 14);  // another register's 14 is no clash
    });
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    const auto domanda = std::find_if(fake->events.begin(), fake->events.end(),
                                      [](const test::UiEvent& u) { return u.kind == test::UiEvent::Question; });
    ASSERT_NE(domanda, fake->events.end());
    EXPECT_EQ(domanda->text, q("Un'altra registrazione è stata nel frattempo effettuata con il numero di protocollo "
                               "inserito. Si vuole effettuare la registrazione con il primo numero successivo "
                               "disponibile ?"));
    EXPECT_EQ(domanda->title, q("Lumera"));
    EXPECT_EQ(e.numero, 14);
    EXPECT_EQ(counter(q("prot1")).numero, 14);
    EXPECT_EQ(linea(q("00000042")).protocollo, q("00014"));
    EXPECT_EQ(linea(q("00000042")).datanumero, q("2002031500014"));
    int nuove = 0;
    for (const auto& [k, r] : all<RecIvaAcquisti>(q("ia")))
        nuove += r.registroprotocollo == q("100014") && r.codiva.size() > 0;
    EXPECT_EQ(nuove, 3);
}

TEST_F(Acquisti, AClashAnsweredNoWritesNothingAndFreesTheLock)
{
    fake->answers.push_back(Answer::No);
    TuttoAcquisti prima;
    const EsitoVendita e = registraVendita(notaFornitore(), [&] {
        protocollo(1, q("1"), 12);
        prima = tuttoAcquisti();
    });
    EXPECT_NE(e.stato, 0);
    EXPECT_EQ(e.rifiuto.campo, CampoVendita::Protocollo);
    EXPECT_EQ(tuttoAcquisti(), prima);
    // Another window can take the protocol counter at once.
    const VmxHandle pr = bookstest::openArchive(q("pr"));
    EXPECT_EQ(VmxLock(pr, q("prot1")), VmxOk);
    VmxUnlock(pr, q("prot1"));
    VmxClose(pr);
}

// ---- Failures ----------------------------------------------------------------

TEST_F(Acquisti, AFailedWriteLeavesNothing)
{
    condizione(q("00102"), q("Rimessa diretta 30 gg. f.m."));
    // The note after the invoice's protocol 12.
    for (const Vendita& v : {fatturaAcquisto(), notaFornitore().con(&Vendita::protocollo, q("13"))}) {
        SCOPED_TRACE(v.tipo == TipoVendita::FatturaAcquisto ? "invoice" : "credit note");
        const TuttoAcquisti prima = tuttoAcquisti();
        int fallite = test::ogniScrittura(
            [&] {
                fake->clear();
                return registraVendita(v);
            },
            [&](const EsitoVendita& e, bool scattato) {
                if (scattato) {
                    EXPECT_NE(e.stato, 0);
                    EXPECT_TRUE(e.righe.empty());
                    EXPECT_EQ(tuttoAcquisti(), prima);
                    return;
                }
                EXPECT_EQ(e.stato, 0);
                EXPECT_NE(tuttoAcquisti(), prima);
            });
        // Lines and their counter (written once), the postings (one rewrite
        // per record of the chart), register lines, images, the protocol
        // counter and, for the invoice, its due date.
        EXPECT_GE(fallite, 16);
    }
}

}  // namespace
