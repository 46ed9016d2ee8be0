#pragma once
// The run-time versions of the database libraries the engine is loaded with,
// for the version check: "3.40.1", "15.18".

#include <QString>

namespace lumera::engine {

QString versioneSqlite();
QString versioneLibpq();  // major.minor of PQlibVersion()

}  // namespace lumera::engine
