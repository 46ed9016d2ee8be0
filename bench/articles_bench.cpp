// Warehouse articles on the benchmark year with its article catalogue
// (100,000 articles in 3 warehouses, 300,000 "ma" records):
//   - both article lists with N = 50 and the previous rows on, from an
//     empty text, an exact code or description, a text in the middle and a
//     text beyond the last code (goal: under 100 ms each);
//   - the code, barcode and supplier-code checks and a VARMAG load (goal:
//     under 100 ms each);
//   - a registration into the 3 warehouses and a change of all 3, each timed
//     on its own, synchronous FULL (goal: median <= 5 ms).
// The year is copied with its catalogue, so the shared one stays as generated.
//
//   build-bench/bench/articles_bench --benchmark_repetitions=5

#include "bench/article_catalogue.h"
#include "bench/bench_ui.h"
#include "bench/registrazioni_prova.h"
#include "bench/year_generator.h"
#include "company/parameters.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "warehouse/articlepickers.h"
#include "warehouse/articles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>


using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kArticoli = 100000;

struct Ambiente {
    UiMuta ui;
    QTemporaryDir dir;
    AnnoProva anno;
    int nuovi = 0;
    int variati = 0;
    Ambiente()
    {
        setUi(&ui);
        const AnnoProva& condiviso = annoProva();
        catalogoArticoli(condiviso);
        anno = copiaAnnoProva(condiviso, dir.path() + QLatin1Char('/'));
        apriAnnoProva(anno);
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        parametri().maxdescrizioni = 50;
        parametri().descrizioniprecedenti = 1;
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

// A different article at each round, spread over the catalogue.
int articolo(int i) { return int((std::int64_t(i) * 7919 + 12345) % kArticoli); }

enum Testo { Vuoto, Esatto, Mezzo, Oltre };

QString testo(ListaArticoli lista, Testo t, int i)
{
    const int a = articolo(i);
    const bool perCodice = lista == ListaArticoli::PerCodice;
    switch (t) {
    case Vuoto: return {};
    case Esatto: return perCodice ? codiceArticoloProva(a) : descrizioneArticoloProva(a).left(30);
    case Mezzo: return perCodice ? codiceArticoloProva(a).left(5) + QStringLiteral("5") : QStringLiteral("Molla o");
    case Oltre: return perCodice ? QStringLiteral("ZZZ") : QStringLiteral("zzz");
    }
    return {};
}

void Lista(benchmark::State& state)
{
    ambiente();
    const auto lista = ListaArticoli(state.range(0));
    const auto t = Testo(state.range(1));
    int i = 0;
    for (auto _ : state) {
        const ElencoRicerca e = elencaArticoli(lista, testo(lista, t, i++));
        if (e.righe.empty() || (t != Oltre && e.selezionata < 0))
            state.SkipWithError("no rows");
        benchmark::DoNotOptimize(e.righe.data());
    }
}
BENCHMARK(Lista)
    ->ArgNames({"per_codice", "testo"})
    ->ArgsProduct({{0, 1}, {Vuoto, Esatto, Mezzo, Oltre}})
    ->Unit(benchmark::kMillisecond);

// The code check on leaving the box, an existing code (the read that refuses).
void ControlloCodice(benchmark::State& state)
{
    ambiente();
    int i = 0;
    for (auto _ : state) {
        if (!controllaCodiceNuovo(codiceArticoloProva(articolo(i++))).rifiutato)
            state.SkipWithError("code not found");
    }
}
BENCHMARK(ControlloCodice)->Unit(benchmark::kMillisecond);

// Barcode (index 3) and supplier code (index 2) of another article.
void ControlloCodiceAltrui(benchmark::State& state)
{
    ambiente();
    const int indice = int(state.range(0));
    int i = 0;
    for (auto _ : state) {
        ArchivioAperto ma;
        apriAnnoCorrente(ma, QStringLiteral("ma"), 14, 26);
        const int a = articolo(i++);
        const QString valore = indice == 3 ? barreArticoloProva(a) : fornitoreArticoloProva(a);
        if (codiceAltrui(ma.h, indice, valore, QStringLiteral("NUOVO"), 0) != VmxDuplicate)
            state.SkipWithError("clash not seen");
    }
}
BENCHMARK(ControlloCodiceAltrui)->ArgName("indice")->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond);

void CaricamentoVarmag(benchmark::State& state)
{
    ambiente();
    int i = 0;
    for (auto _ : state) {
        const CaricamentoArticolo c = caricaArticolo(codiceArticoloProva(articolo(i++)));
        if (!c.caricato() || !c.contropartitaTrovata)
            state.SkipWithError("article not loaded");
        benchmark::DoNotOptimize(c.scheda.descrizione);
    }
}
BENCHMARK(CaricamentoVarmag)->Unit(benchmark::kMillisecond);

SchedaArticolo nuovaScheda(int n)
{
    SchedaArticolo s;
    s.codice = QStringLiteral("N%1").arg(n, 7, 10, QLatin1Char('0'));
    s.codicebarre = QStringLiteral("90%1").arg(n, 11, 10, QLatin1Char('0'));
    s.codicefornitore = QStringLiteral("G%1").arg(n, 7, 10, QLatin1Char('0'));
    s.descrizione = QStringLiteral("Articolo nuovo %1").arg(n);
    s.unitamisura = QStringLiteral("PZ");
    s.codiva = QStringLiteral("20");
    s.contropartita = kContropartitaProva;
    for (int l = 1; l <= 50; ++l)
        s.listino[size_t(l)] = l + n % 100 / 100.0;
    return s;
}

void Registrazione(benchmark::State& state)
{
    Ambiente& a = ambiente();
    cronometra(state, [&a] { return nuovaScheda(++a.nuovi); },
                       [](const SchedaArticolo& s) { return registraArticolo(s).fatto(); });
}
BENCHMARK(Registrazione)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void Variazione(benchmark::State& state)
{
    Ambiente& a = ambiente();
    cronometra(
        state,
        [&a] {
            CaricamentoArticolo c = caricaArticolo(codiceArticoloProva(articolo(++a.variati)));
            c.scheda.descrizione = QStringLiteral("Variato %1").arg(a.variati);
            c.scheda.listino[3] += 1;
            return c;
        },
        [](const CaricamentoArticolo& c) { return c.caricato() && variaArticolo(c.articolo.codice, c.scheda).fatto(); });
}
BENCHMARK(Variazione)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
