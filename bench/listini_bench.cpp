// The price-list prints and the price rule on the article catalogue (100,000
// articles in 3 warehouses, 300,000 "ma" records):
//   - the data pass of list 1 over every warehouse-01 article, stored and
//     computed (+10%, "nnnnn,n5"), by code and by description, from the scan
//     to the lines as text, against a bare SQLite statement selecting the
//     same fields of the same rows in the same order, each line written by
//     snprintf (goal: within 2x, same run);
//   - the whole print streamed to a PDF file (goal: under 5 s);
//   - the price rule over 300,000 prices (goal: under 100 ms);
//   - "Aggiorna listino " of list 1 (+10%, "nnnnn,n5", no filter) and
//     "Copia listino prezzi" of lists 1 and 2 with "e viceversa" over the
//     300,000 records, each one unit, against a bare SQLite program reading
//     and rewriting the price column of the same rows of a copy of the file
//     in one transaction, both in key order (goal: within 1.5x, same run);
//     each run ends by checking that the prices of its file are those the
//     bare program left after the same runs;
//   - "Variazione prezzo di listino": the lookup (goal under 100 ms) and the
//     change over 3 warehouses (goal: median within 5 ms).
//
//   build/bench/listini_bench --benchmark_repetitions=5

#include "bench/ambiente_magazzino.h"
#include "bench/article_catalogue.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/context.h"
#include "warehouse/listini.h"
#include "warehouse/prezzi.h"
#include "warehouse/reports/listino.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteMagazzino {
    Ambiente() : AmbienteMagazzino("listini-bench.pdf", Movimenti::No) {}
};

// What the price column of a file holds: every record's 51 prices (those
// not stored 0) in key order, hashed, and the totals of lists 1 and 2.
struct Impronta {
    std::uint64_t hash = 1469598103934665603ull;
    double lista1 = 0;
    double lista2 = 0;
    int record = 0;
    void aggiungi(const double* prezzi)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(prezzi);
        for (size_t i = 0; i < 51 * sizeof(double); ++i)
            hash = (hash ^ b[i]) * 1099511628211ull;
        lista1 += prezzi[1];
        lista2 += prezzi[2];
        ++record;
    }
    bool operator==(const Impronta&) const = default;
};

// The writing runs: a folder of their own holding copies of "ma", "pc" and
// "pr" of the shared year (worked on as the working year), and one more copy
// of "ma" for the bare program. Each side notes the runs made on its file;
// the bare program keeps its prices after each sequence of runs, for the
// product's run to compare once it has made the same ones.
struct AmbienteScrittura : AmbienteBench {
    AnnoProva copia;
    QByteArray maNudo;
    std::string fatteNudo, fatte;
    std::map<std::string, Impronta> prezziNudo;
    AmbienteScrittura()
    {
        const AnnoProva& a = annoProva();
        catalogoArticoli(a);
        copia = a;
        copia.cartella = dir.path() + QStringLiteral("/anno/");
        QDir().mkpath(copia.cartella);
        QDir().mkpath(dir.path() + QStringLiteral("/nudo"));
        vmxReleaseIdle();
        for (const char* codice : {"ma", "pc", "pr"}) {
            const QString nome = nomeArchivio(a.cartella, QLatin1String(codice), a.anno, a.azienda);
            vmxCheckpoint(nome);
            const QString file = vmxFileName(nome);
            QFile::copy(file, copia.cartella + QFileInfo(file).fileName());
            if (QLatin1String(codice) == QLatin1String("ma")) {
                maNudo = (dir.path() + QStringLiteral("/nudo/") + QFileInfo(file).fileName()).toUtf8();
                QFile::copy(file, QString::fromUtf8(maNudo));
            }
        }
        vmxReleaseIdle();
        apriAnno(copia);
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("01");
    }
};

// The prices of the product's copy, through the engine.
bool improntaArchivio(AmbienteScrittura& a, Impronta& out)
{
    ArchivioAperto ma;
    if (ma.apri(a.archivio(QStringLiteral("ma"))) != VmxOk)
        return false;
    double prezzi[51];
    return vmxLeggiCampi(ma.h, 0, QString(), {QStringLiteral("listino")}, [&](const VmxCampiLetti& v) {
        v.numeri(0, prezzi, 51);
        out.aggiungi(prezzi);
        return true;
    }) == VmxNotFound;
}

// The prices of the bare program's copy.
bool improntaNuda(sqlite3* db, Impronta& out)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT listino FROM records ORDER BY _k", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        double prezzi[51] = {};
        std::memcpy(prezzi, sqlite3_column_blob(st, 0), size_t(std::min(sqlite3_column_bytes(st, 0), 51 * 8)));
        out.aggiungi(prezzi);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// After `runs` runs of `op` on the product's copy: its prices against those
// the bare program left after the same runs, when it made them in this
// process (counter "verificato" 1), else only noted (0).
void verificaProdotto(benchmark::State& state, AmbienteScrittura& a, char op, std::int64_t runs)
{
    a.fatte += op + std::to_string(runs);
    Impronta p;
    if (!improntaArchivio(a, p)) {
        state.SkipWithError("the prices could not be read back");
        return;
    }
    const auto it = a.prezziNudo.find(a.fatte);
    if (it != a.prezziNudo.end() && !(it->second == p))
        state.SkipWithError("not the prices the bare program left after the same runs");
    state.counters["verificato"] = it != a.prezziNudo.end();
    state.counters["lista1"] = p.lista1;
    state.counters["lista2"] = p.lista2;
}

ParametriPrezzo piuDieci()
{
    ParametriPrezzo p;
    p.percentuali = {10, 0, 0};
    p.arrotondamento = Arrotondamento::Cinquecent;
    return p;
}

void Aggiorna(benchmark::State& state)
{
    AmbienteScrittura& a = ambienteBench<AmbienteScrittura>();
    RichiestaAggiornaListino r;
    r.listino = 1;
    r.parametri = piuDieci();
    for (auto _ : state)
        if (aggiornaListino(r) != 0)
            state.SkipWithError("the update failed");
    verificaProdotto(state, a, 'A', state.iterations());
}

void Copia(benchmark::State& state)
{
    AmbienteScrittura& a = ambienteBench<AmbienteScrittura>();
    for (auto _ : state)
        if (copiaListino(1, 2, true) != 0)
            state.SkipWithError("the copy failed");
    verificaProdotto(state, a, 'C', state.iterations());
}

// The bare program: the price column of every row with a code (those index
// 1 holds), in key order as the product walks them, read and rewritten in
// one transaction.
void SqliteRiscrivi(benchmark::State& state, bool copia)
{
    AmbienteScrittura& a = ambienteBench<AmbienteScrittura>();
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.maNudo.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* leggi = nullptr;
    sqlite3_stmt* scrivi = nullptr;
    sqlite3_prepare_v2(db, "SELECT _k, listino FROM records WHERE _i1 IS NOT NULL ORDER BY _k", -1, &leggi, nullptr);
    sqlite3_prepare_v2(db, "UPDATE records SET listino = ?1 WHERE _k = ?2", -1, &scrivi, nullptr);
    if (!leggi || !scrivi) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const ParametriPrezzo p = piuDieci();
    std::vector<double> prezzi;
    int scritti = 0;
    for (auto _ : state) {
        scritti = 0;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        while (sqlite3_step(leggi) == SQLITE_ROW) {
            const int n = sqlite3_column_bytes(leggi, 1);
            prezzi.assign(51, 0.0);
            std::memcpy(prezzi.data(), sqlite3_column_blob(leggi, 1), size_t(std::min(n, 51 * 8)));
            if (copia) {
                if (prezzi[1] == prezzi[2])
                    continue;
                std::swap(prezzi[1], prezzi[2]);
            } else {
                prezzi[1] = calcolaprezzo(prezzi[1], p);
            }
            int fine = 51;
            while (fine > 0 && prezzi[size_t(fine - 1)] == 0)
                --fine;
            sqlite3_bind_blob(scrivi, 1, prezzi.data(), fine * 8, SQLITE_TRANSIENT);
            sqlite3_bind_text(scrivi, 2, reinterpret_cast<const char*>(sqlite3_column_text(leggi, 0)),
                              sqlite3_column_bytes(leggi, 0), SQLITE_TRANSIENT);
            scritti += sqlite3_step(scrivi) == SQLITE_DONE;
            sqlite3_reset(scrivi);
        }
        sqlite3_reset(leggi);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_finalize(leggi);
    sqlite3_finalize(scrivi);
    a.fatteNudo += (copia ? 'C' : 'A') + std::to_string(state.iterations());
    Impronta n;
    if (improntaNuda(db, n))
        a.prezziNudo[a.fatteNudo] = n;
    else
        state.SkipWithError("the prices could not be read back");
    sqlite3_close(db);
    state.counters["scritti"] = scritti;
    state.counters["lista1"] = n.lista1;
    state.counters["lista2"] = n.lista2;
}
void SqliteAggiorna(benchmark::State& s) { SqliteRiscrivi(s, false); }
void SqliteCopia(benchmark::State& s) { SqliteRiscrivi(s, true); }

void VariazioneLettura(benchmark::State& state)
{
    ambienteBench<AmbienteScrittura>();
    const QString codice = codiceArticoloProva(54321);
    for (auto _ : state)
        if (!leggiPrezzoListino(codice, 1))
            state.SkipWithError("not found");
}

void VariazioneTreMagazzini(benchmark::State& state)
{
    ambienteBench<AmbienteScrittura>();
    const QString codice = codiceArticoloProva(54321);
    double prezzo = 1;
    for (auto _ : state)
        if (variaPrezzoListino(codice, 1, prezzo += 0.01) != 0)
            state.SkipWithError("the change failed");
}

RichiestaListino richiesta(bool calcolato, bool perDescrizione)
{
    RichiestaListino r;
    r.listino = 1;
    r.perDescrizione = perDescrizione;
    r.calcolato = calcolato;
    r.parametri.percentuali = {10, 0, 0};
    r.parametri.arrotondamento = Arrotondamento::Cinquecent;
    r.intestazione = QStringLiteral("LISTINO CALCOLATO");
    return r;
}

Figure listinoNudo(const Ambiente& a, bool perDescrizione);

void Dati(benchmark::State& state, bool calcolato, bool perDescrizione)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ArchivioAperto ma;
    ma.apri(a.archivio(QStringLiteral("ma")));
    const RichiestaListino r = richiesta(calcolato, perDescrizione);
    int righe = 0;
    Money prezzi;
    for (auto _ : state) {
        righe = 0;
        prezzi = {};
        const int s = scorriListino(r, ma.h, [&](const RigaListino& riga) {
            QString t = rigaListino(riga);
            benchmark::DoNotOptimize(t);
            prezzi += Money::fromDouble(riga.prezzo);
            ++righe;
        });
        if (s != VmxNotFound)
            state.SkipWithError("the read failed");
    }
    state.counters["righe"] = righe;
    // The stored prices as the bare statement reads them (a computed list has its own).
    if (!calcolato)
        stesseFigure(state, {double(righe), prezzi.toDouble()}, listinoNudo(a, perDescrizione));
}
void DatiPerCodice(benchmark::State& s) { Dati(s, false, false); }
void DatiPerDescrizione(benchmark::State& s) { Dati(s, false, true); }
void DatiCalcolatoPerCodice(benchmark::State& s) { Dati(s, true, false); }
void DatiCalcolatoPerDescrizione(benchmark::State& s) { Dati(s, true, true); }

// The bare statement: the same fields of the warehouse-01 rows in the same
// order, the excluded category passed over, the price taken out of the
// packed array, each line by snprintf; its figures (lines, their prices).
const char* sqlListino(bool perDescrizione)
{
    return perDescrizione ? "SELECT _pk, codice, descrizione, categoria, campolibero1, campolibero2, listino FROM records "
                            "WHERE _i4 IS NOT NULL ORDER BY _i4, _k"
                          : "SELECT _pk, codice, descrizione, categoria, campolibero1, campolibero2, listino FROM records "
                            "WHERE _k >= '01' AND _k < '02' ORDER BY _k";
}

Figure listinoNudo(sqlite3_stmt* st)
{
    int righe = 0;
    Money prezzi;
    char riga[160];
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* pk = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (std::strncmp(pk, "01", 2) != 0)
            continue;
        if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), "**********") == 0)
            continue;
        double prezzo = 0;
        if (sqlite3_column_bytes(st, 6) >= 16)
            std::memcpy(&prezzo, static_cast<const char*>(sqlite3_column_blob(st, 6)) + 8, 8);
        std::snprintf(riga, sizeof riga, "%-14.14s%-31.31s%14.2f", sqlite3_column_text(st, 1),
                      sqlite3_column_text(st, 2), prezzo);
        benchmark::DoNotOptimize(riga);
        prezzi += Money::fromDouble(prezzo);
        ++righe;
    }
    sqlite3_reset(st);
    return {double(righe), prezzi.toDouble()};
}

// The bare statement's figures once, outside any timing, for the check.
Figure listinoNudo(const Ambiente& a, bool perDescrizione)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("ma").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    Figure f;
    if (sqlite3_prepare_v2(db, sqlListino(perDescrizione), -1, &st, nullptr) == SQLITE_OK)
        f = listinoNudo(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return f;
}

void Sqlite(benchmark::State& state, bool perDescrizione)
{
    Ambiente& a = ambienteBench<Ambiente>();
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("ma").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = preparaNudo(state, db, sqlListino(perDescrizione));
    if (!st)
        return;
    Figure f;
    for (auto _ : state)
        f = listinoNudo(st);
    state.counters["righe"] = f.empty() ? 0 : f[0];
    sqlite3_finalize(st);
    sqlite3_close(db);
}
void SqlitePerCodice(benchmark::State& s) { Sqlite(s, false); }
void SqlitePerDescrizione(benchmark::State& s) { Sqlite(s, true); }

// The whole print from "OK", streamed to the PDF file.
void Pdf(benchmark::State& state, bool calcolato, bool perDescrizione)
{
    ambienteBench<Ambiente>();
    int righe = 0;
    for (auto _ : state) {
        SuperficieStampa s;
        const EsitoListino e = stampaListinoInUso(richiesta(calcolato, perDescrizione), false, s);
        righe = e.righe;
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the list did not come out");
    }
    state.counters["righe"] = righe;
}
void PdfPerCodice(benchmark::State& s) { Pdf(s, false, false); }
void PdfPerDescrizione(benchmark::State& s) { Pdf(s, false, true); }
void PdfCalcolatoPerCodice(benchmark::State& s) { Pdf(s, true, false); }
void PdfCalcolatoPerDescrizione(benchmark::State& s) { Pdf(s, true, true); }

// The rule over 300,000 prices of two decimals.
void Regola(benchmark::State& state, const ParametriPrezzo& p)
{
    std::vector<double> prezzi(300000);
    for (size_t i = 0; i < prezzi.size(); ++i)
        prezzi[i] = double((i * 7919) % 9999900 + 100) / 100;
    double somma = 0;
    for (auto _ : state) {
        somma = 0;
        for (double x : prezzi)
            somma += calcolaprezzo(x, p);
        benchmark::DoNotOptimize(somma);
    }
    state.counters["prezzi"] = double(prezzi.size());
}
void RegolaPiuDieciCinqueCentesimi(benchmark::State& s)
{
    ParametriPrezzo p;
    p.percentuali = {10, 0, 0};
    p.arrotondamento = Arrotondamento::Cinquecent;
    Regola(s, p);
}
void RegolaCambioNessuno(benchmark::State& s)
{
    ParametriPrezzo p;
    p.percentuali = {-7, 3, 0};
    p.cambio = 1936.27;
    Regola(s, p);
}

}  // namespace

BENCHMARK(SqlitePerCodice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiPerCodice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiCalcolatoPerCodice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqlitePerDescrizione)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiPerDescrizione)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiCalcolatoPerDescrizione)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfPerCodice)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfPerDescrizione)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfCalcolatoPerCodice)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfCalcolatoPerDescrizione)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RegolaPiuDieciCinqueCentesimi)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RegolaCambioNessuno)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqliteAggiorna)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Aggiorna)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SqliteCopia)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Copia)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(VariazioneLettura)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(20);
BENCHMARK(VariazioneTreMagazzini)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(20);
