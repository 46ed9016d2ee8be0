#pragma once
// Archives as a test sets them up and looks at them from outside: each call
// opens, works and closes on its own, as another workstation would.

#include "core/archives.h"
#include "core/engine/record.h"
#include "core/engine/vmx.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace lumera::test {

// Creates in `folder` the catalogue archive `code` of no company and year, as
// the program names it. Returns the name; empty after a failed check.
QString creaArchivioCatalogo(const QString& code, const QString& folder);

// What an operation cut short can leave in a data folder: staging folders,
// files built under a hidden name, and files SQLite keeps beside an archive
// that is gone. Empty when nothing is left.
QStringList lasciatiInCartella(const QString& folder);

// Writes `record` under `key` (the open and the write are checked).
void scriviRecord(const QString& name, const QString& key, const Record& record);

// Finds `key` into `record`; the status of the find (the open is checked).
int leggiRecord(const QString& name, const QString& key, Record& record);

// Every record of the archive by primary key.
template <class R>
std::map<QString, R> recordPerChiave(const QString& name)
{
    std::map<QString, R> m;
    VmxHandle h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h, passwordArchivi()), 0);
    R r;
    VmxBOF(h, 0);
    QString i, k;
    while (VmxGet(h, 0, VmxNext, {}, i, k, r) == 0)
        m[k] = r;
    VmxClose(h);
    return m;
}

}  // namespace lumera::test
