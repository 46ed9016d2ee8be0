#include "core/indicecodici.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace lumera;

TEST(IndiceCodici, EachCodeKeepsTheFirstPositionItWasGiven)
{
    IndiceCodici indice;
    std::map<std::string, size_t> atteso;
    // Enough codes to grow the table several times; codes that differ only
    // in their last byte, their length or a trailing blank stay apart.
    for (int giro = 0; giro < 2; ++giro)
        for (int i = 0; i < 5000; ++i) {
            for (const std::string& c : {"A" + std::to_string(i), "A" + std::to_string(i) + " ", "B" + std::to_string(i)}) {
                const auto [posto, nuovo] = indice.inserisci(QByteArrayView(c.data(), qsizetype(c.size())));
                const auto it = atteso.find(c);
                if (it == atteso.end()) {
                    EXPECT_TRUE(nuovo) << c;
                    EXPECT_EQ(posto, atteso.size()) << c;
                    atteso.emplace(c, posto);
                } else {
                    EXPECT_FALSE(nuovo) << c;
                    EXPECT_EQ(posto, it->second) << c;
                }
            }
        }
    ASSERT_EQ(indice.size(), atteso.size());
    for (const auto& [c, posto] : atteso) {
        EXPECT_EQ(indice.trova(QByteArrayView(c.data(), qsizetype(c.size()))), posto) << c;
        EXPECT_EQ(indice.codice(posto), QByteArrayView(c.data(), qsizetype(c.size())));
    }
}

TEST(IndiceCodici, ACodeNeverAddedIsNotFound)
{
    IndiceCodici indice;
    EXPECT_EQ(indice.trova("X"), IndiceCodici::npos);
    indice.riserva(100);
    EXPECT_EQ(indice.trova(""), IndiceCodici::npos);
    indice.inserisci("X");
    indice.inserisci("");
    for (const char* c : {"x", "X ", " X", "XX", "Y"})
        EXPECT_EQ(indice.trova(c), IndiceCodici::npos) << c;
    EXPECT_EQ(indice.trova("X"), 0u);
    EXPECT_EQ(indice.trova(""), 1u);
}
