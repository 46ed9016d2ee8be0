// Account cards and statements on the benchmark year, each against the bare
// SQLite statement reading the same lines in the same run:
//   - the card view of the busiest account (500 rows) and the statement view
//     of a customer: interactive, under 100 ms;
//   - one account's card over the whole year, rows and running balance as
//     the print composes them, within 2x of one bare statement reading the
//     same fields of the same lines in account-and-date order;
//   - the trial balance: every card's totals for all 500 accounts (the data
//     pass of "Tutti i sottoconti"), against the bare GROUP BY;
//   - a card of 100,000 lines to PDF, under 5 s;
//   - for information, "Tutti i sottoconti" of the whole year to PDF in a
//     process of its own: time, pages, peak memory.
//
//   build-bench/bench/cards_bench

#include "bench/ambiente.h"
#include "bench/print_bench_support.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/records.h"
#include "ledger/accountcard.h"
#include "ledger/statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kIvaVendite = QStringLiteral("00011");  // the busiest account
const QString kCosto = QStringLiteral("00365");       // a cost account, about 2,400 lines
const QString kCliente = QStringLiteral("00015");

struct Ambiente : AmbienteBench {
    UscitaPdf uscita;
    ArchivioAperto mc;
    sqlite3* db = nullptr;
    QString alla100k;  // the day of the busiest account's 100,000th line

    Ambiente()
    {
        apriAnno();
        impostaStampaBench(&uscita);
        mc.apri(archivio(QStringLiteral("mc")));
        sqlite3_open_v2(file("mc").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT \"dataregistrazione\" FROM records WHERE _i11 >= ?1 AND _i11 < ?2 "
                           "ORDER BY _i11,_k LIMIT 1 OFFSET 99999",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "00011", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "00012", -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW)
            alla100k = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
};

QString testo(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

RecPianoConti voce(const QString& chiave)
{
    RecPianoConti v;
    QString iv, pk;
    VmxGet(contesto().archivi.archivio[kArchivioPc], 0, VmxFind, chiave, iv, pk, v);
    return v;
}

ParametriScheda parametri()
{
    ParametriScheda p;
    p.anno = ambienteBench<Ambiente>().anno->anno;
    p.dalla = p.anno + QStringLiteral("0101");
    p.alla = p.anno + QStringLiteral("1231");
    return p;
}

RichiestaSchede richiesta(SceltaSchede scelta, const QString& conto, const QString& alla)
{
    RichiestaSchede r;
    r.scelta = scelta;
    r.conto = conto;
    r.anno = ambienteBench<Ambiente>().anno->anno;
    r.dallaData = QStringLiteral("01/01/") + r.anno;
    r.allaData = alla.mid(6, 2) + QLatin1Char('/') + alla.mid(4, 2) + QLatin1Char('/') + alla.left(4);
    r.ragionesociale = QStringLiteral("Azienda di prova S.r.l.");
    r.dataStampa = QStringLiteral("31/12/2005");
    return r;
}

void SchedaVista(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ElencoScheda e;
    for (auto _ : state)
        e = righeScheda(a.mc.h, kIvaVendite, a.anno->anno + QStringLiteral("0101"), Edition::Euro);
    state.counters["righe"] = double(e.righe.size());
}

void EstrattoVista(benchmark::State& state, ModoEstratto modo)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ElencoEstratto e;
    for (auto _ : state)
        e = elencoEstratto(a.mc.h, kCliente, modo, Edition::Euro);
    state.counters["righe"] = double(e.righe.size());
}
void EstrattoVistaStorico(benchmark::State& state) { EstrattoVista(state, ModoEstratto::Storico); }
void EstrattoVistaAperte(benchmark::State& state) { EstrattoVista(state, ModoEstratto::PartiteAperte); }

// The card's lines and range totals as the bare statement sums them: both
// of a pair check the other's before reporting.
struct TotaliRighe {
    int righe = 0;
    Money dare, avere;
    bool operator==(const TotaliRighe&) const = default;
};

TotaliRighe totaliProdotto(const TotaliScheda& t) { return {t.righe, t.dare, t.avere}; }

TotaliRighe totaliSqlite(sqlite3_stmt* st, const std::function<void(sqlite3_stmt*)>& ogni = {})
{
    sqlite3_bind_text(st, 1, "00365", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "00366", -1, SQLITE_STATIC);
    TotaliRighe t;
    while (sqlite3_step(st) == SQLITE_ROW) {
        t.dare += Money::fromDouble(sqlite3_column_double(st, 7));
        t.avere += Money::fromDouble(sqlite3_column_double(st, 8));
        if (ogni)
            ogni(st);
        ++t.righe;
    }
    sqlite3_reset(st);
    return t;
}

sqlite3_stmt* istruzioneScheda(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"sottoconto\",\"dataregistrazione\",\"numerodocumento\",\"datadocumento\","
                       "\"protocollo\",\"descrizione\",\"tiporegistrazione\",\"dare\",\"avere\" FROM records "
                       "WHERE _i11 >= ?1 AND _i11 < ?2 ORDER BY _i11,_k",
                       -1, &st, nullptr);
    return st;
}

// One account's card over the year: its two print lines per journal line
// composed as the print composes them, without pages.
void SchedaConto(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const RecPianoConti v = voce(kCosto);
    const ValutaSchede valuta;
    const ComposizioneScheda righe(valuta);
    TotaliScheda t;
    for (auto _ : state) {
        t = scorriScheda(a.mc.h, kCosto, v, parametri(), [&](const RecMovContabili& m, Money dare, Money avere, Money saldo) {
            QString prima = righe.prima(m), seconda = righe.seconda(m, dare, avere, saldo);
            benchmark::DoNotOptimize(prima);
            benchmark::DoNotOptimize(seconda);
        });
    }
    state.counters["righe"] = t.righe;
    sqlite3_stmt* st = istruzioneScheda(a.db);
    if (totaliProdotto(t) != totaliSqlite(st))
        state.SkipWithError("the card's totals differ from the bare statement's");
    else
        state.counters["verificato"] = 1;
    sqlite3_finalize(st);
}

// The same lines by one bare statement, the same fields, the same sums.
void SqliteSchedaConto(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3_stmt* st = istruzioneScheda(a.db);
    TotaliRighe t;
    for (auto _ : state) {
        Money saldo;
        t = totaliSqlite(st, [&](sqlite3_stmt* riga) {
            QString campi[7];
            for (int c = 0; c < 7; ++c)
                campi[c] = testo(riga, c);
            saldo += Money::fromDouble(sqlite3_column_double(riga, 7)) - Money::fromDouble(sqlite3_column_double(riga, 8));
            benchmark::DoNotOptimize(campi);
        });
        benchmark::DoNotOptimize(saldo);
    }
    state.counters["righe"] = t.righe;
    sqlite3_finalize(st);
    if (t != totaliProdotto(scorriScheda(a.mc.h, kCosto, voce(kCosto), parametri())))
        state.SkipWithError("the bare statement's totals differ from the card's");
}

// The print of that card with its pages dropped.
void StampaSchedaConto(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    a.uscita.nullo = true;
    a.uscita.percorso = a.dir.filePath(QStringLiteral("nullo.pdf"));
    EsitoSchede e;
    for (auto _ : state) {
        SuperficieStampa s;
        e = stampaSchede(richiesta(SceltaSchede::SoloUnSottoconto, kCosto, a.anno->anno + QStringLiteral("1231")),
                         a.mc.h, contesto().archivi.archivio[kArchivioPc], s);
    }
    a.uscita.nullo = false;
    state.counters["righe"] = e.righe;
}

// Every card's totals for the 500 accounts, card by card along the
// account-and-date index: the data pass of the multi-account print without
// pages.
void BilancioSchedaPerScheda(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<std::pair<QString, RecPianoConti>> conti;
    RecPianoConti v;
    QString iv, pk;
    VmxGet(contesto().archivi.archivio[kArchivioPc], 0, VmxFind, QString(), iv, pk, v);
    scorri(contesto().archivi.archivio[kArchivioPc], 0, v, [&](const QString&, const QString& k) {
        if (v.tipo != QLatin1String("m") && v.tipo != QLatin1String("cc"))
            conti.emplace_back(k, v);
        return true;
    });
    const ParametriScheda p = parametri();
    int righe = 0;
    for (auto _ : state) {
        righe = 0;
        for (const auto& [k, c] : conti) {
            const TotaliScheda t = scorriScheda(a.mc.h, k, c, p);
            righe += t.righe;
            benchmark::DoNotOptimize(t);
        }
    }
    state.counters["conti"] = double(conti.size());
    state.counters["righe"] = righe;
}

// The journal's accounts bare, one row each with its sums: `ogni` per row;
// the figures (accounts, debits, credits) for the check.
Figure bilancioNudo(sqlite3* db, const std::function<void(sqlite3_stmt*)>& ogni = {})
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sottoconto, SUM(dare), SUM(avere) FROM records GROUP BY sottoconto", -1, &st,
                       nullptr);
    int conti = 0;
    Money dare, avere;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++conti;
        dare += Money::fromDouble(sqlite3_column_double(st, 1));
        avere += Money::fromDouble(sqlite3_column_double(st, 2));
        if (ogni)
            ogni(st);
    }
    sqlite3_finalize(st);
    return {double(conti), dare.toDouble(), avere.toDouble()};
}

// The same figures from one pass over the journal in its stored order.
void Bilancio(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::map<QString, RecPianoConti> conti;
    RecPianoConti v;
    scorriDa(contesto().archivi.archivio[kArchivioPc], 0, QString(), v, [&](const QString&, const QString& k) {
        if (v.tipo != QLatin1String("m") && v.tipo != QLatin1String("cc"))
            conti.emplace(k, v);
        return true;
    });
    const ParametriScheda p = parametri();
    int righe = 0;
    Figure mie;
    for (auto _ : state) {
        const std::map<QString, TotaliScheda> t = totaliSchede(a.mc.h, conti, p);
        righe = 0;
        int conLinee = 0;
        Money dare, avere;
        for (const auto& [k, x] : t) {
            righe += x.righe;
            conLinee += x.righe > 0;
            dare += x.dare;
            avere += x.avere;
        }
        mie = {double(conLinee), dare.toDouble(), avere.toDouble()};
        benchmark::DoNotOptimize(t);
    }
    state.counters["conti"] = double(conti.size());
    state.counters["righe"] = righe;
    stesseFigure(state, mie, bilancioNudo(a.db));
}

void SqliteBilancio(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    Figure f;
    for (auto _ : state)
        f = bilancioNudo(a.db, [](sqlite3_stmt* st) {
            const QString k = testo(st, 0);
            benchmark::DoNotOptimize(k);
        });
    state.counters["conti"] = f.empty() ? 0 : f[0];
}

void Scheda100kPdf(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    a.uscita.percorso = a.dir.filePath(QStringLiteral("scheda.pdf"));
    EsitoSchede e;
    for (auto _ : state) {
        SuperficieStampa s;
        e = stampaSchede(richiesta(SceltaSchede::SoloUnSottoconto, kIvaVendite, a.alla100k), a.mc.h,
                         contesto().archivi.archivio[kArchivioPc], s);
    }
    state.counters["righe"] = e.righe;
    state.counters["pagine"] = e.pagine;
    state.counters["MB_pdf"] = QFileInfo(a.uscita.percorso).size() / 1048576.0;
    if (e.esito != EsitoStampa::SalvatoPdf)
        state.SkipWithError("the PDF was not written");
}

// "Tutti i sottoconti" of the whole year in a process of its own.
void TuttiISottocontiPdf(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    stampaInProcessoProprio(state, QStringLiteral("--tutti-i-sottoconti"),
                            {QStringLiteral("righe"), QStringLiteral("MB_pdf"), QStringLiteral("schede"),
                             QStringLiteral("pagine")});
}

int tuttiISottoconti()
{
    Ambiente& a = ambienteBench<Ambiente>();
    a.uscita.percorso = a.dir.filePath(QStringLiteral("tutti.pdf"));
    QElapsedTimer t;
    t.start();
    SuperficieStampa s;
    const EsitoSchede e = stampaSchede(richiesta(SceltaSchede::TuttiISottoconti, QString(), a.anno->anno + QStringLiteral("1231")),
                                       a.mc.h, contesto().archivi.archivio[kArchivioPc], s);
    riportaFiglio(t.elapsed() / 1000.0, {double(e.righe), QFileInfo(a.uscita.percorso).size() / 1048576.0,
                                         double(e.schede), double(e.pagine)});
    return e.esito == EsitoStampa::SalvatoPdf ? 0 : 1;
}

}  // namespace

BENCHMARK(SchedaVista)->Unit(benchmark::kMillisecond);
BENCHMARK(EstrattoVistaStorico)->Unit(benchmark::kMillisecond);
BENCHMARK(EstrattoVistaAperte)->Unit(benchmark::kMillisecond);
BENCHMARK(SchedaConto)->Unit(benchmark::kMillisecond);
BENCHMARK(StampaSchedaConto)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteSchedaConto)->Unit(benchmark::kMillisecond);
BENCHMARK(BilancioSchedaPerScheda)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Bilancio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteBilancio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Scheda100kPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TuttiISottocontiPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--tutti-i-sottoconti")
        return tuttiISottoconti();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
