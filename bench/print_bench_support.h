#pragma once
// The output of the print benchmarks: no printer, the pages go to a PDF file
// page by page, or are dropped as they come (the cost of reading and
// composing). The silent user is bench/bench_ui.h.

#include "bench/bench_ui.h"
#include "core/context.h"
#include "printing/pdf_stream.h"
#include "printing/surface.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace lumera::bench {

class FlussoNullo : public FlussoStampa {
public:
    int pagine = 0;
    bool pagina(const DocumentoStampa&, const PaginaStampa&, double) override
    {
        ++pagine;
        return true;
    }
    EsitoStampa chiudi(const DocumentoStampa&) override { return EsitoStampa::SalvatoPdf; }
};

// A printer that takes every page and keeps nothing: the composition is
// what is measured.
class UscitaInMemoria : public UscitaStampa {
public:
    bool stampanteDisponibile() override { return true; }
    EsitoStampa stampa(const DocumentoStampa&, bool) override { return EsitoStampa::Stampato; }
    QString percorsoPdf(const QString&) override { return {}; }
    bool scriviPdf(const DocumentoStampa&, const QString&) override { return true; }
    EsitoStampa anteprima(SuperficieStampa&) override { return EsitoStampa::Annullato; }
};

class UscitaPdf : public UscitaStampa {
public:
    QString percorso;
    bool nullo = false;
    bool stampanteDisponibile() override { return false; }
    EsitoStampa stampa(const DocumentoStampa&, bool) override { return EsitoStampa::Fallito; }
    QString percorsoPdf(const QString&) override { return percorso; }
    bool scriviPdf(const DocumentoStampa& d, const QString& p) override { return scriviPdfTesto(d, p); }
    EsitoStampa anteprima(SuperficieStampa&) override { return EsitoStampa::Annullato; }
    std::unique_ptr<FlussoStampa> flussoPdf(const QString& p) override
    {
        if (nullo)
            return std::make_unique<FlussoNullo>();
        return std::make_unique<FlussoPdf>(p);
    }
};

// A print run in a process of its own (this program started again with
// `argomento`), so that its peak memory is its own. The child ends with
// riportaFiglio(); its figures become the counters named in `nomi`, after
// "secondi_stampa" and "picco_MB".
inline void stampaInProcessoProprio(benchmark::State& state, const QString& argomento, const QStringList& nomi)
{
    QStringList v;
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {argomento});
        p.waitForFinished(-1);
        v = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (v.size() != nomi.size() + 2) {
            state.SkipWithError("the child print failed");
            return;
        }
        state.SetIterationTime(v[0].toDouble());
    }
    state.counters["secondi_stampa"] = v[0].toDouble();
    state.counters["picco_MB"] = v[1].toDouble();
    for (qsizetype i = 0; i < nomi.size(); ++i)
        state.counters[nomi[i].toStdString()] = v[i + 2].toDouble();
}

// In the child: the seconds of the print, its peak memory and the figures.
// The print settings every print benchmark runs with, and where its pages go.
inline void impostaStampaBench(UscitaStampa* uscita)
{
    contesto().stampa.caratterestampa = QStringLiteral("Courier New");
    contesto().stampa.dimensionecarattere = 10;
    contesto().stampa.righepagina = 65;
    installaUscitaStampa(uscita);
}

// The resident memory of this process now, or its peak since the last
// azzeraPicco() (the kernel's mark, so an earlier case's peak does not
// count), in MB; 0 where the kernel does not say.
inline double memoriaMB(const char* voce = "VmRSS:")
{
    double kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char riga[256];
        const size_t n = std::strlen(voce);
        while (std::fgets(riga, sizeof riga, f))
            if (std::strncmp(riga, voce, n) == 0)
                kb = std::atof(riga + n);
        std::fclose(f);
    }
    return kb / 1024.0;
}
inline void azzeraPicco()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
inline double piccoMB() { return memoriaMB("VmHWM:"); }

inline void riportaFiglio(double secondi, const std::vector<double>& figure)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%.3f %.1f", secondi, u.ru_maxrss / 1024.0);
    for (double f : figure)
        std::printf(" %.1f", f);
    std::printf("\n");
}

}  // namespace lumera::bench
