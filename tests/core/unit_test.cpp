#include "support/engine_support.h"

#include "core/catalogue.h"
#include "core/records.h"
#include "core/context.h"
#include "core/money.h"
#include "ledger/posting.h"
#include "core/engine/testhooks.h"
#include "core/engine/textlog.h"
#include "core/engine/unit.h"
#include "core/status.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>

using namespace lumera;
using namespace enginetest;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

// ---- a registration in miniature: 6 archives like the journal's ----

struct RecLine : Record {  // "mc": one journal line
    QString conto;
    double dare = 0, avere = 0;
    std::int32_t unita = 0;
    LUMERA_RECORD(RecLine)
};
const RecordType& RecLine::type()
{
    static const RecordType t = RecordTypeBuilder<RecLine>("RecLine", "mc")
                                    .field("conto", &RecLine::conto)
                                    .field("dare", &RecLine::dare)
                                    .field("avere", &RecLine::avere)
                                    .field("unita", &RecLine::unita)
                                    .build();
    return t;
}

struct RecBal : Record {  // "pc": account with its mastro and conto
    QString mastro, conto;
    double progdare = 0, progavere = 0;
    LUMERA_RECORD(RecBal)
};
const RecordType& RecBal::type()
{
    static const RecordType t = RecordTypeBuilder<RecBal>("RecBal", "pc")
                                    .field("mastro", &RecBal::mastro)
                                    .field("conto", &RecBal::conto)
                                    .field("progdare", &RecBal::progdare)
                                    .field("progavere", &RecBal::progavere)
                                    .build();
    return t;
}

struct RecCnt : Record {  // "pr": counters
    std::int32_t numero = 0;
    LUMERA_RECORD(RecCnt)
};
const RecordType& RecCnt::type()
{
    static const RecordType t = RecordTypeBuilder<RecCnt>("RecCnt", "pr").field("numero", &RecCnt::numero).build();
    return t;
}

struct RecRow : Record {  // "iv", "tt", "sd": one row per registration
    QString testo;
    std::int32_t unita = 0;
    LUMERA_RECORD(RecRow)
};
const RecordType& RecRow::type()
{
    static const RecordType t =
        RecordTypeBuilder<RecRow>("RecRow", "row").field("testo", &RecRow::testo).field("unita", &RecRow::unita).build();
    return t;
}

enum { MC, PC, PR, IV, TT, SD, ARCHIVES };
const char* const kCodes[ARCHIVES] = {"mc", "pc", "pr", "iv", "tt", "sd"};

const RecordType& typeOf(int a)
{
    switch (a) {
    case MC: return RecLine::type();
    case PC: return RecBal::type();
    case PR: return RecCnt::type();
    default: return RecRow::type();
    }
}
QString schemaOf(int a)
{
    switch (a) {
    case MC: return "x5$,#,#,&";
    case PC: return "$,$,#,#";
    case PR: return "&";
    default: return "$,&";
    }
}

// Sub-accounts with their mastro and conto.
const char* const kAccounts[][3] = {{"00100", "00001", "00010"}, {"00200", "00002", "00020"},
                                    {"00300", "00001", "00030"}, {"00400", "00002", "00020"}};

void createBooks(const QString& folder)
{
    for (int a = 0; a < ARCHIVES; ++a)
        ASSERT_EQ(VmxCreate(folder + kCodes[a], a == PR ? 10 : a == PC ? 5 : 8, 0, 0, 0, schemaOf(a), typeOf(a)), VmxOk);
    VmxHandle pc = 0, pr = 0;
    ASSERT_EQ(VmxOpen(folder + "pc", 0, 3, pc, QString()), VmxOk);
    ASSERT_EQ(VmxOpen(folder + "pr", 0, 3, pr, QString()), VmxOk);
    std::set<QString> keys;
    for (const auto& acc : kAccounts) {
        RecBal b;
        b.mastro = acc[1];
        b.conto = acc[2];
        ASSERT_EQ(VmxPut(pc, acc[0], b, VmxWrite), VmxOk);
        keys.insert(acc[1]);
        keys.insert(acc[2]);
    }
    for (const QString& k : keys)
        ASSERT_EQ(VmxPut(pc, k, RecBal{}, VmxWrite), VmxOk);
    ASSERT_EQ(VmxPut(pr, "mc", RecCnt{}, VmxWrite), VmxOk);
    VmxClose(pc);
    VmxClose(pr);
}

struct Books {
    VmxHandle h[ARCHIVES]{};
    int open(const QString& folder)
    {
        for (int a = 0; a < ARCHIVES; ++a)
            if (int st = VmxOpen(folder + kCodes[a], 0, 3, h[a], QString()); st != 0)
                return st;
        return 0;
    }
    void close()
    {
        for (VmxHandle x : h)
            VmxClose(x);
    }
};

// Stores a status and reports it the way every registration does.
bool failed(int st, int archive, int position)
{
    contesto().archivi.statoarchivio = st;
    if (st == 0)
        return false;
    controllaerrore(st == VmxNotFound ? 5 : 4, archive, position);
    return true;
}

// `campi`: the balances rewritten as chosen fields, from a record whose
// mastro and conto are blank, so a rewrite (or a replay) that touched
// another field would move the postings and show in the sums.
int post(Books& b, const QString& key, double dare, double avere, bool campi = false)
{
    RecBal r;
    QString iv, pk;
    if (failed(lockWithWait(b.h[PC], key), 1, 9))
        return 1;
    if (failed(VmxGet(b.h[PC], 0, VmxFind, key, iv, pk, r), 1, 10))
        return 1;
    r.progdare += dare;
    r.progavere += avere;
    if (campi) {
        RecBal saldi;
        saldi.progdare = r.progdare;
        saldi.progavere = r.progavere;
        if (failed(vmxRiscriviCampi(b.h[PC], key, saldi, {"progdare", "progavere"}), 1, 11))
            return 1;
    } else if (failed(VmxPut(b.h[PC], key, r, VmxRewrite), 1, 11)) {
        return 1;
    }
    VmxUnlock(b.h[PC], key);
    return 0;
}

// A registration of `lines` journal lines: every line posts to its account,
// mastro and conto; one counter, one VAT row, one "tt" row, one due date.
// 4 lines make 20 writes over 6 archives, 2 lines 12.
int registra(Books& b, int unitNo, int lines, double amount)
{
    Unit unit;
    RecCnt cnt;
    QString iv, pk;
    if (failed(lockWithWait(b.h[PR], "mc"), 4, 1) || failed(VmxGet(b.h[PR], 0, VmxFind, "mc", iv, pk, cnt), 4, 2))
        return unit.commit();
    for (int i = 0; i < lines; ++i) {
        const auto& acc = kAccounts[i % 4];
        RecLine l;
        l.conto = acc[0];
        (i % 2 ? l.avere : l.dare) = amount;
        l.unita = unitNo;
        ++cnt.numero;
        if (failed(VmxPut(b.h[MC], QStringLiteral("%1").arg(cnt.numero, 8, 10, QLatin1Char('0')), l, VmxInsert), 8, 3))
            break;
        if (post(b, acc[0], l.dare, l.avere, true) || post(b, acc[1], l.dare, l.avere) ||
            post(b, acc[2], l.dare, l.avere))
            break;
    }
    if (!unit.failed()) {
        failed(VmxPut(b.h[PR], "mc", cnt, VmxWrite), 4, 4);
        VmxUnlock(b.h[PR], "mc");
        RecRow row;
        row.unita = unitNo;
        row.testo = QStringLiteral("registrazione %1").arg(unitNo);
        const QString key = QStringLiteral(" %1").arg(unitNo);
        for (int a : {IV, TT, SD})
            if (failed(VmxPut(b.h[a], key, row, VmxInsert), 5, 5))
                break;
    }
    return unit.commit();
}

// Every registration is whole or absent, and every balance is the sum of its
// lines. "" when all holds.
std::string verifyBooks(Books& b, int* units = nullptr)
{
    for (VmxHandle x : b.h)
        VmxBOF(x, 0);
    std::string problems;
    QString iv, pk;
    std::map<int, int> linesOf;
    std::map<QString, std::pair<double, double>> sums;
    std::map<QString, RecBal> accounts;
    RecBal bal;
    while (VmxGet(b.h[PC], 0, VmxNext, QString(), iv, pk, bal) == 0)
        accounts[pk] = bal;
    RecLine l;
    int nLines = 0;
    while (VmxGet(b.h[MC], 0, VmxNext, QString(), iv, pk, l) == 0) {
        ++nLines;
        ++linesOf[l.unita];
        const RecBal& acc = accounts[l.conto];
        for (const QString& k : {l.conto, acc.mastro, acc.conto}) {
            sums[k].first += l.dare;
            sums[k].second += l.avere;
        }
    }
    for (const auto& [k, a] : accounts)
        if (a.progdare != sums[k].first || a.progavere != sums[k].second)
            problems += "balance of " + k.toStdString() + "; ";
    RecCnt cnt;
    if (VmxGet(b.h[PR], 0, VmxFind, "mc", iv, pk, cnt) != 0 || cnt.numero != nLines)
        problems += "counter " + std::to_string(cnt.numero) + " for " + std::to_string(nLines) + " lines; ";
    for (int a : {IV, TT, SD}) {
        std::set<int> seen;
        RecRow row;
        while (VmxGet(b.h[a], 0, VmxNext, QString(), iv, pk, row) == 0)
            seen.insert(row.unita);
        std::set<int> expected;
        for (const auto& [u, n] : linesOf)
            expected.insert(u);
        if (seen != expected)
            problems += std::string(kCodes[a]) + " rows differ from the journal; ";
    }
    if (units)
        *units = int(linesOf.size());
    return problems;
}

std::string verify(const QString& folder, int* units = nullptr)
{
    Books b;
    if (int st = b.open(folder))
        return "open failed " + std::to_string(st);
    std::string problems = verifyBooks(b, units);
    b.close();
    return problems;
}

bool integrityOk(const QString& file)
{
    if (onServer())
        return true;  // the server keeps its own tables whole
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// Everything the books hold, for before/after comparisons.
QString dump(Books& b)
{
    QString out;
    QString iv, pk;
    for (int a = 0; a < ARCHIVES; ++a) {
        RecLine l;
        RecBal bal;
        RecCnt c;
        RecRow row;
        Record& r = a == MC ? static_cast<Record&>(l) : a == PC ? static_cast<Record&>(bal)
                                                     : a == PR ? static_cast<Record&>(c) : static_cast<Record&>(row);
        VmxBOF(b.h[a], 0);
        while (VmxGet(b.h[a], 0, VmxNext, QString(), iv, pk, r) == 0)
            out += QStringLiteral("%1:%2:%3:%4:%5:%6|").arg(a).arg(pk).arg(bal.progdare).arg(bal.progavere).arg(c.numero).arg(row.unita);
    }
    return out;
}

class UnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        contesto().sessione.cartelladati = folder.path();
        contesto().sessione.annolavoro = "2004";
        contesto().sessione.codiceazienda = "AB";
        createBooks(folder.path());
        ASSERT_EQ(books.open(folder.path()), 0);
    }
    void TearDown() override
    {
        testhooks::setHook({});
        testhooks::setCheckpointEvery(0);
        books.close();
    }
    bool toldFailure() const
    {
        for (const QString& m : ui.messages())
            if (m.startsWith("Operazione non completata"))
                return true;
        return false;
    }

    lumera::test::ContestoProtetto contestoProtetto;
    Folder folder;
    FakeUi ui;
    Books books;
};

TEST_F(UnitTest, ARegistrationLandsWholeAndReadsSeeItsOwnWrites)
{
    {
        Unit unit;
        RecRow row;
        row.unita = 7;
        ASSERT_EQ(VmxPut(books.h[IV], " 7", row, VmxInsert), 0);
        RecRow got;
        QString iv, pk;
        EXPECT_EQ(VmxGet(books.h[IV], 0, VmxFind, " 7", iv, pk, got), 0);
        EXPECT_EQ(got.unita, 7);
        // Another handle of the same archive in this process sees it too.
        VmxHandle other = 0;
        ASSERT_EQ(VmxOpen(folder.archive("iv"), 0, 3, other, QString()), 0);
        EXPECT_EQ(VmxGet(other, 0, VmxFind, " 7", iv, pk, got), 0);
        VmxClose(other);  // a close inside the unit does not end it
        unit.rollback();
    }
    EXPECT_EQ(dump(books).count("3: 7"), 0);
    EXPECT_EQ(registra(books, 1, 2, 1000), 0);
    EXPECT_EQ(registra(books, 2, 4, 250), 0);
    int units = 0;
    EXPECT_EQ(verify(folder.path(), &units), "");
    EXPECT_EQ(units, 2);
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(UnitTest, AUnitOverManyArchivesOpenedAndClosedInsideItLandsWhole)
{
    std::vector<QString> names;
    for (int i = 0; i < 45; ++i) {
        names.push_back(folder.archive(QStringLiteral("m%1").arg(i)));
        ASSERT_EQ(createT(names.back()), 0);
    }
    {
        Unit unit;
        for (const QString& n : names) {
            VmxHandle h = 0;
            ASSERT_EQ(VmxOpen(n, 0, 3, h, QString()), 0);
            ASSERT_EQ(VmxPut(h, "1", makeT(n, "x"), VmxInsert), 0);
            ASSERT_EQ(VmxClose(h), 0);
        }
        ASSERT_EQ(unit.commit(), 0);
    }
    for (const QString& n : names) {
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(n, 0, 3, h, QString()), 0);
        RecT r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(h, 0, VmxFind, "1", iv, pk, r), 0);
        EXPECT_EQ(r.nome, n);
        VmxClose(h);
    }
}

TEST_F(UnitTest, OtherProcessesSeeNothingBeforeTheCommit)
{
    const QString t = folder.archive("t");
    ASSERT_EQ(createT(t), 0);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(t, 0, 3, h, QString()), 0);
    {
        Unit unit;
        ASSERT_EQ(VmxPut(h, "1", makeT("a", "b"), VmxInsert), 0);
        ASSERT_EQ(VmxPut(books.h[IV], " 1", RecRow{}, VmxInsert), 0);
        Child reader("count", {t.toStdString()});
        EXPECT_EQ(reader.readLine(), "0");
        EXPECT_EQ(reader.wait(), 0);
        EXPECT_EQ(unit.commit(), 0);
    }
    Child reader("count", {t.toStdString()});
    EXPECT_EQ(reader.readLine(), "1");
    VmxClose(h);
}

// A caller may take a record it read as still stored only while the unit
// holds the folder: from its first lock or write to its end, never before.
TEST_F(UnitTest, TheUnitHoldsTheFolderFromItsFirstLockOrWriteToItsEnd)
{
    EXPECT_FALSE(vmxUnitaTieneCartella(books.h[PC]));
    for (const bool scrive : {false, true}) {
        SCOPED_TRACE(scrive);
        Unit unit;
        RecBal letto;
        QString iv, pk;
        VmxGet(books.h[PC], 0, VmxFind, "00001", iv, pk, letto);
        EXPECT_FALSE(vmxUnitaTieneCartella(books.h[PC])) << "a read takes nothing";
        if (scrive)
            ASSERT_EQ(VmxPut(books.h[IV], " 9", RecRow{}, VmxInsert), 0);
        else
            ASSERT_EQ(lockWithWait(books.h[PC], "00001"), 0);
        EXPECT_TRUE(vmxUnitaTieneCartella(books.h[PC]));
        EXPECT_TRUE(vmxUnitaTieneCartella(books.h[IV]));
        unit.rollback();
        EXPECT_FALSE(vmxUnitaTieneCartella(books.h[PC]));
    }
    EXPECT_FALSE(vmxUnitaTieneCartella(VmxHandle(9999)));
}

TEST_F(UnitTest, UnlocksWaitForTheEndOfTheUnitAndLocksAreReentrant)
{
    const std::string pc = folder.archive("pc").toStdString();
    {
        Unit unit;
        ASSERT_EQ(lockWithWait(books.h[PC], "00001"), 0);
        ASSERT_EQ(lockWithWait(books.h[PC], "00001"), 0);  // the same mastro twice
        EXPECT_EQ(VmxUnlock(books.h[PC], "00001"), 0);
        Child other("trylock", {pc, "00001"});
        EXPECT_EQ(other.readLine(), std::to_string(VmxBusy));
        EXPECT_EQ(unit.commit(), 0);
    }
    Child other("trylock", {pc, "00001"});
    EXPECT_EQ(other.readLine(), "0");
}

TEST_F(UnitTest, FailuresRollBackTheWholeUnitAndHandledStatusesDoNot)
{
    const QString before = dump(books);
    const struct {
        const char* what;
        std::function<void()> body;
        bool lands;
    } table[] = {
        {"a reported failure", [&] { failed(VmxIoError, 5, 1); }, false},
        {"a reported not-found read", [&] {
             RecRow r;
             QString iv, pk;
             failed(VmxGet(books.h[TT], 0, VmxFind, "nothing", iv, pk, r), 25, 2);
         }, false},
        {"a nested unit rolled back", [&] {
             Unit inner;
             inner.rollback();
         }, false},
        {"a nested unit left without commit", [&] { Unit inner; }, false},
        {"an exception", [&] { throw std::runtime_error("boom"); }, false},
        {"a duplicate the caller handles", [&] {
             EXPECT_EQ(VmxPut(books.h[IV], " 1", RecRow{}, VmxInsert), VmxDuplicate);
         }, true},
        {"a nested unit that commits", [&] {
             Unit inner;
             EXPECT_EQ(VmxPut(books.h[TT], " 1", RecRow{}, VmxInsert), 0);
             EXPECT_EQ(inner.commit(), 0);
         }, true},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        ui.clear();
        try {
            Unit unit;
            ASSERT_EQ(VmxPut(books.h[IV], " 1", RecRow{}, VmxInsert), 0);
            ASSERT_EQ(VmxPut(books.h[SD], " 1", RecRow{}, VmxInsert), 0);
            t.body();
            EXPECT_EQ(unit.commit() == 0, t.lands);
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(inUnit());
        const QString after = dump(books);
        EXPECT_EQ(after != before, t.lands);
        EXPECT_EQ(toldFailure(), !t.lands);
        if (t.lands) {
            for (int a : {IV, SD, TT})
                VmxDelete(books.h[a], " 1");
            EXPECT_EQ(dump(books), before);
        }
    }
}

TEST_F(UnitTest, MessagesRaisedInsideWaitForTheEndInOrder)
{
    {
        Unit unit;
        ASSERT_EQ(VmxPut(books.h[IV], " 1", RecRow{}, VmxInsert), 0);
        contesto().archivi.statoarchivio = 14;
        controllaerrore(Operazione::scrittura, kArchivioIv, 77);
        lumera::ui().message("dopo", "Lumera", Icon::Information);
        EXPECT_TRUE(ui.events.empty());
        EXPECT_NE(unit.commit(), 0);
    }
    const auto m = ui.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(ui.events[0].kind, UiEvent::Beep);
    EXPECT_EQ(m[0], "ERRORE DISCO");
    EXPECT_EQ(m[1], testoErrore(14, 4, 5, 77));
    EXPECT_EQ(m[2], "dopo");
    EXPECT_TRUE(m[3].startsWith("Operazione non completata"));
}

TEST_F(UnitTest, NotesOfOperationsAreLoggedOnlyWhenTheUnitLands)
{
    const QString log = folder.path() + "2004AB--.isx";
    for (bool commit : {false, true}) {
        Unit unit;
        contesto().archivi.messaggioerrore = commit ? "nota registrata" : "nota annullata";
        scrivilogerrori();
        QByteArray none;
        EXPECT_EQ(vmxReadLog(log, none), 0);
        EXPECT_TRUE(none.isEmpty());
        if (commit)
            EXPECT_EQ(unit.commit(), 0);
        else
            unit.rollback();
    }
    QByteArray text;
    ASSERT_EQ(vmxReadLog(log, text), 0);
    // A server folder keeps its log on the server: no file for workstations
    // to interleave over a share.
    EXPECT_EQ(QFile::exists(log), !onServer());
    EXPECT_TRUE(text.contains("nota registrata"));
    EXPECT_FALSE(text.contains("nota annullata"));
}

// A question asked under the lock is asked with no unit open: roll back,
// ask, and on Yes start again with the next number.
TEST_F(UnitTest, AQuestionIsAskedWithNoUnitOpen)
{
    struct AskingUi : FakeUi {
        bool unitOpenWhenAsked = true;
        Answer question(const QString& t, const QString& ti, Buttons b, Answer d, Icon i) override
        {
            unitOpenWhenAsked = inUnit();
            return FakeUi::question(t, ti, b, d, i);
        }
    } asking;
    asking.answers.push_back(Answer::Yes);
    ASSERT_EQ(VmxPut(books.h[IV], " 1", RecRow{}, VmxInsert), 0);  // number 1 is taken
    int number = 1;
    for (;;) {
        Unit unit;
        ASSERT_EQ(lockWithWait(books.h[PR], "mc"), 0);
        ASSERT_EQ(VmxPut(books.h[TT], QStringLiteral(" %1").arg(number), RecRow{}, VmxInsert), 0);
        RecRow r;
        QString iv, pk;
        if (VmxGet(books.h[IV], 0, VmxFind, QStringLiteral(" %1").arg(number), iv, pk, r) == 0) {
            unit.rollback();
            if (lumera::ui().question("Numero già registrato: registrare con il numero successivo?", "Lumera",
                              Buttons::YesNo, Answer::No) != Answer::Yes)
                break;
            ++number;
            continue;
        }
        ASSERT_EQ(VmxPut(books.h[IV], QStringLiteral(" %1").arg(number), RecRow{}, VmxInsert), 0);
        ASSERT_EQ(unit.commit(), 0);
        break;
    }
    EXPECT_FALSE(asking.unitOpenWhenAsked);
    EXPECT_EQ(number, 2);
    QString iv, pk;
    RecRow r;
    EXPECT_EQ(VmxGet(books.h[TT], 0, VmxFind, " 1", iv, pk, r), VmxNotFound);  // the first try left nothing
    EXPECT_EQ(VmxGet(books.h[TT], 0, VmxFind, " 2", iv, pk, r), 0);
}

// ---- faults at every write and every commit step ----

TEST_F(UnitTest, AFaultAtAnyStepLeavesTheRegistrationWholeOrAbsentAndSaysWhich)
{
    using testhooks::Point;
    // Every unit checkpointed: its archives' syncs and the log's emptying
    // are steps of it too.
    testhooks::setCheckpointEvery(1);
    struct Case {
        Point point;
        int n;
        bool lands;  // past the commit point the unit is completed
    };
    std::vector<Case> cases;
    for (int w = 1; w <= 20; ++w)
        cases.push_back({Point::UnitWrite, w, false});
    for (int r = 1; r <= 12; r += 5)
        cases.push_back({Point::Read, r, false});
    if (onServer()) {
        cases.push_back({Point::ArchiveCommit, 0, false});  // the server's commit is the commit point
    } else {
        for (int a = 0; a < ARCHIVES; ++a)
            cases.push_back({Point::UnitSeq, a, false});
        cases.push_back({Point::LogWrite, 0, false});
        cases.push_back({Point::LogSync, 0, false});
        for (int a = 0; a < ARCHIVES; ++a)
            cases.push_back({Point::ArchiveCommit, a, true});
        for (int a = 0; a < ARCHIVES; a += 5)
            cases.push_back({Point::ArchiveSync, a, true});
        cases.push_back({Point::LogClear, 0, true});
    }

    int unitNo = 0;
    int landed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.point) << " " << c.n);
        ui.clear();
        const QString before = dump(books);
        int reads = 0;
        bool fired = false;
        testhooks::setHook([&](Point p, int n) {
            if (p == Point::Read)
                n = ++reads;
            if (!fired && p == c.point && n == c.n) {
                fired = true;
                return int(VmxIoError);
            }
            return 0;
        });
        const int st = registra(books, ++unitNo, 4, 100);
        testhooks::setHook({});
        EXPECT_TRUE(fired);
        if (c.lands) {
            EXPECT_EQ(st, 0);
            EXPECT_FALSE(toldFailure());
            EXPECT_NE(dump(books), before);
            ++landed;
        } else {
            EXPECT_NE(st, 0);
            EXPECT_TRUE(toldFailure());
            EXPECT_EQ(dump(books), before);
        }
        int units = 0;
        EXPECT_EQ(verify(folder.path(), &units), "");
        EXPECT_EQ(units, landed);
    }
    for (const char* code : kCodes)
        EXPECT_TRUE(integrityOk(folder.archive(code) + ".isd")) << code;
}

TEST_F(UnitTest, AUnitPastItsCommitPointIsCompletedEvenWhenItsArchivesFailTwice)
{
    FILE_ARCHIVES_ONLY();
    using testhooks::Point;
    testhooks::setHook([](Point p, int n) {
        return (p == Point::ArchiveCommit && n == 2) || p == Point::RecoverArchive ? int(VmxIoError) : 0;
    });
    EXPECT_EQ(registra(books, 1, 2, 500), 0);  // durable in the log: told it is saved
    testhooks::setHook({});
    EXPECT_FALSE(toldFailure());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].contains("sarà completata"));
    // The next write (or open) in the folder completes it.
    ASSERT_EQ(VmxPut(books.h[TT], " 99", RecRow{}, VmxInsert), 0);
    VmxDelete(books.h[TT], " 99");
    int units = 0;
    EXPECT_EQ(verify(folder.path(), &units), "");
    EXPECT_EQ(units, 1);
}

// The archives commit without syncing: the log covers them until a
// checkpoint makes every archive of it durable, side by side, and only then
// empties the log.
TEST_F(UnitTest, EveryArchiveIsMadeDurableBeforeTheLogThatCoversItGoes)
{
    FILE_ARCHIVES_ONLY();
    using testhooks::Point;
    testhooks::setCheckpointEvery(3);
    std::vector<std::pair<Point, int>> steps;
    testhooks::setHook([&](Point p, int n) {
        if (p == Point::ArchiveCommit || p == Point::ArchiveSync || p == Point::LogSync || p == Point::LogClear)
            steps.emplace_back(p, n);
        return 0;
    });
    for (int u = 1; u <= 3; ++u)
        EXPECT_EQ(registra(books, u, 2, 500), 0);
    testhooks::setHook({});
    std::vector<std::pair<Point, int>> expected;
    for (int u = 1; u <= 3; ++u) {
        expected.emplace_back(Point::LogSync, 0);
        for (int a = 0; a < ARCHIVES; ++a)
            expected.emplace_back(Point::ArchiveCommit, a);
    }
    for (int a = 0; a < ARCHIVES; ++a)
        expected.emplace_back(Point::ArchiveSync, a);
    expected.emplace_back(Point::LogClear, 0);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(QFileInfo(folder.path() + "lumera-unit.jrn").size(), 0);
}

// One sync makes a unit durable, whatever the number of its archives: the
// log's. The checkpoints that follow every so many units add a sync per
// archive once for all of them.
TEST_F(UnitTest, AUnitIsMadeDurableByOneSyncWhateverItsArchives)
{
    FILE_ARCHIVES_ONLY();
    const QString solo = folder.archive("solo");
    ASSERT_EQ(createT(solo), 0);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(solo, 0, 3, h, QString()), 0);
    const struct {
        const char* what;
        std::function<int(int)> unit;
        double most;  // syncs per unit
    } table[] = {
        {"six archives", [&](int u) { return registra(books, u, 2, 100); }, 1.2},
        {"one archive",
         [&](int u) {
             Unit unit;
             EXPECT_EQ(VmxPut(h, QString::number(u), makeT("uno", "x"), VmxInsert), 0);
             return unit.commit();
         },
         1.0},
    };
    int next = 1;
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        const long before = testhooks::syncsMade();
        const int units = 128;
        for (int i = 0; i < units; ++i)
            ASSERT_EQ(t.unit(next++), 0);
        const double perUnit = double(testhooks::syncsMade() - before) / units;
        EXPECT_GE(perUnit, 1.0);
        EXPECT_LE(perUnit, t.most);
    }
    VmxClose(h);
    int units = 0;
    EXPECT_EQ(verify(folder.path(), &units), "");
    EXPECT_EQ(units, 128);
}

// The syncs of every checkpoint run on threads kept from one to the next,
// never one started per archive each time.
TEST_F(UnitTest, TheArchivesOfEveryUnitAreSyncedByThreadsKeptFromOneUnitToTheNext)
{
    FILE_ARCHIVES_ONLY();
    testhooks::setCheckpointEvery(1);  // every unit's archives synced
    ASSERT_EQ(registra(books, 1, 2, 500), 0);
    const std::size_t kept = testhooks::syncThreads();
    EXPECT_GE(kept, std::size_t(ARCHIVES - 1));  // the unit's own thread syncs one
    for (int u = 2; u <= 21; ++u)
        ASSERT_EQ(registra(books, u, 2, 500), 0);
    EXPECT_EQ(testhooks::syncThreads(), kept);
    int units = 0;
    EXPECT_EQ(verify(folder.path(), &units), "");
    EXPECT_EQ(units, 21);
}

// A unit defers each archive's sync to its end; a write of its own, after a
// unit or between units, commits fully synced as before.
TEST_F(UnitTest, AWriteOfItsOwnCommitsFullySyncedWhereUnitsDeferTheirSyncs)
{
    FILE_ARCHIVES_ONLY();
    const QString tt = folder.archive("tt");
    ASSERT_EQ(testhooks::synchronousOf(tt), 2);
    for (int round = 0; round < 2; ++round) {
        {
            Unit unit;
            ASSERT_EQ(VmxPut(books.h[TT], " 77", RecRow{}, VmxWrite), 0);
            EXPECT_EQ(testhooks::synchronousOf(tt), 1);
            ASSERT_EQ(unit.commit(), 0);
        }
        ASSERT_EQ(registra(books, round + 1, 2, 500), 0);
        RecRow row;
        row.unita = round;
        if (round == 0)
            ASSERT_EQ(VmxPut(books.h[TT], " 78", row, VmxWrite), 0);
        else
            ASSERT_EQ(VmxDelete(books.h[TT], " 78"), 0);
        EXPECT_EQ(testhooks::synchronousOf(tt), 2) << round;
    }
    ASSERT_EQ(VmxDelete(books.h[TT], " 77"), 0);
    EXPECT_EQ(verify(folder.path()), "");
}

// A checkpoint whose archives were not all synced leaves the log: the
// recovery syncs them before the log goes, and keeps the log while a sync
// is refused.
TEST_F(UnitTest, ARecoveryMakesTheArchivesACutUnitCommittedDurableBeforeItEmptiesTheLog)
{
    FILE_ARCHIVES_ONLY();
    using testhooks::Point;
    testhooks::setCheckpointEvery(1);
    testhooks::setHook([](Point p, int n) { return p == Point::ArchiveSync && n == 0 ? int(VmxIoError) : 0; });
    EXPECT_EQ(registra(books, 1, 2, 500), 0);  // past the commit point: saved, its log kept
    std::vector<std::pair<Point, int>> steps;
    bool refuse = true;
    testhooks::setHook([&](Point p, int n) {
        if (p == Point::ArchiveSync || p == Point::RecoverArchive || p == Point::RecoverDone)
            steps.emplace_back(p, n);
        return p == Point::ArchiveSync && n == 3 && refuse ? int(VmxIoError) : 0;
    });
    EXPECT_NE(VmxPut(books.h[TT], " 99", RecRow{}, VmxInsert), 0);  // the refused sync stops the recovery
    std::vector<std::pair<Point, int>> expected;
    for (int a = 0; a <= 3; ++a)
        expected.emplace_back(Point::ArchiveSync, a);
    EXPECT_EQ(steps, expected);
    steps.clear();
    refuse = false;
    ASSERT_EQ(VmxPut(books.h[TT], " 99", RecRow{}, VmxInsert), 0);
    testhooks::setHook({});
    expected.clear();
    for (int a = 0; a < ARCHIVES; ++a)
        expected.emplace_back(Point::ArchiveSync, a);
    expected.emplace_back(Point::RecoverDone, 0);
    ASSERT_GE(steps.size(), expected.size());
    steps.resize(expected.size());  // the single write's own sync follows
    EXPECT_EQ(steps, expected);
    VmxDelete(books.h[TT], " 99");
    int units = 0;
    EXPECT_EQ(verify(folder.path(), &units), "");
    EXPECT_EQ(units, 1);
}

// One archive: its own commit, made durable, is the commit point. A disk
// that refuses the sync leaves the outcome unknown, and the user is told so.
TEST_F(UnitTest, AWriteOfOneArchiveTheDiskWillNotMakeDurableIsToldAsUnknown)
{
    FILE_ARCHIVES_ONLY();
    using testhooks::Point;
    int syncs = 0;
    testhooks::setHook([&](Point p, int) { return p == Point::ArchiveSync && ++syncs == 1 ? int(VmxIoError) : 0; });
    int st = 0;
    {
        Unit unit;
        EXPECT_EQ(VmxPut(books.h[TT], " 77", RecRow{}, VmxInsert), 0);
        st = unit.commit();
    }
    EXPECT_EQ(syncs, 1);
    EXPECT_NE(st, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages().back().contains("non è noto")) << ui.messages().back().toStdString();
    // The next unit syncs as usual.
    ui.clear();
    {
        Unit unit;
        EXPECT_EQ(VmxPut(books.h[TT], " 78", RecRow{}, VmxInsert), 0);
        EXPECT_EQ(unit.commit(), 0);
    }
    testhooks::setHook({});
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(toldFailure());
}

// ---- cut off from the server ----

TEST_F(UnitTest, AUnitCutOffFromItsServerIsReportedNotDoneAndLeavesNothingBehind)
{
    if (!onServer())
        GTEST_SKIP() << "archives on a server only";
    const QString before = dump(books);
    ui.clear();
    // The cable goes after the fifth write of the unit.
    testhooks::setHook([&](testhooks::Point p, int n) {
        if (p == testhooks::Point::UnitWrite && n == 5) {
            EXPECT_EQ(testhooks::cutServerSession(folder.path()), 0);
        }
        return 0;
    });
    QElapsedTimer t;
    t.start();
    EXPECT_NE(registra(books, 1, 4, 100), 0);
    testhooks::setHook({});
    EXPECT_LT(t.elapsed(), 10000);  // nothing hangs
    EXPECT_TRUE(toldFailure());
    const auto shown = ui.messages();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& m) { return m == "SERVER NON RAGGIUNGIBILE"; }));
    // The program goes on: the next registration connects again and lands,
    // and nothing of the cut one is there.
    EXPECT_EQ(dump(books), before);
    EXPECT_EQ(registra(books, 2, 2, 100), 0);
    int units = 0;
    EXPECT_EQ(verify(folder.path(), &units), "");
    EXPECT_EQ(units, 1);
}

TEST_F(UnitTest, AUnitThatLostItsServerIsNeverReportedSavedWhateverItsCallerIgnored)
{
    if (!onServer())
        GTEST_SKIP() << "archives on a server only";
    const QString before = dump(books);
    ui.clear();
    int committed = 0;
    {
        Unit unit;
        ASSERT_EQ(VmxPut(books.h[TT], " 98", RecRow{}, VmxInsert), VmxOk);
        ASSERT_EQ(testhooks::cutServerSession(folder.path()), 0);
        // A careless caller: the failed write is not looked at.
        (void)VmxPut(books.h[IV], " 98", RecRow{}, VmxInsert);
        (void)VmxPut(books.h[SD], " 98", RecRow{}, VmxInsert);
        committed = unit.commit();
    }
    EXPECT_EQ(committed, VmxServerDown);
    EXPECT_TRUE(toldFailure());
    EXPECT_EQ(dump(books), before) << "nothing of it landed";
    // The program goes on: the next unit connects again and lands.
    EXPECT_EQ(registra(books, 2, 2, 100), 0);
}

// ---- units across folders ----

TEST(UnitFolders, AUnitWritingAServerFolderWritesNoOtherFolderAndIsRefusedAtTheFirstWriteThatWould)
{
    lumera::test::ContestoProtetto contestoProtetto;
    FakeUi ui;
    Folder a, b;  // files, or each a schema of its own on the server in the server run
    QTemporaryDir plainDir;
    const QString plain = plainDir.path() + u'/';  // files in either run
    for (const QString& folder : {a.path(), b.path(), plain})
        ASSERT_EQ(createT(folder + "2004ABt"), VmxOk);
    const bool server = onServer();
    const struct {
        const char* name;
        QString first, second;
        bool lands;  // two folders of files land together, with their commit logs
    } cases[] = {
        {"two folders", a.path(), b.path(), !server},
        {"then files", a.path(), plain, !server},
        {"files first", plain, a.path(), !server},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0'));
        ui.clear();
        VmxHandle h1 = 0, h2 = 0;
        ASSERT_EQ(VmxOpen(c.first + "2004ABt", 0, 3, h1, QString()), VmxOk);
        ASSERT_EQ(VmxOpen(c.second + "2004ABt", 0, 3, h2, QString()), VmxOk);
        int second = 0, committed = 0;
        {
            Unit unit;
            EXPECT_EQ(VmxPut(h1, key, makeT("primo", "20040101"), VmxInsert), VmxOk);
            second = VmxPut(h2, key, makeT("secondo", "20040101"), VmxInsert);
            committed = unit.commit();
        }
        RecT r;
        QString iv, pk;
        const int there1 = VmxGet(h1, 0, VmxFind, key, iv, pk, r);
        const int there2 = VmxGet(h2, 0, VmxFind, key, iv, pk, r);
        VmxClose(h1);
        VmxClose(h2);
        if (c.lands) {
            EXPECT_EQ(second, VmxOk);
            EXPECT_EQ(committed, VmxOk);
            EXPECT_EQ(there1, VmxOk);
            EXPECT_EQ(there2, VmxOk);
            EXPECT_TRUE(ui.messages().empty());
            continue;
        }
        EXPECT_EQ(second, VmxMixedUnit);
        EXPECT_EQ(committed, VmxMixedUnit);
        EXPECT_EQ(there1, VmxNotFound) << "nothing written on either side";
        EXPECT_EQ(there2, VmxNotFound);
        const auto shown = ui.messages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_TRUE(shown[0].startsWith("Gli archivi della cartella ")) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("non possono essere aggiornati nella stessa operazione"));
        EXPECT_TRUE(shown[1].startsWith("Operazione non completata")) << shown[1].toStdString();
    }

    // Reading another folder inside the unit is no write to it.
    ui.clear();
    VmxHandle hs = 0, hp = 0;
    ASSERT_EQ(VmxOpen(a.path() + "2004ABt", 0, 3, hs, QString()), VmxOk);
    ASSERT_EQ(VmxOpen(plain + "2004ABt", 0, 3, hp, QString()), VmxOk);
    {
        Unit unit;
        RecT r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(hp, 0, VmxFind, "00003", iv, pk, r), server ? VmxNotFound : VmxOk);
        EXPECT_EQ(VmxPut(hs, "00099", makeT("letto", "20040101"), VmxInsert), VmxOk);
        EXPECT_EQ(unit.commit(), VmxOk);
    }
    RecT r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(hs, 0, VmxFind, "00099", iv, pk, r), VmxOk);
    VmxClose(hs);
    VmxClose(hp);
    EXPECT_TRUE(ui.messages().empty());
}

// ---- a process killed at any moment ----

TEST_F(UnitTest, AProcessKilledAtAnyMomentLeavesEveryRegistrationWholeOrAbsent)
{
    books.close();
    const std::string dir = folder.path().toStdString();
    int next = 1;
    auto runAndKill = [&](const std::map<std::string, std::string>& env, int sleepMs) {
        Child child("units", {dir, std::to_string(next), sleepMs >= 0 ? "1000000" : "20"}, env);
        if (sleepMs >= 0) {
            EXPECT_EQ(child.readLine(), "running");
            QThread::msleep(sleepMs);
            child.kill();
        } else {
            EXPECT_EQ(child.wait(), 128 + SIGKILL);  // killed by its own hook
        }
        next += 100000;  // unit numbers never meet
    };
    auto check = [&](const char* what) -> int {
        {
            // Once nobody writes: a server may still be finishing what a
            // killed child had sent it.
            VmxFolderReadHold quiet(folder.path());
            EXPECT_EQ(quiet.acquire(), 0);
        }
        int units = 0;
        EXPECT_EQ(verify(folder.path(), &units), "") << what;
        for (const char* code : kCodes)
            EXPECT_TRUE(integrityOk(folder.archive(code) + ".isd")) << what << " " << code;
        return units;
    };

    auto* rng = QRandomGenerator::global();
    const int kills = onServer() ? 200 : 50;
    // On a busy machine a child lands few units before its kill: go on
    // until enough have landed for the kills to have met every step.
    int landed = 0;
    for (int i = 0; i < kills || (onServer() && landed <= 100 && i < 4 * kills); ++i) {
        runAndKill({}, int(rng->bounded(40)));
        landed = check("random kill");
    }
    const std::vector<const char*> points =
        onServer() ? std::vector<const char*>{"ArchiveCommit:0", "UnitWrite:7"}
                   : std::vector<const char*>{"ArchiveCommit:0", "ArchiveCommit:1", "ArchiveCommit:2",
                                              "ArchiveCommit:3", "ArchiveCommit:4", "ArchiveCommit:5",
                                              "ArchiveSync:0", "ArchiveSync:5", "LogClear:0", "LogSync:0",
                                              "UnitWrite:7"};
    for (const char* p : points) {
        runAndKill({{"LUMERA_KILL_AT", p}}, -1);
        check(p);
    }
    if (onServer()) {
        int units = 0;
        EXPECT_EQ(verify(folder.path(), &units), "");
        EXPECT_GT(units, 100);
        ASSERT_EQ(books.open(folder.path()), 0);
        return;  // no commit log to recover
    }
    // Killed again inside the recovery of a unit killed after its commit
    // point: archives 0 and 1 had committed, so the replay starts at 2.
    for (const char* p : {"RecoverArchive:2", "RecoverArchive:4", "RecoverDone:0"}) {
        runAndKill({{"LUMERA_KILL_AT", "ArchiveCommit:2"}}, -1);
        runAndKill({{"LUMERA_KILL_AT", p}}, -1);
        check(p);
    }
    int units = 0;
    EXPECT_EQ(verify(folder.path(), &units), "");
    EXPECT_GT(units, 50);
    ASSERT_EQ(books.open(folder.path()), 0);
}

// ---- two processes posting to the same account ----

TEST(UnitProcesses, TwoProcessesPostingCentsToOneAccountGetExactTotals)
{
    Folder folder;
    const ArchiveInfo* pc = archiveByCode("pc");
    const QString name = folder.archive("2004ABpc");
    ASSERT_EQ(VmxCreate(name, pc->keyLength, pc->flags, 0, 0, pc->schema, pc->recordType()), 0);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), 0);
    const struct {
        const char *key, *tipo;
    } accounts[] = {{"00100", "s"}, {"00001", "m"}, {"00010", "cc"}};
    for (const auto& a : accounts) {
        RecPianoConti c;
        c.tipo = a.tipo;
        c.mastro = "00001";
        c.conto = "00010";
        ASSERT_EQ(VmxPut(h, a.key, c, VmxInsert), 0);
    }
    const int each = 10000;
    {
        Child a("postings", {folder.path().toStdString(), std::to_string(each)});
        Child b("postings", {folder.path().toStdString(), std::to_string(each)});
        EXPECT_EQ(a.readLine(), "done");
        EXPECT_EQ(b.readLine(), "done");
        EXPECT_EQ(a.wait(), 0);
        EXPECT_EQ(b.wait(), 0);
    }
    for (const auto& a : accounts) {
        RecPianoConti c;
        QString iv, pk;
        ASSERT_EQ(VmxGet(h, 0, VmxFind, a.key, iv, pk, c), 0);
        EXPECT_EQ(Money::fromDouble(c.progdare), Money::fromCents(2 * each)) << a.key;
        EXPECT_EQ(c.progavere, 0.0) << a.key;
    }
    VmxClose(h);
}


// ---- a crashed writer's half unit is never read, whoever reads ----

// Runs registrations in a child until it kills itself at an engine step
// ("Point:n"): past the commit point the unit is in the folder's log.
void killWriterAt(const QString& folder, const char* point, int first = 1)
{
    Child child("units", {folder.toStdString(), std::to_string(first), "20"}, {{"LUMERA_KILL_AT", point}});
    EXPECT_EQ(child.wait(), 128 + SIGKILL) << point;
}

TEST(UnitRecovery, HandlesOpenAllSessionNeverReadAHalfUnitOfACrashedWriter)
{
    FILE_ARCHIVES_ONLY();
    Folder folder;
    createBooks(folder.path());
    Books books;  // kept open, as every program keeps its archives
    ASSERT_EQ(books.open(folder.path()), 0);
    const char* points[] = {"LogSync:0",       "ArchiveCommit:0", "ArchiveCommit:1", "ArchiveCommit:2",
                            "ArchiveCommit:3", "ArchiveCommit:4", "ArchiveCommit:5", "LogClear:0"};
    int first = 1;
    int expected = 0;
    for (const char* p : points) {
        SCOPED_TRACE(p);
        // Warm the handles' reads ahead, then let the writer die mid-commit.
        EXPECT_EQ(verifyBooks(books), "");
        killWriterAt(folder.path(), p, first);
        first += 1000;
        int units = 0;
        EXPECT_EQ(verifyBooks(books, &units), "");  // reads only: no open, no write
        EXPECT_EQ(units, ++expected);                // past the commit point: landed
    }
    books.close();
}

// Whatever the first read after the crash is, it completes the unit before it
// answers: a backward read from the end sees the crashed unit's last line.
TEST(UnitRecovery, EveryKindOfReadCompletesAPendingUnitBeforeItAnswers)
{
    FILE_ARCHIVES_ONLY();
    Folder folder;
    createBooks(folder.path());
    Books books;
    ASSERT_EQ(books.open(folder.path()), 0);
    QString iv, pk;
    RecLine line;
    const struct {
        const char* what;
        std::function<int(VmxHandle)> read;
    } reads[] = {
        {"find", [&](VmxHandle h) { return VmxGet(h, 0, VmxFind, "00000001", iv, pk, line); }},
        {"next", [&](VmxHandle h) { return VmxGet(h, 0, VmxNext, QString(), iv, pk, line); }},
        {"previous", [&](VmxHandle h) { return VmxGet(h, 0, VmxPrevious, QString(), iv, pk, line); }},
        {"BOF", [&](VmxHandle h) { return VmxBOF(h, 0); }},
    };
    int first = 1;
    int expected = 0;
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(verifyBooks(books), "");  // every handle stands at its end
        killWriterAt(folder.path(), "ArchiveCommit:0", first);  // nothing committed, all in the log
        bool recovered = false;
        testhooks::setHook([&](testhooks::Point p, int) {
            recovered = recovered || p == testhooks::Point::RecoverDone;
            return 0;
        });
        const int st = r.read(books.h[MC]);
        testhooks::setHook({});
        EXPECT_TRUE(recovered);
        EXPECT_TRUE(st == VmxOk || st == VmxNotFound) << st;
        if (std::string(r.what) == "previous") {
            EXPECT_EQ(st, VmxOk);
            EXPECT_EQ(line.unita, first);
        }
        int units = 0;
        EXPECT_EQ(verifyBooks(books, &units), "");
        EXPECT_EQ(units, ++expected);
        first += 1000;
    }
    books.close();
}

// ---- the commit log belongs to its folder ----

QByteArray folderBytes(const QString& folder)
{
    QByteArray all;
    for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        if (f == "lumera.lck")
            continue;
        QFile file(folder + f);
        if (file.open(QIODevice::ReadOnly))
            all += f.toUtf8() + '\0' + file.readAll();
    }
    return all;
}

TEST(UnitRecovery, APendingUnitIsCompletedInTheFolderItsLogLiesIn)
{
    FILE_ARCHIVES_ONLY();
    // Renamed after the crash: the unit is completed under the new name.
    {
        Folder folder;
        createBooks(folder.path());
        killWriterAt(folder.path(), "ArchiveCommit:2");
        vmxReleaseIdle();
        const QString moved = folder.dir.path() + "-spostata/";
        ASSERT_TRUE(QDir().rename(folder.dir.path(), moved));
        int units = 0;
        EXPECT_EQ(verify(moved, &units), "");
        EXPECT_EQ(units, 1);
        vmxReleaseIdle();
        QDir(moved).removeRecursively();
    }
    // Copied after the crash: the copy is completed in itself, the original
    // is left as it was until it is opened itself.
    {
        Folder original, copy;
        createBooks(original.path());
        killWriterAt(original.path(), "ArchiveCommit:2");
        vmxReleaseIdle();
        for (const QString& f : QDir(original.path()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(original.path() + f, copy.path() + f));
        const QByteArray before = folderBytes(original.path());
        int units = 0;
        EXPECT_EQ(verify(copy.path(), &units), "");
        EXPECT_EQ(units, 1);
        vmxReleaseIdle();
        EXPECT_TRUE(folderBytes(original.path()) == before);
        EXPECT_EQ(verify(original.path(), &units), "");
        EXPECT_EQ(units, 1);
    }
}

// ---- a damaged commit log is kept and told ----

TEST(UnitRecovery, ADamagedCommitLogIsKeptWritesAreRefusedAndTheUserIsToldOnce)
{
    FILE_ARCHIVES_ONLY();
    const struct {
        const char* what;
        const char* killAt;
        std::function<void(QByteArray&)> damage;  // null: the log is left as the crash left it
        bool refused;
    } table[] = {
        {"a flipped byte", "ArchiveCommit:2", [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x10); }, true},
        {"a truncated log", "ArchiveCommit:2", [](QByteArray& b) { b.truncate(b.size() / 2); }, true},
        {"garbage after the magic", "ArchiveCommit:2", [](QByteArray& b) { b.replace(4, 12, QByteArray(12, 'x')); }, true},
        {"torn before its commit point", "LogWrite:0", nullptr, false},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        Folder folder;
        createBooks(folder.path());
        killWriterAt(folder.path(), t.killAt);
        vmxReleaseIdle();
        const QString logPath = folder.path() + "lumera-unit.jrn";
        QByteArray log;
        {
            QFile f(logPath);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            log = f.readAll();
            if (t.damage) {
                t.damage(log);
                f.resize(0);
                f.write(log);
            }
        }
        FakeUi ui;
        Books books;
        ASSERT_EQ(books.open(folder.path()), 0);  // reading still works
        RecCnt cnt;
        QString iv, pk;
        EXPECT_EQ(VmxGet(books.h[PR], 0, VmxFind, "mc", iv, pk, cnt), 0);
        for (int i = 0; i < 2; ++i) {
            const int st = VmxPut(books.h[TT], " 99", RecRow{}, VmxWrite);
            EXPECT_EQ(st, t.refused ? int(VmxLogDamaged) : 0);
        }
        if (t.refused) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_TRUE(ui.messages()[0].contains("Verifica archivi"));
            QFile f(logPath);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == log);  // kept as found
        } else {
            EXPECT_TRUE(ui.messages().empty());
            VmxDelete(books.h[TT], " 99");
            int units = 0;
            EXPECT_EQ(verifyBooks(books, &units), "");
            EXPECT_EQ(units, 0);  // the unit never happened
        }
        books.close();
        vmxReleaseIdle();
    }
}

// ---- a reader does not queue behind writers once the log is recovered ----

TEST(UnitRecovery, AReaderWaitsForAPendingLogButNotForTheWritersAfterIt)
{
    FILE_ARCHIVES_ONLY();
    Folder folder;
    createBooks(folder.path());
    VmxHandle pr = 0;
    ASSERT_EQ(VmxOpen(folder.archive("pr"), 0, 3, pr, QString()), 0);
    RecCnt cnt;
    QString iv, pk;
    ASSERT_EQ(VmxGet(pr, 0, VmxFind, "mc", iv, pk, cnt), 0);
    // The writer stops 1 s in the middle of its commit, then holds the unit
    // lock 3 s for a unit of its own.
    Child writer("slowcommit", {folder.path().toStdString()});
    ASSERT_EQ(writer.readLine(), "committing");
    QElapsedTimer t;
    t.start();
    ASSERT_EQ(VmxGet(pr, 0, VmxFind, "mc", iv, pk, cnt), 0);
    EXPECT_EQ(cnt.numero, 2);  // the whole unit, never half of it
    VmxHandle pc = 0;
    EXPECT_EQ(VmxOpen(folder.archive("pc"), 0, 3, pc, QString()), 0);
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_EQ(writer.readLine(), "holding");
    VmxClose(pc);
    VmxClose(pr);
    EXPECT_EQ(writer.wait(), 0);
}

}  // namespace

namespace enginetest {

// Runs registrations first.. first+count-1 (2 lines, 12 writes each) until
// killed. LUMERA_KILL_AT="Point:n" kills the process at that engine step.
int roleUnits(const Args& args)
{
    const QString folder = QString::fromStdString(args.at(0));
    const int first = std::stoi(args.at(1));
    const int count = std::stoi(args.at(2));
    // Killed at a chosen step, every unit checkpointed (each step comes in
    // the first unit); else a checkpoint every fifth, the log holding several.
    testhooks::setCheckpointEvery(std::getenv("LUMERA_KILL_AT") ? 1 : 5);
    if (const char* at = std::getenv("LUMERA_KILL_AT")) {
        const std::string spec = at;
        const std::string name = spec.substr(0, spec.find(':'));
        const int n = std::stoi(spec.substr(spec.find(':') + 1));
        static const std::map<std::string, testhooks::Point> points = {
            {"UnitWrite", testhooks::Point::UnitWrite},         {"LogSync", testhooks::Point::LogSync},
            {"LogWrite", testhooks::Point::LogWrite},
            {"ArchiveCommit", testhooks::Point::ArchiveCommit}, {"LogClear", testhooks::Point::LogClear},
            {"ArchiveSync", testhooks::Point::ArchiveSync},
            {"RecoverArchive", testhooks::Point::RecoverArchive}, {"RecoverDone", testhooks::Point::RecoverDone}};
        killAtStep(points.at(name), n);
    }
    contesto().sessione.cartelladati = folder;
    Books b;
    if (b.open(folder) != 0)
        return 1;
    tellParent("running");
    for (int u = first; u < first + count; ++u)
        if (registra(b, u, 2, 100 + u % 7) != 0)
            return 2;
    return 0;
}

// Posts 0,01 to account 00100 count times, each posting a unit of its own.
int rolePostings(const Args& args)
{
    Contesto& c = contesto();
    c.sessione.cartelladati = QString::fromStdString(args.at(0));
    c.sessione.annolavoro = "2004";
    c.sessione.codiceazienda = "AB";
    const int count = std::stoi(args.at(1));
    if (VmxOpen(c.sessione.cartelladati + "2004ABpc", 0, 3, c.archivi.archivio[kArchivioPc], QString()) != 0)
        return 1;
    for (int i = 0; i < count; ++i)
        if (aggiornasaldi(QStringLiteral("00100"), Money::fromCents(1), Money()) != 0)
            return 2;
    tellParent("done");
    return 0;
}

// A registration whose commit stops 1 s after its first archive, then a unit
// that holds the folder's unit lock 3 s.
int roleSlowCommit(const Args& args)
{
    const QString folder = QString::fromStdString(args.at(0));
    contesto().sessione.cartelladati = folder;
    Books b;
    if (b.open(folder) != 0)
        return 1;
    testhooks::setHook([](testhooks::Point p, int n) {
        if (p == testhooks::Point::ArchiveCommit && n == 1) {
            tellParent("committing");
            QThread::msleep(1000);
        }
        return 0;
    });
    if (registra(b, 1, 2, 100) != 0)
        return 2;
    testhooks::setHook({});
    Unit unit;
    if (VmxPut(b.h[TT], " 500", RecRow{}, VmxInsert) != 0)
        return 3;
    tellParent("holding");
    QThread::msleep(3000);
    return unit.commit() == 0 ? 0 : 4;
}

namespace {
const ChildRole units("units", roleUnits);
const ChildRole postings("postings", rolePostings);
const ChildRole slowCommit("slowcommit", roleSlowCommit);
}  // namespace

}  // namespace enginetest
