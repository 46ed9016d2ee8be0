#pragma once
// Archives as standalone files: the copies a backup takes and a restore puts
// back. A standalone copy is always an ".isd" file, whichever backend the
// folder keeps its archives in.

#include "core/engine/record.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace lumera {

// Writes a standalone ".isd" (`file`, a path) of `archive` as it stands: built
// under a hidden name beside `file` and renamed when complete. Call it under a
// VmxFolderReadHold of the archive's folder so that no write lands meanwhile.
int vmxExportArchive(const QString& archive, const QString& file);

// What an archive of a file name must be, as the layer above knows it: its
// record type, key length and the schema strings its field table may come
// from.
struct VmxLayout {
    const RecordType* type = nullptr;
    int keyLength = 0;
    QStringList schemas;
};
// By file name without folder or extension ("2002ABpc"); nullopt for a name
// that is no archive of the program. Returns the one it replaces.
using VmxLayoutResolver = std::function<std::optional<VmxLayout>(const QString& name)>;
VmxLayoutResolver vmxSetLayoutResolver(VmxLayoutResolver resolver);

// Checks a standalone ".isd" before it may replace anything: one of ours
// (VmxNotArchive), its schema, record type and field table as every open
// checks them and, under the name of an archive of the program, those of
// that archive (VmxBadSchema), every page sound (VmxDamaged).
int vmxCheckArchiveFile(const QString& file);

// One file of a replacement: `staged`, a checked file inside the folder
// (a path), takes the place of `target`, a file name of the folder (an
// archive's ".isd" or a "--.isx" log). With `keepOld` (a free file name of
// the folder) the file replaced stays under that name, as it was.
struct VmxReplacement {
    QString staged;
    QString target;
    QString keepOld = {};
};

// Replaces the set in `folder` (ending in "/") whole or not at all, while no
// unit of any process runs and none of the archives is open anywhere:
// VmxInUse with their names in `inUse` when any is, nothing replaced.
// A damaged commit log of the folder does not stop it: `damagedLog` tells
// the caller, who asks whether to set it aside (vmxSetAsideDamagedLog).
// On a server the set is replaced in one transaction.
int vmxReplaceArchives(const QString& folder, const std::vector<VmxReplacement>& set, QStringList& inUse,
                       bool* damagedLog = nullptr);

// Deletes archives `names` of `folder` (ending in "/"; file names without
// extension) only while no process (no session on a server) has any of them
// open: every archive's exclusive hold is taken first, and one open refuses
// the whole set with VmxInUse and the names in `inUse`, nothing deleted. An
// archive already missing is named in `missing` and passed over. `before`
// runs once every hold is held (a status other than 0 there deletes nothing
// and is returned); then the archives go in the order given, side files with
// them, or are dropped in one transaction on a server. The side files of an
// archive already missing go too.
int vmxKillSet(const QString& folder, const QStringList& names, QStringList& inUse, QStringList& missing,
               const std::function<int()>& before = {});

// Removes what operations of processes that are gone left in a data folder
// (ending in "/"): the files a repair, an export or a copy builds under a
// hidden name and a new archive not yet given its name, with the files
// SQLite keeps beside them. 0 or the first status met.
int vmxRemoveLeftovers(const QString& folder);
// A process of this machine that is no longer running (never this one):
// what it named after its number is left over.
bool vmxProcessGone(qint64 pid);

// Keeps a damaged commit log of the folder as "lumera-unit.jrn.danneggiato"
// (".1", ".2" … when taken) and empties it, so writes resume. 0 and the new
// file name, or the status met.
int vmxSetAsideDamagedLog(const QString& folder, QString& newName);

// Takes and frees the folder's unit lock, which first completes a unit or
// a replacement that a dead process left half done. 0 or the status met.
int vmxCompletePending(const QString& folder);

// A checkpoint of the folder: what a dead process left half done completed,
// then every unit its commit log holds made durable in its archives and the
// log emptied. Taken before anything reads or copies the folder's archive
// files; nothing to do on a server. Never inside a unit (VmxBusy). 0 or the
// status met (VmxLogDamaged: a damaged log, kept as found).
int vmxCheckpointFolder(const QString& folder);

}  // namespace lumera
