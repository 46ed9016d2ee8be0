#include "duedates/duedates.h"

#include "core/archives.h"
#include "support/books_fixture.h"

#include <QFile>

namespace {

using namespace lumera;
using bookstest::Books;

using ElencoCondizioni = Books;

TEST_F(ElencoCondizioni, TheDescriptionsInTheOrderOfTheirIndex)
{
    putCondition(QStringLiteral("0001"), QStringLiteral("Rimessa diretta"), QStringLiteral("rd"), 1, 0);
    putCondition(QStringLiteral("0002"), QStringLiteral("A vista"), QStringLiteral("rd"), 0, 0);
    putCondition(QStringLiteral("0003"), QStringLiteral("RB 60 gg"), QStringLiteral("rb"), 2, 1);
    EXPECT_EQ(elencocondizioni(), (std::vector<QString>{"A vista", "RB 60 gg", "Rimessa diretta"}));
    // Closed again: the archive can be listed once more.
    EXPECT_EQ(elencocondizioni().size(), 3u);
}

TEST_F(ElencoCondizioni, EmptyWhenThereAreNoneOrTheArchiveIsMissing)
{
    EXPECT_TRUE(elencocondizioni().empty());
    EXPECT_TRUE(fake->messages().empty());
    const Contesto& c = contesto();
    ASSERT_TRUE(QFile::remove(vmxFileName(nomeArchivio(c.sessione.cartelladati, QStringLiteral("cpag"),
                                                       c.sessione.annolavoro, c.sessione.codiceazienda))));
    EXPECT_TRUE(elencocondizioni().empty());
    // The open says why.
    EXPECT_FALSE(fake->messages().empty());
}

}  // namespace
