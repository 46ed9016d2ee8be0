// The archive file's own tables: its metadata (schema string, record type,
// key, format) and field table, read at open and written with the records'
// table and indexes when a file is made.

#include "core/engine/sqlite_store.h"

#include "core/engine/encoding.h"

#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

namespace lumera::engine {

namespace {

// The tables of a new archive: metadata, field table, records and their
// secondary indexes; a transaction is left open for the metadata.
int buildSchema(sqlite3* db, const std::vector<StoredField>& fields)
{
    QStringList cols{QStringLiteral("_k TEXT NOT NULL PRIMARY KEY"), QStringLiteral("_pk TEXT NOT NULL")};
    for (const StoredField& f : fields) {
        QString t;
        if (f.isArray)
            t = QStringLiteral("BLOB");
        else if (f.kind == FieldKind::String)
            t = QStringLiteral("TEXT");
        else if (f.kind == FieldKind::Double)
            t = QStringLiteral("REAL");
        else
            t = QStringLiteral("INTEGER");
        cols << sqliteQuoted(f.name) + u' ' + t;
    }
    QStringList indexes;
    for (const StoredField& f : fields) {
        if (f.indexWidth <= 0)
            continue;
        cols << sqliteIndexColumn(f.number) + QStringLiteral(" TEXT");
        indexes << indexSql(f.number) + u';';
    }
    QString sql = QStringLiteral("PRAGMA application_id=%1; PRAGMA journal_mode=WAL; BEGIN;"
                                 "CREATE TABLE lumera_meta(name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                                 "CREATE TABLE lumera_fields(pos INTEGER PRIMARY KEY, name TEXT, kind INTEGER,"
                                 " count INTEGER, isarray INTEGER, number INTEGER, indexwidth INTEGER);"
                                 "CREATE TABLE records(%2) WITHOUT ROWID;")
                      .arg(kApplicationId)
                      .arg(cols.join(u','));
    sql += indexes.join(QString());
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? int(VmxOk) : mapSqlite(db, rc);
}

// The schema string, record type, key and field table, committed.
int writeMetadata(sqlite3* db, const QString& schemaText, const RecordType& type, int keyLength, int flags,
                  const std::vector<StoredField>& fields)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO lumera_meta(name, value) VALUES(?1, ?2)", -1, &st, nullptr);
    auto meta = [&](const char* name, const QVariant& v) {
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        if (v.typeId() == QMetaType::QString)
            sqlite3_bind_text(st, 2, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(st, 2, v.toLongLong());
        const int r = sqlite3_step(st);
        sqlite3_reset(st);
        return r == SQLITE_DONE;
    };
    bool ok = st && meta("version", kFormatVersion) && meta("schema", schemaText) && meta("type", type.name) &&
              meta("keylength", keyLength) && meta("flags", flags) && meta("numerickeys", type.numericKeyOrder ? 1 : 0) &&
              meta("unitseq", 0);
    sqlite3_finalize(st);
    st = nullptr;
    if (ok) {
        sqlite3_prepare_v2(db,
                           "INSERT INTO lumera_fields(pos, name, kind, count, isarray, number, indexwidth)"
                           " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                           -1, &st, nullptr);
        for (size_t i = 0; ok && st && i < fields.size(); ++i) {
            const StoredField& f = fields[i];
            sqlite3_bind_int(st, 1, int(i));
            sqlite3_bind_text(st, 2, f.name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, int(f.kind));
            sqlite3_bind_int(st, 4, f.count);
            sqlite3_bind_int(st, 5, f.isArray ? 1 : 0);
            sqlite3_bind_int(st, 6, f.number);
            sqlite3_bind_int(st, 7, f.indexWidth);
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        ok = ok && st;
        sqlite3_finalize(st);
    }
    if (!ok) {
        const int status = mapSqlite(db, sqlite3_errcode(db));
        return status == VmxOk ? VmxSystemError : status;
    }
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? int(VmxOk) : mapSqlite(db, rc);
}

}  // namespace

QString sqliteQuoted(const QString& n)
{
    QString q = n;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString sqliteIndexColumn(int number) { return QStringLiteral("_i%1").arg(number); }

QString sqliteText(sqlite3_stmt* st, int i)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, i));
}

int readSqliteMeta(sqlite3* db, Meta& m)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, value FROM lumera_meta", -1, &st, nullptr) != SQLITE_OK)
        return VmxNotArchive;
    bool sawVersion = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = sqliteText(st, 0);
        if (name == u"schema")
            m.schema = sqliteText(st, 1);
        else if (name == u"type")
            m.typeName = sqliteText(st, 1);
        else if (name == u"keylength")
            m.keyLength = sqlite3_column_int(st, 1);
        else if (name == u"flags")
            m.flags = sqlite3_column_int(st, 1);
        else if (name == u"numerickeys")
            m.numericKeyOrder = sqlite3_column_int(st, 1) != 0;
        else if (name == u"version")
            sawVersion = sqlite3_column_int(st, 1) == kFormatVersion;
    }
    sqlite3_finalize(st);
    if (!sawVersion)
        return VmxNotArchive;
    if (sqlite3_prepare_v2(db, "SELECT name, kind, count, isarray, number, indexwidth FROM lumera_fields ORDER BY pos",
                           -1, &st, nullptr) != SQLITE_OK)
        return VmxNotArchive;
    m.indexField[0] = -1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        StoredField f;
        f.name = sqliteText(st, 0);
        f.kind = FieldKind(sqlite3_column_int(st, 1));
        f.count = sqlite3_column_int(st, 2);
        f.isArray = sqlite3_column_int(st, 3) != 0;
        f.number = sqlite3_column_int(st, 4);
        f.indexWidth = sqlite3_column_int(st, 5);
        if (f.indexWidth > 0)
            m.indexField[f.number] = int(m.fields.size());
        m.fields.push_back(f);
    }
    sqlite3_finalize(st);
    return m.fields.empty() ? VmxNotArchive : VmxOk;
}

QString indexSql(int number)
{
    return QStringLiteral("CREATE INDEX records_i%1 ON records(%2,_k) WHERE %2 IS NOT NULL").arg(number).arg(sqliteIndexColumn(number));
}

int createSqliteFile(const QByteArray& path, const QString& schemaText, const RecordType& type, int keyLength,
                     int flags, const std::vector<StoredField>& fields)
{
    sqlite3* db = nullptr;
    int st = mapSqlite(db, sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    if (st == VmxOk) {
        sqlite3_extended_result_codes(db, 1);
        st = buildSchema(db, fields);
    }
    if (st == VmxOk)
        st = writeMetadata(db, schemaText, type, keyLength, flags, fields);
    if (st == VmxOk && sqlite3_close(db) != SQLITE_OK)
        st = VmxSystemError;
    else if (st == VmxOk)
        db = nullptr;
    if (db)
        sqlite3_close_v2(db);
    return st;
}

QByteArray fileHead(sqlite3* db, int n)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return {};
    QByteArray head(n, '\0');
    const int rc = f->pMethods->xRead(f, head.data(), n, 0);
    return rc == SQLITE_OK ? head : QByteArray();  // a short file reads as too short
}

bool sqliteHeader(const QByteArray& head) { return head.startsWith(QByteArray("SQLite format 3", 16)); }

}  // namespace lumera::engine
