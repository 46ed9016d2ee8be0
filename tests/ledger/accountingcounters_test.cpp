#include "ledger/accountingcounters.h"
#include "core/catalogue.h"
#include "support/books_fixture.h"

namespace bookstest {
namespace {

class Counters : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        for (const QString& k : progressiviModificabili())
            putCounter(k, 0, QString());
        for (int n = 1; n <= 9; ++n) {
            putCounter(QStringLiteral("regia%1").arg(n), 0, QString());
            putCounter(QStringLiteral("regiv%1").arg(n), 0, QString());
        }
        putCounter(QStringLiteral("giornale"), 0, QString());
    }
    VmxHandle pr() const { return contesto().archivi.archivio[kArchivioPr]; }
};

TEST(CountersDisplay, RegisterMonthsAndDates)
{
    struct Caso { QString data; QString mese; };
    const Caso casi[] = {{"05", "Maggio"}, {"1", "Gennaio"}, {"12", "Dicembre"}, {"", ""},
                         {"13", ""},      {"0", ""},        {"ab", ""},        {"-3", ""}};
    for (const Caso& c : casi)
        EXPECT_EQ(meseRegistro(c.data), c.mese) << c.data.toStdString();
    EXPECT_EQ(dataProgressivo(QString()), QStringLiteral("//"));
    EXPECT_EQ(dataProgressivo(QStringLiteral("20050331")), QStringLiteral("31/03/2005"));
}

TEST_F(Counters, ReadsEveryCounterAndReportsAMissingOne)
{
    putCounter(QStringLiteral("fv2"), 15, QStringLiteral("20050310"));
    putCounter(QStringLiteral("regia3"), 0, QStringLiteral("05"));
    VmxDelete(pr(), QStringLiteral("prot4"));
    const auto letti = leggiProgressiviContabili(pr());
    EXPECT_EQ(letti.size(), 53u);
    EXPECT_EQ(letti.at("fv2").numero, 15);
    EXPECT_EQ(letti.at("fv2").data, QStringLiteral("20050310"));
    EXPECT_EQ(letti.at("fv1").numero, 0);
    EXPECT_EQ(letti.at("fv1").data, QString());
    EXPECT_EQ(meseRegistro(letti.at("regia3").data), QStringLiteral("Maggio"));
    EXPECT_EQ(dataProgressivo(letti.at("giornale").data), QStringLiteral("//"));
    // The missing one: 0 and empty, not what the read before it left.
    EXPECT_FALSE(letti.at("prot4").letto);
    EXPECT_EQ(letti.at("prot4").numero, 0);
    EXPECT_TRUE(letti.at("prot3").letto);
    EXPECT_EQ(fake->messages().size(), 1u);
}

// Only the changed counters are written, each read again under its lock: the
// date stays, a counter advanced meanwhile elsewhere keeps its value, and the
// register months and the journal are never written.
TEST_F(Counters, WritesOnlyTheChangedCountersUnderTheirLocks)
{
    putCounter(QStringLiteral("fv2"), 15, QStringLiteral("20050310"));
    putCounter(QStringLiteral("fv3"), 7, QStringLiteral("20050301"));
    putCounter(QStringLiteral("giornale"), 245, QStringLiteral("20050331"));
    const auto letti = leggiProgressiviContabili(pr());
    ASSERT_EQ(letti.at("fv3").numero, 7);
    // Another workstation issues invoice 8 of register 3 after the window opened.
    putCounter(QStringLiteral("fv3"), 8, QStringLiteral("20050312"));
    putCounter(QStringLiteral("fv2"), 15, QStringLiteral("20050311"));

    EXPECT_EQ(scriviProgressiviContabili(pr(), {{"fv2", 12}, {"giornale", 1}, {"regia1", 4}, {"bc", 99999}}), 0);
    EXPECT_EQ(counter("fv2").numero, 12);
    EXPECT_EQ(counter("fv2").data, QStringLiteral("20050311"));
    EXPECT_EQ(counter("fv3").numero, 8);
    EXPECT_EQ(counter("fv3").data, QStringLiteral("20050312"));
    EXPECT_EQ(counter("giornale").numero, 245);
    EXPECT_EQ(counter("regia1").numero, 0);
    EXPECT_EQ(counter("bc").numero, 99999);
    EXPECT_TRUE(fake->messages().empty());
}

// A counter that cannot be read again stops the whole correction: none of the
// numbers lands.
TEST_F(Counters, AFailedReadWritesNothing)
{
    VmxDelete(pr(), QStringLiteral("co5"));
    EXPECT_NE(scriviProgressiviContabili(pr(), {{"fv1", 3}, {"co5", 4}}), 0);
    EXPECT_EQ(counter("fv1").numero, 0);
    EXPECT_FALSE(hasCounter(QStringLiteral("co5")));
    EXPECT_FALSE(fake->messages().empty());
}

}  // namespace
}  // namespace bookstest
