#pragma once
// The bare SQLite side of a benchmark: a statement prepared or the benchmark
// skipped, and a text column read as bytes.

#include <QByteArrayView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace lumera::bench {

// `sql` prepared on `db`; on failure the benchmark is skipped, `db` closed
// and nullptr returned.
inline sqlite3_stmt* preparaNudo(benchmark::State& state, sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return st;
}

inline QByteArrayView testoNudo(sqlite3_stmt* st, int c)
{
    return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

}  // namespace lumera::bench
