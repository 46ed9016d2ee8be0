// The chart of accounts at 20,000 entries (500 of the chart proper, the
// rest customers and suppliers), built deterministically in a new company:
// the pickers and the F9 list as they open, the lookup of an account field,
// and the count of the entries below a mastro that the deletion makes.

#include "company/newcompany.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/records.h"
#include "ledger/chart.h"
#include "ledger/chartedit.h"
#include "ledger/pickers.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

using namespace lumera;

namespace {

constexpr int kVoci = 20000;
constexpr int kPianoProprio = 500;
constexpr int kUsati = 300;

// A name of two words made of letters, the same on every run.
QString nome(std::uint32_t& seme)
{
    static const char* const sillabe[] = {"ra", "mo", "ti", "ber", "lu", "ca", "sa", "ve", "no", "fi", "gal", "pe",
                                          "dor", "mi", "an", "tre", "zo", "bu", "ser", "la"};
    QString n;
    for (int parola = 0; parola < 2; ++parola) {
        seme = seme * 1103515245u + 12345u;
        const int lunghezza = 2 + int((seme >> 16) % 3);
        QString p;
        for (int i = 0; i < lunghezza; ++i) {
            seme = seme * 1103515245u + 12345u;
            p += QLatin1String(sillabe[(seme >> 16) % 20]);
        }
        p[0] = p[0].toUpper();
        n += (parola ? QStringLiteral(" ") : QString()) + p;
    }
    return n.left(24);
}

struct Piano {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/lumera-bench-XXXXXX")};
    QString mastroGrande;  // the customers' mastro: 10,000 entries below it
    QString mastroProprio; // a mastro of the chart proper, 48 entries below it
    QString mastroVuoto;   // a mastro with nothing below it
    QString filtroCliente, filtroConto;
    QString cliente;  // a whole description, for the lookup

    Piano()
    {
        Contesto& c = contesto();
        c.sessione.cartelladati = dir.path() + QLatin1Char('/');
        c.sessione.annolavoro = QStringLiteral("2004");
        c.sessione.codiceazienda = QStringLiteral("AB");
        creaArchiviAzienda(c.sessione.cartelladati, QStringLiteral("AB"), QStringLiteral("2004"));
        apriarchivio(QStringLiteral("pc"));
        apriarchivio(QStringLiteral("pr"));
        const VmxHandle pc = c.archivi.archivio[kArchivioPc];
        std::uint32_t seme = 20040101;
        int chiave = 51;
        Unit unit;
        auto scrivi = [&](RecPianoConti r) {
            const QString k = chiaveConto(chiave++);
            impostaChiaviConto(r, k);
            VmxPut(pc, k, r, VmxInsert);
            return k;
        };
        // The chart proper: 22 predefined, then mastri of 8 conti of 5 sottoconti each.
        QString mastro, conto;
        for (int i = 22; i < kPianoProprio; ++i) {
            RecPianoConti r;
            r.descrizione = QStringLiteral("%1 %2").arg(nome(seme)).arg(i);
            r.natura = i % 2 ? QStringLiteral("p") : QStringLiteral("e");
            const int posto = (i - 22) % 49;
            if (posto == 0) {
                r.tipo = QStringLiteral("m");
                mastro = scrivi(r);
                if (mastroProprio.isEmpty())
                    mastroProprio = mastro;
            } else if (posto % 6 == 1) {
                r.tipo = QStringLiteral("cc");
                r.mastro = mastro;
                conto = scrivi(r);
            } else {
                r.tipo = QStringLiteral("s");
                r.mastro = mastro;
                r.conto = conto;
                scrivi(r);
                if (i == 250)
                    filtroConto = r.descrizione.left(4);
            }
        }
        for (int i = kPianoProprio; i < kVoci; ++i) {
            RecPianoConti r;
            r.tipo = i % 2 ? QStringLiteral("c") : QStringLiteral("f");
            r.descrizione = QStringLiteral("%1 %2").arg(nome(seme)).arg(i);
            r.citta = QStringLiteral("Milano");
            scrivi(r);
            if (i == kVoci / 2 + 1) {
                filtroCliente = r.descrizione.left(5);
                cliente = r.descrizione;
            }
        }
        RecPianoConti vuoto;
        vuoto.tipo = QStringLiteral("m");
        vuoto.natura = QStringLiteral("e");
        vuoto.descrizione = QStringLiteral("Mastro senza conti");
        mastroVuoto = scrivi(vuoto);
        RecProgressivi p;
        p.numero = chiave - 1;
        VmxPut(c.archivi.archivio[kArchivioPr], QStringLiteral("conto"), p, VmxWrite);
        unit.commit();

        apriff();
        for (int i = 0; i < kUsati; ++i) {
            RecFileFf f;
            f.utilizzi = i % 17;
            VmxPut(c.archivi.archivio[kArchivioFf], chiaveConto(600 + i * 61), f, VmxWrite);
        }
        chiudiff();
        mastroGrande = QString::fromLatin1(kMastroClienti);
    }
    ~Piano()
    {
        chiudiarchivio(QStringLiteral("pc"));
        chiudiarchivio(QStringLiteral("pr"));
        contesto() = Contesto{};
    }
};

Piano& piano()
{
    static std::unique_ptr<Piano> p = std::make_unique<Piano>();
    return *p;
}

void Picker(benchmark::State& state)
{
    Piano& p = piano();
    const int membro = int(state.range(0));
    const QString filtro = membro == 2 || membro == 7 ? p.filtroCliente : p.filtroConto;
    std::size_t righe = 0;
    for (auto _ : state) {
        const ElencoRicerca e = elencaRicerca(membro, filtro, 50, true, archivioPianoConti());
        righe = e.righe.size();
        benchmark::DoNotOptimize(e.selezionata);
    }
    state.counters["rows"] = double(righe);
}
BENCHMARK(Picker)->Arg(1)->Arg(2)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

void ListaPiuUsati(benchmark::State& state)
{
    piano();
    std::size_t righe = 0;
    for (auto _ : state) {
        const ElencoUsati e = elencaPiuUsati();
        righe = e.righe.size();
        benchmark::DoNotOptimize(e.selezionata);
    }
    state.counters["rows"] = double(righe);
}
BENCHMARK(ListaPiuUsati)->Unit(benchmark::kMillisecond);

// The deletion's check (stops at 2), on the mastro of the customers, on a
// mastro of the chart proper, and the whole count below the customers' mastro.
void ContoSottoMastro(benchmark::State& state)
{
    Piano& p = piano();
    const QString chiave = state.range(0) == 1 ? p.mastroProprio : p.mastroGrande;
    const int limite = state.range(0) == 2 ? 0 : 2;
    RecPianoConti voce;
    QString iv, pk;
    VmxGet(archivioPianoConti(), 0, VmxFind, chiave, iv, pk, voce);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = contaVociSotto(chiave, voce, limite));
    state.counters["entries"] = n;
}
BENCHMARK(ContoSottoMastro)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A mastro with nothing below it: what a deletion meets.
void ContoSottoMastroVuoto(benchmark::State& state)
{
    Piano& p = piano();
    RecPianoConti voce;
    QString iv, pk;
    VmxGet(archivioPianoConti(), 0, VmxFind, p.mastroVuoto, iv, pk, voce);
    for (auto _ : state)
        benchmark::DoNotOptimize(contaVociSotto(p.mastroVuoto, voce, 2));
}
BENCHMARK(ContoSottoMastroVuoto)->Unit(benchmark::kMillisecond);

void CercaConto(benchmark::State& state)
{
    Piano& p = piano();
    for (auto _ : state)
        benchmark::DoNotOptimize(cercaConto(p.cliente, kTipiRegistrabili).stato);
}
BENCHMARK(CercaConto)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
