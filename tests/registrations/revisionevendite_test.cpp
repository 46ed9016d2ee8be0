#include "registrations/revisionevendite.h"

#include "core/keys.h"
#include "support/ogni_scrittura.h"
#include "support/libri_fixture.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace lumera;

namespace {

using libritest::imp;
using libritest::q;
using libritest::Vendite;

const char* const kRb = "Ricevuta bancaria 30/60 gg. f.m.";
const char* const kRd = "Rimessa diretta 30/60 gg.";

class RevisioneVendite : public Vendite {
protected:
    // Invoice "42": register 1, number 12, 15/03, lines 42-45, two "st"
    // items of 1.220,00; "mc" at 45.
    void SetUp() override
    {
        Vendite::SetUp();
        putCondition(q("0002"), q(kRd), q("rd"), 2, 1, 30);
        condizione(q("00101"), q(kRb));
        prima = tutto();
        ASSERT_EQ(registraVendita(fatturaEsempio()).stato, 0);
        dopo = tutto();
        fake->clear();
    }

    RevisioneVendita carica(TipoVendita tipo = TipoVendita::Fattura, const char* numero = "42")
    {
        RevisioneVendita r;
        EXPECT_EQ(caricaRevisioneVendita(tipo, q(numero), r), 0);
        return r;
    }

    std::map<QString, int> righeTt()
    {
        std::map<QString, int> n;
        for (const auto& [k, t] : all<RecTt>(q("tt")))
            ++n[t.numeroregistrazione];
        return n;
    }
    std::vector<double> importiSt()
    {
        std::vector<double> out;
        for (const auto& [k, r] : all<RecScadClientiRb>(q("st")))
            out.push_back(r.importo);
        return out;
    }
    std::pair<double, double> progressivi(const char* conto)
    {
        const RecPianoConti r = account(q(conto));
        return {r.progdare, r.progavere};
    }

    Tutto prima;  // before the invoice
    Tutto dopo;   // after it
};

TEST_F(RevisioneVendite, TheLoadShowsTheInvoiceAndWritesNothing)
{
    const RevisioneVendita r = carica();
    const Vendita& v = r.vendita;
    EXPECT_EQ(v.numerodocumento, q("12"));
    EXPECT_EQ(v.dataregistrazione, q("15/03/2002"));
    EXPECT_EQ(v.datadocumento, q("15/03/2002"));
    EXPECT_EQ(v.descrizione, q("Fattura vendita"));
    EXPECT_EQ(v.parte, q("Rossi Mario"));
    EXPECT_EQ(v.totale.testo, q("2.440,00"));
    EXPECT_EQ(v.totale.valore, 2440);
    EXPECT_EQ(v.registro, q("1"));
    const Vendita typed = fatturaEsempio();
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(v.righe[n].contropartita, typed.righe[n].contropartita);
        EXPECT_EQ(v.righe[n].imponibile.testo, typed.righe[n].imponibile.testo);
        EXPECT_EQ(v.righe[n].imponibile.valore, typed.righe[n].imponibile.valore);
        EXPECT_EQ(v.righe[n].codiva, typed.righe[n].codiva);
        EXPECT_EQ(v.righe[n].importoiva.valore, typed.righe[n].importoiva.valore);
    }
    EXPECT_EQ(r.caricata.registrazione.linee.size(), 4u);
    EXPECT_EQ(tutto(), dopo);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(RevisioneVendite, WhatTheLoadMakesOfTheFirstLineByKind)
{
    struct Caso {
        const char* tipo;
        const char* numerodocumento;
        const char* protocollo;
        const char* partita;
        double dare, avere;
        const char* numero;
        double totale;
        const char* protocolloMostrato;
        const char* riferimento;
        const char* dataRiferimento;
    };
    const Caso casi[] = {
        {"fv", "000123", "", "0010120020315000123", 70, 0, "123", 70, "", "", ""},
        {"fv", "000000", "", "0010120020315000000", 70, 0, "", 70, "", "", ""},
        {"cv", "000007", "", "0010120030115000045", 0, 80, "7", 80, "", "45", "15/01/2003"},
        {"co", "000009", "", "0006220020315000009", 90, 0, "9", 90, "", "", ""},
        {"fa", "000031", "00012", "0010220020315000031", 0, 60, "31", 60, "12", "", ""},
        {"ca", "000032", "00013", "0010220021201000450", 50, 0, "32", 50, "13", "450", "01/12/2002"},
    };
    int numero = 100;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        SCOPED_TRACE(c.numerodocumento);
        const QByteArray conto = QByteArray(c.partita).left(5);
        registrazioneScritta(++numero, c.tipo,
                             {{.conto = conto.constData(),
                               .dare = c.dare,
                               .avere = c.avere,
                               .numerodocumento = c.numerodocumento,
                               .registro = "2",
                               .partita = c.partita,
                               .protocollo = c.protocollo}});
        RegistrazioneIvaCaricata r;
        ASSERT_EQ(caricaRegistrazioneIva(*varianteRevisione(q(c.tipo)), QString::number(numero), r), 0);
        EXPECT_EQ(r.numerodocumento, q(c.numero));
        EXPECT_EQ(r.totale.valore, c.totale);
        EXPECT_EQ(r.protocollo, q(c.protocolloMostrato));
        EXPECT_EQ(r.numeroriferimento, q(c.riferimento));
        EXPECT_EQ(r.datariferimento, q(c.dataRiferimento));
        EXPECT_EQ(r.registro, q("2"));
        EXPECT_EQ(r.dataregistrazione, q("20/03/2002"));
    }
}

TEST_F(RevisioneVendite, TheGridKeepsTheFirstImageRowAndSkipsLaterOnesWithoutAccount)
{
    // Registration "60": images " 20" (no account), " 21" (no account), " 22".
    registrazioneScritta(60, "fv", {{.conto = "00101", .dare = 1, .datadocumento = "20020320"}},
                         {{"", "1,00"}, {"", "2,00"}, {"Ricavi B", "3,50"}});
    RevisioneVendita r = carica(TipoVendita::Fattura, "60");
    EXPECT_EQ(r.vendita.righe[0].imponibile.valore, 1);
    EXPECT_EQ(r.vendita.righe[1].contropartita, q("Ricavi B"));
    EXPECT_EQ(r.vendita.righe[1].imponibile.valore, 3.5);
    EXPECT_TRUE(r.vendita.righe[2].contropartita.isEmpty());

    // Ten rows with an account: not opened, with the reason.
    for (int n = 0; n < 9; ++n)
        registrazioneScritta(60, "fv", {}, {{"Ricavi A", "1,00"}});
    fake->clear();
    RevisioneVendita troppe;
    EXPECT_EQ(caricaRevisioneVendita(TipoVendita::Fattura, q("60"), troppe), -1);
    EXPECT_TRUE(bookstest::shown(*fake, q("La registrazione ha più di nove righe e non può essere variata")));

    // Gone (or of another kind) since the list: reported, not opened.
    fake->clear();
    EXPECT_EQ(caricaRevisioneVendita(TipoVendita::Fattura, q("61"), troppe), VmxNotFound);
    EXPECT_FALSE(fake->messages().empty());
    fake->clear();
    EXPECT_EQ(caricaRevisioneVendita(TipoVendita::NotaCredito, q("42"), troppe), VmxNotFound);
    EXPECT_FALSE(fake->messages().empty());
}

TEST_F(RevisioneVendite, RegistraUnchangedWritesItAgainUnderANewNumber)
{
    const auto stVecchie = keysOf(q("st"));
    const auto ivVecchie = keysOf(q("iv"));
    const EsitoVendita e = registraRevisioneVendita(carica());
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    EXPECT_EQ(e.numeroregistrazione, q("46"));
    EXPECT_EQ(keysOf(q("mc")), (std::vector<QString>{q("00000046"), q("00000047"), q("00000048"), q("00000049")}));
    EXPECT_EQ(lineeDi(q("46")).size(), 4u);
    const Tutto ora = tutto();
    EXPECT_EQ(ora.base.progressivi, dopo.base.progressivi) << "every balance as before the revision";
    EXPECT_EQ(ora.iva, dopo.iva);
    ASSERT_EQ(ora.iv.size(), 1u);
    EXPECT_NE(ora.iv, ivVecchie);
    const auto iv = all<RecIvaVendite>(q("iv"));
    EXPECT_EQ(iv[0].second.registronumero, q("100012"));
    EXPECT_EQ(iv[0].second.imponibile, 2000.0);
    ASSERT_EQ(ora.st.size(), 2u);
    for (const QString& k : ora.st)
        EXPECT_EQ(std::count(stVecchie.begin(), stVecchie.end(), k), 0) << qPrintable(k);
    EXPECT_EQ(importiSt(), (std::vector<double>{1220, 1220}));
    EXPECT_EQ(righeTt(), (std::map<QString, int>{{q("42"), 3}, {q("46"), 3}}));
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(RevisioneVendite, AChangedRowMovesTheBalancesAndTheDueDates)
{
    RevisioneVendita r = carica();
    r.vendita.righe[0].imponibile = imp("1.100,00", 1100);
    r.vendita.righe[0].importoiva = imp("242,00", 242);
    r.vendita.totale = imp("2.562,00", 2562);
    ASSERT_EQ(registraRevisioneVendita(r).stato, 0);
    const auto prima101 = dopo.base.progressivi.at(q("00101"));
    EXPECT_EQ(progressivi("00101").first, prima101.first + 122);
    EXPECT_EQ(progressivi("00060").second, dopo.iva.at(q("00060")).second + 100);
    EXPECT_EQ(progressivi("00012").second, dopo.iva.at(q("00012")).second + 22);
    EXPECT_EQ(progressivi("00061"), dopo.iva.at(q("00061")));
    EXPECT_EQ(importiSt(), (std::vector<double>{1281, 1281}));
}

TEST_F(RevisioneVendite, EliminaTakesItOutOnlyOnYes)
{
    const RevisioneVendita r = carica();
    fake->answers = {Answer::No};
    EXPECT_FALSE(eliminaRevisioneVendita(r));
    EXPECT_EQ(tutto(), dopo);
    ASSERT_FALSE(fake->events.empty());
    const test::UiEvent& domanda = fake->events.back();
    EXPECT_EQ(domanda.text, q("Cancellare la registrazione?"));
    EXPECT_EQ(domanda.title, q("Attenzione"));
    EXPECT_EQ(domanda.buttons, Buttons::YesNo);
    EXPECT_EQ(domanda.defaultAnswer, Answer::No);

    const auto tt = keysOf(q("tt"));
    fake->answers = {Answer::Yes};
    EXPECT_TRUE(eliminaRevisioneVendita(r));
    const Tutto ora = tutto();
    EXPECT_TRUE(ora.base.mc.empty());
    EXPECT_TRUE(ora.iv.empty());
    EXPECT_TRUE(ora.st.empty());
    EXPECT_EQ(ora.base.progressivi, prima.base.progressivi);
    EXPECT_EQ(ora.iva, prima.iva);
    EXPECT_EQ(keysOf(q("tt")), tt) << "the input image stays";
}

TEST_F(RevisioneVendite, TheLoadedNumberIsFreeAndOthersAreChecked)
{
    fattura(90, q("1"), 13);
    fattura(91, q("2"), 13);
    const RevisioneVendita r = carica();
    EXPECT_FALSE(numeroOccupatoInRevisione(r, q("1"), 12));
    EXPECT_TRUE(numeroOccupatoInRevisione(r, q("1"), 13));
    EXPECT_FALSE(numeroOccupatoInRevisione(r, q("2"), 12));
    EXPECT_TRUE(numeroOccupatoInRevisione(r, q("2"), 13));

    // "&Registra" with 13 of register 1 is refused, nothing changes.
    RevisioneVendita tredici = r;
    tredici.vendita.numerodocumento = q("13");
    const Tutto prova = tutto();
    fake->clear();
    const EsitoVendita rifiutata = registraRevisioneVendita(tredici);
    EXPECT_NE(rifiutata.stato, 0);
    EXPECT_EQ(rifiutata.rifiuto.testo, q("Fattura già registrata"));
    EXPECT_EQ(tutto(), prova);

    // Register 2 moves the invoice there.
    RevisioneVendita due = r;
    due.vendita.registro = q("2");
    ASSERT_EQ(registraRevisioneVendita(due).stato, 0);
    std::vector<QString> registri;
    for (const auto& [k, l] : all<RecIvaVendite>(q("iv")))
        registri.push_back(l.registronumero);
    std::sort(registri.begin(), registri.end());
    EXPECT_EQ(registri, (std::vector<QString>{q("100013"), q("200012"), q("200013")}));
    for (const RecMovContabili& l : lineeDi(q("46")))
        EXPECT_EQ(l.registroiva, q("2"));
    for (const auto& [k, s] : all<RecScadClientiRb>(q("st")))
        EXPECT_EQ(s.numerodocumento, q("200012"));
}

TEST_F(RevisioneVendite, ChangedOrDeletedOnAnotherWorkstationIsRefused)
{
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
    };
    const std::vector<Caso> casi = {
        {"an amount changed",
         [this] {
             auto linee = all<RecMovContabili>(q("mc"));
             linee[1].second.avere = 1499;
             put(q("mc"), linee[1].first, linee[1].second);
         }},
        {"revised there", [this] { ASSERT_EQ(registraRevisioneVendita(carica()).stato, 0); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const RevisioneVendita r = carica(TipoVendita::Fattura, "42");
        c.cambia();
        const Tutto cambiato = tutto();
        fake->clear();
        EXPECT_NE(registraRevisioneVendita(r).stato, 0);
        EXPECT_EQ(tutto(), cambiato);
        EXPECT_TRUE(bookstest::shown(*fake, q("cambiata o cancellata")));
        fake->clear();
        fake->answers = {Answer::Yes};
        EXPECT_FALSE(eliminaRevisioneVendita(r));
        EXPECT_EQ(tutto(), cambiato);
        EXPECT_TRUE(bookstest::shown(*fake, q("cambiata o cancellata")));
    }
}

TEST_F(RevisioneVendite, TheSweepTakesOnlyTheInvoicesOwnDueDates)
{
    // Same customer and reference, the year before; and another customer's.
    putRata(LatoIncasso::Incasso, q("00000090"), q("100012"), q("20010315"), q("00101"), 77, q("20010430"));
    putRata(LatoIncasso::Incasso, q("00000091"), q("100012"), q("20020315"), q("00103"), 88, q("20020430"));
    ASSERT_EQ(registraRevisioneVendita(carica()).stato, 0);
    EXPECT_EQ(keysOf(q("sd")), (std::vector<QString>{q("00000090"), q("00000091")}));
    EXPECT_EQ(importiSt(), (std::vector<double>{1220, 1220}));
}

TEST_F(RevisioneVendite, ACollectedInstalmentKeepsTheInvoicesDueDates)
{
    // Invoice 20 by direct remittance: two "sd" items, the first collected.
    condizione(q("00101"), q(kRd));
    Vendita v = fatturaEsempio();
    v.numerodocumento = q("20");
    const EsitoVendita e = registraVendita(v);
    ASSERT_EQ(e.stato, 0);
    auto sd = all<RecScadClientiRd>(q("sd"));
    ASSERT_EQ(sd.size(), 2u);
    sd[0].second.dataincasso = q("20020420");
    put(q("sd"), sd[0].first, sd[0].second);
    const auto rate = all<RecScadClientiRd>(q("sd"));

    QString numero = e.numeroregistrazione;
    for (const bool elimina : {false, true}) {
        SCOPED_TRACE(elimina);
        fake->clear();
        RevisioneVendita r = carica(TipoVendita::Fattura, qPrintable(numero));
        if (elimina) {
            // Refused while collected: the invoice stays with its items.
            fake->answers = {Answer::Yes};
            ASSERT_FALSE(eliminaRevisioneVendita(r));
            EXPECT_FALSE(lineeDi(numero).empty());
            EXPECT_EQ(fake->lastMessage(),
                      q("Una rata del documento risulta già incassata: annullare prima l'incasso"));
        } else {
            // What the items are made of stays; the rest is revised.
            r.vendita.descrizione = q("Fattura rivista");
            r.vendita.righe[1].contropartita = q("Ricavi A");
            const EsitoVendita n = registraRevisioneVendita(r);
            ASSERT_EQ(n.stato, 0);
            EXPECT_TRUE(lineeDi(numero).empty());
            numero = n.numeroregistrazione;
            EXPECT_EQ(lineeDi(numero).front().descrizione, q("Fattura rivista")) << "the journal part is revised";
            EXPECT_TRUE(bookstest::shown(*fake, q("Una rata della fattura risulta già saldata: le scadenze della "
                                                  "fattura non sono state modificate")));
        }
        const auto ora = all<RecScadClientiRd>(q("sd"));
        ASSERT_EQ(ora.size(), rate.size());
        for (size_t i = 0; i < ora.size(); ++i) {
            EXPECT_EQ(ora[i].first, rate[i].first);
            EXPECT_EQ(ora[i].second.importo, rate[i].second.importo);
            EXPECT_EQ(ora[i].second.dataincasso, rate[i].second.dataincasso);
        }
    }
    EXPECT_EQ(importiSt(), (std::vector<double>{1220, 1220})) << "invoice 42 untouched";
}

TEST_F(RevisioneVendite, AnInstalmentCollectedOnAnotherWorkstationMeanwhileCounts)
{
    condizione(q("00101"), q(kRd));
    Vendita v = fatturaEsempio();
    v.numerodocumento = q("20");
    const EsitoVendita e = registraVendita(v);
    ASSERT_EQ(e.stato, 0);
    const RevisioneVendita r = carica(TipoVendita::Fattura, qPrintable(e.numeroregistrazione));
    fake->clear();
    const EsitoVendita n = registraRevisioneVendita(r, [this] {
        auto sd = all<RecScadClientiRd>(q("sd"));
        sd[1].second.dataincasso = q("20020420");
        put(q("sd"), sd[1].first, sd[1].second);
    });
    ASSERT_EQ(n.stato, 0);
    const auto ora = all<RecScadClientiRd>(q("sd"));
    ASSERT_EQ(ora.size(), 2u);
    EXPECT_EQ(ora[1].second.dataincasso, q("20020420"));
    EXPECT_TRUE(bookstest::shown(*fake, q("Una rata della fattura risulta già saldata")));
}

TEST_F(RevisioneVendite, ACreditNoteKeepsItsOpenItemAndTouchesNoDueDate)
{
    const EsitoVendita nota = registraVendita(notaEsempio());
    ASSERT_EQ(nota.stato, 0);
    putRata(LatoIncasso::Incasso, q("00000090"), q("100003"), q("20020320"), q("00101"), 122, q("20020430"));
    const auto sd = keysOf(q("sd"));
    const auto st = keysOf(q("st"));
    const RevisioneVendita r = carica(TipoVendita::NotaCredito, qPrintable(nota.numeroregistrazione));
    EXPECT_EQ(r.vendita.numeroriferimento, q("123"));
    EXPECT_EQ(r.vendita.datariferimento, q("05/03/2002"));
    EXPECT_EQ(r.vendita.totale.valore, 122);
    const EsitoVendita e = registraRevisioneVendita(r);
    ASSERT_EQ(e.stato, 0);
    const auto linee = lineeDi(e.numeroregistrazione);
    ASSERT_EQ(linee.size(), 3u);
    EXPECT_EQ(linee[0].partita, q("0010120020305000123"));
    EXPECT_EQ(linee[0].avere, 122.0);
    std::vector<std::pair<double, double>> righe;
    for (const auto& [k, l] : all<RecIvaVendite>(q("iv")))
        if (l.numero == q("00003"))
            righe.emplace_back(l.imponibile, l.importoiva);
    EXPECT_EQ(righe, (std::vector<std::pair<double, double>>{{-100, -22}}));
    EXPECT_EQ(keysOf(q("sd")), sd);
    EXPECT_EQ(keysOf(q("st")), st);
}

TEST_F(RevisioneVendite, AReceiptRevisedAboveItsCounterRaisesIt)
{
    const EsitoVendita ricevuta = registraVendita(ricevutaEsempio());
    ASSERT_EQ(ricevuta.stato, 0);
    ASSERT_EQ(counter(q("co2")).numero, 42);
    const QString numero = ricevuta.numeroregistrazione;

    // A document date of another year.
    RevisioneVendita r = carica(TipoVendita::Corrispettivo, qPrintable(numero));
    EXPECT_EQ(r.vendita.parte, q("Cassa"));
    EXPECT_EQ(r.vendita.numerodocumento, q("42"));
    r.vendita.datadocumento = q("18/03/2001");
    const Tutto fermo = tutto();
    fake->clear();
    EXPECT_EQ(registraRevisioneVendita(r).rifiuto.testo, q("La data inserita non è valida"));
    EXPECT_EQ(tutto(), fermo);

    // A number above the counter.
    r.vendita.datadocumento = q("18/03/2002");
    r.vendita.numerodocumento = q("50");
    const EsitoVendita e = registraRevisioneVendita(r);
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(counter(q("co2")).numero, 50);
    const auto ic = all<RecIvaCorrispettivi>(q("ic"));
    ASSERT_EQ(ic.size(), 1u);
    EXPECT_EQ(ic[0].second.registronumero, q("200050"));
}

TEST_F(RevisioneVendite, AReceiptNumberTakenMeanwhileAsks)
{
    const EsitoVendita vecchia = registraVendita(ricevutaEsempio());
    ASSERT_EQ(vecchia.stato, 0);
    const RevisioneVendita r = carica(TipoVendita::Corrispettivo, qPrintable(vecchia.numeroregistrazione));
    auto numerata = [&](const char* numero) {
        RevisioneVendita n = r;
        n.vendita.numerodocumento = q(numero);
        return n;
    };
    auto prende = [this](int numero) {
        return [this, numero] {
            ricevuta(numero, q("2"), numero);
            ricevuta(numero + 1, q("2"), numero + 1);
        };
    };

    // No: the old registration stays as it was.
    fake->answers = {Answer::No};
    EsitoVendita e = registraRevisioneVendita(numerata("50"), prende(50));
    EXPECT_NE(e.stato, 0);
    EXPECT_FALSE(lineeDi(vecchia.numeroregistrazione).empty());
    EXPECT_EQ(std::count_if(fake->events.begin(), fake->events.end(),
                            [](const test::UiEvent& ev) { return ev.kind == test::UiEvent::Question; }),
              1);

    // Yes: the next free number.
    fake->clear();
    fake->answers = {Answer::Yes};
    e = registraRevisioneVendita(numerata("60"), prende(60));
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(e.numero, 62);
    EXPECT_TRUE(lineeDi(vecchia.numeroregistrazione).empty());
    EXPECT_EQ(counter(q("co2")).numero, 62);
}

TEST_F(RevisioneVendite, AFailureAtAnyWriteLeavesTheOldRegistrationWhole)
{
    const RevisioneVendita r = carica();
    auto dopoIntatto = [&](bool scattato, int stato) {
        if (!scattato) {
            EXPECT_EQ(stato, 0);
            return;
        }
        EXPECT_NE(stato, 0);
        EXPECT_EQ(tutto(), dopo);
        EXPECT_EQ(importiSt(), (std::vector<double>{1220, 1220}));
    };
    RevisioneVendita cambiata = r;
    cambiata.vendita.righe[0].imponibile = imp("1.100,00", 1100);
    cambiata.vendita.righe[0].importoiva = imp("242,00", 242);
    cambiata.vendita.totale = imp("2.562,00", 2562);
    const int registra = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraRevisioneVendita(cambiata);
        },
        [&](const EsitoVendita& e, bool scattato) { dopoIntatto(scattato, e.stato); });
    // Four deletions and twelve reversals, one register line and two due
    // dates out; four lines, twelve postings, three images, one register
    // line, two due dates and the counters in.
    EXPECT_GE(registra, 4 + 12 + 1 + 2 + 4 + 12 + 3 + 1 + 2);
}

TEST_F(RevisioneVendite, AFailureAtAnyWriteOfEliminaLeavesTheOldRegistrationWhole)
{
    const RevisioneVendita r = carica();
    const int elimina = test::ogniScrittura(
        [&] {
            fake->clear();
            fake->answers = {Answer::Yes};
            return eliminaRevisioneVendita(r);
        },
        [&](bool tolta, bool scattato) {
            if (!scattato) {
                EXPECT_TRUE(tolta);
                return;
            }
            EXPECT_FALSE(tolta);
            EXPECT_EQ(tutto(), dopo);
        });
    EXPECT_GE(elimina, 4 + 12 + 1 + 2);
}

}  // namespace
