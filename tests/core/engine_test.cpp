#include "support/engine_support.h"

#include "core/catalogue.h"
#include "core/engine/copy_folder.h"
#include "core/engine/pg_store.h"
#include "core/engine/server.h"
#include "core/engine/sqlite_store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/connections.h"
#include "core/engine/vmx.h"
#include "core/context.h"
#include "core/status.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/tcp_proxy.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>

using namespace lumera;
using namespace enginetest;

namespace {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = folder.archive(QStringLiteral("2004ABt"));
        ASSERT_EQ(createT(name, 2), VmxOk);
        ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
        // pk, nome, data
        const struct {
            const char *pk, *nome, *data;
        } rows[] = {{"05", "Verdi", "20050101"},
                    {"01", "Rossi", "20031231"},
                    {"03", "", "20040105"},
                    {"02", "Bianchi", "20040105"},
                    {"04", "   ", "20040210"}};
        for (const auto& r : rows) {
            RecT t = makeT(QString::fromUtf8(r.nome), QString::fromUtf8(r.data));
            ASSERT_EQ(VmxPut(h, QString::fromUtf8(r.pk), t, VmxInsert), VmxOk) << r.pk;
        }
    }
    void TearDown() override { VmxClose(h); }

    Folder folder;
    QString name;
    VmxHandle h = 0;
};

// One step of a script run on one handle: the status and the key read.
struct Step {
    const char* what;
    int index;
    int operation;  // -1: BOF
    const char* key;
    int status;
    const char* pk;  // expected primary key on status 0
};

TEST_F(EngineTest, ReadsFollowTheIndexesAsCallersRelyOnThem)
{
    const Step script[] = {
        {"find on repeated values lands on the first", 2, VmxFind, "20040105", 0, "02"},
        {"next meets duplicates in key order", 2, VmxNext, "", 0, "03"},
        {"next", 2, VmxNext, "", 0, "04"},
        {"previous", 2, VmxPrevious, "", 0, "03"},
        {"a prefix key does not match exactly", 2, VmxFind, "2004", 1, nullptr},
        {"next after it reads the first match", 2, VmxNext, "", 0, "02"},
        {"failed find", 2, VmxFind, "20040106", 1, nullptr},
        {"next reads the first greater", 2, VmxNext, "", 0, "04"},
        {"failed find again", 2, VmxFind, "20040106", 1, nullptr},
        {"previous reads the last smaller", 2, VmxPrevious, "", 0, "03"},
        {"padded key finds the unpadded entry", 0, VmxFind, "03   ", 0, "03"},
        {"key longer than the key length is cut", 0, VmxFind, "04XYZ", 0, "04"},
        {"missing primary key", 0, VmxFind, "99", 1, nullptr},
        {"nothing after it", 0, VmxNext, "", 1, nullptr},
        {"previous after the end reads the last", 0, VmxPrevious, "", 0, "05"},
        {"BOF", 0, -1, "", 0, nullptr},
        {"next after BOF with a stale key reads the first", 0, VmxNext, "05", 0, "01"},
        {"previous before the first", 0, VmxPrevious, "", 1, nullptr},
        {"next after that reads the first again", 0, VmxNext, "", 0, "01"},
        {"BOF on the name index", 1, -1, "", 0, nullptr},
        {"blanks stay in the index (first, as blank)", 1, VmxNext, "", 0, "04"},
        {"name order", 1, VmxNext, "", 0, "02"},
        {"name order", 1, VmxNext, "", 0, "01"},
        {"the empty name left the index", 1, VmxNext, "", 0, "05"},
        {"end of the index", 1, VmxNext, "", 1, nullptr},
        {"operation 0 lands on the first entry of the key", 2, VmxPositioned, "20040105", 0, "02"},
        {"operation 0 on a missing key", 2, VmxPositioned, "20040106", 1, nullptr},
        {"and next reads on from where it would stand", 2, VmxNext, "", 0, "04"},
        {"find blank key finds the name of blanks", 1, VmxFind, "", 0, "04"},
        {"an index the archive does not have", 4, VmxFind, "x", VmxBadIndex, nullptr},
    };
    for (const Step& s : script) {
        SCOPED_TRACE(s.what);
        RecT r;
        QString iv, pk;
        int st;
        if (s.operation < 0)
            st = VmxBOF(h, s.index);
        else
            st = VmxGet(h, s.index, s.operation, QString::fromUtf8(s.key), iv, pk, r);
        EXPECT_EQ(st, s.status);
        if (st == 0 && s.pk) {
            EXPECT_EQ(pk, QString::fromUtf8(s.pk));
        }
    }
}

TEST_F(EngineTest, BulkReadsFollowAnIndexFromItsStartKey)
{
    struct Case {
        const char* what;
        int index;
        const char* from;
        int stopAfter;  // 0: read to the end
        int status;
        std::vector<QString> keys;
    };
    const Case cases[] = {
        {"secondary index from a shorter key", 2, "2004", 0, VmxNotFound, {"02", "03", "04", "05"}},
        {"primary key from the start", 0, "", 0, VmxNotFound, {"01", "02", "03", "04", "05"}},
        {"primary key from a key", 0, "03", 0, VmxNotFound, {"03", "04", "05"}},
        {"blanks stay in the index, the empty value leaves it", 1, "", 0, VmxNotFound, {"04", "02", "01", "05"}},
        {"stopped by the caller", 2, "", 2, VmxOk, {"01", "02"}},
        {"past the last entry", 2, "2006", 0, VmxNotFound, {}},
    };
    for (const Case& c : cases) {
        std::vector<QString> keys;
        const int st = vmxLeggiCampi(h, c.index, QString::fromLatin1(c.from), {QStringLiteral("data"), QStringLiteral("nome")},
                                     [&](const VmxCampiLetti& r) {
                                         keys.push_back(r.primaryKey());
                                         const RecT t = [&] {
                                             RecT x;
                                             QString iv, pk;
                                             VmxGet(h, 0, VmxFind, r.primaryKey(), iv, pk, x);
                                             return x;
                                         }();
                                         EXPECT_EQ(r.text(0), t.data);
                                         EXPECT_EQ(r.bytes(1), t.nome.toUtf8());
                                         return c.stopAfter == 0 || int(keys.size()) < c.stopAfter;
                                     });
        EXPECT_EQ(st, c.status) << c.what;
        EXPECT_EQ(keys, c.keys) << c.what;
    }
    const auto nessuna = [](const VmxCampiLetti&) { return true; };
    EXPECT_EQ(vmxLeggiCampi(h, 0, QString(), {QStringLiteral("nessuno")}, nessuna), VmxBadValue);
    EXPECT_EQ(vmxLeggiCampi(h, 0, QString(), {QStringLiteral("note")}, nessuna), VmxBadValue) << "arrays are not read";
    EXPECT_EQ(vmxLeggiCampi(h, 9, QString(), {}, nessuna), VmxBadIndex);
    EXPECT_EQ(vmxLeggiCampi(0, 0, QString(), {}, nessuna), VmxBadHandle);
}

// A read of many rows whose caller works on each is read ahead, past its
// first few thousand: every row answers as a short read of it does (texts,
// numbers, a number's text), in order, with reads of the archive meanwhile,
// and a read stops where its caller says.
TEST_F(EngineTest, ALongBulkReadAnswersRowByRowAsAShortReadDoes)
{
    FILE_ARCHIVES_ONLY();
    const QString lunga = folder.archive(QStringLiteral("2004ABlunga"));
    ASSERT_EQ(createT(lunga, 6), VmxOk);
    VmxHandle l = 0;
    ASSERT_EQ(VmxOpen(lunga, 0, 3, l, QString()), VmxOk);
    const int kRighe = 20000;
    auto chiave = [](int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); };
    {
        Unit unit;
        for (int i = 0; i < kRighe; ++i) {
            RecT t = makeT(i % 7 == 0 ? QString() : QStringLiteral("nome %1 è").arg(i), QStringLiteral("2004%1").arg(i % 9000, 4, 10, QLatin1Char('0')));
            t.importo = i * 1.25 + 0.1;
            t.n = std::int16_t(i % 300);
            t.l = i * 7;
            ASSERT_EQ(VmxPut(l, chiave(i), t, VmxInsert), VmxOk);
        }
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    const QStringList campi{QStringLiteral("nome"), QStringLiteral("importo"), QStringLiteral("n"),
                            QStringLiteral("l"), QStringLiteral("data")};
    using Riga = std::tuple<QString, QByteArray, double, double, QByteArray, QByteArray, QString>;
    auto riga = [](const VmxCampiLetti& r) {
        return Riga{r.primaryKey(), r.bytes(0).toByteArray(), r.number(1), r.number(2),
                    r.bytes(3).toByteArray(), r.bytes(1).toByteArray(), r.text(4)};
    };
    std::vector<Riga> lette;
    int altre = 0;
    const int st = vmxLeggiCampi(l, 0, QString(), campi, [&](const VmxCampiLetti& r) {
        lette.push_back(riga(r));
        if (lette.size() <= 5000) {
            // A caller at work on each row longer than the read takes: the rest is read ahead.
            RecT t;
            QString iv, pk;
            EXPECT_EQ(VmxGet(l, 0, VmxFind, r.primaryKey(), iv, pk, t), VmxOk);
        }
        if (lette.size() % 2500 == 0) {
            // The same archive read meanwhile.
            RecT t;
            QString iv, pk;
            EXPECT_EQ(VmxGet(l, 0, VmxFind, chiave(int(lette.size()) / 2), iv, pk, t), VmxOk);
            EXPECT_EQ(t.l, int(lette.size()) / 2 * 7);
            ++altre;
        }
        return true;
    });
    EXPECT_EQ(st, VmxNotFound);
    ASSERT_EQ(int(lette.size()), kRighe);
    EXPECT_EQ(altre, kRighe / 2500);
    for (int i = 0; i < kRighe; i += 331) {
        SCOPED_TRACE(i);
        std::vector<Riga> sola;
        ASSERT_EQ(vmxLeggiCampi(l, 0, chiave(i), campi,
                                [&](const VmxCampiLetti& r) {
                                    sola.push_back(riga(r));
                                    return false;
                                }),
                  VmxOk);
        ASSERT_EQ(sola.size(), 1u);
        EXPECT_EQ(lette[size_t(i)], sola[0]);
        EXPECT_EQ(std::get<0>(lette[size_t(i)]), chiave(i));
        EXPECT_EQ(std::get<2>(lette[size_t(i)]), i * 1.25 + 0.1);
        EXPECT_EQ(std::get<4>(lette[size_t(i)]), QByteArray::number(i * 7));
    }
    // Stopped by the caller far past the first rows.
    int servite = 0;
    EXPECT_EQ(vmxLeggiCampi(l, 0, QString(), campi, [&](const VmxCampiLetti&) { return ++servite < 12345; }), VmxOk);
    EXPECT_EQ(servite, 12345);
    VmxClose(l);
}

TEST_F(EngineTest, BulkReadsNameOneElementOfANumericArrayAmongOtherFieldsAndTwice)
{
    // Trailing zero elements are not stored: "03" holds only its first.
    for (const auto& [pk, v0, v2] : {std::tuple{"02", 1.5, -2.25}, std::tuple{"03", 7.0, 0.0}}) {
        RecT t;
        QString iv, k;
        ASSERT_EQ(VmxGet(h, 0, VmxFind, QString::fromLatin1(pk), iv, k, t), VmxOk);
        t.valori = {v0, 0, v2};
        t.importo = 9;
        ASSERT_EQ(VmxPut(h, QString::fromLatin1(pk), t, VmxWrite), VmxOk);
    }
    std::map<QString, std::vector<double>> letti;
    const int st = vmxLeggiCampi(h, 0, QString(),
                                 {QStringLiteral("valori[2]"), QStringLiteral("importo"), QStringLiteral("valori[0]"),
                                  QStringLiteral("nome"), QStringLiteral("valori[2]")},
                                 [&](const VmxCampiLetti& r) {
                                     letti[r.primaryKey()] = {r.number(0), r.number(1), r.number(2), r.number(4)};
                                     EXPECT_EQ(r.bytes(3), r.primaryKey() == QStringLiteral("02") ? "Bianchi" : r.bytes(3));
                                     return true;
                                 });
    EXPECT_EQ(st, VmxNotFound);
    const std::map<QString, std::vector<double>> attesi{{"01", {0, 0, 0, 0}},
                                                        {"02", {-2.25, 9, 1.5, -2.25}},
                                                        {"03", {0, 9, 7, 0}},
                                                        {"04", {0, 0, 0, 0}},
                                                        {"05", {0, 0, 0, 0}}};
    EXPECT_EQ(letti, attesi);
    const auto nessuna = [](const VmxCampiLetti&) { return true; };
    for (const char* campo : {"valori[3]", "valori[-1]", "valori[]", "valori[a]", "note[0]", "importo[0]", "valori(2)"})
        EXPECT_EQ(vmxLeggiCampi(h, 0, QString(), {QString::fromLatin1(campo)}, nessuna), VmxBadValue) << campo;
}

TEST_F(EngineTest, BulkReadsTakeOneElementOfANumericArray)
{
    // "02" holds 1,5 / -2,25 / 0; "04" only its first element (the rest not
    // stored); the others nothing.
    for (const auto& [pk, v0, v1] : {std::tuple{"02", 1.5, -2.25}, std::tuple{"04", 7.0, 0.0}}) {
        RecT r;
        QString iv, k;
        ASSERT_EQ(VmxGet(h, 0, VmxFind, QString::fromLatin1(pk), iv, k, r), VmxOk);
        r.valori = {v0, v1, 0.0};
        ASSERT_EQ(VmxPut(h, QString::fromLatin1(pk), r, VmxRewrite), VmxOk);
    }
    std::vector<std::tuple<QString, double, double, double, QString>> letti;
    const int st = vmxLeggiCampi(h, 0, QString(),
                                 {QStringLiteral("valori[1]"), QStringLiteral("nome"), QStringLiteral("valori[0]"),
                                  QStringLiteral("valori[2]")},
                                 [&](const VmxCampiLetti& r) {
                                     letti.emplace_back(r.primaryKey(), r.number(2), r.number(0), r.number(3), r.text(1));
                                     return true;
                                 });
    EXPECT_EQ(st, VmxNotFound);
    const std::vector<std::tuple<QString, double, double, double, QString>> attesi{
        {"01", 0, 0, 0, "Rossi"}, {"02", 1.5, -2.25, 0, "Bianchi"}, {"03", 0, 0, 0, ""},
        {"04", 7, 0, 0, "   "},   {"05", 0, 0, 0, "Verdi"}};
    EXPECT_EQ(letti, attesi);
    // The whole array, in one column.
    std::vector<std::array<double, 3>> interi;
    EXPECT_EQ(vmxLeggiCampi(h, 0, QStringLiteral("02"), {QStringLiteral("valori")},
                            [&](const VmxCampiLetti& r) {
                                std::array<double, 3> v{9, 9, 9};
                                r.numeri(0, v.data(), 3);
                                interi.push_back(v);
                                return interi.size() < 3;
                            }),
              VmxOk);
    const std::vector<std::array<double, 3>> attesiInteri{{1.5, -2.25, 0}, {0, 0, 0}, {7, 0, 0}};
    EXPECT_EQ(interi, attesiInteri);
    const auto nessuna = [](const VmxCampiLetti&) { return true; };
    for (const char* nome : {"valori[3]", "valori[-1]", "valori[]", "valori[x]", "note[0]", "importo[0]", "valori[1"})
        EXPECT_EQ(vmxLeggiCampi(h, 0, QString(), {QString::fromLatin1(nome)}, nessuna), VmxBadValue) << nome;
}

TEST_F(EngineTest, FilteredBulkReadsTakeOnlyTheRecordsMeetingEveryCondition)
{
    // Numbers on three of the fixture's records: importo 12,5/-7/0, n 3/3/4.
    for (const auto& [pk, importo, n] : {std::tuple{"02", 12.5, 3}, std::tuple{"04", -7.0, 3}, std::tuple{"05", 0.0, 4}}) {
        RecT r;
        QString iv, k;
        ASSERT_EQ(VmxGet(h, 0, VmxFind, QString::fromLatin1(pk), iv, k, r), VmxOk);
        r.importo = importo;
        r.n = std::int16_t(n);
        ASSERT_EQ(VmxPut(h, QString::fromLatin1(pk), r, VmxRewrite), VmxOk);
    }
    struct Case {
        const char* what;
        QList<VmxCondizione> filter;
        std::vector<QString> keys;
    };
    const Case cases[] = {
        {"one field, one value held by two records", {{"data", {"20040105"}}}, {"02", "03"}},
        {"one field, several values, in key order", {{"data", {"20050101", "20031231", "19990101"}}}, {"01", "05"}},
        {"two fields: both must hold", {{"data", {"20040105", "20040210"}}, {"nome", {"Bianchi", "   "}}}, {"02", "04"}},
        {"texts compare as stored: blanks and case count", {{"nome", {"", " ", "verdi"}}}, {"03"}},
        {"numeric fields by their value", {{"importo", {"12.50", "-7"}}, {"n", {"3", "4"}}}, {"02", "04"}},
        {"an empty value list takes nothing", {{"nome", {"Rossi"}}, {"data", {}}}, {}},
        {"either of two fields holds a value", {{"nome", {"Verdi", "20031231"}, "data"}}, {"01", "05"}},
        {"either of two fields, beside another condition", {{"nome", {"Rossi", "20040105"}, "data"}, {"importo", {"12.5"}}}, {"02"}},
        {"a value is only ever data", {{"nome", {"x') OR ('1'='1"}}}, {}},
        {"no condition takes every record", {}, {"01", "02", "03", "04", "05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QString> keys;
        const int st = vmxLeggiCampiDove(h, {QStringLiteral("data"), QStringLiteral("importo")}, c.filter,
                                         [&](const VmxCampiLetti& r) {
                                             keys.push_back(r.primaryKey());
                                             RecT t;
                                             QString iv, pk;
                                             EXPECT_EQ(VmxGet(h, 0, VmxFind, r.primaryKey(), iv, pk, t), VmxOk);
                                             EXPECT_EQ(r.text(0), t.data);
                                             EXPECT_EQ(r.number(1), t.importo);
                                             return true;
                                         });
        EXPECT_EQ(st, VmxNotFound);
        EXPECT_EQ(keys, c.keys);
    }
    struct Refused {
        const char* what;
        QStringList fields;
        QList<VmxCondizione> filter;
        int status;
    };
    const Refused refused[] = {
        {"a condition on a field the archive does not have", {"data"}, {{"nessuno", {"x"}}}, VmxBadValue},
        {"a condition on an array", {"data"}, {{"note", {"x"}}}, VmxBadValue},
        {"a numeric field's value that is not a number", {"data"}, {{"importo", {"12", "dodici"}}}, VmxBadValue},
        {"even beside a condition nothing meets", {"data"}, {{"data", {}}, {"nessuno", {}}}, VmxBadValue},
        {"a field read the archive does not have", {"nessuno"}, {{"data", {"20040105"}}}, VmxBadValue},
        {"an alternative field the archive does not have", {"data"}, {{"nome", {"x"}, "nessuno"}}, VmxBadValue},
        {"an alternative field of another kind", {"data"}, {{"nome", {"x"}, "importo"}}, VmxBadValue},
    };
    for (const Refused& c : refused) {
        bool called = false;
        EXPECT_EQ(vmxLeggiCampiDove(h, c.fields, c.filter, [&](const VmxCampiLetti&) { return called = true; }), c.status)
            << c.what;
        EXPECT_FALSE(called) << c.what;
    }
    EXPECT_EQ(vmxLeggiCampiDove(0, {}, {}, [](const VmxCampiLetti&) { return true; }), VmxBadHandle);
}

TEST_F(EngineTest, FilteredBulkReadsWalkAnIndexFromAStartOrRightAfterAnEntry)
{
    // Index 2 (data): 01 20031231, 02 20040105, 03 20040105, 04 20040210, 05 20050101.
    struct Case {
        const char* what;
        int index;
        VmxInizio inizio;
        QList<VmxCondizione> filter;
        int stopAfter;  // 0: read to the end
        int status;
        std::vector<QString> keys;
    };
    const QList<VmxCondizione> nomi{{"nome", {"Bianchi", "   ", "Verdi"}}};
    const Case cases[] = {
        {"from a value held by two entries", 2, {"20040105"}, {}, 0, VmxNotFound, {"02", "03", "04", "05"}},
        {"from a value no entry holds, filtered", 2, {"20040101"}, nomi, 0, VmxNotFound, {"02", "04", "05"}},
        {"after an entry among equal values", 2, {"20040105", "02"}, {}, 0, VmxNotFound, {"03", "04", "05"}},
        {"after it, filtered", 2, {"20040105", "02"}, {{"nome", {"Verdi", "Bianchi"}}}, 0, VmxNotFound, {"05"}},
        {"after a place no entry stands on", 2, {"20040106", "00"}, {}, 0, VmxNotFound, {"04", "05"}},
        {"after the last entry", 2, {"20050101", "05"}, {}, 0, VmxNotFound, {}},
        {"the primary key after a key", 0, {QString(), "03"}, {}, 0, VmxNotFound, {"04", "05"}},
        {"stopped by the caller", 2, {"2004"}, nomi, 1, VmxOk, {"02"}},
        {"no value: nothing", 2, {}, {{"nome", {}}}, 0, VmxNotFound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QString> keys;
        const int st = vmxLeggiCampiDove(h, c.index, c.inizio, {QStringLiteral("data"), QStringLiteral("nome")}, c.filter,
                                         [&](const VmxCampiLetti& r) {
                                             keys.push_back(r.primaryKey());
                                             RecT t;
                                             QString iv, pk;
                                             EXPECT_EQ(VmxGet(h, 0, VmxFind, r.primaryKey(), iv, pk, t), VmxOk);
                                             EXPECT_EQ(r.text(0), t.data);
                                             EXPECT_EQ(r.text(1), t.nome);
                                             return c.stopAfter == 0 || int(keys.size()) < c.stopAfter;
                                         });
        EXPECT_EQ(st, c.status);
        EXPECT_EQ(keys, c.keys);
    }
    const auto nessuna = [](const VmxCampiLetti&) { return true; };
    EXPECT_EQ(vmxLeggiCampiDove(h, 9, {}, {}, {}, nessuna), VmxBadIndex);
    EXPECT_EQ(vmxLeggiCampiDove(h, 2, {}, {QStringLiteral("data")}, {{"nessuno", {"x"}}}, nessuna), VmxBadValue);
}

TEST(Engine, FilteredBulkReadsGoOnAcrossTheServersBatches)
{
    Folder folder;
    const QString name = folder.archive(QStringLiteral("2004ABt"));
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    // Enough matches for more than one of the server's batches of 2,000.
    const auto tipo = [](int i) { return i % 4 == 3 ? QStringLiteral("B") : QStringLiteral("A"); };
    const auto data = [](int i) { return QStringLiteral("d%1").arg(i % 3); };
    std::vector<QString> expected;
    {
        Unit unit;
        for (int i = 0; i < 5000; ++i) {
            const QString key = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            ASSERT_EQ(VmxPut(h, key, makeT(QString(), data(i), tipo(i)), VmxInsert), VmxOk);
            if (tipo(i) == u"A" && data(i) != u"d1")
                expected.push_back(key);
        }
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    ASSERT_GT(expected.size(), 2000u);
    std::vector<QString> keys;
    EXPECT_EQ(vmxLeggiCampiDove(h, {QStringLiteral("tipo")},
                                {{QStringLiteral("tipo"), {QStringLiteral("A")}},
                                 {QStringLiteral("data"), {QStringLiteral("d0"), QStringLiteral("d2")}}},
                                [&](const VmxCampiLetti& r) {
                                    keys.push_back(r.primaryKey());
                                    return true;
                                }),
              VmxNotFound);
    EXPECT_EQ(keys, expected);
    // Walking index 2 (data) after an entry, across batches too: the "A"
    // of d1 and d2 after the 100th "A" of d1, in data then key order.
    std::vector<QString> d1, d2;
    for (int i = 0; i < 5000; ++i)
        if (tipo(i) == u"A" && data(i) != u"d0")
            (data(i) == u"d1" ? d1 : d2).push_back(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
    std::vector<QString> after(d1.begin() + 100, d1.end());
    after.insert(after.end(), d2.begin(), d2.end());
    keys.clear();
    EXPECT_EQ(vmxLeggiCampiDove(h, 2, {QStringLiteral("d1"), d1[99]}, {QStringLiteral("tipo")},
                                {{QStringLiteral("tipo"), {QStringLiteral("A")}}},
                                [&](const VmxCampiLetti& r) {
                                    keys.push_back(r.primaryKey());
                                    return true;
                                }),
              VmxNotFound);
    EXPECT_EQ(keys, after);
    // A type few entries hold comes through its own index, a frequent one
    // along the walked index: the same rows in the same order either way.
    for (const QStringList& tipi : {QStringList{QStringLiteral("B")}, QStringList{QStringLiteral("A"), QStringLiteral("B")}}) {
        SCOPED_TRACE(qPrintable(tipi.join(u',')));
        std::vector<QString> attesi;
        for (const char* d : {"d1", "d2"})
            for (int i = 0; i < 5000; ++i) {
                const QString key = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
                if (data(i) == QLatin1String(d) && tipi.contains(tipo(i)) && (data(i) == u"d2" || key > d1[99]))
                    attesi.push_back(key);
            }
        keys.clear();
        EXPECT_EQ(vmxLeggiCampiDove(h, 2, {QStringLiteral("d1"), d1[99]}, {QStringLiteral("tipo")},
                                    {{QStringLiteral("tipo"), tipi}},
                                    [&](const VmxCampiLetti& r) {
                                        keys.push_back(r.primaryKey());
                                        return true;
                                    }),
                  VmxNotFound);
        EXPECT_EQ(keys, attesi);
    }
    VmxClose(h);
}

TEST_F(EngineTest, ScansKeepTheirPlaceThroughDeletesAndOtherIndexes)
{
    RecT r;
    QString iv, pk;
    ASSERT_EQ(VmxBOF(h, 2), VmxOk);
    ASSERT_EQ(VmxGet(h, 2, VmxNext, QString(), iv, pk, r), VmxOk);
    EXPECT_EQ(pk, "01");
    ASSERT_EQ(VmxGet(h, 2, VmxNext, QString(), iv, pk, r), VmxOk);
    EXPECT_EQ(pk, "02");
    EXPECT_EQ(iv, "20040105");
    // A find on the primary key in the middle does not move index 2.
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "05", iv, pk, r), VmxOk);
    EXPECT_EQ(r.nome, "Verdi");
    // Deleting the record the scan stands on: next reads the one after it.
    ASSERT_EQ(VmxDelete(h, "02"), VmxOk);
    ASSERT_EQ(VmxGet(h, 2, VmxNext, QString(), iv, pk, r), VmxOk);
    EXPECT_EQ(pk, "03");
    // Another handle on the same archive has positions of its own.
    VmxHandle h2 = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h2, QString()), VmxOk);
    ASSERT_EQ(VmxGet(h2, 2, VmxNext, QString(), iv, pk, r), VmxOk);
    EXPECT_EQ(pk, "01");
    ASSERT_EQ(VmxGet(h, 2, VmxNext, QString(), iv, pk, r), VmxOk);
    EXPECT_EQ(pk, "04");
    EXPECT_EQ(VmxClose(h2), VmxOk);
}

TEST_F(EngineTest, ScansNeverServeAnEntryChangedSinceByAnyProcess)
{
    RecT r;
    QString iv, pk;
    ASSERT_EQ(VmxGet(h, 0, VmxNext, QString(), iv, pk, r), VmxOk);
    ASSERT_EQ(pk, "01");
    // Another process deletes the entry that came next and rewrites the one
    // after it.
    {
        Child del("put", {name.toStdString(), "02", "-"});
        EXPECT_EQ(del.readLine(), "0");
        Child put("put", {name.toStdString(), "03", "Nuovo"});
        EXPECT_EQ(put.readLine(), "0");
    }
    ASSERT_EQ(VmxGet(h, 0, VmxNext, QString(), iv, pk, r), VmxOk);
    EXPECT_EQ(pk, "03");
    EXPECT_EQ(r.nome, "Nuovo");
    // This process writes through another handle.
    VmxHandle h2 = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h2, QString()), VmxOk);
    ASSERT_EQ(VmxPut(h2, "04", makeT("Cambiato", "20040105"), VmxWrite), VmxOk);
    ASSERT_EQ(VmxGet(h, 0, VmxNext, QString(), iv, pk, r), VmxOk);
    EXPECT_EQ(pk, "04");
    EXPECT_EQ(r.nome, "Cambiato");
    ASSERT_EQ(VmxDelete(h2, "05"), VmxOk);
    EXPECT_EQ(VmxGet(h, 0, VmxNext, QString(), iv, pk, r), VmxNotFound);
    VmxClose(h2);
}

// Writes for its parent, one line at a time (args: archive; lines "key nome",
// nome "-" deletes): tells each write's status once it has landed.
int writesOnAsk(const Args& a)
{
    VmxHandle h = 0;
    if (VmxOpen(QString::fromStdString(a.at(0)), 0, 3, h, QString()) != VmxOk)
        return 1;
    for (std::string line; !(line = fromParent()).empty();) {
        const QString key = QString::fromStdString(line.substr(0, line.find(' ')));
        const QString nome = QString::fromStdString(line.substr(line.find(' ') + 1));
        tellParent(std::to_string(nome == "-" ? VmxDelete(h, key) : VmxPut(h, key, makeT(nome, "20040101"), VmxWrite)));
    }
    return 0;
}
const ChildRole writes("writes", writesOnAsk);

// The read right after another process's write has landed, with no pause in
// between: the entry that came next deleted or rewritten, round after round
// of one scan (the scan reads ahead by then).
TEST(EngineProcesses, AScanServesNoEntryAnotherProcessChangedJustBefore)
{
    Folder folder;
    const QString name = folder.archive("s");
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    const auto key = [](int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); };
    {
        Unit unit;
        for (int i = 1; i <= 200; ++i)
            ASSERT_EQ(VmxPut(h, key(i), makeT("vecchio", "20040101"), VmxInsert), VmxOk);
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    Child writer("writes", {name.toStdString()});
    RecT r;
    QString iv, pk;
    ASSERT_EQ(VmxGet(h, 0, VmxNext, QString(), iv, pk, r), VmxOk);
    int at = 1, stale = 0;
    for (int round = 0; round < 60; ++round) {
        const bool remove = round % 2 == 1;
        writer.writeLine(key(at + 1).toStdString() + (remove ? " -" : " nuovo"));
        ASSERT_EQ(writer.readLine(), "0");
        ASSERT_EQ(VmxGet(h, 0, VmxNext, QString(), iv, pk, r), VmxOk);
        const int expected = remove ? at + 2 : at + 1;
        if (pk != key(expected) || r.nome != (remove ? "vecchio" : "nuovo"))
            ++stale;
        at = pk.toInt();
    }
    EXPECT_EQ(stale, 0) << "reads that served an entry as it was before the other process's write";
    VmxClose(h);
}

// An archive open twice: `h` scans, `w` writes; keys of five digits.
struct EngineUnitScans : ::testing::Test {
    Folder folder;
    VmxHandle h = 0, w = 0;
    void SetUp() override
    {
        const QString name = folder.archive("s");
        ASSERT_EQ(createT(name), VmxOk);
        ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
        ASSERT_EQ(VmxOpen(name, 0, 3, w, QString()), VmxOk);
    }
    void TearDown() override
    {
        VmxClose(h);
        VmxClose(w);
    }
    static QString key(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }
};

// Inside a unit only the unit writes the folder: a scan reads ahead and
// still serves each of the unit's writes among or after what it read ahead,
// on the primary key and on an index; rolled back, none of them.
TEST_F(EngineUnitScans, AScanInsideAUnitServesTheUnitsOwnWritesAheadOfIt)
{
    {
        Unit unit;
        for (int i = 2; i <= 600; i += 2)
            ASSERT_EQ(VmxPut(w, key(i), makeT(key(i), "20040101"), VmxInsert), VmxOk);
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    RecT r;
    QString iv, pk;
    for (int index : {0, 1}) {  // "nome" is the key: index 1 walks in key order too
        SCOPED_TRACE(index);
        {
            Unit unit;
            ASSERT_EQ(VmxPut(w, key(99999), makeT(key(99999), "x"), VmxInsert), VmxOk);  // the unit holds the folder
            ASSERT_EQ(VmxBOF(h, index), VmxOk);
            for (int i = 2; i <= 200; i += 2) {
                ASSERT_EQ(VmxGet(h, index, VmxNext, QString(), iv, pk, r), VmxOk);
                ASSERT_EQ(pk, key(i));
            }
            ASSERT_EQ(VmxPut(w, key(201), makeT(key(201), "nuovo"), VmxInsert), VmxOk);
            ASSERT_EQ(VmxDelete(w, key(204)), VmxOk);
            ASSERT_EQ(VmxPut(w, key(206), makeT(key(206), "riscritto"), VmxRewrite), VmxOk);
            ASSERT_EQ(VmxPut(w, key(1), makeT(key(1), "dietro"), VmxInsert), VmxOk);
            ASSERT_EQ(VmxPut(w, key(1001), makeT(key(1001), "in fondo"), VmxInsert), VmxOk);
            QStringList letti;
            while (VmxGet(h, index, VmxNext, QString(), iv, pk, r) == VmxOk)
                letti << pk + u':' + r.data;
            QStringList attesi = {key(201) + ":nuovo", key(202) + ":20040101", key(206) + ":riscritto"};
            for (int i = 208; i <= 600; i += 2)
                attesi << key(i) + ":20040101";
            attesi << key(1001) + ":in fondo" << key(99999) + ":x";
            EXPECT_EQ(letti, attesi);
            unit.rollback();
        }
        ASSERT_EQ(VmxBOF(h, index), VmxOk);
        int n = 0;
        while (VmxGet(h, index, VmxNext, QString(), iv, pk, r) == VmxOk) {
            ++n;
            EXPECT_EQ(r.data, "20040101") << qPrintable(pk);
        }
        EXPECT_EQ(n, 300);
    }
}

// A rebuild walks an archive inside a unit and rewrites the entry it stands
// on: what it read ahead stays good, every entry comes once, with its data.
TEST_F(EngineUnitScans, AScanRewritingTheEntryItStandsOnServesEveryEntryOnce)
{
    {
        Unit unit;
        for (int i = 1; i <= 400; ++i)
            ASSERT_EQ(VmxPut(w, key(i), makeT(key(i), "20040101"), VmxInsert), VmxOk);
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    RecT r;
    QString iv, pk;
    {
        Unit unit;
        ASSERT_EQ(VmxBOF(h, 0), VmxOk);
        QStringList letti;
        while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk) {
            letti << pk + u':' + r.data;
            ASSERT_EQ(VmxPut(w, pk, makeT(pk, "riscritto"), VmxRewrite), VmxOk);
            if (pk == key(300)) {  // one ahead of the scan too: served as rewritten
                ASSERT_EQ(VmxPut(w, key(302), makeT(key(302), "avanti"), VmxRewrite), VmxOk);
            }
        }
        QStringList attesi;
        for (int i = 1; i <= 400; ++i)
            attesi << key(i) + (i == 302 ? QStringLiteral(":avanti") : QStringLiteral(":20040101"));
        EXPECT_EQ(letti, attesi);
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    ASSERT_EQ(VmxBOF(h, 0), VmxOk);
    int n = 0;
    while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk) {
        ++n;
        EXPECT_EQ(r.data, "riscritto") << qPrintable(pk);
    }
    EXPECT_EQ(n, 400);
}

TEST_F(EngineTest, PutModesAndDelete)
{
    RecT r = makeT("Neri", "20060101");
    const struct {
        const char* what;
        int mode;  // -1: delete
        const char* key;
        int status;
    } table[] = {
        {"insert on an existing key", VmxInsert, "01", VmxDuplicate},
        {"insert on an existing key, padded", VmxInsert, "01 ", VmxDuplicate},
        {"rewrite of a missing key", VmxRewrite, "77", VmxNoKey},
        {"delete of a missing key", -1, "77", VmxNoKey},
        {"write creates", VmxWrite, "06", VmxOk},
        {"write replaces", VmxWrite, "01", VmxOk},
        {"rewrite", VmxRewrite, "02", VmxOk},
        {"insert cut to the key length", VmxInsert, "07XYZ", VmxOk},
        {"delete cut the same way", -1, "07QQ", VmxOk},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(t.mode < 0 ? VmxDelete(h, t.key) : VmxPut(h, t.key, r, t.mode), t.status);
    }
    RecT got;
    QString iv, pk;
    for (const char* k : {"01", "02", "06"}) {
        ASSERT_EQ(VmxGet(h, 0, VmxFind, k, iv, pk, got), VmxOk) << k;
        EXPECT_EQ(got.nome, "Neri") << k;
    }
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "07", iv, pk, got), VmxNotFound);
    // The rewritten record moved in its indexes.
    ASSERT_EQ(VmxGet(h, 1, VmxFind, "Rossi", iv, pk, got), VmxNotFound);
}

TEST_F(EngineTest, ARewriteOfChosenFieldsChangesThoseFieldsAndTheirIndexesOnly)
{
    RecT w = makeT("Gialli", "19990101", "zz", 7.5);
    w.valori = {1.5, 2.5, 3.5};
    ASSERT_EQ(vmxRiscriviCampi(h, "02", w, {"nome", "importo", "valori"}), VmxOk);
    RecT got;
    QString iv, pk;
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "02", iv, pk, got), VmxOk);
    EXPECT_EQ(got.nome, "Gialli");
    EXPECT_EQ(got.importo, 7.5);
    EXPECT_EQ(got.valori[2], 3.5);
    EXPECT_EQ(got.data, "20040105");  // not named: as stored
    EXPECT_NE(got.tipo, "zz");
    ASSERT_EQ(VmxGet(h, 1, VmxFind, "Gialli", iv, pk, got), VmxOk);
    EXPECT_EQ(pk, "02");
    EXPECT_EQ(VmxGet(h, 1, VmxFind, "Bianchi", iv, pk, got), VmxNotFound);
    EXPECT_EQ(VmxGet(h, 2, VmxFind, "19990101", iv, pk, got), VmxNotFound);

    // Refusals change nothing.
    const struct {
        const char* what;
        const char* key;
        QStringList fields;
        int status;
    } table[] = {
        {"no record under the key", "77", {"nome"}, VmxNoKey},
        {"a field the archive does not have", "02", {"importo", "cognome"}, VmxBadValue},
        {"no field named", "02", {}, VmxOk},
    };
    RecT other = makeT("Neri", "20060101", "qq", 99);
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(vmxRiscriviCampi(h, t.key, other, t.fields), t.status);
    }
    EXPECT_EQ(vmxRiscriviCampi(h, "02", RecOther{}, {"a"}), VmxBadValue);
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "77", iv, pk, got), VmxNotFound);
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "02", iv, pk, got), VmxOk);
    EXPECT_EQ(got.nome, "Gialli");
    EXPECT_EQ(got.importo, 7.5);

    // Inside a unit that rolls back it is undone with the rest; one that
    // commits keeps the fields of both rewrites of the record.
    {
        Unit unit;
        ASSERT_EQ(vmxRiscriviCampi(h, "02", other, {"importo"}), VmxOk);
        unit.rollback();
    }
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "02", iv, pk, got), VmxOk);
    EXPECT_EQ(got.importo, 7.5);
    {
        Unit unit;
        ASSERT_EQ(vmxRiscriviCampi(h, "02", other, {"importo"}), VmxOk);
        ASSERT_EQ(vmxRiscriviCampi(h, "02", other, {"data"}), VmxOk);
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "02", iv, pk, got), VmxOk);
    EXPECT_EQ(got.importo, 99);
    EXPECT_EQ(got.data, "20060101");
    EXPECT_EQ(got.nome, "Gialli");
}

// A unit of two archives lands through the commit log: the rewrites of
// chosen fields it made, one after another on the same record, on top of a
// whole record or with an index among them, come back from the log as they
// were left when the archive's own commit fails and the log is replayed.
TEST_F(EngineTest, RewritesOfChosenFieldsComeBackFromTheCommitLogAsTheyWereLeft)
{
    FILE_ARCHIVES_ONLY();
    const QString name2 = folder.archive(QStringLiteral("2004ABu"));
    ASSERT_EQ(createT(name2, 2), VmxOk);
    VmxHandle h2 = 0;
    ASSERT_EQ(VmxOpen(name2, 0, 3, h2, QString()), VmxOk);
    int failedCommits = 0;
    testhooks::setHook([&](testhooks::Point p, int n) {
        return p == testhooks::Point::ArchiveCommit && n == 0 && ++failedCommits == 1 ? int(VmxIoError) : 0;
    });
    {
        Unit unit;
        RecT a = makeT("Ignoto", "20990101", "aa", 11);
        a.valori = {1, 2, 3};
        RecT b = makeT("Ignoto", "20111111", "bb", 22);
        ASSERT_EQ(vmxRiscriviCampi(h, "02", a, {"importo", "valori"}), VmxOk);
        ASSERT_EQ(vmxRiscriviCampi(h, "02", b, {"data", "importo"}), VmxOk);
        ASSERT_EQ(VmxPut(h, "05", makeT("Intero", "20050505", "cc", 5), VmxWrite), VmxOk);
        ASSERT_EQ(vmxRiscriviCampi(h, "05", b, {"importo"}), VmxOk);
        ASSERT_EQ(vmxRiscriviCampi(h, "01", makeT("Rinominato", "x"), {"nome"}), VmxOk);
        ASSERT_EQ(VmxPut(h2, "K1", makeT("Altro", "20040101"), VmxWrite), VmxOk);
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    testhooks::setHook({});
    EXPECT_EQ(failedCommits, 1);
    RecT got;
    QString iv, pk;
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "02", iv, pk, got), VmxOk);
    EXPECT_EQ(got.nome, "Bianchi");
    EXPECT_EQ(got.data, "20111111");
    EXPECT_EQ(got.importo, 22);
    EXPECT_EQ(got.valori[2], 3);
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "05", iv, pk, got), VmxOk);
    EXPECT_EQ(got.nome, "Intero");
    EXPECT_EQ(got.tipo, "cc");
    EXPECT_EQ(got.importo, 22);
    ASSERT_EQ(VmxGet(h, 1, VmxFind, "Rinominato", iv, pk, got), VmxOk);
    EXPECT_EQ(pk, "01");
    EXPECT_EQ(got.data, "20031231");
    EXPECT_EQ(VmxGet(h, 1, VmxFind, "Rossi", iv, pk, got), VmxNotFound);
    ASSERT_EQ(VmxGet(h2, 0, VmxFind, "K1", iv, pk, got), VmxOk);
    VmxClose(h2);
}

TEST_F(EngineTest, RecordsComeBackFieldByFieldAndBadValuesAreRefused)
{
    RecT r = makeT(QStringLiteral("Città € ünïcode"), "20071231", "ab", -1234.565);
    r.n = -32768;
    r.l = std::numeric_limits<std::int32_t>::min();
    r.note = {QString(), QStringLiteral("seconda"), QString()};
    r.valori = {0.0, -0.5, 1e300};
    ASSERT_EQ(VmxPut(h, "K1", r, VmxWrite), VmxOk);
    RecT got;
    got.note = {"x", "x", "x"};
    got.valori = {9, 9, 9};
    QString iv, pk;
    ASSERT_EQ(VmxGet(h, 0, VmxFind, "K1", iv, pk, got), VmxOk);
    EXPECT_TRUE(RecT::type().equal(r, got));
    EXPECT_EQ(pk, "K1");

    RecT before = got;
    RecT nan = r;
    nan.importo = std::nan("");
    EXPECT_EQ(VmxPut(h, "K2", nan, VmxWrite), VmxBadValue);
    nan = r;
    nan.valori[2] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(VmxPut(h, "K2", nan, VmxWrite), VmxBadValue);
    RecOther other;
    EXPECT_EQ(VmxPut(h, "K2", other, VmxWrite), VmxBadValue);
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "K1", iv, pk, other), VmxBadValue);
    // A failed read leaves the caller's record and keys untouched.
    iv = "iv";
    pk = "pk";
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "K2", iv, pk, got), VmxNotFound);
    EXPECT_TRUE(RecT::type().equal(before, got));
    EXPECT_EQ(iv, "iv");
    EXPECT_EQ(pk, "pk");
}

TEST(Engine, CounterKeysWalkInNumberOrder)
{
    Folder folder;
    const QString name = folder.archive("n");
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, "$", RecN::type()), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    RecN r;
    for (const char* k : {" 100", " 9", "abc", " 10", "-3", " 2"})
        ASSERT_EQ(VmxPut(h, k, r, VmxInsert), VmxOk) << k;
    EXPECT_EQ(VmxPut(h, "9", r, VmxInsert), VmxDuplicate);  // " 9" and "9" are one number
    QStringList order;
    QString iv, pk;
    while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
        order << pk;
    EXPECT_EQ(order, QStringList({"-3", " 2", " 9", " 10", " 100", "abc"}));
    VmxClose(h);
}

TEST(Engine, InvalidHandlesFailEveryCallAndAreNeverReused)
{
    Folder folder;
    const QString name = folder.archive("t");
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle good = 0, closed = 0, failed = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, closed, QString()), VmxOk);
    ASSERT_EQ(VmxClose(closed), VmxOk);
    EXPECT_EQ(VmxOpen(folder.archive("missing"), 0, 3, failed, QString()), VmxNoFile);
    ASSERT_EQ(VmxOpen(name, 0, 3, good, QString()), VmxOk);
    EXPECT_NE(good, closed);
    EXPECT_NE(good, failed);
    RecT r = makeT("a", "b");
    ASSERT_EQ(VmxPut(good, "1", r, VmxInsert), VmxOk);
    for (VmxHandle bad : {VmxHandle(0), closed, failed, VmxHandle(-5)}) {
        SCOPED_TRACE(bad);
        QString iv, pk;
        EXPECT_EQ(VmxGet(bad, 0, VmxNext, QString(), iv, pk, r), VmxBadHandle);
        EXPECT_EQ(VmxBOF(bad, 0), VmxBadHandle);
        EXPECT_EQ(VmxPut(bad, "2", r, VmxWrite), VmxBadHandle);
        EXPECT_EQ(VmxDelete(bad, "1"), VmxBadHandle);
        EXPECT_EQ(VmxLock(bad, "1"), VmxBadHandle);
        EXPECT_EQ(VmxUnlock(bad, "1"), VmxBadHandle);
        EXPECT_EQ(VmxFlush(bad), VmxBadHandle);
        EXPECT_EQ(VmxClose(bad), VmxBadHandle);
    }
    // Nothing touched the open archive.
    QString iv, pk;
    EXPECT_EQ(VmxGet(good, 0, VmxFind, "1", iv, pk, r), VmxOk);
    EXPECT_EQ(VmxGet(good, 0, VmxFind, "2", iv, pk, r), VmxNotFound);
    VmxClose(good);
}

TEST(Engine, FilesAreNeverCreatedOrOverwrittenByMistake)
{
    Folder folder;
    const QString name = folder.archive("2002ABmc");
    ASSERT_EQ(createT(name), VmxOk);
    EXPECT_TRUE(vmxExists(name));
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    RecT r = makeT("keep", "me");
    ASSERT_EQ(VmxPut(h, "1", r, VmxInsert), VmxOk);
    ASSERT_EQ(VmxClose(h), VmxOk);

    // Create over an existing archive fails and leaves it whole.
    EXPECT_EQ(createT(name), VmxExists);
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    QString iv, pk;
    RecT got;
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "1", iv, pk, got), VmxOk);
    EXPECT_EQ(got.nome, "keep");
    VmxClose(h);

    // Opening a missing archive fails and creates nothing.
    const auto before = folder.files();
    EXPECT_EQ(VmxOpen(folder.archive("2003ABmc"), 0, 3, h, QString()), VmxNoFile);
    EXPECT_EQ(VmxOpen(folder.archive("nofolder/x"), 0, 3, h, QString()), VmxNoFile);
    EXPECT_EQ(folder.files(), before);

    // A record type that disagrees with the schema string is refused.
    EXPECT_EQ(VmxCreate(folder.archive("bad"), 5, 0, 0, 0, "x10$,#", RecT::type()), VmxBadSchema);
    EXPECT_EQ(VmxCreate(folder.archive("bad"), 5, 0, 0, 0, "x10$,$,$,$", RecT::type()), VmxBadSchema);
    EXPECT_FALSE(vmxExists(folder.archive("bad")));
}

TEST(EngineFiles, FilesThatAreNotArchivesFailAtOpen)
{
    FILE_ARCHIVES_ONLY();
    Folder folder;
    VmxHandle h = 0;
    QFile text(folder.path() + "testo.isd");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an archive, just some text long enough to be read as a header........");
    text.close();
    EXPECT_EQ(VmxOpen(folder.archive("testo"), 0, 3, h, QString()), VmxNotArchive);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "altro.isd").toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE x(a)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(VmxOpen(folder.archive("altro"), 0, 3, h, QString()), VmxNotArchive);
}

TEST(EngineFiles, ADamagedArchiveIsToldAsDamagedWhereverTheDamageLies)
{
    FILE_ARCHIVES_ONLY();
    lumera::test::FakeUi ui;
    const struct {
        const char* name;
        qint64 at;  // where garbage overwrites the file
    } cases[] = {{"its header", 16}, {"its rows", 4096 * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const QString name = folder.archive("2004ABt");
        ASSERT_EQ(createT(name), VmxOk);
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(VmxPut(h, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                             makeT(QString(60, QChar(char16_t(u'a' + i % 26))), "20040101"), VmxInsert),
                      VmxOk);
        VmxClose(h);
        ASSERT_EQ(vmxCheckpoint(name), VmxOk);
        vmxReleaseIdleIn(folder.path());
        QFile f(name + ".isd");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), c.at + 4096);
        f.seek(c.at);
        f.write(QByteArray(4096, '\x5a'));
        f.close();
        int st = VmxOpen(name, 0, 3, h, QString());
        if (st == VmxOk) {
            RecT r;
            QString iv, pk;
            VmxBOF(h, 0);
            while ((st = VmxGet(h, 0, VmxNext, QString(), iv, pk, r)) == VmxOk) {
            }
            VmxClose(h);
        }
        EXPECT_EQ(st, VmxDamaged);
    }
}

TEST(EngineFiles, ADamagedArchiveOrAProtectedFolderIsToldWithItsWayOut)
{
    EXPECT_EQ(engine::statusForErrno(EACCES), VmxReadOnly);
    EXPECT_EQ(engine::statusForErrno(EROFS), VmxReadOnly);
    lumera::test::ContestoProtetto contestoProtetto;
    QTemporaryDir logDir;  // the status check logs what it told
    contesto().sessione.cartelladati = logDir.path() + u'/';
    lumera::test::FakeUi ui;
    const struct {
        int status;
        const char* says;
    } cases[] = {{VmxDamaged, "Archivio danneggiato: piano conti. Controllare gli archivi con \"Verifica archivi\""},
                 {VmxReadOnly, "è protetta da scrittura"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ui.clear();
        contesto().archivi.statoarchivio = c.status;
        controllaerrore(Operazione::apertura, kArchivioPc, 100);
        contesto().archivi.statoarchivio = 0;
        const auto shown = ui.messages();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& m) { return m.contains(QString::fromUtf8(c.says)); }));
    }
}

TEST(Engine, KillRefusesAnArchiveOpenHereAndDeletesItOtherwise)
{
    Folder folder;
    const QString name = folder.archive("k");
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    EXPECT_EQ(VmxKill(name), VmxInUse);
    VmxClose(h);
    EXPECT_EQ(VmxKill(name), VmxOk);
    EXPECT_FALSE(vmxExists(name));
    EXPECT_EQ(VmxKill(name), VmxNoFile);
    // Nothing but the folder's lock and log files (or server file) is left behind.
    for (const QString& f : folder.files())
        EXPECT_TRUE(f.startsWith("lumera") || (onServer() && f == "server")) << f.toStdString();
}

TEST(Engine, LayoutArchivesAreCreatedFromEitherSchemaStringAndKeepAllFields)
{
    Folder folder;
    const ArchiveInfo* m = archiveByCode("modulo");
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->shortSchema.isEmpty());
    int n = 0;
    for (const QString& schema : {m->schema, m->shortSchema}) {
        SCOPED_TRACE(schema.toStdString());
        const QString name = folder.archive(QStringLiteral("modulo%1").arg(++n));
        ASSERT_EQ(VmxCreate(name, m->keyLength, m->flags, 0, 0, schema, m->recordType()), VmxOk);
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
        auto rec = m->newRecord();
        const RecordType& t = m->recordType();
        const FieldDesc* last = &t.fields.back();  // a field past the short schema
        ASSERT_EQ(last->kind, FieldKind::Double);
        *last->at<double>(*rec) = 12.5;
        for (const FieldDesc& f : t.fields)
            if (f.kind == FieldKind::String && !f.isArray)
                *f.at<QString>(*rec) = QStringLiteral("C:/immagini/sfondo.bmp");
        ASSERT_EQ(VmxPut(h, "Fattura", *rec, VmxInsert), VmxOk);
        auto got = m->newRecord();
        QString iv, pk;
        ASSERT_EQ(VmxGet(h, 0, VmxFind, "Fattura", iv, pk, *got), VmxOk);
        EXPECT_TRUE(t.equal(*rec, *got));
        VmxClose(h);
    }
}

TEST(Engine, SqliteFailuresMapToTheStatusesCallersKnow)
{
    FILE_ARCHIVES_ONLY();
    const struct {
        int rc, status;
    } table[] = {{SQLITE_OK, VmxOk},          {SQLITE_FULL, VmxDiskFull},        {SQLITE_NOMEM, VmxOutOfMemory},
                 {SQLITE_IOERR, VmxIoError},  {SQLITE_IOERR_WRITE, VmxIoError},  {SQLITE_IOERR_NOMEM, VmxOutOfMemory},
                 {SQLITE_BUSY, VmxBusy},      {SQLITE_NOTADB, VmxNotArchive},    {SQLITE_CANTOPEN, VmxSystemError},
                 {SQLITE_CORRUPT, VmxDamaged},     {SQLITE_READONLY, VmxReadOnly},    {SQLITE_MISUSE, VmxSystemError}};
    for (const auto& t : table)
        EXPECT_EQ(engine::mapSqlite(nullptr, t.rc), t.status) << t.rc;
}

TEST(Engine, ACheckpointLeavesTheWholeArchiveInItsIsdFile)
{
    FILE_ARCHIVES_ONLY();
    Folder folder;
    const QString name = folder.archive("cp");
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    ASSERT_EQ(VmxPut(h, "1", makeT("copiato", "x"), VmxWrite), VmxOk);
    EXPECT_EQ(vmxCheckpoint(name), VmxOk);
    // A copy of the .isd file alone holds the record.
    ASSERT_TRUE(QFile::copy(name + ".isd", folder.archive("copia.isd")));
    VmxHandle c = 0;
    ASSERT_EQ(VmxOpen(folder.archive("copia"), 0, 3, c, QString()), VmxOk);
    RecT r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(c, 0, VmxFind, "1", iv, pk, r), VmxOk);
    EXPECT_EQ(r.nome, "copiato");
    VmxClose(c);
    VmxClose(h);
}

TEST(Engine, EveryFieldIsAColumnOfItsOwn)
{
    FILE_ARCHIVES_ONLY();
    Folder folder;
    const QString name = folder.archive("c");
    ASSERT_EQ(createT(name), VmxOk);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((name + ".isd").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records')", -1, &st, nullptr), SQLITE_OK);
    QStringList cols;
    while (sqlite3_step(st) == SQLITE_ROW)
        cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    for (const char* f : {"nome", "data", "tipo", "importo", "n", "l", "note", "valori"})
        EXPECT_TRUE(cols.contains(f)) << f;
}

// ---- moving a company between backends ----

// Every record of an archive in the order of an index, with its keys.
std::vector<std::pair<QString, RecT>> scanT(const QString& name, int index)
{
    std::vector<std::pair<QString, RecT>> out;
    VmxHandle h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    RecT r;
    QString iv, pk;
    while (VmxGet(h, index, VmxNext, QString(), iv, pk, r) == VmxOk)
        out.emplace_back(pk + u'|' + iv, r);
    VmxClose(h);
    return out;
}

TEST(EngineCopy, AFolderCopiedToFilesAndBackKeepsEveryRecordAndRefusesToOverwrite)
{
    Folder here;  // files, or the server in the server run
    QTemporaryDir filesDir;
    const QString files = filesDir.path() + u'/';
    Folder back;
    const QString name = here.archive("2004ABt");
    ASSERT_EQ(createT(name), VmxOk);
    ASSERT_EQ(VmxCreate(here.archive("2004ABn"), 8, 0, 0, 0, "$", RecN::type()), VmxOk);  // empty
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    for (int i = 0; i < 600; ++i) {  // more than one read-ahead batch
        RecT r = makeT(i % 7 ? QStringLiteral("Città %1").arg(i % 50) : QString(), QStringLiteral("2004%1").arg(i % 13),
                       i % 3 ? QStringLiteral("  ") : QStringLiteral("ab"), -i * 1.005);
        r.n = std::int16_t(-i);
        r.l = i * 1000;
        r.note = {QString(), QStringLiteral("nota %1").arg(i), QString()};
        r.valori = {0.0, i / 3.0, 1e300};
        ASSERT_EQ(VmxPut(h, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), r, VmxInsert), VmxOk);
    }
    VmxClose(h);

    std::vector<QString> told;
    ASSERT_EQ(vmxCopyFolder(here.path(), files, [&](int, int total, const QString& n) {
                  EXPECT_EQ(total, 2);
                  told.push_back(n);
              }),
              VmxOk);
    EXPECT_EQ(told, (std::vector<QString>{"2004ABn", "2004ABt"}));
    EXPECT_TRUE(QFile::exists(files + "2004ABt.isd"));
    ASSERT_EQ(vmxCopyFolder(files, back.path()), VmxOk);
    // A second copy finds the archives there and copies nothing.
    EXPECT_EQ(vmxCopyFolder(files, back.path()), VmxExists);
    for (int index : {0, 1, 2, 3}) {
        SCOPED_TRACE(index);
        const auto a = scanT(name, index);
        const auto b = scanT(back.archive("2004ABt"), index);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].first, b[i].first);
            EXPECT_TRUE(RecT::type().equal(a[i].second, b[i].second)) << a[i].first.toStdString();
        }
    }
    EXPECT_EQ(scanT(name, 0).size(), 600u);
}

// A copy that dies at its second record (args: from, to).
int copyDyingHalfway(const Args& a)
{
    testhooks::setHook([](testhooks::Point p, int n) {
        if (p == testhooks::Point::CopyRow && n == 2)
            std::_Exit(0);
        return 0;
    });
    tellParent(std::to_string(vmxCopyArchive(QString::fromStdString(a.at(0)), QString::fromStdString(a.at(1)))));
    return 0;
}
const ChildRole copyDying("copydying", copyDyingHalfway);

TEST(EngineCopy, ACopyCutShortLeavesNoArchiveAndCanBeRunAgain)
{
    QTemporaryDir filesDir;
    const QString from = filesDir.path() + QStringLiteral("/2004ABt");
    Folder dest;  // files, or the server in the server run
    const QString to = dest.archive("2004ABt");
    ASSERT_EQ(createT(from), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(from, 0, 3, h, QString()), VmxOk);
    for (const char* k : {"00001", "00002", "00003"})
        ASSERT_EQ(VmxPut(h, k, makeT(k, "20040101"), VmxInsert), VmxOk);
    VmxClose(h);
    auto nothingThere = [&] {
        EXPECT_FALSE(vmxExists(to));
        std::vector<QString> names;
        EXPECT_EQ(vmxListArchives(dest.path(), names), VmxOk);
        EXPECT_TRUE(names.empty()) << names.front().toStdString();
    };

    // Killed after its first record: the process never answers.
    Child child("copydying", {from.toStdString(), to.toStdString()});
    EXPECT_EQ(child.readLine(), "");
    child.wait();
    nothingThere();

    // A failing write: the status, and nothing left either.
    testhooks::setHook([](testhooks::Point p, int n) {
        return p == testhooks::Point::CopyRow && n == 3 ? int(VmxDiskFull) : 0;
    });
    EXPECT_EQ(vmxCopyArchive(from, to), VmxDiskFull);
    testhooks::setHook({});
    nothingThere();

    ASSERT_EQ(vmxCopyArchive(from, to), VmxOk);
    const auto copied = scanT(to, 0);
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[2].second.nome, "00003");
    EXPECT_EQ(vmxCopyArchive(from, to), VmxExists);
}

// A folder copy killed at the first record of its k-th archive (args: from,
// to, k): the archives before it are copied whole, the rest not at all.
int folderCopyDying(const Args& a)
{
    const int k = std::stoi(a.at(2));
    testhooks::setHook([k, archivio = 0](testhooks::Point p, int n) mutable {
        if (p == testhooks::Point::CopyRow && n == 1 && ++archivio == k)
            std::_Exit(0);
        return 0;
    });
    tellParent(std::to_string(vmxCopyFolder(QString::fromStdString(a.at(0)), QString::fromStdString(a.at(1)))));
    return 0;
}
const ChildRole folderCopyDyingRole("foldercopydying", folderCopyDying);

TEST(EngineCopy, AFolderCopyKilledAtAnyArchiveIsFinishedByRunningItAgain)
{
    const std::vector<QString> nomi{"2004ABa", "2004ABb", "2004ABc", "2004ABd"};
    auto riempi = [&](const QString& folder) {
        for (size_t i = 0; i < nomi.size(); ++i) {
            ASSERT_EQ(createT(folder + nomi[i]), VmxOk);
            VmxHandle h = 0;
            ASSERT_EQ(VmxOpen(folder + nomi[i], 0, 3, h, QString()), VmxOk);
            for (size_t r = 0; r <= i + 300 * (i == 1); ++r)  // one of more than a read-ahead batch
                ASSERT_EQ(VmxPut(h, QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')),
                                 makeT(QStringLiteral("%1 %2").arg(nomi[i]).arg(r), "20040101"), VmxInsert),
                          VmxOk);
            VmxClose(h);
        }
    };
    auto elenco = [](const QString& folder) {
        std::vector<QString> n;
        EXPECT_EQ(vmxListArchives(folder, n), VmxOk);
        return n;
    };
    auto uguali = [&](const QString& a, const QString& b) {
        for (const QString& n : nomi) {
            const auto x = scanT(a + n, 0), y = scanT(b + n, 0);
            ASSERT_EQ(x.size(), y.size()) << n.toStdString();
            for (size_t i = 0; i < x.size(); ++i) {
                EXPECT_EQ(x[i].first, y[i].first);
                EXPECT_TRUE(RecT::type().equal(x[i].second, y[i].second)) << n.toStdString();
            }
        }
    };
    // Into files from the folder (the server in the server run), and back.
    for (const bool versoFile : {true, false}) {
        for (const int k : {1, 2, 4}) {
            SCOPED_TRACE(testing::Message() << (versoFile ? "to files" : "from files") << ", killed at archive " << k);
            Folder cartella;
            QTemporaryDir fileDir;
            const QString file = fileDir.path() + u'/';
            const QString da = versoFile ? cartella.path() : file;
            const QString a = versoFile ? file : cartella.path();
            riempi(da);
            {
                Child child("foldercopydying", {da.toStdString(), a.toStdString(), std::to_string(k)});
                EXPECT_EQ(child.readLine(), "");
                child.wait();
            }
            EXPECT_EQ(elenco(a), std::vector<QString>(nomi.begin(), nomi.begin() + (k - 1)));
            bool ripresa = false;
            std::vector<QString> detti;
            ASSERT_EQ(vmxCopyFolder(da, a, [&](int, int, const QString& n) { detti.push_back(n); }, &ripresa), VmxOk);
            EXPECT_EQ(ripresa, k > 1);
            EXPECT_EQ(detti, nomi);
            EXPECT_EQ(elenco(a), nomi);
            uguali(da, a);
            // Whole now: a third run copies nothing.
            EXPECT_EQ(vmxCopyFolder(da, a, {}, &ripresa), VmxExists);
            EXPECT_FALSE(ripresa);
        }
    }
}

TEST(EngineCopy, AFolderCopyIsNotResumedOverArchivesThatAreNotItsOwn)
{
    QTemporaryDir daDir;
    const QString da = daDir.path() + u'/';
    for (const char* n : {"2004ABa", "2004ABb"}) {
        ASSERT_EQ(createT(da + n), VmxOk);
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(da + n, 0, 3, h, QString()), VmxOk);
        ASSERT_EQ(VmxPut(h, "00001", makeT("uno", "20040101"), VmxInsert), VmxOk);
        VmxClose(h);
    }
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> prepara;  // the destination before the copy
    };
    const Caso casi[] = {
        {"a record changed since", [&](const QString& a) {
             ASSERT_EQ(vmxCopyArchive(da + "2004ABa", a + "2004ABa"), VmxOk);
             VmxHandle h = 0;
             ASSERT_EQ(VmxOpen(a + "2004ABa", 0, 3, h, QString()), VmxOk);
             ASSERT_EQ(VmxPut(h, "00001", makeT("due", "20040101"), VmxWrite), VmxOk);
             VmxClose(h);
         }},
        {"a record added since", [&](const QString& a) {
             ASSERT_EQ(vmxCopyArchive(da + "2004ABa", a + "2004ABa"), VmxOk);
             VmxHandle h = 0;
             ASSERT_EQ(VmxOpen(a + "2004ABa", 0, 3, h, QString()), VmxOk);
             ASSERT_EQ(VmxPut(h, "00002", makeT("due", "20040101"), VmxInsert), VmxOk);
             VmxClose(h);
         }},
        {"an archive of another layout", [&](const QString& a) {
             ASSERT_EQ(VmxCreate(a + "2004ABa", 8, 0, 0, 0, "$", RecN::type()), VmxOk);
         }},
        {"an archive the source has not", [&](const QString& a) {
             ASSERT_EQ(vmxCopyArchive(da + "2004ABa", a + "2004ABa"), VmxOk);
             ASSERT_EQ(createT(a + "2004ABz"), VmxOk);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Folder cartella;  // files, or the server in the server run
        c.prepara(cartella.path());
        std::vector<QString> prima, dopo;
        ASSERT_EQ(vmxListArchives(cartella.path(), prima), VmxOk);
        bool ripresa = true;
        EXPECT_EQ(vmxCopyFolder(da, cartella.path(), {}, &ripresa), VmxExists);
        EXPECT_FALSE(ripresa);
        ASSERT_EQ(vmxListArchives(cartella.path(), dopo), VmxOk);
        EXPECT_EQ(dopo, prima);  // nothing copied
    }
}

// ---- pointing a folder at a server ----

TEST(EngineServerSetting, AConnectionStringIsKeptWithoutPasswordAndProbedWithABoundedWait)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const struct {
        const char* conninfo;
        int status;
    } table[] = {
        {"host=127.0.0.1 dbname=lumera user=lumera", VmxOk},
        {"postgresql://lumera@127.0.0.1/lumera", VmxOk},
        {"host=127.0.0.1 user=lumera password=segreta", VmxBadValue},
        {"postgresql://lumera:segreta@127.0.0.1/lumera", VmxBadValue},
        {"host=127.0.0.1 nonsense", VmxBadValue},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.conninfo);
        ASSERT_EQ(vmxSetServer(folder, QString()), VmxOk);
        EXPECT_EQ(vmxSetServer(folder, QString::fromUtf8(t.conninfo)), t.status);
        EXPECT_EQ(vmxServerOf(folder), t.status == VmxOk ? QString::fromUtf8(t.conninfo) : QString());
        QFile f(folder + "server");
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(f.readAll().contains("segreta"));
        }
    }
    ASSERT_EQ(vmxSetServer(folder, QString()), VmxOk);
    EXPECT_FALSE(QFile::exists(folder + "server"));

    // Nobody listening: told at once, in the network's words.
    QString answer;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(vmxProbeServer("host=127.0.0.1 port=1 dbname=x user=x connect_timeout=2", answer), VmxServerDown);
    EXPECT_LT(t.elapsed(), 6000);
    EXPECT_FALSE(answer.isEmpty());
    if (onServer()) {
        QFile conn(qEnvironmentVariable("LUMERA_TEST_SERVER"));
        ASSERT_TRUE(conn.open(QIODevice::ReadOnly));
        EXPECT_EQ(vmxProbeServer(QString::fromUtf8(conn.readAll()), answer), VmxOk);
        EXPECT_TRUE(answer.startsWith("PostgreSQL")) << answer.toStdString();
    }
}

// Writes a folder's "server" file by hand (first line, optional schema).
void writeServerFile(const QString& folder, const QByteArray& text)
{
    QFile f(folder + "server");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

TEST(EngineServerSetting, APasswordInTheServerFileIsNeitherUsedNorShown)
{
    lumera::test::FakeUi ui;
    // The test server where there is one: trust lets anyone in, so a
    // password used would go unnoticed but for the refusal.
    const QByteArray reachable = onServer() ? testServerConninfo().trimmed() : QByteArray("host=127.0.0.1 port=1 dbname=x user=x");
    const QByteArray strings[] = {reachable + " password=segreta", "postgresql://lumera:segreta@127.0.0.1:1/x"};
    for (const QByteArray& conninfo : strings) {
        SCOPED_TRACE(conninfo.toStdString());
        ui.clear();
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        writeServerFile(folder, conninfo + "\nt_pw_" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "\n");
        EXPECT_FALSE(vmxServerOf(folder).contains("segreta")) << vmxServerOf(folder).toStdString();
        EXPECT_FALSE(vmxServerOf(folder).isEmpty());
        EXPECT_NE(createT(folder + "2004ABt"), VmxOk);
        EXPECT_NE(createT(folder + "2004ABu"), VmxOk);
        const auto shown = ui.messages();
        ASSERT_EQ(shown.size(), 1u) << "told once";
        EXPECT_TRUE(shown[0].contains("~/.pgpass") && shown[0].contains("PGPASSWORD")) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains("segreta"));
    }
}

// Whatever the "server" file holds, no password it names is ever shown: a
// string libpq reads shows without it, one it cannot read is masked from
// its first unreadable point; the start check says the file is not valid.
TEST(EngineServerSetting, NoServerLineShowsItsPasswordWhateverItHolds)
{
    lumera::test::FakeUi ui;
    const struct {
        const char* name;
        QByteArray line;
        const char* shown;  // nullptr: only checked for the password
    } cases[] = {
        {"parseable", "host=db user=rossi password=segreta", "user='rossi' host='db'"},
        {"parseable, quoted", "host=db password='segreta x'", "host='db'"},
        {"an open quote", "host=db password='segreta", "host=db …"},
        {"an open quote after it", "host=db password=segreta user='rossi", "host=db password=… …"},
        {"a misspelt keyword", "host=db pasword=segreta", "host=db …"},
        {"a misspelt keyword after it", "password=segreta hots=db", "password=… …"},
        {"password in capitals", "host=db PASSWORD=segreta user=rossi", "host=db PASSWORD=… user=rossi"},
        {"quoted with escapes", "host=db Password = 'se\\'gr\\\\eta' dbnam=x", "host=db Password=… …"},
        {"a missing =", "host=db password segreta", "host=db …"},
        {"after a NUL", QByteArray("host=db user=rossi\0password=segreta", 35), "host=db user=rossi …"},
        {"after a CR", "host=db\rpassword=segreta", "host=db …"},
        {"a URI with a typo", "postgresql://rossi:segreta@db/lumera?sslmod=x", "…"},
        {"a URI", "postgresql://rossi:segreta@db:5432/lumera", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        writeServerFile(folder, c.line + "\nt_mask_\n");
        const QString shown = vmxServerOf(folder);
        EXPECT_FALSE(shown.contains("segreta") || shown.contains("gr")) << shown.toStdString();
        EXPECT_FALSE(shown.isEmpty());
        if (c.shown) {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        }
        QString words;
        EXPECT_EQ(vmxServerCheck(folder, words), VmxServerDown);
        EXPECT_FALSE(words.contains("segreta")) << words.toStdString();
        for (const QString& m : ui.messages())
            EXPECT_FALSE(m.contains("segreta")) << m.toStdString();
    }
    // A file that is there but cannot be read: a server folder all the same, shown "…".
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "server").constData(), 0600), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(vmxServerOf(folder), "…");
    QString words;
    EXPECT_EQ(vmxServerCheck(folder, words), VmxServerDown);
    EXPECT_TRUE(words.contains("non contiene una stringa di connessione")) << words.toStdString();
    EXPECT_EQ(vmxSetServer(folder, "host=db"), VmxIoError);
    EXPECT_LT(t.elapsed(), 10000);
}

// A string holding a NUL or another control character is refused before
// anything is written: libpq would check only what stands before a NUL.
TEST(EngineServerSetting, AStringWithControlCharactersIsRefusedAndNothingWritten)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    writeServerFile(folder, "host=prima\nschema_a_mano\n");
    const QString nul = QStringLiteral("host=db user=rossi") + QChar(0) + QStringLiteral("password=segreta");
    const QString strings[] = {nul, "host=db\npassword=segreta", "host=db\rdbname=x", "host=db\tdbname=x",
                               QStringLiteral("host=db") + QChar(0x1b) + QStringLiteral("[2J")};
    for (const QString& s : strings) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(vmxServerRefusal(s), "La stringa di connessione contiene caratteri non validi");
        EXPECT_EQ(vmxSetServer(folder, s), VmxBadValue);
        QFile f(folder + "server");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "host=prima\nschema_a_mano\n");
    }
    EXPECT_TRUE(vmxServerRefusal("host=db password=x").contains(".pgpass"));
    EXPECT_EQ(vmxServerRefusal(" host=db dbname=x "), QString());
    EXPECT_EQ(vmxSetServer(folder, "host=db dbname=x"), VmxOk);
}

TEST(EngineServerSetting, AServerThatCannotBeUsedIsToldInItsOwnWordsAtTheStartCheck)
{
    QTemporaryDir plainDir;
    QString words;
    EXPECT_EQ(vmxServerCheck(plainDir.path() + u'/', words), VmxOk) << "a folder of files";
    const struct {
        const char* name;
        QByteArray server;  // the file's first line
        const char* words;  // what the words say
    } cases[] = {
        {"nobody listening", "host=127.0.0.1 port=1 dbname=x user=x connect_timeout=2", "127.0.0.1"},
        {"blank first line", "", "non contiene una stringa di connessione"},
        {"garbage", "questo non è un server", "non contiene una stringa di connessione"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        writeServerFile(folder, c.server + "\n");
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(vmxServerCheck(folder, words), VmxServerDown);
        EXPECT_LT(t.elapsed(), 10000);
        EXPECT_TRUE(words.contains(QString::fromUtf8(c.words))) << words.toStdString();
    }
    if (!onServer())
        return;
    // Archives in ".isd" files under a server that holds none: refused, the
    // files never hidden; once the server holds archives, fine.
    Folder folder;
    QFile::rename(folder.path() + "server", folder.path() + "server.off");
    ASSERT_EQ(createT(folder.archive("2004ABt")), VmxOk);
    vmxReleaseIdleIn(folder.path());
    QFile::rename(folder.path() + "server.off", folder.path() + "server");
    EXPECT_EQ(vmxServerCheck(folder.path(), words), VmxNoFile);
    QFile::rename(folder.path() + "2004ABt.isd", folder.path() + "2004ABt.old");
    ASSERT_EQ(createT(folder.archive("2004ABt")), VmxOk);
    QFile::rename(folder.path() + "2004ABt.old", folder.path() + "2004ABt.isd");
    EXPECT_EQ(vmxServerCheck(folder.path(), words), VmxOk);
}

TEST(EngineFolders, AFolderInUseKeepsItsStoreUntilEveryArchiveOfItIsClosed)
{
    Folder f;  // files, or the server in the server run
    ASSERT_EQ(createT(f.archive("2004ABa")), VmxOk);
    VmxHandle a = 0;
    ASSERT_EQ(VmxOpen(f.archive("2004ABa"), 0, 3, a, QString()), VmxOk);
    // Pointed elsewhere while in use: files at a server, a server back to files.
    ASSERT_EQ(vmxSetServer(f.path(), onServer() ? QString() : "host=127.0.0.1 port=1 dbname=x user=x connect_timeout=1"),
              VmxOk);
    ASSERT_EQ(createT(f.archive("2004ABb")), VmxOk);
    VmxHandle b = 0;
    ASSERT_EQ(VmxOpen(f.archive("2004ABb"), 0, 3, b, QString()), VmxOk);
    EXPECT_EQ(VmxPut(b, "00001", makeT("nuovo", "20040101"), VmxInsert), VmxOk);
    RecT r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(b, 0, VmxFind, "00001", iv, pk, r), VmxOk);
    EXPECT_EQ(r.nome, "nuovo");
    EXPECT_EQ(VmxClose(b), VmxOk);
    EXPECT_EQ(VmxGet(a, 0, VmxFind, "00001", iv, pk, r), VmxNotFound);
    EXPECT_EQ(VmxClose(a), VmxOk);
    // Everything closed: the new store takes over.
    VmxHandle again = 0;
    EXPECT_EQ(VmxOpen(f.archive("2004ABa"), 0, 3, again, QString()), onServer() ? VmxNoFile : VmxServerDown);
    VmxClose(again);
}

TEST(Engine, ATextHoldingANulIsRefusedAndACopyNeverCarriesOne)
{
    Folder folder;  // files, or the server in the server run
    const QString name = folder.archive("2004ABt");
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    const QString nul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    RecT withNul = makeT(nul, "20040101");
    EXPECT_EQ(VmxPut(h, "00001", withNul, VmxWrite), VmxBadValue);
    EXPECT_EQ(VmxPut(h, nul, makeT("x", "20040101"), VmxWrite), VmxBadValue);
    RecT r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "00001", iv, pk, r), VmxNotFound);
    ASSERT_EQ(VmxPut(h, "00002", makeT("intero", "20040101"), VmxWrite), VmxOk);
    VmxClose(h);

    // A file archive written before the rule holds one: the copy refuses it
    // and leaves nothing under the new name.
    QTemporaryDir filesDir;
    const QString from = filesDir.path() + QStringLiteral("/2004ABt");
    ASSERT_EQ(createT(from), VmxOk);
    ASSERT_EQ(VmxOpen(from, 0, 3, h, QString()), VmxOk);
    ASSERT_EQ(VmxPut(h, "00001", makeT("abXcd", "20040101"), VmxWrite), VmxOk);
    VmxClose(h);
    vmxReleaseIdleIn(filesDir.path() + u'/');
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((from + ".isd").toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE records SET nome = CAST(X'6162006364' AS TEXT)", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    Folder dest;
    EXPECT_EQ(vmxCopyArchive(from, dest.archive("2004ABt")), VmxBadValue);
    EXPECT_FALSE(vmxExists(dest.archive("2004ABt")));
}

// The test server's port in its connection string (0: none named).
int testServerPort()
{
    const QRegularExpressionMatch m =
        QRegularExpression("port=(\\d+)").match(QString::fromUtf8(testServerConninfo().trimmed()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A data folder reaching the test server through a relay the test holds, in
// a schema of its own named from `schema`.
struct RelayedFolder {
    TcpProxy proxy{"127.0.0.1", testServerPort()};
    QTemporaryDir dir;
    explicit RelayedFolder(const char* schema)
    {
        QByteArray conninfo = testServerConninfo().trimmed();
        conninfo.replace("port=" + QByteArray::number(testServerPort()), "port=" + QByteArray::number(proxy.port()));
        writeServerFile(path(), conninfo + "\n" + schema + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "\n");
    }
    QString path() const { return dir.path() + u'/'; }
    // The archive "2004ABt" made there and opened on h.
    int openT(VmxHandle& h) const
    {
        const int st = createT(path() + "2004ABt");
        return st != VmxOk ? st : VmxOpen(path() + "2004ABt", 0, 3, h, QString());
    }
};

const char* const kNotKnownSaved = "Il server non ha risposto alla conferma della registrazione: non è noto se sia";

TEST(EngineServerWaits, ADeadNetworkEndsEveryWaitWithinTheBoundAndTheProgramGoesOn)
{
    if (!onServer())
        GTEST_SKIP() << "archives on a server only";
    EXPECT_LE(testhooks::serverWaitBound(), 30000);
    // The folder reaches the test server through a relay the test stops.
    RelayedFolder relayed("t_dead_");
    TcpProxy& proxy = relayed.proxy;
    lumera::test::FakeUi ui;
    VmxHandle h = 0;
    ASSERT_EQ(relayed.openT(h), VmxOk);
    ASSERT_EQ(VmxPut(h, "00001", makeT("primo", "20040101"), VmxWrite), VmxOk);

    constexpr int kBound = 3000;
    testhooks::setServerWaitBound(kBound);
    RecT r;
    QString iv, pk;
    const struct {
        const char* name;
        std::function<int()> run;  // stops the network at its moment
    } cases[] = {
        {"a read",
         [&] {
             proxy.stop(true);
             return VmxGet(h, 0, VmxFind, "00001", iv, pk, r);
         }},
        {"a write",
         [&] {
             proxy.stop(true);
             return VmxPut(h, "00002", makeT("secondo", "20040101"), VmxWrite);
         }},
        {"a unit's commit",
         [&] {
             Unit unit;
             if (VmxPut(h, "00003", makeT("terzo", "20040101"), VmxWrite) != VmxOk)
                 return -1;
             proxy.stop(true);
             return unit.commit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(c.run(), VmxServerDown);
        EXPECT_LT(t.elapsed(), kBound + 6000);
        proxy.stop(false);  // the network is back: the program goes on
        EXPECT_EQ(VmxGet(h, 0, VmxFind, "00001", iv, pk, r), VmxOk);
        EXPECT_EQ(r.nome, "primo");
    }
    testhooks::setServerWaitBound(0);
    for (const char* gone : {"00002", "00003"})
        EXPECT_EQ(VmxGet(h, 0, VmxFind, gone, iv, pk, r), VmxNotFound) << gone;
    // The commit went into the dead network: whether it landed was not known there.
    EXPECT_TRUE(ui.messages().size() >= 1 && ui.messages().back().startsWith(kNotKnownSaved));
    EXPECT_EQ(VmxPut(h, "00004", makeT("quarto", "20040101"), VmxWrite), VmxOk);
    VmxClose(h);
}

// A unit's commit that reached the server and whose answer never came back
// landed, or not: the program cannot tell, so it never says saved, nor
// that nothing was saved.
TEST(EngineServerWaits, ACommitWhoseAnswerNeverCameBackIsToldAsNotKnownSaved)
{
    if (!onServer())
        GTEST_SKIP() << "archives on a server only";
    RelayedFolder relayed("t_doubt_");
    TcpProxy& proxy = relayed.proxy;
    lumera::test::FakeUi ui;
    VmxHandle h = 0;
    ASSERT_EQ(relayed.openT(h), VmxOk);
    testhooks::setServerWaitBound(2000);
    int committed = 0;
    {
        Unit unit;
        ASSERT_EQ(VmxPut(h, "00001", makeT("primo", "20040101"), VmxWrite), VmxOk);
        ASSERT_EQ(VmxPut(h, "00002", makeT("secondo", "20040101"), VmxWrite), VmxOk);
        proxy.dropAnswers(true);
        committed = unit.commit();
    }
    proxy.dropAnswers(false);
    testhooks::setServerWaitBound(0);
    EXPECT_EQ(committed, VmxServerDown) << "never reported saved";
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages().back().startsWith(kNotKnownSaved)) << ui.messages().back().toStdString();
    for (const QString& m : ui.messages())
        EXPECT_FALSE(m.startsWith("Operazione non completata")) << "told as surely not saved";
    // It had landed: the program goes on and finds it.
    RecT r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "00002", iv, pk, r), VmxOk);
    EXPECT_EQ(r.nome, "secondo");
    VmxClose(h);
}

TEST(EngineServerSetting, TheServersFailuresMapToTheStatusesCallersKnow)
{
    const struct {
        const char* sqlstate;  // nullptr: no answer at all
        int status;
    } table[] = {
        {nullptr, VmxServerDown},          {"08006", VmxServerDown},  // connection failure
        {"08001", VmxServerDown},          {"28P01", VmxServerDown},  // wrong password
        {"28000", VmxServerDown},          {"57P01", VmxServerDown},  // administrator shutdown
        {"57P03", VmxServerDown},          {"53100", VmxDiskFull},    // the server's disk full
        {"53200", VmxOutOfMemory},         {"53300", VmxTooManyFiles},
        {"57014", VmxBusy},                {"55P03", VmxBusy},        // statement and lock timeouts
        {"40P01", VmxBusy},                {"42P07", VmxExists},      // deadlock; table there
        {"42P01", VmxNoFile},              {"58030", VmxIoError},     // no table; the server's I/O
        {"22P02", VmxSystemError},  // anything else the server refuses
    };
    for (const auto& c : table)
        EXPECT_EQ(engine::statusForServerState(c.sqlstate), c.status) << (c.sqlstate ? c.sqlstate : "none");
}

// ---- two processes ----

// A killed holder's locks go with it: at once on files, on a server as soon
// as it has seen the connection close. Retries a call while it says `busy`.
int soon(const std::function<int()>& call, int busy)
{
    QElapsedTimer t;
    t.start();
    int st;
    while ((st = call()) == busy && t.elapsed() < 2000)
        QThread::msleep(5);
    return st;
}

TEST(EngineProcesses, RecordLocksAreSeenByOtherProcessesAndDieWithTheirHolder)
{
    Folder folder;
    const QString name = folder.archive("l");
    ASSERT_EQ(createT(name), VmxOk);
    const std::string arch = name.toStdString();
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);

    Child a("holdlock", {arch, "00001"});
    ASSERT_EQ(a.readLine(), "locked");
    EXPECT_EQ(VmxLock(h, "00001"), VmxBusy);
    EXPECT_EQ(VmxLock(h, "00001   "), VmxBusy);  // padded: the same record
    EXPECT_EQ(VmxLock(h, "00002"), VmxOk);       // another record is free
    VmxUnlock(h, "00002");
    a.writeLine("unlock");
    ASSERT_EQ(a.readLine(), "unlocked");
    EXPECT_EQ(VmxLock(h, "00001"), VmxOk);
    VmxUnlock(h, "00001");

    Child b("holdlock", {arch, "00001"});
    ASSERT_EQ(b.readLine(), "locked");
    EXPECT_EQ(VmxLock(h, "00001"), VmxBusy);
    b.kill();
    EXPECT_EQ(soon([&] { return VmxLock(h, "00001"); }, VmxBusy), VmxOk);
    VmxUnlock(h, "00001");
    VmxClose(h);
}

TEST(EngineProcesses, KillFailsWhileAnotherProcessHasTheArchiveOpen)
{
    Folder folder;
    const QString name = folder.archive("o");
    ASSERT_EQ(createT(name), VmxOk);
    Child a("holdopen", {name.toStdString()});
    ASSERT_EQ(a.readLine(), "open");
    EXPECT_EQ(VmxKill(name), VmxInUse);
    EXPECT_TRUE(vmxExists(name));
    a.kill();
    EXPECT_EQ(soon([&] { return VmxKill(name); }, VmxInUse), VmxOk);
    EXPECT_FALSE(vmxExists(name));
}

TEST(EngineProcesses, TooManyOpenFilesIsReportedAsSuch)
{
    FILE_ARCHIVES_ONLY();
    Folder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        const QString name = folder.archive(QStringLiteral("f%1").arg(i));
        ASSERT_EQ(createT(name), VmxOk);
        names.push_back(name.toStdString());
    }
    Child child("fewfiles", names);
    EXPECT_EQ(child.readLine(), std::to_string(VmxTooManyFiles));
}

TEST(EngineProcesses, LockWithWaitGivesUpWhenTheUserCancels)
{
    Folder folder;
    const QString name = folder.archive("w");
    ASSERT_EQ(createT(name), VmxOk);
    Child a("holdlock", {name.toStdString(), "K"});
    ASSERT_EQ(a.readLine(), "locked");
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    {
        test::FakeUi fake;
        fake.cancelWaits = true;
        EXPECT_EQ(lockWithWait(h, "K"), VmxCancelled);
        ASSERT_EQ(fake.events.size(), 1u);
        EXPECT_EQ(fake.events[0].kind, test::UiEvent::Wait);
    }
    // Granted at once when nobody holds it.
    a.writeLine("unlock");
    ASSERT_EQ(a.readLine(), "unlocked");
    EXPECT_EQ(lockWithWait(h, "K"), VmxOk);
    VmxClose(h);
}

}  // namespace

