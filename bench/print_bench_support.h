#pragma once
// The output of the print benchmarks: no printer, the pages go to a PDF file
// page by page, or are dropped as they come (the cost of reading and
// composing). The silent user is bench/bench_ui.h.

#include "bench/bench_ui.h"
#include "printing/pdf_writer.h"
#include "printing/surface.h"

#include <memory>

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

}  // namespace lumera::bench
