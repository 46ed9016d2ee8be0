#pragma once
// The output of the print surface in the front end: the system's printers
// through Qt, PDF files and the preview window. The program installs it once
// at start-up with installaUscitaStampaQt().

#include "printing/surface.h"

#include <QString>

class QPrinter;

namespace lumera {

class UscitaStampaQt : public UscitaStampa {
public:
    bool stampanteDisponibile() override;
    EsitoStampa stampa(const DocumentoStampa& documento, bool sceltaStampante) override;
    QString percorsoPdf(const QString& proposto) override;
    bool scriviPdf(const DocumentoStampa& documento, const QString& percorso) override;
    EsitoStampa anteprima(SuperficieStampa& superficie) override;
    // Pages drawn on the printer as they arrive.
    std::unique_ptr<FlussoStampa> flussoStampante() override;
    // Reports of text and rules through our own writer, page by page; layout
    // documents and documents opening with a picture through Qt's.
    std::unique_ptr<FlussoStampa> flussoPdf(const QString& percorso) override;

protected:
    friend class FlussoStampanteQt;
    // Sets up the printer; with a choice, the system's printer dialog.
    // False when the user cancels.
    virtual bool preparaStampante(QPrinter& stampante, bool sceltaStampante);
};

// Installs the program's one Qt output for the print surface.
void installaUscitaStampaQt();

}  // namespace lumera
