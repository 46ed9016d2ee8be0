#pragma once
// Test hook of the engine: lets a test make a step fail (or kill the process)
// at a chosen write, commit or recovery step. Unset in the program.

#include <QString>
#include <cstddef>
#include <functional>

namespace lumera::testhooks {

enum class Point {
    Read,            // each VmxGet
    OpenHold,        // VmxOpen, the file opened, before its open hold is taken
    SingleWrite,     // each put or delete outside a unit
    UnitWrite,       // each put or delete inside a unit, n = 1, 2, ...
    UnitSeq,         // marking archive n as written by the unit
    LogWrite,        // writing the commit log
    LogSync,         // making the commit log durable: the commit point
    ArchiveCommit,   // committing archive n (0-based), after the commit point
    LogClear,        // emptying the commit log at a checkpoint, once every archive of it is durable
    RecoverArchive,  // recovery committing archive n
    RecoverDone,     // recovery emptying the commit log
    CopyRow,         // each record an archive copy or a repair writes, n = 1, 2, ...
    ReplaceLog,      // a restore's replacement log written, before its mark: the commit point
    ReplaceMove,     // each file a restore's replacement moves into place, n = 1, 2, ...
    ArchiveSync,     // making archive n of the log durable (0-based): a checkpoint, a recovery, a lone archive
    Close,           // each VmxClose, once the handle is gone: its status
    KillSetDelete,   // each archive a set deletion deletes, n = 1, 2, ...
};

// The hook returns a status to fail the step with, or 0 to go on.
using Hook = std::function<int(Point, int)>;
void setHook(Hook hook);
int fault(Point point, int n);

// Threads this process keeps for syncing archives side by side.
std::size_t syncThreads();

// The syncs this process's units have asked for so far: the log's, each
// archive's, the emptied log's.
long syncsMade();

// A checkpoint of the log after so many units of this process (0: as the
// program has it, 64).
void setCheckpointEvery(int units);

// The synchronous level (PRAGMA synchronous: 1 NORMAL, 2 FULL) this
// process's connection to an archive file stands at; -1 where its store has
// no such level.
int synchronousOf(const QString& file);

// Ends this process's session with the server of a data folder from the
// server's side, as a cut cable or a stopped server would: 0 once it is
// gone, or the status met.
int cutServerSession(const QString& folder);

// How long a lock wait lasts where nobody can cancel it (no window to show
// the cancellable wait): 60 s unless a test sets it.
void setSilentWaitBound(int ms);
int silentWaitBound();

// How long the program waits for any answer of a server before it gives the
// session up as lost: 25 s unless a test sets it.
void setServerWaitBound(int ms);
int serverWaitBound();

// How long a unit waits for a server that does not answer, over all its
// statements, connections and lock tries together: 30 s unless a test sets it.
void setUnitServerBound(int ms);
int unitServerBound();

}  // namespace lumera::testhooks
