#include "printing/layout_store_fixture.h"

namespace lumera {
namespace {

using test::LayoutStore;

TEST_F(LayoutStore, NamesAreCutToFortyCharacters)
{
    const QString lungo = QStringLiteral("Fattura accompagnatoria su carta intestata");  // 43
    const QString altro = lungo.left(40) + QStringLiteral("XYZ");
    ASSERT_EQ(scrivimodulo(lungo, modulo(80), 1480), 0);
    ASSERT_EQ(scrivimodulo(altro, modulo(120), 1480), 0);
    EXPECT_EQ(elencomoduli(), QStringList{lungo.left(40)});
    RecModulo letto;
    ASSERT_EQ(leggimodulo(lungo + QStringLiteral(" e altro"), letto), 0);
    EXPECT_EQ(letto.colonne, 120);  // the later save replaced it
}

TEST_F(LayoutStore, EveryRowIsStoredAndEmptyRowsGetTheirBlanks)
{
    RecModulo m = modulo(80);
    m.testa[7] = QStringLiteral("scritta prima di abbassare le righe");
    m.rigacentro.clear();
    m.immagine.clear();
    m.campo15 = QStringLiteral("riservato");
    m.campo21 = 3;
    ASSERT_EQ(scrivimodulo(QStringLiteral("Bolla"), m, 1480), 0);

    RecModulo r;
    ASSERT_EQ(test::leggiRecord(archivio, QStringLiteral("Bolla"), r), 0);
    EXPECT_EQ(r.testa[1], QStringLiteral("[001]"));
    EXPECT_EQ(r.testa[3], QStringLiteral(" "));
    EXPECT_EQ(r.testa[7], QStringLiteral("scritta prima di abbassare le righe"));
    for (int i = 4; i <= 50; ++i) {
        if (i != 7) {
            EXPECT_EQ(r.testa[std::size_t(i)], QStringLiteral(" ")) << i;
        }
    }
    for (int i = 2; i <= 50; ++i)
        EXPECT_EQ(r.coda[std::size_t(i)], QStringLiteral(" ")) << i;
    EXPECT_EQ(r.rigacentro, QStringLiteral("  "));
    EXPECT_EQ(r.immagine, QString());
    EXPECT_EQ(r.campo15, QString());
    EXPECT_EQ(r.campo21, 0);
}

TEST_F(LayoutStore, ListsInKeyOrderDeletesAndRefusesBlankNames)
{
    for (const char* nome : {"Offerta", "Bolla", "Fattura", "Conferma"})
        ASSERT_EQ(scrivimodulo(QString::fromLatin1(nome), modulo(80), 1480), 0);
    EXPECT_EQ(elencomoduli(), (QStringList{QStringLiteral("Bolla"), QStringLiteral("Conferma"),
                                           QStringLiteral("Fattura"), QStringLiteral("Offerta")}));

    EXPECT_EQ(scrivimodulo(QStringLiteral("    "), modulo(80), 1480), VmxBadValue);
    EXPECT_EQ(scrivimodulo(QString(), modulo(80), 1480), VmxBadValue);
    EXPECT_EQ(elencomoduli().size(), 4);

    // An unknown name changes and shows nothing.
    EXPECT_NE(cancellamodulo(QStringLiteral("Nessuno")), 0);
    EXPECT_EQ(elencomoduli().size(), 4);
    EXPECT_TRUE(fakeUi.events.empty());

    EXPECT_EQ(cancellamodulo(QStringLiteral("Fattura")), 0);
    EXPECT_EQ(elencomoduli(), (QStringList{QStringLiteral("Bolla"), QStringLiteral("Conferma"),
                                           QStringLiteral("Offerta")}));
    RecModulo r;
    EXPECT_EQ(leggimodulo(QStringLiteral("Fattura"), r), VmxNotFound);
    EXPECT_EQ(leggimodulo(QString(), r), VmxNotFound);
    EXPECT_TRUE(fakeUi.events.empty());
}

// Without the archive the open is reported and nothing is listed or written.
TEST_F(LayoutStore, MissingArchiveIsReported)
{
    ASSERT_EQ(VmxKill(archivio), 0);
    EXPECT_TRUE(elencomoduli().isEmpty());
    EXPECT_NE(scrivimodulo(QStringLiteral("Fattura"), modulo(80), 1480), 0);
    ASSERT_FALSE(fakeUi.messages().empty());
    EXPECT_TRUE(fakeUi.messages().front().contains(QStringLiteral("modulo")));
}

}  // namespace
}  // namespace lumera
