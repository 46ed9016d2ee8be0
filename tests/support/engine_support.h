#pragma once
// Shared by the engine and unit tests: a small record type of their own, a
// temporary data folder and child processes (the test program run again in a
// child role, so that locks really come from another process).

#include "core/engine/record.h"
#include "core/engine/testhooks.h"
#include "core/engine/vmx.h"

#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace enginetest {

using namespace lumera;

// 1 nome x10, 2 data x8, 3 tipo X2, 4 importo, 5 n, 6 l, 7 note A3$, 8 valori A3#
struct RecT : Record {
    QString nome, data, tipo;
    double importo = 0;
    std::int16_t n = 0;
    std::int32_t l = 0;
    std::array<QString, 3> note;
    std::array<double, 3> valori{};
    LUMERA_RECORD(RecT)
};
inline QString schemaT() { return QStringLiteral("x10$,x8$,X2$,#,%,&,A3$,A3#"); }

// Keys are Str() of a counter.
struct RecN : Record {
    QString testo;
    LUMERA_RECORD(RecN)
};

// Another type, for the wrong-type checks.
struct RecOther : Record {
    QString a;
    LUMERA_RECORD(RecOther)
};

// The server run of the engine tests: LUMERA_TEST_SERVER names the file
// holding the test server's connection string. Every Folder then keeps its
// archives on that server, in a schema of its own.
bool onServer();
// Its connection string; "" (and a failure added) when the file is missing.
QByteArray testServerConninfo();
// Points a data folder (ending in "/") at the test server, in a schema of
// its own; false (and a failure added) when that cannot be done.
bool pointAtTestServer(const QString& folder);
// What only file archives have (the .isd file itself, SQLite's own statuses,
// the folder's commit log) is not asked of the server run.
#define FILE_ARCHIVES_ONLY() \
    if (::enginetest::onServer()) \
    GTEST_SKIP() << "file archives only"

// A fresh data folder ending in "/".
struct Folder {
    Folder();
    QTemporaryDir dir;
    QString path() const { return dir.path() + QLatin1Char('/'); }
    QString archive(const QString& name) const { return path() + name; }
    std::vector<QString> files() const;
};

// Runs this test program again in a child role (see childRoles()).
class Child {
public:
    Child(const std::string& role, const std::vector<std::string>& args,
          const std::map<std::string, std::string>& env = {});
    ~Child();
    std::string readLine();      // "" at end of output
    void writeLine(const std::string& line);
    void kill();                 // SIGKILL and reap
    int wait();                  // exit status
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

// Child roles. A file registers its own with a ChildRole object; in a child
// started for that role the test program's main runs it (runChildRole)
// before anything else, once every static object of the program exists, and
// the child exits with its result. Roles of this file: "holdlock" (archive key: locks, tells
// "locked", "unlock" frees it), "holdopen" (archive: opens, tells "open",
// waits), "trylock" (archive key: tells the lock status), "count" (archive:
// tells how many records it reads), "fewfiles" (archives...: opens them under
// a low file limit, tells the first failure), "put" (archive key nome: writes
// in mode 0, deletes when nome is "-").
using Args = std::vector<std::string>;
struct ChildRole {
    ChildRole(const char* name, int (*run)(const Args&));
};
// First thing in main: in a child, runs its role with the program's
// arguments and exits (127 for a role no file registered); else returns.
void runChildRole(int argc, char** argv);

// Child side: a line to the parent / a line from it.
void tellParent(const std::string& line);
std::string fromParent();
// Child side: the process is killed (SIGKILL) when the engine reaches step
// `n` of `point`, as a power cut or a crash would stop it there.
void killAtStep(testhooks::Point point, int n);

RecT makeT(const QString& nome, const QString& data, const QString& tipo = {}, double importo = 0);
int createT(const QString& archive, int keyLength = 5);

}  // namespace enginetest
