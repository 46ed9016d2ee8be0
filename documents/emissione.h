#pragma once
// The document editor without its window: the clearing of the document
// being written (Documento, documents/documento.h), what the window loads
// once, the number of a kind's series with its refusals, the counterpart and
// its panel, and what the window enables in each of its states.
//
//   Documento d;
//   caricaSlot(d, archivioCodiciIva());                  // once per load
//   d.tipo = 5; entraNumero(d, "1");                     // tipodocumento, chiavecontatore
//   std::optional<std::int64_t> n = propostaNumero(d);   // counter + 1, or nothing
//   EsitoNumero e = verificaNumero(d.tipo, "1", 58);     // the registration calls it again
//   RicercaConto p = cercaParte(d.tipo, "Rossi");        // then scegliParte(d, p.voce)
//
// The number check is one function for the field and for the registration
// under its lock: every index of the series, then the sales register
// (invoices, credit notes) or the receipts register (receipts), index 10. A
// lookup that fails other than "not found" is reported and the number counts
// as taken, so a damaged archive never lets a number through twice.

#include "core/records.h"
#include "documents/documento.h"
#include "documents/spedizione.h"
#include "documents/tipidocumento.h"
#include "ledger/chart.h"
#include "parties/scheda.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumera {

inline constexpr std::int64_t kMassimoNumeroDocumento = 99999;
// Status-check positions: the VAT slots (slot n at +n), the counter read, a
// failed number lookup.
inline constexpr int kPosizioneSlotIva = 1263;
inline constexpr int kPosizioneContatore = 1288;
inline constexpr int kPosizioneNumero = 1952;

// Clears the document for the next one of the same kind: lines, breakdown
// amounts (the slots' codes and rates stay), summary, number 0, counterpart
// name, references, panel, destinations, charges, packages and weights,
// note, payment. Kind, date, register, currency, cash discount, transport
// reason and the rest of the shipping data stay.
void azzeratutto(Documento& d);
// Empties the counterpart record: every field "" or 0, scontoautomatico 1,
// the two search keys kept, destinations 1..30 emptied; the VAT treatment
// taken from it goes too.
void azzeracliente(Documento& d);

// ---- What the window loads once ------------------------------------------

// The 25 VAT slots into codiciivaslot / aliquoteslot (slot n reported at
// `posizione` + n; a slot that cannot be read is reported and it and the slots
// after it stay empty). 0 or the status of the failed read.
int caricaSlot(Documento& d, VmxHandle civa, int posizione = kPosizioneSlotIva);

// The cash discounts of "Sc. cassa": "0", "1", "1.5" ... "20".
QStringList scontiCassa();

struct ListeEditore {
    std::vector<QString> condizioni;  // "cpag" in description order
    QStringList vettori, colli;       // the parameters' non-empty entries 0..50
    std::vector<int> elementiVettori; // the element of each carrier listed
};
ListeEditore caricaListe(const RecParametri& p);

// ---- The number --------------------------------------------------------------

// Entering the number field with kind d.tipo: tipodocumento and chiavecontatore
// of the kind (the register digit appended for invoices, credit notes and
// receipts). With no kind both stay.
void entraNumero(Documento& d, const QString& registro);

// The proposal: the kind's counter (read without lock, position 1288) plus
// one. Nothing when the counter is missing or unreadable (reported) or at
// 99999.
std::optional<std::int64_t> propostaNumero(const Documento& d);

enum class EsitoNumero {
    Libero,
    Preso,   // a document of the series, or the register, holds it
    Zero,    // 0 or an empty field
    Errore,  // a lookup failed (reported): counts as taken
};
struct VerificaNumero {
    EsitoNumero esito = EsitoNumero::Zero;
    int stato = 0;  // the failed lookup's status
    bool accettato() const { return esito == EsitoNumero::Libero; }
};
// Whether number `numero` of kind `tipo` and register `registro` is free.
VerificaNumero verificaNumero(int tipo, const QString& registro, std::int64_t numero);
// What a refused number says in the status bar.
QString motivoNumero(const VerificaNumero& v, std::int64_t numero);
// The first number after `numero` free in every index of the series and in
// the register: the indexes walked in bulk together, a window of numbers at
// a time (primoNumeroLiberoIn). `libero` may pass 99999. 0 or the status of a
// failed read (reported).
int primoNumeroLiberoSerie(int tipo, const QString& registro, std::int64_t numero, std::int64_t& libero);

// The register field left: a value of 0 (empty) gives "1".
QString registroLasciato(const QString& testo);

// ---- The counterpart -----------------------------------------------------------

// The account named `nome`, accepted when the kind takes its type.
RicercaConto cercaParte(int tipo, const QString& nome);

// The panel of the counterpart.
struct PannelloParte {
    QString descrizione2, indirizzo, capcitta;    // the account's second name line, address, postcode and town
    QString nome, indirizzodest, cittadest;       // the destination shown: name, address, town
    QString numerodest;                           // its number, "##"
};
// The account's destinations 1..30 into the document.
void copiaDestinazioni(Documento& d, const RecPianoConti& conto);
// The chosen account: read copy, destinations, VAT treatment, destination 1.
void scegliParte(Documento& d, const RecPianoConti& conto);
// The panel for the document's account and destination.
PannelloParte pannelloParte(const Documento& d);
// "##": 0 is "".
QString numeroDestinazione(int n);

// The cash-discount entry for a percentage: each equal entry is taken in
// turn, so the last one wins; none equal keeps `attuale`.
int voceScontoCassa(const QStringList& voci, double sconto, int attuale);
// The payment entry of the condition (equal text); none keeps `attuale`.
int voceCondizione(const QStringList& voci, const QString& condizione, int attuale);

// ---- States of the window ----------------------------------------------------------

enum class Fase {
    Caricato,       // load: no kind
    TipoScelto,     // a kind button clicked
    Scrittura,      // the number field entered
    Numerato,       // the number accepted
    Registrato,     // "&Registra" done
    ProntoPerTipo,  // "&Nuovo docum."
    Nascosto,       // "&Annulla" with the preload
    Chiuso,
};

enum class Evento {
    SceltaTipo,
    IngressoNumero,
    NumeroAccettato,
    NumeroRifiutato,
    Registrazione,
    NuovoDocumento,
    Annulla,  // hides with the preload, else closes
    Chiusura,
};

// What the user can reach; a disabled frame counts in its controls.
struct Disponibilita {
    bool tipi = true;         // the kind buttons (the selected one in any case while true)
    bool numero = false;      // the number box and its label
    bool registro = false;    // the register box and its label
    bool data = false;        // the date box
    bool parte = false;       // the counterpart's name box, its label and the three card buttons
    bool riferimenti = false; // frame "Riferimenti ordine"
    bool valuta = false;      // frame "Valuta"
    bool spese = true;        // charges and "Sc. cassa"
    bool pagina1 = false, pagina2 = false;
    bool stampa = false;
    bool registra = false;    // every kind, once the number field is entered
    bool operator==(const Disponibilita&) const = default;
};

struct StatoEditore {
    Fase fase = Fase::Caricato;
    int tipo = 0;
    Disponibilita d;
    bool visibile = false;
    bool caricato = true;
};

// The state after the load.
StatoEditore statoCaricato();
// The state after `e`; `tipo` is the kind clicked (SceltaTipo), `precarica`
// the preload parameter (Annulla).
StatoEditore dopo(const StatoEditore& s, Evento e, int tipo = 0, bool precarica = false);

}  // namespace lumera
