#include "writer/pagina.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace lumera;

TEST(Twips, CentimetresAndTwips)
{
    struct Cm { const char* text; std::int32_t twips; };
    const std::vector<Cm> cm = {{"2", 1134}, {"2,5", 1418}, {"1,5", 850}, {"", 0}, {"abc", 0}, {"0,5", 284}, {"2.5", 1418}};
    for (const auto& c : cm) {
        const QString text = QString::fromLatin1(c.text);
        QString copy = text;
        EXPECT_EQ(cmintwips(copy), c.twips) << c.text;
        EXPECT_EQ(copy, text) << "the caller's text is not changed";
    }
    EXPECT_EQ(cmintwips(QStringLiteral("99999999")), std::numeric_limits<std::int32_t>::max());
    const std::vector<std::pair<float, const char*>> tw = {{567, "1,00"}, {1418, "2,50"}, {0, "0,00"}, {11340, "20,00"}};
    for (const auto& [t, s] : tw)
        EXPECT_EQ(twipsincm(t), QString::fromLatin1(s)) << t;
}

TEST(Carta, PresetsInListOrder)
{
    const struct {
        const char* nome;
        std::int32_t w, h;
    } attese[] = {{"A4", 11906, 16837}, {"A5", 8418, 11906}, {"B5", 9978, 14174},
                  {"Lettera", 12240, 15840}, {"Legale", 12240, 20160}, {"Personalizzato", 0, 0}};
    ASSERT_EQ(formatiCarta().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(formatiCarta()[i].nome, attese[i].nome);
        EXPECT_EQ(formatiCarta()[i].larghezza, attese[i].w);
        EXPECT_EQ(formatiCarta()[i].altezza, attese[i].h);
    }
}

TEST(Carta, SceltaFormatoWithinFourTwipsInclusive)
{
    const struct {
        const char* caso;
        std::int32_t w, h;
        std::int16_t carta;
    } casi[] = {
        {"A4 exactly", 11906, 16837, 0},
        {"A4 through the dialog's centimetres", cmintwips("21,00"), cmintwips("29,69"), 0},
        {"4 twips off both ways", 11910, 16833, 0},
        {"5 twips off", 11911, 16837, 5},
        {"Lettera", 12240, 15840, 3},
        {"Legale", 12236, 20164, 4},
        {"A5", 8418, 11906, 1},
        {"B5", 9978, 14174, 2},
        {"A4 turned on its side", 16837, 11906, 5},
        {"20 by 25 cm", cmintwips("20"), cmintwips("25"), 5},
        {"zero", 0, 0, 5},
        {"the 32-bit ends", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 5},
    };
    for (const auto& c : casi)
        EXPECT_EQ(sceltaformato(c.w, c.h), c.carta) << c.caso;
}
