// Line templates on a copy of the benchmark year with the article catalogue
// (100,000 articles) and 2,000 templates of 20 rows in "sh":
//   - the list of names either template window fills at its load (goal:
//     under 100 ms);
//   - a 100-row template read and loaded into a document: 100 article
//     lookups, the article-line rule, the amounts and the totals (goal:
//     under 100 ms).
//
//   build-bench/bench/schemi_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "company/parameters.h"
#include "core/context.h"
#include "documents/emissione.h"
#include "documents/schemi.h"
#include "vat/codiciiva.h"

#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kSchemi = 2000;

struct Ambiente : AmbienteBench {
    Ambiente()
    {
        catalogoArticoli(annoProva());
        apriAnno(copiaAnno());
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        std::vector<RigaSchema> righe;
        for (int i = 0; i < 20; ++i)
            righe.push_back({codiceArticoloProva(i * 4999), QString(), 1.0 + i});
        for (int n = 0; n < kSchemi; ++n)
            registraSchema(QStringLiteral("Schema %1").arg(n, 5, 10, QLatin1Char('0')), righe);
        righe.clear();
        for (int i = 0; i < kRigheSchema; ++i)
            righe.push_back(i % 10 == 9 ? RigaSchema{QStringLiteral("*"), QStringLiteral("Nota %1").arg(i), 0}
                                        : RigaSchema{codiceArticoloProva(i * 997 + 13), QString(), 2.5});
        registraSchema(QStringLiteral("Cento righe"), righe);
    }
};

void BM_NomiSchemi(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    qsizetype nomi = 0;
    for (auto _ : state)
        nomi = nomiSchemi().size();
    state.counters["nomi"] = double(nomi);
}

void BM_CaricaSchema100(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    Documento d;
    caricaSlot(d, archivioCodiciIva());
    d.tipo = 4;
    d.conto.listino = 3;
    d.conto.scontoautomatico = 1;
    d.conto.sconto1 = -5;
    const RegoleTotali r = regoleTotali(parametri(), Edition::Euro);
    int calcolate = 0;
    for (auto _ : state) {
        RecSchemaDocumento s;
        if (leggiSchema(QStringLiteral("Cento righe"), s) != 0)
            state.SkipWithError("template not found");
        calcolate = caricaSchema(d, s, r).righeCalcolate;
    }
    state.counters["righe"] = calcolate;
}

}  // namespace

BENCHMARK(BM_NomiSchemi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaricaSchema100)->Unit(benchmark::kMillisecond);
