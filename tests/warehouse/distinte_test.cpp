// Bills of materials: storage, the product check, load and rows, editing,
// cancellation and the where-used search.

#include "warehouse/distinte.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "warehouse/componenti.h"

#include <map>

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }
QString p13(const char* s) { return q(s).leftJustified(13); }

class Distinte : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma", "cp", "pf"});
        contesto().sessione.codicemagazzino = q("02");
        articolo(2, "P1", "Sedia");
        articolo(1, "P1", "Sedia");
        articolo(2, "P2", "Tavolo");
        componente("C1", "Bullone M6", "PZ");
        componente("C2", "Vite", "KG");
    }

    void articolo(int magazzino, const char* codice, const char* descrizione)
    {
        RecMagazzino a;
        a.codice = q(codice);
        a.descrizione = q(descrizione);
        put(q("ma"), chiaveArticolo(magazzino, q(codice)), a);
    }
    void componente(const char* codice, const char* descrizione, const char* unita)
    {
        RecComponente c;
        c.descrizione = q(descrizione);
        c.unitamisura = q(unita);
        put(q("cp"), q(codice), c);
    }
    std::map<QString, RecProdottoFinito> distinte()
    {
        std::map<QString, RecProdottoFinito> m;
        for (auto& [k, r] : all<RecProdottoFinito>(q("pf")))
            m.emplace(k, r);
        return m;
    }
    static std::vector<RigaDistinta> righe(std::initializer_list<std::pair<const char*, double>> l)
    {
        std::vector<RigaDistinta> v;
        for (const auto& [c, n] : l)
            v.push_back({q(c), n, {}, {}});
        return v;
    }
};

// ---- Storage -----------------------------------------------------------------------

TEST_F(Distinte, ABillIsStoredUnderTheArticleCodeWithPaddedCodesAndEmptyElements)
{
    ASSERT_TRUE(registraDistinta(q("P1"), righe({{"C1", 1.5}, {"C2", 2}})).fatto());
    const auto d = distinte();
    ASSERT_EQ(d.size(), 1u);
    const RecProdottoFinito& pf = d.at(q("P1"));
    EXPECT_EQ(pf.componente[1], p13("C1"));
    EXPECT_EQ(pf.componente[2], p13("C2"));
    EXPECT_EQ(pf.quantita[1], 1.5);
    EXPECT_EQ(pf.quantita[2], 2);
    for (std::size_t e = 3; e <= 500; ++e) {
        EXPECT_EQ(pf.componente[e], QString()) << e;
        EXPECT_EQ(pf.quantita[e], 0) << e;
    }
    EXPECT_EQ(pf.componente[0], QString());
    EXPECT_EQ(pf.campo3, QString());
    // The padded code finds the component.
    const LetturaComponente l = leggiComponente(pf.componente[1]);
    EXPECT_TRUE(l.trovato());
    EXPECT_EQ(l.componente.descrizione, q("Bullone M6"));
}

TEST_F(Distinte, QuantitiesAreStoredToTwoDecimalsHalfUp)
{
    const struct {
        double typed, stored;
    } casi[] = {{1.234, 1.23}, {1.235, 1.24}, {0.005, 0.01}, {999999, 999999}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.typed);
        const RecProdottoFinito pf = recordDistinta({{q("C1"), c.typed, {}, {}}});
        EXPECT_EQ(pf.quantita[1], c.stored);
    }
}

TEST_F(Distinte, ARegistrationReplacesTheBillWholeAndAnEmptyListStoresNothingButTheKey)
{
    ASSERT_TRUE(registraDistinta(q("P1"), righe({{"C1", 1}, {"C2", 2}, {"C1", 3}})).fatto());
    ASSERT_TRUE(registraDistinta(q("P1"), righe({{"C2", 2}, {"C1", 3}})).fatto());
    RecProdottoFinito pf = distinte().at(q("P1"));
    EXPECT_EQ(pf.componente[1], p13("C2"));
    EXPECT_EQ(pf.componente[2], p13("C1"));
    EXPECT_EQ(pf.quantita[2], 3);
    EXPECT_EQ(pf.componente[3], QString());
    ASSERT_TRUE(registraDistinta(q("P1"), {}).fatto());
    pf = distinte().at(q("P1"));
    for (std::size_t e = 1; e <= 500; ++e)
        EXPECT_EQ(pf.componente[e], QString()) << e;
}

TEST_F(Distinte, AProductCodeThatIsNoArticleOfTheWorkingWarehouseIsRefused)
{
    // "P3" stands only in warehouse 01; "" has no code at all.
    articolo(1, "P3", "Sgabello");
    EXPECT_EQ(registraDistinta(q("P3"), righe({{"C1", 1}})).esito, EsitoDistinta::Rifiutato);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(registraDistinta(QString(), righe({{"C1", 1}})).esito, EsitoDistinta::Rifiutato);
    EXPECT_EQ(fake->lastMessage(), q("Non è stato inserito il codice del prodotto finito"));
    EXPECT_EQ(fake->events.back().title, q("Errore"));
    EXPECT_EQ(fake->events.back().icon, Icon::Exclamation);
    EXPECT_TRUE(distinte().empty());
}

TEST_F(Distinte, TheProductCheckWantsAnArticleAndWhenAskedABill)
{
    ASSERT_TRUE(registraDistinta(q("P1"), righe({{"C1", 1}})).fatto());
    const struct {
        const char* codice;
        bool distintaRichiesta;
        ProdottoControllato::Esito esito;
        int beep;
    } casi[] = {
        {"P1", true, ProdottoControllato::Valido, 0},
        {"P2", true, ProdottoControllato::SenzaDistinta, 1},
        {"P2", false, ProdottoControllato::Valido, 0},
        {"P9", false, ProdottoControllato::NonArticolo, 1},
        {"", true, ProdottoControllato::NonArticolo, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        fake->clear();
        const ProdottoControllato p = controllaProdotto(q(c.codice), c.distintaRichiesta);
        EXPECT_EQ(p.esito, c.esito);
        EXPECT_EQ(fake->beeps(), c.beep);
    }
    EXPECT_EQ(controllaProdotto(q("P1"), true).descrizione, q("Sedia"));
}

// ---- Load and rows --------------------------------------------------------------

TEST_F(Distinte, TheRowsOfTheListAndOfTheView)
{
    const RigaDistinta r{p13("C1"), 1.5, q("Bullone M6"), q("PZ")};
    EXPECT_EQ(testoRigaDistinta(r), q("C1             Bullone M6                           1,50"));
    EXPECT_EQ(testoRigaVistaDistinta(r), q("C1             Bullone M6                      PZ     1,50"));
    const RigaDistinta grande{q("C1234567890AB"), 999999, QString(30, u'D'), q("K")};
    EXPECT_EQ(testoRigaDistinta(grande).size(), 56);
    EXPECT_TRUE(testoRigaDistinta(grande).endsWith(q("999999,00")));
    EXPECT_EQ(testoRigaVistaDistinta(grande).mid(47, 2), q("K "));
}

TEST_F(Distinte, AComponentDeletedAfterItsBillWasStoredIsNamedAndWrittenBack)
{
    ASSERT_TRUE(registraDistinta(q("P1"), righe({{"C9", 2}, {"C1", 1}})).fatto());
    const DistintaCaricata d = caricaDistinta(q("P1"));
    ASSERT_EQ(d.stato, VmxOk);
    ASSERT_EQ(d.righe.size(), 2u);
    EXPECT_EQ(fake->lastMessage(), q("Il componente C9            non risulta registrato"));
    EXPECT_EQ(fake->events.back().title, q("Errore"));
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(d.righe[0].descrizione, QString());
    EXPECT_EQ(d.righe[0].unitamisura, QString());
    EXPECT_EQ(d.righe[1].descrizione, q("Bullone M6"));
    EXPECT_EQ(d.righe[1].unitamisura, q("PZ"));
    ASSERT_TRUE(registraDistinta(q("P1"), d.righe).fatto());
    EXPECT_EQ(distinte().at(q("P1")).componente[1], p13("C9"));
    EXPECT_EQ(caricaDistinta(q("P2")).stato, VmxNotFound);
}

// ---- Editing --------------------------------------------------------------------------

TEST_F(Distinte, InsertingAndRemovingRows)
{
    const RigaDistinta nuova{q("C2"), 4, q("Vite"), {}};
    const struct {
        const char* caso;
        int righe;
        int selezionata;
        RigaDistinta riga;
        bool aggiunta;
        int posizione;  // of the new row
        int beep;
        const char* messaggio;
    } casi[] = {
        {"500 rows", 500, -1, nuova, false, -1, 1, "Non si possono registrare più di 500 componenti"},
        {"499 rows", 499, 498, nuova, true, 499, 0, ""},
        {"quantity 0", 3, -1, {q("C2"), 0, {}, {}}, false, -1, 1, ""},
        {"quantity below the cent", 3, -1, {q("C2"), 0.004, {}, {}}, false, -1, 1, ""},
        {"empty component", 3, -1, {QString(), 4, {}, {}}, false, -1, 0, ""},
        {"no selection: at the top", 3, -1, nuova, true, 0, 0, ""},
        {"after the selected row", 3, 0, nuova, true, 1, 0, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        fake->clear();
        std::vector<RigaDistinta> prima(std::size_t(c.righe), RigaDistinta{q("C1"), 1, {}, {}});
        DistintaInModifica m(prima);
        m.seleziona(c.selezionata);
        EXPECT_EQ(m.inserisci(c.riga), c.aggiunta);
        EXPECT_EQ(int(m.righe().size()), c.righe + (c.aggiunta ? 1 : 0));
        EXPECT_EQ(fake->beeps(), c.beep);
        EXPECT_EQ(fake->lastMessage(), q(c.messaggio));
        if (c.aggiunta) {
            EXPECT_EQ(m.righe()[std::size_t(c.posizione)].codice, q("C2"));
            EXPECT_EQ(m.selezionata(), int(m.righe().size()) - 1);
        }
    }
}

TEST_F(Distinte, AfterALoadTheFirstNewRowGoesToTheTopAndTheNextToTheEnd)
{
    DistintaInModifica m(righe({{"C1", 1}, {"C1", 2}}));
    ASSERT_TRUE(m.inserisci({q("A"), 1, {}, {}}));
    ASSERT_TRUE(m.inserisci({q("B"), 1, {}, {}}));
    ASSERT_TRUE(m.inserisci({q("B"), 1, {}, {}}));  // the same component twice
    std::vector<QString> codici;
    for (const RigaDistinta& r : m.righe())
        codici.push_back(r.codice);
    EXPECT_EQ(codici, (std::vector<QString>{q("A"), q("C1"), q("C1"), q("B"), q("B")}));
    EXPECT_EQ(recordDistinta(m.righe()).componente[5], p13("B"));
    // "&Elimina" removes the selected row; without a selection it beeps.
    m.seleziona(1);
    EXPECT_TRUE(m.elimina());
    EXPECT_EQ(m.righe().size(), 4u);
    EXPECT_EQ(m.righe()[1].quantita, 2);
    EXPECT_FALSE(m.elimina());
    EXPECT_EQ(fake->beeps(), 1);
}

// ---- Cancellation -------------------------------------------------------------------

TEST_F(Distinte, TheCancellationAsksAndDeletesTheBillAlone)
{
    ASSERT_TRUE(registraDistinta(q("P1"), righe({{"C1", 1}})).fatto());
    const auto articoli = keysOf(q("ma"));
    const auto componenti = keysOf(q("cp"));
    // The default answer is No: nothing deleted.
    EXPECT_EQ(annullaDistinta(q("P1")).esito, EsitoDistinta::Nessuno);
    ASSERT_EQ(fake->events.size(), 1u);
    const test::UiEvent& d = fake->events[0];
    EXPECT_EQ(d.kind, test::UiEvent::Question);
    EXPECT_EQ(d.text, q("Annullare il codice P1"));
    EXPECT_EQ(d.title, q("Attenzione"));
    EXPECT_EQ(d.buttons, Buttons::YesNo);
    EXPECT_EQ(d.defaultAnswer, Answer::No);
    EXPECT_EQ(d.icon, Icon::Question);
    EXPECT_EQ(distinte().size(), 1u);
    fake->answers = {Answer::Yes};
    EXPECT_TRUE(annullaDistinta(q("P1")).fatto());
    EXPECT_TRUE(distinte().empty());
    EXPECT_EQ(keysOf(q("ma")), articoli);
    EXPECT_EQ(keysOf(q("cp")), componenti);
    fake->clear();
    EXPECT_EQ(controllaProdotto(q("P1"), true).esito, ProdottoControllato::SenzaDistinta);
    EXPECT_EQ(fake->beeps(), 1);
}

TEST_F(Distinte, AFailedDeletionIsReportedAndTheBillKept)
{
    ASSERT_TRUE(registraDistinta(q("P1"), righe({{"C1", 1}})).fatto());
    fake->answers = {Answer::Yes};
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    const EsitoDistinta e = annullaDistinta(q("P1"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoDistinta::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("cancellazione dati")));
    EXPECT_TRUE(bookstest::shown(*fake, q("prodotto finito")));
    EXPECT_TRUE(bookstest::shown(*fake, q("3021")));
    EXPECT_EQ(distinte().size(), 1u);
}

// ---- Where-used -------------------------------------------------------------------------

TEST_F(Distinte, WhereUsedListsEveryMatchingRow)
{
    RecProdottoFinito p1 = recordDistinta(righe({{"C1", 1.5}, {"C2", 1}, {"C1", 2}}));
    p1.componente[4] = p13("abcd");
    p1.quantita[4] = 1;
    p1.componente[5] = q("LUNGO67890123");
    p1.quantita[5] = 7;
    put(q("pf"), q("P1"), p1);
    put(q("pf"), q("P7"), recordDistinta(righe({{"C1", 3}})));  // no article in warehouse 01
    const struct {
        const char* cercato;
        std::vector<QString> righe;
    } casi[] = {
        {"C1",
         {q("P1            Sedia                              1,50"), q("P1            Sedia                              2,00"),
          q("P7                                               3,00")}},
        {"abcd", {q("P1            Sedia                              1,00")}},
        {"ABCD", {}},
        {"lungo67890123", {q("P1            Sedia                              7,00")}},
        {"LUNGO67890123", {q("P1            Sedia                              7,00")}},
        {"C5", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cercato);
        fake->clear();
        const RicercaImpiego r = cercaImpiego(q(c.cercato));
        EXPECT_EQ(r.stato, VmxOk);
        EXPECT_EQ(r.righe, c.righe);
        EXPECT_TRUE(fake->events.empty());
    }
}

TEST_F(Distinte, AFailingReadOfTheBillsIsReportedAndLeavesTheListEmpty)
{
    for (const char* p : {"P1", "P2", "P3"})
        put(q("pf"), q(p), recordDistinta(righe({{"C1", 1}})));
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 3 ? int(VmxIoError) : 0;
    });
    const RicercaImpiego r = cercaImpiego(q("C1"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(r.stato, VmxIoError);
    EXPECT_TRUE(r.righe.empty());
    EXPECT_TRUE(bookstest::shown(*fake, q("lettura dati")));
    EXPECT_TRUE(bookstest::shown(*fake, q("3022")));
}

}  // namespace
