#include "ledger/posting.h"

#include "support/books_fixture.h"
#include "company/workarchive.h"
#include "support/engine_support.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"

#include <map>

using namespace lumera;
using bookstest::Books;

namespace {

struct Totals {
    double dare, avere, saldo;
};

class Posting : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
    }
    Totals totals(const QString& key)
    {
        const RecPianoConti r = account(key);
        return {r.progdare, r.progavere, r.saldo};
    }
    std::map<QString, Totals> snapshot()
    {
        std::map<QString, Totals> out;
        for (const char* k : {"00001", "00002", "00003", "00005", "00006", "00007", "00008", "00051", "00052", "00053"})
            out[QString::fromLatin1(k)] = totals(QString::fromLatin1(k));
        return out;
    }
    void expectUnchanged(const std::map<QString, Totals>& before)
    {
        for (const auto& [k, t] : before) {
            const Totals now = totals(k);
            EXPECT_EQ(now.dare, t.dare) << qPrintable(k);
            EXPECT_EQ(now.avere, t.avere) << qPrintable(k);
            EXPECT_EQ(now.saldo, t.saldo) << qPrintable(k);
        }
    }
};

}  // namespace

TEST_F(Posting, ReachesTheAccountItsMastroAndItsConto)
{
    struct Case {
        const char* name;
        const char* account;
        double dare, avere;
        const char* mastro;
        const char* conto;
        double deltaDare, deltaAvere, deltaSaldo;
    };
    const std::vector<Case> cases = {
        {"customer debit", "00051", 100, 0, "00001", "00005", 100, 0, 100},
        {"negative credit raises", "00051", 0, -50, "00001", "00005", 0, -50, 50},
        {"negative debit lowers", "00052", -30, 0, "00002", "00006", -30, 0, -30},
        {"supplier credit", "00052", 0, 12.34, "00002", "00006", 0, 12.34, -12.34},
        {"sottoconto", "00053", 7.5, 2.5, "00003", "00008", 7.5, 2.5, 5},
        {"agent", "00054", 1, 0, "00002", "00007", 1, 0, 1},
    };
    for (const auto& c : cases) {
        const QString keys[3] = {QString::fromLatin1(c.account), QString::fromLatin1(c.mastro), QString::fromLatin1(c.conto)};
        Totals before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = totals(keys[i]);
        EXPECT_EQ(aggiornasaldi(keys[0], c.dare, c.avere), 0) << c.name;
        for (int i = 0; i < 3; ++i) {
            const Totals after = totals(keys[i]);
            EXPECT_EQ(Money::fromDouble(after.dare - before[i].dare), Money::fromDouble(c.deltaDare)) << c.name << " " << i;
            EXPECT_EQ(Money::fromDouble(after.avere - before[i].avere), Money::fromDouble(c.deltaAvere)) << c.name << " " << i;
            EXPECT_EQ(Money::fromDouble(after.saldo - before[i].saldo), Money::fromDouble(c.deltaSaldo)) << c.name << " " << i;
        }
    }
    EXPECT_TRUE(fake->events.empty());
}

// A registration's postings together: the totals of one posting each, every
// record of "pc" rewritten once however many lines name it or what is above it.
TEST_F(Posting, ARegistrationsPostingsReachEachRecordOnceWithTheSameTotals)
{
    const std::vector<MovimentoSaldo> movimenti = {
        {QStringLiteral("00051"), Money::fromCents(10000), Money()},
        {QStringLiteral("00052"), Money(), Money::fromCents(4000)},
        {QStringLiteral("00054"), Money::fromCents(150), Money::fromCents(50)},
        {QStringLiteral("00051"), Money(), Money::fromCents(2500)},
        {QStringLiteral("00052"), Money::fromCents(-1000), Money()},
    };
    struct Atteso {
        const char* conto;
        double dare, avere;
    };
    // 00051 under 00001/00005; 00052 under 00002/00006; 00054 under 00002/00007.
    const Atteso attesi[] = {{"00051", 100, 25},   {"00052", -10, 40},  {"00054", 1.5, 0.5}, {"00001", 100, 25},
                             {"00002", -8.5, 40.5}, {"00005", 100, 25}, {"00006", -10, 40}, {"00007", 1.5, 0.5}};
    std::map<QString, Totals> prima;
    for (const Atteso& a : attesi)
        prima[QString::fromLatin1(a.conto)] = totals(QString::fromLatin1(a.conto));
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        if (p == testhooks::Point::UnitWrite)
            ++scritture;
        return 0;
    });
    EXPECT_EQ(aggiornasaldi(movimenti), 0);
    testhooks::setHook({});
    EXPECT_EQ(scritture, 8);  // three accounts, two mastri, three conti
    for (const Atteso& a : attesi) {
        const QString k = QString::fromLatin1(a.conto);
        const Totals dopo = totals(k);
        EXPECT_EQ(Money::fromDouble(dopo.dare - prima[k].dare), Money::fromDouble(a.dare)) << a.conto;
        EXPECT_EQ(Money::fromDouble(dopo.avere - prima[k].avere), Money::fromDouble(a.avere)) << a.conto;
        EXPECT_EQ(Money::fromDouble(dopo.saldo - prima[k].saldo), Money::fromDouble(a.dare - a.avere)) << a.conto;
    }
    EXPECT_TRUE(fake->events.empty());
}

// A key that takes no postings anywhere in the list: none of them lands.
TEST_F(Posting, ANonPostableKeyAmongARegistrationsPostingsLeavesNoneOfThem)
{
    const auto before = snapshot();
    const std::vector<MovimentoSaldo> movimenti = {{QStringLiteral("00051"), Money::fromCents(100), Money()},
                                                   {QStringLiteral("00053"), Money(), Money::fromCents(100)},
                                                   {QStringLiteral("00005"), Money::fromCents(100), Money()}};
    EXPECT_EQ(aggiornasaldi(movimenti), VmxBadValue);
    expectUnchanged(before);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Il conto 00005 non è un sottoconto")));
}

TEST_F(Posting, ZeroPostingStillRecomputesTheBalance)
{
    RecPianoConti r = account(QStringLiteral("00053"));
    r.saldoiniziale = 10;
    r.progdare = 5;
    r.saldo = 999;  // stale
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QStringLiteral("00053"), r, VmxWrite), VmxOk);
    EXPECT_EQ(aggiornasaldi(QStringLiteral("00053"), 0.0, 0.0), 0);
    EXPECT_EQ(account(QStringLiteral("00053")).saldo, 15.0);
}

TEST_F(Posting, ManyCentsAddUpExactly)
{
    {
        Unit unit;
        for (int i = 0; i < 20000; ++i)
            ASSERT_EQ(aggiornasaldi(QStringLiteral("00051"), 0.01, 0.0), 0);
        ASSERT_EQ(unit.commit(), 0);
    }
    for (const char* k : {"00051", "00001", "00005"}) {
        EXPECT_EQ(account(QString::fromLatin1(k)).progdare, 200.0) << k;
        EXPECT_EQ(account(QString::fromLatin1(k)).saldo, 200.0) << k;
    }
}

TEST_F(Posting, WorkingContextForm)
{
    contesto().consegne.contomovimento = QStringLiteral("00052");
    contesto().consegne.daremovimento = 0;
    contesto().consegne.averemovimento = 40;
    EXPECT_EQ(aggiornasaldi(), 0);
    EXPECT_EQ(account(QStringLiteral("00052")).progavere, 40.0);
    EXPECT_EQ(account(QStringLiteral("00006")).saldo, -40.0);
    EXPECT_EQ(contesto().consegne.contomovimento, QStringLiteral("00052"));
}

TEST_F(Posting, RefusesKeysThatAreNotPostable)
{
    for (const char* key : {"00001", "00005"}) {
        fake->clear();
        const auto before = snapshot();
        EXPECT_EQ(aggiornasaldi(QString::fromLatin1(key), 100.0, 0.0), VmxBadValue) << key;
        expectUnchanged(before);
        const auto msgs = fake->messages();
        ASSERT_GE(msgs.size(), 2u) << key;
        EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("Errore:  28"))) << "through the status check";
        EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Il conto %1 non è un sottoconto").arg(QString::fromLatin1(key))));
    }
}

TEST_F(Posting, TotalsBeyondTheRangeAreRefusedNotWrapped)
{
    // The customer near the top of the range; its mastro and conto too.
    for (const char* k : {"00051", "00001", "00005"}) {
        RecPianoConti r = account(QString::fromLatin1(k));
        r.progdare = 900000000000000;
        r.saldo = 900000000000000;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QString::fromLatin1(k), r, VmxWrite), VmxOk);
    }
    RecPianoConti spese = account(QStringLiteral("00053"));
    spese.saldoiniziale = 500000000000000;
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QStringLiteral("00053"), spese, VmxWrite), VmxOk);
    struct Case { const char* key; double dare, avere; const char* named; };
    const Case cases[] = {
        {"00051", 50000000000000, 0, "il conto 00051"},    // the debit total
        {"00051", 0, -50000000000000, "il conto 00051"},   // a negative credit raises the balance
        {"00053", 500000000000000, 0, "il conto 00053"},   // with the opening balance
        {"00051", 1e300, 0, "il conto 00051"},             // no amount at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        fake->clear();
        const auto before = snapshot();
        EXPECT_EQ(aggiornasaldi(QString::fromLatin1(c.key), c.dare, c.avere), VmxBadValue);
        expectUnchanged(before);
        const auto msgs = fake->messages();
        ASSERT_EQ(msgs.size(), 3u);
        EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("Errore:  28"))) << "through the status check";
        EXPECT_EQ(msgs[1], QStringLiteral("Importo fuori limite per %1: i progressivi supererebbero il massimo gestibile.")
                               .arg(QString::fromLatin1(c.named)));
        EXPECT_TRUE(msgs[2].startsWith(QStringLiteral("Operazione non completata"))) << "the unit did not land";
    }
    // Up to the edge it posts.
    fake->clear();
    EXPECT_EQ(aggiornasaldi(QStringLiteral("00051"), 22337203685477, 0), 0);
    EXPECT_EQ(account(QStringLiteral("00001")).progdare, 922337203685477.0);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Posting, AFailedReadStopsEverythingAndFailsTheCallersUnit)
{
    // An account whose mastro is missing, and a key with no account at all.
    putAccount(QStringLiteral("00060"), QStringLiteral("s"), QStringLiteral("00009"), QStringLiteral("00008"));
    struct Case { const char* key; const char* named; };
    for (const Case c : {Case{"00099", "il conto 00099"}, Case{"00060", "il mastro 00009"}}) {
        fake->clear();
        const auto before = snapshot();
        int commit = 0;
        {
            Unit unit;
            // The caller posted something first: it goes with the unit.
            ASSERT_EQ(aggiornasaldi(QStringLiteral("00053"), 10.0, 0.0), 0);
            EXPECT_EQ(aggiornasaldi(QString::fromLatin1(c.key), 5.0, 0.0), VmxNotFound) << c.key;
            EXPECT_TRUE(unit.failed());
            commit = unit.commit();
        }
        EXPECT_NE(commit, 0) << c.key;
        expectUnchanged(before);
        EXPECT_EQ(account(QStringLiteral("00060")).progdare, 0.0) << "no level stays half posted";
        EXPECT_TRUE(bookstest::shown(*fake, QString::fromLatin1(c.named) + QStringLiteral(" non risulta registrato")))
            << c.key;
    }
}

TEST_F(Posting, AnIoErrorOnTheContoIsReportedAndUndoesTheOtherLevels)
{
    const auto before = snapshot();
    int reads = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        if (p == testhooks::Point::Read && ++reads == 3)
            return int(VmxIoError);
        return 0;
    });
    const int s = aggiornasaldi(QStringLiteral("00051"), 100.0, 0.0);
    testhooks::setHook(nullptr);
    EXPECT_EQ(s, VmxIoError);
    expectUnchanged(before);
    const auto msgs = fake->messages();
    ASSERT_GE(msgs.size(), 3u);
    EXPECT_EQ(msgs[0], QStringLiteral("ERRORE DISCO"));
    EXPECT_TRUE(msgs[1].startsWith(QStringLiteral("Errore:  14")));
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Errore di lettura: il conto di secondo livello 00005")));
}

TEST_F(Posting, ACancelledWaitOnTheContoUndoesTheWholePosting)
{
    const auto before = snapshot();
    enginetest::Child other("holdlock", bookstest::bloccoNellAnno(QStringLiteral("pc"), QStringLiteral("00005")));
    ASSERT_EQ(other.readLine(), "locked");
    fake->cancelWaits = true;
    EXPECT_EQ(aggiornasaldi(QStringLiteral("00051"), 100.0, 0.0), VmxCancelled);
    expectUnchanged(before);
    other.writeLine("unlock");
    EXPECT_EQ(other.readLine(), "unlocked");
}

TEST(Balance, FormulaIsExact)
{
    RecPianoConti r;
    r.saldoiniziale = 0.1;
    r.progdare = 0.2;
    r.progavere = 0.3;
    EXPECT_TRUE(calcolasaldo(r));
    EXPECT_EQ(r.saldo, 0.0);
    r.saldoiniziale = 900000000000000;
    r.progdare = 900000000000000;
    EXPECT_FALSE(calcolasaldo(r));
    EXPECT_EQ(r.saldo, 0.0) << "left as it was";
    EXPECT_TRUE(contoRegistrabile(QStringLiteral("s")));
    EXPECT_TRUE(contoRegistrabile(QStringLiteral("ag")));
    EXPECT_FALSE(contoRegistrabile(QStringLiteral("m")));
    EXPECT_FALSE(contoRegistrabile(QStringLiteral("cc")));
    EXPECT_FALSE(contoRegistrabile(QString()));
}
