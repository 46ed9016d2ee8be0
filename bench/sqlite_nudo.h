#pragma once
// The bare SQLite side of a benchmark: a statement prepared or the benchmark
// skipped, a text column read as bytes, the pass timed or run once.

#include <QByteArrayView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace lumera::bench {

// `sql` prepared on `db`; on failure the benchmark (if any: an untimed
// check has none) is skipped, `db` closed and nullptr returned.
inline sqlite3_stmt* preparaNudo(benchmark::State* state, sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        if (state)
            state->SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return st;
}

inline sqlite3_stmt* preparaNudo(benchmark::State& state, sqlite3* db, const char* sql)
{
    return preparaNudo(&state, db, sql);
}

inline QByteArrayView testoNudo(sqlite3_stmt* st, int c)
{
    return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The reference's pass: in the benchmark's timed loop, or once for an
// untimed check (no benchmark).
template <class Giro>
void giraNudo(benchmark::State* state, Giro&& giro)
{
    if (!state) {
        giro();
        return;
    }
    for (auto _ : *state)
        giro();
}

// The first row of `sql` on the file, each column as a number: a reference's
// figures for bench/verifica.h (empty when the file or the query fails).
inline std::vector<double> rigaNuda(const char* file, const char* sql)
{
    sqlite3* db = nullptr;
    std::vector<double> f;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            f.push_back(sqlite3_column_double(st, c));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return f;
}

}  // namespace lumera::bench
