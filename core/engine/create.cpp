// Creating an archive: the fields checked against the schema, the file built
// under a temporary name with its schema and metadata, then published under
// its own name without ever replacing a file that is there.

#include "core/engine/engine_internal.h"
#include "core/engine/pg_store.h"
#include "core/engine/sqlite_store.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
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

// Gives the finished file its name. link() never replaces: a file that
// appeared meanwhile stays untouched.
int publishFile(const QByteArray& tmpName, const QString& path, const QString& folder)
{
    // In a data folder no log from before may reach the file under its name.
    if (QFile::exists(folder + QStringLiteral("lumera-unit.jrn"))) {
        FolderLock& fl = folderLock(folder);
        if (const int st = fl.ok() ? settleLog(fl) : fl.status(); st != VmxOk)
            return st;
    }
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

}  // namespace engine

using namespace engine;

QString vmxFileName(const QString& archive) { return archive + QStringLiteral(".isd"); }

bool vmxExists(const QString& archive)
{
    QString folder, base;
    if (!canonicalPath(archive, &folder, &base).isEmpty() && folderOnServer(folder)) {
        FolderLock& fl = folderLock(folder);
        bool exists = false;
        return fl.ok() && serverExists(fl, base, exists) == VmxOk && exists;
    }
    return QFileInfo::exists(vmxFileName(archive));
}

namespace engine {

int createArchive(const QString& file, int keyLength, int flags, const QString& schemaText, const RecordType& type,
                  const std::vector<StoredField>& fields)
{
    QString folder, base;
    const QString path = canonicalPath(file, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    if (folderOnServer(folder)) {
        FolderLock& fl = folderLock(folder);
        return fl.ok() ? serverCreate(fl, base, schemaText, type, keyLength, flags, fields) : fl.status();
    }
    if (QFileInfo::exists(path))
        return VmxExists;

    static int serial = 0;
    const QString tmp = QStringLiteral("%1.new-%2-%3").arg(path).arg(::getpid()).arg(++serial);
    const QByteArray tmpName = QFile::encodeName(tmp);
    ::unlink(tmpName.constData());
    int st = createSqliteFile(tmpName, schemaText, type, keyLength, flags, fields);
    if (st == VmxOk)
        st = publishFile(tmpName, path, folder);
    if (st != VmxOk) {
        ::unlink(tmpName.constData());
        unlinkSidecars(tmpName);
    }
    return st;
}

}  // namespace engine

int VmxCreate(const QString& file, int keyLength, int flags, int, int, const QString& schemaText,
              const RecordType& type)
{
    const auto schema = parseSchema(schemaText);
    if (!schema || keyLength <= 0)
        return VmxBadSchema;
    const auto fields = storedFields(*schema, type);
    if (!fields)
        return VmxBadSchema;
    return createArchive(file, keyLength, flags, schemaText, type, *fields);
}

}  // namespace lumera
