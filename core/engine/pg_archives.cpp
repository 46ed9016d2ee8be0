// The server backend's archives: created, opened, listed and dropped as
// tables described in the schema's own catalogue; the folder's log; and the
// "server" file that points a data folder at its server.

#include "core/engine/pg_internal.h"

#include "core/engine/server.h"
#include "core/filelimitato.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstring>

namespace lumera::engine {

bool readServerFile(const QString& folder, QByteArray& conninfo, QString& schema)
{
    // A "server" file that is there but cannot be read (a FIFO, a folder,
    // too long for two lines) still makes a server folder, never a folder
    // of files: its string is one no server accepts.
    QByteArray content;
    const EsitoFile letto = leggiFileLimitato(folder + QStringLiteral("server"), 64 * 1024, content);
    if (letto == EsitoFile::Mancante)
        return false;
    if (letto != EsitoFile::Letto)
        content = QByteArray(1, '\0');
    const QList<QByteArray> lines = content.split('\n');
    conninfo = lines.value(0).trimmed();
    schema = QString::fromUtf8(lines.value(1).trimmed());
    if (schema.isEmpty()) {
        // Named after the folder: lower case letters, digits and "_".
        QString name = folder.endsWith(u'/') ? folder.chopped(1) : folder;
        name = name.mid(name.lastIndexOf(u'/') + 1).toLower();
        for (QChar& c : name)
            if (!(c.isDigit() || (c >= u'a' && c <= u'z')))
                c = u'_';
        schema = QStringLiteral("lumera_") + name;
    }
    return true;
}

int serverOpen(FolderLock& folder, const QString& base, Meta& m, std::unique_ptr<Store>& out)
{
    PgFolder& f = pg(folder);
    Params p;
    p.text(tableOf(base));
    Result r;
    int st = f.execPrepared("SELECT version, schema, type, keylength, flags, numerickeys FROM " + f.schema() +
                                ".lumera_archives WHERE name=$1",
                            p, r);
    if (st != VmxOk)
        return st;
    if (r.rows() == 0)
        return VmxNoFile;
    if (r.integer(0, 0) != kServerFormat)
        return VmxNotArchive;
    m.schema = r.text(0, 1);
    m.typeName = r.text(0, 2);
    m.keyLength = int(r.integer(0, 3));
    m.flags = int(r.integer(0, 4));
    m.numericKeyOrder = r.integer(0, 5) != 0;
    Result fr;
    st = f.execPrepared("SELECT name, kind, count, isarray, number, indexwidth FROM " + f.schema() +
                            ".lumera_fields WHERE archive=$1 ORDER BY pos",
                        p, fr);
    if (st != VmxOk)
        return st;
    m.indexField[0] = -1;
    for (int i = 0; i < fr.rows(); ++i) {
        StoredField sf;
        sf.name = fr.text(i, 0);
        sf.kind = FieldKind(fr.integer(i, 1));
        sf.count = int(fr.integer(i, 2));
        sf.isArray = fr.integer(i, 3) != 0;
        sf.number = int(fr.integer(i, 4));
        sf.indexWidth = int(fr.integer(i, 5));
        if (sf.indexWidth > 0)
            m.indexField[sf.number] = int(m.fields.size());
        m.fields.push_back(sf);
    }
    if (m.fields.empty())
        return VmxNotArchive;
    out = makeServerStore(f, m, base);
    return VmxOk;
}

int serverCreate(FolderLock& folder, const QString& base, const QString& schemaText, const RecordType& type,
                 int keyLength, int flags, const std::vector<StoredField>& fields)
{
    PgFolder& f = pg(folder);
    const QByteArray name = tableOf(base);
    const QByteArray table = f.schema() + "." + ident(QString::fromUtf8(name));
    QList<QByteArray> cols{"_k text COLLATE \"C\" NOT NULL PRIMARY KEY", "_pk text NOT NULL"};
    for (const StoredField& sf : fields) {
        const char* t = sf.isArray                        ? "bytea"
                        : sf.kind == FieldKind::String ? "text"
                        : sf.kind == FieldKind::Double ? "double precision"
                                                       : "bigint";
        cols << ident(sf.name) + " " + t;
    }
    QByteArray indexes;
    for (const StoredField& sf : fields) {
        if (sf.indexWidth <= 0)
            continue;
        const QByteArray x = indexColumn(sf.number);
        cols << x + " text COLLATE \"C\"";
        indexes += "CREATE INDEX ON " + table + "(" + x + ",_k) WHERE " + x + " IS NOT NULL;";
    }
    return f.transaction([&] {
        int st = f.exec("CREATE TABLE " + table + "(" + cols.join(',') + ");" + indexes);
        if (st == VmxOk) {
            Params p;
            p.text(name);
            p.text(QByteArray::number(kServerFormat));
            p.text(schemaText.toUtf8());
            p.text(type.name.toUtf8());
            p.text(QByteArray::number(keyLength));
            p.text(QByteArray::number(flags));
            p.text(type.numericKeyOrder ? "1" : "0");
            Result r;
            st = f.execPrepared("INSERT INTO " + f.schema() +
                                    ".lumera_archives(name, version, schema, type, keylength, flags, numerickeys)"
                                    " VALUES($1, $2, $3, $4, $5, $6, $7)",
                                p, r);
        }
        for (size_t i = 0; st == VmxOk && i < fields.size(); ++i) {
            const StoredField& sf = fields[i];
            Params p;
            p.text(name);
            p.text(QByteArray::number(int(i)));
            p.text(sf.name.toUtf8());
            p.text(QByteArray::number(int(sf.kind)));
            p.text(QByteArray::number(sf.count));
            p.text(sf.isArray ? "1" : "0");
            p.text(QByteArray::number(sf.number));
            p.text(QByteArray::number(sf.indexWidth));
            Result r;
            st = f.execPrepared("INSERT INTO " + f.schema() +
                                    ".lumera_fields(archive, pos, name, kind, count, isarray, number, indexwidth)"
                                    " VALUES($1, $2, $3, $4, $5, $6, $7, $8)",
                                p, r);
        }
        // Two creators at once: the second meets the first's table.
        return st == VmxSystemError ? int(VmxExists) : st;
    });
}

int serverDrop(FolderLock& folder, const QString& base)
{
    PgFolder& f = pg(folder);
    bool exists = false;
    if (int st = serverExists(folder, base, exists); st != VmxOk)
        return st;
    if (!exists)
        return VmxNoFile;
    const QByteArray name = tableOf(base);
    return f.transaction([&] {
        int st = f.exec("DROP TABLE " + f.schema() + "." + ident(QString::fromUtf8(name)));
        for (const char* meta : {".lumera_archives WHERE name=$1", ".lumera_fields WHERE archive=$1"}) {
            if (st != VmxOk)
                break;
            Params p;
            p.text(name);
            Result r;
            st = f.execPrepared("DELETE FROM " + f.schema() + meta, p, r);
        }
        return st;
    });
}

int serverExists(FolderLock& folder, const QString& base, bool& exists)
{
    PgFolder& f = pg(folder);
    Params p;
    p.text(tableOf(base));
    Result r;
    const int st = f.execPrepared("SELECT 1 FROM " + f.schema() + ".lumera_archives WHERE name=$1", p, r);
    exists = st == VmxOk && r.rows() > 0;
    return st;
}

int serverList(FolderLock& folder, std::vector<QString>& bases)
{
    PgFolder& f = pg(folder);
    Params p;
    Result r;
    const int st = f.execPrepared("SELECT name FROM " + f.schema() + ".lumera_archives ORDER BY name", p, r);
    for (int i = 0; st == VmxOk && i < r.rows(); ++i)
        bases.push_back(r.text(i, 0) + QStringLiteral(".isd"));
    return st;
}

int serverAppendLog(FolderLock& folder, const QString& base, const QByteArray& entry)
{
    PgFolder& f = pg(folder);
    if (f.inTxn())
        return VmxBusy;  // an entry never rides on a unit that may roll back
    if (f.silent())
        return VmxServerDown;  // the note of a failure never waits on the server that failed
    Params p;
    p.text(base.toUtf8());
    p.text(entry);
    Result r;
    return f.execPrepared("INSERT INTO " + f.schema() + ".lumera_log(file, entry) VALUES($1, $2)", p, r);
}

int serverReadLog(FolderLock& folder, const QString& base, QByteArray& entries)
{
    PgFolder& f = pg(folder);
    Params p;
    p.text(base.toUtf8());
    Result r;
    const int st = f.execPrepared("SELECT entry FROM " + f.schema() + ".lumera_log WHERE file=$1 ORDER BY id", p, r);
    for (int i = 0; st == VmxOk && i < r.rows(); ++i)
        entries += r.bytes(i, 0);
    return st;
}

}  // namespace lumera::engine

namespace lumera {

QString vmxServerOf(const QString& folder)
{
    QByteArray conninfo;
    QString schema;
    if (!engine::readServerFile(folder, conninfo, schema))
        return {};
    return engine::shownConninfo(conninfo);
}

QString vmxServerRefusal(const QString& conninfo)
{
    const QByteArray text = conninfo.trimmed().toUtf8();
    if (text.isEmpty())
        return {};
    if (engine::controlCharacters(text))
        return QStringLiteral("La stringa di connessione contiene caratteri non validi");
    if (!engine::readableConninfo(text) || engine::holdsPassword(text))
        return QStringLiteral("Stringa di connessione al server non valida: la password non va scritta qui ma nel "
                              "file .pgpass di ogni postazione");
    return {};
}

int vmxSetServer(const QString& folder, const QString& conninfo)
{
    const QString path = folder + QStringLiteral("server");
    const QByteArray text = conninfo.trimmed().toUtf8();
    if (text.isEmpty())
        return QFile::exists(path) && !QFile::remove(path) ? int(VmxIoError) : int(VmxOk);
    // Checked before anything is read or written; a NUL first of all, as
    // libpq would check only what stands before it.
    if (!vmxServerRefusal(conninfo).isEmpty())
        return VmxBadValue;
    // The schema line a server file may carry stays: the archives are there.
    QByteArray all, rest;
    const EsitoFile letto = leggiFileLimitato(path, 64 * 1024, all);
    if (letto != EsitoFile::Letto && letto != EsitoFile::Mancante)
        return VmxIoError;  // a FIFO, a folder: nothing written over it
    const qsizetype nl = all.indexOf('\n');
    rest = nl < 0 ? QByteArray() : all.mid(nl + 1);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text + "\n" + rest) < 0 || !f.commit())
        return VmxIoError;
    return VmxOk;
}

int vmxServerCheck(const QString& folder, QString& words)
{
    words.clear();
    QString canonical, base;
    if (engine::canonicalPath(folder + QStringLiteral("x"), &canonical, &base).isEmpty() ||
        !engine::folderOnServer(canonical))
        return VmxOk;
    engine::FolderLock& fl = engine::folderLock(canonical);
    if (!fl.onServer())
        return VmxOk;
    const engine::PgFolder& f = engine::pg(fl);
    std::vector<QString> bases;
    const int st = fl.ok() ? engine::serverList(fl, bases) : fl.status();
    if (st != VmxOk) {
        words = f.error();
        return st;
    }
    if (bases.empty() && !QDir(canonical).entryList({QStringLiteral("*.isd")}, QDir::Files).isEmpty())
        return VmxNoFile;
    return VmxOk;
}

int vmxProbeServer(const QString& conninfo, QString& answer)
{
    PGconn* c = engine::connectTo(conninfo.trimmed().toUtf8());
    int st = VmxOk;
    if (!c || PQstatus(c) != CONNECTION_OK) {
        answer = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QString();
        st = VmxServerDown;
    } else {
        engine::Result r = engine::runBounded(c, "SELECT version()");
        if (PQresultStatus(r.r) == PGRES_TUPLES_OK && r.rows() == 1) {
            answer = r.text(0, 0);
        } else {
            answer = QString::fromUtf8(PQerrorMessage(c)).trimmed();
            st = VmxServerDown;
        }
    }
    PQfinish(c);
    return st;
}

}  // namespace lumera
