#include "registrations/revisionevendite.h"

#include "core/keys.h"
#include "support/libri_fixture.h"
#include "support/ogni_scrittura.h"

#include <algorithm>

using namespace lumera;

namespace {

using libritest::imp;
using libritest::q;

const char* const kRd = "Rimessa diretta 30 gg. f.m.";
const char* const kAvviso =
    "Una rata della fattura risulta già saldata: le scadenze della fattura non sono state modificate";

class RevisioneAcquisti : public libritest::Acquisti {
protected:
    // The acceptance invoice "42": protocol 12 of register 1, lines 42-46,
    // one "sf" item of 1.542,00 due 30/04; "mc" at 46, "prot1" at 12.
    void SetUp() override
    {
        Acquisti::SetUp();
        condizione(q("00102"), q(kRd));
        prima = tuttoAcquisti();
        ASSERT_EQ(registraVendita(fatturaAcquisto()).stato, 0);
        dopo = tuttoAcquisti();
        fake->clear();
    }

    RevisioneVendita carica(TipoVendita tipo = TipoVendita::FatturaAcquisto, const QString& numero = q("42"))
    {
        RevisioneVendita r;
        EXPECT_EQ(caricaRevisioneVendita(tipo, numero, r), 0);
        return r;
    }
    std::vector<QString> protocolliIa()
    {
        std::vector<QString> out;
        for (const auto& [k, r] : all<RecIvaAcquisti>(q("ia")))
            out.push_back(r.registroprotocollo);
        return out;
    }
    std::vector<std::pair<double, QString>> rate()
    {
        std::vector<std::pair<double, QString>> out;
        for (const auto& [k, r] : all<RecScadFornitori>(q("sf")))
            out.emplace_back(r.importo, r.datascadenza + u'|' + r.datapagamento);
        return out;
    }

    TuttoAcquisti prima;  // before the invoice
    TuttoAcquisti dopo;   // after it
};

TEST_F(RevisioneAcquisti, TheLoadShowsTheInvoiceAndWritesNothing)
{
    const RevisioneVendita r = carica();
    const Vendita& v = r.vendita;
    EXPECT_EQ(v.tipo, TipoVendita::FatturaAcquisto);
    EXPECT_EQ(v.protocollo, q("12"));
    EXPECT_EQ(v.numerodocumento, q("123"));
    EXPECT_EQ(v.datadocumento, q("10/03/2002"));
    EXPECT_EQ(v.dataregistrazione, q("15/03/2002"));
    EXPECT_EQ(v.parte, q("Alfa Srl"));
    EXPECT_EQ(v.totale.valore, 1542);
    EXPECT_EQ(v.registro, q("1"));
    EXPECT_EQ(v.righe[1].contropartita, q("Costi B"));
    EXPECT_EQ(v.righe[1].codiva, q("IN"));
    EXPECT_EQ(v.righe[1].importoiva.valore, 22);
    EXPECT_EQ(tuttoAcquisti(), dopo);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(RevisioneAcquisti, RegistraUnchangedWritesItAgainUnderANewNumber)
{
    const auto sfVecchie = keysOf(q("sf"));
    const auto iaVecchie = keysOf(q("ia"));
    const EsitoVendita e = registraRevisioneVendita(carica());
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    EXPECT_EQ(e.numeroregistrazione, q("47"));
    EXPECT_EQ(e.numero, 12);
    const auto linee = lineeDi(q("47"));
    ASSERT_EQ(linee.size(), 5u);
    for (const RecMovContabili& l : linee) {
        EXPECT_EQ(l.protocollo, q("00012"));
        EXPECT_EQ(l.tiporegistrazione, q("fa"));
    }
    EXPECT_EQ(keysOf(q("mc")).size(), 5u) << "the old lines are gone";
    const TuttoAcquisti ora = tuttoAcquisti();
    EXPECT_EQ(ora.prot1, 12) << "the counter is not touched";
    EXPECT_EQ(ora.vendite.base.progressivi, dopo.vendite.base.progressivi);
    EXPECT_EQ(ora.conti, dopo.conti);
    EXPECT_EQ(protocolliIa(), (std::vector<QString>{q("100012"), q("100012"), q("100012")}));
    for (const QString& k : ora.ia)
        EXPECT_EQ(std::count(iaVecchie.begin(), iaVecchie.end(), k), 0) << qPrintable(k);
    ASSERT_EQ(ora.sf.size(), 1u);
    EXPECT_NE(ora.sf, sfVecchie) << "the item is generated again";
    EXPECT_EQ(rate(), (std::vector<std::pair<double, QString>>{{1542, q("20020430|")}}));
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(RevisioneAcquisti, AnotherProtocolIsAcceptedAndTheCounterFollows)
{
    protocollo(90, q("1"), 13);
    RevisioneVendita r = carica();
    EXPECT_FALSE(numeroOccupatoInRevisione(r, q("1"), 12)) << "its own protocol is free";
    EXPECT_TRUE(numeroOccupatoInRevisione(r, q("1"), 13));
    EXPECT_FALSE(numeroOccupatoInRevisione(r, q("2"), 13));

    r.vendita.protocollo = q("25");
    const EsitoVendita e = registraRevisioneVendita(r);
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(counter(q("prot1")).numero, 25);
    std::vector<QString> p = protocolliIa();
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, (std::vector<QString>{q("100013"), q("100025"), q("100025"), q("100025")}));
    EXPECT_EQ(lineeDi(e.numeroregistrazione).front().datanumero, q("2002031500025"));
}

TEST_F(RevisioneAcquisti, ARevisionRaisesTheCounterOfItsRegisterAndNeverLowersIt)
{
    // Register 2 at 7; the invoice of register 1 revised into it, then again.
    putCounter(q("prot2"), 7);
    struct Caso {
        const char* protocollo;
        std::int32_t contatore;
        std::int64_t proposto;
    };
    QString numero = q("42");
    for (const Caso& c : {Caso{"5", 7, 8}, Caso{"9", 9, 10}}) {
        SCOPED_TRACE(c.protocollo);
        RevisioneVendita r = carica(TipoVendita::FatturaAcquisto, numero);
        r.vendita.registro = q("2");
        r.vendita.protocollo = q(c.protocollo);
        const EsitoVendita e = registraRevisioneVendita(r);
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
        numero = e.numeroregistrazione;
        EXPECT_EQ(counter(q("prot2")).numero, c.contatore);
        EXPECT_EQ(counter(q("prot1")).numero, 12) << "the register it left keeps its counter";
        ProtocolloProposto p;
        ASSERT_TRUE(protocolloProposto(TipoVendita::FatturaAcquisto, q("2"), p));
        EXPECT_EQ(p.proposto, c.proposto);
    }
    // The next purchase of register 2 takes the proposal without a question.
    Vendita dopo = fatturaAcquisto();
    dopo.registro = q("2");
    dopo.numerodocumento = q("124");
    dopo.protocollo = q("10");
    fake->clear();
    ASSERT_EQ(registraVendita(dopo).stato, 0);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(counter(q("prot2")).numero, 10);
}

TEST_F(RevisioneAcquisti, AFailedWriteOfARevisionRaisingTheCounterLeavesItAsItWas)
{
    putCounter(q("prot2"), 7);
    RevisioneVendita r = carica();
    r.vendita.registro = q("2");
    r.vendita.protocollo = q("9");
    const int fallite = test::ogniScrittura([&] { return registraRevisioneVendita(r).stato; },
                                            [&](int stato, bool scattato) {
                                                if (scattato) {
                                                    EXPECT_NE(stato, 0);
                                                    EXPECT_EQ(tuttoAcquisti(), dopo);
                                                    EXPECT_EQ(counter(q("prot2")).numero, 7);
                                                } else {
                                                    EXPECT_EQ(stato, 0);
                                                    EXPECT_EQ(counter(q("prot2")).numero, 9);
                                                }
                                            });
    EXPECT_GE(fallite, 30);
}

TEST_F(RevisioneAcquisti, TheSweepTakesOnlyTheInvoicesOwnItems)
{
    // The same supplier and number of another date, and another supplier's.
    putRata(LatoIncasso::Pagamento, q("00000090"), q("000123"), q("20010310"), q("00102"), 77, q("20010430"));
    putRata(LatoIncasso::Pagamento, q("00000091"), q("000123"), q("20020310"), q("00054"), 88, q("20020430"));
    ASSERT_EQ(registraRevisioneVendita(carica()).stato, 0);
    const auto sf = keysOf(q("sf"));
    EXPECT_EQ(std::count(sf.begin(), sf.end(), q("00000090")), 1);
    EXPECT_EQ(std::count(sf.begin(), sf.end(), q("00000091")), 1);
    EXPECT_EQ(sf.size(), 3u);
}

TEST_F(RevisioneAcquisti, APaidItemKeepsTheInvoicesItems)
{
    auto sf = all<RecScadFornitori>(q("sf"));
    ASSERT_EQ(sf.size(), 1u);
    sf[0].second.datapagamento = q("20020430");
    put(q("sf"), sf[0].first, sf[0].second);
    // What the item is made of stays (a change of it is refused while paid).
    RevisioneVendita r = carica();
    r.vendita.descrizione = q("Fattura rivista");
    r.vendita.righe[1].contropartita = q("Costi A");
    const EsitoVendita e = registraRevisioneVendita(r);
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(lineeDi(e.numeroregistrazione).front().descrizione, q("Fattura rivista")) << "the journal part is revised";
    EXPECT_EQ(keysOf(q("sf")), std::vector<QString>{sf[0].first});
    EXPECT_EQ(rate(), (std::vector<std::pair<double, QString>>{{1542, q("20020430|20020430")}}));
    EXPECT_TRUE(bookstest::shown(*fake, q(kAvviso)));
}

TEST_F(RevisioneAcquisti, ACreditNoteKeepsItsReferenceAndItsSigns)
{
    Vendita n = notaFornitore();
    n.protocollo = q("13");
    const EsitoVendita nota = registraVendita(n);
    ASSERT_EQ(nota.stato, 0);
    const auto sf = keysOf(q("sf"));
    const RevisioneVendita r = carica(TipoVendita::NotaCreditoFornitore, nota.numeroregistrazione);
    EXPECT_EQ(r.vendita.numeroriferimento, q("45"));
    EXPECT_EQ(r.vendita.datariferimento, q("10/03/2002"));
    EXPECT_EQ(r.vendita.protocollo, q("13"));
    EXPECT_EQ(r.vendita.totale.valore, 122);
    const EsitoVendita e = registraRevisioneVendita(r);
    ASSERT_EQ(e.stato, 0);
    const auto linee = lineeDi(e.numeroregistrazione);
    ASSERT_EQ(linee.size(), 3u);
    EXPECT_EQ(linee[0].partita, q("0010220020310000045"));
    EXPECT_EQ(linee[0].dare, 122.0);
    EXPECT_EQ(linee[0].tiporegistrazione, q("ca"));
    std::vector<std::pair<double, double>> righe;
    for (const auto& [k, l] : all<RecIvaAcquisti>(q("ia")))
        if (l.registroprotocollo == q("100013"))
            righe.emplace_back(l.imponibile, l.importoiva);
    EXPECT_EQ(righe, (std::vector<std::pair<double, double>>{{-100, -22}}));
    EXPECT_EQ(keysOf(q("sf")), sf);
    EXPECT_EQ(counter(q("prot1")).numero, 13);
}

TEST_F(RevisioneAcquisti, EliminaTakesOutLinesRegisterAndItems)
{
    const auto tt = keysOf(q("tt"));
    fake->answers = {Answer::Yes};
    EXPECT_TRUE(eliminaRevisioneVendita(carica()));
    TuttoAcquisti ora = tuttoAcquisti();
    EXPECT_TRUE(ora.vendite.base.mc.empty());
    EXPECT_TRUE(ora.ia.empty());
    EXPECT_TRUE(ora.sf.empty());
    EXPECT_EQ(ora.vendite.base.progressivi, prima.vendite.base.progressivi);
    EXPECT_EQ(ora.conti, prima.conti);
    EXPECT_EQ(ora.prot1, 12);
    EXPECT_EQ(keysOf(q("tt")), tt) << "the input image stays";
}

TEST_F(RevisioneAcquisti, AFailedWriteOfARevisionLeavesTheInvoiceAsItWas)
{
    // "&Registra" of invoice 42 (it becomes 47), then "&Elimina" of 47.
    struct Passo {
        const char* numero;
        bool elimina;
        int scritture;  // at least
    };
    for (const Passo& p : {Passo{"42", false, 30}, Passo{"47", true, 10}}) {
        SCOPED_TRACE(p.numero);
        const TuttoAcquisti prova = tuttoAcquisti();
        const RevisioneVendita r = carica(TipoVendita::FatturaAcquisto, q(p.numero));
        const int fallite = test::ogniScrittura(
            [&] {
                fake->clear();
                fake->answers = {Answer::Yes};
                return p.elimina ? int(!eliminaRevisioneVendita(r)) : registraRevisioneVendita(r).stato;
            },
            [&](int stato, bool scattato) {
                if (scattato) {
                    EXPECT_NE(stato, 0);
                    EXPECT_EQ(tuttoAcquisti(), prova);
                } else {
                    EXPECT_EQ(stato, 0);
                    EXPECT_NE(tuttoAcquisti(), prova);
                }
            });
        // The take-out (reversals, deletes, the item) and, for "&Registra",
        // the whole registration again.
        EXPECT_GE(fallite, p.scritture);
    }
    EXPECT_TRUE(keysOf(q("mc")).empty());
}

}  // namespace
