#pragma once
// The log files of a data folder that are not archives ("--.isx"): one
// entry, one append, so that several processes never interleave. A folder
// whose archives are on a server keeps its log there too (a row an entry),
// since workstations cannot append safely to one file over a share.

#include <QByteArray>
#include <QString>

namespace lumera {

// 0, or the status met (the entry is then lost).
int vmxAppendLog(const QString& file, const QByteArray& entry);
// Every entry of the log in order; 0 (an empty log when there is none) or
// the status met.
int vmxReadLog(const QString& file, QByteArray& entries);

}  // namespace lumera
