#include "printing/layout_choice.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "printing/layouts.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumera {
namespace {

using Scelte = std::array<QString, kListeSceltaModulo>;

class Choice : public ::testing::Test {
protected:
    test::ContestoProtetto contestoProtetto;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto& s = contesto().sessione;
        s.cartelladati = dir.path() + QLatin1Char('/');
        s.annolavoro = QStringLiteral("2005");
        s.codiceazienda = QStringLiteral("AB");
        for (const char* code : {"modulo", "ssmod"})
            ASSERT_EQ(creaArchivio(s.cartelladati, QString::fromLatin1(code), s.annolavoro, s.codiceazienda, 0), VmxOk);
        ssmod = nomeArchivio(s.cartelladati, QStringLiteral("ssmod"), s.annolavoro, s.codiceazienda);
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
    }

    static void layout(const QString& nome)
    {
        RecModulo m;
        m.colonne = 80;
        m.righetesta = m.righecentrali = m.righecoda = 1;
        ASSERT_EQ(scrivimodulo(nome, m, 1480), VmxOk);
    }
    RecSceltaModulo stored()
    {
        RecSceltaModulo r;
        EXPECT_EQ(test::leggiRecord(ssmod, QStringLiteral("1"), r), VmxOk);
        return r;
    }
    static std::array<int, kListeSceltaModulo> nessuna()
    {
        std::array<int, kListeSceltaModulo> a;
        a.fill(-1);
        return a;
    }

    test::FakeUi fakeUi;
    QTemporaryDir dir;
    QString ssmod;
};

TEST_F(Choice, NoLayoutsAndNoRecordThenOkStoresTwentySixEmptyFields)
{
    SceltaModuli s;
    s.carica();
    EXPECT_TRUE(s.nomi.isEmpty());
    EXPECT_EQ(s.selezione, nessuna());
    EXPECT_TRUE(test::recordPerChiave<RecSceltaModulo>(ssmod).empty());

    // A stale field 26 does not survive either.
    RecSceltaModulo vecchio;
    vecchio.modulofattura = QStringLiteral("Vecchio");
    vecchio.campo26 = QStringLiteral("x");
    test::scriviRecord(ssmod, QStringLiteral("1"), vecchio);
    EXPECT_EQ(s.conferma(Scelte{}), VmxOk);
    const auto tutti = test::recordPerChiave<RecSceltaModulo>(ssmod);
    ASSERT_EQ(tutti.size(), 1u);
    EXPECT_TRUE(RecSceltaModulo::type().equal(tutti.at(QStringLiteral("1")), RecSceltaModulo{}));
    EXPECT_TRUE(fakeUi.events.empty());
}

TEST_F(Choice, ACompanyWithNoRecordOpensWithNothingSelectedAndOkCreatesIt)
{
    layout(QStringLiteral("Fattura"));
    SceltaModuli s;
    s.carica();
    EXPECT_EQ(s.nomi, QStringList{QStringLiteral("Fattura")});
    EXPECT_EQ(s.selezione, nessuna());
    EXPECT_TRUE(fakeUi.events.empty());
    Scelte scelte;
    scelte[7] = QStringLiteral("Fattura");
    ASSERT_EQ(s.conferma(scelte), VmxOk);
    const auto tutti = test::recordPerChiave<RecSceltaModulo>(ssmod);
    ASSERT_EQ(tutti.size(), 1u);
    RecSceltaModulo atteso;
    atteso.modulofattura = QStringLiteral("Fattura");
    EXPECT_TRUE(RecSceltaModulo::type().equal(tutti.at(QStringLiteral("1")), atteso));
    EXPECT_TRUE(fakeUi.events.empty());
}

TEST_F(Choice, StoredNamesAreSelectedExactlyAndTheRestIsNone)
{
    for (const char* n : {"Offerta", "Fattura", "Bolla", "Fattura estera"})
        layout(QString::fromLatin1(n));
    RecSceltaModulo r;
    r.moduloofferta = QStringLiteral("Offerta");
    r.modulofattura = QStringLiteral("Fattura");
    r.modulovalutafattura = QStringLiteral("Fattura estera");
    r.modulobollavendita = QStringLiteral("bolla");             // another case: another name
    r.modulocorrispettivo = QStringLiteral("Scontrino");        // deleted since
    r.modulovalutabollacarico = QStringLiteral("Bolla");
    test::scriviRecord(ssmod, QStringLiteral("1"), r);

    SceltaModuli s;
    s.carica();
    const QStringList attesi = {QStringLiteral("Bolla"), QStringLiteral("Fattura"), QStringLiteral("Fattura estera"),
                                QStringLiteral("Offerta")};
    EXPECT_EQ(s.nomi, attesi);
    auto attesa = nessuna();
    attesa[0] = 3;   // home "of"
    attesa[7] = 1;   // home "fv"
    attesa[20] = 2;  // foreign "fv"
    attesa[24] = 0;  // foreign "bc"
    EXPECT_EQ(s.selezione, attesa);

    // OK rewrites all 25 from the lists: the lost names become "".
    Scelte scelte;
    for (int i = 0; i < kListeSceltaModulo; ++i)
        scelte[std::size_t(i)] = s.selezione[std::size_t(i)] < 0 ? QString() : s.nomi[s.selezione[std::size_t(i)]];
    ASSERT_EQ(s.conferma(scelte), VmxOk);
    const RecSceltaModulo dopo = stored();
    EXPECT_EQ(dopo.moduloofferta, QStringLiteral("Offerta"));
    EXPECT_EQ(dopo.modulofattura, QStringLiteral("Fattura"));
    EXPECT_EQ(dopo.modulovalutafattura, QStringLiteral("Fattura estera"));
    EXPECT_EQ(dopo.modulovalutabollacarico, QStringLiteral("Bolla"));
    EXPECT_EQ(dopo.modulobollavendita, QString());
    EXPECT_EQ(dopo.modulocorrispettivo, QString());
}

TEST_F(Choice, OneLayoutForSeveralKindsAndBothCurrencies)
{
    layout(QStringLiteral("Universale"));
    SceltaModuli s;
    s.carica();
    Scelte scelte;
    for (int i : {0, 7, 12, 13, 20, 24})
        scelte[std::size_t(i)] = QStringLiteral("Universale");
    ASSERT_EQ(s.conferma(scelte), VmxOk);
    const RecSceltaModulo r = stored();
    for (const QString* campo : {&r.moduloofferta, &r.modulofattura, &r.modulocorrispettivo, &r.modulovalutaofferta,
                                 &r.modulovalutafattura, &r.modulovalutabollacarico})
        EXPECT_EQ(*campo, QStringLiteral("Universale"));
    EXPECT_EQ(r.moduloconferma, QString());
    EXPECT_EQ(r.modulovalutaconferma, QString());
    // The print reads them where they were put.
    EXPECT_EQ(nomemodulo(r, QStringLiteral("fv"), 1), QStringLiteral("Universale"));
    EXPECT_EQ(nomemodulo(r, QStringLiteral("co"), 0), QString());

    SceltaModuli dopo;
    dopo.carica();
    for (int i : {0, 7, 12, 13, 20, 24})
        EXPECT_EQ(dopo.selezione[std::size_t(i)], 0) << i;
}

TEST_F(Choice, ALayoutSavedMeanwhileShowsAtTheNextOpening)
{
    layout(QStringLiteral("Prima"));
    SceltaModuli s;
    s.carica();
    layout(QStringLiteral("Dopo"));
    EXPECT_EQ(s.nomi, QStringList{QStringLiteral("Prima")});
    s.carica();
    EXPECT_EQ(s.nomi, (QStringList{QStringLiteral("Dopo"), QStringLiteral("Prima")}));
}

TEST_F(Choice, AFailedWriteIsReportedAndLeavesTheRecord)
{
    layout(QStringLiteral("Fattura"));
    RecSceltaModulo r;
    r.modulofattura = QStringLiteral("Fattura");
    test::scriviRecord(ssmod, QStringLiteral("1"), r);
    SceltaModuli s;
    s.carica();
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::SingleWrite ? int(VmxBusy) : 0; });
    EXPECT_NE(s.conferma(Scelte{}), VmxOk);
    testhooks::setHook(nullptr);
    ASSERT_EQ(fakeUi.messages().size(), 1u);
    const QString m = fakeUi.messages()[0];
    EXPECT_TRUE(m.contains(QStringLiteral("registrazione dati"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("scelta modulo"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("1482"))) << qPrintable(m);
    EXPECT_EQ(stored().modulofattura, QStringLiteral("Fattura"));
}

// A choice that could not be read was never shown: saving over it would
// throw it away unseen.
TEST_F(Choice, AFailedReadIsReportedAndNothingIsWritten)
{
    layout(QStringLiteral("Fattura"));
    RecSceltaModulo r;
    r.modulofattura = QStringLiteral("Fattura");
    r.moduloofferta = QStringLiteral("Fattura");
    test::scriviRecord(ssmod, QStringLiteral("1"), r);
    SceltaModuli s;
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxBusy) : 0; });
    s.carica();
    testhooks::setHook(nullptr);
    ASSERT_FALSE(fakeUi.messages().empty());
    EXPECT_TRUE(fakeUi.messages().back().contains(QStringLiteral("lettura dati")));
    EXPECT_TRUE(fakeUi.messages().back().contains(QStringLiteral("1482")));
    fakeUi.clear();
    Scelte scelte;
    scelte[7] = QStringLiteral("Fattura");
    EXPECT_NE(s.conferma(scelte), VmxOk);
    EXPECT_EQ(fakeUi.messages().size(), 1u);
    EXPECT_EQ(stored().moduloofferta, QStringLiteral("Fattura"));
}

}  // namespace
}  // namespace lumera
