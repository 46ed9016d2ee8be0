#pragma once
// The shipping data of a document ("Dati spedizione"): carriage, who
// transports, the carrier, the packages, the transport reason and its start.
// They travel with the document value, are stored with its record and are
// handed to its print.
//
//   causaleDelTipo(d.spedizione, tipo);                      // the kind chosen
//   scegliVettore(d.spedizione, parametri(), elemento);      // a carrier picked
//   if (!controllaora(testo)) ...                            // the time box left
//   Spedizione s = spedizioneStampa(d.spedizione, d.tipo);   // after the registration

#include "core/records.h"
#include "printing/print_state.h"

#include <QString>

namespace lumera {

struct DatiSpedizione {
    int porto = 1;            // 1 "Franco", 2 "Assegnato"
    int trasportoamezzo = 1;  // 1 "Mittente", 2 "Vettore", 3 "Destinatario"
    QString nomevettore, indirizzovettore;  // kept while another transport is chosen
    QString aspettoesteriore;
    double colli = 0, pesonetto = 0, pesolordo = 0;
    QString causaletrasporto;
    QString datatrasporto;  // "dd/mm/yyyy" or ""
    QString oratrasporto;   // "hh.mm", "__.__" or "" when none was typed
};

inline constexpr int kTrasportoVettore = 2;
// What the boxes take: packages 4 digits and 2 decimals, weights 7 and 3.
inline constexpr int kCifreColli = 4, kDecimaliColli = 2, kCifrePeso = 7, kDecimaliPeso = 3;
inline constexpr const char* kOraVuota = "__.__";

// The transport reason the kind sets: "Vendita", "Reso" for "Bolla reso".
void causaleDelTipo(DatiSpedizione& s, int tipo);

// Carrier `elemento` (0..50) of the parameters: the name and the address
// each taken only when that element is not empty.
void scegliVettore(DatiSpedizione& s, const RecParametri& p, int elemento);

// Clearing for the next document: packages, weights. Carriage, transport,
// carrier, appearance, reason and start stay.
void azzeraColli(DatiSpedizione& s);

// Whether a kind takes shipping data (its page "Dati spedizione").
bool conSpedizione(int tipo);
// The same for the kind a print's type code names ("fv", "fa", "bv", ...).
bool conSpedizione(QStringView codiceStampa);

// The hand-over to the print: every value "" for a kind without shipping data.
Spedizione spedizioneStampa(const DatiSpedizione& s, int tipo);
// The same whatever the kind (a reprint hands its boxes).
Spedizione spedizioneStampa(const DatiSpedizione& s);

// The packages as stored: rounded half to even into 16 bits.
std::int16_t numeroColli(double colli);

// The record's shipping fields from the data (carrier "" unless "Vettore").
void scriviSpedizione(const DatiSpedizione& s, RecDocumenti& rec);
// The same for a document of kind `tipo`: a kind without shipping data
// stores none (every field empty or 0), whatever the editor still holds.
void scriviSpedizione(const DatiSpedizione& s, int tipo, RecDocumenti& rec);

// A start time: "hh.mm" with hours 00-23 and minutes 00-59, or nothing typed
// ("", "__.__", ".").
bool oraValida(const QString& ora);
// The time box left: a time not valid beeps and says "L'ora inserita non è
// valida" (title "Errore"); the caller puts the focus back.
bool controllaora(const QString& ora);

}  // namespace lumera
