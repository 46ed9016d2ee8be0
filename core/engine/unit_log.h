#pragma once
// Inside the engine: the commit log of a data folder ("lumera-unit.jrn") and
// the syncs of a unit's archives, shared by the units (unit.cpp) and their
// recovery and checkpoints (unit_recovery.cpp).

#include "core/engine/engine_internal.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace lumera::engine {

struct LogArchive {
    QString base;  // file name in the log's folder
    std::vector<std::pair<QByteArray, Image>> images;
};

struct LogEntry {
    std::int64_t seq = 0;
    std::vector<LogArchive> archives;
};

// The text of the wait for another workstation's unit.
const QString& unitWaitText();

// A unit's entry: the after-images of every record it changed in `archives`.
int encodeLog(std::int64_t seq, const std::vector<Archive*>& archives, QByteArray& b);
// Every entry of the log, in order. VmxLogDamaged when a live one cannot be
// read whole: it may hide a unit past its commit point. Without `images`
// each entry names its archives only (a checkpoint needs no more).
int readLog(int fd, std::vector<LogEntry>& entries, bool images = true);
// The archives an entry list names, in the order they first appear.
std::vector<QString> basesOf(const std::vector<LogEntry>& entries);

// The syncs asked for so far (the test hook counts them).
extern std::atomic<long> syncsMadeCount;
int syncLog(int fd);
// Empties the log, durably when it held entries; the shared flag follows.
int emptyLog(FolderLock& f, bool durably);
// Appends an entry at the log's end (`at` told): body first, magic last.
int writeLog(FolderLock& f, const QByteArray& log, int n, off_t& at);
// A unit that failed before its commit point takes its entry back.
void takeBack(FolderLock& f, off_t at, bool synced);
// Tells the user, once per folder, that its log is damaged.
void tellDamagedLog(FolderLock& f);

// Makes the committed archives durable side by side; false when any could not be.
bool syncArchives(const std::vector<Archive*>& archives);
// Makes durable what the archives named in the folder's log committed.
int syncNamed(FolderLock& folder, const std::vector<QString>& bases, bool inOrder);
// Threads kept for the syncs so far.
std::size_t syncThreadCount();

}  // namespace lumera::engine
