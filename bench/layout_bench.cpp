// A 400-line invoice composed through a 150-column layout full of field
// codes (50 head rows, 50 tail rows, 80 centre rows a page), every line an
// article from an in-memory lookup. Goal: under 50 ms.

#include "layout_bench_data.h"
#include "printing/layout_render.h"

#include <benchmark/benchmark.h>
#include <unordered_map>

using namespace lumera;
using namespace lumerabench;

namespace {

void ComposeInvoice400(benchmark::State& state)
{
    const RecModulo modulo = moduloPieno();
    StatoStampa base;
    base.tipo = QStringLiteral("fv");
    base.fattorecambio = 1936.27;
    base.documento = fattura400();
    base.cliente.descrizione = QStringLiteral("Rossi Mario S.r.l.");
    base.azienda.ragionesociale = QStringLiteral("Lumera S.p.A.");
    const NumeroData nd = numeroedata(base.tipo, base.documento);
    base.numerodocumento = nd.numero;
    base.datadocumento = nd.data;
    base.totali = calcolatotali(base.documento, Edition::Euro);
    base.righeiva = righeivastampa(base.documento, base.totali.totaleimponibile, QString(),
                                   [](const QString&, int) { return QStringLiteral("Iva 22%"); })
                        .righe;
    std::unordered_map<QString, RecMagazzino> articoli;
    for (int i = 0; i < 400; ++i)
        articoli.emplace(codiceArticolo(i), articolo(i));
    const CercaArticolo cerca = [&articoli](const QString& codice) -> const RecMagazzino* {
        const auto it = articoli.find(codice);
        return it == articoli.end() ? nullptr : &it->second;
    };
    SuperficieStampa superficie;
    int pagine = 0;
    for (auto _ : state) {
        StatoStampa st = base;
        stampamodulo2(modulo, st, cerca, superficie, true);
        pagine = superficie.numeropagine();
        benchmark::DoNotOptimize(pagine);
    }
    state.counters["pagine"] = pagine;
}
BENCHMARK(ComposeInvoice400)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
