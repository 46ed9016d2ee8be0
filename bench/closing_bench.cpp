// The year-end registrations, each one unit with synchronous FULL (goal:
// each under 1 s on the benchmark year, the big closing under 10 s):
//   - CHE and CHP on a copy of the benchmark year (about 350 balance-sheet
//     accounts and 140 income accounts with balances), undone by the
//     journal revision's year-end undo between runs (not timed);
//   - BAP in the year opened after it (nuovoAnno), undone the same way;
//   - CHP over 10,000 postable accounts with balances (20,000 lines, every
//     posting on three levels) in a company of its own;
//   - the update of opening balances from the benchmark year into the year
//     after it (goal: under 3 s), and over 10,000 accounts in both years.
//
//   build-bench/bench/closing_bench

#include "bench/ambiente.h"
#include "bench/year_generator.h"
#include "company/newcompany.h"
#include "company/newyear.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "ledger/revision.h"
#include "yearend/closing.h"
#include "yearend/openingbalances.h"

#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

void voce(const QString& chiave, const QString& tipo, const QString& descrizione, const QString& mastro,
          const QString& conto, const QString& natura, double saldo)
{
    RecPianoConti r;
    r.tipo = tipo;
    r.descrizione = descrizione;
    r.mastro = mastro;
    r.conto = conto;
    r.natura = natura;
    r.saldo = saldo;
    r.saldoiniziale = saldo;
    impostaChiaviConto(r, chiave);
    VmxPut(contesto().archivi.archivio[kArchivioPc], chiave, r, VmxWrite);
}

void ctVuoto()
{
    ArchivioAperto ct;
    apriAnnoCorrente(ct, QStringLiteral("ct"), kArchivioCt, 0);
    VmxPut(ct.h, QStringLiteral("1"), RecCt{}, VmxWrite);
}

// The benchmark year copied, with the two transit accounts; the year after
// it opened from it, with its own.
struct Ambiente : AmbienteBench {
    AnnoProva dopo;
    Ambiente()
    {
        const AnnoProva& a = apriAnno(copiaAnno());
        voce(QStringLiteral("00601"), QStringLiteral("s"), QStringLiteral("Profitti e perdite"), QStringLiteral("00004"),
             QStringLiteral("00009"), QStringLiteral("e"), 0);
        voce(QStringLiteral("00602"), QStringLiteral("s"), QStringLiteral("Bilancio di chiusura"), QStringLiteral("00003"),
             QStringLiteral("00008"), QStringLiteral("p"), 0);
        ctVuoto();
        chiudiAnnoProva();
        nuovoAnno(a.cartella, a.azienda, a.anno, annoSuccessivo(a.anno));
        dopo = a;
        dopo.anno = annoSuccessivo(a.anno);
        apriAnnoProva(dopo);
        voce(QStringLiteral("00603"), QStringLiteral("s"), QStringLiteral("Bilancio di apertura"), QStringLiteral("00003"),
             QStringLiteral("00008"), QStringLiteral("p"), 0);
        ctVuoto();
        chiudiAnnoProva();
    }
    // Makes `x` the working year.
    void apri(const AnnoProva& x) { apriAnnoProva(x); }
};

// Registers the variant, times it, undoes it untimed; the working year set by the caller.
void Registrazione(benchmark::State& state, const VarianteChiusura& v, const QString& transito, const QString& data)
{
    int righe = 0;
    for (auto _ : state) {
        const EsitoChiusura e = registraChiusura(v, data, QString(), transito);
        state.PauseTiming();
        if (e.esito != EsitoChiusura::Registrata) {
            state.SkipWithError("not registered");
            break;
        }
        righe = e.righe;
        if (annullafineanno(e.numeroRegistrazione, QString::fromLatin1(v.tipo)) != EsitoAnnullamento::Annullato) {
            state.SkipWithError("not undone");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["righe"] = righe;
}

void AnnoDiProva(const VarianteChiusura& v, const QString& transito, benchmark::State& s)
{
    Ambiente& a = ambienteBench<Ambiente>();
    a.apri(*a.anno);
    Registrazione(s, v, transito, QStringLiteral("31/12/") + a.anno->anno);
    chiudiAnnoProva();
}
void ChiusuraContiEconomici(benchmark::State& s) { AnnoDiProva(kChiusuraEconomici, QStringLiteral("Profitti e perdite"), s); }
void ChiusuraContiPatrimoniali(benchmark::State& s)
{
    AnnoDiProva(kChiusuraPatrimoniali, QStringLiteral("Bilancio di chiusura"), s);
}
void BilancioApertura(benchmark::State& s)
{
    Ambiente& a = ambienteBench<Ambiente>();
    a.apri(a.dopo);
    Registrazione(s, kBilancioApertura, QStringLiteral("Bilancio di apertura"), QStringLiteral("02/01/") + a.dopo.anno);
    chiudiAnnoProva();
}

// 10,000 balance-sheet sub-accounts under one conto and mastro, in a
// company of its own.
struct Grande : AmbienteBench {
    AnnoProva g;
    Grande()
    {
        const QString cartella = dir.path() + QStringLiteral("/");
        creaArchiviAzienda(cartella, QStringLiteral("GR"), QStringLiteral("2005"));
        g.cartella = cartella;
        g.azienda = QStringLiteral("GR");
        apriAnnoProva(g);
        Unit u;
        voce(QStringLiteral("00100"), QStringLiteral("m"), QStringLiteral("Attivo"), QString(), QString(),
             QStringLiteral("p"), 0);
        voce(QStringLiteral("00101"), QStringLiteral("cc"), QStringLiteral("Crediti"), QStringLiteral("00100"), QString(),
             QStringLiteral("p"), 0);
        voce(QStringLiteral("00102"), QStringLiteral("s"), QStringLiteral("Bilancio di chiusura"), QStringLiteral("00100"),
             QStringLiteral("00101"), QStringLiteral("p"), 0);
        for (int i = 0; i < 10000; ++i)
            voce(chiaveConto(1000 + i), QStringLiteral("s"), QStringLiteral("Credito %1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("00100"), QStringLiteral("00101"), QStringLiteral("p"), 10 + i % 7);
        u.commit();
        ctVuoto();
    }
};

// Each case its own company: once the update has opened the year after,
// the closing would refuse the date.
struct GrandeChiusura : Grande {};
struct GrandeAggiornamento : Grande {};

void ChiusuraDiecimilaConti(benchmark::State& state)
{
    apriAnnoProva(ambienteBench<GrandeChiusura>().g);
    Registrazione(state, kChiusuraPatrimoniali, QStringLiteral("Bilancio di chiusura"), QStringLiteral("31/12/2005"));
    chiudiAnnoProva();
}

// The update in `dopo`, the year after the one it takes over from.
void Aggiornamento(benchmark::State& state, const AnnoProva& dopo)
{
    apriAnnoProva(dopo);
    impostaAnnoPrecedente();
    for (auto _ : state)
        if (aggiornaSaldiIniziali(false) != EsitoAggiornamentoSaldi::Aggiornato) {
            state.SkipWithError("not updated");
            break;
        }
    chiudiAnnoProva();
}

void AggiornamentoSaldiIniziali(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    Aggiornamento(state, a.dopo);
}

void AggiornamentoDiecimilaConti(benchmark::State& state)
{
    Grande& g = ambienteBench<GrandeAggiornamento>();
    chiudiAnnoProva();
    static const bool aperto = nuovoAnno(g.g.cartella, g.g.azienda, g.g.anno, annoSuccessivo(g.g.anno)).esito
                               == EsitoNuovoAnno::Creato;
    if (!aperto) {
        state.SkipWithError("the year after could not be opened");
        return;
    }
    AnnoProva dopo = g.g;
    dopo.anno = annoSuccessivo(g.g.anno);
    Aggiornamento(state, dopo);
}

}  // namespace

BENCHMARK(AggiornamentoSaldiIniziali)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AggiornamentoDiecimilaConti)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ChiusuraContiEconomici)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChiusuraContiPatrimoniali)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BilancioApertura)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChiusuraDiecimilaConti)->Unit(benchmark::kMillisecond)->Iterations(3);
