#pragma once
// A purchase invoice or supplier credit note typed in the other currency:
// whole Lire on the Euro edition, Euro on the Lire edition. The window's
// states are the journal's ImmissioneAltraValuta (typing, then converted
// once with "&Registra" enabled, back to typing after a registration); the
// registration is the purchase kinds' of registrations/vendite.h on the
// amounts as converted.
//
//   ImmissioneAltraValuta stato(contesto().sessione.edizione);
//   riga.importoiva = ivaRigaAltraValuta(stato, imponibile, aliquota);  // as typed
//   convertiAcquisto(stato, v, contesto().sessione.fattorecambio);      // "&Converti"
//   if (registraVendita(v).registrato()) stato.registrato();

#include "ledger/journalentry.h"
#include "registrations/vendite.h"

#include <QString>

namespace lumera {

// The VAT of a row for the amounts the boxes hold now: whole Lire, a tenth
// of a Lira or more going up, while they are Lire; to the cent, halves up,
// once converted to Euro; Euro typed on the Lire edition to the cent, a
// thousandth or more going up.
Money ivaRigaAltraValuta(const ImmissioneAltraValuta& stato, Money imponibile, Money aliquota);

// An amount as the boxes show it in the state's currency: "1.220.000",
// "630,08".
QString testoAltraValuta(const ImmissioneAltraValuta& stato, Money importo);

// The conversion: the total, then each row's taxable and VAT amount, each
// on its own, once. Values and texts become the new currency; a box left
// empty stays empty (and 0). False, with nothing changed, when already
// converted or when an amount would not fit (shown).
bool convertiAcquisto(ImmissioneAltraValuta& stato, Vendita& v, double fattore);

}  // namespace lumera
