// The VAT settlement on the benchmark year's VAT lines (bench/vat_year.h,
// sized here: 180,000 sales, 120,000 purchase and 30,000 receipts lines over
// 9 registers, 12 months and 20 codes; 2,000 customers and 1,000 suppliers,
// one in ten without VAT number): the settlement of a quarter, the position
// of a month, the ventilated settlement of a quarter, the year's settlement
// (with and without ventilation) and one register's quarter, each in the same
// run as the bare SQLite statements on the same ".isd" files
// (goal: within 2x of them).
//
//   build-bench/bench/liquidazione_bench

#include "bench/ambiente.h"
#include "bench/print_bench_support.h"
#include "bench/vat_year.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "vat/settlement.h"
#include "vat/settlementprint.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

ParametriAnnoIva parametriLiquidazione()
{
    ParametriAnnoIva p;
    p.righeVendite = 180000;
    p.righeAcquisti = 120000;
    p.righeCorrispettivi = 30000;
    p.codiciPerDocumento = 2;
    p.clientiAggiunti = 2000;
    p.fornitoriAggiunti = 1000;
    p.senzaPartitaIva = 10;
    p.codici.clear();
    // 20 codes: rates, exempt ones, one not deductible.
    const double aliquote[] = {20, 10, 4, 0, 20, 22, 5, 0, 0, 10, 20, 4, 0, 21, 19, 0, 20, 10, 0, 4};
    for (int i = 0; i < 20; ++i)
        p.codici.push_back({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), aliquote[i], i == 4 ? 100 : 0,
                            aliquote[i] == 0 ? QStringLiteral("Esente %1").arg(i) : QStringLiteral("Iva %1").arg(i)});
    return p;
}

struct Ambiente : AmbienteBench {
    UscitaInMemoria uscita;
    const AnnoIva* iva = nullptr;
    Ambiente()
    {
        iva = &annoIva(annoProva(), parametriLiquidazione());
        apriAnno();
        apriCodiciIvaProva(*iva);
        impostaStampaBench(&uscita);
    }
};

// A code's sums in one register, as the bare statement groups them.
struct GruppoIva {
    QByteArray codice;
    Money imponibile, iva;
};

sqlite3_stmt* prepara(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    return st;
}

// The bare statement of one register: the sums by code of the chosen lines
// (all of them when `dove` is empty).
std::vector<GruppoIva> gruppi(const QByteArray& file, const char* dove)
{
    const QByteArray filtro = *dove ? QByteArray(" WHERE ") + dove : QByteArray();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = prepara(db, "SELECT codiva, SUM(imponibile), SUM(importoiva) FROM records" + filtro + " GROUP BY codiva");
    std::vector<GruppoIva> g;
    while (sqlite3_step(st) == SQLITE_ROW)
        g.push_back({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                     Money::fromDouble(sqlite3_column_double(st, 1)), Money::fromDouble(sqlite3_column_double(st, 2))});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return g;
}

// The VAT of the chosen lines of one register, whatever their code.
Money ivaNuda(const QByteArray& file, const char* dove)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = prepara(db, QByteArray("SELECT SUM(importoiva) FROM records WHERE ") + dove);
    const Money t = sqlite3_step(st) == SQLITE_ROW ? Money::fromDouble(sqlite3_column_double(st, 0)) : Money();
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

// A code of the generated year.
const CodiceIvaProva* codiceProva(const Ambiente& a, const QByteArray& codice)
{
    for (const CodiceIvaProva& c : a.iva->parametri.codici)
        if (c.codice.toUtf8() == codice)
            return &c;
    return nullptr;
}

// Of one register: the codes with an amount, the taxable and the VAT.
void aggiungiGruppi(Figure& f, const std::vector<GruppoIva>& g)
{
    int n = 0;
    Money imponibile, iva;
    for (const GruppoIva& x : g) {
        n += !x.imponibile.isZero() || !x.iva.isZero();
        imponibile += x.imponibile;
        iva += x.iva;
    }
    f.insert(f.end(), {double(n), imponibile.toDouble(), iva.toDouble()});
}

// The same of the settlement's slots.
void aggiungiSlot(Figure& f, const SommeSlot& s)
{
    int n = 0;
    Money imponibile, iva;
    for (size_t i = 0; i < s.imponibile.size(); ++i) {
        n += !s.imponibile[i].isZero() || !s.iva[i].isZero();
        imponibile += s.imponibile[i];
        iva += s.iva[i];
    }
    f.insert(f.end(), {double(n), imponibile.toDouble(), iva.toDouble()});
}

// The ventilation base's codes: purchases on deductible codes with a rate
// and a taxable above 0.
double codiciVentilati(const Ambiente& a, const std::vector<GruppoIva>& base)
{
    int n = 0;
    for (const GruppoIva& x : base) {
        const CodiceIvaProva* c = codiceProva(a, x.codice);
        n += c && c->aliquota > 0 && c->indetraibile == 0 && x.imponibile.raw() > 0;
    }
    return n;
}

// The bare statements of a settlement over the lines `dove` (every line when
// empty), the ventilation base over `base`: purchases, sales, then receipts
// or the base's codes.
Figure liquidazioneNuda(const Ambiente& a, const char* dove, bool ventilazione, const char* base)
{
    Figure f;
    aggiungiGruppi(f, gruppi(a.file("ia"), dove));
    aggiungiGruppi(f, gruppi(a.file("iv"), dove));
    if (ventilazione)
        f.push_back(codiciVentilati(a, gruppi(a.file("ia"), base)));
    else
        aggiungiGruppi(f, gruppi(a.file("ic"), dove));
    return f;
}

// The same of the settlement.
Figure figureLiquidazione(const Liquidazione& l)
{
    Figure f;
    aggiungiSlot(f, l.acquisti);
    aggiungiSlot(f, l.vendite);
    if (l.richiesta.ventilazione)
        f.push_back(double(l.ventilazione.size()));
    else if (l.richiesta.corrispettivi == Corrispettivi::SoloIva)
        f.push_back(l.ivacorrispettivi.toDouble());
    else
        aggiungiSlot(f, l.corrispettivi);
    return f;
}

const char* const kTrimestre = "mese IN ('04','05','06')";
const char* const kBaseTrimestre = "mese IN ('01','02','03','04','05','06')";
const char* const kRegistro = "registro = '3' AND mese IN ('04','05','06')";

Figure trimestreNudo(const Ambiente& a, bool ventilazione)
{
    return liquidazioneNuda(a, kTrimestre, ventilazione, kBaseTrimestre);
}
Figure annoNudo(const Ambiente& a, bool ventilazione) { return liquidazioneNuda(a, "", ventilazione, ""); }
Figure registroNudo(const Ambiente& a)
{
    Figure f;
    aggiungiGruppi(f, gruppi(a.file("ia"), kRegistro));
    aggiungiGruppi(f, gruppi(a.file("iv"), kRegistro));
    f.push_back(ivaNuda(a.file("ic"), kRegistro).toDouble());
    return f;
}

// The month's position: deductible purchase VAT, sales and receipts VAT.
Figure situazioneNuda(const Ambiente& a)
{
    const char* mese = "mese IN ('06')";
    Money acquisti, vendite, corrispettivi;
    for (const GruppoIva& x : gruppi(a.file("ia"), mese))
        if (const CodiceIvaProva* c = codiceProva(a, x.codice); c && c->indetraibile == 0)
            acquisti += x.iva;
    for (const GruppoIva& x : gruppi(a.file("iv"), mese))
        vendite += x.iva;
    for (const GruppoIva& x : gruppi(a.file("ic"), mese))
        corrispettivi += x.iva;
    return {acquisti.toDouble(), vendite.toDouble(), corrispettivi.toDouble()};
}

// Computes and lays out the settlement `r` asks for, once per iteration; then
// its figures against the bare statements' `nuda`.
void Liquida(benchmark::State& state, RichiestaLiquidazione r, bool ventilazione, Figure (*nuda)(const Ambiente&))
{
    const Ambiente& a = ambienteBench<Ambiente>();
    r.ventilazione = ventilazione;
    r.importoCorrispettivi = Money::fromUnits(r.tuttoLAnno ? 1000000 : 250000);
    Liquidazione l;
    for (auto _ : state) {
        l = calcolaLiquidazioneInUso(r);
        TestiLiquidazione t;
        t.anno = QStringLiteral("2005");
        benchmark::DoNotOptimize(righeLiquidazione(l, t));
        if (l.stato != VmxOk)
            state.SkipWithError("settlement failed");
    }
    stesseFigure(state, figureLiquidazione(l), nuda(a));
}
void LiquidaTrimestre(benchmark::State& s)
{
    Liquida(s, richiestaPeriodica(true, 2), false, [](const Ambiente& a) { return trimestreNudo(a, false); });
}
void LiquidaTrimestreVentilato(benchmark::State& s)
{
    Liquida(s, richiestaPeriodica(true, 2), true, [](const Ambiente& a) { return trimestreNudo(a, true); });
}
void LiquidaAnno(benchmark::State& s)
{
    Liquida(s, richiestaAnnuale(), false, [](const Ambiente& a) { return annoNudo(a, false); });
}
void LiquidaAnnoVentilato(benchmark::State& s)
{
    Liquida(s, richiestaAnnuale(), true, [](const Ambiente& a) { return annoNudo(a, true); });
}
void LiquidaRegistroTrimestre(benchmark::State& s)
{
    Liquida(s, richiestaRegistro(true, 2, QStringLiteral("3")), false, registroNudo);
}

void SituazioneMese(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    SituazioneIva p;
    for (auto _ : state) {
        p = calcolaSituazioneInUso(false, 6);
        benchmark::DoNotOptimize(p.risultato);
        if (p.stato != VmxOk)
            state.SkipWithError("position failed");
    }
    stesseFigure(state, {p.ivaacquisti.toDouble(), p.ivavendite.toDouble(), p.ivacorrispettivi.toDouble()},
                 situazioneNuda(a));
}

void SqlLiquidazione(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state)
        benchmark::DoNotOptimize(trimestreNudo(a, false));
}
void SqlLiquidazioneVentilata(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state)
        benchmark::DoNotOptimize(trimestreNudo(a, true));
}
void SqlSituazioneMese(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state)
        benchmark::DoNotOptimize(situazioneNuda(a));
}
void SqlLiquidazioneAnno(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state)
        benchmark::DoNotOptimize(annoNudo(a, false));
}
void SqlLiquidazioneAnnoVentilata(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state)
        benchmark::DoNotOptimize(annoNudo(a, true));
}
void SqlRegistroTrimestre(benchmark::State& state)
{
    const Ambiente& a = ambienteBench<Ambiente>();
    for (auto _ : state)
        benchmark::DoNotOptimize(registroNudo(a));
}

}  // namespace

BENCHMARK(LiquidaTrimestre)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazione)->Unit(benchmark::kMillisecond);
BENCHMARK(SituazioneMese)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlSituazioneMese)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaTrimestreVentilato)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazioneVentilata)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaAnno)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazioneAnno)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaAnnoVentilato)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlLiquidazioneAnnoVentilata)->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidaRegistroTrimestre)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlRegistroTrimestre)->Unit(benchmark::kMillisecond);
