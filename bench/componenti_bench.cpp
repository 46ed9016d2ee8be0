// Components on the benchmark year with its article catalogue and 10,000
// components:
//   - the component list with N = 50 and the previous rows on, from an empty
//     text, an exact description, a text in the middle and a text beyond the
//     last description (goal: under 100 ms each);
//   - the card's lookup (goal: under 100 ms);
//   - a change of a component, synchronous FULL (goal: median <= 5 ms).
// The year is copied with its data, so the shared one stays as generated.
//
//   build/bench/componenti_bench --benchmark_repetitions=5

#include "bench/bench_ui.h"
#include "bench/componenti_generator.h"
#include "bench/registrazioni_prova.h"
#include "bench/year_generator.h"
#include "company/parameters.h"
#include "core/context.h"
#include "warehouse/articlepickers.h"
#include "warehouse/componenti.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kComponenti = 10000;

struct Ambiente {
    UiMuta ui;
    QTemporaryDir dir;
    AnnoProva anno;
    int variati = 0;
    Ambiente()
    {
        setUi(&ui);
        const AnnoProva& condiviso = annoProva();
        componentiProva(condiviso);
        anno = copiaAnnoProva(condiviso, dir.path() + QLatin1Char('/'));
        apriAnnoProva(anno);
        parametri().maxdescrizioni = 50;
        parametri().descrizioniprecedenti = 1;
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

int componente(int i) { return int((std::int64_t(i) * 7919 + 4321) % kComponenti); }

enum Testo { Vuoto, Esatto, Mezzo, Oltre };

QString testo(Testo t, int i)
{
    switch (t) {
    case Vuoto: return {};
    case Esatto: return descrizioneComponenteProva(componente(i));
    case Mezzo: return QStringLiteral("Molla M");
    case Oltre: return QStringLiteral("zzz");
    }
    return {};
}

void ListaComponenti(benchmark::State& state)
{
    ambiente();
    const auto t = Testo(state.range(0));
    int i = 0;
    for (auto _ : state) {
        const ElencoRicerca e = elencaArticoli(ListaArticoli::Componenti, testo(t, i++));
        if (e.righe.empty() || (t != Oltre && e.selezionata < 0))
            state.SkipWithError("no rows");
        benchmark::DoNotOptimize(e.righe.data());
    }
}
BENCHMARK(ListaComponenti)->ArgName("testo")->DenseRange(Vuoto, Oltre)->Unit(benchmark::kMillisecond);

void Scheda(benchmark::State& state)
{
    ambiente();
    int i = 0;
    for (auto _ : state) {
        const LetturaComponente l = leggiComponente(codiceComponenteProva(componente(i++)));
        if (!l.trovato())
            state.SkipWithError("component not found");
        benchmark::DoNotOptimize(cartellinoComponente(l.componente).prezzomedio);
    }
}
BENCHMARK(Scheda)->Unit(benchmark::kMillisecond);

void Variazione(benchmark::State& state)
{
    Ambiente& a = ambiente();
    cronometra(
        state,
        [&a] {
            const LetturaComponente l = leggiComponente(codiceComponenteProva(componente(++a.variati)));
            SchedaComponente s = schedaDaComponente(l.codice, l.componente);
            s.esistenzainiziale += 1;
            return s;
        },
        [](const SchedaComponente& s) { return variaComponente(s.codice, s).fatto(); });
}
BENCHMARK(Variazione)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
