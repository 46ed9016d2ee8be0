// The generic journal movement and the journal windows on the benchmark
// year (300,000 registrations, about 825,000 lines):
//   - the writer: 3-line generic registrations, synchronous FULL, each timed
//     on its own; 10,000 of them written into the year, median of the first
//     and of the last 500 (goal: 5 ms or less). They go into a copy of the
//     year, so the shared year stays as generated;
//   - the journal check over the year, against the bare SQLite grouped sum
//     of the same "mc" in the same run (goal: within 2x);
//   - a journal view page of 500 lines and the open-item list of a customer
//     (goal: under 100 ms each);
//   - the revision pages (journal revision and cancellation) of 500 lines and
//     the revision's "&Registra" of a 4-line movement, each on its own
//     (goal: under 100 ms each).
//
//   build-bench/bench/journalentry_bench

#include "bench/bench_ui.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/journalentry.h"
#include "ledger/journalview.h"
#include "ledger/openitems.h"
#include "ledger/revision.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

using namespace lumera;
using namespace lumera::bench;

namespace {

UiMuta& uiMuta()
{
    static UiMuta u;
    return u;
}

const AnnoProva& anno()
{
    static const AnnoProva& a = [&]() -> const AnnoProva& {
        setUi(&uiMuta());
        return annoProva();
    }();
    return a;
}

QString archivio(const AnnoProva& a, const char* codice)
{
    return nomeArchivio(a.cartella, QString::fromLatin1(codice), a.anno, a.azienda);
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A copy of the year's archive files, for the writes (not timed).
struct CopiaAnno {
    QTemporaryDir dir;
    AnnoProva anno;
    CopiaAnno() : anno(copiaAnnoProva(::anno(), dir.path() + QLatin1Char('/'))) {}
};

// The "mc" of a year under a handle of its own.
struct GiornaleAperto {
    ArchivioAperto mc;
    explicit GiornaleAperto(const AnnoProva& a) { mc.apri(archivio(a, "mc")); }
};

// The input-image counter, which the generated year may lack.
void contatoreDati()
{
    RecProgressivi dati;
    QString iv, pk;
    if (VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, QStringLiteral("dati"), iv, pk, dati) != VmxOk)
        VmxPut(contesto().archivi.archivio[kArchivioPr], QStringLiteral("dati"), RecProgressivi{}, VmxWrite);
}

void Registrazione3Righe(benchmark::State& state)
{
    CopiaAnno copia;
    apriAnnoProva(copia.anno);
    contatoreDati();
    TestataMovimento t;
    t.dataregistrazione = QStringLiteral("15/06/") + copia.anno.anno;
    t.numerodocumento = QStringLiteral("123");
    t.descrizione = QStringLiteral("Pagamento");
    t.annolavoro = copia.anno.anno;
    const std::vector<RigaMovimento> righe = {
        {QStringLiteral("Costi per servizi 1"), QStringLiteral("fattura"), 100.0, 0},
        {QStringLiteral("Banca c/c"), QString(), 0, 60.0},
        {QStringLiteral("Cliente 001 S.r.l."), QString(), 0, 40.0},
    };
    const int n = int(state.range(0));
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < n; ++i) {
            QElapsedTimer c;
            c.start();
            const EsitoMovimento e = registramovimentogenerico(t, righe);
            ms.push_back(double(c.nsecsElapsed()) / 1e6);
            if (!e.registrato()) {
                state.SkipWithError("a registration failed");
                break;
            }
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0);
    }
    const size_t k = std::min<size_t>(500, ms.size());
    state.counters["mediana_ms_prime"] = mediana({ms.begin(), ms.begin() + std::ptrdiff_t(k)});
    state.counters["mediana_ms_ultime"] = mediana({ms.end() - std::ptrdiff_t(k), ms.end()});
    state.counters["mediana_ms"] = mediana(ms);
    chiudiAnnoProva();
}

// The bare sums per day (below): the days, those unbalanced, the debits and
// the imbalance.
Figure sommaPerGiornoNuda(const AnnoProva& a, benchmark::State* state);

void VerificaAnno(benchmark::State& state)
{
    const AnnoProva& a = anno();
    GiornaleAperto g(a);
    EsitoVerifica e;
    for (auto _ : state) {
        e = verificaPrimaNota(g.mc.h, a.anno, [](const QString&, std::int64_t) {});
        if (e.stato != 0)
            state.SkipWithError("the check failed");
    }
    state.counters["giorni_sbilanciati"] = double(e.giorni.size());
    Money sbilancio;
    for (const SbilancioGiorno& x : e.giorni)
        sbilancio += x.importo;
    stesseFigure(state, {double(e.giorniLetti), double(e.giorni.size()), e.dare.toDouble(), sbilancio.toDouble()},
                 sommaPerGiornoNuda(a, nullptr));
}

// Timed with `state`, else run once; its figures either way.
Figure sommaPerGiornoNuda(const AnnoProva& a, benchmark::State* state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(vmxFileName(archivio(a, "mc")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"dataregistrazione\", sum(\"dare\"), sum(\"avere\") FROM records "
                       "WHERE _i1 >= ?1 GROUP BY \"dataregistrazione\" ORDER BY \"dataregistrazione\"",
                       -1, &st, nullptr);
    int giorni = 0;
    auto giro = [&](Figure* f) {
        const QByteArray y = a.anno.toUtf8();
        sqlite3_bind_text(st, 1, y.constData(), int(y.size()), SQLITE_TRANSIENT);
        giorni = 0;
        Money dare, sbilancio;
        int sbilanciati = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_double(st, 1) - sqlite3_column_double(st, 2));
            ++giorni;
            if (f) {
                const Money d = Money::fromDouble(sqlite3_column_double(st, 1));
                const Money x = d - Money::fromDouble(sqlite3_column_double(st, 2));
                dare += d;
                sbilancio += x;
                sbilanciati += !x.isZero();
            }
        }
        sqlite3_reset(st);
        if (f)
            *f = {double(giorni), double(sbilanciati), dare.toDouble(), sbilancio.toDouble()};
    };
    Figure f;
    if (state) {
        for (auto _ : *state)
            giro(nullptr);
        state->counters["giorni"] = giorni;
    } else {
        giro(&f);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return f;
}

void SqliteSommaPerGiorno(benchmark::State& state) { sommaPerGiornoNuda(anno(), &state); }

void PaginaPrimaNota(benchmark::State& state)
{
    const AnnoProva& a = anno();
    apriAnnoProva(a);
    GiornaleAperto g(a);
    RichiestaPrimaNota q;
    q.dallaData = a.anno + QStringLiteral("0601");
    q.allaData = a.anno + QStringLiteral("1231");
    std::size_t righe = 0;
    for (auto _ : state)
        righe = righePrimaNota(g.mc.h, contesto().archivi.archivio[kArchivioPc], q).size();
    state.counters["righe"] = double(righe);
    chiudiAnnoProva();
}

void PartiteCliente(benchmark::State& state)
{
    GiornaleAperto g(anno());
    std::size_t righe = 0;
    for (auto _ : state)
        righe = righePartite(g.mc.h, QStringLiteral("00015"), Edition::Euro).size();
    state.counters["righe"] = double(righe);
}

// A journal revision page ("mg" only, up to the year's end) and a
// cancellation page (every type), 500 lines each.
void PaginaRevisione(benchmark::State& state)
{
    const AnnoProva& a = anno();
    apriAnnoProva(a);
    GiornaleAperto g(a);
    PagineRegistrazioni pagine(g.mc.h, contesto().archivi.archivio[kArchivioPc]);
    PagineRegistrazioni::Filtro f;
    if (state.range(0) == 1) {
        f.tipo = QStringLiteral("mg");
        f.allaData = a.anno + QStringLiteral("1231");
    }
    std::size_t righe = 0;
    for (auto _ : state)
        righe = pagine.prima(a.anno + QStringLiteral("0601"), f).size();
    state.counters["righe"] = double(righe);
    chiudiAnnoProva();
}

// "&Registra" of the revision: a 4-line movement taken out and written anew,
// each revision timed on its own (loading not timed), in a copy of the year.
void RevisioneRegistra(benchmark::State& state)
{
    CopiaAnno copia;
    apriAnnoProva(copia.anno);
    contatoreDati();
    TestataMovimento t;
    t.dataregistrazione = QStringLiteral("15/06/") + copia.anno.anno;
    t.numerodocumento = QStringLiteral("124");
    t.descrizione = QStringLiteral("Giroconto");
    t.annolavoro = copia.anno.anno;
    const std::vector<RigaMovimento> righe = {
        {QStringLiteral("Costi per servizi 1"), QStringLiteral("fattura"), 100.0, 0},
        {QStringLiteral("Costi per servizi 2"), QString(), 20.0, 0},
        {QStringLiteral("Banca c/c"), QString(), 0, 80.0},
        {QStringLiteral("Cliente 001 S.r.l."), QString(), 0, 40.0},
    };
    QString numero = registramovimentogenerico(t, righe).numeroregistrazione;
    const int n = int(state.range(0));
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < n; ++i) {
            RevisioneGenerica r;
            if (numero.isEmpty() || caricaRevisione(numero, r) != 0) {
                state.SkipWithError("the movement could not be loaded");
                break;
            }
            QElapsedTimer c;
            c.start();
            const EsitoMovimento e = registraRevisione(r);
            ms.push_back(double(c.nsecsElapsed()) / 1e6);
            if (e.stato != 0) {
                state.SkipWithError("a revision failed");
                break;
            }
            numero = e.numeroregistrazione;
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms"] = mediana(ms);
    chiudiAnnoProva();
}

}  // namespace

BENCHMARK(Registrazione3Righe)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(VerificaAnno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteSommaPerGiorno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaginaPrimaNota)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PartiteCliente)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PaginaRevisione)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RevisioneRegistra)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
