// The VAT settlement on the benchmark year's VAT lines (bench/vat_year.h,
// sized here: 180,000 sales, 120,000 purchase and 30,000 receipts lines over
// 9 registers, 12 months and 20 codes; 2,000 customers and 1,000 suppliers,
// one in ten without VAT number): the settlement of a quarter, the position
// of a month, the ventilated settlement of a quarter, the year's settlement
// (with and without ventilation) and one register's quarter, each in the same
// run as the bare SQLite statements on the same ".isd" files
// (goal: within 2x of them).
//
//   build-bench/bench/liquidazione_bench

#include "bench/ambiente.h"
#include "bench/print_bench_support.h"
#include "bench/vat_year.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "vat/settlement.h"
#include "vat/settlementprint.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

ParametriAnnoIva parametriLiquidazione()
{
    ParametriAnnoIva p;
    p.righeVendite = 180000;
    p.righeAcquisti = 120000;
    p.righeCorrispettivi = 30000;
    p.codiciPerDocumento = 2;
    p.clientiAggiunti = 2000;
    p.fornitoriAggiunti = 1000;
    p.senzaPartitaIva = 10;
    p.codici.clear();
    // 20 codes: rates, exempt ones, one not deductible.
    const double aliquote[] = {20, 10, 4, 0, 20, 22, 5, 0, 0, 10, 20, 4, 0, 21, 19, 0, 20, 10, 0, 4};
    for (int i = 0; i < 20; ++i)
        p.codici.push_back({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), aliquote[i], i == 4 ? 100 : 0,
                            aliquote[i] == 0 ? QStringLiteral("Esente %1").arg(i) : QStringLiteral("Iva %1").arg(i)});
    return p;
}

struct Ambiente : AmbienteBench {
    UscitaInMemoria uscita;
    const AnnoIva* iva = nullptr;
    Ambiente()
    {
        iva = &annoIva(annoProva(), parametriLiquidazione());
        apriAnno();
        apriCodiciIvaProva(*iva);
        impostaStampaBench(&uscita);
    }
};

// Runs a bare statement; the sum of its numeric columns keeps it from being
// optimised away.
Money somma(const QByteArray& file, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    Money t;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_type(st, c) == SQLITE_FLOAT || sqlite3_column_type(st, c) == SQLITE_INTEGER)
                t += Money::fromDouble(sqlite3_column_double(st, c));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

// The bare statement of one register: the sums by code of the chosen lines
// (all of them when `dove` is empty).
Money gruppi(const QByteArray& file, const char* dove)
{
    const QByteArray filtro = *dove ? QByteArray(" WHERE ") + dove : QByteArray();
    return somma(file, "SELECT codiva, SUM(imponibile), SUM(importoiva) FROM records" + filtro + " GROUP BY codiva");
}

// Computes and lays out the settlement `r` asks for, once per iteration.
void Liquida(benchmark::State& state, RichiestaLiquidazione r, bool ventilazione)
{
    ambienteBench<Ambiente>();
    r.ventilazione = ventilazione;
    r.importoCorrispettivi = Money::fromUnits(r.tuttoLAnno ? 1000000 : 250000);
    for (auto _ : state) {
        const Liquidazione l = calcolaLiquidazioneInUso(r);
        TestiLiquidazione t;
        t.anno = QStringLiteral("2005");
        benchmark::DoNotOptimize(righeLiquidazione(l, t));
        if (l.stato != VmxOk)
            state.SkipWithError("settlement failed");
    }
}
void LiquidaTrimestre(benchmark::State& s) { Liquida(s, richiestaPeriodica(true, 2), false); }
void LiquidaTrimestreVentilato(benchmark::State& s) { Liquida(s, richiestaPeriodica(true, 2), true); }
void LiquidaAnno(benchmark::State& s) { Liquida(s, richiestaAnnuale(), false); }
void LiquidaAnnoVentilato(benchmark::State& s) { Liquida(s, richiestaAnnuale(), true); }
void LiquidaRegistroTrimestre(benchmark::State& s) { Liquida(s, richiestaRegistro(true, 2, QStringLiteral("3")), false); }

void SituazioneMese(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    for (auto _ : state) {
        const SituazioneIva p = calcolaSituazioneInUso(false, 6);
        benchmark::DoNotOptimize(p.risultato);
        if (p.stato != VmxOk)
            state.SkipWithError("position failed");
    }
}

void SqlTrimestre(benchmark::State& state, bool ventilazione)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    const char* trimestre = "mese IN ('04','05','06')";
    for (auto _ : state) {
        Money t = gruppi(a.file("ia"), trimestre) + gruppi(a.file("iv"), trimestre);
        t += ventilazione ? gruppi(a.file("ia"), "mese IN ('01','02','03','04','05','06')") : gruppi(a.file("ic"), trimestre);
        benchmark::DoNotOptimize(t);
    }
}
void SqlLiquidazione(benchmark::State& s) { SqlTrimestre(s, false); }
void SqlLiquidazioneVentilata(benchmark::State& s) { SqlTrimestre(s, true); }

void SqlSituazioneMese(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state) {
        const char* mese = "mese IN ('06')";
        const Money t = gruppi(a.file("ia"), mese) + gruppi(a.file("iv"), mese) + gruppi(a.file("ic"), mese);
        benchmark::DoNotOptimize(t);
    }
}

void SqlAnno(benchmark::State& state, bool ventilazione)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state) {
        Money t = gruppi(a.file("ia"), "") + gruppi(a.file("iv"), "");
        t += gruppi(a.file(ventilazione ? "ia" : "ic"), "");
        benchmark::DoNotOptimize(t);
    }
}
void SqlLiquidazioneAnno(benchmark::State& s) { SqlAnno(s, false); }
void SqlLiquidazioneAnnoVentilata(benchmark::State& s) { SqlAnno(s, true); }

void SqlRegistroTrimestre(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    const char* dove = "registro = '3' AND mese IN ('04','05','06')";
    for (auto _ : state) {
        Money t = gruppi(a.file("ia"), dove) + gruppi(a.file("iv"), dove);
        t += somma(a.file("ic"), QByteArray("SELECT SUM(importoiva) FROM records WHERE ") + dove);
        benchmark::DoNotOptimize(t);
    }
}

}  // namespace

BENCHMARK(LiquidaTrimestre)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazione)->Unit(benchmark::kMillisecond);
BENCHMARK(SituazioneMese)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlSituazioneMese)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaTrimestreVentilato)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazioneVentilata)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaAnno)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazioneAnno)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaAnnoVentilato)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazioneAnnoVentilata)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaRegistroTrimestre)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlRegistroTrimestre)->Unit(benchmark::kMillisecond);
