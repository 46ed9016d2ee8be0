// Sales registrations on the benchmark year (about 825,000 journal lines over
// 500 accounts) with 100,000 "iv" and 100,000 "ic" lines over 9 registers,
// 20,000 more customers and 300,000 of their instalments (150,000 in "sd",
// 150,000 in "st"):
//   - an invoice of 4 journal lines, 1 register line, 3 "tt" rows and 2 due
//     dates, synchronous FULL, each timed on its own (goal: median <= 5 ms);
//   - a 2-row receipt likewise (goal: median <= 5 ms);
//   - both again after 10,000 more invoices (same goals);
//   - a receipt whose number was taken after the check, the next 10,000 taken
//     too: the first free one found under the lock (goal: under 100 ms);
//   - each check a box makes when left, and all the checks of "&Registra"
//     (goal: under 100 ms each);
//   - the disk's own floor under a registration: one 4 KB page written and
//     synced in each of 7 files of the data folder in turn, as an invoice's
//     unit syncs its commit log and its 6 archives (mc, tt, iv, pr, pc, st)
//     with synchronous FULL. On a busy disk compare the invoice with it.
// The year is copied and the VAT lines, customers and instalments are
// written into the copy, so the shared year stays as generated. Every
// registration takes a number its register does not hold yet.
//
//   build-bench/bench/vendite_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/rate_clienti.h"
#include "bench/registrazioni_prova.h"
#include "bench/vat_year.h"
#include "bench/year_generator.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/printguards.h"
#include "registrations/vendite.h"
#include "vat/codiciiva.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <numeric>

using namespace lumera;
using namespace lumera::bench;

namespace {

const QString kNomeCliente = QStringLiteral("Cliente 001 S.r.l.");  // 00015
const QString kCondizione = QStringLiteral("Ricevuta bancaria 30/60 gg. f.m.");
constexpr int kClienti = 20000;
constexpr int kPrimoCliente = 1001;  // the added customers' first key

ParametriAnnoIva parametriIva()
{
    ParametriAnnoIva p;
    p.righeVendite = 100000;
    p.righeCorrispettivi = 100000;
    p.righeAcquisti = 0;  // the sales registrations never read them
    p.clientiAggiunti = kClienti;
    p.primoAggiunto = kPrimoCliente;
    return p;
}

struct Ambiente : AmbienteBench {
    std::array<int, 10> fatture{}, ricevute{};  // the last number taken, per register
    bool altre10000 = false;
    int registroConflitto = 2;
    std::int64_t chiaveConflitto = 5000000;
    Ambiente()
    {
        const AnnoProva& anno = copiaAnno();
        annoIva(anno, parametriIva());
        aggiungiRateClienti(anno, {QStringLiteral("sd"), 150000, kClienti, {}, 0, kPrimoCliente});
        aggiungiRateClienti(anno, {QStringLiteral("st"), 150000, kClienti, {}, 0, kPrimoCliente});
        apriAnnoRegistrazioni(anno, {"dati", "scaclird", "scaclitr"});
        fatture = ultimiNumeri(anno, QStringLiteral("iv"));
        ricevute = ultimiNumeri(anno, QStringLiteral("ic"));
        // The receipt counters where the year left them.
        for (int r = 1; r <= 9; ++r)
            contatore(QStringLiteral("co%1").arg(r), ricevute[size_t(r)]);
        condizionePagamento(anno, {QStringLiteral("0001"), kCondizione, QStringLiteral("rb"), 2, QStringLiteral("00015")});
    }

    // The next invoice of register 1, under a number the register does not hold.
    Vendita fattura() { return fatturaVenditaProva(*anno, kNomeCliente, QString::number(++fatture[1])); }

    Vendita ricevuta(const QString& registro, std::int64_t numero)
    {
        Vendita v;
        v.tipo = TipoVendita::Corrispettivo;
        v.annolavoro = anno->anno;
        v.dataregistrazione = QStringLiteral("30/12/") + anno->anno;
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

    // The next receipt of register 2, under the number the window proposes.
    Vendita ricevuta()
    {
        const std::int64_t n = numeroRicevutaProposto(QStringLiteral("2"));
        return ricevuta(QStringLiteral("2"), n);
    }
};

bool unaFattura(const Vendita& v)
{
    const EsitoVendita e = registraVendita(v);
    return e.registrato() && e.righe.size() == 4 && e.righeIva.size() == 1 && e.immagini.size() == 3;
}

bool unaRicevuta(const Vendita& v)
{
    const EsitoVendita e = registraVendita(v);
    return e.registrato() && e.righe.size() == 4 && e.numero == v.numerodocumento.toLongLong();
}

void Fattura(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().fattura(); }, unaFattura);
}

void Ricevuta2Righe(benchmark::State& state)
{
    cronometra(state, [] { return ambienteBench<Ambiente>().ricevuta(); }, unaRicevuta);
}

// 10,000 more invoices, untimed and once per run, then the two again.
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
    std::vector<double> fatture, ricevute;
    for (auto _ : state) {
        for (int k = 0; k < int(state.range(0)); ++k) {
            const Vendita f = a.fattura();
            QElapsedTimer c;
            c.start();
            const bool okf = unaFattura(f);
            fatture.push_back(double(c.nsecsElapsed()) / 1e6);
            const Vendita r = a.ricevuta();
            c.restart();
            const bool okr = unaRicevuta(r);
            ricevute.push_back(double(c.nsecsElapsed()) / 1e6);
            if (!okf || !okr) {
                state.SkipWithError("a registration failed");
                return;
            }
        }
        state.SetIterationTime(std::accumulate(fatture.begin(), fatture.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms_fattura"] = mediana(fatture);
    state.counters["mediana_ms_ricevuta"] = mediana(ricevute);
}

// A register's next 10,001 numbers taken, the first of them after the check,
// so the unit meets the clash and walks past the other 10,000. Registers
// 3..9 take turns, each round above the last.
void ConflittoRicevuta(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<double> ms;
    ArchivioAperto ic;
    ic.apri(a.archivio(QStringLiteral("ic")));
    for (auto _ : state) {
        state.PauseTiming();
        a.registroConflitto = a.registroConflitto % 9 + 1;
        if (a.registroConflitto < 3)
            a.registroConflitto = 3;
        const QString registro = QString::number(a.registroConflitto);
        int& ultimo = a.ricevute[size_t(a.registroConflitto)];
        const int primo = ultimo + 1;
        auto riga = [&](int numero) {
            RecIvaCorrispettivi r;
            r.numero = numeroRegistro(numero, 5);
            r.registro = registro;
            r.registronumero = registro + r.numero;
            VmxPut(ic.h, chiaveRegistro(a.chiaveConflitto++), r, VmxInsert);
        };
        const bool ok =
            registraDopoConflitto(state, a.ricevuta(registro, primo), primo, riga, ms, "the free number was not found");
        ultimo = primo + 10001;
        if (!ok)
            return;
    }
    state.counters["mediana_ms"] = mediana(ms);
}

// The checks a box makes when left (or entered, for the receipt number), each
// on its own, and all those of "&Registra".
enum class Casella { DataRegistrazione, Cliente, Contropartita, Numero, NumeroRicevuta, CodiceIva, Registra };

void Controlli(benchmark::State& state, Casella casella)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const Vendita v = a.fattura();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        bool ok = true;
        switch (casella) {
        case Casella::DataRegistrazione: {
            QString data = v.dataregistrazione;
            ok = controlladata(data);
            controllagiornale(data);
            break;
        }
        case Casella::Cliente: ok = cercaConto(v.parte, kCliente).accettata(); break;
        case Casella::Contropartita: ok = cercaConto(v.righe[0].contropartita, kSottoconto | kCliente).accettata(); break;
        case Casella::Numero: {
            ArchivioAperto iv;
            ok = apriAnnoCorrente(iv, QStringLiteral("iv"), archivioRegistro(RegistroIva::Vendite), 0) == VmxOk &&
                 numeroRegistrato(RegistroIva::Vendite, iv.h, v.registro, v.numerodocumento.toLongLong()) == VmxOk;
            break;
        }
        case Casella::NumeroRicevuta: ok = numeroRicevutaProposto(QStringLiteral("2")) > 0; break;
        case Casella::CodiceIva: ok = codiceiva(v.righe[0].codiva).trovato(); break;
        case Casella::Registra: ok = !controllaVendita(v).rifiutato; break;
        }
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (!ok) {
            state.SkipWithError("the check refused a good entry");
            return;
        }
    }
    state.counters["mediana_ms"] = mediana(ms);
}

// Seven fdatasync calls in turn, each after a page written in place in a file
// of its own in the year's folder: what the disk alone charges a unit.
void SoloDisco(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::array<int, 7> fd{};
    const QByteArray pagina(4096, 'x');
    for (size_t f = 0; f < fd.size(); ++f) {
        const QByteArray nome = (a.anno->cartella + QStringLiteral("disco%1.prova").arg(f)).toLocal8Bit();
        fd[f] = ::open(nome.constData(), O_RDWR | O_CREAT, 0644);
        if (fd[f] < 0 || ::pwrite(fd[f], pagina.constData(), size_t(pagina.size()), 0) != pagina.size() ||
            ::fsync(fd[f]) != 0) {
            state.SkipWithError("the probe files cannot be written");
            return;
        }
    }
    std::vector<double> ms;
    for (auto _ : state) {
        for (int k = 0; k < int(state.range(0)); ++k) {
            QElapsedTimer c;
            c.start();
            bool ok = true;
            for (int f : fd)
                ok = ok && ::pwrite(f, pagina.constData(), size_t(pagina.size()), 0) == pagina.size() &&
                     ::fdatasync(f) == 0;
            ms.push_back(double(c.nsecsElapsed()) / 1e6);
            if (!ok) {
                state.SkipWithError("a probe write failed");
                break;
            }
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0);
    }
    for (int f : fd)
        ::close(f);
    state.counters["mediana_ms"] = mediana(ms);
}

}  // namespace

BENCHMARK(SoloDisco)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Fattura)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Ricevuta2Righe)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(ConflittoRicevuta)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Controlli, data_registrazione, Casella::DataRegistrazione)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(Controlli, cliente, Casella::Cliente)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(Controlli, contropartita, Casella::Contropartita)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(Controlli, numero, Casella::Numero)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(Controlli, numero_ricevuta, Casella::NumeroRicevuta)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(Controlli, codice_iva, Casella::CodiceIva)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(Controlli, registra, Casella::Registra)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(Dopo10000)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
