#include "documents/righe.h"

#include "core/keys.h"
#include "documents/emissione_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumera;

namespace {

using libritest::q;

// Articles A and B of warehouse "01" with their revenue accounts, A of
// warehouse "02" with another; a document naming them around a text line, a
// continuation line and an article no warehouse holds. Every line starts
// with an account of its own, so a line the walk leaves shows it.
class ContropartiteRighe : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma"});
        articolo("01", "A", "00060");
        articolo("01", "B", "00061");
        articolo("02", "A", "00099");
        const char* codici[] = {"A", "*", "**", "X", "B  "};
        for (int k = 1; k <= 5; ++k) {
            d.codici[std::size_t(k)] = q(codici[k - 1]);
            d.contropartite[std::size_t(k)] = q("prima");
        }
    }
    void articolo(const char* magazzino, const char* codice, const char* conto)
    {
        RecMagazzino a;
        a.codice = q(codice);
        a.contropartita = q(conto);
        put(q("ma"), chiaveArticolo(q(magazzino), q(codice)), a);
    }
    std::vector<QString> conti() const
    {
        std::vector<QString> c;
        for (int k = 1; k <= 6; ++k)
            c.push_back(d.contropartite[std::size_t(k)]);
        return c;
    }
    Documento d;
};

TEST_F(ContropartiteRighe, WithoutAPositionAMissingArticleKeepsItsAccountAndTheFillGoesOn)
{
    int mancante = -1;
    EXPECT_EQ(contropartiteDaMagazzino(d, std::nullopt, mancante), 0);
    EXPECT_EQ(mancante, 0);
    // The code is right-trimmed into the key: "B  " is article B.
    EXPECT_EQ(conti(), (std::vector<QString>{q("00060"), q("prima"), q("prima"), q("prima"), q("00061"), QString()}));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(ContropartiteRighe, WithAPositionTheFillStopsAtTheMissingArticleUntold)
{
    int mancante = 0;
    EXPECT_EQ(contropartiteDaMagazzino(d, 1608, mancante), -1);
    EXPECT_EQ(mancante, 4);
    EXPECT_EQ(conti(), (std::vector<QString>{q("00060"), q("prima"), q("prima"), q("prima"), q("prima"), QString()}));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(ContropartiteRighe, TheWalkReadsTheWarehouseItIsGiven)
{
    std::vector<std::pair<std::size_t, QString>> visti;
    int mancante = 0;
    EXPECT_EQ(perArticoloDelleRighe(d, q("02"), std::nullopt, mancante,
                                    [&](std::size_t riga, const RecMagazzino& a) {
                                        visti.emplace_back(riga, a.contropartita);
                                    }),
              0);
    EXPECT_EQ(visti, (std::vector<std::pair<std::size_t, QString>>{{1, q("00099")}}));
    EXPECT_EQ(conti()[0], q("prima"));  // only the revenue accounts' fill writes into the lines
    d.codici[4].clear();
    EXPECT_EQ(perArticoloDelleRighe(d, q("02"), 1608, mancante), -1);
    EXPECT_EQ(mancante, 5);  // B is not in "02"
}

}  // namespace
