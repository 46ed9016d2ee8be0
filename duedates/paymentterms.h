#pragma once
// Payment conditions ("cpag"): the choices of the maintenance window as one
// value, their click rules as pure functions, and the add, delete and read
// of a condition. What a condition means for due dates is pianoscadenze()'s.
//
//   ControlliCondizione k;                          // as the window opens
//   k = spunta(k, CasellaCondizione::SaltaAgosto, true);
//   EsitoCondizione e = aggiungicondizione(testo, k);   // messages shown
//   if (e.registrata) lista->addItem(testo);

#include "core/records.h"

#include <QString>

namespace lumera {

// The width of the description index of "cpag": the box takes no more.
inline constexpr int kLunghezzaDescrizioneCondizione = 100;

// What the window shows: choices, ticks and what can be clicked.
struct ControlliCondizione {
    QString tipopagamento = QStringLiteral("rd");  // "rd" or "rb"
    int numerorate = 1;       // 0 "a vista", 1..4
    int primarata = 1;        // 1..5: 30..150 days
    int giornoscadenza = 0;   // 0 "data fattura", 10, 15, 20, 30 "fine mese"
    bool agostoFineMese = false;   // "Agosto a fine mese"
    bool saltaAgosto = false;      // "Salta mese Agosto"
    bool agostoDicembre = false;   // "Agosto e Dicembre al 15 successivo"
    bool soloDescrizione = false;  // "Solo descrizione senza registrazione"

    // Frames, the three August boxes and every option: off for a description only.
    bool altriAbilitati() const { return !soloDescrizione; }
    // "Prima rata" and the due days but "data fattura": off "a vista" too.
    bool primaRataAbilitata() const { return !soloDescrizione && numerorate != 0; }
    bool operator==(const ControlliCondizione&) const = default;
};

enum class CasellaCondizione { AgostoFineMese, SaltaAgosto, AgostoDicembre, SoloDescrizione };

// A click on a check box. The three August boxes exclude each other: ticking
// one unticks the other two. A locked box does not change.
ControlliCondizione spunta(ControlliCondizione k, CasellaCondizione casella, bool spuntata);
// A click on an option of "Numero rate": "a vista" also chooses "data fattura".
ControlliCondizione scegliRate(ControlliCondizione k, int numerorate);
// A stored condition shown in the controls; a value outside the options
// leaves that frame's earlier choice.
ControlliCondizione mostraCondizione(ControlliCondizione k, const RecCodiciPag& rec);
// The record the controls give: a description only is "", 0, 0, 0, 0, 0
// whatever else is chosen; "a vista" keeps the (locked) first-instalment choice.
RecCodiciPag condizioneDaControlli(const QString& descrizione, const ControlliCondizione& k);

struct EsitoCondizione {
    int stato = 0;          // 0 stored, or the status that stopped it
    bool registrata = false;
    QString codice;         // "0001".."2000"
};

// Adds the condition under the first free code, in one unit of work. Refuses
// with a message an empty description ("Non è stata inserita la
// descrizione"), one already stored ("Descrizione già registrata") and a full
// archive; engine failures go through the status check. Only a stored
// condition comes back with `registrata`.
EsitoCondizione aggiungicondizione(const QString& descrizione, const ControlliCondizione& k);

// Deletes the condition with that description (found on index 1), in one
// unit of work. An empty description is "no row selected". Returns 0 or the
// status (reported).
int eliminacondizione(const QString& descrizione);

// Reads the stored condition by its description; a failed read is reported.
struct CondizioneRegistrata {
    int stato = 0;
    RecCodiciPag rec;
};
CondizioneRegistrata leggicondizioneregistrata(const QString& descrizione);

}  // namespace lumera
