#pragma once
// The server backend: the archives of a data folder as tables of one schema
// on a PostgreSQL server, its locks as the server's advisory locks. A data
// folder is on a server when it holds a file "server": its first line the
// connection string, an optional second line the schema (by default one
// named after the folder). Not for use outside core/engine.

#include "core/engine/store.h"

#include <memory>

namespace lumera::engine {

// The connection string and schema of a folder's "server" file; false when
// the folder keeps its archives in files.
bool readServerFile(const QString& folder, QByteArray& conninfo, QString& schema);
// The engine status of a failed statement from its SQLSTATE (null: no
// answer from the server at all).
int statusForServerState(const char* sqlstate);
// The folder's locks and connection (ok() false when the server cannot be reached).
std::unique_ptr<FolderLock> makeServerFolder(const QString& folder, const QByteArray& conninfo,
                                             const QString& schema);

// Archives of a server folder, named by file name ("2004ABpc.isd").
int serverOpen(FolderLock& folder, const QString& base, Meta& meta, std::unique_ptr<Store>& out);
int serverCreate(FolderLock& folder, const QString& base, const QString& schemaText, const RecordType& type,
                 int keyLength, int flags, const std::vector<StoredField>& fields);
// The caller holds the archive's open lock exclusively.
int serverDrop(FolderLock& folder, const QString& base);
int serverExists(FolderLock& folder, const QString& base, bool& exists);
// Every archive of the folder, by file name.
int serverList(FolderLock& folder, std::vector<QString>& bases);

// The folder's transaction outside a unit, for work that lands whole or
// not at all (an archive created and filled): every statement of the folder
// joins it until it is committed or rolled back.
int serverBegin(FolderLock& folder);
int serverCommit(FolderLock& folder);
void serverRollback(FolderLock& folder);

// The folder's log "base" (a file name): an entry appended, every entry read.
int serverAppendLog(FolderLock& folder, const QString& base, const QByteArray& entry);
int serverReadLog(FolderLock& folder, const QString& base, QByteArray& entries);

// A folder read hold on the server: a session of its own holding the unit
// lock shared (0, VmxCancelled, VmxBusy or VmxServerDown).
int serverReadHold(const QString& folder, void*& session);
void serverReadRelease(void* session);

}  // namespace lumera::engine
