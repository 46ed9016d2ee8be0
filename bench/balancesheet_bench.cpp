// The balance sheet print on a copy of the benchmark year, its accounts
// given their hierarchical codes (and the bank, cash and VAT accounts made
// balance-sheet accounts):
//   - the whole print from the journal at 31/12, both statements composed
//     on the page model, within 2x of the bare SQLite sums per account of
//     the same lines, timed in the same run;
//   - the whole print from the chart's balances, under 100 ms;
//   - every row and total checked to the cent against sums made
//     independently (the bare query; the chart read record by record).
//
//   build-bench/bench/balancesheet_bench

#include "bench/ambiente.h"
#include "bench/print_bench_support.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "yearend/balancesheet.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <set>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kData = QStringLiteral("31/12/2005");

struct Ambiente : AmbienteBench {
    UscitaInMemoria uscita;
    VmxHandle mc = 0;
    Ambiente()
    {
        apriAnno(copiaAnno());
        impostaStampaBench(&uscita);
        const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
        std::map<QString, RecPianoConti> voci;
        RecPianoConti r;
        QString iv, pk;
        VmxBOF(pc, 0);
        while (VmxGet(pc, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
            voci[pk] = r;
        for (auto& [chiave, v] : voci) {
            v.codicecompleto = codicecompleto(v.tipo, v.mastro, v.conto, chiave);
            if (v.tipo == u"s" && v.mastro == u"00005")
                v.natura = QStringLiteral("p");  // VAT
            if (v.tipo == u"s" && (v.descrizione == u"Banca c/c" || v.descrizione == u"Cassa"))
                v.natura = QStringLiteral("p");
            VmxPut(pc, chiave, v, VmxRewrite);
        }
        VmxOpen(archivio(QStringLiteral("mc")), 0, 3, mc, passwordArchivi());
    }
};

struct Somme {
    std::map<QString, Money> perConto;
};

// The bare query: debit minus credit per account of the lines up to the date.
Somme sommeSqlite(const QByteArray& file, const QByteArray& limite)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT \"sottoconto\", sum(\"dare\"), sum(\"avere\") FROM records "
                       "WHERE \"dataregistrazione\" <= ?1 GROUP BY \"sottoconto\"",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, limite.constData(), int(limite.size()), SQLITE_TRANSIENT);
    Somme s;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString conto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                sqlite3_column_bytes(st, 0));
        s.perConto[conto] = Money::fromDouble(sqlite3_column_double(st, 1)) - Money::fromDouble(sqlite3_column_double(st, 2));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

void SqliteSommeAllaData(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::size_t conti = 0;
    for (auto _ : state) {
        const Somme s = sommeSqlite(a.file("mc"), "20051231");
        conti = s.perConto.size();
        benchmark::DoNotOptimize(s);
    }
    state.counters["conti"] = double(conti);
}

// The rows of one statement as the independent sums give them, by key.
struct Attese {
    std::map<QString, Money> patrimoniale, economico;
    TotaliBilancio totaliP, totaliE;
};

TotaliBilancio totali(const std::map<QString, Money>& righe)
{
    std::vector<RigaBilancio> v;
    for (const auto& [k, m] : righe)
        v.push_back({k, m, QString()});
    return totaliBilancio(v);
}

Attese attese(const std::map<QString, Money>& perConto, bool dalPiano)
{
    Attese a;
    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    RecPianoConti r;
    QString iv, pk;
    VmxBOF(pc, 0);
    for (const char* k : {kContoClienti, kContoFornitori, kContoAgenti})
        a.patrimoniale[QString::fromLatin1(k)] = Money();
    while (VmxGet(pc, 0, VmxNext, QString(), iv, pk, r) == VmxOk) {
        const Money m = dalPiano ? Money::fromDouble(r.saldo) : (perConto.count(pk) ? perConto.at(pk) : Money());
        if (dalPiano && (pk == QLatin1String(kContoClienti) || pk == QLatin1String(kContoFornitori) ||
                         pk == QLatin1String(kContoAgenti)))
            a.patrimoniale[pk] = m;
        if (!dalPiano && (r.tipo == u"c" || r.tipo == u"f" || r.tipo == u"ag"))
            a.patrimoniale[QString::fromLatin1(r.tipo == u"c" ? kContoClienti : r.tipo == u"f" ? kContoFornitori : kContoAgenti)] += m;
        if (r.tipo == u"s" && (dalPiano || perConto.count(pk)))
            (r.natura == u"p" ? a.patrimoniale : a.economico)[pk] = m;
    }
    a.totaliP = totali(a.patrimoniale);
    a.totaliE = totali(a.economico);
    return a;
}

bool uguali(const std::vector<RigaBilancio>& righe, const std::map<QString, Money>& attese, const char* nome)
{
    std::map<QString, Money> lette;
    for (const RigaBilancio& r : righe)
        if (r.conto != u"0")
            lette[r.conto] += r.importo;
    if (lette == attese)
        return true;
    std::fprintf(stderr, "%s: %zu rows, %zu expected\n", nome, lette.size(), attese.size());
    for (const auto& [k, m] : attese)
        if (!lette.count(k) || lette[k] != m)
            std::fprintf(stderr, "  %s: %.2f expected %.2f\n", qPrintable(k), lette.count(k) ? lette[k].toDouble() : 0.0,
                         m.toDouble());
    return false;
}

bool stessiTotali(const TotaliBilancio& a, const TotaliBilancio& b)
{
    return a.positivi == b.positivi && a.negativi == b.negativi && a.differenza == b.differenza;
}

void verifica(benchmark::State& state, FonteBilancio fonte, const EsitoBilancio& e)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const bool dalPiano = fonte == FonteBilancio::PianoConti;
    const Attese x = attese(sommeSqlite(a.file("mc"), "20051231").perConto, dalPiano);
    RigheBilancio r;
    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    const int s = dalPiano ? righeDaPiano(pc, r) : righeDaMovimenti(a.mc, pc, a.anno->anno, "20051231", r);
    state.counters["righe"] = double(r.patrimoniale.size() + r.economico.size());
    if (s != 0 || !uguali(r.patrimoniale, x.patrimoniale, "assets and liabilities")
        || !uguali(r.economico, x.economico, "profit and loss") || !stessiTotali(e.patrimoniale, x.totaliP)
        || !stessiTotali(e.economico, x.totaliE)) {
        state.SkipWithError("the balance sheet differs from the independent sums");
        return;
    }
    if (dalPiano)
        return;
    // The journal's print against the bare query's: the rows and the totals
    // of both statements.
    std::set<QString> conti;
    for (const auto* righe : {&r.patrimoniale, &r.economico})
        for (const RigaBilancio& riga : *righe)
            if (riga.conto != u"0")
                conti.insert(riga.conto);
    auto figure = [](double righe, const TotaliBilancio& p, const TotaliBilancio& c) {
        return Figure{righe, p.positivi.toDouble(), p.negativi.toDouble(), c.positivi.toDouble(), c.negativi.toDouble()};
    };
    stesseFigure(state, figure(double(conti.size()), e.patrimoniale, e.economico),
                 figure(double(x.patrimoniale.size() + x.economico.size()), x.totaliP, x.totaliE));
}

void Stampa(benchmark::State& state, FonteBilancio fonte)
{
    Ambiente& a = ambienteBench<Ambiente>();
    OpzioniBilancio o;
    o.fonte = fonte;
    o.data = kData;
    EsitoBilancio e;
    for (auto _ : state)
        e = stampaBilancio(o, contesto().archivi.archivio[kArchivioPc], a.mc);
    if (e.esito != EsitoStampa::Stampato) {
        state.SkipWithError("the print failed");
        return;
    }
    verifica(state, fonte, e);
}

void BilancioDaiMovimenti(benchmark::State& state) { Stampa(state, FonteBilancio::Movimenti); }
void BilancioDalPiano(benchmark::State& state) { Stampa(state, FonteBilancio::PianoConti); }

}  // namespace

BENCHMARK(SqliteSommeAllaData)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BilancioDaiMovimenti)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BilancioDalPiano)->Unit(benchmark::kMillisecond)->Iterations(5);
