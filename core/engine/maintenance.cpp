// Verification and rebuild of archive files (their repair in
// maintenance_repair.cpp, an archive on a server in maintenance_server.cpp).
// They read the file with connections of their own, past the pool: a
// damaged page must cost the records it held, never the open of the whole
// archive.

#include "core/engine/maintenance.h"

#include "core/engine/archive_files.h"
#include "core/engine/encoding.h"
#include "core/engine/engine_internal.h"
#include "core/engine/maintenance_internal.h"
#include "core/engine/pg_internal.h"
#include "core/engine/pg_store.h"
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
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace lumera {

using namespace engine;

namespace maint {

constexpr int kGroupSize = 1000;
constexpr int kMaxGroup = 99999;
const QString kWait = QStringLiteral("Archivi in aggiornamento da un'altra postazione. Attendere oppure annullare.");

QString withoutExtension(const QString& archive)
{
    return archive.endsWith(QLatin1String(".isd")) ? archive.chopped(4) : archive;
}

int groupOf(std::int64_t ordinal) { return int(std::min<std::int64_t>(ordinal / kGroupSize + 1, kMaxGroup)); }

// No item of a report may hold a comma: it ends the item.
QString itemText(QString s)
{
    s.replace(u',', u' ');
    return s;
}

// Opens an archive file on a connection of its own and reads its metadata:
// VmxNotArchive for a file that is not ours, VmxDamaged for one of ours whose
// metadata cannot be read, VmxBadSchema for a field table that is not the
// program's.
int openArchiveFile(const QString& path, int flags, Connection& c, Meta& meta)
{
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK)
        return mapSqlite(c.db, rc);
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, 10000);
    Statement id(c.db, "PRAGMA application_id");
    rc = id.st ? sqlite3_step(id.st) : sqlite3_errcode(c.db);
    if (rc != SQLITE_ROW)
        return (rc & 0xff) == SQLITE_CORRUPT ? int(VmxDamaged) : int(VmxNotArchive);
    if (sqlite3_column_int(id.st, 0) != kApplicationId)
        return VmxNotArchive;
    if (readSqliteMeta(c.db, meta) != VmxOk)
        return VmxDamaged;  // ours by its mark, its own tables unreadable
    return checkStoredFields(meta);
}

QByteArray columnBytes(sqlite3_stmt* st, int i)
{
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
}

// The key form of a stored text: plain ASCII cut and trimmed as bytes,
// anything else through the engine's own rule.
QByteArray keyFormOf(const char* p, int n, int width)
{
    bool ascii = true;
    for (int i = 0; ascii && i < n; ++i)
        ascii = static_cast<unsigned char>(p[i]) < 0x80;
    if (!ascii)
        return keyForm(QString::fromUtf8(p, n), width).toUtf8();
    int end = width > 0 ? std::min(n, width) : n;
    while (end > 0 && p[end - 1] == ' ')
        --end;
    return QByteArray(p, end);
}

void derive(const Meta& m, sqlite3_stmt* st, Derived& d)
{
    const auto* pk = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    const int pkBytes = sqlite3_column_bytes(st, 1);
    d.key = m.numericKeyOrder ? primarySort(m, QString::fromUtf8(pk, pkBytes)).toUtf8()
                              : keyFormOf(pk, pkBytes, m.keyLength);
    d.indexes.clear();
    for (const auto& [number, field] : m.indexField) {
        if (number == 0)
            continue;
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 2 + field));
        const int bytes = sqlite3_column_bytes(st, 2 + field);
        if (bytes == 0)
            d.indexes.emplace_back();
        else
            d.indexes.emplace_back(keyFormOf(v, bytes, m.fields[size_t(field)].indexWidth));
    }
}

// Whether a packed array column can be what a record's array gives.
bool arrayFits(const StoredField& f, const QByteArray& b)
{
    if (f.kind != FieldKind::String) {
        const int size = f.kind == FieldKind::Double ? 8 : f.kind == FieldKind::Long ? 4 : 2;
        return b.size() % size == 0 && b.size() / size <= f.count;
    }
    qsizetype pos = 0;
    int n = 0;
    while (pos < b.size()) {
        std::uint64_t len = 0;
        int shift = 0;
        bool more = true;
        while (more && pos < b.size() && shift <= 28) {
            const auto c = std::uint8_t(b[pos++]);
            len |= std::uint64_t(c & 0x7f) << shift;
            shift += 7;
            more = (c & 0x80) != 0;
        }
        if (more || len > std::uint64_t(b.size() - pos))
            return false;
        pos += qsizetype(len);
        ++n;
    }
    return n <= f.count;
}

constexpr int kFaultKeyType = 1, kFaultKeyLong = 2, kFaultKeySort = 3, kFaultField = 1000, kFaultIndex = 2000;

// The first fault of a stored row (0: none), coded as faultSql codes it.
int rowFault(const Meta& m, sqlite3_stmt* st, const Derived& d)
{
    const QString key = QString::fromUtf8(columnBytes(st, 1));
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_TEXT)
        return kFaultKeyType;
    if (cutChars(key, m.keyLength) != key || key.contains(QChar(0)))
        return kFaultKeyLong;
    for (size_t f = 0; f < m.fields.size(); ++f) {
        const StoredField& sf = m.fields[f];
        const int col = 2 + int(f);
        const int type = sqlite3_column_type(st, col);
        bool ok;
        if (sf.isArray)
            ok = type == SQLITE_BLOB ? arrayFits(sf, columnBytes(st, col)) : type == SQLITE_NULL;
        else if (sf.kind == FieldKind::String)
            ok = type == SQLITE_TEXT;
        else if (sf.kind == FieldKind::Double)
            ok = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
        else {
            const std::int64_t v = sqlite3_column_int64(st, col);
            const std::int64_t limit = sf.kind == FieldKind::Integer ? 32767 : 2147483647;
            ok = type == SQLITE_INTEGER && v <= limit && v >= -limit - 1;
        }
        if (!ok)
            return kFaultField + int(f);
    }
    if (columnBytes(st, 0) != d.key)
        return kFaultKeySort;
    int col = 2 + int(m.fields.size());
    size_t i = 0;
    for (const auto& [number, field] : m.indexField) {
        if (number == 0)
            continue;
        const std::optional<QByteArray>& want = d.indexes[i++];
        const bool isNull = sqlite3_column_type(st, col) == SQLITE_NULL;
        const bool same = want ? (!isNull && columnBytes(st, col) == *want) : isNull;
        if (!same)
            return kFaultIndex + number;
        ++col;
    }
    return 0;
}

// The keys the secondary indexes list, as far as each can be read, sorted.
std::vector<QByteArray> listedKeys(sqlite3* db, const Meta& m)
{
    std::vector<QByteArray> keys;
    for (const auto& [number, field] : m.indexField) {
        if (number == 0)
            continue;
        const QByteArray sql =
            QStringLiteral("SELECT _k FROM records INDEXED BY records_i%1 WHERE _i%1 IS NOT NULL").arg(number).toUtf8();
        Statement q(db, sql.constData());
        while (q.st && sqlite3_step(q.st) == SQLITE_ROW)
            keys.push_back(columnBytes(q.st, 0));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Keys just past `last`, nearest first: its last byte raised, then the one
// before it, and so on; before any key, every first byte.
std::vector<QByteArray> probesAfter(const QByteArray& last, bool haveLast)
{
    std::vector<QByteArray> out;
    if (!haveLast) {
        for (int b = 1; b < 256; ++b)
            out.emplace_back(1, char(b));
        return out;
    }
    for (qsizetype i = last.size() - 1; i >= 0; --i) {
        const auto c = std::uint8_t(last[i]);
        if (c < 0xff)
            out.push_back(last.left(i) + char(c + 1));
    }
    return out;
}

// Every record of the file that can be read, in key order but for those
// met going back from where a walk resumed: onRow(row) for each; past a part
// that cannot be read (onLost(records read so far)) by probing the key space
// just beyond it, then, when none of that answers, the keys the indexes list.
// The stretches passed over go to `gaps`. 0, or the status of a failure
// other than damage.
int walkReadable(sqlite3* db, const Meta& m, const std::function<void(sqlite3_stmt*)>& onRow,
                 const std::function<void(std::int64_t)>& onLost, std::vector<Gap>* gaps)
{
    Statement from(db, "SELECT * FROM records WHERE _k>=?1 ORDER BY _k");
    Statement back(db, "SELECT * FROM records WHERE _k<?1 AND (?2 IS NULL OR _k>?2) ORDER BY _k DESC");
    if (!from.st || !back.st)
        return (sqlite3_errcode(db) & 0xff) == SQLITE_CORRUPT ? int(VmxDamaged) : mapSqlite(db, sqlite3_errcode(db));
    std::optional<std::vector<QByteArray>> listed;
    QByteArray last;
    bool haveLast = false;
    std::int64_t read = 0;
    sqlite3_stmt* cur = from.st;
    sqlite3_bind_text(cur, 1, "", 0, SQLITE_STATIC);
    // Resumes at the first readable entry at or after a probe; false when
    // the probe fails too. `end` tells that nothing lies beyond it.
    auto resumeAt = [&](const QByteArray& p, bool& end) {
        sqlite3_bind_text(from.st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(from.st);
        if (rc == SQLITE_ROW && (!haveLast || columnBytes(from.st, 0) > last)) {
            const QByteArray at = columnBytes(from.st, 0);
            if (gaps)
                gaps->push_back({haveLast ? std::optional<QByteArray>(last) : std::nullopt, at});
            // Back from where it resumed: an entry kept in the page above
            // the damaged one is reached only from its right.
            sqlite3_bind_text(back.st, 1, at.constData(), int(at.size()), SQLITE_TRANSIENT);
            if (haveLast)
                sqlite3_bind_text(back.st, 2, last.constData(), int(last.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(back.st, 2);
            while (sqlite3_step(back.st) == SQLITE_ROW) {
                onRow(back.st);
                ++read;
            }
            sqlite3_reset(back.st);
            onRow(from.st);
            last = at;
            haveLast = true;
            ++read;
            cur = from.st;
            return true;
        }
        sqlite3_reset(from.st);
        end = rc == SQLITE_DONE;
        return false;
    };
    for (;;) {
        int rc = sqlite3_step(cur);
        if (rc == SQLITE_ROW) {
            onRow(cur);
            last = columnBytes(cur, 0);
            haveLast = true;
            ++read;
            continue;
        }
        sqlite3_reset(cur);
        if (rc == SQLITE_DONE)
            return VmxOk;
        if ((rc & 0xff) != SQLITE_CORRUPT)
            return mapSqlite(db, rc);
        onLost(read);
        bool resumed = false, end = false;
        for (const QByteArray& p : probesAfter(last, haveLast))
            if ((resumed = resumeAt(p, end)) || end)
                break;
        if (!resumed && !end) {
            if (!listed)
                listed = listedKeys(db, m);
            for (auto it = haveLast ? std::upper_bound(listed->begin(), listed->end(), last) : listed->begin();
                 it != listed->end(); ++it)
                if ((resumed = resumeAt(*it, end)) || end)
                    break;
        }
        if (!resumed) {
            if (gaps)
                gaps->push_back({haveLast ? std::optional<QByteArray>(last) : std::nullopt, std::nullopt});
            return VmxOk;
        }
    }
}

// ---- the record checks inside SQLite: one ordered scan, no row decoded ----

QString quoted(const QString& n)
{
    QString q = n;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// SQL of a key cut to `width` characters, trailing blanks dropped (the
// key form), of the column or expression `x`.
QString keyFormSql(const QString& x, int width)
{
    return width > 0 ? QStringLiteral("rtrim(substr(%1,1,%2),' ')").arg(x).arg(width) : QStringLiteral("rtrim(%1,' ')").arg(x);
}

void sqlPrimarySort(sqlite3_context* ctx, int, sqlite3_value** v)
{
    const auto* m = static_cast<const Meta*>(sqlite3_user_data(ctx));
    const QString pk =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[0])), sqlite3_value_bytes(v[0]));
    const QByteArray k = primarySort(*m, pk).toUtf8();
    sqlite3_result_text(ctx, k.constData(), int(k.size()), SQLITE_TRANSIENT);
}

void sqlStringArray(sqlite3_context* ctx, int, sqlite3_value** v)
{
    StoredField f;
    f.kind = FieldKind::String;
    f.count = sqlite3_value_int(v[1]);
    const QByteArray b(static_cast<const char*>(sqlite3_value_blob(v[0])), sqlite3_value_bytes(v[0]));
    sqlite3_result_int(ctx, arrayFits(f, b) ? 1 : 0);
}

// The CASE giving each stored row's first fault (NULL: none): its keys,
// then (unless `derivedOnly`) its fields, then its index columns. Needs the
// functions of registerCheckFunctions on the connection.
QString faultSql(const Meta& m, bool derivedOnly)
{
    QStringList w;
    if (!derivedOnly) {
        w << QStringLiteral("WHEN typeof(_k)!='text' OR typeof(_pk)!='text' THEN %1").arg(kFaultKeyType);
        if (m.keyLength > 0)
            w << QStringLiteral("WHEN length(_pk)>%1 THEN %2").arg(m.keyLength).arg(kFaultKeyLong);
    }
    w << QStringLiteral("WHEN _k IS NOT %1 THEN %2")
             .arg(m.numericKeyOrder ? QStringLiteral("lumera_chiave(_pk)") : keyFormSql(QStringLiteral("_pk"), m.keyLength))
             .arg(kFaultKeySort);
    for (size_t i = 0; !derivedOnly && i < m.fields.size(); ++i) {
        const StoredField& f = m.fields[i];
        const QString q = quoted(f.name);
        QString bad;
        if (f.isArray && f.kind == FieldKind::String) {
            bad = QStringLiteral("typeof(%1) NOT IN ('blob','null') OR (typeof(%1)='blob' AND NOT lumera_stringhe(%1,%2))")
                      .arg(q, QString::number(f.count));
        } else if (f.isArray) {
            const int size = f.kind == FieldKind::Double ? 8 : f.kind == FieldKind::Long ? 4 : 2;
            bad = QStringLiteral("typeof(%1) NOT IN ('blob','null') OR length(%1)%%2!=0 OR length(%1)>%3")
                      .arg(q, QString::number(size), QString::number(size * f.count));
        } else if (f.kind == FieldKind::String) {
            bad = QStringLiteral("typeof(%1)!='text'").arg(q);
        } else if (f.kind == FieldKind::Double) {
            bad = QStringLiteral("typeof(%1) NOT IN ('real','integer')").arg(q);
        } else {
            const QString range = f.kind == FieldKind::Integer ? QStringLiteral("-32768 AND 32767")
                                                               : QStringLiteral("-2147483648 AND 2147483647");
            bad = QStringLiteral("typeof(%1)!='integer' OR %1 NOT BETWEEN %2").arg(q, range);
        }
        // One pass: `bad` may hold a "%" of its own.
        w << QStringLiteral("WHEN %1 THEN %2").arg(bad, QString::number(kFaultField + int(i)));
    }
    for (const auto& [number, field] : m.indexField) {
        if (number == 0)
            continue;
        const StoredField& f = m.fields[size_t(field)];
        const QString q = quoted(f.name);
        w << QStringLiteral("WHEN _i%1 IS NOT (CASE WHEN %2='' THEN NULL ELSE %3 END) THEN %4")
                 .arg(number)
                 .arg(q, keyFormSql(q, f.indexWidth))
                 .arg(kFaultIndex + number);
    }
    return QStringLiteral("CASE ") + w.join(u' ') + QStringLiteral(" END");
}

void registerCheckFunctions(sqlite3* db, const Meta& m)
{
    sqlite3_create_function(db, "lumera_chiave", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, const_cast<Meta*>(&m),
                            sqlPrimarySort, nullptr, nullptr);
    sqlite3_create_function(db, "lumera_stringhe", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlStringArray,
                            nullptr, nullptr);
}

QString faultText(const Meta& m, int code, const QString& key)
{
    const QString shown = itemText(key.trimmed());
    if (code == kFaultKeyType)
        return QStringLiteral("chiave non di testo");
    if (code == kFaultKeyLong)
        return QStringLiteral("chiave %1 troppo lunga").arg(shown);
    if (code == kFaultKeySort)
        return QStringLiteral("chiave %1 non ordinata come scritta").arg(shown);
    if (code >= kFaultIndex)
        return QStringLiteral("chiave %1 indice %2 errato").arg(shown).arg(code - kFaultIndex);
    return QStringLiteral("chiave %1 campo %2 non valido").arg(shown, itemText(m.fields[size_t(code - kFaultField)].name));
}

// Every faulty row of a sound file, in key order: onFault(ordinal from 0
// (-1 unless `ordinals`), stored sort key, key as written, fault code).
// 0 or the status met.
int scanFaults(sqlite3* db, const Meta& m, bool derivedOnly, bool ordinals,
               const std::function<void(std::int64_t, const QByteArray&, const QByteArray&, int)>& onFault)
{
    registerCheckFunctions(db, m);
    const QByteArray sql =
        QStringLiteral("SELECT _k, _pk, f FROM (SELECT _k, _pk, %1 AS f FROM records ORDER BY _k) WHERE f IS NOT NULL")
            .arg(faultSql(m, derivedOnly))
            .toUtf8();
    Statement q(db, sql.constData());
    if (!q.st)
        return mapSqlite(db, sqlite3_errcode(db));
    // The ordinal of a faulty row: the rows before it counted from the last one's.
    Statement between(db, "SELECT count(*) FROM records WHERE (?1 IS NULL OR _k>=?1) AND _k<?2");
    std::optional<QByteArray> previous;
    std::int64_t ordinal = 0;
    int rc;
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
        const QByteArray k = columnBytes(q.st, 0);
        if (ordinals && between.st) {
            if (previous)
                sqlite3_bind_text(between.st, 1, previous->constData(), int(previous->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(between.st, 1);
            sqlite3_bind_text(between.st, 2, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(between.st) == SQLITE_ROW)
                ordinal += sqlite3_column_int64(between.st, 0);
            sqlite3_reset(between.st);
            previous = k;
        }
        onFault(ordinals ? ordinal : -1, k, columnBytes(q.st, 1), sqlite3_column_int(q.st, 2));
    }
    return rc == SQLITE_DONE ? int(VmxOk) : mapSqlite(db, rc);
}

int pageCheck(sqlite3* db, QStringList& messages, int limit)
{
    const QByteArray sql = "PRAGMA integrity_check(" + QByteArray::number(limit) + ")";
    Statement q(db, sql.constData());
    if (!q.st)
        return VmxDamaged;
    int rc;
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(columnBytes(q.st, 0));
        if (line != u"ok")
            messages << line;
    }
    if (rc != SQLITE_DONE)
        return VmxDamaged;
    return messages.isEmpty() ? int(VmxOk) : int(VmxDamaged);
}

// The secondary indexes the file lacks, or holds other than the engine makes them.
QStringList indexesAmiss(sqlite3* db, const Meta& m)
{
    QStringList amiss;
    Statement q(db, "SELECT sql FROM sqlite_schema WHERE type='index' AND name=?1");
    for (const auto& [number, field] : m.indexField) {
        if (number == 0 || !q.st)
            continue;
        const QByteArray name = "records_i" + QByteArray::number(number);
        sqlite3_bind_text(q.st, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        const bool same = sqlite3_step(q.st) == SQLITE_ROW && QString::fromUtf8(columnBytes(q.st, 0)) == indexSql(number);
        sqlite3_reset(q.st);
        if (!same)
            amiss << QString::number(number);
    }
    return amiss;
}

int verifyFile(const QString& path, QString& report)
{
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0 || !S_ISREG(sb.st_mode)) {
        report = QStringLiteral("Archivio non trovato,");
        return VmxNoFile;
    }
    Connection c;
    Meta meta;
    int st = openArchiveFile(path, SQLITE_OPEN_READONLY, c, meta);
    if (st == VmxNotArchive) {
        report = QStringLiteral("Il file non è un archivio,");
        return st;
    }
    if (st == VmxBadSchema) {
        report = QStringLiteral("Tabella dei campi diversa da quella del programma,");
        return st;
    }
    if (st == VmxDamaged) {
        report = QStringLiteral("Descrizione dell'archivio illeggibile,");
        return st;
    }
    if (st != VmxOk)
        return st;
    if (checkNamedLayout(meta, QFileInfo(path).fileName()) != VmxOk) {
        report = QStringLiteral("Archivio di un altro tipo sotto questo nome: %1,").arg(itemText(meta.typeName));
        return VmxBadSchema;
    }
    // One read transaction: the state of one moment while others write.
    sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr);
    const QStringList indexes = indexesAmiss(c.db, meta);
    QStringList pages;
    const int pagesSt = pageCheck(c.db, pages);
    std::map<int, std::pair<QString, int>> faults;  // group -> first fault, count
    std::int64_t ordinal = 0;
    Derived d;
    if (pagesSt == VmxOk)  // every page sound: the records checked inside SQLite
        st = scanFaults(c.db, meta, false, true, [&](std::int64_t n, const QByteArray&, const QByteArray& key, int code) {
            auto& [first, count] = faults[groupOf(n)];
            if (first.isEmpty())
                first = faultText(meta, code, QString::fromUtf8(key));
            ++count;
        });
    else {  // past what cannot be read, to name its groups
        st = walkReadable(
            c.db, meta,
            [&](sqlite3_stmt* row) {
                derive(meta, row, d);
                if (const int code = rowFault(meta, row, d)) {
                    auto& [first, count] = faults[groupOf(ordinal)];
                    if (first.isEmpty())
                        first = faultText(meta, code, QString::fromUtf8(columnBytes(row, 1)));
                    ++count;
                }
                ++ordinal;
            },
            [&](std::int64_t read) {
                auto& [first, count] = faults[groupOf(read)];
                first = QStringLiteral("pagine illeggibili");
                ++count;
            });
    }
    sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    if (st != VmxOk)
        return st;
    if (pagesSt != VmxOk && faults.empty())  // an index's pages only: mended with the rest of the file
        faults[1] = {QStringLiteral("indici danneggiati: ") + itemText(pages.value(0)), 1};
    // An index gone or changed by hand: the index rebuild makes it again.
    for (const QString& index : indexes)
        report += QStringLiteral("Indice %1 mancante,").arg(index);
    for (const auto& [group, fault] : faults)
        report += QStringLiteral("Grp=%1 %2 (%3),").arg(group).arg(fault.first).arg(fault.second);
    return faults.empty() && indexes.isEmpty() ? int(VmxOk) : int(VmxDamaged);
}

// The folder's lock by its canonical name.
int lockOfFolder(const QString& folder, FolderLock*& out)
{
    QString canonical, base;
    if (canonicalPath(folder + QStringLiteral("x"), &canonical, &base).isEmpty())
        return VmxNoFile;
    out = &folderLock(canonical);
    return out->ok() ? int(VmxOk) : out->status();
}

int rebuildFile(const QString& path)
{
    Connection c;
    Meta meta;
    int st = openArchiveFile(path, SQLITE_OPEN_READWRITE, c, meta);
    if (st != VmxOk)
        return st;
    st = mapSqlite(c.db, sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    if (st != VmxOk)
        return st;
    // The rows whose derived columns are not what their fields give, whole.
    struct Change {
        QByteArray oldKey;
        Row row;
    };
    std::vector<Change> changes;
    {
        // Only the rows whose derived columns are wrong are read whole.
        std::vector<QByteArray> wrong;
        st = scanFaults(c.db, meta, true, false,
                        [&](std::int64_t, const QByteArray& k, const QByteArray&, int) { wrong.push_back(k); });
        Statement one(c.db, "SELECT * FROM records WHERE _k=?1");
        Derived d;
        for (size_t w = 0; st == VmxOk && w < wrong.size(); ++w) {
            sqlite3_bind_text(one.st, 1, wrong[w].constData(), int(wrong[w].size()), SQLITE_STATIC);
            while (sqlite3_step(one.st) == SQLITE_ROW) {
                derive(meta, one.st, d);
                const int n = sqlite3_column_count(one.st);
                const int firstIndex = 2 + int(meta.fields.size());
                Change ch;
                ch.oldKey = columnBytes(one.st, 0);
                ch.row.resize(size_t(n));
                for (int i = 0; i < n; ++i) {
                    SqlValue& v = ch.row[size_t(i)];
                    switch (sqlite3_column_type(one.st, i)) {
                    case SQLITE_INTEGER: v.kind = SqlValue::Int; v.i = sqlite3_column_int64(one.st, i); break;
                    case SQLITE_FLOAT: v.kind = SqlValue::Real; v.d = sqlite3_column_double(one.st, i); break;
                    case SQLITE_TEXT: v.kind = SqlValue::Text; v.bytes = columnBytes(one.st, i); break;
                    case SQLITE_BLOB: v.kind = SqlValue::Blob; v.bytes = columnBytes(one.st, i); break;
                    default: v.kind = SqlValue::Null; break;
                    }
                }
                ch.row[0] = SqlValue{SqlValue::Text, 0, 0, d.key};
                for (int i = firstIndex; i < n; ++i) {
                    const auto& want = d.indexes[size_t(i - firstIndex)];
                    ch.row[size_t(i)] = want ? SqlValue{SqlValue::Text, 0, 0, *want} : SqlValue{};
                }
                changes.push_back(std::move(ch));
            }
            sqlite3_reset(one.st);
        }
        // Two records whose keys come out equal: among the moved ones, or a
        // moved one onto a key that stays.
        std::unordered_set<std::string> moved, fresh;
        for (const Change& ch : changes)
            moved.insert(ch.oldKey.toStdString());
        Statement there(c.db, "SELECT 1 FROM records WHERE _k=?1");
        for (size_t i = 0; st == VmxOk && i < changes.size(); ++i) {
            const QByteArray& k = changes[i].row[0].bytes;
            if (!fresh.insert(k.toStdString()).second) {
                st = VmxDuplicate;
                break;
            }
            if (moved.count(k.toStdString()))
                continue;
            sqlite3_bind_text(there.st, 1, k.constData(), int(k.size()), SQLITE_STATIC);
            if (sqlite3_step(there.st) == SQLITE_ROW)
                st = VmxDuplicate;
            sqlite3_reset(there.st);
        }
    }
    // Out first, then in: a changed key may be another's old one.
    if (st == VmxOk && !changes.empty()) {
        Statement del(c.db, "DELETE FROM records WHERE _k=?1");
        QString marks = QStringLiteral("?");
        for (size_t i = 1; i < changes.front().row.size(); ++i)
            marks += QStringLiteral(",?");
        const QByteArray sql = QStringLiteral("INSERT INTO records VALUES(%1)").arg(marks).toUtf8();
        Statement ins(c.db, sql.constData());
        if (!del.st || !ins.st)
            st = mapSqlite(c.db, sqlite3_errcode(c.db));
        for (size_t i = 0; st == VmxOk && i < changes.size(); ++i) {
            sqlite3_bind_text(del.st, 1, changes[i].oldKey.constData(), int(changes[i].oldKey.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(del.st);
            sqlite3_reset(del.st);
            st = rc == SQLITE_DONE ? int(VmxOk) : mapSqlite(c.db, rc);
        }
        for (size_t i = 0; st == VmxOk && i < changes.size(); ++i) {
            const Row& row = changes[i].row;
            for (size_t col = 0; col < row.size(); ++col) {
                const SqlValue& v = row[col];
                const int p = int(col) + 1;
                switch (v.kind) {
                case SqlValue::Null: sqlite3_bind_null(ins.st, p); break;
                case SqlValue::Int: sqlite3_bind_int64(ins.st, p, v.i); break;
                case SqlValue::Real: sqlite3_bind_double(ins.st, p, v.d); break;
                case SqlValue::Text: sqlite3_bind_text(ins.st, p, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC); break;
                case SqlValue::Blob: sqlite3_bind_blob(ins.st, p, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC); break;
                }
            }
            const int rc = sqlite3_step(ins.st);
            sqlite3_reset(ins.st);
            st = (rc & 0xff) == SQLITE_CONSTRAINT ? int(VmxDuplicate) : rc == SQLITE_DONE ? int(VmxOk) : mapSqlite(c.db, rc);
        }
    }
    // An index gone or changed by hand is made again as the engine makes it.
    for (const QString& number : (st == VmxOk ? indexesAmiss(c.db, meta) : QStringList())) {
        const QByteArray sql = ("DROP INDEX IF EXISTS records_i" + number + u';' + indexSql(number.toInt())).toUtf8();
        if (st == VmxOk)
            st = mapSqlite(c.db, sqlite3_exec(c.db, sql.constData(), nullptr, nullptr, nullptr));
    }
    if (st == VmxOk)
        st = mapSqlite(c.db, sqlite3_exec(c.db, "REINDEX records", nullptr, nullptr, nullptr));
    if (st == VmxOk)
        st = mapSqlite(c.db, sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr));
    if (st != VmxOk)
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return st;
}

}  // namespace maint

using namespace maint;

int vmxVerify(const QString& archive, QString& report)
{
    report.clear();
    const QString name = withoutExtension(archive);
    if (name.isEmpty()) {
        report = QStringLiteral("Archivio non trovato,");
        return VmxNoFile;
    }
    QString folder, base;
    const QString path = canonicalPath(name, &folder, &base);
    if (path.isEmpty()) {
        report = QStringLiteral("Archivio non trovato,");
        return VmxNoFile;
    }
    FolderLock* fl = nullptr;
    if (int st = lockOfFolder(folder, fl); st != VmxOk)
        return st;
    if (fl->onServer())
        return serverVerify(*fl, base, report);
    // What a dead writer left half done is completed and the log's units
    // reach the files first; the check reads what the archive holds either way.
    if (inUnit())
        awaitPendingLog(*fl);
    else
        vmxCheckpointFolder(folder);
    return verifyFile(path, report);
}

int vmxRebuild(const QString& archive)
{
    const QString name = withoutExtension(archive);
    if (name.isEmpty())
        return VmxNoFile;
    QString folder, base;
    const QString path = canonicalPath(name, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    if (inUnit())
        return VmxBusy;
    FolderLock* fl = nullptr;
    if (int st = lockOfFolder(folder, fl); st != VmxOk)
        return st;
    if (!fl->onServer() && !QFileInfo::exists(path))
        return VmxNoFile;
    int st = waitLoop([&] { return fl->tryUnit() ? int(VmxOk) : int(VmxBusy); }, kWait);
    if (st != VmxOk)
        return st;
    st = recoverFolder(*fl);
    if (st == VmxOk)
        st = fl->onServer() ? serverRebuild(*fl, base) : rebuildFile(path);
    fl->releaseUnit();
    return st;
}

bool vmxCommitLogDamaged(const QString& folder)
{
    FolderLock* fl = nullptr;
    if (lockOfFolder(folder, fl) != VmxOk || fl->onServer())
        return false;
    if (fl->logDamaged)
        return true;
    if (waitLoop([&] { return fl->tryUnit() ? int(VmxOk) : int(VmxBusy); }, kWait) != VmxOk)
        return fl->logDamaged;
    // The check reads whatever the log holds, whatever the shared flag says:
    // damage done since this process opened the folder is found too.
    if (QFileInfo(fl->logPath()).size() > 0)
        fl->setLogFlag(true);
    const int st = recoverFolder(*fl);
    fl->releaseUnit();
    return st == VmxLogDamaged || fl->logDamaged;
}

QString vmxCommitLogPath(const QString& folder)
{
    return folder + QStringLiteral("lumera-unit.jrn");  // as FolderLock::logPath names it
}

}  // namespace lumera
