#pragma once
// "E&missione da doc. precedente" without its window: the next stage of a
// transaction issued into the record of the stage before it.
//
//   Precedente p = cercaPrecedente(2, "12");            // a confirmation 12
//   if (!p.trovato()) avvisaPrecedente(p);               // beep, the message
//   std::optional<std::int64_t> n = propostaSuccessivo(4, p.registro);  // "bv" + 1
//   EmissioneDaPrecedente e{2, q("12"), 4, q("40"), q("31/03/2004"), spedizione, nota};
//   EsitoEmissione r = emettiDaPrecedente(e);            // one unit
//   if (r.registrato()) stampamodulo(r.stampa);           // "&Stampa"
//
// The chain is data: which kinds follow which, when a record already went
// on, and for each kind to issue the editor's kind (regoleDocumento) that
// gives its counter, its series of indexes, its number and date fields and
// what it does to stock. Nothing of the document body is edited: lines,
// prices, counterpart, charges and condition pass on as stored.
//
// "&Registra" checks, then in one unit under the lock of counter "xx": the
// record read again by its primary key and checked again (gone or carried
// on meanwhile: "Non è possibile emettere il documento selezionato"), the
// number looked up again in its series (a clash asks the editor's question
// with no unit open; Yes takes the first free number up to 99999), the
// stock step, an invoice's postings (registraFatturaMemorizzata), the
// record rewritten under its key, the kind's counter raised only upward.

#include "core/records.h"
#include "documents/emissione.h"
#include "documents/print.h"
#include "documents/registrazione.h"
#include "documents/spedizione.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace lumera {

inline constexpr int kTipiPrecedenti = 6;
inline constexpr int kTipiSuccessivi = 7;

// "Documento precedente": the kind of the document carried on, choices 1..6.
// Caption, code, kind, party label and the stages that mean it went on come
// from the editor's kind row.
struct TipoPrecedente {
    int opzione;
    const char* didascalia;
    const char* codice;              // as the open-documents list hands it
    int tipo;                        // the editor's kind: its xx index and date field
    std::array<int, 5> successivi;   // the kinds to issue it enables (0 none)
    std::array<int, 4> emesso;       // stage indexes: one filled is "Documento successivo già emesso"
    const char* parte;               // the counterpart's label
};

// "Documento da emettere": the kind of the document to issue, choices 1..7.
struct TipoSuccessivo {
    int opzione;
    const char* didascalia;
    const char* codice;              // tiposuccessivo
    const char* stampa;              // the print type
    int tipo;                        // the editor's kind: counter, series, fields, stock
    bool spedizione;                 // "Dati spedizione" enabled
    bool causaleVendita;             // "Vendita" into an empty reason
    std::array<int, 4> seguito;      // stage indexes: one filled refuses the record at "&Registra"
};

// The rows; 0 or out of range gives the empty row (no kind, nothing enabled).
const TipoPrecedente& tipoPrecedente(int opzione);
const TipoSuccessivo& tipoSuccessivo(int opzione);
// The previous kind's choice for a kind code ("of" 1 ... "or" 6); 0 for any other.
int opzionePrecedente(const QString& codice);
// Whether kind to issue `successivo` follows previous kind `precedente`.
bool segue(int precedente, int successivo);

// ---- Lookup -----------------------------------------------------------------

enum class EsitoPrecedente {
    Niente,      // number 0 or empty: nothing looked up
    NonTrovato,  // beep, the number box set to 0
    GiaEmesso,   // "Documento successivo già emesso"
    SenzaParte,  // "Non è stato trovato il cliente/forn. corrispondente nel piano dei conti"
    Trovato,
};

struct Precedente {
    EsitoPrecedente esito = EsitoPrecedente::Niente;
    int stato = 0;        // the engine status of the find
    QString chiave;       // chiaveprecedente: the record's primary key
    RecDocumenti record;
    QString registro;     // registroprecedente (from SenzaParte on)
    QString nomeParte;    // the counterpart's name shown: its first 23 characters
    QString data;         // the document's date shown, "dd/mm/yyyy"
    bool trovato() const { return esito == EsitoPrecedente::Trovato; }
};

// By previous kind (1..6) and the number typed, on the kind's index.
Precedente cercaPrecedente(int precedente, const QString& numeroTesto);
// The preload: by the primary key the open-documents list chose.
Precedente precedenteDaChiave(int precedente, const QString& chiave);
// Beeps for a lookup that did not find, and shows the refusal's message
// (title "Errore"); nothing for Niente and Trovato.
void avvisaPrecedente(const Precedente& p);

// The shipping boxes after a lookup: the transport and carriage the record
// names (1..3, 1..2), carrier, appearance, reason, time and note only when
// stored, the transport date when stored, packages and weights always.
void spedizioneDalPrecedente(const RecDocumenti& rec, DatiSpedizione& s, QString& riganote);

// ---- The number ---------------------------------------------------------------

// The suggestion on entering the number box: the kind's counter ("fv" and the
// previous register) + 1, read without lock; nothing when missing.
std::optional<std::int64_t> propostaSuccessivo(int successivo, const QString& registro);
// Whether the number is free on every index of the kind (an invoice: and in
// the sales register of the previous document's register).
VerificaNumero verificaSuccessivo(int successivo, const QString& registro, std::int64_t numero);

// ---- "&Registra" ---------------------------------------------------------------

struct EmissioneDaPrecedente {
    int precedente = 0;            // the previous kind chosen, 1..6
    QString numeroPrecedente;      // the previous document's number as typed
    int successivo = 0;            // the kind to issue chosen, 0 none
    QString numero;                // the new document's number as typed
    QString data;                  // its date, "dd/mm/yyyy"
    // The frame's boxes; transport and carriage 0 when no option is chosen
    // (the record keeps its own).
    DatiSpedizione spedizione;
    QString riganote;
};

// Checks 1.1-1.5 of the window, the first refusal; nothing shown. The
// transport date left as the bare mask counts as none.
RifiutoDocumento controllaEmissione(const EmissioneDaPrecedente& e);
// Checks of the record: the warehouse in use, an invoice of zero total, a
// record that already went past the kind to issue.
RifiutoDocumento controllaPrecedente(int successivo, const RecDocumenti& rec);

struct EsitoEmissione {
    int stato = -1;              // 0 registered; -1 refused or not confirmed; else the status
    RifiutoDocumento rifiuto;
    QString chiave;              // the record's key (chiaveprecedente)
    std::int64_t numero = 0;     // the number issued (the next free after a clash)
    QString numeroregistrazione; // an invoice's
    ConsegnaStampa stampa;       // the hand-over of "&Stampa"
    bool registrato() const { return stato == 0; }
};

// "&Registra". `frattanto`, when given, runs between the checks and the unit.
EsitoEmissione emettiDaPrecedente(const EmissioneDaPrecedente& e, const std::function<void()>& frattanto = {});

// The record as issued: the previous record with the shipping boxes and the
// note (copiaspedizione), the stage's number and date.
void copiaspedizione(const EmissioneDaPrecedente& e, RecDocumenti& rec);

}  // namespace lumera
