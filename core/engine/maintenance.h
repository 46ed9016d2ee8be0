#pragma once
// Maintenance of the archives: verification, rebuild of what every record
// derives (sort keys, index columns) and repair of a damaged file. Each call
// takes an archive name with or without ".isd".

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace lumera {

struct RecordType;

// Whether a stored text can be what the program writes into a field of a
// record type (the layer above knows which fields hold dates). A repair
// does not keep as sound a record of a damaged file whose field fails it.
using VmxTextCheck = std::function<bool(const RecordType& type, const QString& field, const QString& value)>;
// Returns the one it replaces.
VmxTextCheck vmxSetTextCheck(VmxTextCheck check);

// Verifies an archive: the file is there and is ours, its schema, record
// type and field table as every open checks them, its pages, then record by
// record the stored sort key, each index column, array lengths and numbers.
// 0 when sound; otherwise the status (VmxNoFile, VmxNotArchive, VmxBadSchema,
// VmxDamaged) and `report` lists what is wrong, each item ending with ","
// (no item holds a comma); a damaged part names its group as "Grp=" and the
// number (1-99999, runs of 1,000 records in key order). Read in one read
// transaction: other workstations may go on writing.
int vmxVerify(const QString& archive, QString& report);

// Recomputes every sort key and index column from the record fields and
// rebuilds the indexes, in one transaction under the folder's unit lock; the
// fields stay as they are. Two records whose keys come out equal: VmxDuplicate,
// nothing changed.
int vmxRebuild(const QString& archive);

// What a repair did with the records of the damaged file.
struct VmxRepairOutcome {
    std::int64_t kept = 0;      // in the new file
    std::int64_t setAside = 0;  // in the file beside it
    std::int64_t lost = 0;      // named by a page or an index, readable nowhere
    QString setAsideFile;       // its name in the archive's folder ("" when none)
    QStringList setAsideKeys, lostKeys;  // keys as written
    bool damaged = false;       // anything set aside or lost, or a page that failed
};

// Repairs a damaged ".isd" file (a path): a new file of every record that can
// still be read from a page that holds together, derived columns recomputed,
// checked, then put in place of the old one, which is kept beside it as
// "<name>.isd.danneggiato" (".1", ".2" … when taken). A record whose page
// fails (its structure, the integrity check, or any record of it with a
// field that is not what the program writes or a stored key or index column
// that disagrees with its fields) is not kept as sound: it goes, as it was
// read, into "<name>.isd.da-parte" (".1" …), named in `outcome`. A sound
// file is left as it is. The file is rebuilt whole, so every group goes at
// once; `group` is the one the user asked for (0: nothing done,
// VmxBadValue). VmxBadSchema when the field table is not the program's
// (nothing written); VmxInUse while any process has the archive open, which
// nobody may from the first read to the replacement.
int vmxRepair(const QString& file, int group, VmxRepairOutcome* outcome = nullptr);

// Whether the commit log of a data folder (ending in "/") is damaged: a
// pending log is completed first. Always false on a server.
bool vmxCommitLogDamaged(const QString& folder);
// The path of that log.
QString vmxCommitLogPath(const QString& folder);

}  // namespace lumera
