#pragma once
// Maintenance of the archives: verification, rebuild of what every record
// derives (sort keys, index columns) and repair of a damaged file. Each call
// takes an archive name with or without ".isd".

#include <QString>

namespace lumera {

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

// Repairs a damaged ".isd" file (a path): a new file of every record that can
// still be read, derived columns recomputed, checked, then put in place of
// the old one, which is kept beside it as "<name>.isd.danneggiato" (".1",
// ".2" … when taken). The file is rebuilt whole, so every group goes at once;
// `group` is the one the user asked for (0: nothing done, VmxBadValue).
// VmxBadSchema when the field table is not the program's (nothing written);
// VmxInUse while any process has the archive open.
int vmxRepair(const QString& file, int group);

// Whether the commit log of a data folder (ending in "/") is damaged: a
// pending log is completed first. Always false on a server.
bool vmxCommitLogDamaged(const QString& folder);
// The path of that log.
QString vmxCommitLogPath(const QString& folder);

}  // namespace lumera
