#pragma once
// The article card of the working warehouse (VISMAG1): the three pages as
// texts from one record, and the next and previous article by code. It only
// reads.
//
//   LetturaScheda l = leggiSchedaMagazzino(campo->text());
//   if (l.trovato()) mostra(l.scheda); else beep();
//   QString dopo = codiceVicino(l.scheda.codice, true);   // "" at the end

#include "core/records.h"

#include <QString>
#include <array>

namespace lumera {

// The caption: "Scheda articolo del magazzino" and the working warehouse's
// number without leading zeros.
QString titoloSchedaMagazzino();

// The card's boxes, formatted.
struct SchedaMagazzino {
    // Parametri
    QString codice, codicebarre, codicefornitore, descrizione, descrizionealt1, descrizionealt2, unitamisura, codiva,
        provvigione, peso, contropartita, categoria, campolibero1, campolibero2;
    // Contabili: quantities and, beside four of them, values
    QString esistenzainiziale, carico, valorecarico, resoclienti, valoreresoclienti, scarico, valorescarico,
        resofornitori, valoreresofornitori, esistenza, impegnato, ordinato, disponibilita, scortaminima;
    QString ultimoprezzoacquisto, prezzomedioacquisto, prezzomediovendita, dataultimoacquisto, dataultimavendita;
    // Immagine
    QString figura;

    bool operator==(const SchedaMagazzino&) const = default;
};

// The card of a record: `codice` the code as the field held it, `conto` the
// counter-account's description ("" when missing). Formats by the edition.
SchedaMagazzino schedaMagazzino(const QString& codice, const RecMagazzino& articolo, const QString& conto);

struct LetturaScheda {
    int stato = 1;  // 0 found
    SchedaMagazzino scheda;
    bool trovato() const { return stato == 0; }
};

// The lookup: the record of the working warehouse under the code exactly as
// typed; a missing counter-account shows its warning (each time). An empty
// code reads nothing.
LetturaScheda leggiSchedaMagazzino(const QString& codice);

// The code of the next (`successivo`) or previous article after `codice` in
// code order, "" at either end. The keys never leave one warehouse's records:
// next from the highest warehouse, previous from "01".
QString codiceVicino(const QString& codice, bool successivo);

// ---- The card over all warehouses (VISMAG) -------------------------------------

struct LetturaSchedaGenerale {
    int stato = 1;  // the read of warehouse 01 (0 found)
    SchedaMagazzino scheda;            // master data of 01, figures summed
    std::array<QString, 51> listini;   // 1..50, "###,###,##0.00"

    bool trovato() const { return stato == 0; }
};

// The record of warehouse 01 for the master data and prices; its counters
// and values summed over warehouses 1..numeromagazzini in fixed point (a
// warehouse without the record passed over), the highest last purchase
// price, the latest dates, the averages from the sums.
LetturaSchedaGenerale leggiSchedaGenerale(const QString& codice);

}  // namespace lumera
