#include "ledger/journalentry.h"

#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "ledger/gridcheck.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"

#include <map>

using namespace lumera;
using bookstest::Books;

namespace {

class Movimento : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        createArchives({"mc", "tt"});
        putCounter(QStringLiteral("mc"), 41);
        putCounter(QStringLiteral("dati"), 10);
    }

    static TestataMovimento testata()
    {
        TestataMovimento t;
        t.dataregistrazione = QStringLiteral("15/03/2005");
        t.numerodocumento = QStringLiteral("12");
        t.datadocumento = QStringLiteral("10/03/2005");
        t.descrizione = QStringLiteral("Saldo");
        t.annolavoro = QStringLiteral("2005");
        return t;
    }
    // 100 rows, rows 3 and 7 filled.
    static std::vector<RigaMovimento> griglia()
    {
        std::vector<RigaMovimento> g(100);
        g[3] = {QStringLiteral("Spese"), QStringLiteral("acconto"), 150.50, 0};
        g[7] = {QStringLiteral("Rossi"), QString(), 0, 150.50};
        return g;
    }

    struct Stato {
        std::vector<QString> mc, tt;
        std::int32_t contatoreMc, contatoreDati;
        std::map<QString, double> progressivi;
        bool operator==(const Stato&) const = default;
    };
    Stato stato()
    {
        Stato s{keysOf(QStringLiteral("mc")), keysOf(QStringLiteral("tt")), counter(QStringLiteral("mc")).numero,
                counter(QStringLiteral("dati")).numero, {}};
        for (const char* k : {"00001", "00003", "00005", "00008", "00051", "00053"}) {
            const RecPianoConti r = account(QString::fromLatin1(k));
            s.progressivi[QString::fromLatin1(k)] = r.progdare - r.progavere + r.saldo * 1000;
        }
        return s;
    }
};

TEST_F(Movimento, WritesLinesPostingsAndInputImageInOrder)
{
    const EsitoMovimento e = registramovimentogenerico(testata(), griglia());
    ASSERT_EQ(e.stato, 0);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(e.numeroregistrazione, QStringLiteral("42"));
    EXPECT_EQ(e.righe, (std::vector<QString>{QStringLiteral("00000042"), QStringLiteral("00000043")}));
    EXPECT_EQ(e.immagini, (std::vector<QString>{QStringLiteral(" 11"), QStringLiteral(" 12")}));

    const auto linee = all<RecMovContabili>(QStringLiteral("mc"));
    ASSERT_EQ(linee.size(), 2u);
    const RecMovContabili& a = linee[0].second;
    EXPECT_EQ(linee[0].first, QStringLiteral("00000042"));
    EXPECT_EQ(a.sottoconto, QStringLiteral("00053"));
    EXPECT_EQ(a.dataregistrazione, QStringLiteral("20050315"));
    EXPECT_EQ(a.datadocumento, QStringLiteral("20050310"));
    EXPECT_EQ(a.numerodocumento, QStringLiteral("000012"));
    EXPECT_EQ(a.numeroregistrazione, QStringLiteral("42"));
    EXPECT_EQ(a.partita, QStringLiteral("0005320050310000012"));
    EXPECT_EQ(a.sottocontodata, QStringLiteral("0005320050315"));
    EXPECT_EQ(a.datanumero, QStringLiteral("20050315000012"));
    EXPECT_EQ(a.descrizione, QStringLiteral("Saldo acconto"));
    EXPECT_EQ(a.tiporegistrazione, QStringLiteral("mg"));
    EXPECT_EQ(a.dare, 150.5);
    EXPECT_EQ(a.avere, 0.0);
    const RecMovContabili& b = linee[1].second;
    EXPECT_EQ(linee[1].first, QStringLiteral("00000043"));
    EXPECT_EQ(b.sottoconto, QStringLiteral("00051"));
    EXPECT_EQ(b.numeroregistrazione, QStringLiteral("42"));
    EXPECT_EQ(b.descrizione, QStringLiteral("Saldo "));
    EXPECT_EQ(b.avere, 150.5);

    const auto tt = all<RecTt>(QStringLiteral("tt"));
    ASSERT_EQ(tt.size(), 2u);
    EXPECT_EQ(tt[0].first, QStringLiteral(" 11"));
    EXPECT_EQ(tt[0].second.numeroregistrazione, QStringLiteral("42"));
    EXPECT_EQ(tt[0].second.colonna1, QStringLiteral("Spese"));
    EXPECT_EQ(tt[0].second.colonna2, QStringLiteral("acconto"));
    EXPECT_EQ(tt[0].second.colonna3, QStringLiteral(" 150.5"));
    EXPECT_EQ(tt[0].second.colonna4, QStringLiteral(" 0"));
    EXPECT_EQ(tt[1].second.colonna1, QStringLiteral("Rossi"));
    EXPECT_EQ(tt[1].second.colonna3, QStringLiteral(" 0"));
    EXPECT_EQ(tt[1].second.colonna4, QStringLiteral(" 150.5"));

    EXPECT_EQ(counter(QStringLiteral("mc")).numero, 43);
    EXPECT_EQ(counter(QStringLiteral("dati")).numero, 12);
    for (const char* k : {"00053", "00003", "00008"}) {
        EXPECT_EQ(account(QString::fromLatin1(k)).progdare, 150.5) << k;
        EXPECT_EQ(account(QString::fromLatin1(k)).saldo, 150.5) << k;
    }
    for (const char* k : {"00051", "00001", "00005"})
        EXPECT_EQ(account(QString::fromLatin1(k)).progavere, 150.5) << k;
}

TEST_F(Movimento, TheRegistrationIsNamedByItsFirstLineAsWritten)
{
    RecMovContabili altra;
    altra.numeroregistrazione = QStringLiteral("7");
    put(QStringLiteral("mc"), QStringLiteral("00000042"), altra);
    const EsitoMovimento e = registramovimentogenerico(testata(), griglia());
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(e.numeroregistrazione, QStringLiteral("43"));
    const auto linee = all<RecMovContabili>(QStringLiteral("mc"));
    ASSERT_EQ(linee.size(), 3u);
    EXPECT_EQ(linee[0].second.numeroregistrazione, QStringLiteral("7")) << "the other registration is untouched";
    EXPECT_EQ(linee[1].first, QStringLiteral("00000043"));
    EXPECT_EQ(linee[2].first, QStringLiteral("00000044"));
    EXPECT_EQ(linee[1].second.numeroregistrazione, QStringLiteral("43"));
    EXPECT_EQ(linee[2].second.numeroregistrazione, QStringLiteral("43"));
    for (const auto& [k, r] : all<RecTt>(QStringLiteral("tt")))
        EXPECT_EQ(r.numeroregistrazione, QStringLiteral("43")) << qPrintable(k);
}

TEST_F(Movimento, DefaultsOfTheHeader)
{
    struct Case {
        const char* numero;
        const char* datadoc;
        const char* attesoNumero;
        const char* attesaData;
    };
    const Case cases[] = {
        {"", "", "000000", "20050315"},
        {"123456", "__/__/____", "123456", "20050315"},
        {"5", "__/__/2005", "000005", "20050315"},
        {"5", "01/12/2004", "000005", "20041201"},
    };
    for (const Case& c : cases) {
        TestataMovimento t = testata();
        t.numerodocumento = QString::fromLatin1(c.numero);
        t.datadocumento = QString::fromLatin1(c.datadoc);
        const RecMovContabili l = lineaMovimento(t, {QStringLiteral("Spese"), QString(), 1, 0});
        EXPECT_EQ(l.numerodocumento, QString::fromLatin1(c.attesoNumero)) << c.numero;
        EXPECT_EQ(l.datadocumento, QString::fromLatin1(c.attesaData)) << c.datadoc;
    }
    TestataMovimento t = testata();
    t.descrizione = QStringLiteral("Una descrizione di 25 car");
    const RecMovContabili l = lineaMovimento(t, {QStringLiteral("Spese"), QStringLiteral("dieci car."), 1, 0});
    EXPECT_EQ(l.descrizione, QStringLiteral("Una descrizione di 25 car dieci car."));
}

TEST_F(Movimento, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(TestataMovimento&, std::vector<RigaMovimento>&)> cambia;
        const char* messaggio;
        const char* titolo;
    };
    const std::vector<Case> cases = {
        {"unbalanced", [](auto&, auto& g) { g[7].avere = 150.49; }, "Dare 150,50 – Avere 150,49: differenza 0,01", "SBILANCIO"},
        {"amount without account after an account without amount",
         [](auto&, auto& g) {
             g[1] = {QStringLiteral("Spese"), QString(), 0, 0};
             g[9] = {QString(), QString(), 5, 0};
         },
         "E' STATO INSERITO UN IMPORTO MA NON IL CONTO", "Errore"},
        {"one blank is no account", [](auto&, auto& g) { g[9] = {QStringLiteral(" "), QString(), 0, 5}; },
         "E' STATO INSERITO UN IMPORTO MA NON IL CONTO", "Errore"},
        {"both sides", [](auto&, auto& g) { g[3].avere = 1; }, "E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE",
         "Errore"},
        {"another year", [](auto& t, auto&) { t.dataregistrazione = QStringLiteral("15/03/2004"); },
         "L'anno inserito non corrisponde all'anno di lavoro", "Errore"},
        {"invalid registration date", [](auto& t, auto&) { t.dataregistrazione = QStringLiteral("30/02/2005"); },
         "La data inserita non è valida", "Errore"},
        {"empty registration date", [](auto& t, auto&) { t.dataregistrazione = QStringLiteral("__/__/2005"); },
         "La data inserita non è valida", "Errore"},
        {"invalid document date", [](auto& t, auto&) { t.datadocumento = QStringLiteral("31/04/2005"); },
         "La data inserita non è valida", "Errore"},
        {"account no longer there", [](auto&, auto& g) { g[7].conto = QStringLiteral("Neri"); },
         "Lettura non riuscita: il conto \"Neri\" della riga 8 non risulta registrato. L'operazione non è stata eseguita.",
         "Errore"},
        {"account renamed into a mastro's name",
         [this](auto&, auto& g) {
             putAccount(QStringLiteral("00003"), QStringLiteral("m"), QStringLiteral("00003"), QString(),
                        QStringLiteral("Costi"));
             g[3].conto = QStringLiteral("Costi");
         },
         "Il conto \"Costi\" della riga 4 è un mastro o un conto: non può ricevere movimenti.", "Errore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->clear();
        TestataMovimento t = testata();
        auto g = griglia();
        c.cambia(t, g);
        const Stato prima = stato();
        const EsitoMovimento e = registramovimentogenerico(t, g);
        EXPECT_EQ(e.stato, -1);
        EXPECT_TRUE(e.righe.empty());
        EXPECT_EQ(stato(), prima);
        ASSERT_FALSE(fake->messages().empty());
        EXPECT_EQ(fake->messages().back(), QString::fromUtf8(c.messaggio));
        EXPECT_EQ(fake->events.back().title, QString::fromLatin1(c.titolo));
    }
}

TEST_F(Movimento, WhatPassesTheCheck)
{
    struct Case {
        const char* name;
        double dare, avere;
        std::size_t righe;
    };
    const Case cases[] = {
        {"under half a cent", 100.0, 99.996, 2},
        {"balanced", 100.0, 100.0, 2},
        {"empty grid", 0.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->clear();
        std::vector<RigaMovimento> g(100);
        if (c.righe) {
            g[0] = {QStringLiteral("Spese"), QString(), c.dare, 0};
            g[1] = {QStringLiteral(" "), QString(), 0, 0};  // skipped
            g[2] = {QStringLiteral("Rossi"), QString(), 0, c.avere};
        }
        const auto contatore = counter(QStringLiteral("mc")).numero;
        const auto dati = counter(QStringLiteral("dati")).numero;
        const EsitoMovimento e = registramovimentogenerico(testata(), g);
        EXPECT_EQ(e.stato, 0);
        EXPECT_TRUE(fake->events.empty());
        EXPECT_EQ(e.righe.size(), c.righe);
        EXPECT_EQ(counter(QStringLiteral("mc")).numero, contatore + std::int32_t(c.righe));
        EXPECT_EQ(counter(QStringLiteral("dati")).numero, dati + std::int32_t(c.righe));
    }
}

TEST_F(Movimento, AFailureAtAnyWriteLeavesNothing)
{
    std::vector<RigaMovimento> g(100);
    g[0] = {QStringLiteral("Spese"), QString(), 100, 0};
    g[1] = {QStringLiteral("Verdi"), QString(), 0, 60};
    g[2] = {QStringLiteral("Rossi"), QString(), 0, 40};
    const Stato prima = stato();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registramovimentogenerico(testata(), g);
        },
        [&](const EsitoMovimento& e, bool scattato) {
            if (!scattato) {
                EXPECT_EQ(e.stato, 0);
                EXPECT_EQ(e.righe.size(), 3u);
                return;
            }
            EXPECT_NE(e.stato, 0);
            EXPECT_TRUE(e.righe.empty());
            EXPECT_EQ(stato(), prima);
            EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Operazione non completata")));
        });
    // Three lines, nine postings, three images and their two counters, each
    // written once.
    EXPECT_GE(fallite, 3 + 9 + 3 + 2);
}

TEST_F(Movimento, AnInputImageNumberBeyondItsKeyIsRefused)
{
    putCounter(QStringLiteral("dati"), std::int32_t(kMassimaChiaveRegistro));
    const Stato prima = stato();
    const EsitoMovimento e = registramovimentogenerico(testata(), griglia());
    EXPECT_NE(e.stato, 0);
    EXPECT_EQ(stato(), prima);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Il progressivo \"dati\" ha superato il numero massimo 9999999.")));
}

TEST(AltraValuta, ConvertsEveryAmountOnce)
{
    struct Case {
        const char* name;
        Edition edizione;
        double fattore;
        std::vector<double> dare, avere;
        std::vector<double> dareAttesi, avereAttesi;
        const char* sbilancio;  // "" when the converted grid balances
    };
    const std::vector<Case> cases = {
        {"Lire to Euro", Edition::Euro, 1936.27, {1000, 1000, 0}, {0, 0, 2000}, {0.52, 0.52, 0}, {0, 0, 1.03}, "0,01"},
        {"negative keeps its sign", Edition::Euro, 1936.27, {-1000, 0}, {0, -1000}, {-0.52, 0}, {0, -0.52}, ""},
        {"factor 0 is 1", Edition::Euro, 0, {1000.555, 0}, {0, 1000.555}, {1000.56, 0}, {0, 1000.56}, ""},
        {"Euro to Lire", Edition::Lire, 1936.27, {0.01, 0.01, 0}, {0, 0, 0.02}, {19, 19, 0}, {0, 0, 39}, " 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeUi fake;
        ImmissioneAltraValuta m(c.edizione);
        EXPECT_FALSE(m.registraAbilitato());
        EXPECT_TRUE(m.convertiAbilitato());
        std::vector<double> dare = c.dare, avere = c.avere;
        ASSERT_TRUE(m.converti(dare, avere, c.fattore));
        EXPECT_EQ(dare, c.dareAttesi);
        EXPECT_EQ(avere, c.avereAttesi);
        EXPECT_TRUE(m.registraAbilitato());
        EXPECT_FALSE(m.convertiAbilitato());
        EXPECT_FALSE(m.converti(dare, avere, c.fattore)) << "converted once";
        EXPECT_EQ(dare, c.dareAttesi);

        std::vector<QString> conti;
        for (size_t i = 0; i < dare.size(); ++i)
            conti.push_back(QStringLiteral("Conto"));
        const EsitoGriglia g = controllagriglia(conti, dare, avere, c.edizione);
        EXPECT_EQ(g.sbilancio, QString::fromLatin1(c.sbilancio));
        m.registrato();
        EXPECT_FALSE(m.registraAbilitato());
        EXPECT_TRUE(m.convertiAbilitato());
    }
}

TEST(AltraValuta, AnAmountThatDoesNotFitConvertsNothing)
{
    test::FakeUi fake;
    ImmissioneAltraValuta m(Edition::Lire);
    std::vector<double> dare{1, 900000000000000}, avere{0, 0};
    EXPECT_FALSE(m.converti(dare, avere, 1936.27));
    EXPECT_EQ(dare, (std::vector<double>{1, 900000000000000}));
    EXPECT_FALSE(m.convertito());
    EXPECT_FALSE(fake.messages().empty());
}

}  // namespace
