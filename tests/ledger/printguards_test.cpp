#include "ledger/printguards.h"

#include "support/books_fixture.h"

using namespace lumera;
using bookstest::Books;

namespace {
class PrintGuards : public Books {};
}  // namespace

TEST_F(PrintGuards, JournalPrintedUpToADate)
{
    struct Case { const char* stored; const char* date; const char* warning; };
    const std::vector<Case> cases = {
        {"20041231", "31/12/2004", "Il giornale di contabilità è stato stampato al 31/12/2004"},
        {"20041231", "30/12/2004", "Il giornale di contabilità è stato stampato al 31/12/2004"},
        {"20041231", "01/01/2005", nullptr},
        {"", "01/01/2005", nullptr},
        {"", "", "Il giornale di contabilità non è mai stato stampato"},
        {"20050331", "", "Il giornale di contabilità è stato stampato al 31/03/2005"},
    };
    for (const auto& c : cases) {
        fake->clear();
        putCounter(QStringLiteral("giornale"), 0, QString::fromLatin1(c.stored));
        const bool warned = controllagiornale(QString::fromLatin1(c.date));
        EXPECT_EQ(warned, c.warning != nullptr) << c.stored << " " << c.date;
        if (!c.warning) {
            EXPECT_TRUE(fake->events.empty()) << c.date;
            continue;
        }
        ASSERT_EQ(fake->messages().size(), 1u);
        EXPECT_EQ(fake->messages()[0], QString::fromUtf8(c.warning));
        EXPECT_EQ(fake->events.back().title, QStringLiteral("ATTENZIONE"));
        EXPECT_EQ(fake->events.back().icon, Icon::Exclamation);
        EXPECT_EQ(fake->beeps(), 1);
    }
}

TEST_F(PrintGuards, PurchaseRegisterPrintedUpToAMonth)
{
    putCounter(QStringLiteral("regia3"), 0, QStringLiteral("03"));
    putCounter(QStringLiteral("regia5"), 0, QString());
    putCounter(QStringLiteral("regia9"), 0, QStringLiteral("12"));
    struct Case { const char* protocollo; const char* date; const char* warning; };
    const std::vector<Case> cases = {
        {"prot3", "15/03/2005", "Il registro iva acquisti è stato stampato al mese di Marzo"},
        {"prot3", "31/01/2005", "Il registro iva acquisti è stato stampato al mese di Marzo"},
        {"prot3", "28/02/2005", "Il registro iva acquisti è stato stampato al mese di Marzo"},
        {"prot3", "01/04/2005", nullptr},
        {"prot5", "15/01/2005", nullptr},
        {"prot5", "", "Il registro iva acquisti non è mai stato stampato"},
        {"prot9", "31/12/2005", "Il registro iva acquisti è stato stampato al mese di Dicembre"},
        {"mc", "15/01/2005", nullptr},
    };
    for (const auto& c : cases) {
        fake->clear();
        contesto().consegne.chiaveprotocollo = QString::fromLatin1(c.protocollo);
        EXPECT_EQ(controllaregistroiva(QString::fromLatin1(c.date)), c.warning != nullptr) << c.protocollo << " " << c.date;
        if (!c.warning) {
            EXPECT_TRUE(fake->events.empty()) << c.date;
            continue;
        }
        ASSERT_EQ(fake->messages().size(), 1u);
        EXPECT_EQ(fake->messages()[0], QString::fromUtf8(c.warning));
        EXPECT_EQ(fake->events.back().title, QStringLiteral("ATTENZIONE"));
    }
}

TEST_F(PrintGuards, AnUnreadableCounterIsNamedAndNothingIsCompared)
{
    // Another counter read just before holds a date that would warn.
    putCounter(QStringLiteral("regia1"), 0, QStringLiteral("12"));
    contesto().consegne.chiaveprotocollo = QStringLiteral("prot1");
    EXPECT_TRUE(controllaregistroiva(QStringLiteral("15/06/2005")));
    fake->clear();
    // No "giornale" counter, no "regia2" counter.
    EXPECT_FALSE(controllagiornale(QStringLiteral("15/06/2005")));
    contesto().consegne.chiaveprotocollo = QStringLiteral("prot2");
    EXPECT_FALSE(controllaregistroiva(QStringLiteral("15/06/2005")));
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("il progressivo \"giornale\" non risulta registrato")));
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("il progressivo \"regia2\" non risulta registrato")));
    for (const auto& e : fake->events)
        EXPECT_NE(e.title, QStringLiteral("ATTENZIONE"));
}
