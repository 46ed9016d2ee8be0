#pragma once
// The amounts of a document: each line's amount, the goods total, the VAT
// breakdown over the 25 slots (forward, or VAT included for receipts), the
// totals and the stamp-duty scale. Pure functions over the document; every
// money step in Money with the rounding rule named, on the exact value.
//
//   d.importi[k] = importoRiga(d, k, regole).toDouble();   // a line changed
//   const Totali t = calcola1(d, regole);                    // or ripartizioneCorrispettivo
//
// The forward breakdown: the line amounts on the slot of their code, the
// cash discount off each slot, the charges spread in proportion or on the
// slots of their parameter codes, the stamp duty on its code's slot, each
// taxable amount cut to the cent, the VAT of each slot (vatEuro). An exempt
// counterpart keeps the slots' VAT and totals none.

#include "core/context.h"
#include "core/money.h"
#include "documents/documento.h"

#include <QString>
#include <optional>

namespace lumera {

// What the amounts depend on besides the document.
struct RegoleTotali {
    Edition edizione = Edition::Euro;
    bool estera = false;             // "Estera": amounts in a foreign currency
    bool ponderato = false;          // charges spread over the slots in proportion
    QString codivatrasporto, codivaimballo, codivavarie, codivabollo;
    Money scontocassa;               // percent, "Sc. cassa"
    bool esente = false;             // the counterpart is VAT exempt
    // Lire, the summary documents: the goods total cut to the Lira after
    // each line is added.
    bool merceInteraPerRiga = false;
};
RegoleTotali regoleTotali(const RecParametri& p, Edition edizione);

// A percentage box's text: its leading number ("." decimal, 0 when none)
// rounded to a whole number, halves to even. Nothing when it lies outside
// -32768..32767.
std::optional<std::int16_t> percentuale(const QString& testo);

// The amount of line k (1..400): quantity times price, each percentage in
// turn; a line whose six values are all 0 keeps its typed amount. Euro: to
// the cent, half up. Lire: a computed amount to the Lira half up (to the
// cent half up with "Estera", receipts unrounded then), a typed one as typed.
Money importoRiga(const Documento& d, int k, const RegoleTotali& r, bool corrispettivo = false);

// The goods total: the 400 line amounts.
Money totaleMerce(const Documento& d);

struct Totali {
    Money totalemerce, totalespese, totalescontato, totaleimponibile, totaleiva, totaledocumento;
};

// The forward breakdown into d.imponibilislot / d.impostaslot and the totals.
Totali calcola1(Documento& d, const RegoleTotali& r);
// The VAT-inclusive breakdown of a receipt: each slot's gross split by
// scorporoIva; no charges, no duty, no exemption.
Totali ripartizioneCorrispettivo(Documento& d, const RegoleTotali& r);

// The stamp-duty scale: the six tests in their order (Fino a 5..1, then
// Oltre), each that holds overwriting; none holding keeps `bollo`.
Money bolloDaScala(Money totale, const RecParametri& p, Money bollo);

}  // namespace lumera
