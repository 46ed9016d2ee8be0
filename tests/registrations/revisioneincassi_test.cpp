#include "registrations/revisioneincassi.h"

#include "support/libri_fixture.h"
#include "support/ogni_scrittura.h"

using namespace lumera;
using libritest::Libri;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

class Revisione : public Libri {
protected:
    // The first example registered as "42", with the instalments it marks.
    void SetUp() override
    {
        Libri::SetUp();
        const auto in = LatoIncasso::Incasso;
        putRata(in, q("00000001"), q("100042"), q("20020115"), q("00101"), 100, q("20020228"));
        putRata(in, q("00000002"), q("100043"), q("20020120"), q("00101"), 50, q("20020331"));
        prima = stato();
        ASSERT_EQ(registraIncasso(esempio()).stato, 0);
        dopo = stato();
        fake->clear();
    }

    RevisioneIncasso carica(const char* numero = "42", LatoIncasso lato = LatoIncasso::Incasso)
    {
        RevisioneIncasso r;
        EXPECT_EQ(caricaRevisioneIncasso(lato, q(numero), r), 0);
        return r;
    }

    std::pair<QString, QString> marca(const char* chiave)
    {
        const RataAperta r = rata(LatoIncasso::Incasso, q(chiave));
        return {r.marca, r.registrazione};
    }

    Stato prima;  // before the collection
    Stato dopo;   // after it
};

TEST_F(Revisione, TheLoadShowsTheRegistrationAndWritesNothing)
{
    const RevisioneIncasso r = carica();
    const Incasso& i = r.incasso;
    EXPECT_EQ(i.dataregistrazione, q("20/03/2002"));
    EXPECT_EQ(i.numerodocumento, q("7"));
    EXPECT_EQ(i.datadocumento, q("20/03/2002"));
    EXPECT_EQ(i.descrizione, q("Incasso fattura"));
    EXPECT_EQ(i.parte, q("Rossi Mario"));
    EXPECT_EQ(i.totale.valore, 150);
    EXPECT_EQ(i.contropartita, q("Banca"));
    EXPECT_EQ(i.righe[0].numero, q("42"));
    EXPECT_EQ(i.righe[0].datafattura, q("15/01/2002"));
    EXPECT_EQ(i.righe[0].importo.testo, q("100,00"));
    EXPECT_EQ(i.righe[0].importo.valore, 100);
    EXPECT_EQ(i.righe[0].abbuono.testo, q("5,00"));
    EXPECT_EQ(i.righe[0].abbuono.valore, 5);
    EXPECT_EQ(i.righe[1].numero, q("43"));
    EXPECT_EQ(i.righe[1].importo.valore, 50);
    EXPECT_TRUE(i.righe[2].importo.testo.isEmpty());
    EXPECT_EQ(r.parteVecchia, q("00101"));
    EXPECT_EQ(stato(), dopo);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Revisione, RegistraUnchangedWritesItAgainUnderANewNumberAndMovesTheMarks)
{
    const EsitoIncasso e = registraRevisioneIncasso(carica());
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(e.numeroregistrazione, q("47"));
    const auto linee = all<RecMovContabili>(q("mc"));
    ASSERT_EQ(linee.size(), 5u);
    const char* conti[] = {"00050", "00101", "00101", "00101", "00020"};
    const double dare[] = {150, 0, 0, 0, 5}, avere[] = {0, 100, 50, 5, 0};
    for (size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(linee[n].first, QStringLiteral("%1").arg(47 + int(n), 8, 10, QLatin1Char('0')));
        EXPECT_EQ(linee[n].second.numeroregistrazione, q("47"));
        EXPECT_EQ(linee[n].second.sottoconto, q(conti[n]));
        EXPECT_EQ(linee[n].second.dare, dare[n]);
        EXPECT_EQ(linee[n].second.avere, avere[n]);
        EXPECT_EQ(linee[n].second.datanumero, q("20020320000007"));
    }
    const Stato ora = stato();
    EXPECT_EQ(ora.progressivi, dopo.progressivi) << "every balance as before the revision";
    std::map<QString, int> righeTt;
    for (const auto& [k, t] : all<RecTt>(q("tt")))
        ++righeTt[t.numeroregistrazione];
    EXPECT_EQ(righeTt, (std::map<QString, int>{{q("42"), 2}, {q("47"), 2}}));
    EXPECT_EQ(marca("00000001"), std::make_pair(q("20020320"), q("47")));
    EXPECT_EQ(marca("00000002"), std::make_pair(q("20020320"), q("47")));
}

TEST_F(Revisione, TheMarksFollowTheRows)
{
    {
        RevisioneIncasso r = carica();
        r.incasso.righe[1] = {};
        r.incasso.totale = {q("100,00"), 100};
        ASSERT_EQ(registraRevisioneIncasso(r).stato, 0);
        EXPECT_EQ(marca("00000001"), std::make_pair(q("20020320"), q("47")));
        EXPECT_EQ(marca("00000002"), std::make_pair(QString(), QString()));
    }
    {
        // Another customer: the old one's instalments are open again.
        RevisioneIncasso r = carica("47");
        r.incasso.parte = q("Neri Luca");
        r.incasso.dataregistrazione = q("21/03/2002");
        ASSERT_EQ(registraRevisioneIncasso(r).stato, 0);
        EXPECT_EQ(marca("00000001"), std::make_pair(QString(), QString()));
        EXPECT_EQ(all<RecMovContabili>(q("mc"))[1].second.sottoconto, q("00103"));
    }
}

TEST_F(Revisione, EliminaTakesItOutAndOpensItsMarksOnlyOnYes)
{
    const RevisioneIncasso r = carica();
    fake->answers = {Answer::No};
    EXPECT_FALSE(eliminaRevisioneIncasso(r));
    EXPECT_EQ(stato(), dopo);
    ASSERT_FALSE(fake->events.empty());
    const test::UiEvent& domanda = fake->events.back();
    EXPECT_EQ(domanda.text, q("Cancellare la registrazione?"));
    EXPECT_EQ(domanda.title, q("Attenzione"));
    EXPECT_EQ(domanda.defaultAnswer, Answer::No);

    fake->answers = {Answer::Yes};
    EXPECT_TRUE(eliminaRevisioneIncasso(r));
    const Stato ora = stato();
    EXPECT_TRUE(ora.mc.empty());
    EXPECT_EQ(ora.progressivi, prima.progressivi);
    EXPECT_EQ(ora.marche, prima.marche) << "both instalments open, without number";
    EXPECT_EQ(ora.tt, dopo.tt) << "the input image stays";
}

TEST_F(Revisione, ARegistrationChangedOrGoneSinceTheLoadIsRefused)
{
    struct Case {
        const char* name;
        std::function<void()> cambia;
    };
    const std::vector<Case> cases = {
        {"an amount changed",
         [this] {
             auto linee = all<RecMovContabili>(q("mc"));
             linee[2].second.avere = 49;
             put(q("mc"), linee[2].first, linee[2].second);
         }},
        {"deleted", [this] {
             const VmxHandle h = bookstest::openArchive(q("mc"));
             for (const QString& k : keysOf(q("mc")))
                 VmxDelete(h, k);
             VmxClose(h);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RevisioneIncasso r = carica();
        c.cambia();
        const Stato cambiato = stato();
        fake->clear();
        EXPECT_NE(registraRevisioneIncasso(r).stato, 0);
        EXPECT_EQ(stato(), cambiato);
        EXPECT_TRUE(bookstest::shown(*fake, q("cambiata o cancellata")));
        fake->clear();
        fake->answers = {Answer::Yes};
        EXPECT_FALSE(eliminaRevisioneIncasso(r));
        EXPECT_EQ(stato(), cambiato);
        EXPECT_TRUE(bookstest::shown(*fake, q("cambiata o cancellata")));
    }
}

TEST_F(Revisione, AFailureAtAnyWriteOfRegistraLeavesTheOldRegistration)
{
    const RevisioneIncasso r = carica();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraRevisioneIncasso(r);
        },
        [&](const EsitoIncasso& e, bool scattato) {
            if (!scattato) {
                EXPECT_EQ(e.stato, 0);
                return;
            }
            EXPECT_NE(e.stato, 0);
            EXPECT_EQ(stato(), dopo);
        });
    // Five deletions and fifteen reversals, five lines, fifteen postings,
    // two images, two marks and the counters (each written once).
    EXPECT_GE(fallite, 40);
}

TEST_F(Revisione, WhatTheLoadMakesOfItsRecords)
{
    // Registration "60": one line, document "000123", images with a
    // record without invoice number after the first.
    const libritest::LineaScritta l{.conto = "00050",
                                    .dare = 10,
                                    .numerodocumento = "000123",
                                    .dataregistrazione = "20020401",
                                    .datadocumento = "20020330",
                                    .registro = "",
                                    .descrizione = "Incasso fattura"};
    registrazioneScritta(60, "if", {l}, {{"", "", "1,00"}, {"", "", "2,00"}, {"9", "", "3,00"}});
    RevisioneIncasso r = carica("60");
    EXPECT_EQ(r.incasso.numerodocumento, q("123"));
    EXPECT_EQ(r.incasso.parte, QString()) << "one line: no party";
    EXPECT_EQ(r.incasso.righe[0].importo.valore, 1);
    EXPECT_EQ(r.incasso.righe[1].numero, q("9"));
    EXPECT_EQ(r.incasso.righe[1].importo.valore, 3);
    EXPECT_TRUE(r.incasso.righe[2].importo.testo.isEmpty());
    fake->clear();
    r.incasso.totale = {q("4,00"), 4};
    EXPECT_EQ(registraRevisioneIncasso(r).rifiuto.testo, q("NON E' STATO INSERITO IL CLIENTE"));

    // Document "000000" shows empty; no images: ten empty rows.
    libritest::LineaScritta zero = l;
    zero.numerodocumento = "000000";
    registrazioneScritta(70, "if", {zero});
    r = carica("70");
    EXPECT_EQ(r.incasso.numerodocumento, QString());
    for (const RigaIncasso& riga : r.incasso.righe)
        EXPECT_TRUE(riga.importo.testo.isEmpty() && riga.numero.isEmpty());
}

TEST_F(Revisione, APaymentRevisedKeepsItsRules)
{
    const auto pf = LatoIncasso::Pagamento;
    fake->clear();
    ASSERT_EQ(registraIncasso(esempio(pf)).stato, 0);
    RevisioneIncasso r = carica("47", pf);
    EXPECT_EQ(r.incasso.parte, q("Alfa Srl"));
    EXPECT_EQ(r.incasso.totale.valore, 150);
    r.incasso.datadocumento = q("__/__/____");
    r.incasso.righe[1].datafattura.clear();  // a cell showing only its mask
    r.incasso.parte = q("Verdi");
    const EsitoIncasso e = registraRevisioneIncasso(r);
    ASSERT_EQ(e.stato, 0);
    std::vector<RecMovContabili> nuove;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
        if (l.numeroregistrazione == e.numeroregistrazione)
            nuove.push_back(l);
    ASSERT_EQ(nuove.size(), 5u);
    for (const RecMovContabili& l : nuove) {
        EXPECT_EQ(l.datanumero, q("20020320999999"));
        EXPECT_EQ(l.datadocumento, q("20020320"));
    }
    EXPECT_EQ(nuove[1].sottoconto, q("00054"));
    EXPECT_EQ(nuove[2].partita, q("00054") + q("000043"));

    // The Lire edition refuses any difference.
    RevisioneIncasso lire = carica(e.numeroregistrazione.toLatin1().constData(), pf);
    lire.incasso.edizione = Edition::Lire;
    lire.incasso.totale.valore = 150.0001;
    EXPECT_EQ(registraRevisioneIncasso(lire).rifiuto.titolo, q("SBILANCIO"));
}

}  // namespace
