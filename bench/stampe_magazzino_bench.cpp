// The parametric warehouse list and the stock movements' list on the
// catalogue with the year's movements (100,000 articles in 3 warehouses,
// 1,000,000 movements):
//   - each data pass, from "OK" to the lines as text, against a bare SQLite
//     statement over the same fields of the same rows in the same order, the
//     lines written by snprintf (goal: within 2x, same run): the parametric
//     list with all 30 columns over all warehouses and with boxes 1, 4, 22 for
//     warehouse 01; the movements of the year ("Tutti", "Generale") and
//     of December and June alone, the bare program reading each account's
//     name and each article's warehouse-01 category once by key, as the
//     list does; each pair checked after its timed loop to give the same
//     lines and totals;
//   - the parametric list of boxes 1, 4, 22 to PDF (goal: under 5 s) and the
//     year's movements to PDF streamed (time and this case's own peak
//     memory, under 300 MB);
//   - the loads into a fresh sheet model: 8 parametric columns of all the
//     articles, one month of movements (goal: under 3 s each).
//
//   build-bench/bench/stampe_magazzino_bench --benchmark_repetitions=3

#include "bench/ambiente_magazzino.h"
#include "bench/article_catalogue.h"
#include "bench/print_bench_support.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/money.h"
#include "warehouse/reports/movimenti.h"
#include "warehouse/reports/parametrica.h"

#include <QDir>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteMagazzino {
    Ambiente() : AmbienteMagazzino("stampe-magazzino-bench.pdf", Movimenti::Si) {}
};

RichiestaParametrica richiesta(bool tutte)
{
    RichiestaParametrica r;
    if (tutte) {
        r.caselle.fill(true);
        r.listino2 = QStringLiteral("2");
    } else {
        r.caselle[0] = r.caselle[3] = r.caselle[21] = true;
        r.selezione.generale = false;
    }
    return r;
}

// The bare reading below: its lines, the stock and (all columns) the
// load's value summed over them.
Figure parametricaNuda(const Ambiente& a, bool tutte, benchmark::State* state);

void DatiParametrica(benchmark::State& state, bool tutte)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ArchivioAperto ma;
    ma.apri(a.archivio(QStringLiteral("ma")));
    const RichiestaParametrica r = richiesta(tutte);
    int righe = 0;
    TotaliParametrica t;
    for (auto _ : state) {
        righe = 0;
        const ColonneScelte colonne(r, false);
        const int s = scorriParametrica(r, ma.h, QStringLiteral("01"), [&](const ArticoloParametrico& art, bool) {
            QString testo = colonne.riga(art);
            benchmark::DoNotOptimize(testo);
            ++righe;
        }, t);
        if (s != VmxNotFound)
            state.SkipWithError("the read failed");
    }
    state.counters["righe"] = righe;
    state.counters["esistenza"] = t[9].toDouble();
    // The stock always, the load's value where the lines carry it.
    Figure mie{double(righe), t[9].toDouble()};
    if (tutte)
        mie.push_back(t[2].toDouble());
    ma.chiudi();
    stesseFigure(state, mie, parametricaNuda(a, tutte, nullptr));
}
void DatiParametricaTutteGenerale(benchmark::State& s) { DatiParametrica(s, true); }
void DatiParametrica01(benchmark::State& s) { DatiParametrica(s, false); }

double elemento(sqlite3_stmt* st, int c, int n)
{
    const int bytes = sqlite3_column_bytes(st, c);
    if ((n + 1) * int(sizeof(double)) > bytes)
        return 0;
    double v;
    std::memcpy(&v, static_cast<const char*>(sqlite3_column_blob(st, c)) + n * sizeof(double), sizeof v);
    return v;
}

// The same fields of the same records in the same order; the groups, the
// sums in Money and the lines in plain C++.
Figure parametricaNuda(const Ambiente& a, bool tutte, benchmark::State* state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("ma").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char* sql = tutte ? "SELECT codice, descrizione, categoria, campolibero1, campolibero2, codicebarre, "
                              "codicefornitore, descrizionealt1, descrizionealt2, unitamisura, codiva, peso, "
                              "esistenzainiziale, carico, valorecarico, resoclienti, valoreresoclienti, scarico, "
                              "valorescarico, resofornitori, valoreresofornitori, esistenza, impegnato, ordinato, "
                              "disponibilita, scortaminima, listino FROM records WHERE _i1 >= '' ORDER BY _i1, _k"
                            : "SELECT codice, descrizione, categoria, esistenza FROM records "
                              "WHERE _k >= '01' AND _k < '02' ORDER BY _k";
    sqlite3_stmt* st = preparaNudo(state, db, sql);
    if (!st)
        return {};
    auto testo = [st](int c) { return testoNudo(st, c); };
    const QByteArrayView esclusa("**********");
    int righe = 0;
    Money esistenza, valoreCarico;
    auto giro = [&] {
        righe = 0;
        esistenza = valoreCarico = Money();
        QByteArray codice;
        QByteArray testi[11];
        double peso = 0, l1 = 0, l2 = 0;
        Money somme[14];
        char riga[512];
        auto chiudi = [&] {
            if (!tutte) {
                std::snprintf(riga, sizeof riga, "%-14.14s%-31.31s%14.2f", codice.constData(), testi[1].constData(),
                              somme[0].toDouble());
            } else {
                const double ma = somme[1].isZero() ? 0 : double(somme[2].raw()) / double(somme[1].raw());
                const double mv = somme[5].isZero() ? 0 : double(somme[6].raw()) / double(somme[5].raw());
                int n = std::snprintf(riga, sizeof riga, "%-14.14s%-14.14s%-14.14s%-31.31s%-31.31s%-31.31s%-11.11s"
                                                         "%-11.11s%-11.11s%-3.3s%-3.3s%9.2f",
                                      codice.constData(), testi[5].constData(), testi[6].constData(),
                                      testi[1].constData(), testi[7].constData(), testi[8].constData(),
                                      testi[2].constData(), testi[3].constData(), testi[4].constData(),
                                      testi[9].constData(), testi[10].constData(), peso);
                for (int i = 0; i < 13; ++i)
                    n += std::snprintf(riga + n, sizeof riga - size_t(n), "%14.2f", somme[i].toDouble());
                n += std::snprintf(riga + n, sizeof riga - size_t(n), "%11.2f%11.2f%14.2f%14.2f%14.2f", ma, mv,
                                   somme[13].toDouble(), l1, l2);
            }
            benchmark::DoNotOptimize(riga);
            ++righe;
            esistenza += tutte ? somme[9] : somme[0];
            valoreCarico += somme[2];
            codice.clear();
            for (Money& m : somme)
                m = Money();
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (testo(2) == esclusa)
                continue;
            const QByteArrayView c = testo(0);
            if (tutte && !codice.isEmpty() && c != codice)
                chiudi();
            if (codice.isEmpty())
                codice = c.toByteArray();
            testi[1] = testo(1).toByteArray();
            if (!tutte) {
                somme[0] = Money::fromDouble(sqlite3_column_double(st, 3));
                chiudi();
                continue;
            }
            for (int i = 2; i < 11; ++i)
                testi[i] = testo(i).toByteArray();
            peso = sqlite3_column_double(st, 11);
            for (int i = 0; i < 14; ++i)
                somme[i] += Money::fromDouble(sqlite3_column_double(st, 12 + i));
            l1 = elemento(st, 26, 1);
            l2 = elemento(st, 26, 2);
        }
        if (!codice.isEmpty())
            chiudi();
        sqlite3_reset(st);
    };
    giraNudo(state, giro);
    if (state)
        state->counters["righe"] = righe;
    sqlite3_finalize(st);
    sqlite3_close(db);
    Figure figure{double(righe), esistenza.toDouble()};
    if (tutte)
        figure.push_back(valoreCarico.toDouble());
    return figure;
}
void SqliteParametricaTutteGenerale(benchmark::State& s) { parametricaNuda(ambienteBench<Ambiente>(), true, &s); }
void SqliteParametrica01(benchmark::State& s) { parametricaNuda(ambienteBench<Ambiente>(), false, &s); }

void PdfParametrica01(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    int righe = 0;
    for (auto _ : state) {
        SuperficieStampa s;
        const EsitoParametrica e = stampaParametricaInUso(richiesta(false), false, s);
        righe = e.righe;
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the list did not come out");
    }
    state.counters["righe"] = righe;
}

// Eight columns of every article into a fresh sheet model, rows read first.
void FoglioParametrica(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    RichiestaParametrica r;
    for (int box : {0, 3, 6, 13, 14, 21, 25, 28})
        r.caselle[size_t(box)] = true;
    int righe = 0;
    for (auto _ : state) {
        TabellaFoglio t;
        if (!tabellaParametrica(r, t))
            state.SkipWithError("the read failed");
        ModelloFoglio f;
        caricaTabella(f, t);
        righe = f.LastUsedRow();
    }
    state.counters["righe"] = righe;
}

// ---- Stock movements ----------------------------------------------------------

SelezioneMovimenti periodo(const char* dalla, const char* alla)
{
    SelezioneMovimenti s;
    s.dalla = QString::fromLatin1(dalla);
    s.alla = QString::fromLatin1(alla);
    s.codicemagazzino = QStringLiteral("01");
    return s;
}

// The bare reading below, its lines and sums.
Figure movimentiNudi(const Ambiente& a, const char* dalla, const char* alla, benchmark::State* state);

void DatiMovimenti(benchmark::State& state, const char* dalla, const char* alla)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ArchivioAperto mm, ma;
    mm.apri(a.archivio(QStringLiteral("mm")));
    ma.apri(a.archivio(QStringLiteral("ma")));
    const SelezioneMovimenti s = periodo(dalla, alla);
    int righe = 0;
    Money quantita, valore;
    for (auto _ : state) {
        righe = 0;
        quantita = valore = Money();
        const int st = scorriMovimenti(mm.h, ma.h, s, false, [&](const MovimentoLetto& m) {
            QString t = rigaStampaMovimento(m, false);
            benchmark::DoNotOptimize(t);
            quantita += Money::fromDouble(m.quantita);
            valore += Money::fromDouble(m.valore);
            ++righe;
        });
        if (st != VmxNotFound)
            state.SkipWithError("the read failed");
    }
    state.counters["righe"] = righe;
    mm.chiudi();
    ma.chiudi();
    stesseFigure(state, {double(righe), quantita.toDouble(), valore.toDouble()}, movimentiNudi(a, dalla, alla, nullptr));
}
void DatiMovimentiAnno(benchmark::State& s) { DatiMovimenti(s, "20050101", "20051231"); }
void DatiMovimentiDicembre(benchmark::State& s) { DatiMovimenti(s, "20051201", "20051231"); }

// The three files attached; the movements in date order from the from-date;
// as the list does, each account's name and each article's warehouse-01
// category read once by key and kept, the category test, each line by
// snprintf.
Figure movimentiNudi(const Ambiente& a, const char* dalla, const char* alla, benchmark::State* state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("mm").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray attacca = "ATTACH DATABASE '" + a.file("ma") + "' AS ma; ATTACH DATABASE '" + a.file("pc")
                               + "' AS pc;";
    sqlite3_exec(db, attacca.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* conto = nullptr;
    sqlite3_stmt* articolo = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT tipo, datamovimento, numerodocumento, codicearticolo, quantita, valore, magazzino, "
                       "codicecliente FROM main.records WHERE _i2 >= ?1 ORDER BY _i2, _k",
                       -1, &st, nullptr);
    sqlite3_prepare_v2(db, "SELECT descrizione FROM pc.records WHERE _k = ?1", -1, &conto, nullptr);
    sqlite3_prepare_v2(db, "SELECT categoria FROM ma.records WHERE _k = ?1", -1, &articolo, nullptr);
    if (!st || !conto || !articolo) {
        if (state)
            state->SkipWithError(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        sqlite3_finalize(conto);
        sqlite3_finalize(articolo);
        sqlite3_close(db);
        return {};
    }
    auto testo = [](sqlite3_stmt* s, int c) { return testoNudo(s, c); };
    // The first column of `q` for `chiave` (blanks at the end off), kept by `codice`.
    auto cercato = [&](QHash<QByteArray, QByteArray>& visti, sqlite3_stmt* q, const QByteArray& prefisso,
                       QByteArrayView codice) -> const QByteArray& {
        const QByteArray c = codice.toByteArray();
        auto it = visti.find(c);
        if (it != visti.end())
            return *it;
        QByteArrayView k = codice;
        while (!k.isEmpty() && k.back() == ' ')
            k.chop(1);
        const QByteArray chiave = prefisso + k.toByteArray();
        sqlite3_bind_text(q, 1, chiave.constData(), int(chiave.size()), SQLITE_TRANSIENT);
        QByteArray v;
        if (sqlite3_step(q) == SQLITE_ROW)
            v = testo(q, 0).toByteArray();
        sqlite3_reset(q);
        return *visti.insert(c, v);
    };
    const QByteArrayView esclusa("**********"), fine(alla);
    int righe = 0;
    Money quantita, valore;
    auto giro = [&] {
        righe = 0;
        quantita = valore = Money();
        QHash<QByteArray, QByteArray> nomi, categorie;
        char riga[160];
        sqlite3_bind_text(st, 1, dalla, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QByteArrayView data = testo(st, 1);
            if (data > fine)
                break;
            if (cercato(categorie, articolo, "01", testo(st, 3)) == esclusa)
                continue;
            const QByteArray& nome = cercato(nomi, conto, QByteArray(), testo(st, 7));
            const double q = sqlite3_column_double(st, 4), v = sqlite3_column_double(st, 5);
            quantita += Money::fromDouble(q);
            valore += Money::fromDouble(v);
            std::snprintf(riga, sizeof riga, "%-2.2s %.2s/%.2s  %6.6s %-31.31s%-14.14s%-2.2s%14.2f%14.2f",
                          testo(st, 0).data(), data.data() + 6, data.data() + 4, testo(st, 2).data(), nome.constData(),
                          testo(st, 3).data(), testo(st, 6).data(), q, v);
            benchmark::DoNotOptimize(riga);
            ++righe;
        }
        sqlite3_reset(st);
    };
    giraNudo(state, giro);
    if (state)
        state->counters["righe"] = righe;
    sqlite3_finalize(st);
    sqlite3_finalize(conto);
    sqlite3_finalize(articolo);
    sqlite3_close(db);
    return {double(righe), quantita.toDouble(), valore.toDouble()};
}
void SqliteMovimenti(benchmark::State& state, const char* dalla, const char* alla)
{
    movimentiNudi(ambienteBench<Ambiente>(), dalla, alla, &state);
}
void SqliteMovimentiAnno(benchmark::State& s) { SqliteMovimenti(s, "20050101", "20051231"); }
void SqliteMovimentiDicembre(benchmark::State& s) { SqliteMovimenti(s, "20051201", "20051231"); }

void PdfMovimentiAnno(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    int righe = 0;
    // This case's own peak: the mark reset before it, and its growth over
    // what the process held at its start.
    const double prima = memoriaMB();
    azzeraPicco();
    for (auto _ : state) {
        SuperficieStampa s;
        const EsitoStampaMovimenti e = stampaMovimentiInUso(periodo("20050101", "20051231"), false, s);
        righe = e.righe;
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the list did not come out");
    }
    const double picco = piccoMB();
    state.counters["righe"] = righe;
    state.counters["piccoMB"] = picco;
    state.counters["crescitaMB"] = picco - prima;
}

void FoglioMovimentiMese(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    int righe = 0;
    for (auto _ : state) {
        TabellaFoglio t;
        if (!tabellaMovimenti(periodo("20050601", "20050630"), false, t))
            state.SkipWithError("the read failed");
        ModelloFoglio f;
        caricaTabella(f, t);
        righe = f.LastUsedRow() - 2;
    }
    state.counters["righe"] = righe;
}
void DatiMovimentiGiugno(benchmark::State& s) { DatiMovimenti(s, "20050601", "20050630"); }
void SqliteMovimentiGiugno(benchmark::State& s) { SqliteMovimenti(s, "20050601", "20050630"); }

}  // namespace

BENCHMARK(SqliteParametricaTutteGenerale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiParametricaTutteGenerale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteParametrica01)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiParametrica01)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfParametrica01)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FoglioParametrica)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SqliteMovimentiAnno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiMovimentiAnno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteMovimentiDicembre)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiMovimentiDicembre)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteMovimentiGiugno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatiMovimentiGiugno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FoglioMovimentiMese)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfMovimentiAnno)->Unit(benchmark::kMillisecond)->Iterations(1);
