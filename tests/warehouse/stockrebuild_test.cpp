// The cancellation of stock movements and the rebuild of stock totals.

#include "warehouse/movementlist.h"
#include "warehouse/stockrebuild.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "support/engine_support.h"
#include "support/ogni_scrittura.h"
#include "warehouse/stock.h"

#include <map>
#include <string>

namespace {

using namespace lumera;
using bookstest::openArchive;

QString q(const char* s) { return QString::fromUtf8(s); }

RecMovimMagazzino movimento(const char* tipo, const char* magazzino, const char* codice, double quantita,
                            double valore, const char* data)
{
    RecMovimMagazzino m;
    m.tipo = q(tipo);
    m.magazzino = q(magazzino);
    m.codicearticolo = q(codice);
    m.quantita = quantita;
    m.valore = valore;
    m.datamovimento = q(data);
    return m;
}

class Magazzino : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma"});
        standardChart();
        putCounter(q("mm"), 0);
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        Books::TearDown();
    }

    static RecMagazzino articolo(const char* codice, double iniziale = 0)
    {
        RecMagazzino a;
        a.codice = q(codice);
        a.descrizione = q("Articolo ") + q(codice);
        a.esistenzainiziale = iniziale;
        a.esistenza = a.disponibilita = iniziale;
        return a;
    }
    void scriviArticolo(const char* magazzino, const RecMagazzino& a) { put(q("ma"), chiaveArticolo(q(magazzino), a.codice), a); }

    // A movement as the live writers leave it: written and applied in one unit.
    QString registra(const char* tipo, const char* magazzino, const char* codice, double quantita, double valore,
                     const char* data = "20240315")
    {
        RecMovimMagazzino m = movimento(tipo, magazzino, codice, quantita, valore, data);
        QString chiave;
        EXPECT_EQ(registraMovimentoArticolo(m, {1170, 1171}, &chiave), VmxOk);
        return chiave;
    }
    // A movement written straight into "mm", the totals left alone.
    void scriviMovimento(int numero, const char* tipo, const char* magazzino, const char* codice, double quantita,
                         double valore)
    {
        put(q("mm"), chiaveNumerata(numero), movimento(tipo, magazzino, codice, quantita, valore, "20240301"));
        putCounter(q("mm"), numero);
    }

    std::map<QString, RecMagazzino> articoli()
    {
        std::map<QString, RecMagazzino> m;
        for (auto& [k, r] : all<RecMagazzino>(q("ma")))
            m.emplace(k, r);
        return m;
    }
    RecMagazzino art(const char* chiave) { return articoli().at(q(chiave)); }
    std::vector<QString> movimenti() { return keysOf(q("mm")); }
    // Every record of a closed archive deleted.
    void svuota(const char* codice)
    {
        const std::vector<QString> chiavi = keysOf(q(codice));
        const VmxHandle h = openArchive(q(codice));
        for (const QString& k : chiavi)
            EXPECT_EQ(VmxDelete(h, k), VmxOk);
        VmxClose(h);
    }
};

// The ten rebuilt counters, stock and available quantity.
std::array<double, 12> contatori(const RecMagazzino& a)
{
    return {a.carico,    a.valorecarico,  a.scarico,      a.valorescarico,       a.resoclienti, a.valoreresoclienti,
            a.resofornitori, a.valoreresofornitori, a.impegnato, a.ordinato, a.esistenza, a.disponibilita};
}

// ---- Cancellation ------------------------------------------------------------

TEST_F(Magazzino, ACancellationTakesEachMovementBackOutOfItsArticle)
{
    RecMagazzino a1 = articolo("A1", 10);
    a1.ultimoprezzoacquisto = 7.5;
    a1.dataultimoacquisto = q("20240310");
    a1.dataultimavendita = q("20240312");
    scriviArticolo("01", a1);
    scriviArticolo("02", articolo("A1"));
    const QString ca = registra("ca", "01", "A1", 8, 80);
    const QString sc = registra("sc", "01", "A1", 2, 30);
    const QString ts = registra("ts", "01", "A1", 5, 50);
    const QString tc = registra("tc", "02", "A1", 5, 50);
    const QString cp = registra("cp", "01", "A1", 4, 44);
    const QString rc = registra("rc", "01", "A1", 1, 9);
    RecDocumenti doc;
    doc.codicearticolo[1] = q("A1");
    doc.movimentomagazzino[1] = sc;
    put(q("xx"), q("00000001"), doc);

    struct Caso {
        const char* what;
        QString chiave;
        double carico, valorecarico, scarico, esistenza;
    };
    // Before: carico 8-5+4 = 7, valorecarico 80-50+44 = 74, scarico 2, esistenza 10+7+1-2 = 16.
    const Caso casi[] = {
        {"a transfer out gives its load back, unloads untouched", ts, 12, 124, 2, 21},
        {"a production load", cp, 8, 80, 2, 17},
        {"an unload", sc, 8, 80, 0, 19},
        {"a load", ca, 0, 0, 0, 11},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.what);
        const EsitoAnnullamentoMovimenti e = annullaMovimenti({c.chiave});
        ASSERT_EQ(e.stato, VmxOk);
        EXPECT_EQ(e.annullati, QStringList{c.chiave});
        const RecMagazzino a = art("01A1");
        EXPECT_EQ(a.carico, c.carico);
        EXPECT_EQ(a.valorecarico, c.valorecarico);
        EXPECT_EQ(a.scarico, c.scarico);
        EXPECT_EQ(a.esistenza, c.esistenza);
        EXPECT_EQ(a.disponibilita, c.esistenza);
        EXPECT_EQ(a.ultimoprezzoacquisto, 7.5);
        EXPECT_EQ(a.dataultimoacquisto, q("20240310"));
        EXPECT_EQ(a.dataultimavendita, q("20240312"));
    }
    EXPECT_EQ(movimenti(), (std::vector<QString>{tc, rc})) << "the transfer's load into 02 stays";
    EXPECT_EQ(art("02A1").carico, 5);
    const auto docs = all<RecDocumenti>(q("xx"));
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].second.movimentomagazzino[1], sc) << "the document's line keeps the key";
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(Magazzino, AMovementWithoutArticleIsDeletedAndAGoneOneSkipped)
{
    scriviArticolo("01", articolo("A1"));
    scriviArticolo("01", articolo("B2"));
    const QString a = registra("ca", "01", "A1", 3, 30);
    const QString b = registra("ca", "01", "B2", 4, 40);
    const VmxHandle ma = openArchive(q("ma"));
    ASSERT_EQ(VmxDelete(ma, q("01A1")), VmxOk);
    VmxClose(ma);
    const EsitoAnnullamentoMovimenti e = annullaMovimenti({q("00000099"), a, b});
    ASSERT_EQ(e.stato, VmxOk);
    EXPECT_EQ(e.saltati, QStringList{q("00000099")});
    EXPECT_EQ(e.senzaArticolo, QStringList{a});
    EXPECT_EQ(e.annullati, (QStringList{a, b}));
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(art("01B2").carico, 0);
    EXPECT_EQ(articoli().count(q("01A1")), 0u);
}

TEST_F(Magazzino, LoadsOfATenthAndTwoTenthsCancelledLeaveExactlyNothing)
{
    scriviArticolo("01", articolo("A1"));
    const QString a = registra("ca", "01", "A1", 0.1, 0.1);
    const QString b = registra("ca", "01", "A1", 0.2, 0.2);
    ASSERT_EQ(annullaMovimenti({b, a}).stato, VmxOk);
    const RecMagazzino r = art("01A1");
    EXPECT_EQ(r.carico, 0.0);
    EXPECT_EQ(r.valorecarico, 0.0);
    EXPECT_EQ(r.esistenza, 0.0);
}

TEST_F(Magazzino, AFailureAtAnyWriteOfACancellationChangesNothing)
{
    scriviArticolo("01", articolo("A1", 5));
    scriviArticolo("02", articolo("A1"));
    std::vector<QString> chiavi;
    for (const char* t : {"ca", "sc", "ts", "tc", "rf"})
        chiavi.push_back(registra(t, std::string_view(t) == "tc" ? "02" : "01", "A1", 2, 20));
    const auto prima = articoli();
    const auto movimentiPrima = movimenti();
    const QStringList scelte(chiavi.begin(), chiavi.end());
    const int fallite = test::ogniScrittura([&] { return annullaMovimenti(scelte); },
                                            [&](const EsitoAnnullamentoMovimenti& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_NE(e.stato, VmxOk);
                                                EXPECT_TRUE(e.annullati.isEmpty());
                                                EXPECT_EQ(movimenti(), movimentiPrima);
                                                for (const auto& [k, a] : articoli())
                                                    EXPECT_EQ(contatori(a), contatori(prima.at(k))) << qPrintable(k);
                                                EXPECT_FALSE(fake->messages().empty()) << "the failure is told";
                                                fake->clear();
                                            });
    EXPECT_GE(fallite, 10) << "five rewrites and five deletions";
    EXPECT_TRUE(movimenti().empty()) << "the last run, with no failure, cancelled them all";
}

// ---- Rebuild -----------------------------------------------------------------

TEST_F(Magazzino, TheRebuildSumsTheMovementsAndKeepsEverythingElse)
{
    RecMagazzino a1 = articolo("A1");
    a1.carico = 99;  // totals that disagree with the movements
    a1.impegnato = 4;
    a1.scortaminima = 3;
    a1.ultimoprezzoacquisto = 12.5;
    a1.dataultimoacquisto = q("20240101");
    a1.dataultimavendita = q("20240202");
    scriviArticolo("01", a1);
    RecMagazzino solo = articolo("B2", 12);
    solo.scarico = 7;
    solo.ordinato = 1;
    scriviArticolo("01", solo);
    scriviMovimento(1, "ca", "01", "A1", 10, 100);
    scriviMovimento(2, "ts", "01", "A1", 4, 40);
    scriviMovimento(3, "sc", "01", "A1", 3, 45);
    std::vector<std::pair<std::int64_t, std::int64_t>> passi;
    const EsitoRicostruzioneMagazzino e =
        ricostruisciMagazzino([&](std::int64_t v, std::int64_t m) { passi.emplace_back(v, m); });
    ASSERT_EQ(e.stato, VmxOk);
    EXPECT_EQ(e.movimenti, 3);
    EXPECT_EQ(e.riscritti, 2);
    const RecMagazzino a = art("01A1");
    EXPECT_EQ(contatori(a), (std::array<double, 12>{6, 60, 3, 45, 0, 0, 0, 0, 0, 0, 3, 3}));
    EXPECT_EQ(a.scortaminima, 3);
    EXPECT_EQ(a.ultimoprezzoacquisto, 12.5);
    EXPECT_EQ(a.dataultimoacquisto, q("20240101"));
    EXPECT_EQ(a.dataultimavendita, q("20240202"));
    const RecMagazzino b = art("01B2");
    EXPECT_EQ(contatori(b), (std::array<double, 12>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12}));
    EXPECT_EQ(b.esistenzainiziale, 12);
    ASSERT_FALSE(passi.empty());
    for (const auto& [v, m] : passi) {
        EXPECT_EQ(m, 6) << "twice counter mm";
        EXPECT_LE(v, m);
    }
    EXPECT_TRUE(fake->messages().empty());
    const EsitoRicostruzioneMagazzino ancora = ricostruisciMagazzino();
    EXPECT_EQ(ancora.stato, VmxOk);
    EXPECT_EQ(ancora.riscritti, 0) << "a second run changes no record";
}

TEST_F(Magazzino, OpenDocumentsCommitAndOrderInTheirWarehouse)
{
    struct Caso {
        const char* what;
        const char *conferma, *proforma, *bolla, *fattura, *ordine, *carico;
        double impegnato, ordinato;
    };
    const Caso casi[] = {
        {"an open order confirmation", "00012", "", "", "", "", "", 5, 0},
        {"gone on to a delivery note", "00012", "", "00040", "", "", "", 0, 0},
        {"gone on to an invoice", "00012", "", "", "100003", "", "", 0, 0},
        {"taken into a summary", "riep.", "", "", "", "", "", 0, 0},
        {"an open pro-forma", "", "00007", "", "", "", "", 5, 0},
        {"a confirmation gone on to an open pro-forma", "00012", "00007", "", "", "", "", 5, 0},
        {"an open supplier order", "", "", "", "", "00003", "", 0, 5},
        {"a supplier order received", "", "", "", "", "00003", "00005", 0, 0},
        {"an open confirmation that is also an open supplier order", "00012", "", "", "", "00003", "", 5, 5},
        {"no stage at all", "", "", "", "", "", "", 0, 0},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.what);
        svuota("ma");
        svuota("xx");
        for (const char* m : {"01", "02"}) {
            scriviArticolo(m, articolo("A1", 20));
            scriviArticolo(m, articolo("B2", 20));
        }
        RecDocumenti d;
        d.numeroconferma = q(c.conferma);
        d.numerobollaproforma = q(c.proforma);
        d.numerobollavendita = q(c.bolla);
        d.numerofattura = q(c.fattura);
        d.numeroordinefornitore = q(c.ordine);
        d.numerobollacarico = q(c.carico);
        d.codicemagazzino = q("02");
        const char* righe[] = {"A1", "*", "**", "B2", "", "A1"};
        const double quantita[] = {2, 50, 60, 1, 70, 3};
        for (size_t r = 0; r < 6; ++r) {
            d.codicearticolo[r + 1] = q(righe[r]);
            d.quantita[r + 1] = quantita[r];
        }
        put(q("xx"), chiaveNumerata(++n), d);
        ASSERT_EQ(ricostruisciMagazzino().stato, VmxOk);
        const RecMagazzino a = art("02A1");
        EXPECT_EQ(a.impegnato, c.impegnato);
        EXPECT_EQ(a.ordinato, c.ordinato);
        EXPECT_EQ(a.disponibilita, 20 - c.impegnato + c.ordinato);
        EXPECT_EQ(art("02B2").impegnato, c.impegnato / 5);
        EXPECT_EQ(art("01A1").impegnato, 0) << "only the warehouse it was issued from";
        EXPECT_TRUE(fake->messages().empty());
    }
}

TEST_F(Magazzino, AMissingArticleIsToldOnceAndTheRestRebuilt)
{
    scriviArticolo("01", articolo("A1"));
    scriviArticolo("02", articolo("B2"));
    scriviMovimento(1, "ca", "02", "A1", 1, 1);  // A1 has no record in 02
    scriviMovimento(2, "ca", "01", "A1", 2, 2);
    scriviMovimento(3, "sc", "02", "A1", 1, 1);
    scriviMovimento(4, "ca", "02", "B2", 3, 3);
    const EsitoRicostruzioneMagazzino e = ricostruisciMagazzino();
    ASSERT_EQ(e.stato, VmxOk);
    EXPECT_EQ(e.mancanti, QStringList{q("02A1")});
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non è stato trovato l'articolo A1")});
    EXPECT_EQ(art("01A1").carico, 2);
    EXPECT_EQ(art("02B2").carico, 3);
}

TEST_F(Magazzino, AfterLiveRegistrationsTransfersAndCancellationsTheRebuildChangesNothing)
{
    for (const char* m : {"01", "02", "03"})
        for (const char* c : {"A1", "B2", "C3"})
            scriviArticolo(m, articolo(c, 7));
    const char* tipi[] = {"ca", "sc", "rc", "rf", "sg", "ts", "tc", "cp"};
    const char* magazzini[] = {"01", "02", "03"};
    const char* codici[] = {"A1", "B2", "C3"};
    QStringList da;
    for (int i = 0; i < 60; ++i) {
        // Whole cents, quantities with three decimals.
        const QString k = registra(tipi[i % 8], magazzini[i % 3], codici[(i / 3) % 3], (i % 7 + 1) * 0.125 - 0.375,
                                   (i * 37 % 1000) / 100.0);
        if (i % 4 == 1)
            da << k;
    }
    ASSERT_EQ(annullaMovimenti(da).stato, VmxOk);
    const auto prima = articoli();
    const EsitoRicostruzioneMagazzino e = ricostruisciMagazzino();
    ASSERT_EQ(e.stato, VmxOk);
    EXPECT_EQ(e.movimenti, 45);
    EXPECT_EQ(e.riscritti, 0);
    for (const auto& [k, a] : articoli())
        EXPECT_EQ(contatori(a), contatori(prima.at(k))) << qPrintable(k);
}

TEST_F(Magazzino, AFailureAtAReadOrAWriteOfTheRebuildLeavesEveryRecord)
{
    for (const char* c : {"A1", "B2", "C3"})
        scriviArticolo("01", articolo(c, 1));
    scriviMovimento(1, "ca", "01", "A1", 1, 1);
    scriviMovimento(2, "ca", "01", "B2", 1, 1);
    scriviMovimento(3, "ca", "01", "C3", 1, 1);
    RecDocumenti d;
    d.numeroconferma = q("00001");
    d.codicemagazzino = q("01");
    d.codicearticolo[1] = q("C3");
    d.quantita[1] = 1;
    put(q("xx"), q("00000001"), d);
    const auto prima = articoli();
    // Each read in turn fails, until a run reads fewer times.
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE(n);
        int letture = 0;
        bool scattato = false;
        testhooks::setHook([&](testhooks::Point p, int) {
            if (p == testhooks::Point::Read && ++letture == n) {
                scattato = true;
                return int(VmxIoError);
            }
            return 0;
        });
        const EsitoRicostruzioneMagazzino e = ricostruisciMagazzino();
        testhooks::setHook(nullptr);
        if (!scattato) {
            EXPECT_EQ(e.stato, VmxOk);
            break;
        }
        EXPECT_NE(e.stato, VmxOk);
        for (const auto& [k, a] : articoli())
            EXPECT_EQ(contatori(a), contatori(prima.at(k))) << qPrintable(k);
        EXPECT_FALSE(fake->messages().empty());
        fake->clear();
    }
    for (const auto& [k, a] : articoli())
        EXPECT_EQ(a.carico, 1) << qPrintable(k);
    // And each write.
    svuota("ma");
    for (const char* c : {"A1", "B2", "C3"})
        scriviArticolo("01", articolo(c, 1));
    const auto zero = articoli();
    const int fallite = test::ogniScrittura([&] { return ricostruisciMagazzino(); },
                                            [&](const EsitoRicostruzioneMagazzino& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_NE(e.stato, VmxOk);
                                                for (const auto& [k, a] : articoli())
                                                    EXPECT_EQ(contatori(a), contatori(zero.at(k))) << qPrintable(k);
                                                EXPECT_FALSE(fake->messages().empty());
                                                fake->clear();
                                            });
    EXPECT_EQ(fallite, 3);
}

// The child's side: a load of 5 (value 50) of "01A1" through the live
// writer. Arguments: data folder.
int caricoNelFiglio(const enginetest::Args& a)
{
    return bookstest::altraPostazione(a, [] {
        RecMovimMagazzino m = movimento("ca", "01", "A1", 5, 50, "20050601");
        return registraMovimentoArticolo(m, {1170, 1171});
    });
}
const enginetest::ChildRole caricoFiglio("caricodurantericostruzione", caricoNelFiglio);

TEST_F(Magazzino, AMovementOfAnotherWorkstationWaitsForTheRebuildThenLandsOnce)
{
    scriviArticolo("01", articolo("A1"));
    scriviMovimento(1, "ca", "01", "A1", 3, 30);
    enginetest::Child altro("caricodurantericostruzione", {contesto().sessione.cartelladati.toStdString()});
    bookstest::attesaDellAltraPostazione(altro, [&](const std::function<void()>& via) {
        const EsitoRicostruzioneMagazzino e = ricostruisciMagazzino([&](std::int64_t, std::int64_t) { via(); });
        EXPECT_EQ(e.stato, VmxOk);
        EXPECT_EQ(e.movimenti, 1) << "the rebuild read the movements before the other one landed";
    });
    const RecMagazzino a = art("01A1");
    EXPECT_EQ(a.carico, 8);
    EXPECT_EQ(a.valorecarico, 80);
    EXPECT_EQ(movimenti().size(), 2u);
    EXPECT_EQ(ricostruisciMagazzino().riscritti, 0) << "counted once";
}

}  // namespace
