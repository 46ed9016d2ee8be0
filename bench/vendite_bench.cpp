// Sales registrations on the benchmark year (about 825,000 journal lines over
// 500 accounts) with 100,000 "iv" and 100,000 "ic" lines over 9 registers:
//   - an invoice of 4 journal lines, 1 register line, 3 "tt" rows and 2 due
//     dates, synchronous FULL, each timed on its own (goal: median <= 5 ms);
//   - a 2-row receipt likewise (goal: median <= 5 ms);
//   - both again after 10,000 more invoices (same goals);
//   - a receipt whose number was taken after the check, the next 10,000 taken
//     too: the first free one found under the lock (goal: under 100 ms);
//   - the checks of "&Registra" (every look-up a box makes when left, and
//     more: goal under 100 ms).
// The writes go into a copy of the year, so the shared year stays as
// generated.
//
//   build-bench/bench/vendite_bench

#include "bench/bench_ui.h"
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
#include "registrations/vendite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kCliente = QStringLiteral("Cliente 001 S.r.l.");  // 00015
const QString kCondizione = QStringLiteral("Ricevuta bancaria 30/60 gg. f.m.");

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

ParametriAnnoIva parametriIva()
{
    ParametriAnnoIva p;
    p.righeVendite = 100000;
    p.righeCorrispettivi = 100000;
    p.righeAcquisti = 100000;
    return p;
}

void contatore(const QString& nome, std::int32_t numero)
{
    RecProgressivi r;
    r.numero = numero;
    VmxPut(contesto().archivi.archivio[4], nome, r, VmxWrite);
}

struct Ambiente {
    UiMuta ui;
    QTemporaryDir dir;
    AnnoProva anno;
    int prossimaFattura = 90000;
    int prossimaRicevuta = 90000;
    int registroConflitto = 3;
    Ambiente()
    {
        setUi(&ui);
        const AnnoProva& base = annoProva();
        annoIva(base, parametriIva());
        anno = copiaAnnoProva(base, dir.path() + QLatin1Char('/'));
        apriAnnoProva(anno);
        AnnoIva iva;
        iva.cartella = anno.cartella;
        apriCodiciIvaProva(iva);
        contesto().sessione.annolavoro = anno.anno;
        contesto().sessione.mascheradata = QStringLiteral("__/__/") + anno.anno;
        for (const char* c : {"iv", "ic", "dati", "scaclird", "scaclitr"}) {
            QString iv, pk;
            RecProgressivi r;
            if (VmxGet(contesto().archivi.archivio[4], 0, VmxFind, QString::fromLatin1(c), iv, pk, r) != VmxOk)
                contatore(QString::fromLatin1(c), 0);
        }
        for (int r = 1; r <= 9; ++r)
            contatore(QStringLiteral("co%1").arg(r), 0);
        condizionePagamento();
    }

    // Terms of two bank receipts for the customer.
    void condizionePagamento()
    {
        ArchivioAperto cpag;
        const QString nome = nomeArchivio(anno.cartella, QStringLiteral("cpag"), anno.anno, anno.azienda);
        if (cpag.apri(nome) != VmxOk) {
            creaArchivio(anno.cartella, QStringLiteral("cpag"), anno.anno, anno.azienda, 0);
            cpag.apri(nome);
        }
        RecCodiciPag c;
        c.descrizione = kCondizione;
        c.tipopagamento = QStringLiteral("rb");
        c.numerorate = 2;
        c.primarata = 1;
        c.giornoscadenza = 30;
        VmxPut(cpag.h, QStringLiteral("0001"), c, VmxWrite);
        RecPianoConti conto;
        QString iv, pk;
        const VmxHandle pc = contesto().archivi.archivio[1];
        if (VmxGet(pc, 0, VmxFind, QStringLiteral("00015"), iv, pk, conto) == VmxOk) {
            conto.condizionepagamento = kCondizione;
            VmxPut(pc, QStringLiteral("00015"), conto, VmxWrite);
        }
    }

    Vendita fattura()
    {
        Vendita v;
        v.tipo = TipoVendita::Fattura;
        v.annolavoro = anno.anno;
        v.dataregistrazione = QStringLiteral("30/12/") + anno.anno;
        v.datadocumento = v.dataregistrazione;
        v.numerodocumento = QString::number(prossimaFattura++);
        v.descrizione = QStringLiteral("Fattura vendita");
        v.parte = kCliente;
        v.registro = QStringLiteral("1");
        v.totale = {QStringLiteral("2.400,00"), 2400};
        v.righe[0] = {QStringLiteral("Ricavi di vendita 1"), {QStringLiteral("1.000,00"), 1000}, QStringLiteral("20"),
                      {QStringLiteral("200,00"), 200}};
        v.righe[1] = {QStringLiteral("Ricavi di vendita 2"), {QStringLiteral("500,00"), 500}, QStringLiteral("20"),
                      {QStringLiteral("100,00"), 100}};
        v.righe[2] = {QStringLiteral("Ricavi di vendita 1"), {QStringLiteral("500,00"), 500}, QStringLiteral("20"),
                      {QStringLiteral("100,00"), 100}};
        return v;
    }

    Vendita ricevuta(const QString& registro, int numero)
    {
        Vendita v;
        v.tipo = TipoVendita::Corrispettivo;
        v.annolavoro = anno.anno;
        v.dataregistrazione = QStringLiteral("30/12/") + anno.anno;
        v.datadocumento = v.dataregistrazione;
        v.numerodocumento = QString::number(numero);
        v.descrizione = QStringLiteral("Corrispettivo");
        v.parte = QStringLiteral("Cassa");
        v.registro = registro;
        v.totale = {QStringLiteral("130,00"), 130};
        v.righe[0] = {QStringLiteral("Ricavi di vendita 1"), {QStringLiteral("100,00"), 100}, QStringLiteral("20"),
                      {QStringLiteral("20,00"), 20}};
        v.righe[1] = {QStringLiteral("Ricavi di vendita 2"), {QStringLiteral("10,00"), 10}, QStringLiteral("E"), {}};
        return v;
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

template <class Fai>
void cronometra(benchmark::State& state, Fai fai)
{
    std::vector<double> ms;
    const int n = int(state.range(0));
    for (auto _ : state) {
        ms.clear();
        for (int k = 0; k < n; ++k) {
            QElapsedTimer c;
            c.start();
            const bool ok = fai();
            ms.push_back(double(c.nsecsElapsed()) / 1e6);
            if (!ok) {
                state.SkipWithError("a registration failed");
                return;
            }
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms"] = mediana(ms);
}

bool unaFattura()
{
    const EsitoVendita e = registraVendita(ambiente().fattura());
    return e.registrato() && e.righe.size() == 4 && e.righeIva.size() == 1 && e.immagini.size() == 3;
}

bool unaRicevuta()
{
    Ambiente& a = ambiente();
    const EsitoVendita e = registraVendita(a.ricevuta(QStringLiteral("2"), a.prossimaRicevuta++));
    return e.registrato() && e.righe.size() == 4;
}

void Fattura(benchmark::State& state) { cronometra(state, unaFattura); }
void Ricevuta2Righe(benchmark::State& state) { cronometra(state, unaRicevuta); }

// 10,000 more invoices, untimed, then the two again.
void Dopo10000(benchmark::State& state)
{
    for (int k = 0; k < 10000; ++k)
        if (!unaFattura()) {
            state.SkipWithError("a registration failed");
            return;
        }
    std::vector<double> fatture, ricevute;
    for (auto _ : state) {
        for (int k = 0; k < int(state.range(0)); ++k) {
            QElapsedTimer c;
            c.start();
            const bool f = unaFattura();
            fatture.push_back(double(c.nsecsElapsed()) / 1e6);
            c.restart();
            const bool r = unaRicevuta();
            ricevute.push_back(double(c.nsecsElapsed()) / 1e6);
            if (!f || !r) {
                state.SkipWithError("a registration failed");
                return;
            }
        }
        state.SetIterationTime(std::accumulate(fatture.begin(), fatture.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms_fattura"] = mediana(fatture);
    state.counters["mediana_ms_ricevuta"] = mediana(ricevute);
}

// Register r's numbers 50001..60001 taken: 50001 after the check, so the
// unit meets the clash and walks to 60002.
void ConflittoRicevuta(benchmark::State& state)
{
    Ambiente& a = ambiente();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        const QString registro = QString::number(a.registroConflitto++);
        ArchivioAperto ic;
        ic.apri(nomeArchivio(a.anno.cartella, QStringLiteral("ic"), a.anno.anno, a.anno.azienda));
        auto riga = [&](int numero, int chiave) {
            RecIvaCorrispettivi r;
            r.numero = numeroRegistro(numero, 5);
            r.registro = registro;
            r.registronumero = registro + r.numero;
            VmxPut(ic.h, chiaveRegistro(chiave), r, VmxInsert);
        };
        const int base = 5000000 + 20000 * a.registroConflitto;
        {
            Unit u;
            for (int n = 50002; n <= 60001; ++n)
                riga(n, base + n - 50000);
            u.commit();
        }
        state.ResumeTiming();
        QElapsedTimer c;
        c.start();
        const EsitoVendita e = registraVendita(a.ricevuta(registro, 50001), [&] {
            Unit u;
            riga(50001, base);
            u.commit();
            c.restart();
        });
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (!e.registrato() || e.numero != 60002) {
            state.SkipWithError("the free number was not found");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

void Controlli(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const Vendita v = a.fattura();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        const RifiutoVendita r = controllaVendita(v);
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (r.rifiutato) {
            state.SkipWithError("the invoice was refused");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

}  // namespace

BENCHMARK(Fattura)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Ricevuta2Righe)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(ConflittoRicevuta)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Controlli)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(Dopo10000)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
