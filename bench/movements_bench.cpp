// Stock movements of the working warehouse on the benchmark year with its
// article catalogue (100,000 articles in 3 warehouses) and 1,000,000
// movements of the year:
//   - a REGMOVM registration (the checks, the account and the article looked
//     up again, the movement under counter "mm" and its article, one unit),
//     each timed on its own, synchronous FULL (goal: median <= 5 ms), and the
//     same after 10,000 more registrations;
//   - a REGES change of the initial stock (goal: median <= 5 ms);
//   - the card's lookup, Up and Down (goal: under 100 ms each).
// The year is copied with its catalogue and movements, so the shared one
// stays as generated.
//
//   build/bench/movements_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/article_catalogue.h"
#include "bench/registrazioni_prova.h"
#include "core/context.h"
#include "warehouse/movimentimanuali.h"
#include "warehouse/schedamagazzino.h"

#include "core/archives.h"
#include "core/keys.h"
#include "core/money.h"
#include "warehouse/stock.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kArticoli = 100000;

// The data checked where it is cheap: the full article's movements (index 4)
// against its totals in warehouse 01.
void verificaArticoloPieno(const AnnoProva& anno, const QString& codice)
{
    ArchivioAperto mm, ma;
    mm.apri(nomeArchivio(anno.cartella, QStringLiteral("mm"), anno.anno, anno.azienda));
    ma.apri(nomeArchivio(anno.cartella, QStringLiteral("ma"), anno.anno, anno.azienda));
    RecMagazzino somma;
    int n = 0;
    RecMovimMagazzino m;
    QString iv, pk;
    for (int s = VmxGet(mm.h, 4, VmxFind, codice, iv, pk, m); s == VmxOk && iv == codice;
         s = VmxGet(mm.h, 4, VmxNext, QString(), iv, pk, m))
        if (m.magazzino == u"01") {
            applicamovimento(somma, m.tipo, m.quantita, m.valore);
            ++n;
        }
    RecMagazzino a;
    VmxGet(ma.h, 0, VmxFind, chiaveArticolo(1, codice), iv, pk, a);
    somma.esistenzainiziale = a.esistenzainiziale;
    somma.impegnato = a.impegnato;
    somma.ordinato = a.ordinato;
    ricalcolagiacenza(somma);
    const bool pari = a.carico == somma.carico && a.valorecarico == somma.valorecarico && a.scarico == somma.scarico
        && a.valorescarico == somma.valorescarico && a.resoclienti == somma.resoclienti
        && a.resofornitori == somma.resofornitori && a.esistenza == somma.esistenza;
    std::fprintf(stderr, "Article %s of warehouse 01: %d movements, totals %s\n", qPrintable(codice), n,
                 pari ? "match" : "DO NOT MATCH");
}

struct Ambiente : AmbienteBench {
    QString pieno;  // the article with 2,000 movements
    int registrati = 0;
    bool diecimila = false;
    Ambiente()
    {
        const AnnoProva& condiviso = annoProva();
        pieno = movimentiProva(condiviso).codicePieno;
        verificaArticoloPieno(condiviso, pieno);
        apriAnno(copiaAnno(condiviso));
        contesto().sessione.numeromagazzini = 3;
        contesto().sessione.codicemagazzino = QStringLiteral("02");
        contesto().sessione.mascheradata = QStringLiteral("__/__/2005");
    }
};
Ambiente& ambiente() { return ambienteBench<Ambiente>(); }

// A different article at each round, spread over the catalogue.
int articolo(int i) { return int((std::int64_t(i) * 7919 + 12345) % kArticoli); }

// A line as typed: loads from suppliers and unloads to customers in turn.
MovimentoManuale riga(int i)
{
    MovimentoManuale m;
    const bool carico = i % 2 == 0;
    m.tipo = carico ? TipoManuale::Carico : TipoManuale::Scarico;
    m.conto = carico ? QStringLiteral("Fornitore %1 S.p.A.").arg(1 + i % 150, 3, 10, QLatin1Char('0'))
                     : QStringLiteral("Cliente %1 S.r.l.").arg(1 + i % 200, 3, 10, QLatin1Char('0'));
    m.data = QStringLiteral("%1/06/2005").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    m.numerodocumento = QString::number(i);
    m.articolo = codiceArticoloProva(articolo(i));
    m.quantita = 1 + i % 9;
    m.prezzo = 12.5;
    m.sconti = {QStringLiteral("-10"), QStringLiteral("+2,5"), QString()};
    m.valore = valoreMovimento(m.prezzo, *m.quantita, m.sconti);
    return m;
}

void Registrazione(benchmark::State& state)
{
    Ambiente& a = ambiente();
    if (state.range(1) && !a.diecimila) {
        // 10,000 more first, not timed.
        for (int k = 0; k < 10000; ++k)
            if (!registraMovimentoManuale(riga(++a.registrati)).fatto()) {
                state.SkipWithError("a registration failed");
                return;
            }
        a.diecimila = true;
    }
    cronometra(state, [&a] { return riga(++a.registrati); },
               [](const MovimentoManuale& m) { return registraMovimentoManuale(m).fatto(); });
}
BENCHMARK(Registrazione)
    ->ArgNames({"n", "dopo_10000"})
    ->Args({50, 0})
    ->Args({50, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void EsistenzaIniziale(benchmark::State& state)
{
    ambiente();
    int i = 0;
    cronometra(state, [&i] { return ++i; },
               [](int k) { return cambiaEsistenzaIniziale(codiceArticoloProva(articolo(k)), k % 100).fatto(); });
}
BENCHMARK(EsistenzaIniziale)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// The card: 0 the lookup, 1 Down, 2 Up (each then shows the article found).
void Scheda(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const int passo = int(state.range(0));
    // The article with 2,000 movements of warehouse 01 among the others.
    const QString pieno = a.pieno;
    int i = 0;
    for (auto _ : state) {
        const QString codice = i++ % 2 ? pieno : codiceArticoloProva(articolo(i));
        QString trovato = codice;
        if (passo)
            trovato = codiceVicino(codice, passo == 1);
        const LetturaScheda l = leggiSchedaMagazzino(trovato);
        if (!l.trovato())
            state.SkipWithError("article not found");
        benchmark::DoNotOptimize(l.scheda.esistenza);
    }
}
BENCHMARK(Scheda)->ArgName("passo")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
