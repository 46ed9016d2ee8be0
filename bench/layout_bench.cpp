// A 400-line invoice through a 150-column layout full of field codes (50
// head rows, 50 tail rows, 80 centre rows a page):
// - composed, every line an article from an in-memory lookup (goal 50 ms);
// - printed from the archives as the document windows print it, without
//   preview, its articles read from an "ma" of 100,000 (goal 100 ms).

#include "layout_bench_data.h"
#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "documents/print.h"
#include "printing/layout_render.h"
#include "printing/layouts.h"

#include <QDir>
#include <QTemporaryDir>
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

// The printer: takes every page, prints nothing.
class UscitaMuta : public UscitaStampa {
public:
    bool stampanteDisponibile() override { return true; }
    EsitoStampa stampa(const DocumentoStampa&, bool) override { return EsitoStampa::Stampato; }
    QString percorsoPdf(const QString&) override { return {}; }
    bool scriviPdf(const DocumentoStampa&, const QString&) override { return false; }
    EsitoStampa anteprima(SuperficieStampa&) override { return EsitoStampa::Annullato; }
};

void PrintInvoice400From100000Articles(benchmark::State& state)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/lumera-bench-XXXXXX"));
    Contesto& c = contesto();
    c.sessione.cartelladati = dir.path() + QLatin1Char('/');
    c.sessione.annolavoro = QStringLiteral("2004");
    c.sessione.codiceazienda = QStringLiteral("AB");
    c.sessione.fattorecambio = 1936.27;
    for (const char* code : {"xx", "ssmod", "modulo", "ma", "pc", "civa", "dataz", "cpag"})
        creaArchivio(c.sessione.cartelladati, QString::fromLatin1(code), c.sessione.annolavoro,
                     c.sessione.codiceazienda, 0);
    for (const char* code : {"pc", "civa", "dataz"})
        apriarchivio(QString::fromLatin1(code));

    scrivimodulo(QStringLiteral("Fattura"), moduloPieno(), 1480);
    RecSceltaModulo scelta;
    scelta.modulofattura = QStringLiteral("Fattura");
    aprissmod();
    VmxPut(c.archivi.archivio[kArchivioSceltaModulo], QStringLiteral("1"), scelta, VmxWrite);
    chiudissmod();
    aprixx();
    VmxPut(c.archivi.archivio[kArchivioXx], QStringLiteral("00000001"), fattura400(250), VmxWrite);
    chiudixx();
    RecPianoConti cliente;
    cliente.descrizione = QStringLiteral("Rossi Mario S.r.l.");
    VmxPut(c.archivi.archivio[kArchivioPc], QStringLiteral("00051"), cliente, VmxWrite);
    RecCodiciIva iva;
    iva.codice = QStringLiteral("22");
    iva.descrizione = QStringLiteral("Iva 22%");
    VmxPut(c.archivi.archivio[kArchivioCiva], QStringLiteral("01"), iva, VmxWrite);
    RecCodiciPag condizione;
    condizione.descrizione = QStringLiteral("RB 30-60-90");
    condizione.tipopagamento = QStringLiteral("rb");
    condizione.numerorate = 3;
    condizione.primarata = 1;
    apricpag();
    VmxPut(c.archivi.archivio[kArchivioCpag], QStringLiteral("0001"), condizione, VmxWrite);
    chiudicpag();
    aprima();
    {
        Unit unit;
        for (int i = 0; i < 100000; ++i)
            VmxPut(c.archivi.archivio[kArchivioMa], chiaveArticolo(QStringLiteral("01"), codiceArticolo(i)), articolo(i),
                   VmxWrite);
        unit.commit();
    }
    chiudima();

    UscitaMuta uscita;
    installaUscitaStampa(&uscita);
    parametri().impostastampante = 0;
    ConsegnaStampa consegna;
    consegna.chiavedocumento = QStringLiteral("00000001");
    consegna.stampatipo = QStringLiteral("fv");
    SuperficieStampa superficie;
    EsitoStampa esito = EsitoStampa::Fallito;
    for (auto _ : state) {
        esito = stampamodulo(consegna, superficie);
        benchmark::DoNotOptimize(esito);
    }
    state.counters["pagine"] = superficie.numeropagine();
    state.counters["stampato"] = esito == EsitoStampa::Stampato ? 1 : 0;
    installaUscitaStampa(nullptr);
    for (const char* code : {"pc", "civa", "dataz"})
        chiudiarchivio(QString::fromLatin1(code));
}
BENCHMARK(PrintInvoice400From100000Articles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
