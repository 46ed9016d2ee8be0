// The amounts of the VAT views that are windows only, as their labels show
// them in each edition: the window takes the edition from the working
// context. A label shows its text whole, right-aligned in its mask's width.

#include "support/colonne_edizioni.h"
#include "vat/forms/liquidazione.h"
#include "vat/forms/riepcorr.h"
#include "vat/settlement_fixture.h"

#include <QLabel>
#include <QPushButton>

namespace vattest {
namespace {

using test::ZeroMostrato;

class ColonneEdizioniFinestre : public Liquidazioni {
protected:
    void SetUp() override
    {
        Liquidazioni::SetUp();
        contesto().sessione.dataoggi = QStringLiteral("15/03/2005");
        contesto().archivi.archivio[kArchivioAzienda] = 0;
    }
};

// The previous balance and the result of March, both the balance carried
// out of February.
TEST_F(ColonneEdizioniFinestre, VatPosition)
{
    for (int valore : {0, 4}) {
        test::verificaColonna(
            "value " + std::to_string(valore),
            [&](Money x, Edition e) {
                RecSaldiIva s = saldi();
                s.saldo2 = x.toDouble();
                saldi(s);
                contesto().sessione.edizione = e;
                FinestraSituazioneIva w;
                w.ok()->click();
                return test::comeColonna(w.valore(valore)->text());
            },
            ZeroMostrato::Cifra);
    }
}

// A rate's row (taxable and total; its VAT 0 blank) and the grand total.
TEST_F(ColonneEdizioniFinestre, ReceiptsSummary)
{
    const std::pair<const char*, std::function<QString(const FinestraRiepilogoCorrispettivi&)>> colonne[] = {
        {"row total", [](const FinestraRiepilogoCorrispettivi& w) { return w.righe().at(0).value(1); }},
        {"row taxable", [](const FinestraRiepilogoCorrispettivi& w) { return w.righe().at(0).value(2); }},
        {"grand total", [](const FinestraRiepilogoCorrispettivi& w) { return w.totale()->text(); }},
    };
    for (const auto& [nome, testo] : colonne) {
        test::verificaColonna(
            nome,
            [&](Money x, Edition e) {
                corrispettivo(1, "1", "03", "20050315", 1, "10", x.toDouble(), 0);
                contesto().sessione.edizione = e;
                FinestraRiepilogoCorrispettivi w;
                w.ok()->click();
                return test::comeColonna(testo(w));
            },
            QLatin1String(nome) == QLatin1String("grand total") ? ZeroMostrato::Cifra : ZeroMostrato::Vuoto);
    }
}

}  // namespace
}  // namespace vattest
