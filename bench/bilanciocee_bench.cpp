// The EEC balance sheet over the benchmark year's chart (bench/year_generator.h):
// the 111 item lines mapped to its accounts, then
//   - the headless build into a sheet: goal under 100 ms;
//   - "Bi&lancio CEE" whole, a fresh sheet window shown with the sheet: goal
//     under 300 ms;
//   - checked each run: E80, E124 and E193 equal the sums of the mapped
//     balances worked out here on their own (absolute values, the funds
//     taken off, the charges negated), to the cent.
//
//   LUMERA_BENCH_DATA=<folder of the benchmark year> build/bench/bilanciocee_bench
//
// Only the chart is copied out of the year (with a new "ce"); the year itself
// is left as it is.

#include "bench/bench_ui.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/forms/registro.h"
#include "core/money.h"
#include "company/workarchive.h"
#include "shell/forms/mainwindow.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/registration.h"
#include "yearend/bilanciocee.h"
#include "yearend/forms/registration.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente {
    UiMuta ui;
    QTemporaryDir dir;
    std::map<int, Money> importi;  // line → absolute balance
    Ambiente()
    {
        setUi(&ui);
        const AnnoProva& a = annoProva();
        const QString cartella = dir.path() + QLatin1Char('/');
        const QString pc = nomeArchivio(a.cartella, QStringLiteral("pc"), a.anno, a.azienda);
        vmxCheckpoint(pc);
        QFile::copy(vmxFileName(pc), vmxFileName(nomeArchivio(cartella, QStringLiteral("pc"), a.anno, a.azienda)));
        creaArchivio(cartella, QStringLiteral("ce"), a.anno, a.azienda, 0);
        Contesto& c = contesto();
        c.sessione.cartelladati = cartella;
        c.sessione.codiceazienda = a.azienda;
        c.sessione.annolavoro = a.anno;
        c.sessione.impostaNomiMesi();
        apriarchivio(QStringLiteral("pc"));
        // The item lines over the chart's entries, in key order.
        std::vector<std::pair<QString, double>> conti;
        vmxLeggiCampi(c.archivi.archivio[kArchivioPc], 0, QString(), {QStringLiteral("descrizione"), QStringLiteral("saldo")},
                      [&](const VmxCampiLetti& r) {
                          if (!r.text(0).isEmpty())
                              conti.emplace_back(r.text(0), r.number(1));
                          return true;
                      });
        MappaturaCee m;
        size_t k = 0;
        for (int n = 1; n <= kRigheBilancioCee && !conti.empty(); ++n)
            if (!voceCee(n).titolo) {
                const auto& [nome, saldo] = conti[k++ % conti.size()];
                m[size_t(n - 1)] = nome;
                importi[n] = Money::fromDouble(std::abs(saldo));
            }
        registraMappaturaCee(m);
    }
    Money a(int n) const
    {
        auto it = importi.find(n);
        return it == importi.end() ? Money() : it->second;
    }
    Money somma(int da, int fino) const
    {
        Money s;
        for (int n = da; n <= fino; ++n)
            s += a(n);
        return s;
    }
    // The three results by the statutory lines, apart from the sheet.
    Money attivo() const
    {
        const Money bI = a(4) - a(5) + somma(6, 10);
        const Money bII = a(13) - a(14) + a(15) - a(16) + a(17) - a(18) + a(19) - a(20) + a(21);
        const Money bIII = a(25) + a(26) + a(27) - a(28) + somma(30, 35);
        return a(1) + bI + bII + bIII + somma(39, 43) + a(46) - a(47) + somma(48, 51) + somma(54, 58) + somma(61, 63)
               + somma(66, 67);
    }
    Money passivo() const { return somma(74, 82) + somma(85, 87) + a(89) + somma(92, 104) + somma(107, 108); }
    Money utile() const
    {
        const Money c = somma(142, 147) - a(148);
        const Money d = somma(151, 154) - somma(156, 158);
        const Money e = a(161) - a(162);
        return somma(115, 119) - somma(122, 139) + c + d + e;
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

bool alCentesimo(double cella, Money atteso) { return std::abs(cella - atteso.toDouble()) < 0.005; }

void controlla(benchmark::State& state, const ModelloFoglio& f, const Ambiente& a)
{
    if (!alCentesimo(f.CellNumber(80, 5), a.attivo()) || !alCentesimo(f.CellNumber(124, 5), a.passivo())
        || !alCentesimo(f.CellNumber(193, 5), a.utile()))
        state.SkipWithError("totals differ from the mapped balances");
}

void BM_Costruzione(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        ModelloFoglio f;
        costruisciBilancioCee(f);
        state.PauseTiming();
        controlla(state, f, a);
        state.ResumeTiming();
    }
    state.counters["voci"] = double(a.importi.size());
    state.counters["attivo"] = a.attivo().toDouble();
    state.counters["utile"] = a.utile().toDouble();
}
BENCHMARK(BM_Costruzione)->Unit(benchmark::kMillisecond);

void BM_VoceDiMenu(benchmark::State& state)
{
    Ambiente& a = ambiente();
    registraFinestreFoglio();
    registraFinestreFineAnno();
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().sceltaAzienda = [] { return true; };
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().fine = [] {};
    principale.show();
    const AzioneMenu mc15 = azioneRegistrata(QStringLiteral("mc15"));
    for (auto _ : state) {
        mc15();
        QApplication::processEvents();
        state.PauseTiming();
        Foglio* f = finestraFoglio();
        if (!f)
            state.SkipWithError("no sheet window");
        else
            controlla(state, f->modello(), a);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VoceDiMenu)->Unit(benchmark::kMillisecond);

}  // namespace
