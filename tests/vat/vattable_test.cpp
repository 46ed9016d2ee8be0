#include "core/engine/testhooks.h"
#include "vat/codiciiva.h"
#include "vat/vattable.h"
#include "vat_fixture.h"

namespace vattest {
namespace {

using bookstest::shown;

class TabellaIva : public RegistriIva {
protected:
    RigheTabellaIva carica()
    {
        TabellaSlotIva t;
        EXPECT_EQ(leggiSlotIva(civa, 164, t), VmxOk);
        return righeTabellaIva(t);
    }
    RecCodiciIva letto(int n)
    {
        RecCodiciIva r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(civa, 0, VmxFind, chiaveSlotIva(n), iv, pk, r), VmxOk);
        return r;
    }
};

// The first offending row in slot order, upper case against upper case, the
// count including the row itself; nothing is written.
TEST_F(TabellaIva, ARepeatedCodeIsRefusedNamingTheFirstRow)
{
    struct Caso {
        std::vector<std::pair<int, const char*>> codici;
        const char* messaggio;  // "" saved
    } casi[] = {
        {{{3, "a"}, {7, "A"}}, "Il codice a è stato inserito  2 volte"},
        {{{1, "iv"}, {2, "IV"}, {20, "Iv"}}, "Il codice iv è stato inserito  3 volte"},
        {{{0, "10"}, {5, " "}, {9, " "}}, "Il codice   è stato inserito  2 volte"},
        {{{1, "04"}, {2, "4"}, {3, "4 "}}, ""},
        {{}, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        fake->clear();
        RigheTabellaIva righe;
        for (const auto& [riga, codice] : c.codici)
            righe[riga].codice = QString::fromUtf8(codice);
        // Whatever was stored before stays when the save is refused.
        slot(4, QStringLiteral("X"), 1);
        const EsitoTabellaIva e = salvaTabellaIva(civa, righe);
        if (*c.messaggio) {
            EXPECT_EQ(e, EsitoTabellaIva::CodiceRipetuto);
            ASSERT_EQ(fake->messages().size(), 1u);
            EXPECT_EQ(fake->messages()[0], QString::fromUtf8(c.messaggio));
            EXPECT_EQ(fake->events.back().title, QStringLiteral("Errore"));
            EXPECT_EQ(letto(4).codice, QStringLiteral("X"));
        } else {
            EXPECT_EQ(e, EsitoTabellaIva::Salvata);
            EXPECT_TRUE(fake->messages().empty());
            EXPECT_EQ(letto(4).codice, righe[4].codice);
        }
    }
}

// "04", "4" and "4 " live side by side and each lookup finds its own slot.
TEST_F(TabellaIva, CodesDifferingByABlankOrAZeroAreThreeCodes)
{
    RigheTabellaIva righe;
    righe[0] = {QStringLiteral("4 "), 4, false, QStringLiteral("Con blank")};
    righe[1] = {QStringLiteral("04"), 4, false, QStringLiteral("Zero quattro")};
    righe[2] = {QStringLiteral("4"), 4, true, QStringLiteral("Quattro")};
    ASSERT_EQ(salvaTabellaIva(civa, righe), EsitoTabellaIva::Salvata);
    EXPECT_EQ(codiceiva(QStringLiteral("4 ")).chiave, QStringLiteral("0"));
    EXPECT_EQ(codiceiva(QStringLiteral("04")).chiave, QStringLiteral("01"));
    EXPECT_EQ(codiceiva(QStringLiteral("4")).chiave, QStringLiteral("02"));
    EXPECT_EQ(codiceiva(QStringLiteral("4")).voce.indetraibile, 100);
}

// A row with no code but a rate and a tick is saved as typed, shows empty
// on the next load, and the save after that clears it.
TEST_F(TabellaIva, AnEmptyCodeIsAnEmptySlotFromTheNextLoadOn)
{
    RigheTabellaIva righe;
    righe[6] = {QString(), 10, true, QStringLiteral("Dieci")};
    righe[7] = {QStringLiteral("22"), 22, false, QString()};
    ASSERT_EQ(salvaTabellaIva(civa, righe), EsitoTabellaIva::Salvata);
    EXPECT_EQ(letto(6).aliquota, 10);
    EXPECT_EQ(letto(6).indetraibile, 100);
    EXPECT_EQ(letto(6).descrizione, QStringLiteral("Dieci"));
    const RigheTabellaIva riletto = carica();
    EXPECT_EQ(riletto[6].codice, QString());
    EXPECT_EQ(riletto[6].aliquota, 0);
    EXPECT_FALSE(riletto[6].indetraibile);
    EXPECT_EQ(riletto[6].descrizione, QString());
    EXPECT_EQ(riletto[7].aliquota, 22);
    ASSERT_EQ(salvaTabellaIva(civa, riletto), EsitoTabellaIva::Salvata);
    EXPECT_EQ(letto(6).aliquota, 0);
    EXPECT_EQ(letto(6).indetraibile, 0);
    EXPECT_EQ(letto(6).descrizione, QString());
    EXPECT_EQ(letto(7).codice, QStringLiteral("22"));
}

// Only a stored 100 shows as a tick; a save writes 0 for the others.
TEST_F(TabellaIva, OnlyAMarkOf100IsATick)
{
    slot(2, QStringLiteral("A"), 20, QString(), 100);
    slot(3, QStringLiteral("B"), 20, QString(), 50);
    RigheTabellaIva righe = carica();
    EXPECT_TRUE(righe[2].indetraibile);
    EXPECT_FALSE(righe[3].indetraibile);
    ASSERT_EQ(salvaTabellaIva(civa, righe), EsitoTabellaIva::Salvata);
    EXPECT_EQ(letto(3).indetraibile, 0);
}

// Slot 0 is written under "0", never "00".
TEST_F(TabellaIva, SlotZeroIsKeyZero)
{
    RigheTabellaIva righe;
    righe[0].codice = QStringLiteral("Z");
    ASSERT_EQ(salvaTabellaIva(civa, righe), EsitoTabellaIva::Salvata);
    RecCodiciIva r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(civa, 0, VmxFind, QStringLiteral("0"), iv, pk, r), VmxOk);
    EXPECT_EQ(r.codice, QStringLiteral("Z"));
    EXPECT_EQ(VmxGet(civa, 0, VmxFind, QStringLiteral("00"), iv, pk, r), VmxNotFound);
}

// A write that fails leaves the whole table as it was, and says so.
TEST_F(TabellaIva, AFailedWriteLeavesTheTableAsItWas)
{
    slot(0, QStringLiteral("20"), 20);
    slot(12, QStringLiteral("10"), 10);
    RigheTabellaIva righe;
    righe[0].codice = QStringLiteral("21");
    righe[12].codice = QStringLiteral("11");
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 13 ? int(VmxIoError) : 0;
    });
    EXPECT_EQ(salvaTabellaIva(civa, righe), EsitoTabellaIva::Errore);
    testhooks::setHook(nullptr);
    EXPECT_EQ(letto(0).codice, QStringLiteral("20"));
    EXPECT_EQ(letto(12).codice, QStringLiteral("10"));
    EXPECT_TRUE(shown(*fake, QStringLiteral("registrazione dati")));
}

TEST(AliquotaVista, ShortestFormWithADecimalComma)
{
    struct Caso {
        double aliquota;
        const char* testo;
    } casi[] = {{4.5, "4,5"}, {20, "20"}, {0, "0"}, {-9, "-9"}, {99, "99"}, {0.5, "0,5"}};
    for (const Caso& c : casi)
        EXPECT_EQ(aliquotaVista(c.aliquota), QLatin1String(c.testo)) << c.aliquota;
}

}  // namespace
}  // namespace vattest
