#pragma once
// "&Registra" of the document editor without its window: the checks in
// their order, then one unit of work under the lock of counter "xx".
//
//   RegistrazioneDocumento r{doc, regoleTotali(parametri(), edizione)};
//   EsitoDocumento e = registraDocumento(r);      // works on its own copy
//   if (e.registrato()) { azzeratutto(doc); chiave = e.chiave; }
//   else mostra(e.rifiuto);                          // page, line, field
//
// Inside the unit, in order: "xx" locked; the number looked up again in its
// series (a number taken meanwhile asks whether to take the first free
// one, asked with no unit open); the counterpart read again by name; the
// stamp duty from the scale; the stock of each article line; an invoice's or
// a receipt's postings through the sales engine (documents/scritturedocumento.h);
// the record under the next key of "xx"; the kind's counter raised. A
// failure anywhere rolls everything back and the editor keeps the document
// as typed.
//
// A foreign-currency document ("Estera") is converted inside the unit after
// the stamp duty: its stock and postings take the home amounts, its record
// keeps the foreign ones with the code and the rate.

#include "core/money.h"
#include "core/records.h"
#include "documents/emissione.h"
#include "documents/totali.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumera {

struct RegistrazioneDocumento {
    Documento documento;
    RegoleTotali totali;
    double scontocassa = 0;   // "Sc. cassa" as stored
    QString siglavaluta;
    bool estera = false;
    double cambio = 0;
};

// Where a refusal sends the focus.
enum class CampoDocumento {
    Nessuno,
    Numero,          // the document number
    Data,            // the document date
    Parte,           // the counterpart's name
    RiferimentoNumero,  // the number of the order referred to
    RiferimentoData,    // its date
    Cambio,          // the exchange rate of a foreign document
    Codice,          // the grid row's code
    Quantita,
    Prezzo,
    Spesa,           // the charge on page 1
};

struct RifiutoDocumento {
    bool rifiutato = false;
    bool beep = true;
    QString testo;   // "" for a beep-only refusal
    QString motivo;  // what a beep-only refusal says in the status bar
    QString titolo;
    int pagina = -1;  // the window's tab page, -1 unchanged
    int pagina10 = -1;  // the grid page of a faulty line
    int riga = -1;      // its row 1..10
    CampoDocumento campo = CampoDocumento::Nessuno;
};

// The grid page and row of line n (1..400): line 10 is row 10 of page 0.
void paginaRiga(int n, int& pagina, int& riga);

// Checks 1-12 and the checks of a faulty VAT code, reference date or charge,
// in their places; the first refusal. Nothing locked, nothing written, nothing shown.
RifiutoDocumento controllaDocumento(const RegistrazioneDocumento& r);

// What a revision's take-back left in place: the due dates (a collected
// one keeps them all; none is written anew) and the commissions (a paid
// one keeps them all; none is written anew, the record keeps its own).
struct ContiTenuti {
    bool scadenze = false;
    bool provvigioni = false;
};

struct EsitoDocumento {
    // 0 stored; -1 refused or not confirmed; otherwise the status that stopped the unit.
    int stato = -1;
    RifiutoDocumento rifiuto;
    QString chiave;            // the record's key ("00000042")
    std::int64_t numero = 0;   // the number stored (the next free after a clash)
    Spedizione spedizione;     // the shipping data handed to the print of the stored document
    ContiTenuti tenuti;        // a revision: what its take-back kept (avvisaTenuti)
    bool registrato() const { return stato == 0; }
};

// What a revision takes out inside the unit, first of all.
struct RevisioneInDocumento {
    std::function<int(ContiTenuti&)> togli;  // 0 or the status that stops the unit
    // A revised document keeps its number and its record: with a key no
    // number is drawn or looked up, counter "xx" is not locked and the
    // kind's counter not raised; the record is rewritten under `chiave`,
    // keeping the other stages of `memorizzato`, the record as stored.
    QString chiave;
    const RecDocumenti* memorizzato = nullptr;
    // "ma" as the take-out opened it: an article's lock belongs to its
    // handle until the unit ends, so the stock step locks it again there.
    VmxHandle ma = 0;
    // The warehouse the rewritten record and its stock stay in: the record's
    // own when an earlier stage's stock stands there; "" the one in use.
    QString magazzino;
};

// "&Registra". `frattanto`, when given, runs between the checks and the
// unit (the moment another workstation may take the number).
EsitoDocumento registraDocumento(const RegistrazioneDocumento& r, const std::function<void()>& frattanto = {},
                                 const RevisioneInDocumento* revisione = nullptr);

// ---- The unit and the number ----------------------------------------------------

// How one run of a registration's unit ended besides its status.
struct PassoNumerato {
    bool conflitto = false;  // the number was taken meanwhile
    bool oltre = false;      // no free number up to 99999
    RifiutoDocumento rifiuto;
};
// Inside the unit, under the lock of "xx": the number of kind `tipo` looked
// up again in its series. Taken: the clash, or with `cercaLibero` the first
// free number after it. 0, -1 (clash, past 99999) or the status of a failed read.
int numeroSottoBlocco(int tipo, const QString& registro, std::int64_t& numero, bool cercaLibero, PassoNumerato& p);
// Runs `unita` in one unit until it lands or stops: a number taken meanwhile
// asks whether to take the first free one, with no unit open; Yes runs it
// again with `cercaLibero`. No: a quiet refusal; none free: a beep on the
// number. 0, -1 with the refusal in `rifiuto` (nothing shown), or the status.
int unitaNumerata(const std::function<int(bool cercaLibero, PassoNumerato& passo)>& unita, RifiutoDocumento& rifiuto);

// The counter `nome` raised to `numero` with the date ("yyyymmdd") only when
// below it; missing, created. 0 or the status.
int alzaContatore(VmxHandle pr, const QString& nome, std::int64_t numero, const QString& data, int posLettura,
                  int posScrittura);

// ---- The steps, each inside the caller's unit ---------------------------------

// The stock of each article line (code not "", "*", "**") for kind `tipo`:
// the movement of the kind through registraMovimentoArticolo (its key into
// d.movimenti) or the committed / ordered quantity through aggiornaArticolo.
// `conto` is the counterpart (empty record without one). An article the
// warehouse no longer holds gives the refusal in `rifiuto` and -1. Revising
// (`memorizzato` the stored record): a non-sale note sets no last sale date.
// `ma`, when given, is an open "ma" to work on. `rilascia`: the document
// carries `memorizzato` on to its next stage, so an unload releases what its
// confirmation or pro-forma note committed, a load what its supplier order
// ordered, and a pro-forma note carries its confirmation's commitment (it
// commits nothing). `magazzino` the warehouse, "" the one in use.
// `provvigioniLette` receives each article line's commission as read.
int movimentaMagazzino(Documento& d, const QString& chiaveParte, const RecPianoConti& conto, bool resonotacredito,
                       RifiutoDocumento& rifiuto, const RecDocumenti* memorizzato = nullptr, VmxHandle ma = 0,
                       bool rilascia = false, const QString& magazzino = {},
                       std::vector<double>* provvigioniLette = nullptr);

// A line or a charge whose VAT code reaches no slot (a charge spread with
// nothing to spread it on): the refusal the registration gives, else none.
// `t` the totals as calcola1 left them.
RifiutoDocumento controllaCodiciESpese(const Documento& d, const RegoleTotali& r, const Totali& t);

// The value of a receipt line's movement: the amount net of VAT at `aliquota`,
// cut to the cent (Lire: to 0,0001).
Money valoreNettoIva(Money importo, Money aliquota, Edition edizione);

// ---- Foreign currency ----------------------------------------------------------

// A foreign amount in the home currency: times the rate at its full decimal
// value; Euro to the cent half up, Lire cut to the Lira.
Money inValutaNazionale(Money importo, double cambio, Edition edizione);
// Each line's price and amount in the home currency, the amount from the
// foreign amount (not quantity times the converted price); quantities stay.
void convertiRighe(Documento& d, double cambio, Edition edizione);
// After convertiRighe: the four charges converted in turn, then the goods
// total, the slots and the forward breakdown in the home currency (Lire:
// whole Lire, the taxable total cut to the Lira). A stamp duty from the
// scale is a home amount already: with `bolloNazionale` it stays as it is.
Totali calcolaestero(Documento& d, double cambio, const RegoleTotali& regole, bool bolloNazionale = false);

// A foreign document's stamp duty from the scale, a home amount, as its
// record keeps it: the duty in the currency (to the cent, for the foreign
// print and totals) in `spesebollo`, the home amount posted in `campo79`.
// A record without it (0) keeps a duty typed in the currency.
void scriviBolloNazionale(Money bollo, double cambio, RecDocumenti& rec);
// The stamp duty of a foreign record in the home currency: the home amount
// kept, else the duty converted at the rate.
Money bolloInValutaNazionale(const RecDocumenti& rec, Edition edizione);

// The record of the document as stored (lines compacted, the kind's own stage).
RecDocumenti recordDocumento(const RegistrazioneDocumento& r, const QString& chiaveParte,
                             const QString& codicemagazzino);

// The record inserted under the next key of counter "xx" (a key already
// present takes the next one). 0 or the status (reported).
// `posizioni`: counter read, counter write, insert.
int registradocumentoxx(const RecDocumenti& documento, QString& chiave, std::array<int, 3> posizioni = {1210, 1211, 84});
// Read again / rewritten under `chiave` (foreign currency, revision).
int rileggidocumento(const QString& chiave, RecDocumenti& letto);
int riscrividocumento(const QString& chiave, const RecDocumenti& documento, int posizione = 1568);

}  // namespace lumera
