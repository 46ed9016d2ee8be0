#pragma once
// Warehouse articles ("ma"): registration in every warehouse, the load and
// the change of an article, its deletion. An article stands once in every
// warehouse "01".."nn" with the same code, descriptions, accounting, price
// lists and picture; each warehouse keeps its own stock. The windows REGMAG,
// VARMAG and ANNMAG only move their boxes in and out of these.
//
//   SchedaArticolo s = ...;                      // the boxes as typed
//   EsitoArticolo e = registraArticolo(s);      // checks, then one unit
//   if (e.fatto()) svuota(); else focus(e.rifiuto.casella);
//
//   CaricamentoArticolo c = caricaArticolo(codice);   // warehouse 01
//   ... the user changes c.scheda ...
//   variaArticolo(c.articolo.codice, scheda);
//
//   eliminaArticolo(codice);                     // refused while it holds stock
//
// Every write lands as one unit of work: the article in all warehouses or in
// none. The uniqueness of code, barcode and supplier code is tested again
// inside the unit, whose first lock keeps every other writer out.

#include "core/engine/vmx.h"
#include "core/records.h"

#include <QString>
#include <array>

namespace lumera {

struct ArchivioAperto;
template <class R>
class ArchivioProprio;

inline constexpr int kLunghezzaCodiceArticolo = 13;
inline constexpr int kLunghezzaDescrizioneArticolo = 30;
inline constexpr int kListiniArticolo = 50;
// Warehouse numbers are two digits in the key.
inline constexpr int kMassimoMagazzini = 99;

// The article form's boxes, as values.
struct SchedaArticolo {
    QString codice;
    QString codicebarre;       // digits, kept as typed (leading zeros too)
    QString codicefornitore;
    QString descrizione, descrizionealt1, descrizionealt2;
    QString unitamisura;
    QString codiva;
    double provvigione = 0;
    double peso = 0;
    QString contropartita;     // the account's description as typed
    QString categoria, campolibero1, campolibero2;
    std::array<double, kListiniArticolo + 1> listino{};  // 1..50; 0 unused
    QString figura;            // the picture's path

    bool operator==(const SchedaArticolo&) const = default;
};

// The box a refusal sends the focus to.
enum class CasellaArticolo { Nessuna, Codice, CodiceBarre, CodiceFornitore, Contropartita, CodiceIva, Caricamento };

// A refusal: the message ("" for a beep only) and the box.
struct RifiutoArticolo {
    bool rifiutato = false;
    QString testo;
    CasellaArticolo casella = CasellaArticolo::Nessuna;
};

struct EsitoArticolo {
    enum Esito {
        Fatto,
        Rifiutato,  // message shown (or beep), nothing written
        Errore,     // a read or write failed: shown, nothing written
    } esito = Errore;
    RifiutoArticolo rifiuto;
    int stato = VmxOk;

    bool fatto() const { return esito == Fatto; }
};

// The number of warehouses the working context holds (at least 1: warehouse
// 01 always exists).
int numeroMagazzini();

// Opens "ma" of the working year under the caller's handle (status check
// at the open position of "ma"). 0 or the status.
int apriArchivioArticoli(ArchivioAperto& ma);
int apriArchivioArticoli(ArchivioProprio<RecMagazzino>& ma);

// The article record of a key as messages name it: l'articolo "A1" del
// magazzino 02.
QString nomeRecordArticolo(const QString& chiave);

// Whether another article holds `valore` as its barcode (`indice` 3) or
// supplier code (2): an entry of the index whose value is exactly `valore`
// and whose code, trimmed, differs from `codiceProprio` trimmed. An empty
// `valore` never clashes. VmxDuplicate when taken, 0 when free, else the
// status of a failed read (shown through the status check at `posizione`).
int codiceAltrui(VmxHandle ma, int indice, const QString& valore, const QString& codiceProprio, int posizione);

// The code check made on leaving the code box of REGMAG, on the code trimmed
// as it would be stored: "*" and "**", and a code that warehouse 01 already
// holds. Shows nothing.
RifiutoArticolo controllaCodiceNuovo(const QString& codice, VmxHandle ma);
// The same with "ma" opened here.
RifiutoArticolo controllaCodiceNuovo(const QString& codice);

// Every check of REGMAG's "&Registra", in order, the first refusal: the code
// as on leaving its box, an empty code (beep only), another article's barcode
// or supplier code, no counter-account, no VAT code, a counter-account that
// names no sub-account (beep only). Shows nothing.
RifiutoArticolo controllaArticolo(const SchedaArticolo& s, VmxHandle ma);

// Shows a refusal: beep, and its message (title "Errore") when it has one.
void mostraRifiuto(const RifiutoArticolo& r);

// The record REGMAG writes: cleared, then filled from the boxes (code and
// category and free fields trimmed both sides), the counter-account's key
// given.
RecMagazzino articoloNuovo(const SchedaArticolo& s, const QString& chiaveContropartita);

// "&Registra" of REGMAG: the checks, then registraArticoloControllato.
EsitoArticolo registraArticolo(const SchedaArticolo& s);
// The writing unit alone (the checks already passed): the article's key in
// warehouse 01 locked, counter "magaz" read, the counter-account found again
// (sub-accounts only), code, barcode and supplier code tested again, then the
// record inserted under every warehouse. A code any warehouse holds meanwhile
// gives "Articolo già registrato" and nothing is written.
EsitoArticolo registraArticoloControllato(const SchedaArticolo& s);

// ---- Lookup in the working warehouse ---------------------------------------

// How a typed text names an article.
enum class CercaArticoloPer { Codice, CodiceBarre, CodiceFornitore };

struct ArticoloTrovato {
    int stato = VmxNotFound;  // 0 found; 1 not found; else the engine's status
    RecMagazzino articolo;    // the record of the warehouse asked for

    bool trovato() const { return stato == VmxOk; }
};

// An article of warehouse `codicemagazzino` ("02") by its code, its barcode
// (index 3) or its supplier code (index 2). A barcode or supplier code gives
// the article's code, whose record is read again in that warehouse: a code
// the warehouse lacks counts as not found. An empty text finds nothing.
// Shows nothing.
ArticoloTrovato cercaArticolo(const QString& testo, CercaArticoloPer per, const QString& codicemagazzino, VmxHandle ma);
// The same in the working warehouse, "ma" opened here.
ArticoloTrovato cercaArticolo(const QString& testo, CercaArticoloPer per);

// ---- Change ------------------------------------------------------------------

struct CaricamentoArticolo {
    int stato = VmxNotFound;  // the read of warehouse 01 (0 found)
    RecMagazzino articolo;    // the record of warehouse 01
    SchedaArticolo scheda;    // the boxes it fills
    bool contropartitaTrovata = false;

    bool caricato() const { return stato == VmxOk; }
};

// VARMAG's load: the article's record of warehouse 01 (code as typed). A
// counter-account no longer in the chart shows "La contropartita non risulta
// registrata nel piano dei conti" and leaves its box empty. A code not found
// shows nothing (the window beeps).
CaricamentoArticolo caricaArticolo(const QString& codice);

// The description of the article's counter-account. An account missing from
// the chart (or an empty key) beeps, shows "La contropartita non risulta
// registrata nel piano dei conti" and gives false with an empty description.
bool descrizioneContropartita(const RecMagazzino& articolo, QString& descrizione);

// The boxes of a stored record.
SchedaArticolo schedaDaArticolo(const RecMagazzino& a, const QString& descrizioneContropartita);

// The record a change rewrites: the warehouse's own record with the fields of
// the boxes replaced (category and free fields trimmed); stock counters,
// values, dates and minimum stock stay the warehouse's.
RecMagazzino articoloVariato(const RecMagazzino& memorizzato, const SchedaArticolo& s,
                             const QString& chiaveContropartita);

// "&Registra" of VARMAG for the article loaded under `codice`: the checks
// (no article, another article's barcode or supplier code, no
// counter-account, no VAT code), then one unit: the counter-account found
// once, barcode and supplier code tested again, and in every warehouse the
// record locked, read again (a missing or unreadable one stops the change,
// naming it), changed and rewritten.
EsitoArticolo variaArticolo(const QString& codice, const SchedaArticolo& s);
// The writing unit alone (the checks already passed).
EsitoArticolo variaArticoloControllato(const QString& codice, const SchedaArticolo& s);

// ---- Deletion ----------------------------------------------------------------

// The description of the article of warehouse 01 (ANNMAG's label); status
// of the read in `stato`.
QString descrizioneArticolo(const QString& codice, int* stato = nullptr);

// "&Elimina" of ANNMAG: one unit: the article's record of every warehouse
// read (a failed read stops it), the eight quantities summed over the
// warehouses; any sum not 0 gives "L'articolo non può essere annullato"
// (title "Attenzione"); otherwise every record is deleted and, once that has
// landed, the log receives "Cancellato articolo magazzino " and the code. A
// code warehouse 01 does not hold beeps and deletes nothing.
EsitoArticolo eliminaArticolo(const QString& codice);

}  // namespace lumera
