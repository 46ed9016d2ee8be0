#pragma once
// What the print benchmarks share: a silent user who says Yes to the PDF
// question, and an output with no printer whose pages go to a PDF file page
// by page, or are dropped as they come (the cost of reading and composing).

#include "core/ui.h"
#include "printing/pdf_writer.h"
#include "printing/surface.h"

#include <cstdio>
#include <memory>

namespace lumera::bench {

class UiMuta : public Ui {
public:
    void beep() override {}
    void message(const QString& t, const QString&, Icon) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    Answer question(const QString&, const QString&, Buttons, Answer, Icon) override { return Answer::Yes; }
    void setBusy(bool) override {}
    std::unique_ptr<WaitNotice> beginWait(const QString&) override { return nullptr; }
};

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
