#include "vat/codiciiva.h"

#include "core/context.h"
#include "vat_fixture.h"

namespace {

using namespace lumera;

// The VAT table of the test's own, standing as the program keeps it.
class CodiciIva : public vattest::RegistriIva {
protected:
    void codice(const QString& chiave, const QString& codice, double aliquota, const QString& descrizione = {})
    {
        RecCodiciIva r;
        r.codice = codice;
        r.aliquota = aliquota;
        r.descrizione = descrizione.isEmpty() ? QStringLiteral("Codice ") + codice : descrizione;
        ASSERT_EQ(VmxPut(civa, chiave, r, VmxWrite), VmxOk);
    }
};

TEST_F(CodiciIva, TheLookupWantsTheCodeExactlyAsTyped)
{
    codice(QStringLiteral("0"), QStringLiteral("20"), 20);
    codice(QStringLiteral("01"), QStringLiteral("4 "), 4, QStringLiteral("Quattro con blank"));
    codice(QStringLiteral("02"), QStringLiteral("4"), 4, QStringLiteral("Quattro"));
    codice(QStringLiteral("03"), QStringLiteral("E"), 0, QStringLiteral("Esente"));
    struct Caso {
        const char* codice;
        const char* chiave;  // "" not found
        const char* descrizione;
    } casi[] = {
        {"4", "02", "Quattro"}, {"4 ", "01", "Quattro con blank"}, {"E", "03", "Esente"},
        {"e", "", ""},          {"4  ", "", ""},                   {"", "", ""},
        {"99", "", ""},
    };
    for (const Caso& c : casi) {
        const CodiceIva r = codiceiva(QLatin1String(c.codice));
        EXPECT_EQ(r.trovato(), *c.chiave != 0) << '"' << c.codice << '"';
        EXPECT_EQ(r.stato, *c.chiave ? VmxOk : VmxNotFound) << '"' << c.codice << '"';
        EXPECT_EQ(r.chiave, QLatin1String(c.chiave)) << '"' << c.codice << '"';
        EXPECT_EQ(r.voce.descrizione, QLatin1String(c.descrizione)) << '"' << c.codice << '"';
    }
}

TEST_F(CodiciIva, TheListWalksTheCodeIndexFromItsStart)
{
    codice(QStringLiteral("0"), QStringLiteral("20"), 20);
    codice(QStringLiteral("01"), QStringLiteral("10"), 10);
    codice(QStringLiteral("02"), QStringLiteral("E1"), 0);
    // A lookup beforehand leaves the index somewhere in the middle.
    ASSERT_TRUE(codiceiva(QStringLiteral("20")).trovato());
    std::vector<QString> codici, chiavi;
    for (const CodiceIva& c : codiciiva()) {
        codici.push_back(c.voce.codice);
        chiavi.push_back(c.chiave);
    }
    EXPECT_EQ(codici, (std::vector<QString>{"10", "20", "E1"}));
    EXPECT_EQ(chiavi, (std::vector<QString>{"01", "0", "02"}));
}

TEST_F(CodiciIva, AnEmptyTableGivesAnEmptyList)
{
    EXPECT_TRUE(codiciiva().empty());
    EXPECT_FALSE(codiceiva(QStringLiteral("20")).trovato());
}

}  // namespace
