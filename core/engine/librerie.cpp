#include "core/engine/librerie.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace lumera::engine {

QString versioneSqlite() { return QString::fromLatin1(sqlite3_libversion()); }

QString versioneLibpq()
{
    const int v = PQlibVersion();
    return QStringLiteral("%1.%2").arg(v / 10000).arg(v % 100);
}

}  // namespace lumera::engine
