#pragma once
// Inside the engine: what the verification, the repair and their server
// side share (core/engine/maintenance*.cpp).

#include "core/engine/engine_internal.h"
#include "core/engine/maintenance.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace lumera::maint {

using engine::FolderLock;
using engine::Meta;

struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db); }
};

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }
};

// The derived columns of a stored row as its fields give them: the sort
// key, then each index column (null for an empty value).
struct Derived {
    QByteArray key;
    std::vector<std::optional<QByteArray>> indexes;
};

// A stretch of the key space a walk could not read: after `from`
// (nothing read yet: from the start) up to `to` (none: to the end).
struct Gap {
    std::optional<QByteArray> from, to;
};

QString withoutExtension(const QString& archive);
// The report's group of the record at `ordinal` (from 0).
int groupOf(std::int64_t ordinal);
// No item of a report may hold a comma: it ends the item.
QString itemText(QString s);

// Opens an archive file on a connection of its own and reads its metadata:
// VmxNotArchive for a file that is not ours, VmxDamaged for one of ours whose
// metadata cannot be read, VmxBadSchema for a field table that is not the
// program's.
int openArchiveFile(const QString& path, int flags, Connection& c, Meta& meta);
QByteArray columnBytes(sqlite3_stmt* st, int i);
// The derived columns of the row `st` stands on (a records row).
void derive(const Meta& m, sqlite3_stmt* st, Derived& d);
// The first fault of a stored row (0: none).
int rowFault(const Meta& m, sqlite3_stmt* st, const Derived& d);
// The keys the secondary indexes list, as far as each can be read, sorted.
std::vector<QByteArray> listedKeys(sqlite3* db, const Meta& m);
// Every record of the file that can be read (see maintenance.cpp).
int walkReadable(sqlite3* db, const Meta& m, const std::function<void(sqlite3_stmt*)>& onRow,
                 const std::function<void(std::int64_t)>& onLost, std::vector<Gap>* gaps = nullptr);
// SQLite's integrity check: its complaints (up to `limit`) into `messages`.
int pageCheck(sqlite3* db, QStringList& messages, int limit = 20);
// The verification of an archive file: 0, or the status with its report.
int verifyFile(const QString& path, QString& report);
// The folder's lock by its canonical name.
int lockOfFolder(const QString& folder, FolderLock*& out);

// The same on a server folder's archive `base`.
int serverVerify(FolderLock& fl, const QString& base, QString& report);
int serverRebuild(FolderLock& fl, const QString& base);

}  // namespace lumera::maint
