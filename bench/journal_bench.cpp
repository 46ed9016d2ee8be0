// The journal prints on the benchmark year: the general journal from
// 1 January to the day of its 100,000th line, to PDF (goal: under 5 s from
// the call of the print to the file closed); the same range as the journal
// print with totals; the whole year to PDF in a child process of its own,
// with its peak memory (goal: under 300 MB); and, for comparison, the bare
// SQLite query reading the same lines in the same order and making the
// same sums.
//
//   build-bench/bench/journal_bench
//   build-bench/bench/journal_bench --anno-intero FOLDER   (the whole year only, its PDF kept in FOLDER)

#include "bench/ambiente.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/journalprint.h"
#include "printing/pdf_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    UscitaPdf uscita;
    QString cartellaPdf;  // where the PDF files go: the temporary folder unless given
    QString alla100k;     // the day of the 100,000th line

    Ambiente()
    {
        apriAnno();
        impostaStampaBench(&uscita);
        cartellaPdf = dir.path();
        // Lines are written in date order: line 100,000 names the day.
        ArchivioAperto mc;
        mc.apri(archivio(QStringLiteral("mc")));
        RecMovContabili m;
        QString iv, pk;
        VmxGet(mc.h, 0, VmxFind, chiaveNumerata(100000), iv, pk, m);
        alla100k = m.dataregistrazione;
    }
};

EsitoGiornale stampa(const VarianteGiornale& v, const QString& alla, const QString& file)
{
    Ambiente& a = ambienteBench<Ambiente>();
    a.uscita.percorso = a.cartellaPdf + QLatin1Char('/') + file;
    RichiestaGiornale r;
    r.variante = &v;
    r.anno = a.anno->anno;
    r.dallaData = a.anno->anno + QStringLiteral("0101");
    r.allaData = alla;
    r.dataStampa = QStringLiteral("31/12/2005");
    r.azienda = DatiAzienda{QStringLiteral("Azienda di prova S.r.l."), QStringLiteral("Via Roma 1"),
                            QStringLiteral("20100 Milano"), QStringLiteral("01234567890")};
    ArchivioAperto mc;
    mc.apri(nomeArchivio(a.anno->cartella, QStringLiteral("mc"), a.anno->anno, a.anno->azienda));
    SuperficieStampa s;
    return stampaGiornale(r, mc.h, contesto().archivi.archivio[kArchivioPc], s);
}

void riporta(benchmark::State& state, const EsitoGiornale& e, const QString& file)
{
    state.counters["righe"] = e.righe;
    state.counters["MB_pdf"] = QFileInfo(ambienteBench<Ambiente>().cartellaPdf + QLatin1Char('/') + file).size() / 1048576.0;
    if (e.esito != EsitoStampa::SalvatoPdf)
        state.SkipWithError("the PDF was not written");
}

void Stampa100kPdf(benchmark::State& state, const VarianteGiornale& v, const QString& file)
{
    const QString alla = ambienteBench<Ambiente>().alla100k;
    EsitoGiornale e;
    for (auto _ : state)
        e = stampa(v, alla, file);
    riporta(state, e, file);
}

void GiornaleGenerale100kPdf(benchmark::State& state)
{
    Stampa100kPdf(state, kGiornaleContabilita, QStringLiteral("giornale.pdf"));
}

// The bare reading (below): its lines, debits and credits.
Figure giornaleNudo(const QString& alla, benchmark::State* state);

// The same print with its pages dropped: reading and composing only.
void GiornaleGenerale100kSenzaPdf(benchmark::State& state)
{
    const QString alla = ambienteBench<Ambiente>().alla100k;
    ambienteBench<Ambiente>().uscita.nullo = true;
    EsitoGiornale e;
    for (auto _ : state)
        e = stampa(kGiornaleContabilita, alla, QStringLiteral("nullo.pdf"));
    ambienteBench<Ambiente>().uscita.nullo = false;
    state.counters["righe"] = e.righe;
    if (e.esito != EsitoStampa::SalvatoPdf) {
        state.SkipWithError("the print did not come out");
        return;
    }
    stesseFigure(state, {double(e.righe), e.periodoDare.toDouble(), e.periodoAvere.toDouble()}, giornaleNudo(alla, nullptr));
}

void PrimaNota100kPdf(benchmark::State& state) { Stampa100kPdf(state, kStampaPrimaNota, QStringLiteral("primanota.pdf")); }

// The whole year in a process of its own, so that its peak memory is its own.
void GiornaleAnnoInteroPdf(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    stampaInProcessoProprio(state, QStringLiteral("--anno-intero"), {QStringLiteral("righe"), QStringLiteral("MB_pdf")});
}

int annoIntero(const QString& cartella)
{
    Ambiente& a = ambienteBench<Ambiente>();
    if (!cartella.isEmpty())
        a.cartellaPdf = cartella;
    QElapsedTimer t;
    t.start();
    const EsitoGiornale e = stampa(kGiornaleContabilita, a.anno->anno + QStringLiteral("1231"), QStringLiteral("anno.pdf"));
    riportaFiglio(t.elapsed() / 1000.0,
                  {double(e.righe), QFileInfo(a.cartellaPdf + QStringLiteral("/anno.pdf")).size() / 1048576.0});
    return e.esito == EsitoStampa::SalvatoPdf ? 0 : 1;
}

// The same lines read by bare SQLite in the same order up to `alla`, with the
// same sums. Timed with `state`, else run once; its lines, debits and credits
// either way.
Figure giornaleNudo(const QString& alla, benchmark::State* state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3* db = nullptr;
    const QString file = vmxFileName(nomeArchivio(a.anno->cartella, QStringLiteral("mc"), a.anno->anno, a.anno->azienda));
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT _pk,\"dataregistrazione\",\"numerodocumento\",\"datadocumento\",\"protocollo\","
                       "\"sottoconto\",\"dare\",\"avere\",\"numeroregistrazione\",\"descrizione\" FROM records "
                       "WHERE _i12 >= ?1 AND _i12 IS NOT NULL ORDER BY _i12,_k",
                       -1, &st, nullptr);
    std::int64_t righe = 0;
    Money d, av;
    auto giro = [&] {
        const QByteArray anno = a.anno->anno.toUtf8();
        sqlite3_bind_text(st, 1, anno.constData(), int(anno.size()), SQLITE_TRANSIENT);
        d = av = Money();
        righe = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString testi[6];
            for (int c = 0; c < 6; ++c)
                testi[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c));
            if (testi[1] > alla)
                break;
            d += Money::fromDouble(sqlite3_column_double(st, 6));
            av += Money::fromDouble(sqlite3_column_double(st, 7));
            const QString reg = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 8)));
            const QString descr = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 9)));
            benchmark::DoNotOptimize(reg);
            benchmark::DoNotOptimize(descr);
            ++righe;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(av);
    };
    giraNudo(state, giro);
    if (state)
        state->counters["righe"] = double(righe);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return {double(righe), d.toDouble(), av.toDouble()};
}

void Sqlite100k(benchmark::State& state) { giornaleNudo(ambienteBench<Ambiente>().alla100k, &state); }
void SqliteAnnoIntero(benchmark::State& state)
{
    giornaleNudo(ambienteBench<Ambiente>().anno->anno + QStringLiteral("1231"), &state);
}

}  // namespace

BENCHMARK(GiornaleGenerale100kPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GiornaleGenerale100kSenzaPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PrimaNota100kPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sqlite100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GiornaleAnnoInteroPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(SqliteAnnoIntero)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--anno-intero")
        return annoIntero(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
