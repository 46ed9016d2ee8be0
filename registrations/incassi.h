#pragma once
// Collections of customer invoices and payments of supplier and agent
// invoices: one code path, the side as data.
//
//   Incasso i;                               // the entry as the window holds it
//   i.lato = LatoIncasso::Incasso; i.edizione = contesto().sessione.edizione;
//   i.dataregistrazione = "20/03/2002"; i.parte = "Rossi Mario"; ...
//   EsitoIncasso e = registraIncasso(i);     // checks, then one unit
//   if (e.registrato()) pulisci(); else if (e.rifiuto.campo != ...) focus(...);
//
// The registration checks the entry (first refusal shown), then in one unit
// of work holding the lock on counter "mc": finds the party and the
// counter-account again by name, writes the journal lines with their
// postings and the input image through the journal's one writer, and marks
// the instalments the rows settle (each under its record lock, read again,
// still open) with the registration date and number. A failure anywhere
// rolls everything back and is reported; the entry stays as typed.
//
// The list of open instalments (elencoRate) and the taking of one into the
// first free row (prendiRata) serve the window; totaleRighe is its F6.

#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/importodigitato.h"
#include "core/money.h"
#include "core/records.h"
#include "ledger/chart.h"
#include "ledger/journalentry.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace lumera {

enum class LatoIncasso { Incasso, Pagamento };

// What differs between a collection and a payment.
struct RegoleLato {
    const char* tipo;              // tiporegistrazione: "if", "pf"
    const char* messaggioParte;    // empty party
    const char* messaggioImporto;  // missing total
    bool contropartitaInDare;      // the counter-account's side (the party's is the other)
    const char* contoAbbuoni;      // kAbbuoniVendite granted, kAbbuoniAcquisti received
    bool datanumeroConNumero;      // datanumero: the document number, or "999999"
    const char* scadenzario;       // "sd", "sf"
    int archivioScadenze;          // 17, 19
    int basePosizioni;             // 344, 201: the status-check positions from here
    int posizioneElenco;           // a failed read of the list of open instalments
    TipiConto tipiParte;           // customer; supplier or agent
    // The invoice number of an instalment's reference: the collection keeps
    // the last five characters (the register digit stays out), the payment
    // the whole supplier reference.
    bool numeroIntero;
    const char* messaggioSaldata;  // an instalment already collected (paid)
};
const RegoleLato& regoleLato(LatoIncasso lato);

inline constexpr int kRigheIncasso = 10;

struct RigaIncasso {
    QString numero;         // invoice number, digits
    QString datafattura;    // "dd/mm/yyyy" or ""
    ImportoDigitato importo;
    QString scadenza;       // due date "dd/mm/yyyy" or ""
    ImportoDigitato abbuono;
    // The key of the instalment the row was taken from in the list ("" when
    // typed): it marks that one while the row still names it.
    QString rata = {};
};

struct Incasso {
    LatoIncasso lato = LatoIncasso::Incasso;
    Edition edizione = Edition::Euro;
    QString annolavoro;          // the registration date must fall in it
    QString dataregistrazione;   // "dd/mm/yyyy"
    QString numerodocumento;     // digits or ""
    QString datadocumento;       // "dd/mm/yyyy", "" or a mask
    QString descrizione;
    QString parte;               // the party's name
    ImportoDigitato totale;
    QString contropartita;       // the counter-account's name
    std::array<RigaIncasso, kRigheIncasso> righe;
};

enum class CampoIncasso {
    Nessuno,
    DataRegistrazione,
    DataDocumento,
    Parte,
    Totale,
    Contropartita,
    ImportoRiga,
    AbbuonoRiga,
};

// A refusal: the message, its title and the field that takes the focus
// (Nessuno for the imbalance, which leaves the focus where it is).
struct RifiutoIncasso {
    QString testo;
    QString titolo;
    CampoIncasso campo = CampoIncasso::Nessuno;
    int riga = -1;
    bool rifiutato() const { return !testo.isEmpty(); }
};

// The document date the registration uses: the registration date when the
// box is empty or shows only a mask. `soloMaschera`: only the bare mask
// "__/__/____" counts (the revision's rule).
QString dataDocumentoEffettiva(const Incasso& incasso, bool soloMaschera = false);

// The checks in their order: empty party, missing total, empty
// counter-account, an allowance without amount, a negative amount, the
// balance, the dates. Shows nothing.
RifiutoIncasso controllaIncasso(const Incasso& incasso);

// The rows' amounts summed (F6: the allowances are not counted).
Money totaleRighe(const Incasso& incasso);

// The journal lines of a settlement, in registration order, for the
// party and counter-account keys found.
std::vector<LineaFinita> lineeIncasso(const Incasso& incasso, const QString& chiaveParte,
                                      const QString& chiaveContropartita, bool soloMaschera = false,
                                      int basePosizioni = 0);
// The input-image rows: one per row whose amount box has a text.
std::vector<ImmagineRiga> immaginiIncasso(const Incasso& incasso);

struct EsitoIncasso {
    // 0 registered; -1 refused by a check (shown); otherwise the status that
    // stopped the unit (reported, everything rolled back).
    int stato = -1;
    RifiutoIncasso rifiuto;
    QString numeroregistrazione;
    std::vector<QString> righe;     // journal lines written
    std::vector<QString> immagini;  // "tt" rows written
    std::vector<QString> marcate;   // instalments marked
    QString parte;                  // the party's key found at registration
    bool registrato() const { return stato == 0; }
};

// "&Registra" of the entry window. `frattanto`, when given, runs between
// the checks and the unit: the moment another workstation may collect an
// instalment the rows name.
EsitoIncasso registraIncasso(const Incasso& incasso, const std::function<void()>& frattanto = {});

// ---- Instalments ---------------------------------------------------------

// One instalment of "sd" or "sf", whichever side.
struct RataAperta {
    QString chiave;
    QString numerodocumento;  // the reference
    QString datadocumento;    // "yyyymmdd"
    QString conto;            // the party
    double importo = 0;
    QString datascadenza;     // "yyyymmdd"
    QString marca;            // "" while open, else the settling registration's date
    QString registrazione;    // the settling registration's number
};

// The invoice number of a reference as the list shows it ("100042" -> "42"
// collecting; "123456" paying).
QString numeroFatturaRata(LatoIncasso lato, const QString& riferimento);

// The invoice as the list names it: a sales reference with its register
// ("100042" -> "1/42"), so two registers' invoice 42 never look alike; a
// supplier's reference (no register) as numeroFatturaRata() gives it.
QString numeroMostratoRata(LatoIncasso lato, const QString& riferimento);

// A row of the list: 64 characters, its last eight the instalment's key.
QString rigaRata(LatoIncasso lato, const RataAperta& rata, Edition edizione);

// The party's open instalments in due-date order, as list rows. A read
// failing other than at the end is reported and ends the list (what was
// read stays). Opens and closes the schedule itself.
std::vector<QString> elencoRate(LatoIncasso lato, const QString& conto, Edition edizione);

// What the list says in its place when a collection finds no open
// instalment: a customer whose payment terms are bank receipts has none in
// "sd" (they are in "st"). Empty when the list has rows.
QString elencoVuoto(LatoIncasso lato, const QString& condizionepagamento);

// The double click on a list row: the first row whose amount is 0 takes the
// instalment read again by its key, when its amount is above 0 and no row
// with an amount holds it already. The row filled, or -1.
int prendiRata(Incasso& incasso, const QString& rigaLista);
// Whether a row with an amount already holds the list row's instalment.
bool rataGiaPresa(const Incasso& incasso, const QString& rigaLista);

// Reads an instalment by key from an open schedule. 0 or the engine status.
int leggiRata(LatoIncasso lato, VmxHandle h, const QString& chiave, RataAperta& rata);

}  // namespace lumera
