// The due-date schedules on the benchmark year: a view page (501 rows) of
// "sd" and "sf" (goal under 100 ms), a one-month schedule print composed
// (goal under 1 s), the print of the whole year against bare SQLite reading
// the same items with the same name lookups and total (goal within 2x), and
// a general run of reminder letters.
//
//   build/bench/schedules_bench

#include "bench/print_bench_support.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "duedates/reminders.h"
#include "duedates/schedules.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente {
    UiMuta ui{Answer::Yes};
    UscitaInMemoria uscita;
    const AnnoProva* anno = nullptr;
    Ambiente()
    {
        setUi(&ui);
        anno = &annoProva();
        apriAnnoProva(*anno);
        impostaStampaBench(&uscita);
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

void Vista(benchmark::State& state, Scadenzario sc)
{
    ambiente();
    std::size_t righe = 0;
    for (auto _ : state) {
        const Scorrimento s = scorriscadenzario(sc, QStringLiteral("20050601"), kLimiteVista);
        righe = s.voci.size();
        for (const VoceScadenzario& v : s.voci)
            benchmark::DoNotOptimize(rigaVista(v, sc, Edition::Euro));
    }
    state.counters["righe"] = double(righe);
}
void VistaSd(benchmark::State& s) { Vista(s, Scadenzario::RimesseDirette); }
void VistaSf(benchmark::State& s) { Vista(s, Scadenzario::Fornitori); }

void Stampa(benchmark::State& state, const char* dal, const char* al)
{
    ambiente();
    int voci = 0;
    for (auto _ : state) {
        RichiestaStampaScadenzario r;
        r.dal = QString::fromLatin1(dal);
        r.al = QString::fromLatin1(al);
        r.azienda = QStringLiteral("Azienda di prova");
        SuperficieStampa s;
        voci = stampascadenzario(r, s).voci;
    }
    state.counters["voci"] = voci;
}
void StampaMese(benchmark::State& s) { Stampa(s, "20050601", "20050630"); }
void StampaAnno(benchmark::State& s) { Stampa(s, "20050101", "20061231"); }

// The same items in the same order, their names and the total, by bare SQLite.
void SqliteAnno(benchmark::State& state)
{
    const Ambiente& a = ambiente();
    auto file = [&](const char* codice) {
        return vmxFileName(nomeArchivio(a.anno->cartella, QString::fromLatin1(codice), a.anno->anno, a.anno->azienda))
            .toUtf8();
    };
    sqlite3 *sd = nullptr, *pc = nullptr;
    sqlite3_open_v2(file("sd").constData(), &sd, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(file("pc").constData(), &pc, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr, *nome = nullptr;
    sqlite3_prepare_v2(sd,
                       "SELECT _pk,\"numerodocumento\",\"datadocumento\",\"cliente\",\"importo\",\"datascadenza\","
                       "\"dataincasso\" FROM records WHERE _i5 >= ?1 AND _i5 IS NOT NULL ORDER BY _i5,_k",
                       -1, &st, nullptr);
    sqlite3_prepare_v2(pc, "SELECT \"descrizione\" FROM records WHERE _pk = ?1", -1, &nome, nullptr);
    std::int64_t voci = 0;
    auto testo = [](sqlite3_stmt* s, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "20050101", 8, SQLITE_STATIC);
        Money totale;
        voci = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (testo(st, 5) > QLatin1String("20061231"))
                break;
            if (!testo(st, 6).isEmpty())
                continue;
            const QByteArray cliente = testo(st, 3).toUtf8();
            sqlite3_bind_text(nome, 1, cliente.constData(), int(cliente.size()), SQLITE_TRANSIENT);
            QString n;
            if (sqlite3_step(nome) == SQLITE_ROW)
                n = testo(nome, 0);
            sqlite3_reset(nome);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(testo(st, 0) + testo(st, 1) + testo(st, 2));
            totale += Money::fromDouble(sqlite3_column_double(st, 4));
            ++voci;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(totale);
    }
    state.counters["voci"] = double(voci);
    sqlite3_finalize(st);
    sqlite3_finalize(nome);
    sqlite3_close(sd);
    sqlite3_close(pc);
}

void LettereGenerali(benchmark::State& state)
{
    ambiente();
    int lettere = 0;
    for (auto _ : state) {
        RichiestaSolleciti r;
        r.generale = true;
        r.limite = QStringLiteral("20050331");
        SuperficieStampa s;
        lettere = stampasolleciti(r, s).lettere;
    }
    state.counters["lettere"] = lettere;
}

}  // namespace

BENCHMARK(VistaSd)->Unit(benchmark::kMillisecond);
BENCHMARK(VistaSf)->Unit(benchmark::kMillisecond);
BENCHMARK(StampaMese)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StampaAnno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteAnno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LettereGenerali)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
