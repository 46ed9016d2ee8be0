#pragma once
// The monthly figures of an article's card over all warehouses (VISMAG):
// quantities and values sold or bought month by month, in the working and
// the previous year, read from the movements of each year's "mm".
//
//   DatiMensili d = datiMensiliAnno("A1", Statistica::Venduto, false);
//   tabella[m] = testoMensile(d.quantita[m]);           // m 1..12, 0 the total
//   grafico.impostaValore(0, m - 1, puntoGrafico(d.valore[m], true));

#include "core/engine/vmx.h"
#include "core/money.h"

#include <QString>
#include <array>

namespace lumera {

// What the monthly figures count: "sc" less "rc", or "ca" less "rf".
enum class Statistica { Venduto, Acquistato };

struct DatiMensili {
    int stato = 0;                    // 0, or the read failure that gave no figures
    std::array<Money, 13> quantita{};  // months 1..12; 0 the total
    std::array<Money, 13> valore{};
};

// The figures of one article from the movements of `mm` (index 4, one bulk
// read from the code, ending at the first other code). A read failing other
// than at the end is reported and gives no figures; a month outside 1..12
// is passed over.
DatiMensili datiMensili(const QString& codice, Statistica statistica, VmxHandle mm);
// The working year's ("mm" opened with its status check) or the previous
// year's (opened by its name when it exists; missing or not openable: zeros,
// no message).
DatiMensili datiMensiliAnno(const QString& codice, Statistica statistica, bool annoPrecedente);

// The table's text of a figure: "###,###,##0.00"; Lire "##,###,###,###",
// zero an empty box.
QString testoMensile(Money figura);
// The chart's point of a figure: quantities as they are, values in thousands
// (Lire: millions), 1.234,56 drawn at 1,23456.
double puntoGrafico(Money figura, bool valore);

}  // namespace lumera
