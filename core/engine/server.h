#pragma once
// Pointing a data folder at a PostgreSQL server (the parameters' network
// tab): the connection string lives in the folder's file "server"; the
// password never does (each workstation's ~/.pgpass or PGPASSWORD).

#include <QString>

namespace lumera {

// The connection string of the folder's server; "" for a folder of files.
// Never a password, whatever the file holds: a password libpq reads is left
// out; a string it cannot read is shown up to the first point that is no
// keyword = value pair of a known keyword, with "…" for every password
// value (the keyword in any case) and for all from that point on. A file
// that is there but cannot be read shows "…".
QString vmxServerOf(const QString& folder);
// Writes (or, for "", removes) the folder's "server" file. VmxBadValue for a
// string holding a control character (a NUL would hide what follows it from
// every check), one libpq cannot read or one holding a password: nothing is
// written.
int vmxSetServer(const QString& folder, const QString& conninfo);
// Why vmxSetServer refuses a string, in the user's words; "" when it does not.
QString vmxServerRefusal(const QString& conninfo);
// Connects once: 0 and the server's version, or the status and the server's
// (or the network's) own words. Bounded by the connect timeout.
int vmxProbeServer(const QString& conninfo, QString& answer);

// Whether the archives of a data folder can be reached, at start: 0 for a
// folder of files or a server that answers; VmxServerDown (or the status
// met) with the server's own words (or what is wrong with the "server"
// file); VmxNoFile when the folder holds archives in ".isd" files while its
// server holds none (they were never copied there).
int vmxServerCheck(const QString& folder, QString& words);

}  // namespace lumera
