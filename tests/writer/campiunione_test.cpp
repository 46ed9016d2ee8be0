#include "writer/campiunione.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

RecPianoConti cliente()
{
    RecPianoConti c;
    c.descrizione = QStringLiteral("Rossi Mario S.r.l.");
    c.descrizione2 = QStringLiteral("Forniture");
    c.indirizzo = QStringLiteral("Via Roma 1");
    c.cap = QStringLiteral("20100");
    c.citta = QStringLiteral("Milano");
    c.provincia = QStringLiteral("MI");
    c.telefono = QStringLiteral("02 123");
    c.fax = QStringLiteral("02 456");
    c.saldo = -1234.5;
    c.fatturato = 0;
    c.fatturatoannoprec = 1234567;
    c.fido = 1234567;
    c.campolibero1 = QStringLiteral("libero");
    return c;
}

}  // namespace

TEST(CampiUnione, FillRuleAsATable)
{
    const RecPianoConti c = cliente();
    const struct {
        const char* testo;
        Edition edizione;
        std::optional<QString> atteso;
    } casi[] = {
        {"[Saldo contabile]", Edition::Euro, QStringLiteral("-1.234,50")},
        {"[Fatturato]", Edition::Euro, QStringLiteral("0,00")},
        {"[Fido]", Edition::Lire, QStringLiteral("1.234.567")},
        {"[Fatturato]", Edition::Lire, QString()},
        {"[Fatturato anno prec.]", Edition::Lire, QStringLiteral("1.234.567")},
        {"[Fatturato anno prec.]", Edition::Euro, QStringLiteral("1.234.567,00")},
        {"[Prov.]", Edition::Euro, QStringLiteral("MI")},
        {"[Ragione sociale 1°]", Edition::Euro, QStringLiteral("Rossi Mario S.r.l.")},
        {"[Ragione sociale 2°]", Edition::Euro, QStringLiteral("Forniture")},
        {"[Indirizzo]", Edition::Euro, QStringLiteral("Via Roma 1")},
        {"[Cap]", Edition::Lire, QStringLiteral("20100")},
        {"[Città]", Edition::Euro, QStringLiteral("Milano")},
        {"[Telefono]", Edition::Euro, QStringLiteral("02 123")},
        {"[Fax]", Edition::Euro, QStringLiteral("02 456")},
        {"[Campo libero]", Edition::Euro, QStringLiteral("libero")},
        {"[prov.]", Edition::Euro, std::nullopt},
        {"[Ragione sociale 1]", Edition::Euro, std::nullopt},
        {"[Citta]", Edition::Euro, std::nullopt},
        {"Prov.", Edition::Euro, std::nullopt},
        {"Caro cliente", Edition::Euro, std::nullopt},
        {"", Edition::Euro, std::nullopt},
    };
    for (const auto& k : casi)
        EXPECT_EQ(valoreCampo(QString::fromUtf8(k.testo), c, k.edizione), k.atteso) << k.testo;
    RecPianoConti zero;
    EXPECT_EQ(valoreCampo("[Saldo contabile]", zero, Edition::Euro), QStringLiteral("0,00"));
    EXPECT_EQ(valoreCampo("[Saldo contabile]", zero, Edition::Lire), QString());
}

TEST(CampiUnione, ThirteenPlaceholdersInMenuOrder)
{
    const auto& s = segnapostiUnione();
    ASSERT_EQ(s.size(), 13u);
    EXPECT_STREQ(s[0].voce, "pop66a");
    EXPECT_STREQ(s[5].didascalia, "Provincia");
    EXPECT_STREQ(s[5].testo, "[Prov.]");
    EXPECT_STREQ(s[12].voce, "pop66o");
    // Every placeholder fills; none is a prefix of another's rule.
    for (const auto& v : s)
        EXPECT_TRUE(valoreCampo(QString::fromUtf8(v.testo), cliente(), Edition::Euro).has_value()) << v.testo;
}

TEST(CampiUnione, PrintPlan)
{
    EXPECT_EQ(pianoStampa(3, 2), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(pianoStampa(5, 1, 2, 3), (std::vector<int>{2, 3}));
    EXPECT_EQ(pianoStampa(5, 2, 4, 9), (std::vector<int>{4, 5, 4, 5}));
    EXPECT_EQ(pianoStampa(1, 0), (std::vector<int>{1}));
    EXPECT_EQ(pianoStampa(0, 3), (std::vector<int>{}));
    EXPECT_EQ(pianoStampa(4, 1, 3, 2), (std::vector<int>{}));
}
