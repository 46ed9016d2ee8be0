#pragma once
// The output side of the printing tests: what reached the printer, the PDF
// writer and the preview, with a scripted printer and file choice.

#include "core/context.h"
#include "printing/surface.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace lumera::test {

class UscitaProva : public UscitaStampa {
public:
    bool stampante = true;
    EsitoStampa esitoStampa = EsitoStampa::Stampato;
    QString percorso;      // answer of the file choice
    bool pdfRiesce = true;
    std::vector<DocumentoStampa> stampati, pdf, mostrati;
    std::vector<bool> scelte;  // per print: whether the printer dialog was asked for
    std::vector<QString> percorsiPdf;
    int anteprime = 0;
    std::function<void()> allAnteprima;  // runs as the preview shows

    bool stampanteDisponibile() override { return stampante; }
    EsitoStampa stampa(const DocumentoStampa& d, bool scelta) override
    {
        stampati.push_back(d);
        scelte.push_back(scelta);
        return esitoStampa;
    }
    QString percorsoPdf(const QString&) override { return percorso; }
    bool scriviPdf(const DocumentoStampa& d, const QString& p) override
    {
        pdf.push_back(d);
        percorsiPdf.push_back(p);
        return pdfRiesce;
    }
    EsitoStampa anteprima(SuperficieStampa& s) override
    {
        if (allAnteprima)
            allAnteprima();
        ++anteprime;
        mostrati.push_back(s.documento());
        return EsitoStampa::Annullato;
    }

    // The lines of each page of the last document the printer received, and
    // all of them in a row (nothing printed: none).
    std::vector<QStringList> pagineStampate() const
    {
        std::vector<QStringList> out;
        if (!stampati.empty())
            for (const auto& p : stampati.back().pagine)
                out.push_back(p.righe());
        return out;
    }
    QStringList righeStampate() const
    {
        QStringList out;
        for (const QStringList& p : pagineStampate())
            out << p;
        return out;
    }
};

// Prints go to `uscita` with the print settings a new installation has
// (Courier New 10, 65 lines a page).
inline void stampaDiProva(UscitaProva& uscita)
{
    installaUscitaStampa(&uscita);
    contesto().stampa.caratterestampa = QStringLiteral("Courier New");
    contesto().stampa.dimensionecarattere = 10;
    contesto().stampa.righepagina = 65;
}

// A surface on the recording output, with those settings.
class ProvaStampa : public ::testing::Test {
protected:
    void SetUp() override { stampaDiProva(uscita); }
    void TearDown() override { installaUscitaStampa(nullptr); }

    ContestoProtetto contestoProtetto;
    FakeUi fakeUi;
    UscitaProva uscita;
    SuperficieStampa s;
};

}  // namespace lumera::test
