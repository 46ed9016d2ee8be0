// The read-only customer and supplier cards and the finder on a company of
// 20,000 customers and 5,000 suppliers, 300,000 document records and 300,000
// turnover lines in each of three years (goals: a card load, the turnover of
// a customer with 1,000 invoices a year and a supplier's orders under 100 ms;
// a finder search over every customer under 300 ms).
//
//   build-bench/bench/views_bench
//
// The company is built once under $LUMERA_BENCH_DATA (else
// "lumera-bench-data") in "views-<version>" and reused; LUMERA_VIEWS_DOCUMENTI
// makes the document and turnover archives smaller for a quick run.

#include "bench/generator_support.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "ledger/controparti.h"
#include "parties/vista.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <memory>

using namespace lumera;

namespace {

constexpr int kVersione = 1;
constexpr int kClienti = 20000, kFornitori = 5000;
const QString kAzienda = QStringLiteral("VW");
const QString kAnno = QStringLiteral("2005");
const QString kCliente = QStringLiteral("10000");    // 200 documents, 300 open items, 1,000 invoices a year
const QString kFornitore = QStringLiteral("30000");  // 200 orders

QString chiave5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }
QString chiave8(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

int documenti()
{
    const int n = qEnvironmentVariableIntValue("LUMERA_VIEWS_DOCUMENTI");
    return n > 0 ? n : 300000;
}

QString cartella()
{
    return QDir(bench::cartellaDatiProva()).absoluteFilePath(QStringLiteral("views-%1-%2").arg(kVersione).arg(documenti())) + QLatin1Char('/');
}

void costruisci(const QString& c)
{
    QDir().mkpath(c);
    {
        bench::ScrittoreArchivio pc(c, QStringLiteral("pc"), kAnno, kAzienda);
        for (int i = 0; i < kClienti + kFornitori; ++i) {
            RecPianoConti v;
            const bool cliente = i < kClienti;
            v.tipo = cliente ? QStringLiteral("c") : QStringLiteral("f");
            v.descrizione = (cliente ? QStringLiteral("Cliente %1") : QStringLiteral("Fornitore %1")).arg(i, 5, 10, QLatin1Char('0'));
            v.indirizzo = QStringLiteral("Via %1 n. %2").arg(i % 7 ? QStringLiteral("Roma") : QStringLiteral("Rossini")).arg(i % 300);
            v.citta = i % 11 ? QStringLiteral("Milano") : QStringLiteral("Rossiglione");
            pc.scrivi(chiave5(10000 + i), v);
        }
    }
    const int n = documenti();
    {
        bench::ScrittoreArchivio xx(c, QStringLiteral("xx"), kAnno, kAzienda);
        for (int i = 0; i < n; ++i) {
            auto d = std::make_unique<RecDocumenti>();
            if (i < 200) {
                d->cliente = kCliente;
                d->numerobollavendita = QString::number(i + 1);
                d->databollavendita = QStringLiteral("20050301");
                d->numerofattura = QStringLiteral("1%1").arg(i + 1, 5, 10, QLatin1Char('0'));
                d->datafattura = QStringLiteral("20050331");
            } else if (i < 400) {
                d->cliente = kFornitore;
                d->numerobollacarico = QString::number(i);
                d->databollacarico = QStringLiteral("20050401");
                d->totalemerce = 100 + i;
            } else {
                d->cliente = chiave5(10001 + i % (kClienti - 1));
                d->numerofattura = QStringLiteral("1%1").arg(i % 99999, 5, 10, QLatin1Char('0'));
            }
            xx.scrivi(chiave8(i + 1), *d);
        }
    }
    {
        bench::ScrittoreArchivio sd(c, QStringLiteral("sd"), kAnno, kAzienda);
        bench::ScrittoreArchivio st(c, QStringLiteral("st"), kAnno, kAzienda);
        bench::ScrittoreArchivio sf(c, QStringLiteral("sf"), kAnno, kAzienda);
        for (int i = 0; i < 30000; ++i) {
            RecScadClientiRd r;
            r.cliente = i < 150 ? kCliente : chiave5(10001 + i % (kClienti - 1));
            r.numerodocumento = QStringLiteral("1%1").arg(i % 99999, 5, 10, QLatin1Char('0'));
            r.datadocumento = QStringLiteral("20050110");
            r.importo = 100.25;
            r.datascadenza = QStringLiteral("2005%1").arg(101 + i % 1100, 4, 10, QLatin1Char('0'));
            r.clientescadenza = r.cliente + r.datascadenza;
            sd.scrivi(chiave8(i + 1), r);
            RecScadClientiRb b;
            b.cliente = r.cliente;
            b.numerodocumento = r.numerodocumento;
            b.importo = 50;
            b.datascadenza = QStringLiteral("20051231");
            st.scrivi(chiave8(i + 1), b);
            RecScadFornitori f;
            f.fornitore = chiave5(30000 + i % kFornitori);
            f.importo = 10;
            f.datascadenza = r.datascadenza;
            f.fornitorescadenza = f.fornitore + f.datascadenza;
            sf.scrivi(chiave8(i + 1), f);
        }
    }
    for (int a = 0; a < 3; ++a) {
        bench::ScrittoreArchivio fa(c, QStringLiteral("fa"), QString::number(kAnno.toInt() - a), kAzienda);
        for (int i = 0; i < n; ++i) {
            RecFatt f;
            f.cliente = i < 1000 ? kCliente : chiave5(10001 + i % (kClienti - 1));
            f.datadocumento = QStringLiteral("%1%2%3").arg(kAnno.toInt() - a).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(15);
            f.totalemerce = 1000.10 + i % 97;
            fa.scrivi(QStringLiteral("%1%2").arg(1 + i / 99999).arg(i % 99999, 5, 10, QLatin1Char('0')), f);
        }
    }
    QFile(c + QStringLiteral("pronto")).open(QIODevice::WriteOnly);
}

const QString& dati()
{
    static const QString c = [] {
        const QString c = cartella();
        if (!QFileInfo::exists(c + QStringLiteral("pronto")))
            costruisci(c);
        Contesto& x = contesto();
        x.sessione.cartelladati = c;
        x.sessione.codiceazienda = kAzienda;
        x.sessione.annolavoro = kAnno;
        x.sessione.impostaNomiMesi();
        return c;
    }();
    return c;
}

struct Archivio {
    ArchivioAperto a;
    explicit Archivio(const char* codice) { a.apri(nomeArchivio(dati(), QString::fromLatin1(codice), kAnno, kAzienda)); }
};

const FormatiVista kFormati = FormatiVista::per(Edition::Euro);

void BM_SchedaCliente(benchmark::State& state)
{
    Archivio pc("pc"), xx("xx"), sd("sd"), st("st");
    for (auto _ : state) {
        const RicercaConto r = cercaCliente(QStringLiteral("Cliente 00000"), pc.a.h);
        if (!r.accettata())
            state.SkipWithError("customer not found");
        const VistaCliente e = etichetteCliente(r.voce, kFormati, {}, {});
        const auto righe = righeDocumenti(xx.a.h, r.chiave);
        const auto rd = scadenzeRimesse(sd.a.h, r.chiave, kFormati);
        const auto rb = scadenzeRicevute(st.a.h, r.chiave, QStringLiteral("20050315"), kFormati);
        if (righe.size() != 600 || rd.righe.size() + rb.righe.size() != 300)
            state.SkipWithError("unexpected rows");
        benchmark::DoNotOptimize(e.saldo);
    }
}
BENCHMARK(BM_SchedaCliente)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FatturatoTreAnni(benchmark::State& state)
{
    dati();
    for (auto _ : state) {
        const auto anni = fatturatoTreAnni(dati(), kAzienda, kAnno, kCliente, kFormati);
        if (!anni[2].presente || anni[0].etichette[12].isEmpty())
            state.SkipWithError("turnover missing");
        benchmark::DoNotOptimize(anni);
    }
}
BENCHMARK(BM_FatturatoTreAnni)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OrdiniFornitore(benchmark::State& state)
{
    Archivio xx("xx");
    for (auto _ : state) {
        const auto righe = righeOrdini(xx.a.h, kFornitore, kFormati);
        if (righe.size() != 200)
            state.SkipWithError("unexpected orders");
        benchmark::DoNotOptimize(righe);
    }
}
BENCHMARK(BM_OrdiniFornitore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TrovaClienti(benchmark::State& state)
{
    Archivio pc("pc");
    for (auto _ : state) {
        const auto righe = cercaAnagrafiche(pc.a.h, QStringLiteral("c"), QStringLiteral("*ROSSI*"));
        if (righe.empty())
            state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(righe);
    }
}
BENCHMARK(BM_TrovaClienti)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
