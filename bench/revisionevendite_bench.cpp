// Revision of a sales invoice on the sales registrations' data (the
// benchmark year, about 825,000 journal lines over 500 accounts, with
// 100,000 "iv" and 100,000 "ic" lines over 9 registers), its customer
// holding 5,000 more due-date items of other invoices ("st") besides the
// year's own:
//   - opening the revision of a 4-line invoice (goal: under 100 ms);
//   - its "&Registra" unchanged: the take-out, the due-date sweep and the
//     registration anew in one unit (goal: under 100 ms);
//   - the due-date sweep alone, inside a unit that is rolled back, with the
//     customer's items counted: it walks only that customer's items.
// The writes go into a copy of the year, so the shared year stays as
// generated.
//
//   build-bench/bench/revisionevendite_bench

#include "bench/ambiente.h"
#include "bench/rate_clienti.h"
#include "bench/registrazioni_prova.h"
#include "bench/vat_year.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "registrations/revisionevendite.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kCliente = QStringLiteral("Cliente 001 S.r.l.");  // 00015
const QString kChiaveCliente = QStringLiteral("00015");
const QString kCondizione = QStringLiteral("Ricevuta bancaria 30/60 gg. f.m.");
constexpr int kAltreVoci = 5000;

struct Ambiente : AmbienteBench {
    QString numero;  // the invoice under revision, as registered last
    Ambiente()
    {
        const AnnoProva& base = annoProva();
        annoIva(base, parametriRegistrazioni());
        const AnnoProva& anno = copiaAnno(base);
        apriAnnoRegistrazioni(anno, {"iv", "ic", "dati", "scaclird", "scaclitr"});
        condizionePagamento(anno, {QStringLiteral("0001"), kCondizione, QStringLiteral("rb"), 2, kChiaveCliente});
        // The customer's bank receipts of invoices 1..5000 of register 2.
        aggiungiRateClienti(anno, {QStringLiteral("st"), kAltreVoci, 1, kChiaveCliente, kAltreVoci, 20001, 60000000,
                                   QStringLiteral("2")});
        const EsitoVendita e = registraVendita(fattura());
        numero = e.numeroregistrazione;
    }

    Vendita fattura() const { return fatturaVenditaProva(*anno, kCliente, QStringLiteral("90000")); }
};

void ApreRevisione(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<double> ms;
    for (auto _ : state) {
        RevisioneVendita r;
        QElapsedTimer c;
        c.start();
        const int s = caricaRevisioneVendita(TipoVendita::Fattura, a.numero, r);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (s != 0 || r.caricata.registrazione.linee.size() != 4) {
            state.SkipWithError("the invoice was not loaded");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

void RegistraRevisione(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        RevisioneVendita r;
        if (caricaRevisioneVendita(TipoVendita::Fattura, a.numero, r) != 0) {
            state.SkipWithError("the invoice was not loaded");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer c;
        c.start();
        const EsitoVendita e = registraRevisioneVendita(r);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (!e.registrato() || e.righe.size() != 4) {
            state.SkipWithError("the revision was not registered");
            return;
        }
        a.numero = e.numeroregistrazione;
    }
    state.counters["mediana_ms"] = mediana(ms);
}

// The sweep alone: the customer's items walked, the invoice's two found.
void SpazzaScadenze(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ScadenzeFattura f;
    f.conto = kChiaveCliente;
    f.riferimento = numeroConRegistro(QStringLiteral("1"), 90000);
    f.datadocumento = a.anno->anno + QStringLiteral("1230");
    std::vector<double> ms;
    int tolte = 0;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        bool saldata = false;
        Unit u;
        const int s = togliScadenzeFattura(f, saldata, tolte);
        u.rollback();
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (s != 0 || tolte != 2) {
            state.SkipWithError("the invoice's due dates were not found");
            return;
        }
    }
    int delCliente = 0;
    {
        ArchivioAperto st;
        st.apri(a.archivio(QStringLiteral("st")));
        RecScadClientiRb r;
        QString iv, pk;
        if (VmxGet(st.h, 3, VmxFind, kChiaveCliente, iv, pk, r) == VmxOk) {
            ++delCliente;
            scorri(st.h, 3, r, [&](const QString& valore, const QString&) {
                if (valore != kChiaveCliente)
                    return false;
                ++delCliente;
                return true;
            });
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
    state.counters["voci_cliente"] = delCliente;
}

}  // namespace

BENCHMARK(ApreRevisione)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(RegistraRevisione)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(SpazzaScadenze)->Unit(benchmark::kMillisecond)->Iterations(50);
