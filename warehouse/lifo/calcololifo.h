#pragma once
// "Calcola Lifo" (LIFO1): the working year's LIFO layers of every article
// with stock, from last year's layers, the stock of all warehouses and the
// year's loads. Exact in Money: no double decides a branch or a quantity.
//
//   StratiCalcolati r = calcolalifo(esistenza, carico, valorecarico, precedenti);
//   EsitoCalcoloLifo e = calcolaLifoAnno();       // one unit: all or nothing

#include "warehouse/lifo/strati.h"

#include <functional>
#include <optional>

namespace lumera {

// Status-check positions of the writes, by the rule that made the record.
inline constexpr int kPosNuovoStrato = 2357;
inline constexpr int kPosCopiaStrati = 2358;
inline constexpr int kPosAggiungiStrato = 2360;
inline constexpr int kPosAggiungiStratoPieno = 2361;
inline constexpr int kPosRiduciStrati = 2364;
inline constexpr int kPosAperturaLifoPrecedente = 2378;
inline constexpr int kPosLetturaMagazzinoLifo = 2379;
inline constexpr int kPosLetturaLifoPrecedente = 2380;
inline constexpr int kPosSvuotaLifo = 2381;
inline constexpr int kPosBloccoCalcoloLifo = 2382;

struct StratiCalcolati {
    StratiLifo strati;
    int posizione = 0;  // the rule's status-check position
};

// The year's load price: V / C as the double nearest the exact quotient, 0
// when C is 0.
double prezzoCaricoLifo(Money carico, Money valorecarico);

// The layers of an article of stock S > 0, loads C for V, from the previous
// layers (none: no previous record). The previous layers are first
// normalised: empty ones dropped, the others moved down in their order.
StratiCalcolati calcolalifo(Money esistenza, Money carico, Money valorecarico,
                            const std::optional<StratiLifo>& precedenti);

struct EsitoCalcoloLifo {
    int stato = 0;     // 0 landed; else reported, nothing written
    int scritti = 0;   // articles with stock whose record holds their layers
    int svuotati = 0;  // records with layers of articles without stock emptied
};

// The run, one unit under the lock on counter "mm": "ma" summed per code,
// each article with stock computed from the previous year's record and
// written; the working-year record of an article without stock written
// empty. `avanzamento` (when given) after each article: articles done and
// their number.
EsitoCalcoloLifo calcolaLifoAnno(const std::function<void(int fatti, int totale)>& avanzamento = {});

}  // namespace lumera
