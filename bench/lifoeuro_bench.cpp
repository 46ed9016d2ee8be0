// The Lire edition's conversion of the LIFO layers to Euro on 100,000 "lf"
// records of the LIFO generator (most with ten layers), in a company of its
// own: the conversion, one unit with synchronous FULL (goal: under 5 s), its
// layers rewritten anew between runs (not timed); a second run, refused at
// once; and a bare SQLite program doing the same rewrite in one transaction
// on a copy of the same file, in the same run, the conversion checked after
// its timed loop to leave the records, values and prices that program does.
//
//   build/bench/lifoeuro_bench

#include "bench/ambiente.h"
#include "bench/lifo_generator.h"
#include "bench/verifica.h"
#include "company/newcompany.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "lire/lifoeuro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr double kFattore = 1936.27;

struct Ambiente : AmbienteBench {
    AnnoProva g;
    QString copia;  // the bare program's file
    int record = 0;
    Ambiente()
    {
        g.cartella = dir.path() + QStringLiteral("/");
        g.azienda = QStringLiteral("LF");
        creaArchiviAzienda(g.cartella, g.azienda, g.anno);
        anno = &g;
        nuovi();
        vmxCheckpoint(archivio(QStringLiteral("lf")));
        copia = dir.path() + QStringLiteral("/nuda.isd");
        QFile::copy(vmxFileName(archivio(QStringLiteral("lf"))), copia);
    }
    // Layers in Lire again, and no mark of a conversion.
    void nuovi()
    {
        record = scriviLifoProva(g, g.anno);
        apriAnnoProva(g);
        VmxDelete(contesto().archivi.archivio[kArchivioPr], QStringLiteral("lifoeuro"));
        contesto().sessione.fattorecambio = kFattore;
    }
};

// What a file of layers holds: its records, the sum of their total values
// and of their layers' prices.
Figure nelFile(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    double record = 0, valori = 0, prezzi = 0;
    if (sqlite3_prepare_v2(db, "SELECT valoretotale, prezzostrato FROM records", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++record;
            valori += sqlite3_column_double(st, 0);
            double p[11] = {};
            std::memcpy(p, sqlite3_column_blob(st, 1), std::min<size_t>(sizeof p, size_t(sqlite3_column_bytes(st, 1))));
            for (int i = 1; i <= 10; ++i)
                prezzi += p[i];
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return {record, valori, prezzi};
}

// The bare rewrite (below) of a file; the records rewritten.
int conversioneNuda(const QString& file);

void ConversioneLifo(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state) {
        state.PauseTiming();
        chiudiAnnoProva();
        a.nuovi();
        state.ResumeTiming();
        if (convertiLifoInEuro() != EsitoConversioneLifo::Convertita) {
            state.SkipWithError("not converted");
            break;
        }
    }
    state.counters["record"] = a.record;
    chiudiAnnoProva();
    vmxCheckpoint(a.archivio(QStringLiteral("lf")));
    const Figure mie = nelFile(vmxFileName(a.archivio(QStringLiteral("lf"))));
    const QString f = a.dir.path() + QStringLiteral("/nuda-verifica.isd");
    QFile::remove(f);
    QFile::copy(a.copia, f);
    conversioneNuda(f);
    stesseFigure(state, mie, nelFile(f));
    QFile::remove(f);
    // Open again for the next repetition or benchmark, which closes it first.
    apriAnnoProva(a.g);
}

void SecondaConversioneRifiutata(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    chiudiAnnoProva();
    a.nuovi();
    convertiLifoInEuro();
    for (auto _ : state)
        if (convertiLifoInEuro() != EsitoConversioneLifo::GiaEffettuata) {
            state.SkipWithError("not refused");
            break;
        }
}

// The same rewrite in plain C++ and SQLite: each price cut to thousandths and
// rounded half up, the total summed in doubles.
int conversioneNuda(const QString& f)
{
    sqlite3* db = nullptr;
    sqlite3_open(f.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt *leggi = nullptr, *scrivi = nullptr;
    sqlite3_prepare_v2(db, "SELECT _k, quantitastrato, prezzostrato FROM records ORDER BY _k", -1, &leggi, nullptr);
    sqlite3_prepare_v2(db, "UPDATE records SET prezzostrato = ?2, valoretotale = ?3 WHERE _k = ?1", -1, &scrivi,
                       nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int n = 0;
    while (sqlite3_step(leggi) == SQLITE_ROW) {
        double q[11] = {}, p[11] = {};
        std::memcpy(q, sqlite3_column_blob(leggi, 1), std::min<size_t>(sizeof q, size_t(sqlite3_column_bytes(leggi, 1))));
        std::memcpy(p, sqlite3_column_blob(leggi, 2), std::min<size_t>(sizeof p, size_t(sqlite3_column_bytes(leggi, 2))));
        double v = 0;
        for (int i = 1; i <= 10; ++i) {
            const double y = std::floor(std::fabs(p[i]) / kFattore * 1000);
            p[i] = std::copysign((std::floor(y / 10) + (std::fmod(y, 10) >= 5)) / 100, p[i]);
            v += q[i] * p[i];
        }
        sqlite3_bind_value(scrivi, 1, sqlite3_column_value(leggi, 0));
        sqlite3_bind_blob(scrivi, 2, p, sizeof p, SQLITE_TRANSIENT);
        sqlite3_bind_double(scrivi, 3, v);
        sqlite3_step(scrivi);
        sqlite3_reset(scrivi);
        ++n;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(leggi);
    sqlite3_finalize(scrivi);
    sqlite3_close(db);
    return n;
}

void SqliteConversione(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString f = a.dir.path() + QStringLiteral("/nuda-copia.isd");
        QFile::remove(f);
        QFile::copy(a.copia, f);
        state.ResumeTiming();
        n = conversioneNuda(f);
    }
    state.counters["record"] = n;
}

}  // namespace

BENCHMARK(ConversioneLifo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SecondaConversioneRifiutata)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqliteConversione)->Unit(benchmark::kMillisecond)->Iterations(3);
