#pragma once
// The set replacement of a restore as the rest of the engine sees it. Not
// for use outside core/engine.

#include "core/engine/engine_internal.h"

#include <QByteArray>
#include <QString>

namespace lumera::engine {

// A replacement log lies in the folder (live or not).
bool replacementPending(FolderLock& folder);
// Completes a live replacement log (each move once), or drops one whose
// writer died before its commit point. The caller holds the unit lock.
int completeReplacement(FolderLock& folder);
// The rows of a server folder's log "base" replaced by one entry, inside
// the folder's open transaction.
int serverReplaceLog(FolderLock& folder, const QString& base, const QByteArray& entries);
// An archive copied into `to` (which must not exist) inside the target
// folder's open server transaction.
int copyArchiveJoined(const QString& from, const QString& to);
// The stored field table of an archive against the record type the program
// knows by its name (VmxBadSchema when they disagree).
int checkStoredFields(const Meta& meta);
// The record type the program knows by a stored type name (null: unknown).
const RecordType* resolvedType(const QString& typeName);

}  // namespace lumera::engine
