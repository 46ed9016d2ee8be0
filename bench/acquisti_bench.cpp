// Purchase registrations on the benchmark year (about 825,000 journal lines
// over 500 accounts) with 100,000 "iv", "ic" and "ia" lines over 9 registers
// and 300,000 supplier items in "sf", 5,000 of them the invoice supplier's:
//   - a purchase invoice of 3 rows (deductible, non-deductible and exempt
//     VAT): 5 journal lines, 3 register lines, 3 "tt" rows and one due date,
//     synchronous FULL, each timed on its own (goal: median <= 5 ms), and
//     again after 10,000 more (same goal);
//   - an invoice whose protocol was taken after the check, the next 10,000
//     taken too: the question answered and the first free protocol found
//     under the lock (goal: under 100 ms);
//   - opening an invoice's revision and its "&Registra", the supplier's 5,000
//     items swept by index (goal: under 100 ms each).
// The year is copied and the VAT lines and items are written into the copy,
// so the shared year stays as generated.
//
//   build-bench/bench/acquisti_bench

#include "bench/ambiente.h"
#include "bench/generator_support.h"
#include "bench/registrazioni_prova.h"
#include "bench/vat_year.h"
#include "bench/year_generator.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "registrations/revisionevendite.h"
#include "registrations/vendite.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kFornitore = QStringLiteral("Fornitore 001 S.p.A.");  // 00215
const QString kChiaveFornitore = QStringLiteral("00215");
const QString kCondizione = QStringLiteral("Rimessa diretta 30 gg. f.m.");
constexpr int kRateFornitore = 5000;
constexpr int kRate = 300000;

// The highest protocol each purchase register "1".."9" holds.
std::array<int, 10> ultimiProtocolli(const AnnoProva& anno)
{
    std::array<int, 10> ultimi{};
    ArchivioAperto a;
    a.apri(nomeArchivio(anno.cartella, QStringLiteral("ia"), anno.anno, anno.azienda));
    vmxLeggiCampi(a.h, 11, QString(), {QStringLiteral("registroprotocollo")}, [&](const VmxCampiLetti& r) {
        const QString rp = r.text(0).trimmed();
        const int registro = rp.left(1).toInt();
        if (registro >= 1 && registro <= 9)
            ultimi[size_t(registro)] = std::max(ultimi[size_t(registro)], rp.mid(1).toInt());
        return true;
    });
    return ultimi;
}

// Supplier items far above the year's own keys: the first 5,000 the invoice
// supplier's (documents 900001.. of other dates), the rest over 20,000
// other suppliers, one a day from January, due 30 days later.
void aggiungiRateFornitori(const AnnoProva& anno)
{
    ArchivioAperto a;
    a.apri(nomeArchivio(anno.cartella, QStringLiteral("sf"), anno.anno, anno.azienda));
    const QDate inizio(anno.anno.toInt(), 1, 1);
    Scrittore w;
    for (int n = 0; n < kRate; ++n) {
        const bool delFornitore = n < kRateFornitore;
        RecScadFornitori r;
        r.fornitore = delFornitore ? kChiaveFornitore : chiaveConto(30001 + n % 20000);
        r.numerodocumento = numeroRegistro(delFornitore ? 900001 + n : n % 999999 + 1, 6);
        r.datadocumento = inizio.addDays(n % 300).toString(QStringLiteral("yyyyMMdd"));
        r.importo = 100;
        r.datascadenza = inizio.addDays(n % 300 + 30).toString(QStringLiteral("yyyyMMdd"));
        r.fornitorescadenza = r.fornitore + r.datascadenza;
        r.tipopagamento = QStringLiteral("rd");
        w.put(a.h, chiaveNumerata(50000000 + n), r);
    }
    w.fine();
}

struct Ambiente : AmbienteBench {
    std::array<int, 10> protocolli{};  // the last protocol taken, per register
    int documento = 0;
    bool altre10000 = false;
    int registroConflitto = 2;
    std::int64_t chiaveConflitto = 5000000;
    Ambiente()
    {
        const AnnoProva& anno = copiaAnno();
        annoIva(anno, parametriRegistrazioni());
        aggiungiRateFornitori(anno);
        apriAnnoRegistrazioni(anno, {"dati", "ia", "scafornrd"});
        protocolli = ultimiProtocolli(anno);
        for (int r = 1; r <= 9; ++r)
            contatore(QStringLiteral("prot%1").arg(r), protocolli[size_t(r)]);
        condizionePagamento(anno, {QStringLiteral("0002"), kCondizione, QStringLiteral("rd"), 1, kChiaveFornitore});
    }

    // The next invoice of `registro` (its next protocol, as the box proposes):
    // 1.000,00 at 20%, 100,00 non-deductible, 200,00 exempt.
    Vendita fattura(const QString& registro = QStringLiteral("1"))
    {
        Vendita v;
        v.tipo = TipoVendita::FatturaAcquisto;
        v.annolavoro = anno->anno;
        v.dataregistrazione = QStringLiteral("15/12/") + anno->anno;
        v.datadocumento = QStringLiteral("10/12/") + anno->anno;
        v.numerodocumento = QString::number(++documento);
        v.descrizione = QStringLiteral("Fattura acquisto");
        v.parte = kFornitore;
        v.registro = registro;
        v.protocollo = QString::number(++protocolli[size_t(registro.toInt())]);
        v.totale = {QStringLiteral("1.520,00"), 1520};
        v.righe[0] = {QStringLiteral("Costi per servizi 1"), {QStringLiteral("1.000,00"), 1000}, QStringLiteral("20"),
                      {QStringLiteral("200,00"), 200}};
        v.righe[1] = {QStringLiteral("Costi per servizi 2"), {QStringLiteral("100,00"), 100}, QStringLiteral("N"),
                      {QStringLiteral("20,00"), 20}};
        v.righe[2] = {QStringLiteral("Costi per servizi 1"), {QStringLiteral("200,00"), 200}, QStringLiteral("E"), {}};
        return v;
    }
};

bool unaFattura(const Vendita& v, EsitoVendita* esito = nullptr)
{
    const EsitoVendita e = registraVendita(v);
    if (esito)
        *esito = e;
    return e.registrato() && e.righe.size() == 5 && e.righeIva.size() == 3 && e.immagini.size() == 3;
}

void FatturaAcquisto(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().fattura(); }, [](const Vendita& v) { return unaFattura(v); });
}

// 10,000 more invoices, untimed and once per run, then the invoice again.
void Dopo10000(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    if (!a.altre10000) {
        a.altre10000 = true;
        for (int k = 0; k < 10000; ++k)
            if (!unaFattura(a.fattura())) {
                state.SkipWithError("a registration failed");
                return;
            }
    }
    FatturaAcquisto(state);
}

// A register's next 10,001 protocols taken, the first of them after the
// check, so the unit meets the clash, asks, and walks past the other 10,000.
// Registers 2..9 take turns, each round above the last.
void ConflittoProtocollo(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<double> ms;
    ArchivioAperto ia;
    ia.apri(a.archivio(QStringLiteral("ia")));
    for (auto _ : state) {
        state.PauseTiming();
        a.registroConflitto = a.registroConflitto % 9 + 1;
        if (a.registroConflitto < 2)
            a.registroConflitto = 2;
        const QString registro = QString::number(a.registroConflitto);
        int& ultimo = a.protocolli[size_t(a.registroConflitto)];
        const Vendita v = a.fattura(registro);  // takes ultimo + 1
        const int primo = ultimo;
        auto riga = [&](int numero) {
            RecIvaAcquisti r;
            r.protocollo = numeroRegistro(numero, 5);
            r.registro = registro;
            r.registroprotocollo = registro + r.protocollo;
            VmxPut(ia.h, chiaveRegistro(a.chiaveConflitto++), r, VmxInsert);
        };
        const bool ok = registraDopoConflitto(state, v, primo, riga, ms, "the free protocol was not found");
        ultimo = primo + 10001;
        if (!ok)
            return;
    }
    state.counters["mediana_ms"] = mediana(ms);
}

// An invoice registered (untimed), its revision opened, then its "&Registra"
// (each timed): the sweep walks the supplier's 5,000 items.
void Revisione(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<double> apertura, registra;
    for (auto _ : state) {
        state.PauseTiming();
        EsitoVendita e;
        if (!unaFattura(a.fattura(), &e)) {
            state.SkipWithError("a registration failed");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer c;
        c.start();
        RevisioneVendita r;
        const int caricata = caricaRevisioneVendita(TipoVendita::FatturaAcquisto, e.numeroregistrazione, r);
        apertura.push_back(double(c.nsecsElapsed()) / 1e6);
        c.restart();
        const EsitoVendita rivista = caricata == 0 ? registraRevisioneVendita(r) : EsitoVendita{};
        registra.push_back(double(c.nsecsElapsed()) / 1e6);
        if (!rivista.registrato() || rivista.numero != e.numero) {
            state.SkipWithError("the revision failed");
            return;
        }
    }
    state.counters["mediana_ms_apertura"] = mediana(apertura);
    state.counters["mediana_ms_registra"] = mediana(registra);
}

}  // namespace

BENCHMARK(FatturaAcquisto)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(ConflittoProtocollo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Revisione)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Dopo10000)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
