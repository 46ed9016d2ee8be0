// Verification, rebuild and repair of archive files. They read the file
// with connections of their own, past the pool: a damaged page must cost the
// records it held, never the open of the whole archive.

#include "core/engine/maintenance.h"

#include "core/engine/archive_files.h"
#include "core/engine/encoding.h"
#include "core/engine/engine_internal.h"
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

namespace {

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

struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db); }
};

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }
};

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

// The derived columns of a stored row as its fields give them: the sort
// key, then each index column (null for an empty value).
struct Derived {
    QByteArray key;
    std::vector<std::optional<QByteArray>> indexes;
};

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

// A stretch of the key space a walk could not read: after `from`
// (nothing read yet: from the start) up to `to` (none: to the end).
struct Gap {
    std::optional<QByteArray> from, to;
};

// Every record of the file that can be read, in key order but for those
// met going back from where a walk resumed: onRow(row) for each; past a part
// that cannot be read (onLost(records read so far)) by probing the key space
// just beyond it, then, when none of that answers, the keys the indexes list.
// The stretches passed over go to `gaps`. 0, or the status of a failure
// other than damage.
int walkReadable(sqlite3* db, const Meta& m, const std::function<void(sqlite3_stmt*)>& onRow,
                 const std::function<void(std::int64_t)>& onLost, std::vector<Gap>* gaps = nullptr)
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

int pageCheck(sqlite3* db, QStringList& messages, int limit = 20)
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

// ---- a server folder: the server keeps its pages sound itself ----

// The derived columns of every row of a server table as stored and as its
// fields give them, in key order.
struct ServerRow {
    QByteArray storedKey;
    Derived stored;  // key unused: storedKey
    Derived want;
};

int serverRows(FolderLock& fl, const QString& base, Meta& meta, std::vector<ServerRow>& rows)
{
    std::unique_ptr<Store> store;
    if (int st = serverOpen(fl, base, meta, store); st != VmxOk)
        return st;
    if (int st = checkStoredFields(meta); st != VmxOk)
        return st;
    PgFolder& f = pg(fl);
    QByteArray cols = "_k,_pk";
    for (const auto& [number, field] : meta.indexField)
        if (number > 0)
            cols += "," + ident(meta.fields[size_t(field)].name) + "," + indexColumn(number);
    Params none;
    Result r;
    const QByteArray table = f.schema() + "." + ident(QString::fromUtf8(tableOf(base)));
    if (int st = f.execPrepared("SELECT " + cols + " FROM " + table + " ORDER BY _k", none, r); st != VmxOk)
        return st;
    rows.resize(size_t(r.rows()));
    for (int i = 0; i < r.rows(); ++i) {
        ServerRow& row = rows[size_t(i)];
        row.storedKey = r.bytes(i, 0);
        row.want.key = primarySort(meta, r.text(i, 1)).toUtf8();
        int c = 2;
        for (const auto& [number, field] : meta.indexField) {
            if (number == 0)
                continue;
            const QString v = r.text(i, c);
            row.want.indexes.push_back(v.isEmpty() ? std::optional<QByteArray>()
                                                   : keyForm(v, meta.fields[size_t(field)].indexWidth).toUtf8());
            row.stored.indexes.push_back(r.null(i, c + 1) ? std::optional<QByteArray>() : r.bytes(i, c + 1));
            c += 2;
        }
    }
    return VmxOk;
}

bool sameDerived(const ServerRow& r) { return r.storedKey == r.want.key && r.stored.indexes == r.want.indexes; }

int serverVerify(FolderLock& fl, const QString& base, QString& report)
{
    Meta meta;
    std::vector<ServerRow> rows;
    const int st = serverRows(fl, base, meta, rows);
    if (st == VmxNoFile || st == VmxNotArchive)
        report = QStringLiteral("Archivio non trovato,");
    else if (st == VmxBadSchema)
        report = QStringLiteral("Tabella dei campi diversa da quella del programma,");
    if (st != VmxOk)
        return st;
    std::map<int, std::pair<QString, int>> faults;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (sameDerived(rows[i]))
            continue;
        auto& [first, count] = faults[groupOf(std::int64_t(i))];
        if (first.isEmpty())
            first = QStringLiteral("chiave %1 chiave o indice errato").arg(itemText(QString::fromUtf8(rows[i].storedKey)));
        ++count;
    }
    for (const auto& [group, fault] : faults)
        report += QStringLiteral("Grp=%1 %2 (%3),").arg(group).arg(fault.first).arg(fault.second);
    return faults.empty() ? int(VmxOk) : int(VmxDamaged);
}

// In one transaction: the changed keys first moved out of the way, then
// every changed row given its derived columns, then the indexes rebuilt.
int serverRebuild(FolderLock& fl, const QString& base)
{
    PgFolder& f = pg(fl);
    const QByteArray name = tableOf(base);
    const QByteArray table = f.schema() + "." + ident(QString::fromUtf8(name));
    return f.transaction([&] {
        Meta meta;
        std::vector<ServerRow> rows;
        if (int st = serverRows(fl, base, meta, rows); st != VmxOk)
            return st;
        std::unordered_set<std::string> keys;
        for (const ServerRow& r : rows)
            if (!keys.insert(r.want.key.toStdString()).second)
                return int(VmxDuplicate);
        QByteArray sets = "_k=$2";
        int p = 2;
        for (const auto& [number, field] : meta.indexField)
            if (number > 0)
                sets += "," + indexColumn(number) + "=$" + QByteArray::number(++p);
        f.changing(name);
        int n = 0;
        for (const ServerRow& r : rows) {
            if (sameDerived(r) || r.storedKey == r.want.key)
                continue;
            Params q;
            q.text(r.storedKey);
            q.text("\x01" + QByteArray::number(++n));
            Result out;
            if (int st = f.execPrepared("UPDATE " + table + " SET _k=$2 WHERE _k=$1", q, out); st != VmxOk)
                return st;
        }
        n = 0;
        for (const ServerRow& r : rows) {
            if (sameDerived(r))
                continue;
            Params q;
            q.text(r.storedKey == r.want.key ? r.storedKey : "\x01" + QByteArray::number(++n));
            q.text(r.want.key);
            for (const auto& v : r.want.indexes) {
                if (v)
                    q.text(*v);
                else
                    q.null();
            }
            Result out;
            if (int st = f.execPrepared("UPDATE " + table + " SET " + sets + " WHERE _k=$1", q, out); st != VmxOk)
                return st;
        }
        return f.exec("REINDEX TABLE " + table);
    });
}

}  // namespace

VmxTextCheck vmxSetTextCheck(VmxTextCheck check) { return std::exchange(textCheck(), std::move(check)); }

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
    awaitPendingLog(*fl);  // what a dead writer left half done is completed first, as by any read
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
    awaitPendingLog(*fl);  // a unit a dead writer left half done lands first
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
