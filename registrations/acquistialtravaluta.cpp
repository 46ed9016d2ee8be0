#include "registrations/acquistialtravaluta.h"

#include "core/edition.h"
#include "core/format.h"

#include <vector>

namespace lumera {

Money ivaRigaAltraValuta(const ImmissioneAltraValuta& stato, Money imponibile, Money aliquota)
{
    const ProfiloEdizione& p = profiloEdizione(stato.edizione());
    return multiplyDivideRound(imponibile, aliquota, 100, stato.convertito() ? p.ivaRiga : p.ivaSecondaValuta);
}

QString testoAltraValuta(const ImmissioneAltraValuta& stato, Money importo)
{
    return formatta(importo, profiloEdizione(stato.valutaImporti()).maschera(QStringLiteral("#,##0.00")));
}

bool convertiAcquisto(ImmissioneAltraValuta& stato, Vendita& v, double fattore)
{
    std::vector<ImportoDigitato*> importi{&v.totale};
    for (RigaVendita& r : v.righe) {
        importi.push_back(&r.imponibile);
        importi.push_back(&r.importoiva);
    }
    std::vector<double> valori;
    for (const ImportoDigitato* i : importi)
        valori.push_back(i->valore);
    std::vector<double*> puntatori;
    for (double& x : valori)
        puntatori.push_back(&x);
    if (!stato.converti(puntatori, fattore))
        return false;
    for (size_t n = 0; n < importi.size(); ++n) {
        ImportoDigitato& i = *importi[n];
        const bool vuoto = i.testo.trimmed().isEmpty() && i.valore == 0;
        i.valore = valori[n];
        i.testo = vuoto ? QString() : testoAltraValuta(stato, Money::fromDouble(valori[n]));
    }
    return true;
}

}  // namespace lumera
