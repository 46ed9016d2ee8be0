#include "core/taxid.h"

#include <gtest/gtest.h>

namespace lumera {
namespace {

// Check digits and letters worked out by hand from the public rules.
TEST(IdFiscale, VatNumbersAndTaxCodes)
{
    struct Caso {
        const char* id;
        EsitoIdFiscale esito;
    };
    const Caso casi[] = {
        {"", EsitoIdFiscale::Vuoto},
        {"   ", EsitoIdFiscale::Vuoto},
        {"12345678903", EsitoIdFiscale::Valido},
        {"01234567897", EsitoIdFiscale::Valido},
        {" 01234567897 ", EsitoIdFiscale::Valido},
        {"12345678900", EsitoIdFiscale::CifraErrata},
        {"01234567890", EsitoIdFiscale::CifraErrata},
        {"RSSMRA85T10A562S", EsitoIdFiscale::Valido},
        {"rssmra85t10a562s", EsitoIdFiscale::Valido},
        {"RSSMRA85T10A56NH", EsitoIdFiscale::Valido},  // homocode: N for 2
        {"RSSMRA85T1LA562V", EsitoIdFiscale::Valido},  // homocode: L for 0
        {"RSSMRA85T10A562T", EsitoIdFiscale::CifraErrata},
        {"RSSMRA85T10A56NS", EsitoIdFiscale::CifraErrata},  // the letter of the plain code
        {"RSSMRA85Z10A562S", EsitoIdFiscale::NonValido},   // no such month
        {"RSSMRA8AT10A562S", EsitoIdFiscale::NonValido},   // A stands for no digit
        {"RSSMR185T10A562S", EsitoIdFiscale::NonValido},   // a digit in the name
        {"RSSMRA85T10A562", EsitoIdFiscale::NonValido},
        {"RSSMRA85T10A562SX", EsitoIdFiscale::NonValido},
        {"1234567890", EsitoIdFiscale::NonValido},
        {"123456789012", EsitoIdFiscale::NonValido},
        {"1234567890A", EsitoIdFiscale::NonValido},
        {"ABC", EsitoIdFiscale::NonValido},
        {"DE123456789", EsitoIdFiscale::NonValido},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(controllaIdFiscale(QString::fromLatin1(c.id)), c.esito) << c.id;
}

TEST(IdFiscale, TheVatNumberBoxTakesElevenDigitsOnly)
{
    EXPECT_EQ(controllaPartitaIva(QString()), EsitoIdFiscale::Vuoto);
    EXPECT_EQ(controllaPartitaIva(QStringLiteral("12345678903")), EsitoIdFiscale::Valido);
    EXPECT_EQ(controllaPartitaIva(QStringLiteral("12345678900")), EsitoIdFiscale::CifraErrata);
    EXPECT_EQ(controllaPartitaIva(QStringLiteral("RSSMRA85T10A562S")), EsitoIdFiscale::NonValido);
    EXPECT_EQ(controllaPartitaIva(QStringLiteral("1234567890")), EsitoIdFiscale::NonValido);
}

}  // namespace
}  // namespace lumera
