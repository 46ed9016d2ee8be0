#pragma once
// Key and row encoding: the sort form of keys, counter keys in number order,
// array fields packed into one column, and a record turned into the row the
// archive stores. Not for use outside core/engine.

#include "core/engine/engine_internal.h"

namespace lumera::engine {

// A key cut to n characters (a surrogate pair counts as one).
QString cutChars(const QString& s, int n);
// Sort form of a key: cut to the width, trailing blanks not significant.
QString keyForm(const QString& s, int width);
// Sort form of a primary key, counter keys in number order where the archive asks.
QString primarySort(const Meta& m, const QString& key);

// The record type must be the archive's: same name and the same fields.
bool verifyType(Archive& a, const RecordType& t);
// Record -> full row; VmxBadValue for a value the archive cannot hold.
int buildRow(const Archive& a, const QString& key, const Record& rec, Row& row);
// Record -> the sort form of `key` and the values of `columns` alone, in
// their order; VmxBadValue for a value the archive cannot hold.
int buildColumns(const Archive& a, const QString& key, const Record& rec, const std::vector<ColumnSource>& columns,
                 QByteArray& sortKey, Row& values);
// An array field of a record from its packed column.
void unpackArray(const FieldDesc& f, const char* p, int bytes, Record& rec);

}  // namespace lumera::engine
