// The warehouse lists on the catalogue with the year's movements (100,000
// articles in 3 warehouses, 300,000 "ma" records): the inventory of all
// warehouses at the average purchase price, the inventory of warehouse 01 at
// the last price and the out-of-stock list of all warehouses.
//   - the data pass, from "OK" to the lines as text before pages, against a
//     bare SQLite statement over the same fields of the same rows in the same
//     order, grouped and summed in plain C++ with each line written by
//     snprintf (goal: within 2x, same run);
//   - the whole report streamed to a PDF file (goal: under 5 s).
//
//   build-bench/bench/liste_bench --benchmark_repetitions=5

#include "bench/ambiente_magazzino.h"
#include "bench/article_catalogue.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/money.h"
#include "warehouse/reports/fuoriscorta.h"
#include "warehouse/reports/inventario.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteMagazzino {
    Ambiente() : AmbienteMagazzino("liste-bench.pdf", Movimenti::Si) {}
};

enum class Lista { InventarioGenerale, InventarioMagazzino, FuoriScortaGenerale };

RichiestaInventario richiestaInventario(Lista l)
{
    RichiestaInventario r;
    r.selezione.generale = l == Lista::InventarioGenerale;
    r.soloConEsistenza = false;  // every article: the generated stocks are often negative
    r.valorizzazione = l == Lista::InventarioGenerale ? Valorizzazione::PrezzoMedioAcquisto
                                                       : Valorizzazione::UltimoPrezzoAcquisto;
    return r;
}

// The bare pass (below): its lines, their quantity (inventories) and total.
Figure listaNuda(const Ambiente& a, Lista l, benchmark::State* state);

void Dati(benchmark::State& state, Lista l)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ArchivioAperto ma;
    ma.apri(a.archivio(QStringLiteral("ma")));
    int righe = 0;
    Money quantita, totale;
    for (auto _ : state) {
        righe = 0;
        quantita = Money();
        int s = 0;
        if (l == Lista::FuoriScortaGenerale) {
            RichiestaFuoriScorta r;
            s = scorriFuoriScorta(r, ma.h, QStringLiteral("01"), [&](const RigaFuoriScorta& riga, bool) {
                QString t = rigaFuoriScorta(riga);
                benchmark::DoNotOptimize(t);
                ++righe;
            }, totale);
        } else {
            TotaliInventario t;
            s = scorriInventario(richiestaInventario(l), ma.h, QStringLiteral("01"), false,
                                 [&](const RigaInventario& riga, bool) {
                                     QString testo = rigaInventario(riga, false);
                                     benchmark::DoNotOptimize(testo);
                                     ++righe;
                                     quantita += riga.quantita;
                                 },
                                 t);
            totale = t.valore;
        }
        if (s != VmxNotFound)
            state.SkipWithError("the read failed");
    }
    state.counters["righe"] = righe;
    state.counters["totale"] = totale.toDouble();
    Figure mie{double(righe), totale.toDouble()};
    if (l != Lista::FuoriScortaGenerale)
        mie.insert(mie.begin() + 1, quantita.toDouble());
    stesseFigure(state, mie, listaNuda(a, l, nullptr));
}
void DatiInventarioGenerale(benchmark::State& s) { Dati(s, Lista::InventarioGenerale); }
void DatiInventarioMagazzino01(benchmark::State& s) { Dati(s, Lista::InventarioMagazzino); }
void DatiFuoriScortaGenerale(benchmark::State& s) { Dati(s, Lista::FuoriScortaGenerale); }

// The bare statement: the same fields of the same records in the same order,
// the selection of empty texts (the excluded category), the groups and the
// values in plain C++, each line by snprintf. Timed with `state`, else run
// once; its lines, their quantity (inventories) and total either way.
Figure listaNuda(const Ambiente& a, Lista l, benchmark::State* state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("ma").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char* sql = nullptr;
    switch (l) {
    case Lista::InventarioGenerale:
        sql = "SELECT codice, descrizione, categoria, esistenza, carico, valorecarico FROM records "
              "WHERE _i1 >= '' ORDER BY _i1, _k";
        break;
    case Lista::InventarioMagazzino:
        sql = "SELECT codice, descrizione, categoria, esistenza, ultimoprezzoacquisto FROM records "
              "WHERE _k >= '01' AND _k < '02' ORDER BY _k";
        break;
    case Lista::FuoriScortaGenerale:
        sql = "SELECT codice, descrizione, categoria, disponibilita, scortaminima FROM records "
              "WHERE _i1 >= '' ORDER BY _i1, _k";
        break;
    }
    sqlite3_stmt* st = preparaNudo(state, db, sql);
    if (!st)
        return {};
    auto testo = [st](int c) { return testoNudo(st, c); };
    const QByteArrayView esclusa("**********");
    int righe = 0;
    Money quantita, totale;
    auto giro = [&] {
        righe = 0;
        quantita = Money();
        totale = Money();
        FineSum valori;  // the inventories' total: the exact values, rounded once
        QByteArray codice, descrizione;
        Money x, y, z;
        char riga[160];
        auto chiudi = [&] {
            Money valore;
            bool stampa = true;
            if (l == Lista::FuoriScortaGenerale) {
                stampa = !y.isZero() && x < y;
                valore = y - x;
            } else if (l == Lista::InventarioGenerale) {
                valore = y.isZero() ? Money() : multiplyDivideRound(z, x, y, Rounding::CentHalfAway);
                if (!y.isZero())
                    valori.add(z, x, y);
            } else {
                valore = z;
            }
            if (stampa) {
                totale = l == Lista::FuoriScortaGenerale ? totale + valore : valori.rounded(Rounding::CentHalfAway);
                std::snprintf(riga, sizeof riga, "%-14.14s%-31.31s%15.2f%15.2f", codice.constData(),
                              descrizione.constData(), x.toDouble(), valore.toDouble());
                benchmark::DoNotOptimize(riga);
                ++righe;
                quantita += x;
            }
            codice.clear();
            x = y = z = Money();
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (l != Lista::FuoriScortaGenerale && testo(2) == esclusa)
                continue;
            const QByteArrayView c = testo(0);
            if (l == Lista::InventarioMagazzino) {
                codice = c.toByteArray();
                descrizione = testo(1).toByteArray();
                x = Money::fromDouble(sqlite3_column_double(st, 3));
                z = multiplyDoubleRound(x, sqlite3_column_double(st, 4), Rounding::CentHalfAway);
                valori.addTimes(x, sqlite3_column_double(st, 4));
                chiudi();
                continue;
            }
            if (!codice.isEmpty() && c != codice)
                chiudi();
            if (codice.isEmpty())
                codice = c.toByteArray();
            descrizione = testo(1).toByteArray();
            x += Money::fromDouble(sqlite3_column_double(st, 3));
            y += Money::fromDouble(sqlite3_column_double(st, 4));
            if (l == Lista::InventarioGenerale)
                z += Money::fromDouble(sqlite3_column_double(st, 5));
        }
        if (!codice.isEmpty())
            chiudi();
        sqlite3_reset(st);
    };
    giraNudo(state, giro);
    if (state) {
        state->counters["righe"] = righe;
        state->counters["totale"] = totale.toDouble();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    Figure f{double(righe), totale.toDouble()};
    if (l != Lista::FuoriScortaGenerale)
        f.insert(f.begin() + 1, quantita.toDouble());
    return f;
}
void Sqlite(benchmark::State& s, Lista l) { listaNuda(ambienteBench<Ambiente>(), l, &s); }
void SqliteInventarioGenerale(benchmark::State& s) { Sqlite(s, Lista::InventarioGenerale); }
void SqliteInventarioMagazzino01(benchmark::State& s) { Sqlite(s, Lista::InventarioMagazzino); }
void SqliteFuoriScortaGenerale(benchmark::State& s) { Sqlite(s, Lista::FuoriScortaGenerale); }

// The whole report from "OK", streamed to the PDF file.
void Pdf(benchmark::State& state, Lista l)
{
    ambienteBench<Ambiente>();
    int righe = 0;
    for (auto _ : state) {
        SuperficieStampa s;
        EsitoStampaMagazzino e;
        if (l == Lista::FuoriScortaGenerale) {
            const EsitoFuoriScorta f = stampaFuoriScortaInUso(RichiestaFuoriScorta{}, false, s);
            e = f;
            righe = f.righe;
        } else {
            const EsitoInventario i = stampaInventarioInUso(richiestaInventario(l), false, s);
            e = i;
            righe = i.righe;
        }
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the list did not come out");
    }
    state.counters["righe"] = righe;
}
void PdfInventarioGenerale(benchmark::State& s) { Pdf(s, Lista::InventarioGenerale); }
void PdfInventarioMagazzino01(benchmark::State& s) { Pdf(s, Lista::InventarioMagazzino); }
void PdfFuoriScortaGenerale(benchmark::State& s) { Pdf(s, Lista::FuoriScortaGenerale); }

}  // namespace

BENCHMARK(SqliteInventarioGenerale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiInventarioGenerale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteInventarioMagazzino01)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiInventarioMagazzino01)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteFuoriScortaGenerale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiFuoriScortaGenerale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfInventarioGenerale)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfInventarioMagazzino01)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfFuoriScortaGenerale)->Unit(benchmark::kMillisecond)->Iterations(1);
