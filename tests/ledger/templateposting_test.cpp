#include "ledger/templateposting.h"

#include "support/books_fixture.h"

#include <functional>

using namespace lumera;
using bookstest::Books;

namespace {

class TemplatePosting : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        createArchives({"mc", "tt"});
        putCounter(QStringLiteral("mc"), 56);
        putCounter(QStringLiteral("dati"), 3);
    }

    static TestataMovimento testata(const QString& numerodocumento = {})
    {
        TestataMovimento t;
        t.dataregistrazione = QStringLiteral("15/03/2005");
        t.numerodocumento = numerodocumento;
        t.descrizione = QStringLiteral("Affitto");
        t.annolavoro = QStringLiteral("2005");
        return t;
    }
    // A template on rows 2 and 5, the amounts typed.
    static std::array<RigaMovimento, kRigheSchema> righe(double importo)
    {
        SchemaCausale s;
        s.righe[1] = {QStringLiteral("Spese"), QStringLiteral("marzo"), Lato::Dare};
        s.righe[4] = {QStringLiteral("Rossi"), QString(), Lato::Avere};
        auto r = righeDaSchema(s);
        r[1].dare = importo;
        r[4].avere = importo;
        return r;
    }
    std::vector<QString> chiaviMc() { return keysOf(QStringLiteral("mc")); }
};

TEST_F(TemplatePosting, WritesTheRowsInOrderAsAGenericMovement)
{
    const EsitoMovimento e = registradaschema(testata(), righe(150.5));
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(e.numeroregistrazione, QStringLiteral("57"));
    const auto linee = all<RecMovContabili>(QStringLiteral("mc"));
    ASSERT_EQ(linee.size(), 2u);
    EXPECT_EQ(linee[0].first, QStringLiteral("00000057")) << "the first key is the registration number";
    EXPECT_EQ(linee[0].second.sottoconto, QStringLiteral("00053"));
    EXPECT_EQ(linee[0].second.dare, 150.5);
    EXPECT_EQ(linee[0].second.descrizione, QStringLiteral("Affitto marzo"));
    EXPECT_EQ(linee[1].first, QStringLiteral("00000058"));
    EXPECT_EQ(linee[1].second.sottoconto, QStringLiteral("00051"));
    EXPECT_EQ(linee[1].second.avere, 150.5);
    for (const auto& [k, l] : linee) {
        EXPECT_EQ(l.numeroregistrazione, QStringLiteral("57"));
        EXPECT_EQ(l.numerodocumento, QStringLiteral("000000")) << "an empty document number";
        EXPECT_EQ(l.tiporegistrazione, QStringLiteral("mg"));
    }
    const auto tt = all<RecTt>(QStringLiteral("tt"));
    ASSERT_EQ(tt.size(), 2u);
    EXPECT_EQ(tt[0].second.colonna1, QStringLiteral("Spese"));
    EXPECT_EQ(tt[0].second.colonna3, QStringLiteral(" 150.5"));
    EXPECT_EQ(tt[0].second.colonna4, QStringLiteral(" 0"));
    EXPECT_EQ(tt[1].second.colonna3, QStringLiteral(" 0"));
    EXPECT_EQ(tt[1].second.colonna4, QStringLiteral(" 150.5"));
    EXPECT_EQ(account(QStringLiteral("00053")).progdare, 150.5);
    EXPECT_EQ(account(QStringLiteral("00008")).progdare, 150.5) << "its conto too";
    EXPECT_EQ(account(QStringLiteral("00051")).progavere, 150.5);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(TemplatePosting, RefusesBeforeWritingAnything)
{
    struct Caso {
        const char* nome;
        std::function<void(std::array<RigaMovimento, kRigheSchema>&)> cambia;
        int stato;
        const char* titolo;
        const char* messaggio;
    };
    const Caso casi[] = {
        // A row whose side is neither Dare nor Avere has no amount box.
        {"no amount", [](auto& r) { r[4].avere = 0; }, -1, "Errore", "E' STATO INSERITO UN CONTO MA NON L'IMPORTO"},
        {"unbalanced", [](auto& r) { r[4].avere = 150.49; }, -1, "SBILANCIO", ""},
        {"renamed account", [](auto& r) { r[1].conto = QStringLiteral("Spese varie"); }, kContoNonPiuRegistrato, "Errore",
         "Un conto (Spese varie) non risulta più registrato nel piano dei conti"},
        {"now a mastro's name", [](auto& r) { r[4].conto = QStringLiteral("Conto 00003"); }, kContoNonPiuRegistrato, "Errore",
         "Un conto (Conto 00003) non risulta più registrato nel piano dei conti"},
    };
    for (const Caso& c : casi) {
        fake->clear();
        auto r = righe(150.5);
        c.cambia(r);
        const EsitoMovimento e = registradaschema(testata(), r);
        EXPECT_EQ(e.stato, c.stato) << c.nome;
        EXPECT_TRUE(bookstest::shown(*fake, QString::fromUtf8(c.messaggio))) << c.nome;
        ASSERT_FALSE(fake->events.empty()) << c.nome;
        EXPECT_EQ(fake->events.back().title, QString::fromLatin1(c.titolo)) << c.nome;
        EXPECT_TRUE(chiaviMc().empty()) << c.nome;
        EXPECT_EQ(counter(QStringLiteral("mc")).numero, 56) << c.nome;
        EXPECT_EQ(account(QStringLiteral("00053")).progdare, 0.0) << c.nome;
    }
}

TEST_F(TemplatePosting, TwoRowsOnOneAccountPostTwice)
{
    SchemaCausale s;
    s.righe[0] = {QStringLiteral("Spese"), QString(), Lato::Dare};
    s.righe[1] = {QStringLiteral("Spese"), QString(), Lato::Dare};
    s.righe[2] = {QStringLiteral("Bianchi"), QString(), Lato::Avere};
    auto r = righeDaSchema(s);
    r[0].dare = 10;
    r[1].dare = 5.25;
    r[2].avere = 15.25;
    const EsitoMovimento e = registradaschema(testata(QStringLiteral("12")), r);
    ASSERT_EQ(e.stato, 0);
    EXPECT_EQ(chiaviMc().size(), 3u);
    EXPECT_EQ(account(QStringLiteral("00053")).progdare, 15.25);
    EXPECT_EQ(all<RecMovContabili>(QStringLiteral("mc"))[0].second.numerodocumento, QStringLiteral("000012"));
}

}  // namespace
