#pragma once
// Statements and row input/output: the SQL of an archive's reads and writes,
// prepared once per connection, and the moves between their columns and
// records. Not for use outside core/engine.

#include "core/engine/engine_internal.h"

namespace lumera::engine {

// Where a scan of one index stands.
struct Pos {
    enum Kind { Start, End, On, Gap } kind = Start;
    QByteArray idx;  // index value (secondary) or sort key (primary, Gap)
    QByteArray k;    // sort key of the entry (On)
};

// Entries read ahead by a scan, decoded once: serving one is a copy of
// shared strings.
struct Cell {
    QString s;
    QByteArray blob;
    double d = 0;
    std::int64_t i = 0;
};
struct AheadRow {
    QByteArray k, idx;
    QString pk, iv;
    std::vector<Cell> cells;
};

int bindValue(sqlite3_stmt* st, int i, const SqlValue& v);
void bindText(sqlite3_stmt* st, int i, const QByteArray& b);
QByteArray columnBytes(sqlite3_stmt* st, int i);
QString columnText(sqlite3_stmt* st, int i);

QString quoteName(const QString& n);
QString indexColumn(int number);  // column of a secondary index
// Column of index n's value in a full row.
int indexColumnPos(const Meta& m, int number);

sqlite3_stmt* readStmt(Archive& a, int index, StmtKind kind);
enum class WriteKind { Insert, Replace, Update, Delete, Image };
// The write statements of an archive (and the after-image read), prepared on
// first use: their text is built then only, not on every write.
sqlite3_stmt* writeStmt(Archive& a, WriteKind kind);
// Runs a bound write statement once and leaves it ready for the next use.
int stepWrite(sqlite3_stmt* st);

// Binds where a scan stands to a next or previous statement: the record it
// is on (by key on the primary index, by index value and key on the others)
// or the index value of the gap it is in; nothing at either end.
void bindPosition(sqlite3_stmt* st, int index, const Pos& pos);

// The record fields of the current row of a full-row statement.
void readRecord(sqlite3_stmt* st, Record& rec);
void decodeRow(const Archive& a, sqlite3_stmt* st, int indexCol, AheadRow& row);
void fillRecord(const AheadRow& row, Record& rec);

// The stored schema, record type and fields of an archive file.
int readMeta(sqlite3* db, Meta& m);

}  // namespace lumera::engine
