#include "duedates/duedates.h"

#include "core/dates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumera;

namespace {

CondizioneScadenze cond(const char* tipo, int rate, int prima, int giorno = 0, int agosto = 0, int salta = 0)
{
    CondizioneScadenze c;
    c.tipopagamento = QString::fromLatin1(tipo);
    c.numerorate = rate;
    c.primarata = prima;
    c.giornoscadenza = giorno;
    c.regolaagosto = agosto;
    c.saltaagosto = salta;
    return c;
}

std::vector<QString> shownDates(const PianoScadenze& p)
{
    std::vector<QString> out;
    for (const auto& r : p.rate)
        out.push_back(mostradata(r.datascadenza));
    return out;
}

std::vector<QString> texts(std::initializer_list<const char*> l)
{
    std::vector<QString> out;
    for (const char* s : l)
        out.push_back(QString::fromLatin1(s));
    return out;
}

}  // namespace

TEST(DueDateSchedule, DatesOfTheWorkedExamples)
{
    struct Case {
        const char* name;
        const char* document;  // yyyymmdd
        CondizioneScadenze condition;
        std::vector<QString> due;
    };
    const std::vector<Case> cases = {
        {"monthly, document day", "20050115", cond("rd", 3, 1), texts({"15/02/2005", "15/03/2005", "15/04/2005"})},
        {"day 31 capped to February", "20050131", cond("rd", 1, 1), texts({"28/02/2005"})},
        {"leap February", "20040131", cond("rd", 1, 1), texts({"29/02/2004"})},
        {"running day carried and capped", "20050131", cond("rd", 3, 1), texts({"28/02/2005", "31/03/2005", "30/04/2005"})},
        {"month end leap", "20160115", cond("rd", 1, 1, 30), texts({"29/02/2016"})},
        {"month end common", "20150115", cond("rd", 1, 1, 30), texts({"28/02/2015"})},
        {"month end 2100 not leap", "21000115", cond("rd", 1, 1, 30), texts({"28/02/2100"})},
        {"month end over three months", "20050310", cond("rb", 3, 1, 30), texts({"30/04/2005", "31/05/2005", "30/06/2005"})},
        {"due day 10, before", "20050305", cond("rd", 1, 1, 10), texts({"10/04/2005"})},
        {"due day 10, after", "20050325", cond("rd", 1, 1, 10), texts({"10/05/2005"})},
        {"due day 15, three", "20050120", cond("rd", 3, 1, 15), texts({"15/03/2005", "15/04/2005", "15/05/2005"})},
        {"due day 15 past the 15th", "20040520", cond("rd", 2, 1, 15), texts({"15/07/2004", "15/08/2004"})},
        {"due day 20 in December", "20051125", cond("rd", 1, 1, 20), texts({"20/01/2006"})},
        {"skip August", "20050615", cond("rd", 3, 1, 0, 0, 1), texts({"15/07/2005", "15/09/2005", "15/10/2005"})},
        {"due day moves into August", "20050620", cond("rd", 1, 1, 10, 0, 1), texts({"10/08/2005"})},
        {"August at month end", "20050710", cond("rd", 1, 1, 0, 1), texts({"31/08/2005"})},
        {"August at month end, day restored", "20050705", cond("rd", 2, 1, 10, 1), texts({"31/08/2005", "10/09/2005"})},
        {"August at month end, day 0", "20050710", cond("rd", 3, 1, 0, 1), texts({"31/08/2005", "10/09/2005", "10/10/2005"})},
        {"August to the 15th", "20050630", cond("rd", 3, 1, 0, 2), texts({"30/07/2005", "15/09/2005", "30/09/2005"})},
        {"August to the 15th, next before it", "20040610", cond("rd", 3, 1, 0, 2), texts({"10/07/2004", "15/09/2004", "10/09/2004"})},
        {"December to the 15th", "20051020", cond("rd", 2, 2, 0, 2), texts({"15/01/2006", "20/01/2006"})},
        {"five months on", "20051115", cond("rd", 1, 5), texts({"15/04/2006"})},
        {"four instalments over the year end", "20051031", cond("rb", 4, 1), texts({"30/11/2005", "31/12/2005", "31/01/2006", "28/02/2006"})},
    };
    for (const auto& c : cases) {
        const PianoScadenze p = pianoscadenze(Money::fromUnits(100), QString::fromLatin1(c.document), c.condition);
        EXPECT_EQ(shownDates(p), c.due) << c.name;
        EXPECT_EQ(p.tipopagamento, c.condition.tipopagamento) << c.name;
    }
}

TEST(DueDateSchedule, AmountsCutToTheCentFirstTakesTheRest)
{
    struct Case { double total; int rate; std::vector<double> amounts; Edition ed; };
    const std::vector<Case> cases = {
        {100.00, 3, {33.34, 33.33, 33.33}, Edition::Euro},
        {0.01, 2, {0.01, 0.00}, Edition::Euro},
        {100.00, 1, {100.00}, Edition::Euro},
        {1234.57, 4, {308.65, 308.64, 308.64, 308.64}, Edition::Euro},
        {10.00, 3, {3.34, 3.33, 3.33}, Edition::Euro},
        {99.99, 4, {25.02, 24.99, 24.99, 24.99}, Edition::Euro},
        {200.00, 3, {66.68, 66.66, 66.66}, Edition::Euro},
        {100000, 3, {33334, 33333, 33333}, Edition::Lire},
        {100001, 2, {50001, 50000}, Edition::Lire},
    };
    for (const auto& c : cases) {
        const PianoScadenze p = pianoscadenze(Money::fromDouble(c.total), QStringLiteral("20050115"),
                                              cond("rb", c.rate, 1), c.ed);
        ASSERT_EQ(p.rate.size(), c.amounts.size()) << c.total;
        Money sum;
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            EXPECT_EQ(p.rate[i].importo, Money::fromDouble(c.amounts[i])) << c.total << " instalment " << i + 1;
            EXPECT_EQ(p.importi[i + 1], p.rate[i].importo);
            sum += p.rate[i].importo;
        }
        for (std::size_t i = c.amounts.size() + 1; i < 5; ++i)
            EXPECT_TRUE(p.importi[i].isZero());
        EXPECT_EQ(sum, Money::fromDouble(c.total)) << "instalments add up to the total";
    }
}

TEST(DueDateSchedule, AVistaNegativeAndDescriptionOnly)
{
    // "A vista": one item for the whole amount on the document date, whatever the rules.
    for (const auto& c : {cond("rd", 0, 0, 30, 1, 1), cond("rb", 0, 0, 10, 2, 0)}) {
        const PianoScadenze p = pianoscadenze(Money::fromUnits(250), QStringLiteral("20050815"), c);
        ASSERT_EQ(p.rate.size(), 1u);
        EXPECT_EQ(p.rate[0].datascadenza, QStringLiteral("20050815"));
        EXPECT_EQ(p.rate[0].importo, Money::fromUnits(250));
        for (const Money& a : p.importi)
            EXPECT_TRUE(a.isZero());
    }
    // A credit note on a 3-instalment bank-receipt condition: one direct-remittance item.
    const PianoScadenze neg = pianoscadenze(Money::fromUnits(-100), QStringLiteral("20050120"), cond("rb", 3, 1, 15));
    EXPECT_EQ(neg.tipopagamento, QStringLiteral("rd"));
    EXPECT_EQ(neg.numerorate, 0);
    ASSERT_EQ(neg.rate.size(), 1u);
    EXPECT_EQ(neg.rate[0].importo, Money::fromUnits(-100));
    EXPECT_EQ(neg.rate[0].datascadenza, QStringLiteral("20050120"));
    // A condition that is a description only gives nothing.
    const PianoScadenze none = pianoscadenze(Money::fromUnits(100), QStringLiteral("20050120"), cond("", 3, 1));
    EXPECT_TRUE(none.rate.empty());
    // More than four instalments count as four, and still add up.
    const PianoScadenze many = pianoscadenze(Money::fromUnits(100), QStringLiteral("20050120"), cond("rd", 9, 1));
    ASSERT_EQ(many.rate.size(), 4u);
    EXPECT_EQ(many.rate[0].importo + many.rate[1].importo * 3, Money::fromUnits(100));
}

TEST(PrintedInstalments, AreTheRegisteredOnes)
{
    struct Case {
        const char* name;
        double total;
        const char* document;  // dd/mm/yyyy
        CondizioneScadenze condition;
        std::vector<QString> dates;
        std::vector<double> amounts;
    };
    const std::vector<Case> cases = {
        {"three instalments", 100, "31/01/2004", cond("rd", 3, 1), texts({"29/02/2004", "31/03/2004", "30/04/2004"}), {33.34, 33.33, 33.33}},
        {"past the 15th", 50, "20/05/2004", cond("rb", 2, 1, 15), texts({"15/07/2004", "15/08/2004"}), {25, 25}},
        {"past the 20th", 50, "25/05/2004", cond("rb", 1, 1, 20), texts({"20/07/2004"}), {50}},
        {"a vista", 80, "10/06/2004", cond("rd", 0, 0), texts({"a vista"}), {80}},
        {"credit note", -80, "10/06/2004", cond("rb", 3, 1), texts({"a vista"}), {-80}},
        {"description only", 80, "10/06/2004", cond("", 3, 1), {}, {}},
    };
    for (const auto& c : cases) {
        const RateStampate r = ratestampate(Money::fromDouble(c.total), QString::fromLatin1(c.document), c.condition);
        for (std::size_t i = 1; i <= 4; ++i) {
            const bool used = i <= c.dates.size();
            EXPECT_EQ(r.date[i], used ? c.dates[i - 1] : QString()) << c.name << " " << i;
            EXPECT_EQ(r.importi[i], used ? Money::fromDouble(c.amounts[i - 1]) : Money()) << c.name << " " << i;
        }
        // The same schedule the registration writes.
        const PianoScadenze p = pianoscadenze(Money::fromDouble(c.total), datainversa(QString::fromLatin1(c.document)), c.condition);
        for (std::size_t i = 0; p.numerorate > 0 && i < p.rate.size(); ++i) {
            EXPECT_EQ(r.date[i + 1], mostradata(p.rate[i].datascadenza)) << c.name;
        }
    }
}
