// Creating an archive: the fields checked against the schema, the file built
// under a temporary name with its schema and metadata, then published under
// its own name without ever replacing a file that is there.

#include "core/engine/engine_internal.h"
#include "core/engine/statements.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace lumera {

namespace engine {

std::optional<std::vector<StoredField>> storedFields(const Schema& schema, const RecordType& type)
{
    std::vector<StoredField> fields;
    std::set<QString> names{QStringLiteral("_k"), QStringLiteral("_pk")};
    for (const FieldDesc& f : type.fields) {
        StoredField s;
        s.name = f.name;
        s.kind = f.kind;
        s.count = f.count;
        s.isArray = f.isArray;
        s.number = f.number;
        if (f.name.isEmpty() || f.name.startsWith(u'_') || !names.insert(f.name.toLower()).second)
            return std::nullopt;
        fields.push_back(s);
    }
    for (const SchemaItem& item : schema.items) {
        if (item.empty)
            continue;
        auto it = std::find_if(fields.begin(), fields.end(), [&](const StoredField& s) { return s.number == item.number; });
        if (it == fields.end() || it->kind != item.kind || it->count != item.count || it->isArray != item.isArray)
            return std::nullopt;
        it->indexWidth = item.indexWidth;
    }
    return fields;
}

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
        cols << quoteName(f.name) + u' ' + t;
    }
    QStringList indexes;
    for (const StoredField& f : fields) {
        if (f.indexWidth <= 0)
            continue;
        cols << indexColumn(f.number) + QStringLiteral(" TEXT");
        indexes << QStringLiteral("CREATE INDEX records_i%1 ON records(%2,_k) WHERE %2 IS NOT NULL;")
                       .arg(f.number)
                       .arg(indexColumn(f.number));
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

// Gives the finished file its name. link() never replaces: a file that
// appeared meanwhile stays untouched.
int publishFile(const QByteArray& tmpName, const QString& path, const QString& folder)
{
    if (::link(tmpName.constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        return e == EEXIST ? VmxExists : statusForErrno(e);
    }
    ::unlink(tmpName.constData());
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return VmxOk;
}

}  // namespace
}  // namespace engine

using namespace engine;

QString vmxFileName(const QString& archive) { return archive + QStringLiteral(".isd"); }

bool vmxExists(const QString& archive) { return QFileInfo::exists(vmxFileName(archive)); }

int VmxCreate(const QString& file, int keyLength, int flags, int, int, const QString& schemaText,
              const RecordType& type)
{
    const auto schema = parseSchema(schemaText);
    if (!schema || keyLength <= 0)
        return VmxBadSchema;
    const auto fields = storedFields(*schema, type);
    if (!fields)
        return VmxBadSchema;

    QString folder, base;
    const QString path = canonicalPath(file, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    if (QFileInfo::exists(path))
        return VmxExists;

    static int serial = 0;
    const QString tmp = QStringLiteral("%1.new-%2-%3").arg(path).arg(::getpid()).arg(++serial);
    const QByteArray tmpName = QFile::encodeName(tmp);
    ::unlink(tmpName.constData());
    sqlite3* db = nullptr;
    int st = mapSqlite(db, sqlite3_open_v2(tmpName.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    if (st == VmxOk) {
        sqlite3_extended_result_codes(db, 1);
        st = buildSchema(db, *fields);
    }
    if (st == VmxOk)
        st = writeMetadata(db, schemaText, type, keyLength, flags, *fields);
    if (st == VmxOk && sqlite3_close(db) != SQLITE_OK)
        st = VmxSystemError;
    else if (st == VmxOk)
        db = nullptr;
    if (st == VmxOk)
        st = publishFile(tmpName, path, folder);
    if (st != VmxOk) {
        sqlite3_close_v2(db);
        ::unlink(tmpName.constData());
        unlinkSidecars(tmpName);
    }
    return st;
}

}  // namespace lumera
