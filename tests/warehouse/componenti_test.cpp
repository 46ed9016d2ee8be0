// Components: registration, change, deletion, the picker's rows and the card.

#include "warehouse/componenti.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"
#include "warehouse/articlepickers.h"

#include <map>

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }

class Componenti : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"cp", "pf"});
        salvati = parametri();
    }
    void TearDown() override
    {
        parametri() = salvati;
        Books::TearDown();
    }

    std::map<QString, RecComponente> componenti()
    {
        std::map<QString, RecComponente> m;
        for (auto& [k, r] : all<RecComponente>(q("cp")))
            m.emplace(k, r);
        return m;
    }
    RecComponente componente(const QString& codice) { return record<RecComponente>(q("cp"), codice); }
    void scrivi(const QString& codice, double iniziale, double carico, double scarico, double valore = 0)
    {
        RecComponente c;
        c.descrizione = q("Bullone M6");
        c.unitamisura = q("PZ");
        c.esistenzainiziale = iniziale;
        c.carico = carico;
        c.scarico = scarico;
        c.valorecarico = valore;
        c.esistenzafinale = iniziale + carico - scarico;
        put(q("cp"), codice, c);
    }
    static SchedaComponente scheda(const QString& codice, double iniziale = 0)
    {
        SchedaComponente s;
        s.codice = codice;
        s.descrizione = q("Vite autofilettante");
        s.categoria = q("VITI");
        s.unitamisura = q("PZ");
        s.prezzo = 0.35;
        s.esistenzainiziale = iniziale;
        s.scortaminima = 100;
        return s;
    }
    bool titolato(const QString& testo, const QString& titolo, Icon icona) const
    {
        for (const test::UiEvent& m : fake->events)
            if (m.kind == test::UiEvent::Message && m.text == testo && m.title == titolo && m.icon == icona)
                return true;
        return false;
    }

    RecParametri salvati;
};

// ---- Registration --------------------------------------------------------------

TEST_F(Componenti, ARegisteredComponentStartsWithItsInitialStockAndNoTotals)
{
    const EsitoComponente e = registraComponente(scheda(q("C1"), 10));
    ASSERT_TRUE(e.fatto());
    EXPECT_TRUE(fake->events.empty());
    const RecComponente c = componente(q("C1"));
    EXPECT_EQ(c.descrizione, q("Vite autofilettante"));
    EXPECT_EQ(c.categoria, q("VITI"));
    EXPECT_EQ(c.unitamisura, q("PZ"));
    EXPECT_EQ(c.prezzo, 0.35);
    EXPECT_EQ(c.esistenzainiziale, 10);
    EXPECT_EQ(c.esistenzafinale, 10);
    EXPECT_EQ(c.scortaminima, 100);
    EXPECT_EQ(c.carico, 0);
    EXPECT_EQ(c.scarico, 0);
    EXPECT_EQ(c.valorecarico, 0);
    EXPECT_EQ(c.campo11, QString());
    EXPECT_EQ(c.campo12, QString());
    EXPECT_EQ(c.campo13, 0);
    EXPECT_TRUE(componenteEsistente(q("C1")));
    EXPECT_FALSE(componenteEsistente(q("C2")));
    EXPECT_FALSE(componenteEsistente(QString()));
}

TEST_F(Componenti, TheCodeIsStoredAsTyped)
{
    ASSERT_TRUE(registraComponente(scheda(q("c1 "))).fatto());
    EXPECT_EQ(keysOf(q("cp")), std::vector<QString>{q("c1 ")});
}

TEST_F(Componenti, AnEmptyCodeOnlyBeeps)
{
    const EsitoComponente e = registraComponente(scheda(QString()));
    EXPECT_EQ(e.esito, EsitoComponente::Rifiutato);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_TRUE(keysOf(q("cp")).empty());
}

TEST_F(Componenti, ACodeRegisteredMeanwhileElsewhereIsRefusedByTheEngineAndNothingIsWritten)
{
    scrivi(q("C1"), 5, 2, 1);
    const EsitoComponente e = registraComponente(scheda(q("C1"), 10));
    EXPECT_EQ(e.esito, EsitoComponente::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("registrazione dati")));
    EXPECT_TRUE(bookstest::shown(*fake, q("3010")));
    const RecComponente c = componente(q("C1"));
    EXPECT_EQ(c.esistenzainiziale, 5);
    EXPECT_EQ(c.carico, 2);
}

// ---- Change --------------------------------------------------------------------

TEST_F(Componenti, AChangeKeepsTheTotalsAndRecomputesTheStockExactly)
{
    const struct {
        double iniziale, carico, scarico, nuovaIniziale, finale;
    } casi[] = {
        {10, 5, 3, 12, 14},
        {0, 0.2, 0.3, 0.1, 0},  // doubles give 5,55e-17
        {0, 0, 4, 1, -3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nuovaIniziale);
        scrivi(q("C1"), c.iniziale, c.carico, c.scarico, 7.25);
        SchedaComponente s = scheda(q("C1"), c.nuovaIniziale);
        ASSERT_TRUE(variaComponente(q("C1"), s).fatto());
        const RecComponente r = componente(q("C1"));
        EXPECT_EQ(r.esistenzafinale, c.finale);
        EXPECT_EQ(r.esistenzainiziale, c.nuovaIniziale);
        EXPECT_EQ(r.carico, c.carico);
        EXPECT_EQ(r.scarico, c.scarico);
        EXPECT_EQ(r.valorecarico, 7.25);
        EXPECT_EQ(r.descrizione, s.descrizione);
        EXPECT_EQ(r.categoria, s.categoria);
        EXPECT_EQ(r.prezzo, s.prezzo);
        EXPECT_EQ(r.scortaminima, s.scortaminima);
    }
}

TEST_F(Componenti, ALoadRegisteredElsewhereAfterTheLookupIsKept)
{
    scrivi(q("C1"), 10, 5, 3);
    const LetturaComponente l = leggiComponente(q("C1"));
    ASSERT_TRUE(l.trovato());
    SchedaComponente s = schedaDaComponente(l.codice, l.componente);
    s.descrizione = q("Bullone M8");
    scrivi(q("C1"), 10, 9, 3, 20);  // another workstation's load
    ASSERT_TRUE(variaComponente(l.codice, s).fatto());
    const RecComponente r = componente(q("C1"));
    EXPECT_EQ(r.descrizione, q("Bullone M8"));
    EXPECT_EQ(r.carico, 9);
    EXPECT_EQ(r.valorecarico, 20);
    EXPECT_EQ(r.esistenzafinale, 16);
}

TEST_F(Componenti, AChangeWithAnEmptyCodeDoesNothing)
{
    EXPECT_EQ(variaComponente(QString(), scheda(QString())).esito, EsitoComponente::Nessuno);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_TRUE(keysOf(q("cp")).empty());
}

TEST_F(Componenti, AComponentDeletedElsewhereAfterTheLookupIsNamedAndNothingIsWritten)
{
    const EsitoComponente e = variaComponente(q("C9"), scheda(q("C9"), 3));
    EXPECT_EQ(e.esito, EsitoComponente::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("il componente \"C9\"")));
    EXPECT_TRUE(keysOf(q("cp")).empty());
}

TEST_F(Componenti, AFailedRewriteLeavesTheComponentAsItWas)
{
    scrivi(q("C1"), 10, 5, 3);
    const int fallite = test::ogniScrittura([&] { return variaComponente(q("C1"), scheda(q("C1"), 12)); },
                                            [&](const EsitoComponente& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_EQ(e.esito, EsitoComponente::Errore);
                                                EXPECT_EQ(componente(q("C1")).esistenzainiziale, 10);
                                                EXPECT_TRUE(bookstest::shown(*fake, q("registrazione dati")));
                                            });
    EXPECT_EQ(fallite, 1);
}

// ---- Deletion ------------------------------------------------------------------

TEST_F(Componenti, OnlyAComponentThatNeverHeldStockIsDeleted)
{
    const struct {
        const char* caso;
        double iniziale, carico, scarico;
        bool cancellato;
    } casi[] = {
        {"all three 0", 0, 0, 0, true},
        {"initial stock 0,5", 0.5, 0, 0, false},
        {"loads and unloads 0,3, final stock 0", 0, 0.3, 0.3, false},
        {"unloads alone", 0, 0, 2, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        fake->clear();
        scrivi(q("C1"), c.iniziale, c.carico, c.scarico);
        // Price, minimum stock and a bill that uses it play no part.
        RecComponente r = componente(q("C1"));
        r.prezzo = 5;
        r.scortaminima = 3;
        put(q("cp"), q("C1"), r);
        RecProdottoFinito pf;
        pf.componente[1] = q("C1").leftJustified(13);
        pf.quantita[1] = 2;
        put(q("pf"), q("P1"), pf);

        const EsitoComponente e = eliminaComponente(q("C1"));
        EXPECT_EQ(e.fatto(), c.cancellato);
        EXPECT_EQ(keysOf(q("cp")).empty(), c.cancellato);
        EXPECT_EQ(keysOf(q("pf")).size(), 1u);
        EXPECT_EQ(fake->events.empty(), c.cancellato);  // no question
        if (!c.cancellato) {
            EXPECT_EQ(fake->beeps(), 1);
            EXPECT_TRUE(titolato(q("Codice non annullabile"), q("Attenzione"), Icon::Exclamation));
        }
    }
}

TEST_F(Componenti, ACodeNotFoundOnlyBeeps)
{
    EXPECT_EQ(eliminaComponente(q("C7")).esito, EsitoComponente::Rifiutato);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(eliminaComponente(QString()).esito, EsitoComponente::Nessuno);
    EXPECT_EQ(fake->beeps(), 1);
}

TEST_F(Componenti, ADeletionTheEngineRefusesIsReportedAndTheComponentKept)
{
    scrivi(q("C1"), 0, 0, 0);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    const EsitoComponente e = eliminaComponente(q("C1"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoComponente::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("cancellazione dati")));
    EXPECT_TRUE(bookstest::shown(*fake, q("componente")));
    EXPECT_TRUE(bookstest::shown(*fake, q("3012")));
    EXPECT_EQ(keysOf(q("cp")).size(), 1u);
}

// ---- The picker ---------------------------------------------------------------

class PickerComponenti : public Componenti {
protected:
    void SetUp() override
    {
        Componenti::SetUp();
        const char* descrizioni[] = {"Bullone", "Chiodo", "Dado", "Rondella", "Vite", "Zeppa"};
        for (int i = 0; i < 6; ++i) {
            RecComponente c;
            c.descrizione = QLatin1String(descrizioni[i]);
            put(q("cp"), QStringLiteral("C%1").arg(i + 1), c);
        }
    }
    // The descriptions of the rows and the selected one ("" for none).
    std::pair<QStringList, QString> elenco(const QString& testo, bool precedenti, int n = 2)
    {
        parametri().maxdescrizioni = n;
        parametri().descrizioniprecedenti = precedenti ? 1 : 0;
        const ElencoRicerca e = elencaArticoli(ListaArticoli::Componenti, testo);
        QStringList righe;
        for (const QString& r : e.righe)
            righe << r.left(31).trimmed();
        return {righe, e.selezionata >= 0 ? righe[e.selezionata] : QString()};
    }
};

TEST_F(PickerComponenti, TheRowsAroundTheTextAndTheSelectedOne)
{
    const QStringList tutti = {q("Bullone"), q("Chiodo"), q("Dado"), q("Rondella"), q("Vite"), q("Zeppa")};
    const struct {
        const char* testo;
        bool precedenti;
        QStringList righe;
        const char* selezionata;
    } casi[] = {
        {"Dado", true, tutti, "Dado"},
        {"Dado", false, {q("Dado"), q("Rondella"), q("Vite"), q("Zeppa")}, "Dado"},
        {"E", true, tutti, "Rondella"},
        {"Zz", true, {q("Rondella"), q("Vite"), q("Zeppa")}, ""},
        {"", false, {q("Bullone"), q("Chiodo"), q("Dado")}, "Bullone"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const auto [righe, selezionata] = elenco(q(c.testo), c.precedenti);
        EXPECT_EQ(righe, c.righe);
        EXPECT_EQ(selezionata, q(c.selezionata));
    }
}

TEST_F(PickerComponenti, ARowCarriesTheCodeFromCharacter32AndTheChoiceHasNoBlanks)
{
    parametri().maxdescrizioni = 2;
    parametri().descrizioniprecedenti = 0;
    const ElencoRicerca e = elencaArticoli(ListaArticoli::Componenti, q("Dado"));
    ASSERT_FALSE(e.righe.empty());
    EXPECT_EQ(e.righe[0], q("Dado") + QString(27, u' ') + q("C3"));
    EXPECT_EQ(e.righe[0].indexOf(q("C3")), 31);
    EXPECT_EQ(codiceScelto(ListaArticoli::Componenti, e.righe[0]), q("C3"));
    EXPECT_EQ(codiceScelto(ListaArticoli::Componenti, QString()), QString());
    // A whole description of 30 still leaves the code at 32.
    RecComponente c;
    c.descrizione = QString(30, u'X');
    put(q("cp"), q("LUNGO1234567"), c);
    const ElencoRicerca l = elencaArticoli(ListaArticoli::Componenti, QString(30, u'X'));
    ASSERT_FALSE(l.righe.empty());
    EXPECT_EQ(l.righe[l.selezionata].mid(31), q("LUNGO1234567"));
    EXPECT_EQ(codiceScelto(ListaArticoli::Componenti, l.righe[l.selezionata]), q("LUNGO1234567"));
}

TEST_F(PickerComponenti, FiftyEachWayListsAtMostFiftyTwoRowsWithoutThePreviousOnes)
{
    for (int i = 0; i < 70; ++i) {
        RecComponente c;
        c.descrizione = QStringLiteral("Molla %1").arg(i, 2, 10, QLatin1Char('0'));
        put(q("cp"), QStringLiteral("M%1").arg(i), c);
    }
    const auto [righe, selezionata] = elenco(q("Molla 05"), false, 50);
    EXPECT_EQ(righe.size(), 52);
    EXPECT_EQ(selezionata, q("Molla 05"));
    EXPECT_EQ(righe.first(), q("Molla 05"));
    const auto [tutte, sel] = elenco(q("Molla 30"), true, 50);
    EXPECT_EQ(tutte.size(), 6 + 70);  // every row: 33 before, 42 after
    EXPECT_EQ(sel, q("Molla 30"));
}

// ---- The card -----------------------------------------------------------------

TEST_F(Componenti, TheCardShowsTheAveragePurchasePrice)
{
    const struct {
        double carico, valore;
        const char* medio;
    } casi[] = {
        {4, 10, "2,50"},
        {0, 10, "0,00"},
        {3, 10, "3,33"},
        {0.3, 0.1, "0,33"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.medio);
        RecComponente r;
        r.carico = c.carico;
        r.valorecarico = c.valore;
        EXPECT_EQ(cartellinoComponente(r).prezzomedio, q(c.medio));
    }
}

TEST_F(Componenti, TheCardFormatsEveryFigure)
{
    RecComponente r;
    r.descrizione = q("Bullone M6");
    r.categoria = q("VITI");
    r.unitamisura = q("PZ");
    r.prezzo = 1234.5;
    r.esistenzainiziale = 10;
    r.carico = 4;
    r.valorecarico = 1500;
    r.scarico = 0.1;
    r.esistenzafinale = 13.9;
    r.scortaminima = -2;
    const CartellinoComponente k = cartellinoComponente(r);
    EXPECT_EQ(k.descrizione, q("Bullone M6"));
    EXPECT_EQ(k.prezzo, q("1.234,50"));
    EXPECT_EQ(k.esistenzainiziale, q("10,00"));
    EXPECT_EQ(k.carico, q("4,00"));
    EXPECT_EQ(k.valorecarico, q("1.500,00"));
    EXPECT_EQ(k.scarico, q("0,10"));
    EXPECT_EQ(k.esistenzafinale, q("13,90"));
    EXPECT_EQ(k.scortaminima, q("-2,00"));
    EXPECT_EQ(k.prezzomedio, q("375,00"));
    contesto().sessione.edizione = Edition::Lire;
    EXPECT_EQ(cartellinoComponente(r).valorecarico, q("1.500"));
    EXPECT_EQ(cartellinoComponente(r).prezzo, q("1.234,50"));
}

}  // namespace
