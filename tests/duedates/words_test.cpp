#include "duedates/words.h"

#include <gtest/gtest.h>

namespace lumera {
namespace {

struct Caso {
    std::int64_t centesimi;
    Edition edizione;
    const char* parole;
};

TEST(ImportoInLettere, EuroAndLireAsTheReceiptPrintsThem)
{
    const Caso casi[] = {
        {123450, Edition::Euro, "milleduecentotrentaquattro,50"},
        {2100, Edition::Euro, "ventuno,00"},
        {100000000, Edition::Euro, "unmilione,00"},
        {200000000, Edition::Euro, "duemilioni,00"},
        {100100100, Edition::Euro, "unmilionemilleuno,00"},
        {10100000000, Edition::Euro, "centounmilioni,00"},
        {2100000, Edition::Euro, "ventunomila,00"},
        {45, Edition::Euro, ",45"},
        {11400, Edition::Euro, "centoquattordici,00"},  // never "quattordivi"
        {10100000, Edition::Euro, "centounomila,00"},    // not the words of 100.000
        {90100000, Edition::Euro, "novecentounomila,00"},
        {10000000, Edition::Euro, "centomila,00"},
        {100000, Edition::Euro, "mille,00"},
        {3800, Edition::Euro, "trentotto,00"},
        {9100, Edition::Euro, "novantuno,00"},
        {2800, Edition::Euro, "ventotto,00"},
        {10100, Edition::Euro, "centouno,00"},
        {100000000000, Edition::Euro, "unmiliardo,00"},
        {250000000000, Edition::Euro, "duemiliardicinquecentomilioni,00"},
        {9999999999999, Edition::Euro,
         "novantanovemiliardinovecentonovantanovemilioninovecentonovantanovemilanovecentonovantanove,99"},
        {123456700, Edition::Lire, "unmilioneduecentotrentaquattromila/567"},
        {100000, Edition::Lire, "mille/000"},
        {5000, Edition::Lire, "/050"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(trasformanumero1(Money::fromCents(c.centesimi), c.edizione), QString::fromLatin1(c.parole))
            << c.centesimi;
}

TEST(ImportoInLettere, TheCentsAreRoundedBeforeTheWords)
{
    // 0,999 prints 1,00 in figures: the words must say the same.
    EXPECT_EQ(trasformanumero1(Money::fromRaw(9990), Edition::Euro), QStringLiteral("uno,00"));
    EXPECT_EQ(trasformanumero1(Money::fromRaw(12345), Edition::Euro), QStringLiteral("uno,23"));
    EXPECT_EQ(trasformanumero1(Money::fromUnits(1499) + Money::fromRaw(5000), Edition::Lire),
              QStringLiteral("mille/500"));
}

TEST(ImportoInLettere, NoWordsOutsideElevenWholeDigits)
{
    EXPECT_EQ(trasformanumero1(Money::fromUnits(100'000'000'000), Edition::Euro), QString());
    EXPECT_EQ(trasformanumero1(Money::fromCents(-100), Edition::Euro), QString());
    EXPECT_EQ(trasformanumero1(Money::outOfRange(), Edition::Euro), QString());
}

}  // namespace
}  // namespace lumera
