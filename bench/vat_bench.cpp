// The VAT registers on the benchmark year, 300,000 lines in each of "iv",
// "ia" and "ic" over 9 registers and 12 months (bench/vat_year.h): a month
// of one register read, printed and composed (goal under 1.5 s each), the removal
// of one invoice's lines as "&Elimina" does it, found and deleted (goal
// under 1.5 s), and the year's summary of receipts (goal under 1 s).
//
//   build-bench/bench/vat_bench

#include "bench/ambiente.h"
#include "bench/print_bench_support.h"
#include "bench/vat_year.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "vat/receiptsummary.h"
#include "vat/registerprint.h"
#include "vat/registers.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    UscitaInMemoria uscita;
    const AnnoIva* iva = nullptr;
    Ambiente()
    {
        iva = &annoIva(annoProva());
        apriAnno();
        apriCodiciIvaProva(*iva);
        impostaStampaBench(&uscita);
    }
};

void StampaMese(benchmark::State& state, RegistroIva tipo)
{
    ambienteBench<Ambiente>();
    EsitoRegistroIva e;
    int pagine = 0;
    for (auto _ : state) {
        RichiestaRegistroIva r;
        r.tipo = tipo;
        r.registro = QStringLiteral("5");
        r.mese = 6;
        r.nomeMese = QStringLiteral("Giugno");
        r.anno = ambienteBench<Ambiente>().anno->anno;
        r.azienda = DatiAzienda{QStringLiteral("Azienda di prova S.r.l."), QStringLiteral("Via Roma 1"),
                                QStringLiteral("20100 Milano"), QStringLiteral("01234567890")};
        SuperficieStampa s;
        apriRegistro(tipo);
        e = stampaRegistroIva(r, handleRegistro(tipo), contesto().archivi.archivio[kArchivioPc], contesto().archivi.archivio[kArchivioCiva], s);
        chiudiRegistro(tipo);
        pagine = int(s.documento().pagine.size());
        if (e.esito != EsitoStampa::Stampato)
            state.SkipWithError("the print failed");
    }
    state.counters["righe"] = e.righe;
    state.counters["pagine"] = pagine;
}
void StampaMeseVendite(benchmark::State& s) { StampaMese(s, RegistroIva::Vendite); }
void StampaMeseAcquisti(benchmark::State& s) { StampaMese(s, RegistroIva::Acquisti); }
void StampaMeseCorrispettivi(benchmark::State& s) { StampaMese(s, RegistroIva::Corrispettivi); }

// One invoice of register 5 with three codes, in the middle of the year: counted, asked about (Yes), deleted;
// its lines are written back between runs.
void AnnulloFattura(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    DocumentoRegistro d{RegistroIva::Vendite, QStringLiteral("5"), 0};
    {
        apriRegistro(RegistroIva::Vendite);
        RecIvaVendite r;
        QString iv, pk;
        VmxGet(handleRegistro(RegistroIva::Vendite), 0, VmxFind, chiaveRegistro(150000), iv, pk, r);
        // One with three VAT codes.
        int trovate = 0;
        while (trovate < 3) {
            VmxGet(handleRegistro(RegistroIva::Vendite), 0, VmxNext, QString(), iv, pk, r);
            d.numero = r.numero.toLongLong();
            if (r.registro == d.registro)
                contaRigheDocumento(handleRegistro(RegistroIva::Vendite), d, trovate);
        }
        chiudiRegistro(RegistroIva::Vendite);
    }
    int righe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        apriRegistro(RegistroIva::Vendite);
        const VmxHandle h = handleRegistro(RegistroIva::Vendite);
        std::vector<std::pair<QString, RecIvaVendite>> copia;
        RecIvaVendite r;
        scorriDa(h, 2, numeroRegistro(d.numero, 5), r, [&](const QString& valore, const QString& chiave) {
            if (valore.trimmed() != numeroRegistro(d.numero, 5))
                return false;
            if (r.registro == d.registro)
                copia.emplace_back(chiave, r);
            return true;
        });
        chiudiRegistro(RegistroIva::Vendite);
        state.ResumeTiming();

        if (annullaDocumentoInUso(d) != EsitoAnnullo::Annullato)
            state.SkipWithError("nothing removed");

        state.PauseTiming();
        righe = int(copia.size());
        apriRegistro(RegistroIva::Vendite);
        for (const auto& [chiave, riga] : copia)
            VmxPut(handleRegistro(RegistroIva::Vendite), chiave, riga, VmxWrite);
        chiudiRegistro(RegistroIva::Vendite);
        state.ResumeTiming();
    }
    state.counters["righe"] = righe;
}

void RiepilogoAnno(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    std::size_t aliquote = 0;
    for (auto _ : state) {
        const Riepilogo r = riepilogaCorrispettiviInUso(QStringLiteral("20050101"), QStringLiteral("20051231"));
        aliquote = r.righe.size();
        benchmark::DoNotOptimize(r.totale);
    }
    state.counters["aliquote"] = double(aliquote);
}

}  // namespace

BENCHMARK(StampaMeseVendite)->Unit(benchmark::kMillisecond);
BENCHMARK(StampaMeseAcquisti)->Unit(benchmark::kMillisecond);
BENCHMARK(StampaMeseCorrispettivi)->Unit(benchmark::kMillisecond);
BENCHMARK(AnnulloFattura)->Unit(benchmark::kMillisecond);
BENCHMARK(RiepilogoAnno)->Unit(benchmark::kMillisecond);
