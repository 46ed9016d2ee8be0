// Bills of materials, component movements and production on the benchmark
// year with its article catalogue, 10,000 components, 5,000 bills (one of
// 500 rows) and 300,000 component movements:
//   - bills: the where-used search of the component of every fifth bill; the
//     500-row bill loaded into REGPROFI and into VISPROFI (goal: under 100 ms
//     each); its registration, synchronous FULL (goal: median <= 10 ms);
//   - movements: a load and an unload, each timed on its own (goal: median
//     <= 5 ms), again after 10,000 more; the listing of the day holding 1,000
//     movements (goal: under 100 ms); "&Elimina" of 500 of its rows (goal:
//     under 2 s);
//   - production with the product's load: a run of a 20-row bill (goal:
//     median <= 10 ms) and of the 500-row bill (goal: under 500 ms); VERPROD
//     of the 500-row bill (goal: under 100 ms);
//   - the sheet and the production order of the 500-row bill with prices,
//     into the preview's page model (goal: under 100 ms each).
// The year is copied with its data, so the shared one stays as generated.
//
//   build/bench/distintabase_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/componenti_generator.h"
#include "bench/print_bench_support.h"
#include "bench/registrazioni_prova.h"
#include "core/context.h"
#include "warehouse/distinte.h"
#include "warehouse/forms/distinta.h"
#include "warehouse/movimenticomponenti.h"
#include "warehouse/produzione.h"
#include "warehouse/reports/schedaprodotto.h"

#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

// The production check's answer is a message of every run: not shown.
class UiSenzaRisposte : public UiMuta {
public:
    void message(const QString& t, const QString& titolo, Icon i) override
    {
        if (i != Icon::Information)
            UiMuta::message(t, titolo, i);
    }
};

struct Ambiente : AmbienteBench {
    UiSenzaRisposte zitta;
    UscitaInMemoria uscita;
    const ComponentiProva* c = nullptr;
    QString data;  // a day of the year, "dd/mm/yyyy"
    int registrati = 0;
    Ambiente()
    {
        setUi(&zitta);
        const AnnoProva& condiviso = annoProva();
        c = &componentiProva(condiviso);
        const AnnoProva& a = copiaAnno(condiviso);
        // The copy has no stock movements yet: the product's load needs "mm".
        ArchivioAperto mm;
        if (mm.apri(archivio(QStringLiteral("mm"))) != VmxOk)
            creaArchivio(a.cartella, QStringLiteral("mm"), a.anno, a.azienda, 0);
        apriAnnoRegistrazioni(a, {"mm", "mp"});
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        contesto().sessione.numeromagazzini = 3;
        data = QStringLiteral("20/06/") + a.anno;
        impostaStampaBench(&uscita);
    }
    QString componente() { return codiceComponenteProva(int((std::int64_t(++registrati) * 7919 + 11) % 10000)); }
};

Ambiente& ambiente() { return ambienteBench<Ambiente>(); }

// ---- Bills ----------------------------------------------------------------------------

void Impiego(benchmark::State& state)
{
    Ambiente& a = ambiente();
    std::size_t righe = 0;
    for (auto _ : state) {
        const RicercaImpiego r = cercaImpiego(a.c->componenteDiffuso);
        if (r.stato != VmxOk || r.righe.empty())
            state.SkipWithError("no bill uses it");
        righe = r.righe.size();
    }
    state.counters["righe"] = double(righe);
}
BENCHMARK(Impiego)->Unit(benchmark::kMillisecond);

template <class Finestra, class Carica>
void CaricaFinestra(benchmark::State& state, Carica carica)
{
    Ambiente& a = ambiente();
    Finestra f;
    auto* codice = f.template findChild<QLineEdit*>(QStringLiteral("text1"));
    auto* elenco = f.template findChild<QListWidget*>(QStringLiteral("List1"));
    for (auto _ : state) {
        codice->setText(a.c->prodottoPieno);
        carica(f);
        if (elenco->count() != 500)
            state.SkipWithError("the bill is not whole");
    }
}
void CaricaREGPROFI(benchmark::State& state)
{
    CaricaFinestra<FinestraDistinta>(state, [](FinestraDistinta& f) { f.controllaProdotto(); });
}
void CaricaVISPROFI(benchmark::State& state)
{
    CaricaFinestra<FinestraVistaDistinta>(state, [](FinestraVistaDistinta& f) { f.cerca(); });
}
BENCHMARK(CaricaREGPROFI)->Unit(benchmark::kMillisecond);
BENCHMARK(CaricaVISPROFI)->Unit(benchmark::kMillisecond);

void RegistraDistinta500(benchmark::State& state)
{
    Ambiente& a = ambiente();
    DistintaCaricata d = caricaDistinta(a.c->prodottoPieno);
    int volta = 0;
    // Each time one quantity changes, so every registration writes.
    cronometra(
        state,
        [&d, &volta] {
            d.righe[std::size_t(volta % 500)].quantita += 1;
            ++volta;
            return d.righe;
        },
        [&a](const std::vector<RigaDistinta>& righe) { return registraDistinta(a.c->prodottoPieno, righe).fatto(); });
}
BENCHMARK(RegistraDistinta500)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- Component movements ------------------------------------------------------------

void Movimento(benchmark::State& state, TipoMovimentoComponente tipo)
{
    Ambiente& a = ambiente();
    cronometra(
        state,
        [&a, tipo] {
            MovimentoComponenteManuale m;
            m.tipo = tipo;
            m.data = a.data;
            m.codice = a.componente();
            m.quantita = 1.25;
            m.prezzo = 3.5;
            return m;
        },
        [](const MovimentoComponenteManuale& m) { return registraMovimentoComponenteManuale(m).fatto(); });
}
void Carico(benchmark::State& s) { Movimento(s, TipoMovimentoComponente::Carico); }
void Scarico(benchmark::State& s) { Movimento(s, TipoMovimentoComponente::Scarico); }

// 10,000 more movements, once, before the second round.
void Altri10000(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        Unit u;
        for (int i = 0; i < 10000; ++i)
            registramovimentocomponente(a.componente(), a.data, i % 3 == 2 ? TipoMovimentoComponente::Scarico
                                                                           : TipoMovimentoComponente::Carico,
                                        2, 1.5, kPosizioniCarico);
        if (u.commit() != 0)
            state.SkipWithError("the movements did not land");
    }
}
BENCHMARK(Carico)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Scarico)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Altri10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Carico)->Name("CaricoDopo10000")->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Scarico)->Name("ScaricoDopo10000")->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void ElencoGiorno(benchmark::State& state)
{
    Ambiente& a = ambiente();
    std::size_t righe = 0;
    for (auto _ : state) {
        const ElencoMovimentiComponenti e = elencaMovimentiComponenti(a.c->giornoPieno);
        if (e.stato != VmxOk)
            state.SkipWithError("the listing failed");
        righe = e.righe.size();
    }
    state.counters["righe"] = double(righe);
}
BENCHMARK(ElencoGiorno)->Unit(benchmark::kMillisecond);

// Every other row of the full day cancelled; 500 new movements of that day
// put back before the next round, untimed.
void Elimina500(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        state.PauseTiming();
        const ElencoMovimentiComponenti e = elencaMovimentiComponenti(a.c->giornoPieno);
        std::vector<QString> chiavi;
        for (std::size_t i = 0; i < e.righe.size() && chiavi.size() < 500; i += 2)
            chiavi.push_back(e.righe[i].chiave);
        state.ResumeTiming();
        if (annullaMovimentiComponenti(chiavi) != VmxOk)
            state.SkipWithError("the cancellation failed");
        state.PauseTiming();
        Unit u;
        for (std::size_t i = 0; i < chiavi.size(); ++i)
            registramovimentocomponente(a.componente(), a.c->giornoPieno, TipoMovimentoComponente::Carico, 1, 2,
                                        kPosizioniCarico);
        u.commit();
        state.ResumeTiming();
    }
}
BENCHMARK(Elimina500)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- Production ---------------------------------------------------------------------------

void Produci(benchmark::State& state, bool piena)
{
    Ambiente& a = ambiente();
    cronometra(
        state, [&a, piena] { return Produzione{piena ? a.c->prodottoPieno : a.c->prodottoMedio, 2.0, a.data, true}; },
        [](const Produzione& p) { return registraProduzione(p).fatto(); });
}
void Produzione20(benchmark::State& s) { Produci(s, false); }
void Produzione500(benchmark::State& s) { Produci(s, true); }
BENCHMARK(Produzione20)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Produzione500)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void Verifica500(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        const VerificaProduzione v = verificaProduzione(a.c->prodottoPieno);
        if (!v.risposta)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(v.unita);
    }
}
BENCHMARK(Verifica500)->Unit(benchmark::kMillisecond);

// ---- The sheet and the order ---------------------------------------------------------------

void Scheda500(benchmark::State& state, RichiestaSchedaProdotto::Tipo tipo)
{
    Ambiente& a = ambiente();
    RichiestaSchedaProdotto r;
    r.tipo = tipo;
    r.codice = a.c->prodottoPieno;
    r.quantita = 10;
    r.testoQuantita = QStringLiteral("10,00");
    r.valori = true;
    r.asterischi = true;
    int righe = 0;
    for (auto _ : state) {
        const EsitoSchedaProdotto e = stampaSchedaProdottoInUso(r, true);
        if (e.esito != EsitoSchedaProdotto::Stampato)
            state.SkipWithError("nothing printed");
        righe = e.righe;
    }
    state.counters["righe"] = righe;
}
void SchedaProdotto500(benchmark::State& s) { Scheda500(s, RichiestaSchedaProdotto::Tipo::Scheda); }
void Commessa500(benchmark::State& s) { Scheda500(s, RichiestaSchedaProdotto::Tipo::Commessa); }
BENCHMARK(SchedaProdotto500)->Unit(benchmark::kMillisecond);
BENCHMARK(Commessa500)->Unit(benchmark::kMillisecond);

}  // namespace
