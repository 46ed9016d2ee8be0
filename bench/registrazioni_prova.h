#pragma once
// The set-up the registration benchmarks share on their copy of the year:
// the year opened with its VAT codes and the session pointed at it, the
// counters a registration needs, payment terms on the party's account, the
// sales invoice they register and a number clash.
//
//   apriAnnoRegistrazioni(anno, {"dati", "scaclird"});
//   condizionePagamento(anno, {QStringLiteral("0001"), kCondizione, QStringLiteral("rb"), 2, QStringLiteral("00015")});

#include "bench/vat_year.h"
#include "bench/year_generator.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "registrations/vendite.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <initializer_list>
#include <vector>

namespace lumera::bench {

// With LUMERA_BENCH_PAUSA set, the process stops itself once before the
// first timed registration, so a profiler attaches to the timed part only
// (`kill -CONT` resumes it).
inline void pausaPerProfilo()
{
    static bool fatta = false;
    if (fatta || !std::getenv("LUMERA_BENCH_PAUSA"))
        return;
    fatta = true;
    std::raise(SIGSTOP);
}

// The processor time of the whole process so far (every thread: the
// archives' syncs run on threads of their own), in ms.
inline double cpuProcessoMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline void contatore(const QString& nome, std::int32_t numero)
{
    RecProgressivi r;
    r.numero = numero;
    VmxPut(contesto().archivi.archivio[kArchivioPr], nome, r, VmxWrite);
}

// Opens the copy as the working year; the `contatori` it lacks start at 0.
inline void apriAnnoRegistrazioni(const AnnoProva& anno, std::initializer_list<const char*> contatori)
{
    apriAnnoProva(anno);
    AnnoIva iva;
    iva.cartella = anno.cartella;
    apriCodiciIvaProva(iva);
    contesto().sessione.annolavoro = anno.anno;
    contesto().sessione.mascheradata = QStringLiteral("__/__/") + anno.anno;
    for (const char* c : contatori) {
        QString iv, pk;
        RecProgressivi r;
        if (VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, QString::fromLatin1(c), iv, pk, r) != VmxOk)
            contatore(QString::fromLatin1(c), 0);
    }
}

// The highest number each register "1".."9" holds: one walk of the number
// index.
inline std::array<int, 10> ultimiNumeri(const AnnoProva& anno, const QString& codice)
{
    std::array<int, 10> ultimi{};
    ArchivioAperto a;
    a.apri(nomeArchivio(anno.cartella, codice, anno.anno, anno.azienda));
    vmxLeggiCampi(a.h, 10, QString(), {QStringLiteral("registronumero")}, [&](const VmxCampiLetti& r) {
        const QString rn = r.text(0).trimmed();
        const int registro = rn.left(1).toInt();
        if (registro >= 1 && registro <= 9)
            ultimi[size_t(registro)] = std::max(ultimi[size_t(registro)], rn.mid(1).toInt());
        return true;
    });
    return ultimi;
}

struct CondizioneProva {
    QString codice;
    QString descrizione;
    QString tipopagamento;
    int numerorate = 1;
    QString conto;  // the account that gets the terms
};

// The year's "cpag", made when it has none.
inline void apriCondizioniProva(const AnnoProva& anno, ArchivioAperto& cpag)
{
    const QString nome = nomeArchivio(anno.cartella, QStringLiteral("cpag"), anno.anno, anno.azienda);
    if (cpag.apri(nome) != VmxOk) {
        creaArchivio(anno.cartella, QStringLiteral("cpag"), anno.anno, anno.azienda, 0);
        cpag.apri(nome);
    }
}

// The terms written to "cpag" (made if the year has none) and set on the account.
inline void condizionePagamento(const AnnoProva& anno, const CondizioneProva& p)
{
    ArchivioAperto cpag;
    apriCondizioniProva(anno, cpag);
    RecCodiciPag c;
    c.descrizione = p.descrizione;
    c.tipopagamento = p.tipopagamento;
    c.numerorate = p.numerorate;
    c.primarata = 1;
    c.giornoscadenza = 30;
    VmxPut(cpag.h, p.codice, c, VmxWrite);
    RecPianoConti conto;
    QString iv, pk;
    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    if (VmxGet(pc, 0, VmxFind, p.conto, iv, pk, conto) == VmxOk) {
        conto.condizionepagamento = p.descrizione;
        VmxPut(pc, p.conto, conto, VmxWrite);
    }
}

// The year's VAT lines the registrations meet: 100,000 in each of "iv",
// "ic" and "ia" (the same parameters everywhere, so they are built once).
inline ParametriAnnoIva parametriRegistrazioni()
{
    ParametriAnnoIva p;
    p.righeVendite = 100000;
    p.righeCorrispettivi = 100000;
    p.righeAcquisti = 100000;
    return p;
}

// A sales invoice of register 1 dated 30/12: 2.000,00 over three rows at 20%.
inline Vendita fatturaVenditaProva(const AnnoProva& anno, const QString& cliente, const QString& numero)
{
    Vendita v;
    v.tipo = TipoVendita::Fattura;
    v.annolavoro = anno.anno;
    v.dataregistrazione = QStringLiteral("30/12/") + anno.anno;
    v.datadocumento = v.dataregistrazione;
    v.numerodocumento = numero;
    v.descrizione = QStringLiteral("Fattura vendita");
    v.parte = cliente;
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

// Each registration timed on its own; the entry is made up before the clock
// starts, as the user types it before "&Registra" (any kind of entry). `state.range(0)` of them
// an iteration, their median reported.
template <class Prepara, class Fai>
inline void cronometra(benchmark::State& state, Prepara prepara, Fai fai)
{
    std::vector<double> ms, cpu;
    const int n = int(state.range(0));
    for (auto _ : state) {
        ms.clear();
        cpu.clear();
        for (int k = 0; k < n; ++k) {
            const auto v = prepara();
            pausaPerProfilo();
            const double cpuPrima = cpuProcessoMs();
            QElapsedTimer c;
            c.start();
            const bool ok = fai(v);
            ms.push_back(double(c.nsecsElapsed()) / 1e6);
            cpu.push_back(cpuProcessoMs() - cpuPrima);
            if (!ok) {
                state.SkipWithError("a registration failed");
                return;
            }
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms"] = mediana(ms);
    state.counters["cpu_mediana_ms"] = mediana(cpu);
}

// Registers `v`, whose number `primo` `riga` takes after the check, with the
// next 10,000 taken before: the unit meets the clash and walks past them.
// Times from the clash to the free number `primo + 10001` found; false
// (with `errore` reported) if there is no room or it is not found.
template <class Riga>
bool registraDopoConflitto(benchmark::State& state, const Vendita& v, int primo, Riga riga, std::vector<double>& ms,
                           const char* errore)
{
    if (primo + 10001 > int(kMassimoNumeroRegistro)) {
        state.SkipWithError("no room left in the registers");
        return false;
    }
    {
        Unit u;
        for (int n = primo + 1; n <= primo + 10000; ++n)
            riga(n);
        u.commit();
    }
    state.ResumeTiming();
    QElapsedTimer c;
    c.start();
    const EsitoVendita e = registraVendita(v, [&] {
        Unit u;
        riga(primo);
        u.commit();
        c.restart();
    });
    ms.push_back(double(c.nsecsElapsed()) / 1e6);
    if (!e.registrato() || e.numero != primo + 10001) {
        state.SkipWithError(errore);
        return false;
    }
    return true;
}

}  // namespace lumera::bench
