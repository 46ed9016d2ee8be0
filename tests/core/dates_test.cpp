#include "core/dates.h"

#include "core/context.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumera;
using lumera::test::FakeUi;

namespace {

struct CheckCase {
    const char* input;
    bool valid;
    const char* after;  // the argument afterwards
};

void runChecks(bool (*check)(QString&), const std::vector<CheckCase>& cases)
{
    for (const auto& c : cases) {
        FakeUi fake;
        QString data = QString::fromUtf8(c.input);
        EXPECT_EQ(check(data), c.valid) << c.input;
        EXPECT_EQ(data, QString::fromUtf8(c.after)) << c.input;
        if (c.valid) {
            EXPECT_TRUE(fake.events.empty()) << c.input;
        } else {
            ASSERT_EQ(fake.messages().size(), 1u) << c.input;
            EXPECT_EQ(fake.messages()[0], QStringLiteral("La data inserita non è valida"));
            EXPECT_EQ(fake.events.back().title, QStringLiteral("Errore"));
            EXPECT_EQ(fake.events.back().icon, Icon::Exclamation);
            EXPECT_EQ(fake.beeps(), 1) << c.input;
        }
    }
}

class Dates : public ::testing::Test {
protected:
    void SetUp() override { contesto().sessione.annolavoro = QStringLiteral("2004"); }
    test::ContestoProtetto contestoProtetto;
};

}  // namespace

TEST_F(Dates, ControllaDataInTheWorkingYear)
{
    runChecks(controlladata, {
        {"29/02/2004", true, "29/02/2004"},
        {"31/05/2004", true, "31/05/2004"},
        {"01/01/2004", true, "01/01/2004"},
        {"31/12/2004", true, "31/12/2004"},
        {"01.02.2004", true, "01.02.2004"},
        {"01-02-2004", true, "01-02-2004"},
        {"31/04/2004", false, "31/04/2004"},
        {"31/06/2004", false, "31/06/2004"},
        {"31/09/2004", false, "31/09/2004"},
        {"31/11/2004", false, "31/11/2004"},
        {"30/02/2004", false, "30/02/2004"},
        {"29/02/2003", false, "29/02/2003"},
        {"15/06/2003", false, "15/06/2003"},
        {"32/01/2004", false, "32/01/2004"},
        {"01/13/2004", false, "01/13/2004"},
        {"1/02/2004", false, "1/02/2004"},
        // Pieces that are not all digits.
        {" 1/02/2004", false, " 1/02/2004"},
        {"1a/02/2004", false, "1a/02/2004"},
        {"01/ 2/2004", false, "01/ 2/2004"},
        {"01/02/ 004", false, "01/02/ 004"},
        // Empty masks and texts that read as 0 are emptied; the working-year mask is not.
        {"__/__/__", false, ""},
        {"__/__/____", false, ""},
        {"__/__/2004", false, "__/__/2004"},
        {"", false, ""},
        {"0", false, ""},
        {"00/00/0000", false, ""},
        {"abc", false, ""},
    });
}

TEST_F(Dates, ControllaDataLiberaFrom1950To2050)
{
    runChecks(controlladatalibera, {
        {"29/02/2000", true, "29/02/2000"},
        {"29/02/2024", true, "29/02/2024"},
        {"29/02/1996", true, "29/02/1996"},
        {"01/01/1950", true, "01/01/1950"},
        {"31/12/2050", true, "31/12/2050"},
        {"15/06/2003", true, "15/06/2003"},
        {"01.02.2004", true, "01.02.2004"},
        {"29/02/2003", false, "29/02/2003"},
        {"30/02/2004", false, "30/02/2004"},
        {"31/12/1949", false, "31/12/1949"},
        {"01/01/2051", false, "01/01/2051"},
        {"1a/02/2004", false, "1a/02/2004"},
        {" 1/02/2004", false, " 1/02/2004"},
        {"__/__/____", false, ""},
    });
}

TEST_F(Dates, WorkingYearThatIsNotANumberRefusesEveryDate)
{
    contesto().sessione.annolavoro = QString();
    FakeUi fake;
    QString d = QStringLiteral("01/01/2004");
    EXPECT_FALSE(controlladata(d));
    EXPECT_EQ(fake.messages().size(), 1u);
}

TEST(DateCalendar, GregorianLeapYearsAndMonthLengths)
{
    const std::vector<std::pair<int, bool>> years = {
        {1900, false}, {1996, true}, {2000, true}, {2003, false}, {2004, true}, {2100, false}, {2400, true}};
    for (auto [y, leap] : years) {
        EXPECT_EQ(annoBisestile(y), leap) << y;
        EXPECT_EQ(giorniNelMese(2, y), leap ? 29 : 28) << y;
    }
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int mm = 1; mm <= 12; ++mm)
        EXPECT_EQ(giorniNelMese(mm, 2005), days[mm - 1]) << mm;
    EXPECT_EQ(giorniNelMese(0, 2005), 0);
    EXPECT_EQ(giorniNelMese(13, 2005), 0);
}

TEST(DateConversions, CutByPosition)
{
    struct Case { QString (*f)(const QString&); const char* in; const char* out; };
    const std::vector<Case> cases = {
        {datainversa, "25/12/2004", "20041225"},
        {datadiritta, "20041225", "25122004"},
        {formattadata, "25122004", "25/12/2004"},
        {formattadatabreve, "25122004", "25/12/04"},
        {formattadatabreve, "251204", "25/12/04"},
        {mostradata, "20041225", "25/12/2004"},
        {mostradata, "abcdefgh", "gh/ef/abcd"},
        {mostradata, "", "//"},
        {mostradata, "2004122", "22/12/2004"},
        {datainversa, "", ""},
        {datadiritta, "", ""},
        {formattadata, "", "//"},
        {formattadatabreve, "", "//"},
        {datadiritta, "0", "00"},
        {datainversa, "01.02.2004", "20040201"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.f(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(DateConversions, InvertedDatesCompareAsTextInTimeOrder)
{
    // The print guards and the registers compare stored dates as text.
    const char* inTimeOrder[] = {"", "01/01/1950", "31/12/2003", "01/01/2004", "30/11/2004", "01/12/2004",
                                 "25/12/2004", "01.01.2005"};
    for (std::size_t i = 1; i < std::size(inTimeOrder); ++i)
        EXPECT_LT(datainversa(QString::fromLatin1(inTimeOrder[i - 1])), datainversa(QString::fromLatin1(inTimeOrder[i])))
            << inTimeOrder[i - 1] << " before " << inTimeOrder[i];
}

TEST(DateEntry, ADateNeverEntered)
{
    struct Case { const char* testo; const char* maschera; bool vuota; };
    const Case cases[] = {
        {"", "", true},
        {"   ", "", true},
        {"__/__/__", "", true},
        {"__/__/____", "__/__/2004", true},
        {"__/__/2004", "__/__/2004", true},
        // The working-year mask counts only when the caller names it.
        {"__/__/2004", "", false},
        {"__/__/2003", "__/__/2004", false},
        {"1_/__/2004", "__/__/2004", false},
        {"01/02/2004", "__/__/2004", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataNonInserita(QString::fromLatin1(c.testo), QString::fromLatin1(c.maschera)), c.vuota)
            << '"' << c.testo << "\" with \"" << c.maschera << '"';
}

TEST(DateEntry, TheFormsAnEmptyBoxTakes)
{
    // What a masked box gives when nothing was typed: displayText() shows the
    // underscores, text() strips them to the bare separators.
    struct Case { const char* testo; bool vuota; bool soloMaschera; };
    const Case cases[] = {
        {"//", true, false},          {"__/__/____", true, true}, {"__/__/__", true, false},
        {"", true, false},            {"/ /", false, false},      {"01//2004", false, false},
        {"__/__/____ ", false, false}, {"1_/__/____", false, false},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.testo);
        EXPECT_EQ(dataNonInserita(t), c.vuota) << '"' << c.testo << '"';
        EXPECT_EQ(soloMascheraNuda(t), c.soloMaschera) << '"' << c.testo << '"';
    }
    EXPECT_TRUE(soloMascheraNuda(mascheraNuda()));
}

TEST(DateEntry, AnEmptyDateBecomesToday)
{
    const QString oggi = QStringLiteral("20/03/2004"), maschera = QStringLiteral("__/__/2004");
    struct Case { const char* testo; const char* senzaMaschera; const char* conMaschera; };
    const Case cases[] = {
        {"", "20/03/2004", "20/03/2004"},
        {"//", "20/03/2004", "20/03/2004"},
        {"__/__/____", "20/03/2004", "20/03/2004"},
        // The working-year mask is empty only where the caller says so.
        {"__/__/2004", "__/__/2004", "20/03/2004"},
        // Anything typed stays, even a wrong date: its caller checks it.
        {"05/06/2001", "05/06/2001", "05/06/2001"},
        {"3_/__/2004", "3_/__/2004", "3_/__/2004"},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.testo);
        EXPECT_EQ(dataLasciata(t, oggi), QString::fromLatin1(c.senzaMaschera)) << '"' << c.testo << '"';
        EXPECT_EQ(dataLasciata(t, maschera, oggi), QString::fromLatin1(c.conMaschera)) << '"' << c.testo << '"';
    }
}

TEST(DateEntry, TheYearOfTheSilentCheck)
{
    struct Case { const char* data; const char* anno; bool valida; };
    const Case cases[] = {
        {"15/06/2004", "2004", true},  {"15/06/2003", "2004", false}, {"15/06/2004", "", true},
        {"15/06/1949", "", false},     {"15/06/2051", "", false},     {"15/06/2004", "04", false},
        {"15/06/2004", "20x4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataValida(QString::fromLatin1(c.data), QString::fromLatin1(c.anno)), c.valida)
            << c.data << " in \"" << c.anno << '"';
}

TEST_F(Dates, NoWorkingYearRefusesEveryDate)
{
    contesto().sessione.annolavoro.clear();
    FakeUi fake;
    QString data = QStringLiteral("15/06/2004");
    EXPECT_FALSE(controlladata(data));
}
