#pragma once
// The changes of the price lists, each one unit (whole or nothing):
//   - aggiornaListino: list n of the selected articles of every warehouse
//     recomputed from itself by the price rule ("Aggiorna listino ");
//   - copiaListino: one list copied onto another, or the two exchanged, for
//     every article of every warehouse ("Copia listino prezzi");
//   - variaPrezzoListino: one article's price in one list, written into its
//     record of every warehouse ("Variazione prezzo di listino").
//
//   RichiestaAggiornaListino r{2, selezione, parametri};
//   if (aggiornaListino(r) != 0) ...            // reported, nothing changed
//
// The whole-archive runs read the prices with the bulk read, in primary key
// order, and rewrite the price array alone; the unit keeps every other
// writer out until it ends, so no record lock is taken one by one.

#include "warehouse/prezzi.h"
#include "warehouse/reports/selezione.h"

#include <optional>

namespace lumera {

inline constexpr int kPosRiscritturaVariazione = 1822;
inline constexpr int kPosRiscritturaAggiorna = 1823;
inline constexpr int kPosRiscritturaCopia = 1824;
inline constexpr int kPosLetturaAggiorna = 1826;
inline constexpr int kPosLetturaCopia = 1827;
inline constexpr int kPosLetturaVariazione = 1828;

struct RichiestaAggiornaListino {
    int listino = 1;               // 1..50
    SelezioneMagazzino selezione;  // escludi never applies
    ParametriPrezzo parametri;
};

// 0, or the status that stopped the unit (reported; nothing changed).
int aggiornaListino(const RichiestaAggiornaListino& richiesta);

// Element `a` takes element `da`; with `viceversa` element `da` takes the
// old `a`. 0 or the status (reported; nothing changed).
int copiaListino(int da, int a, bool viceversa);

// The current warehouse's record of `codice`: description and element
// `listino` formatted "###,###,##0.00"; nullopt when not found (nothing said)
// or unreadable (reported).
struct PrezzoArticolo {
    QString descrizione;
    QString prezzo;
};
std::optional<PrezzoArticolo> leggiPrezzoListino(const QString& codice, int listino);

// `prezzo` into element `listino` of the records 01..numeromagazzini of
// `codice`, each locked and read again; a missing or unreadable one names
// the record and stops the unit. 0 or the status.
int variaPrezzoListino(const QString& codice, int listino, double prezzo);

}  // namespace lumera
