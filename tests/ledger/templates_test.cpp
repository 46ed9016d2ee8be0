#include "ledger/templates.h"

#include "core/engine/testhooks.h"
#include "support/books_fixture.h"

using namespace lumera;
using bookstest::Books;

namespace {

class Templates : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ax"});
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        Books::TearDown();
    }

    static SchemaCausale schema(const QString& nome, std::initializer_list<std::pair<int, RigaSchema>> righe,
                                const QString& descrizione = QStringLiteral("Pagamento"))
    {
        SchemaCausale s;
        s.nome = nome;
        s.descrizione = descrizione;
        for (const auto& [i, r] : righe)
            s.righe[size_t(i)] = r;
        return s;
    }
    // The record as stored, read straight from the archive.
    RecAutoPrimaNota stored(const QString& nome)
    {
        for (const auto& [k, r] : all<RecAutoPrimaNota>(QStringLiteral("ax")))
            if (k == nome)
                return r;
        ADD_FAILURE() << "no template " << qPrintable(nome);
        return {};
    }
};

TEST_F(Templates, RowsAreStoredAndLoadedInTheirPlace)
{
    // Rows 2 and 5 only.
    const SchemaCausale s = schema(QStringLiteral("Affitto"), {{1, {QStringLiteral("Fitti passivi"), QStringLiteral("mese"), Lato::Dare}},
                                                               {4, {QStringLiteral("Banca"), QString(), Lato::Avere}}});
    ASSERT_EQ(scrivischema(s), 0);
    const RecAutoPrimaNota r = stored(QStringLiteral("Affitto"));
    EXPECT_EQ(r.descrizione, QStringLiteral("Pagamento"));
    EXPECT_EQ(r.conto1, QString());
    EXPECT_EQ(r.dareavere1, QString()) << "an empty row stores no side";
    EXPECT_EQ(r.conto2, QStringLiteral("Fitti passivi"));
    EXPECT_EQ(r.agg2, QStringLiteral("mese"));
    EXPECT_EQ(r.dareavere2, QStringLiteral("d"));
    EXPECT_EQ(r.conto5, QStringLiteral("Banca"));
    EXPECT_EQ(r.dareavere5, QStringLiteral("a"));
    EXPECT_EQ(r.conto14, QString());

    SchemaCausale letto;
    ASSERT_EQ(leggischema(QStringLiteral("Affitto"), letto), 0);
    for (int i = 0; i < kRigheSchema; ++i) {
        EXPECT_EQ(letto.righe[size_t(i)].conto, s.righe[size_t(i)].conto) << i;
        EXPECT_EQ(letto.righe[size_t(i)].agg, s.righe[size_t(i)].agg) << i;
        EXPECT_EQ(letto.righe[size_t(i)].lato, s.righe[size_t(i)].lato) << i;
    }
    SchemaCausale nessuno;
    EXPECT_EQ(leggischema(QStringLiteral("Nessuno"), nessuno), VmxNotFound);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Templates, LoadingShowsOnlyTheLoadedTemplate)
{
    RecAutoPrimaNota r;
    r.descrizione = QStringLiteral("Secondo");
    r.conto3 = QStringLiteral("Cassa");
    r.dareavere3 = QStringLiteral("d");
    r.conto4 = QStringLiteral("Banca");
    r.dareavere4 = QString();  // stored without a side
    r.conto6 = QStringLiteral("Erario");
    r.dareavere6 = QStringLiteral("x");
    put(QStringLiteral("ax"), QStringLiteral("Secondo"), r);

    ModuloSchema m;
    m.carica(schema(QStringLiteral("Primo"), {{0, {QStringLiteral("Fitti passivi"), QStringLiteral("mese"), Lato::Dare}},
                                             {2, {QStringLiteral("Spese"), QStringLiteral("varie"), Lato::Dare}}},
                    QStringLiteral("Primo")));
    SchemaCausale letto;
    ASSERT_EQ(leggischema(QStringLiteral("Secondo"), letto), 0);
    m.carica(letto);
    EXPECT_EQ(m.campi.nome, QStringLiteral("Secondo"));
    EXPECT_EQ(m.campi.descrizione, QStringLiteral("Secondo"));
    EXPECT_EQ(m.campi.righe[0].conto, QString()) << "the first template's row is gone";
    EXPECT_EQ(m.campi.righe[2].conto, QStringLiteral("Cassa"));
    EXPECT_EQ(m.campi.righe[2].agg, QString()) << "not the first template's additional description";
    struct Caso {
        int riga;
        Lato lato;
    };
    // Dare only for "d"; anything else, none included, shows as Avere.
    for (const Caso c : {Caso{0, Lato::Avere}, Caso{2, Lato::Dare}, Caso{3, Lato::Avere}, Caso{5, Lato::Avere},
                         Caso{13, Lato::Avere}})
        EXPECT_EQ(m.campi.righe[size_t(c.riga)].lato, c.lato) << c.riga;
}

TEST_F(Templates, SavingReplacesTheWholeTemplateAndEmptiesTheFormButTheSides)
{
    ASSERT_EQ(scrivischema(schema(QStringLiteral("Affitto"), {{0, {QStringLiteral("Cassa"), QStringLiteral("x"), Lato::Dare}},
                                                              {1, {QStringLiteral("Banca"), QString(), Lato::Avere}}})),
              0);
    ModuloSchema m;
    m.campi = schema(QStringLiteral("Affitto"), {{1, {QStringLiteral("Erario"), QString(), Lato::Dare}}}, QString());
    ASSERT_EQ(controllaschema(m.campi).esito, 0);
    ASSERT_EQ(scrivischema(m.campi), 0);
    const RecAutoPrimaNota r = stored(QStringLiteral("Affitto"));
    EXPECT_EQ(r.descrizione, QString());
    EXPECT_EQ(r.conto1, QString());
    EXPECT_EQ(r.agg1, QString());
    EXPECT_EQ(r.conto2, QStringLiteral("Erario"));
    EXPECT_EQ(r.dareavere2, QStringLiteral("d"));
    m.svuota();
    EXPECT_EQ(m.campi.nome, QString());
    EXPECT_EQ(m.campi.righe[1].conto, QString());
    EXPECT_EQ(m.campi.righe[1].lato, Lato::Dare) << "the sides stay for the next template";
    EXPECT_EQ(keysOf(QStringLiteral("ax")), std::vector<QString>{QStringLiteral("Affitto")});
}

TEST_F(Templates, ChecksBeforeWriting)
{
    struct Caso {
        const char* nome;
        SchemaCausale schema;
        int esito, riga;
        const char* messaggio;
    };
    const QString trenta(kLunghezzaNomeSchema, QLatin1Char('x'));
    const Caso casi[] = {
        {"no name", schema(QString(), {{0, {QStringLiteral("Cassa"), QString(), Lato::Dare}}}), -1, -1,
         "NON E' STATA INSERITA LA CAUSALE"},
        {"no side on row 4", schema(QStringLiteral("A"), {{0, {QStringLiteral("Cassa"), QString(), Lato::Dare}},
                                                            {3, {QStringLiteral("Banca"), QString(), Lato::Nessuno}},
                                                            {6, {QStringLiteral("Erario"), QString(), Lato::Nessuno}}}),
         -1, 3, "NON E' STATA INSERITA LA SCELTA DARE/AVERE"},
        {"longer than the key", schema(trenta + QLatin1Char('y'), {}), -1, -1, "al massimo 30 caratteri"},
        {"a side without account", schema(QStringLiteral("A"), {{2, {QString(), QStringLiteral("nota"), Lato::Nessuno}}}), 0, -1,
         nullptr},
        {"as long as the key", schema(trenta, {}), 0, -1, nullptr},
        {"name only", schema(QStringLiteral("Vuota"), {}, QString()), 0, -1, nullptr},
    };
    for (const Caso& c : casi) {
        fake->clear();
        const EsitoControlloSchema e = controllaschema(c.schema);
        EXPECT_EQ(e.esito, c.esito) << c.nome;
        EXPECT_EQ(e.riga, c.riga) << c.nome;
        if (c.messaggio) {
            ASSERT_EQ(fake->messages().size(), 1u) << c.nome;
            EXPECT_TRUE(fake->messages()[0].contains(QString::fromUtf8(c.messaggio))) << c.nome;
            EXPECT_EQ(fake->events.back().title, QStringLiteral("Errore"));
            EXPECT_EQ(fake->beeps(), 1) << c.nome;
        } else {
            EXPECT_TRUE(fake->events.empty()) << c.nome;
        }
    }
}

TEST_F(Templates, DeletingAndListing)
{
    for (const char* n : {"Stipendi", "Affitto", "Bolletta"})
        ASSERT_EQ(scrivischema(schema(QString::fromLatin1(n), {})), 0);
    QStringList nomi;
    ASSERT_EQ(elencoschemi(nomi), 0);
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("Affitto"), QStringLiteral("Bolletta"), QStringLiteral("Stipendi")}));
    EXPECT_EQ(eliminaschema(QStringLiteral("Bolletta")), 0);
    // Already deleted on another workstation: nothing to say.
    EXPECT_EQ(eliminaschema(QStringLiteral("Bolletta")), 0);
    ASSERT_EQ(elencoschemi(nomi), 0);
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("Affitto"), QStringLiteral("Stipendi")}));
    EXPECT_TRUE(fake->events.empty());
}

// A failed write or delete changes nothing and is told.
TEST_F(Templates, FailuresAreReported)
{
    ASSERT_EQ(scrivischema(schema(QStringLiteral("Affitto"), {{0, {QStringLiteral("Cassa"), QString(), Lato::Dare}}})), 0);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    EXPECT_NE(scrivischema(schema(QStringLiteral("Affitto"), {{0, {QStringLiteral("Banca"), QString(), Lato::Avere}}})), 0);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Posizione:  275")));
    fake->clear();
    EXPECT_NE(eliminaschema(QStringLiteral("Affitto")), 0);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Posizione:  276")));
    testhooks::setHook(nullptr);
    EXPECT_EQ(stored(QStringLiteral("Affitto")).conto1, QStringLiteral("Cassa"));
}

}  // namespace
