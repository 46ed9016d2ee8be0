#pragma once
// Moving a company between files and a server: every archive of one data
// folder copied into another, whichever backend each keeps its archives in
// (a folder with a "server" file, or ".isd" files).

#include <QString>
#include <functional>
#include <vector>

namespace lumera {

// The archives of a data folder (ending in "/"), by name without folder.
int vmxListArchives(const QString& folder, std::vector<QString>& names);

// Copies archive `from` into `to`, which must not exist: its schema, record
// type and every record, in one transaction. 0, VmxExists, or the status met
// (then nothing of `to` is left).
int vmxCopyArchive(const QString& from, const QString& to);

// Copies every archive of folder `from` into folder `to` (one transaction
// each). A copy cut short is finished by running it again: when every
// archive in `to` is an unchanged copy of its original and some are
// missing, only those are copied (`ripresa` set). Otherwise, with any
// archive in `to` already, the whole copy is refused before it starts
// (VmxExists). progress(done, total, name) after each archive.
int vmxCopyFolder(const QString& from, const QString& to,
                  const std::function<void(int, int, const QString&)>& progress = {}, bool* ripresa = nullptr);

}  // namespace lumera
