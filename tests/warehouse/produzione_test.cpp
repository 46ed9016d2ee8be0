// Production: a run in one unit and the production check.

#include "warehouse/produzione.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"
#include "warehouse/distinte.h"
#include "warehouse/stockrebuild.h"

#include <map>

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }

class Produzioni : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma", "cp", "mp", "pf"});
        putCounter(q("mp"), 41);
        putCounter(q("mm"), 90);
        putCounter(q("magaz"), 2);
        contesto().sessione.numeromagazzini = 2;
        contesto().sessione.codicemagazzino = q("02");
        RecMagazzino a;
        a.codice = q("P1");
        a.descrizione = q("Sedia");
        a.categoria = q("SEDIE");
        a.esistenzainiziale = 1;
        a.esistenza = 1;
        a.disponibilita = 1;
        put(q("ma"), chiaveArticolo(1, q("P1")), a);
        put(q("ma"), chiaveArticolo(2, q("P1")), a);
        componente("A", "Bullone M6", 10);
        componente("B", "Vite", 10);
        distinta({{"A", 0.5}, {"B", 2}});
    }

    void componente(const char* codice, const char* descrizione, double stock)
    {
        RecComponente c;
        c.descrizione = q(descrizione);
        c.esistenzainiziale = stock;
        c.esistenzafinale = stock;
        put(q("cp"), q(codice), c);
    }
    void distinta(std::initializer_list<std::pair<const char*, double>> righe)
    {
        std::vector<RigaDistinta> r;
        for (const auto& [c, n] : righe)
            r.push_back({q(c), n, {}, {}});
        put(q("pf"), q("P1"), recordDistinta(r));
    }
    RecComponente comp(const char* codice) { return record<RecComponente>(q("cp"), q(codice)); }
    RecMagazzino articolo(int magazzino = 2) { return record<RecMagazzino>(q("ma"), chiaveArticolo(magazzino, q("P1"))); }
    std::map<QString, RecMovimentoComponenti> mp()
    {
        std::map<QString, RecMovimentoComponenti> m;
        for (auto& [k, r] : all<RecMovimentoComponenti>(q("mp")))
            m.emplace(k, r);
        return m;
    }
    std::map<QString, RecMovimMagazzino> mm()
    {
        std::map<QString, RecMovimMagazzino> m;
        for (auto& [k, r] : all<RecMovimMagazzino>(q("mm")))
            m.emplace(k, r);
        return m;
    }
    static Produzione run(double quantita, bool carico = true, const char* data = "15/03/2005")
    {
        return {q("P1"), quantita, q(data), carico};
    }
    void produci(const Produzione& p)
    {
        const EsitoProduzione e = registraProduzione(p);
        ASSERT_TRUE(e.fatto()) << qPrintable(fake->lastMessage());
    }
};

// ---- The run ---------------------------------------------------------------------

TEST_F(Produzioni, ARunUnloadsEachRowAndLoadsTheProduct)
{
    produci(run(3));
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(comp("A").scarico, 1.5);
    EXPECT_EQ(comp("A").esistenzafinale, 8.5);
    EXPECT_EQ(comp("B").scarico, 6);
    EXPECT_EQ(comp("B").esistenzafinale, 4);
    const auto m = mp();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.at(q("00000042")).codicecomponente, q("A"));
    EXPECT_EQ(m.at(q("00000042")).scarico, 1.5);
    EXPECT_EQ(m.at(q("00000043")).codicecomponente, q("B"));
    EXPECT_EQ(m.at(q("00000043")).scarico, 6);
    EXPECT_EQ(m.at(q("00000043")).carico, 0);
    EXPECT_EQ(m.at(q("00000043")).valorecarico, 0);
    EXPECT_EQ(m.at(q("00000043")).datamovimento, q("20050315"));
    const RecMagazzino a = articolo();
    EXPECT_EQ(a.carico, 3);
    EXPECT_EQ(a.valorecarico, 0);
    EXPECT_EQ(a.esistenza, 4);
    EXPECT_EQ(a.disponibilita, 4);
    EXPECT_EQ(articolo(1).carico, 0);
    const RecMovimMagazzino v = mm().at(q("00000091"));
    EXPECT_EQ(v.tipo, q("cp"));
    EXPECT_EQ(v.datamovimento, q("20050315"));
    EXPECT_EQ(v.numerodocumento, q("0"));
    EXPECT_EQ(v.codicearticolo, q("P1"));
    EXPECT_EQ(v.quantita, 3);
    EXPECT_EQ(v.valore, 0);
    EXPECT_EQ(v.codicecliente, q("0"));
    EXPECT_EQ(v.codiceagente1, q("0"));
    EXPECT_EQ(v.codiceagente2, q("0"));
    EXPECT_EQ(v.provincia, QString());
    EXPECT_EQ(v.tipocliente, QString());
    EXPECT_EQ(v.magazzino, q("02"));
    EXPECT_EQ(v.categoria, q("SEDIE"));
}

TEST_F(Produzioni, QuantitiesAreExactAndStocksMayGoNegative)
{
    distinta({{"A", 0.1}, {"B", 5}, {"A", 0.1}});
    componente("B", "Vite", 2);
    produci(run(3));
    EXPECT_EQ(comp("A").scarico, 0.6);  // 0,3 twice, exactly
    EXPECT_EQ(mp().size(), 3u);
    EXPECT_EQ(mp().at(q("00000042")).scarico, 0.3);
    EXPECT_EQ(comp("B").esistenzafinale, -13);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Produzioni, AnEmptyBillLoadsTheProductAndAMissingComponentIsPassedOver)
{
    distinta({});
    produci(run(2));
    EXPECT_TRUE(mp().empty());
    EXPECT_EQ(articolo().carico, 2);
    distinta({{"A", 1}, {"Z", 1}, {"B", 1}});
    produci(run(1));
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(mp().size(), 2u);
    EXPECT_EQ(counter(q("mp")).numero, 43);
    EXPECT_EQ(articolo().carico, 3);
}

TEST_F(Produzioni, TheLastLoadDateMovesOnlyForward)
{
    const struct {
        const char* memorizzata;
        const char* attesa;
    } casi[] = {{"", "20050315"}, {"20050320", "20050320"}, {"20050315", "20050315"}, {"20050301", "20050315"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.memorizzata);
        RecMagazzino a = articolo();
        a.dataultimoacquisto = q(c.memorizzata);
        put(q("ma"), chiaveArticolo(2, q("P1")), a);
        produci(run(1));
        EXPECT_EQ(articolo().dataultimoacquisto, q(c.attesa));
    }
}

TEST_F(Produzioni, WithoutTheBoxTheWarehouseIsUntouched)
{
    const RecMagazzino prima = articolo();
    produci(run(3, false));
    EXPECT_EQ(mp().size(), 2u);
    EXPECT_TRUE(RecMagazzino::type().equal(articolo(), prima));
    EXPECT_TRUE(mm().empty());
    EXPECT_EQ(counter(q("mm")).numero, 90);
}

TEST_F(Produzioni, AFailureAtAnyWriteLeavesEverythingAsItWas)
{
    const RecComponente a = comp("A"), b = comp("B");
    const RecMagazzino art = articolo();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraProduzione(run(3));
        },
        [&](const EsitoProduzione& e, bool scattato) {
            if (!scattato)
                return;
            EXPECT_EQ(e.esito, EsitoProduzione::Errore);
            EXPECT_FALSE(fake->messages().empty());
            EXPECT_TRUE(RecComponente::type().equal(comp("A"), a));
            EXPECT_TRUE(RecComponente::type().equal(comp("B"), b));
            EXPECT_TRUE(RecMagazzino::type().equal(articolo(), art));
            EXPECT_TRUE(mp().empty());
            EXPECT_TRUE(mm().empty());
            EXPECT_EQ(counter(q("mp")).numero, 41);
            EXPECT_EQ(counter(q("mm")).numero, 90);
        });
    // A and its counter and movement, B likewise, the "cp" movement with its
    // counter, the article.
    EXPECT_EQ(fallite, 9);
}

TEST_F(Produzioni, AComponentThatCannotBeReadStopsTheRun)
{
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0;
    });
    const EsitoProduzione e = registraProduzione(run(3));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoProduzione::Errore);
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_TRUE(mp().empty());
    EXPECT_EQ(comp("A").scarico, 0);
}

TEST_F(Produzioni, AProductMissingFromTheWorkingWarehouseStopsTheRunWithTheBox)
{
    const VmxHandle ma = bookstest::openArchive(q("ma"));
    ASSERT_EQ(VmxDelete(ma, chiaveArticolo(2, q("P1"))), VmxOk);
    VmxClose(ma);
    const EsitoProduzione e = registraProduzione(run(3));
    EXPECT_EQ(e.esito, EsitoProduzione::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("P1")));
    EXPECT_TRUE(mp().empty());
    EXPECT_TRUE(mm().empty());
    EXPECT_EQ(comp("A").scarico, 0);
}

TEST_F(Produzioni, WhatOkRefusesWritesNothing)
{
    const struct {
        const char* caso;
        Produzione p;
        EsitoProduzione::Esito esito;
    } casi[] = {
        {"bad date", run(3, true, "31/02/2005"), EsitoProduzione::DataRifiutata},
        {"quantity 0", run(0), EsitoProduzione::Rifiutato},
        {"quantity empty", {q("P1"), std::nullopt, q("15/03/2005"), true}, EsitoProduzione::Rifiutato},
        {"no code", {QString(), 1.0, q("15/03/2005"), true}, EsitoProduzione::Rifiutato},
        {"no bill", {q("P2"), 1.0, q("15/03/2005"), true}, EsitoProduzione::Rifiutato},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        fake->clear();
        EXPECT_EQ(registraProduzione(c.p).esito, c.esito);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_TRUE(mp().empty());
    }
}

TEST_F(Produzioni, AfterRunsTheRebuildChangesNoArticle)
{
    produci(run(3));
    produci(run(2.5));
    const auto prima = all<RecMagazzino>(q("ma"));
    const EsitoRicostruzioneMagazzino r = ricostruisciMagazzino();
    ASSERT_EQ(r.stato, VmxOk) << qPrintable(fake->lastMessage());
    EXPECT_EQ(r.movimenti, 2);
    const auto dopo = all<RecMagazzino>(q("ma"));
    ASSERT_EQ(prima.size(), dopo.size());
    for (std::size_t i = 0; i < prima.size(); ++i)
        EXPECT_TRUE(RecMagazzino::type().equal(prima[i].second, dopo[i].second)) << qPrintable(prima[i].first);
}

// ---- The check -----------------------------------------------------------------------

TEST_F(Produzioni, TheCheckAnswersTheWholeUnitsAndTheLimitingComponent)
{
    const struct {
        const char* caso;
        std::vector<std::tuple<const char*, double, double>> righe;  // code, stock, per unit
        const char* risposta;
    } casi[] = {
        {"rounds down", {{"C1", 27, 10}}, "2. Il componente determinante è: C1 Bullone M6."},
        {"the second limits", {{"C1", 100, 4}, {"C2", 30, 2}}, "15. Il componente determinante è: C2 Bullone M6."},
        {"ties keep the earlier", {{"C1", 30, 2}, {"C2", 15, 1}}, "15. Il componente determinante è: C1 Bullone M6."},
        {"exact", {{"C1", 0.3, 0.1}}, "3. Il componente determinante è: C1 Bullone M6."},
        {"negative", {{"C1", -5, 2}}, "-3. Il componente determinante è: C1 Bullone M6."},
        {"quantity 0 never limits", {{"C1", 0, 0}, {"C2", 8, 2}}, "4. Il componente determinante è: C2 Bullone M6."},
        {"empty bill", {}, "9999999999. Il componente determinante è: ."},
        {"above the start", {{"C1", 99999999, 0.001}}, "9999999999. Il componente determinante è: ."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        fake->clear();
        RecProdottoFinito pf;
        std::size_t e = 1;
        for (const auto& [codice, stock, perUnita] : c.righe) {
            componente(codice, "Bullone M6", stock);
            pf.componente[e] = q(codice).leftJustified(13);
            pf.quantita[e++] = perUnita;
        }
        put(q("pf"), q("P1"), pf);
        const VerificaProduzione v = verificaProduzione(q("P1"));
        ASSERT_TRUE(v.risposta);
        const QString atteso = q("La quantità massima di produzione è: ") + q(c.risposta);
        EXPECT_EQ(v.testo, atteso);
        ASSERT_EQ(fake->events.size(), 1u);
        EXPECT_EQ(fake->events[0].text, atteso);
        EXPECT_EQ(fake->events[0].title, q("Verifica produzione"));
        EXPECT_EQ(fake->events[0].icon, Icon::Information);
    }
}

TEST_F(Produzioni, AMissingComponentIsNamedAndCountsAsNoStock)
{
    distinta({{"A", 1}, {"Z", 2}});
    const VerificaProduzione v = verificaProduzione(q("P1"));
    ASSERT_TRUE(v.risposta);
    ASSERT_EQ(fake->messages().size(), 2u);
    EXPECT_EQ(fake->messages()[0], q("Il componente Z             non risulta registrato"));
    EXPECT_EQ(v.testo, q("La quantità massima di produzione è: 0. Il componente determinante è: Z ."));
}

TEST_F(Produzioni, AFailingComponentReadGivesNoAnswer)
{
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0;
    });
    const VerificaProduzione v = verificaProduzione(q("P1"));
    testhooks::setHook(nullptr);
    EXPECT_FALSE(v.risposta);
    EXPECT_TRUE(bookstest::shown(*fake, q("3637")));
    EXPECT_FALSE(bookstest::shown(*fake, q("La quantità massima")));
}

TEST_F(Produzioni, QuotientsCompareExactly)
{
    const auto M = [](double x) { return Money::fromDouble(x); };
    EXPECT_TRUE(quozienteMinore(M(2.9999), M(1), M(0.3), M(0.1)));
    EXPECT_FALSE(quozienteMinore(M(0.3), M(0.1), M(3), M(1)));
    EXPECT_TRUE(quozienteMinore(M(-5), M(2), M(0), M(1)));
    EXPECT_EQ(parteIntera(M(0.3), M(0.1)), 3);
    EXPECT_EQ(parteIntera(M(-5), M(2)), -3);
    EXPECT_EQ(parteIntera(M(-4), M(2)), -2);
    EXPECT_EQ(parteIntera(M(27), M(10)), 2);
}

}  // namespace
