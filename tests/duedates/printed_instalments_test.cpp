#include "duedates/duedates.h"

#include "core/archives.h"
#include "printing/field_codes.h"
#include "support/books_fixture.h"

using namespace lumera;
using bookstest::Books;

namespace {

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

class InstalmentsOnTheLayout : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        putCondition(QStringLiteral("0001"), QStringLiteral("A vista"), QStringLiteral("rd"), 0, 0);
        putCondition(QStringLiteral("0002"), QStringLiteral("RB 30-60-90"), QStringLiteral("rb"), 3, 1);
        putCondition(QStringLiteral("0003"), QStringLiteral("Descrittiva"), QString(), 2, 1);
    }

    // The instalments in the print state, as the document print puts them.
    static StatoStampa stato(const RateStampate& r)
    {
        StatoStampa s;
        s.daterate = r.date;
        s.importirate = r.importi;
        return s;
    }
    static QString campo(const char* codice, const StatoStampa& s)
    {
        return valorecampo(QString::fromLatin1(codice), s).testo;
    }
};

TEST_F(InstalmentsOnTheLayout, AtSight)
{
    const StatoStampa s =
        stato(calcolarate(QStringLiteral("A vista"), QStringLiteral("15/03/2005"), Money::fromUnits(172), Edition::Euro));
    EXPECT_EQ(campo("173", s), QStringLiteral("a vista") + sp(3));
    EXPECT_EQ(campo("177", s), sp(11) + QStringLiteral("172"));
    EXPECT_EQ(campo("181", s), sp(8) + QStringLiteral("172,00"));
    for (const char* c : {"174", "175", "176", "178", "179", "180", "182", "183", "184"})
        EXPECT_EQ(campo(c, s).trimmed(), QString()) << c;
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(InstalmentsOnTheLayout, ThreeInstalmentsAreTheRegisteredOnes)
{
    const StatoStampa s = stato(
        calcolarate(QStringLiteral("RB 30-60-90"), QStringLiteral("15/03/2005"), Money::fromUnits(100), Edition::Euro));
    EXPECT_EQ(campo("173", s), QStringLiteral("15/04/2005"));
    EXPECT_EQ(campo("174", s), QStringLiteral("15/05/2005"));
    EXPECT_EQ(campo("175", s), QStringLiteral("15/06/2005"));
    EXPECT_EQ(campo("176", s), sp(10));
    EXPECT_EQ(campo("181", s), sp(9) + QStringLiteral("33,34"));
    EXPECT_EQ(campo("182", s), sp(9) + QStringLiteral("33,33"));
    EXPECT_EQ(campo("183", s), sp(9) + QStringLiteral("33,33"));
    EXPECT_EQ(campo("184", s), sp(14));
    EXPECT_EQ(campo("177", s), sp(12) + QStringLiteral("33"));
}

TEST_F(InstalmentsOnTheLayout, NoInstalments)
{
    struct Caso { const char* condizione; const char* data; };
    const Caso casi[] = {
        {"", "15/03/2005"},             // no condition
        {"Descrittiva", "15/03/2005"},  // a description only
        {"A vista", "31/02/2005"},      // no such day
        {"A vista", ""},
    };
    for (const Caso& c : casi) {
        const RateStampate r = calcolarate(QString::fromLatin1(c.condizione), QString::fromLatin1(c.data),
                                           Money::fromUnits(50), Edition::Euro);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(r.date[std::size_t(i)], QString()) << c.condizione << " " << c.data;
            EXPECT_EQ(r.importi[std::size_t(i)], Money()) << c.condizione;
        }
    }
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(InstalmentsOnTheLayout, MissingConditionWarnsAndPrintsNone)
{
    const RateStampate r =
        calcolarate(QStringLiteral("Bonifico 120 gg"), QStringLiteral("15/03/2005"), Money::fromUnits(50), Edition::Euro);
    EXPECT_EQ(r.date[1], QString());
    EXPECT_EQ(r.importi[1], Money());
    ASSERT_EQ(fake->events.size(), 2u);
    EXPECT_EQ(fake->events[0].kind, test::UiEvent::Beep);
    EXPECT_EQ(fake->events[1].text, QStringLiteral("La condizione di pagamento Bonifico 120 gg non risulta più registrata"));
    EXPECT_EQ(fake->events[1].title, QStringLiteral("Attenzione"));
    EXPECT_EQ(fake->events[1].icon, Icon::Exclamation);
}

// Without "cpag" the open is reported once and nothing prints.
TEST_F(InstalmentsOnTheLayout, UnreadableConditionsPrintNone)
{
    const Contesto& c = contesto();
    ASSERT_EQ(VmxKill(nomeArchivio(c.sessione.cartelladati, QStringLiteral("cpag"), c.sessione.annolavoro,
                                   c.sessione.codiceazienda)),
              VmxOk);
    const RateStampate r =
        calcolarate(QStringLiteral("A vista"), QStringLiteral("15/03/2005"), Money::fromUnits(50), Edition::Euro);
    EXPECT_EQ(r.date[1], QString());
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_TRUE(fake->messages()[0].contains(QStringLiteral("codici pag.")));
}

}  // namespace
