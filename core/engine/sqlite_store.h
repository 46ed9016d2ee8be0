#pragma once
// The SQLite backend: an archive is one ".isd" file holding a table of
// records, its metadata and field table. Not for use outside core/engine.

#include "core/engine/store.h"

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace lumera::engine {

// Opens the archive file at path (an existing regular file) and reads its
// metadata: 0 and the store, or an engine status.
int openSqliteStore(const QString& path, Meta& meta, std::unique_ptr<Store>& out);

// Builds a complete archive file at path (a new, private name): tables,
// schema string, record type and field table.
int createSqliteFile(const QByteArray& path, const QString& schemaText, const RecordType& type, int keyLength,
                     int flags, const std::vector<StoredField>& fields);

// The metadata and field table of an archive file open on `db`: 0 or
// VmxNotArchive.
int readSqliteMeta(sqlite3* db, Meta& meta);

// The statement that makes secondary index `number` of the records.
QString indexSql(int number);

// The first `n` bytes of the file open on `db`, read through SQLite's own
// handle of it ("" when they cannot be read). A descriptor of ours on the
// file would drop, once closed, every lock this process holds on it.
QByteArray fileHead(sqlite3* db, int n);
// Whether they are those of an SQLite database.
bool sqliteHeader(const QByteArray& head);

// Copies the database open on `from` page by page into the new file `to`,
// left in the rollback journal and synced: the committed state of the
// moment, whatever is still in the source's "-wal".
int backupInto(sqlite3* from, const QByteArray& to);

// Removes the files SQLite keeps beside an archive file.
void unlinkSidecars(const QByteArray& file);

// A name quoted for SQL; the column of secondary index `number`; the text
// of a result column.
QString sqliteQuoted(const QString& n);
QString sqliteIndexColumn(int number);
QString sqliteText(sqlite3_stmt* st, int i);

// Steps `st` to its end serving each row to onRow as `row` (a view of the
// statement's current row) until onRow answers other than VmxNotFound; its
// answer, `rc` the last step's result. Past the first few thousand rows of
// a read that `mayReadAhead` (no transaction open, then or since) whose
// caller takes at least as long with each row as the read does, the rest is
// stepped on a thread of its own and served copied out, while the caller
// works.
int serveRows(sqlite3_stmt* st, bool mayReadAhead, const BulkRow& row,
              const std::function<int(const BulkRow&)>& onRow, int& rc);

// Status for a SQLite result on a connection.
int mapSqlite(sqlite3* db, int rc);

}  // namespace lumera::engine
