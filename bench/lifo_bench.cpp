// The LIFO windows on the catalogue with the year's movements (100,000
// articles in 3 warehouses) and ten years of generated layers:
//   - LIFO3 without filter: the data pass (from "OK" to the lines as text)
//     against one bare SQLite statement joining "lf" with the warehouse-01
//     articles in code order, the values in plain C++ and each line by
//     snprintf (goal: within 2x, same run), and the whole print streamed to
//     PDF;
//   - LIFO2: a lookup (goal: under 100 ms) and a "&Registra" (goal: median
//     within 5 ms);
//   - LIFO1: the whole run against a bare SQLite program on copies of the
//     same files (the stock summed per code over "ma", the previous record by
//     key, the same rules in doubles, insert or replace in one transaction,
//     the records of articles without stock emptied; goal: within 1.5x), each
//     from the layers as generated at each iteration, its records checked
//     against that program's ("errori" counts those that differ; any fails the run).
// Each pair checks after its timed loop that both sides gave the same lines
// and totals on the same data. The year is copied, so the shared one stays
// as generated; the run leaves the working year's layers as generated.
//
//   build-bench/bench/lifo_bench --benchmark_repetitions=3

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/lifo_generator.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/records.h"
#include "warehouse/lifo/calcololifo.h"
#include "warehouse/lifo/datilifo.h"
#include "warehouse/lifo/stampalifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    UscitaPdf uscita;
    QString precedente;  // last year
    QString nuda;        // the bare program's folder
    Ambiente()
    {
        const AnnoProva& base = annoProva();
        catalogoArticoli(base);
        movimentiProva(base);
        copiaAnno(base);
        precedente = QString::number(anno->anno.toInt() - 1);
        scriviLifoProva(*anno, anno->anno);
        scriviLifoProva(*anno, precedente);
        apriAnnoProva(*anno);
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        contesto().stampa.righepagina = 65;
        uscita.percorso = QDir::temp().filePath(QStringLiteral("lifo-bench.pdf"));
        impostaStampaBench(&uscita);
        nuda = dir.path() + QStringLiteral("/nuda/");
        QDir().mkpath(nuda);
        for (const QString& n : {archivio(QStringLiteral("ma")), archivio(QStringLiteral("lf")),
                                 nomeArchivio(anno->cartella, QStringLiteral("lf"), precedente, anno->azienda)}) {
            vmxCheckpoint(n);
            QFile::copy(vmxFileName(n), nuda + QFileInfo(vmxFileName(n)).fileName());
        }
        QFile::copy(QString::fromUtf8(copia(archivio(QStringLiteral("lf")))), nuda + QStringLiteral("lf-generato"));
    }
    QByteArray copia(const QString& nome) const { return (nuda + QFileInfo(vmxFileName(nome)).fileName()).toUtf8(); }
    // The working year's layers as generated, in the year and in the bare
    // program's copy.
    void lifoGenerato()
    {
        scriviLifoProva(*anno, anno->anno);
        const QString c = QString::fromUtf8(copia(archivio(QStringLiteral("lf"))));
        QFile::remove(c);
        QFile::copy(nuda + QStringLiteral("lf-generato"), c);
    }
};

// The bare LIFO3 pass (below): its lines and total.
Figure lifo3Nudo(const Ambiente& a, benchmark::State* state);

void DatiLifo3(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ArchivioAperto lf, ma;
    lf.apri(a.archivio(QStringLiteral("lf")));
    ma.apri(a.archivio(QStringLiteral("ma")));
    int righe = 0;
    Money totale;
    for (auto _ : state) {
        righe = 0;
        totale = Money();
        ErroreLetturaLifo errore;
        const int s = scorriLifo(QString(), lf.h, ma.h, [&](const ArticoloLifo& art) {
            QString t = primaRigaLifo(art, false);
            benchmark::DoNotOptimize(t);
            ++righe;
            for (int k = 2; k <= kStratiLifo; ++k)
                if (!art.strati.strato[size_t(k)].vuoto()) {
                    t = rigaStratoLifo(art.strati.strato[size_t(k)], false);
                    benchmark::DoNotOptimize(t);
                    ++righe;
                }
            const Money v = valoreArticoloLifo(art);
            QStringList c = chiusuraArticoloLifo(v, false);
            benchmark::DoNotOptimize(c);
            righe += 3;
            totale += v;
        }, errore);
        if (s != VmxNotFound)
            state.SkipWithError("the read failed");
    }
    state.counters["righe"] = righe;
    state.counters["totale"] = totale.toDouble();
    stesseFigure(state, {double(righe), totale.toDouble()}, lifo3Nudo(a, nullptr));
}

void unpack(sqlite3_stmt* st, int c, double (&v)[11])
{
    std::memset(v, 0, sizeof v);
    const int n = std::min(11, sqlite3_column_bytes(st, c) / 8);
    std::memcpy(v, sqlite3_column_blob(st, c), size_t(n) * 8);
}

// One statement joining "lf" with the warehouse-01 articles in code order,
// the values in plain C++ (each layer's quantity to 0,0001 times its price,
// to 0,0001; the sums in those units) and each line by snprintf.
Figure lifo3Nudo(const Ambiente& a, benchmark::State* state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("lf").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray attach = "ATTACH '" + a.file("ma") + "' AS ma";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT l._pk, m.descrizione, m.unitamisura, m.categoria, l.quantitatotale, "
                           "l.quantitastrato, l.prezzostrato FROM main.records l JOIN ma.records m "
                           "ON m._k = '01' || l._k ORDER BY l._k",
                           -1, &st, nullptr) != SQLITE_OK) {
        if (state)
            state->SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return {};
    }
    int righe = 0;
    long long totale = 0;
    char riga[200];
    auto valore = [](double q, double p) { return std::llround(double(std::llround(q * 10000)) * p); };
    auto giro = [&] {
        righe = 0;
        totale = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), "**********") == 0)
                continue;
            const double q = sqlite3_column_double(st, 4);
            if (std::llround(q * 10000) == 0)
                continue;
            double qs[11], ps[11];
            unpack(st, 5, qs);
            unpack(st, 6, ps);
            long long v = valore(qs[1], ps[1]);
            std::snprintf(riga, sizeof riga, "%-14.14s%-31.31s%-2.2s%12.2f%12.2f%12.2f%10.2f",
                          reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                          reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), q, qs[1], ps[1], v / 10000.0);
            benchmark::DoNotOptimize(riga);
            ++righe;
            for (int k = 2; k <= 10; ++k) {
                if (std::llround(qs[k] * 10000) == 0)
                    continue;
                const long long vk = valore(qs[k], ps[k]);
                v += vk;
                std::snprintf(riga, sizeof riga, "%59s%12.2f%12.2f%10.2f", "", qs[k], ps[k], vk / 10000.0);
                benchmark::DoNotOptimize(riga);
                ++righe;
            }
            std::snprintf(riga, sizeof riga, "%83s----------", "");
            std::snprintf(riga, sizeof riga, "%82s%11.2f", "", v / 10000.0);
            benchmark::DoNotOptimize(riga);
            righe += 3;
            totale += v;
        }
        sqlite3_reset(st);
    };
    giraNudo(state, giro);
    if (state) {
        state->counters["righe"] = righe;
        state->counters["totale"] = totale / 10000.0;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return {double(righe), totale / 10000.0};
}

void SqliteLifo3(benchmark::State& state) { lifo3Nudo(ambienteBench<Ambiente>(), &state); }

void PdfLifo3(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    int articoli = 0;
    for (auto _ : state) {
        SuperficieStampa s;
        const EsitoStampaLifo e = stampaLifoInUso(QString(), false, s);
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the print did not come out");
        articoli = e.articoli;
    }
    state.counters["articoli"] = articoli;
}

void RicercaLifo2(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    int i = 0;
    for (auto _ : state) {
        const LetturaLifo l = cercaLifo(AnnoLifo::Corrente, codiceArticoloProva((i++ * 7919) % 100000));
        if (!l.conRecord)
            state.SkipWithError("no layers found");
    }
}

void RegistraLifo2(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    StratiLifo s;
    s.strato[1] = {Money::fromUnits(10), 2.5};
    s.strato[2] = {Money::fromUnits(5), 3};
    int i = 0;
    for (auto _ : state) {
        if (!registraLifo(AnnoLifo::Corrente, codiceArticoloProva((i++ * 104729) % 100000), s).fatto())
            state.SkipWithError("not registered");
    }
}

// ---- The computation ------------------------------------------------------------

struct RisultatoNudo {
    double quantita[11] = {};
    double prezzo[11] = {};
    double totale = 0, valore = 0;
};

// The same rules in doubles on the normalised previous layers.
RisultatoNudo calcolaNudo(double S, double C, double V, const double* pq, const double* pp, bool conPrecedente)
{
    RisultatoNudo r;
    const double P = C != 0 ? V / C : 0;
    std::vector<std::pair<double, double>> l;
    double Q = 0;
    if (conPrecedente)
        for (int i = 1; i <= 10; ++i)
            if (pq[i] != 0) {
                l.push_back({pq[i], pp[i]});
                Q += pq[i];
            }
    if (!conPrecedente) {
        l = {{S, P}};
    } else if (S > Q) {
        if (l.size() < 10) {
            l.push_back({S - Q, P});
        } else {
            l.erase(l.begin());
            double resto = S;
            for (auto& x : l)
                resto -= x.first;
            l.push_back({resto, P});
        }
    } else if (S < Q) {
        std::vector<std::pair<double, double>> t;
        double somma = 0;
        for (auto& x : l) {
            if (somma + x.first >= S) {
                t.push_back({S - somma, x.second});
                break;
            }
            t.push_back(x);
            somma += x.first;
        }
        l = t;
    }
    for (size_t i = 0; i < l.size(); ++i) {
        r.quantita[i + 1] = l[i].first;
        r.prezzo[i + 1] = l[i].second;
        r.totale += l[i].first;
        r.valore += std::round(l[i].first * l[i].second * 10000) / 10000;
    }
    return r;
}

std::map<std::string, RisultatoNudo> programmaNudo(Ambiente& a, bool scrivi)
{
    std::map<std::string, RisultatoNudo> out;
    sqlite3* db = nullptr;
    sqlite3_open(a.copia(a.archivio(QStringLiteral("lf"))).constData(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const QByteArray ma = "ATTACH '" + a.copia(a.archivio(QStringLiteral("ma"))) + "' AS ma";
    const QByteArray prec =
        "ATTACH '" + a.copia(nomeArchivio(a.anno->cartella, QStringLiteral("lf"), a.precedente, a.anno->azienda))
        + "' AS prec";
    sqlite3_exec(db, ma.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, prec.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt *somme = nullptr, *chiave = nullptr, *metti = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT codice, sum(esistenza), sum(carico), sum(valorecarico) FROM ma.records "
                       "GROUP BY codice ORDER BY codice",
                       -1, &somme, nullptr);
    sqlite3_prepare_v2(db, "SELECT quantitastrato, prezzostrato FROM prec.records WHERE _k = ?1", -1, &chiave,
                       nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT OR REPLACE INTO main.records(_k, _pk, quantitatotale, valoretotale, quantitastrato, "
                       "prezzostrato) VALUES (?1, ?1, ?2, ?3, ?4, ?5)",
                       -1, &metti, nullptr);
    sqlite3_stmt* svuota = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE main.records SET quantitatotale = 0, valoretotale = 0, quantitastrato = x'', "
                       "prezzostrato = x'' WHERE _k = ?1",
                       -1, &svuota, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    while (sqlite3_step(somme) == SQLITE_ROW) {
        const double S = sqlite3_column_double(somme, 1);
        const char* codice = reinterpret_cast<const char*>(sqlite3_column_text(somme, 0));
        if (!(std::llround(S * 10000) > 0)) {
            // No stock: an earlier run's layers go.
            if (scrivi) {
                sqlite3_bind_text(svuota, 1, codice, -1, SQLITE_STATIC);
                sqlite3_step(svuota);
                sqlite3_reset(svuota);
            }
            continue;
        }
        sqlite3_bind_text(chiave, 1, codice, -1, SQLITE_STATIC);
        double pq[11] = {}, pp[11] = {};
        const bool trovato = sqlite3_step(chiave) == SQLITE_ROW;
        if (trovato) {
            unpack(chiave, 0, pq);
            unpack(chiave, 1, pp);
        }
        sqlite3_reset(chiave);
        const RisultatoNudo r =
            calcolaNudo(S, sqlite3_column_double(somme, 2), sqlite3_column_double(somme, 3), pq, pp, trovato);
        if (scrivi) {
            sqlite3_bind_text(metti, 1, codice, -1, SQLITE_STATIC);
            sqlite3_bind_double(metti, 2, r.totale);
            sqlite3_bind_double(metti, 3, r.valore);
            sqlite3_bind_blob(metti, 4, r.quantita, sizeof r.quantita, SQLITE_STATIC);
            sqlite3_bind_blob(metti, 5, r.prezzo, sizeof r.prezzo, SQLITE_STATIC);
            sqlite3_step(metti);
            sqlite3_reset(metti);
        }
        out[codice] = r;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(somme);
    sqlite3_finalize(chiave);
    sqlite3_finalize(metti);
    sqlite3_finalize(svuota);
    sqlite3_close(db);
    return out;
}

void SqliteCalcoloLifo(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.lifoGenerato();
        state.ResumeTiming();
        n = programmaNudo(a, true).size();
    }
    state.counters["scritti"] = double(n);
    a.lifoGenerato();
}

void CalcoloLifo1(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    EsitoCalcoloLifo e;
    for (auto _ : state) {
        state.PauseTiming();
        a.lifoGenerato();
        state.ResumeTiming();
        e = calcolaLifoAnno();
    }
    state.counters["scritti"] = e.scritti;
    if (e.stato != VmxOk) {
        state.SkipWithError("the run failed");
        return;
    }
    // Every record against the bare program's, to the cent; the others empty.
    const auto attesi = programmaNudo(a, false);
    int errori = 0;
    size_t visti = 0;
    Money quantita, valore;  // each record's to 0,0001, as the bare program's below
    ArchivioAperto lf;
    lf.apri(a.archivio(QStringLiteral("lf")));
    vmxLeggiCampi(lf.h, 0, QString(), {QStringLiteral("quantitatotale"), QStringLiteral("valoretotale")},
                  [&](const VmxCampiLetti& r) {
        quantita += Money::fromDouble(r.number(0));
        valore += Money::fromDouble(r.number(1));
        const auto it = attesi.find(r.primaryKeyBytes().toByteArray().toStdString());
        if (it == attesi.end()) {
            errori += r.number(0) != 0 || r.number(1) != 0;
        } else {
            ++visti;
            errori += std::abs(r.number(0) - it->second.totale) > 1e-6 || std::abs(r.number(1) - it->second.valore) > 0.005;
        }
        return true;
    });
    errori += int(attesi.size() - visti);
    lf.chiudi();
    state.counters["errori"] = errori;
    if (errori > 0)
        state.SkipWithError("records differ from the bare program's");
    // The same count and sums as the bare program's: records with stock, their
    // quantities and values.
    Money quantitaNuda, valoreNudo;
    for (const auto& [codice, r] : attesi) {
        quantitaNuda += Money::fromDouble(r.totale);
        valoreNudo += Money::fromDouble(r.valore);
    }
    stesseFigure(state, {double(e.scritti), quantita.toDouble(), valore.toDouble()},
                 {double(attesi.size()), quantitaNuda.toDouble(), valoreNudo.toDouble()});
    a.lifoGenerato();
}

}  // namespace

BENCHMARK(SqliteLifo3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiLifo3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfLifo3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RicercaLifo2)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(RegistraLifo2)->Unit(benchmark::kMillisecond)->Iterations(50);
// Three runs a side, each from the layers as generated: one swings too much.
BENCHMARK(SqliteCalcoloLifo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CalcoloLifo1)->Unit(benchmark::kMillisecond)->Iterations(3);
