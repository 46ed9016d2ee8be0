// Bank receipts: the selection of 1,000 receipts of one series among 300,000
// "st" items (goal under 1 s), with every customer read and every receipt
// checked, and the receipt list of those 1,000 composed. The items live in a
// "st" of their own beside the benchmark year (whose customers they name),
// built once and reused while its stamp matches.
//
//   build-bench/bench/receipts_bench

#include "bench/ambiente.h"
#include "bench/year_generator.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/records.h"
#include "duedates/bankreceipts.h"
#include "ledger/chart.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kVoci = 300'000;
constexpr int kRicevute = 1'000;  // series "2", numbers 1..1000
constexpr int kVersione = 1;

struct Ambiente : AmbienteBench {
    QString cartellaSt;
    ArchivioAperto st;
    Ambiente()
    {
        const AnnoProva& a = apriAnno();
        QDir radice(a.cartella);
        radice.cdUp();
        cartellaSt = radice.absoluteFilePath(QStringLiteral("ricevute")) + QLatin1Char('/');
        const QString stampo = cartellaSt + QStringLiteral("versione");
        QFile f(stampo);
        const QByteArray atteso = QByteArray::number(kVersione);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != atteso) {
            f.close();
            costruisci(a);
            QFile s(stampo);
            if (s.open(QIODevice::WriteOnly))
                s.write(atteso);
        }
        if (st.apri(nomeArchivio(cartellaSt, QStringLiteral("st"), a.anno, a.azienda)) != VmxOk)
            std::fprintf(stderr, "receipts bench: cannot open st\n");
    }
    void costruisci(const AnnoProva& a)
    {
        QDir(cartellaSt).removeRecursively();
        QDir().mkpath(cartellaSt);
        creaArchivio(cartellaSt, QStringLiteral("st"), a.anno, a.azienda, 0);
        ArchivioAperto h;
        h.apri(nomeArchivio(cartellaSt, QStringLiteral("st"), a.anno, a.azienda));
        std::unique_ptr<Unit> u;
        const QDate inizio(2005, 1, 1);
        std::uint32_t seme = 12345;
        auto caso = [&seme](int n) {
            seme = seme * 1103515245u + 12345u;
            return int((seme >> 8) % std::uint32_t(n));
        };
        for (int i = 0; i < kVoci; ++i) {
            if (!u)
                u = std::make_unique<Unit>();
            RecScadClientiRb r;
            // Every 300th item is a receipt of series "2".
            const bool serie2 = i % (kVoci / kRicevute) == 0;
            r.numerodocumento = serie2 ? numeroConRegistro(QStringLiteral("2"), i / (kVoci / kRicevute) + 1)
                                       : numeroConRegistro(QStringLiteral("1"), 1 + i % 99999);
            r.datadocumento = inizio.addDays(i * 365 / kVoci).toString(QStringLiteral("yyyyMMdd"));
            r.cliente = QStringLiteral("%1").arg(15 + caso(200), 5, 10, QLatin1Char('0'));
            r.importo = Money::fromCents(1000 + caso(2'000'000)).toDouble();
            r.datascadenza = inizio.addDays(30 + caso(400)).toString(QStringLiteral("yyyyMMdd"));
            VmxPut(h.h, chiaveNumerata(i + 1), r, VmxWrite);
            if ((i + 1) % 5000 == 0) {
                u->commit();
                u.reset();
            }
        }
        if (u)
            u->commit();
    }
};

void Selezione(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::size_t n = 0;
    for (auto _ : state) {
        const SelezioneRicevute s = selezionaricevute(a.st.h, archivioPianoConti(), QStringLiteral("2"), 1, 99999, 1);
        n = s.ricevute.size();
        if (!s.accettata())
            state.SkipWithError("selection refused");
    }
    state.counters["ricevute"] = double(n);
}

void Distinta(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const SelezioneRicevute s = selezionaricevute(a.st.h, archivioPianoConti(), QStringLiteral("2"), 1, 99999, 1);
    std::size_t pagine = 0;
    for (auto _ : state)
        pagine = paginedistinta(s.ricevute, distintaRicevuteCarta(), QStringLiteral("15/03/2005"), 65, Edition::Euro)
                     .size();
    state.counters["pagine"] = double(pagine);
}

}  // namespace

BENCHMARK(Selezione)->Unit(benchmark::kMillisecond);
BENCHMARK(Distinta)->Unit(benchmark::kMillisecond);
