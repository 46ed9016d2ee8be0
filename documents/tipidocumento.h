#pragma once
// The 13 document kinds of the editor as one table: what differs between an
// offer and a receipt is a row, never a branch in the windows or the
// registration.
//
//   const RegoleDocumento& r = regoleDocumento(tipo);       // tipo 1..13
//   chiave = r.conRegistro ? numeroConRegistro(registro, n) : numeroDocumento(n);
//   for (int indice : r.serie) if (indice) leggidocumento(chiave, indice, letto);
//
// Kinds that share a counter share one series of numbers: a number is taken
// when any index of the series holds its key.

#include "core/records.h"
#include "ledger/chart.h"

#include <QString>
#include <array>

namespace lumera {

inline constexpr int kTipiDocumento = 13;
inline constexpr int kTipoNotaCredito = 10;
inline constexpr int kTipoCorrispettivo = 13;

// The register the number check also looks in (index 10).
enum class RegistroNumeri { Nessuno, Vendite, Corrispettivi };

// How the registration moves the stock for a kind.
enum class Giacenza {
    Nessuna,
    Impegnato,  // committed quantity up
    Ordinato,   // ordered quantity up
    Movimento,  // a stock movement of `tipoMovimento`
};

// What the registration posts besides the record.
enum class Scritture { Nessuna, Fattura, NotaCredito, Corrispettivi };

// The card, change and new-account forms of the counterpart buttons.
enum class SchedeParte {
    Clienti,      // VISCLI, VARCLI, RCLIENTE
    Fornitori,    // VISFORN, VARFORN, RFORN
    PerTipoConto, // VISCLI/VARCLI for a customer, else VISFORN/VARFORN; RCLIENTE
};

// One kind as a row written field by field; a field a row leaves out keeps
// the value below.
struct RegoleDocumento {
    int tipo;                    // 1..13, the index of the kind button
    const char* didascalia;      // the kind button
    const char* codice;          // type code, the layout of the print
    const char* contatore;       // counter of "pr" ("fv": the register digit follows)
    bool conRegistro = false;    // counter and number key carry the register digit
    int tipodocumento;           // stage index: number field n, date field n + 12, index n of "xx"
    std::array<int, 3> serie;    // the indexes of the series (0: none)
    RegistroNumeri registroNumeri = RegistroNumeri::Nessuno;
    // Captions the kind sets in the editor.
    const char* etichettaParte = "Cliente";         // beside the counterpart's box
    const char* nuovaParte = "N&uovo cliente";      // the new-counterpart button
    const char* causale = "Vendita";                // the transport reason preset
    const char* riferimenti = "Riferimenti ordine"; // the references frame
    // Availability settled when the number field is entered.
    bool spedizione;             // page 2 "Dati spedizione"
    bool valutaESpese;           // currency frame, the four charges, "Sc. cassa"
    // The counterpart.
    TipiConto tipiParte;         // accepted on leaving the field
    int ricerca;                 // F5 picker: 2 customers, 3 suppliers, 7 all three
    SchedeParte schede = SchedeParte::Clienti;
    // For the registration.
    Giacenza giacenza = Giacenza::Nessuna;
    const char* tipoMovimento = "";     // "sc", "rf", "sg", "rc", "ca"; "" none
    bool movimentoSoloConReso = false;  // only with the parameter resonotacredito 1
    bool valoreNettoIva = false;        // movements valued net of VAT (receipts)
    Scritture scritture = Scritture::Nessuna;
    // For the revision: the later stages whose number, filled ("riep."
    // too), means the document went on and can no longer be revised.
    std::array<int, 4> seguito = {0, 0, 0, 0};
};

// The row of kind `tipo` (1..13); outside it the empty row of kind 0 (no
// caption, no counter, nothing accepted).
const RegoleDocumento& regoleDocumento(int tipo);

// The counter of the kind for a register digit: "fv" and "2" give "fv2".
QString chiaveContatoreDocumento(const RegoleDocumento& r, const QString& registro);
// The number key of the kind: "00057", or "200121" with the register digit.
QString chiaveNumeroDocumento(const RegoleDocumento& r, const QString& registro, std::int64_t numero);

// The number and date fields of stage `indice` (1..12) of a document
// record: the stage's number field n and date field n + 12; nullptr outside.
QString* campoNumeroDocumento(RecDocumenti& r, int indice);
QString* campoDataDocumento(RecDocumenti& r, int indice);
// The name of stage `indice`'s number field, for bulk reads of its index.
QString nomeCampoNumeroDocumento(int indice);

// The card forms of the counterpart buttons for an account of type `tipoConto`.
QString schedaParte(const RegoleDocumento& r, const QString& tipoConto);       // VISCLI / VISFORN
QString variazioneParte(const RegoleDocumento& r, const QString& tipoConto);   // VARCLI / VARFORN
// RCLIENTE (shown modally, it names the account it registered) or RFORN.
bool nuovoCliente(const RegoleDocumento& r);

}  // namespace lumera
