// The repair of a damaged archive file: every record still readable that
// sits on a page that holds together goes into a new file, the rest aside,
// and the new file takes the old one's place.

#include "core/engine/maintenance.h"

#include "core/engine/archive_files.h"
#include "core/engine/encoding.h"
#include "core/engine/maintenance_internal.h"
#include "core/engine/record_tree.h"
#include "core/engine/replace_internal.h"
#include "core/engine/sqlite_store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace lumera {

using namespace engine;

namespace maint {
namespace {

// A free name beside the file: `path` + `suffix`, else ".1", ".2" … after it.
QString freeName(const QString& path, const QString& suffix)
{
    QString name = path + suffix;
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = path + suffix + QStringLiteral(".%1").arg(n);
    return name;
}

VmxTextCheck& textCheck()
{
    static VmxTextCheck c;
    return c;
}

bool validUtf8(const QByteArray& b)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = d(b);
    return !d.hasError() && !s.contains(QChar(0));
}

// Whether the stored fields of a row read from a damaged file are what the
// program writes: texts whole, numbers finite, each text as its field holds
// them.
bool plausible(const Meta& m, const RecordType* type, sqlite3_stmt* st)
{
    if (!validUtf8(columnBytes(st, 1)))
        return false;
    for (size_t f = 0; f < m.fields.size(); ++f) {
        const StoredField& sf = m.fields[f];
        const int col = 2 + int(f);
        if (sf.isArray || sqlite3_column_type(st, col) == SQLITE_NULL)
            continue;
        if (sf.kind == FieldKind::Double && !std::isfinite(sqlite3_column_double(st, col)))
            return false;
        if (sf.kind != FieldKind::String)
            continue;
        const QByteArray b = columnBytes(st, col);
        if (!validUtf8(b) || (type && textCheck() && !textCheck()(*type, sf.name, QString::fromUtf8(b))))
            return false;
    }
    return true;
}

// The pages of the tree that the integrity check names, by number or by
// the place in key order of a record it names.
std::set<int> pagesNamed(const QStringList& messages, const RecordTree& tree)
{
    static const QRegularExpression page(QStringLiteral("[Pp]age (\\d+)"));
    static const QRegularExpression row(QStringLiteral("^row (\\d+) missing from index"));
    std::set<int> out;
    for (const QString& m : messages) {
        for (auto it = page.globalMatch(m); it.hasNext();)
            if (const int n = it.next().captured(1).toInt(); tree.pages.count(n))
                out.insert(n);
        if (const auto r = row.match(m); r.hasMatch()) {
            const qint64 n = r.captured(1).toLongLong();
            if (n >= 1 && n <= qint64(tree.pageOfOrdinal.size()))
                out.insert(tree.pageOfOrdinal[size_t(n - 1)]);
        }
    }
    return out;
}

void bindValue(sqlite3_stmt* st, int p, const SqlValue& v)
{
    switch (v.kind) {
    case SqlValue::Null: sqlite3_bind_null(st, p); break;
    case SqlValue::Int: sqlite3_bind_int64(st, p, v.i); break;
    case SqlValue::Real: sqlite3_bind_double(st, p, v.d); break;
    case SqlValue::Text: sqlite3_bind_text(st, p, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    case SqlValue::Blob: sqlite3_bind_blob(st, p, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    }
}

// The new file of a repair (`main`, the sound records, derived columns
// recomputed) and the file beside it (`aside`, the records set aside, as
// they were read), on one connection.
class RepairFiles {
public:
    RepairFiles(const Meta& meta) : meta_(meta) {}
    RepairFiles(const RepairFiles&) = delete;
    RepairFiles& operator=(const RepairFiles&) = delete;

    int open(const QString& staged, const QString& aside)
    {
        int st = mapSqlite(nullptr, sqlite3_open_v2(QFile::encodeName(staged).constData(), &c_.db, SQLITE_OPEN_READWRITE, nullptr));
        if (st != VmxOk)
            return st;
        Statement attach(c_.db, "ATTACH ?1 AS aside");
        sqlite3_bind_text(attach.st, 1, QFile::encodeName(aside).constData(), -1, SQLITE_TRANSIENT);
        if (!attach.st || sqlite3_step(attach.st) != SQLITE_DONE)
            return mapSqlite(c_.db, sqlite3_errcode(c_.db));
        st = mapSqlite(c_.db, sqlite3_exec(c_.db, "BEGIN", nullptr, nullptr, nullptr));
        const int width = 2 + int(meta_.fields.size()) + int(meta_.indexField.size()) - 1;
        QString marks = QStringLiteral("?");
        for (int i = 1; i < width; ++i)
            marks += QStringLiteral(",?");
        for (auto [stmt, sql] : {std::pair{&keep_, QStringLiteral("INSERT OR IGNORE INTO main.records VALUES(%1)")},
                                 std::pair{&setAside_, QStringLiteral("INSERT OR IGNORE INTO aside.records VALUES(%1)")}})
            sqlite3_prepare_v2(c_.db, sql.arg(marks).toUtf8().constData(), -1, stmt, nullptr);
        sqlite3_prepare_v2(c_.db,
                           "SELECT EXISTS(SELECT 1 FROM main.records WHERE _k=?1) OR EXISTS(SELECT 1 FROM aside.records WHERE _k=?1)",
                           -1, &there_, nullptr);
        if (st == VmxOk && (!keep_ || !setAside_ || !there_))
            st = mapSqlite(c_.db, sqlite3_errcode(c_.db));
        return st;
    }
    ~RepairFiles()
    {
        for (sqlite3_stmt* s : {keep_, setAside_, there_})
            sqlite3_finalize(s);
    }

    // A sound record, its derived columns as its fields give them; false
    // when its key is taken.
    bool keep(sqlite3_stmt* row, const Derived& d)
    {
        if (int st = testhooks::fault(testhooks::Point::CopyRow, ++kept_); st != VmxOk) {
            failed_ = st;
            return false;
        }
        sqlite3_bind_text(keep_, 1, d.key.constData(), int(d.key.size()), SQLITE_TRANSIENT);
        for (int i = 1; i < 2 + int(meta_.fields.size()); ++i)
            sqlite3_bind_value(keep_, i + 1, sqlite3_column_value(row, i));
        int p = 2 + int(meta_.fields.size());
        for (const auto& v : d.indexes) {
            ++p;
            if (v)
                sqlite3_bind_text(keep_, p, v->constData(), int(v->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(keep_, p);
        }
        return step(keep_);
    }
    // A record set aside as it was read; false when its key is taken there.
    bool setAside(sqlite3_stmt* row)
    {
        for (int i = 0; i < sqlite3_column_count(row); ++i)
            sqlite3_bind_value(setAside_, i + 1, sqlite3_column_value(row, i));
        return step(setAside_);
    }
    bool setAside(const Row& row)
    {
        for (size_t i = 0; i < row.size(); ++i)
            bindValue(setAside_, int(i) + 1, row[i]);
        return step(setAside_);
    }
    // The records kept under `keys` go aside.
    void moveAside(const std::vector<QByteArray>& keys)
    {
        Statement copy(c_.db, "INSERT OR IGNORE INTO aside.records SELECT * FROM main.records WHERE _k=?1");
        Statement drop(c_.db, "DELETE FROM main.records WHERE _k=?1");
        for (const QByteArray& k : keys) {
            for (sqlite3_stmt* s : {copy.st, drop.st}) {
                sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_STATIC);
                if (sqlite3_step(s) != SQLITE_DONE)
                    failed_ = mapSqlite(c_.db, sqlite3_errcode(c_.db));
                sqlite3_reset(s);
            }
        }
    }
    // Whether a record of that sort key is kept or set aside.
    bool has(const QByteArray& key)
    {
        sqlite3_bind_text(there_, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(there_) == SQLITE_ROW && sqlite3_column_int(there_, 0) != 0;
        sqlite3_reset(there_);
        return found;
    }
    std::int64_t count(const char* sql)
    {
        Statement q(c_.db, sql);
        return q.st && sqlite3_step(q.st) == SQLITE_ROW ? sqlite3_column_int64(q.st, 0) : 0;
    }
    QStringList asideKeys()
    {
        QStringList keys;
        Statement q(c_.db, "SELECT _pk FROM aside.records ORDER BY _k");
        while (q.st && sqlite3_step(q.st) == SQLITE_ROW)
            keys << QString::fromUtf8(columnBytes(q.st, 0)).trimmed();
        return keys;
    }
    int status() const { return failed_; }
    int commit() { return mapSqlite(c_.db, sqlite3_exec(c_.db, "COMMIT", nullptr, nullptr, nullptr)); }
    sqlite3* db() { return c_.db; }

private:
    bool step(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            failed_ = mapSqlite(c_.db, rc);
            return false;
        }
        return sqlite3_changes(c_.db) > 0;
    }

    const Meta& meta_;
    Connection c_;
    sqlite3_stmt* keep_ = nullptr;
    sqlite3_stmt* setAside_ = nullptr;
    sqlite3_stmt* there_ = nullptr;
    int failed_ = VmxOk;
    int kept_ = 0;
};

// Every record of the damaged file (open on `from`) that can be read goes
// into the new file when it is sound and sits on a page that is, else
// aside; what the tree and the indexes name but neither holds is lost.
int copyReadable(sqlite3* from, const Meta& meta, const RecordTree& tree, std::set<int> failed, RepairFiles& out,
                 VmxRepairOutcome& outcome)
{
    const RecordType* type = resolvedType(meta.typeName);
    const std::set<int> failedBefore = failed;
    Derived d;
    std::int64_t dropped = 0;
    auto route = [&](sqlite3_stmt* row) {
        const int page = tree.pageOf(columnBytes(row, 0));
        derive(meta, row, d);
        const bool sound = rowFault(meta, row, d) == 0 && plausible(meta, type, row);
        if (!sound && page > 0)
            failed.insert(page);  // the rest of its page is not kept as sound either
        const bool kept = sound && page > 0 && !failed.count(page) && out.keep(row, d);
        if (!kept && !out.setAside(row))
            ++dropped;  // its key set aside already: a second copy of it
    };
    std::vector<Gap> gaps;
    int st = walkReadable(from, meta, route, [](std::int64_t) {}, &gaps);
    // What the walk passed over but an index still lists, read by its key.
    Statement one(from, "SELECT * FROM records WHERE _k=?1");
    for (size_t g = 0; st == VmxOk && one.st && g < gaps.size(); ++g) {
        for (const auto& [number, field] : meta.indexField) {
            if (number == 0)
                continue;
            const QByteArray sql = QStringLiteral("SELECT _k FROM records INDEXED BY records_i%1 WHERE _i%1 IS NOT NULL"
                                                  " AND (?1 IS NULL OR _k>?1) AND (?2 IS NULL OR _k<?2)")
                                       .arg(number)
                                       .toUtf8();
            Statement inGap(from, sql.constData());
            if (!inGap.st)
                continue;
            const Gap& gap = gaps[g];
            if (gap.from)
                sqlite3_bind_text(inGap.st, 1, gap.from->constData(), int(gap.from->size()), SQLITE_STATIC);
            if (gap.to)
                sqlite3_bind_text(inGap.st, 2, gap.to->constData(), int(gap.to->size()), SQLITE_STATIC);
            while (sqlite3_step(inGap.st) == SQLITE_ROW) {
                const QByteArray k = columnBytes(inGap.st, 0);
                if (out.has(k))
                    continue;
                sqlite3_bind_text(one.st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(one.st) == SQLITE_ROW)
                    route(one.st);
                sqlite3_reset(one.st);
            }
        }
    }
    if (st != VmxOk)
        return st;
    // Pages found failing by a record of theirs: what was kept of them goes aside.
    std::set<int> late;
    std::set_difference(failed.begin(), failed.end(), failedBefore.begin(), failedBefore.end(),
                        std::inserter(late, late.end()));
    if (!late.empty())
        out.moveAside(tree.keysOf(late));
    // The records of a failed page that SQLite could not give, as the page holds them.
    const int columns = 2 + int(meta.fields.size()) + int(meta.indexField.size()) - 1;
    for (int page : failed)
        for (const Row& row : readPageCells(from, columns, page))
            if (!out.has(row[0].bytes))
                out.setAside(row);
    if (out.status() != VmxOk)
        return out.status();
    // Lost: what the tree or an index names that neither file holds.
    std::vector<QByteArray> known = listedKeys(from, meta);
    for (const auto& [key, page] : tree.keys)
        known.push_back(key);
    std::sort(known.begin(), known.end());
    known.erase(std::unique(known.begin(), known.end()), known.end());
    for (const QByteArray& k : known)
        if (!out.has(k))
            outcome.lostKeys << QString::fromUtf8(k).trimmed();
    outcome.lost = outcome.lostKeys.size() + dropped;
    outcome.kept = out.count("SELECT count(*) FROM main.records");
    outcome.setAside = out.count("SELECT count(*) FROM aside.records");
    outcome.setAsideKeys = out.asideKeys();
    if (outcome.setAside > 0 || outcome.lost > 0 || !failed.empty())
        outcome.damaged = true;
    // The last unit the archive received, as it was.
    Statement seq(from, "SELECT value FROM lumera_meta WHERE name='unitseq'");
    if (seq.st && sqlite3_step(seq.st) == SQLITE_ROW) {
        Statement put(out.db(), "UPDATE main.lumera_meta SET value=?1 WHERE name='unitseq'");
        sqlite3_bind_int64(put.st, 1, sqlite3_column_int64(seq.st, 0));
        if (!put.st || sqlite3_step(put.st) != SQLITE_DONE)
            return mapSqlite(out.db(), sqlite3_errcode(out.db()));
    }
    return out.commit();
}

}  // namespace
}  // namespace maint

using namespace maint;

VmxTextCheck vmxSetTextCheck(VmxTextCheck check) { return std::exchange(textCheck(), std::move(check)); }
int vmxRepair(const QString& file, int group, VmxRepairOutcome* result)
{
    VmxRepairOutcome outcome;
    if (result)
        *result = outcome;
    if (group < 1)
        return VmxBadValue;
    const QString name = withoutExtension(file);
    if (name.isEmpty() || inUnit())
        return name.isEmpty() ? int(VmxNoFile) : int(VmxBusy);
    QString folder, base;
    const QString path = canonicalPath(name, &folder, &base);
    struct stat sb {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &sb) != 0 || !S_ISREG(sb.st_mode))
        return VmxNoFile;
    FolderLock* fl = nullptr;
    if (int st = lockOfFolder(folder, fl); st != VmxOk)
        return st;
    // A unit a dead writer left half done lands, and the log's units reach
    // the files, before a page is read.
    if (int st = vmxCheckpointFolder(folder); st != VmxOk && st != VmxLogDamaged)
        return st;
    // Nobody may have it open from the first read to the replacement: what
    // another process wrote meanwhile would not be in the new file.
    const std::int64_t hold = FolderLock::openOffset(base);
    if (!dropPooled(path) || !fl->tryExclusive(hold))
        return VmxInUse;
    struct Release {
        FolderLock& f;
        std::int64_t off;
        ~Release() { f.release(off); }
    } release{*fl, hold};
    // Its pages are read from the file itself: what a dead process left in
    // its "-wal" goes into it first.
    if (struct stat wal {}; ::stat(QFile::encodeName(path + QStringLiteral("-wal")).constData(), &wal) == 0 && wal.st_size > 0) {
        Connection rw;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &rw.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(rw.db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    Connection damaged;
    Meta meta;
    int st = openArchiveFile(path, SQLITE_OPEN_READONLY, damaged, meta);
    if (st != VmxOk)
        return st;  // no field table to decode its records by: nothing written
    RecordType fallback;
    const RecordType* type = resolvedType(meta.typeName);
    if (!type) {
        fallback.name = meta.typeName;
        fallback.numericKeyOrder = meta.numericKeyOrder;
        type = &fallback;
    }
    sqlite3_exec(damaged.db, "BEGIN", nullptr, nullptr, nullptr);
    QStringList messages;
    pageCheck(damaged.db, messages, 100000);
    RecordTree tree;
    const int columns = 2 + int(meta.fields.size()) + int(meta.indexField.size()) - 1;
    st = readRecordTree(damaged.db, columns, tree);
    std::set<int> failed = tree.failed;
    for (int page : pagesNamed(messages, tree))
        failed.insert(page);
    const QString staged = folder + QStringLiteral(".ripara-%1-").arg(::getpid()) + base;
    const QString stagedAside = staged + QStringLiteral(".da-parte");
    const QByteArray stagedName = QFile::encodeName(staged), stagedAsideName = QFile::encodeName(stagedAside);
    for (const QByteArray& n : {stagedName, stagedAsideName}) {
        ::unlink(n.constData());
        unlinkSidecars(n);
    }
    auto cleanUp = [&] {
        for (const QByteArray& n : {stagedName, stagedAsideName}) {
            ::unlink(n.constData());
            unlinkSidecars(n);
        }
    };
    if (st == VmxOk)
        st = createSqliteFile(stagedName, meta.schema, *type, meta.keyLength, meta.flags, meta.fields);
    if (st == VmxOk)
        st = createSqliteFile(stagedAsideName, meta.schema, *type, meta.keyLength, meta.flags, meta.fields);
    if (st == VmxOk) {
        RepairFiles out(meta);
        st = out.open(staged, stagedAside);
        if (st == VmxOk)
            st = copyReadable(damaged.db, meta, tree, failed, out, outcome);
    }
    sqlite3_exec(damaged.db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(damaged.db);
    damaged.db = nullptr;
    // A sound file stays as it is, byte for byte.
    if (st == VmxOk && !outcome.damaged && messages.isEmpty()) {
        cleanUp();
        if (result)
            *result = outcome;
        return VmxOk;
    }
    QString report;
    if (st == VmxOk)
        st = vmxCheckArchiveFile(staged);
    if (st == VmxOk)
        st = verifyFile(staged, report);
    // What was set aside gets a name of its own beside the archive before
    // anything is replaced.
    QString asideFile;
    if (st == VmxOk && outcome.setAside > 0) {
        asideFile = freeName(path, QStringLiteral(".da-parte"));
        st = publishFile(stagedAsideName, asideFile, folder);
    }
    if (st == VmxOk) {
        QStringList inUse;
        const QString keep = QFileInfo(freeName(path, QStringLiteral(".danneggiato"))).fileName();
        st = vmxReplaceArchives(folder, {{staged, base, keep}}, inUse);
        if (st != VmxOk && !asideFile.isEmpty())
            ::unlink(QFile::encodeName(asideFile).constData());
    }
    cleanUp();
    if (st != VmxOk)
        return st;
    outcome.setAsideFile = QFileInfo(asideFile).fileName();
    if (result)
        *result = outcome;
    return VmxOk;
}

}  // namespace lumera
