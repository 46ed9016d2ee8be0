#pragma once
// The rebuild of the stock totals of every article of every warehouse
// (RICMAG): the movement counters from the year's movements, the committed
// and ordered quantities from the open documents, stock and available
// quantity recomputed, so each record ends where the live writers leave it.
//
//   EsitoRicostruzioneMagazzino e = ricostruisciMagazzino([&](auto valore, auto massimo) { barra(valore, massimo); });
//   if (e.stato == 0) ...      // landed; else reported and nothing changed
//
// One unit under the lock on counter "mm": no movement is written by anyone
// until it ends. "mm" is read once in bulk and summed exactly per article
// record; the open documents are found along the stage indexes of "xx"
// (order confirmation, pro-forma delivery note, supplier order); then one
// walk of "ma" rewrites only the records whose totals change.

#include "core/engine/vmx.h"

#include <QStringList>
#include <cstdint>
#include <functional>

namespace lumera {

// Status-check positions.
inline constexpr int kPosLetturaMovimentiRicostruzione = 1945;  // counter "mm" and the read of "mm"
inline constexpr int kPosLetturaDocumentiRicostruzione = 1946;
inline constexpr int kPosLetturaArticoliRicostruzione = 1947;
inline constexpr int kPosRiscritturaArticoloRicostruzione = 1929;

// Called with the progress and the bar's maximum (twice counter "mm", never
// below the progress).
using AvanzamentoMagazzino = std::function<void(std::int64_t valore, std::int64_t massimo)>;

struct EsitoRicostruzioneMagazzino {
    int stato = VmxOk;                 // 0 landed; else reported, every record as before
    std::int64_t movimenti = 0;        // movements read
    std::int64_t documentiAperti = 0;  // documents meeting a condition
    std::int64_t articoli = 0;         // article records walked
    std::int64_t riscritti = 0;        // of which rewritten
    QStringList mancanti;              // article keys named but missing (told once each)
};

// A document's stage numbers: whether it is an open order confirmation, an
// open pro-forma delivery note, an open supplier order.
struct StadiDocumento {
    QString conferma, bollaproforma, bollavendita, fattura, ordinefornitore, bollacarico;
    bool confermaAperta() const;
    bool proformaAperta() const;
    bool ordineAperto() const;
};

EsitoRicostruzioneMagazzino ricostruisciMagazzino(const AvanzamentoMagazzino& avanzamento = {});

}  // namespace lumera
