#pragma once
// Registrations typed by hand: the sales invoice ("fv"), the customer
// credit note ("cv"), the retail receipt ("co"), the purchase invoice ("fa")
// and the supplier credit note ("ca"). One engine; what differs between the
// kinds is a row of a table (regoleVendita).
//
//   Vendita v;                                // the window's boxes, as values
//   v.tipo = TipoVendita::Fattura; v.edizione = contesto().sessione.edizione; ...
//   EsitoVendita e = registraVendita(v);      // checks, then one unit
//   if (e.registrato()) pulisci(); else focus(e.rifiuto.campo, e.rifiuto.riga);
//
// The checks run in the kind's order and the first refusal is shown. Then
// one unit of work: for a receipt the register's receipt counter "co1".."co9"
// (for a purchase its protocol counter "prot1".."prot9") locked and the
// number looked up again in "ic" ("ia") (a clash asks whether to take the
// first free number after it); the lock on "mc"; the accounts found again
// by name; the number looked up again in its register; the journal lines,
// their postings and the input image through the journal's one writer; one
// register line per VAT code; an invoice's due dates; a receipt's counter
// or a purchase's protocol counter raised, never lowered. A failure anywhere rolls everything back; the entry stays as typed.

#include "core/context.h"
#include "core/importodigitato.h"
#include "core/money.h"
#include "duedates/duedates.h"
#include "ledger/chart.h"
#include "ledger/journalentry.h"
#include "vat/codiciiva.h"
#include "vat/registers.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace lumera {

enum class TipoVendita { Fattura, NotaCredito, Corrispettivo, FatturaAcquisto, NotaCreditoFornitore };

// The checks a kind makes at "&Registra", in its order.
enum class Controllo {
    Registro,           // register 0: ends quietly
    PartePresente,
    ParteEsiste,        // beep only
    NumeroPresente,
    NumeroLibero,
    ImportoPresente,
    RiferimentoNumero,  // credit note: the invoice it credits
    RiferimentoData,
    Bilancio,
    Righe,
    CodiciIva,          // still in the table, still deductible: beep only
    Date,
    ProtocolloPresente, // purchases: the protocol number
    ProtocolloLibero,   // by register and protocol
    Fine,
};

// Where a kind's steps report (status-check positions).
struct PosizioniVendita {
    int parte[3];        // counter "mc" read, write, line insert
    int contropartita[3];
    int iva[3];
    int cercaParte;      // the party found by name
    int cercaContropartita;
    int registro[3];     // VAT register: counter read, write, insert
    int dati[3];         // input image: counter read, write, insert
    int sblocco;         // release of "mc" (operation 1, archive 1)
    int ricevuta = 0;    // the receipt (protocol) counter: lock and read
    int scritturaRicevuta = 0;
    int ivaIndetraibile[3] = {};  // the non-deductible VAT line
};

// Everything that makes a kind, one row a kind (written field by field).
struct RegoleVendita {
    const char* tipo;                 // tiporegistrazione
    RegistroIva registroIva;          // "iv", "ic" or "ia"
    const char* contoIva;             // kIvaVendite, kIvaCorrispettivi, kIvaAcquisti
    TipiConto tipiParte;              // the header account
    TipiConto tipiContropartita;
    bool parteInDare;                 // the header account's side; the rows take the other
    bool importiConSegno;             // a negative group stays on its side (receipts)
    bool gruppiAZero;                 // a group summing to 0 still writes its line
    int segnoRegistro;                // -1: the register lines reduce the register
    bool meseDaDocumento;             // the register month from the document date
    bool dataDocumentoNellAnno;       // else 1950-2050
    bool scadenze;                    // the party's due dates (customer's or supplier's)
    bool riferimento;                 // the customer line keyed by the credited invoice
    bool numeroRicevuta;              // the receipt counter "co1".."co9"
    const char* messaggioParte;
    const char* messaggioImporto;
    const char* messaggioDoppio;
    const char* descrizione;          // the description box's preset
    std::array<Controllo, 14> ordine; // ends at Fine
    PosizioniVendita posizioni;
    // Purchases: the register's number is the protocol, counted by
    // "prot1".."prot9"; the document number is the supplier's own.
    bool protocollo = false;
    // The VAT of rows whose code is non-deductible goes to this account
    // (nullptr: all VAT on contoIva, and such codes are refused).
    const char* contoIvaIndetraibile = nullptr;
    // A negative VAT total goes to the other side as its absolute value,
    // like a counter-account group (else it keeps its sign on the rows' side).
    bool ivaComeGruppi = false;
};
const RegoleVendita& regoleVendita(TipoVendita tipo);

inline constexpr int kRigheVendita = 9;
// The highest number a register holds (five digits).
inline constexpr std::int64_t kMassimoNumeroRegistro = 99999;

struct RigaVendita {
    QString contropartita;  // the account's name
    ImportoDigitato imponibile;
    QString codiva;
    ImportoDigitato importoiva;
};

struct Vendita {
    TipoVendita tipo = TipoVendita::Fattura;
    Edition edizione = Edition::Euro;
    QString annolavoro;         // the registration date must fall in it
    QString dataregistrazione;  // "dd/mm/yyyy"
    QString numerodocumento;    // digits
    QString datadocumento;      // "dd/mm/yyyy", "" or the bare mask
    QString descrizione;
    QString parte;              // customer (or the receipt's account) by name
    ImportoDigitato totale;
    QString registro;           // "1".."9"
    QString numeroriferimento;  // credit note: the credited invoice
    QString datariferimento;
    std::array<RigaVendita, kRigheVendita> righe;
    QString protocollo;         // purchases: digits
};

enum class CampoVendita {
    Nessuno,
    DataRegistrazione,
    Numero,
    DataDocumento,
    Parte,
    Totale,
    Registro,
    NumeroRiferimento,
    DataRiferimento,
    Contropartita,
    Imponibile,
    CodiceIva,
    ImportoIva,
    Protocollo,
};

// A refusal: the message ("" for a beep-only one), its title, the field that
// takes the focus (Nessuno leaves it where it is) and the grid row.
struct RifiutoVendita {
    bool rifiutato = false;
    bool beep = true;
    QString testo;
    QString titolo;
    CampoVendita campo = CampoVendita::Nessuno;
    int riga = -1;
};

// The document date used: the registration date when the box is empty or
// shows only the mask.
QString dataDocumentoVendita(const Vendita& v);

// The row's VAT from its code's rate: Euro to the cent (halves up), Lire
// whole.
Money ivaRiga(Money imponibile, Money aliquota, Edition edizione);

// What a row's VAT code does in a kind: refused (not in the table, or
// non-deductible where the kind has no account for it: a beep only), exempt
// (rate 0: its description is shown and the VAT emptied) or taxed (the VAT
// is computed; a non-deductible code is announced first).
enum class UsoCodice { Rifiutato, Esente, Imponibile };
UsoCodice usoCodice(TipoVendita tipo, const CodiceIva& c);

// Whether the register already holds the number (index 10 of "iv"/"ic").
// 0 free, 2 taken (VmxDuplicate), or the status of a failed read.
int numeroRegistrato(RegistroIva tipo, VmxHandle registro, const QString& cifraRegistro, std::int64_t numero);
// The first number after `numero` that the register does not hold: one bulk
// walk of the number index from it, stopping at the first gap. 0 or the
// status of a failed read.
int primoNumeroLibero(RegistroIva tipo, VmxHandle registro, const QString& cifraRegistro, std::int64_t numero,
                      std::int64_t& libero);

// The checks in the kind's order; the first refusal. Shows nothing.
// `registro`: the open register for the number's look-up (0: opened here).
RifiutoVendita controllaVendita(const Vendita& v, VmxHandle registro = 0);

// The counter-account groups: the names in first-seen order with their sums;
// rows without a counter-account stay out.
struct GruppoConto {
    QString nome;
    Money importo;
};
std::vector<GruppoConto> gruppiContropartita(const Vendita& v);
// The VAT groups, per code in first-seen order.
struct GruppoIva {
    QString codice;
    Money imponibile;
    Money iva;
};
std::vector<GruppoIva> gruppiIva(const Vendita& v);
// The input-image rows: one per row with a counter-account.
std::vector<ImmagineRiga> immaginiVendita(const Vendita& v);

struct EsitoVendita {
    // 0 registered; -1 refused (shown) or not confirmed; otherwise the status
    // that stopped the unit (reported, everything rolled back).
    int stato = -1;
    RifiutoVendita rifiuto;
    std::int64_t numero = 0;        // the document number registered
    QString numeroregistrazione;
    std::vector<QString> righe;     // journal lines written
    std::vector<QString> immagini;  // "tt" rows written
    std::vector<QString> righeIva;  // register lines written
    bool registrato() const { return stato == 0; }
};

// What a revision changes in "&Registra" (registrations/revisionevendite.h):
// the old registration is taken out first inside the unit, so the number
// checks see its register and number free; the counter is raised as for a
// new registration when the number goes above it, never lowered.
struct RevisioneInVendita {
    // Under the locks, before the number is looked up again. Sets
    // `tieniScadenze` when the old due dates stay (none written anew). 0 or
    // the status that stops the unit (negative: refused, already said).
    std::function<int(VmxHandle mc, VmxHandle registro, bool& tieniScadenze)> togli;
    // The register and number the checks before the unit count as free.
    QString registroLibero;
    std::int64_t numeroLibero = 0;
};

// ---- The writer: a sale in finished parts -------------------------------------
//
// Every sale ends in one writer, fed in two ways: a typed Vendita made into
// finished parts inside the unit (prontaDaVendita, once its number is
// settled), or a document of the editor (documents/scritturedocumento.h).
//
//   VenditaPronta p;  p.tipo = TipoVendita::Corrispettivo; p.registro = "2"; p.numero = 7; ...
//   PassiVendita passi; passi.presoComeConflitto = true;
//   EsitoVendita e;   bool conflitto = false;
//   int s = scriviVenditaPronta(p, passi, conflitto, e);  // inside the caller's unit

// The due dates a sale asks for.
enum class Scadenze { Nessuna, CondizioneConto, CondizioneNominata };
struct RichiestaScadenze {
    Scadenze tipo = Scadenze::Nessuna;
    QString conto;        // the party's name
    QString condizione;   // CondizioneNominata: the condition's description
    Money importo;
    QString riferimento;  // the items' document reference
    QString data;         // "yyyymmdd"
    // CondizioneNominata with the condition and the party already read in the
    // caller's unit (a document): neither is read again; the party is the
    // sale's own `chiaveParte`, of type `tipoParte`.
    std::optional<CondizioneScadenze> letta;
    QString tipoParte;
};

// A register line and where its writer reports.
struct RigaIvaFinita {
    RigaIva riga;
    PosizioniRigaIva posizioni;
};

struct VenditaPronta {
    TipoVendita tipo = TipoVendita::Fattura;  // the row of regoleVendita
    QString registro;                          // "1".."9"
    std::int64_t numero = 0;                   // what the register holds (a purchase's protocol)
    QString dataregistrazione, datadocumento;  // "dd/mm/yyyy"
    QString chiaveParte;
    std::vector<LineaFinita> linee;            // none: "mc" neither locked nor written
    std::vector<ImmagineRiga> immagini;        // the "tt" rows
    std::vector<RigaIvaFinita> righeIva;       // those at 0 and 0 are skipped
    RichiestaScadenze scadenze;
    // Where the steps report: "mc" lock and release, "tt", the counted
    // number's counter (lock and read, write).
    PosizioniScrittura giornale;
    int contatore[2] = {0, 0};
};

// The row's own positions for a sale of `tipo`.
void posizioniDellaRiga(VenditaPronta& p);

// ---- Which lines a sale posts ----------------------------------------------------
//
// One function decides them, whoever feeds the sale: a typed sale
// (prontaDaVendita) and the document editor's invoice, credit note and
// receipt (documents/scritturedocumento.h) each build one request of keys
// and amounts, already read and summed.
//
//   RichiestaVendita r;  r.tipo = TipoVendita::Fattura; r.parte = "00101"; r.totale = ...;
//   r.contropartite = {{"00060", imponibile}};  r.iva = iva;
//   r.registroIva = {{"22", imponibile, iva, 22}};
//   decidiVendita(r, pronta);   // journal lines, register lines, due-date request
//
// The lines in this order: the party's on the row's side; one per
// counter-account; the charges; the VAT (deductible, non-deductible); for a
// bank receipt one party line per instalment on the other side and the
// presented receipts' debit.

// Where a journal line's writer reports: counter read, write, line insert.
struct PosizioniLinea {
    int lettura = 0, scrittura = 0, inserimento = 0;
};

struct ImportoConto {
    QString conto;  // the account's key
    Money importo;
};

// One register line as asked: the amounts unsigned, the row's sign applied.
struct VoceRegistroIva {
    QString codice;
    Money imponibile, iva;
    double aliquota = 0;        // the code's rate
    QString testoAliquota{};    // when given, the rate as written
    PosizioniRigaIva posizioni;
};

struct RichiestaVendita {
    TipoVendita tipo = TipoVendita::Fattura;  // the row of regoleVendita
    QString registro;                          // "1".."9"
    std::int64_t numero = 0;                   // what the register holds (a purchase's protocol)
    QString numeroDocumento;                   // digits: the document's own (a purchase's: the supplier's)
    QString dataregistrazione, datadocumento;  // "dd/mm/yyyy"
    QString descrizione;                       // the text of the lines (the bank receipts' their own)
    bool giornale = true;                      // false: the register only (the editor's receipt)
    std::int16_t emissionedocumenti = 0;       // 1: posted by the document editor
    QString parte;                             // the party's key
    Money totale;                              // the party's line
    // A credit note's line on the party goes into the credited invoice's open item.
    QString numeroRiferimento, dataRiferimento;
    // In first-seen order. A typed sale drops a group at 0 and moves a
    // negative one across (as its row says); the editor's summary
    // (`riepilogo`) posts each entry as computed, 0 and negative ones too.
    std::vector<ImportoConto> contropartite;
    bool riepilogo = false;
    std::array<Money, 4> spese{};              // transport, packing, other charges, stamp duty
    Money iva, ivaIndetraibile;                // the VAT lines' totals
    std::vector<VoceRegistroIva> registroIva;  // in order
    std::vector<Rata> ricevute;                // bank-receipt instalments: the receivable presented
    RichiestaScadenze scadenze;
    struct {
        PosizioniLinea parte, contropartita, iva, ivaIndetraibile, ricevuta, banca;
        std::array<PosizioniLinea, 4> spese{};
    } posizioni;
};

// The sale's journal lines, register lines and due-date request into `p`
// (its number, dates, register and party too). Reads nothing.
void decidiVendita(const RichiestaVendita& r, VenditaPronta& p);

// What a feeder adds to the writer's steps.
struct PassiVendita {
    bool primoLibero = false;         // a counted number taken moves to the first free one
    bool presoComeConflitto = false;  // any number taken is the caller's clash (a document)
    // Under the locks, before the number again (a revision).
    std::function<int(VmxHandle mc, VmxHandle registro, bool& tieniScadenze)> togli;
    // After the number is settled, before a line is written: makes or
    // completes the finished parts (a typed sale finds its names again).
    std::function<int(VenditaPronta& p)> completa;
};

// The writer, inside the caller's unit, in the engine's order: the counted
// number's counter ("co1".."co9", "prot1".."prot9") locked and read; "mc"
// locked when there are lines; the number looked up again in the register;
// the lines and "tt" rows; one register line per line not at 0; the due
// dates; the counted counter raised, never lowered. A number taken sets
// `conflitto` (counted numbers without primoLibero, or presoComeConflitto)
// or refuses in esito.rifiuto. 0 or the status that stops the unit
// (negative: refused, or the clash).
int scriviVenditaPronta(VenditaPronta& p, const PassiVendita& passi, bool& conflitto, EsitoVendita& esito);

// A typed sale's finished parts: the names found again (reported at the
// row's positions, the unit stopped), the codes' rates, the lines, the
// "tt" rows, the register lines and the due-date request, for `numero`.
int prontaDaVendita(const Vendita& v, std::int64_t numero, VenditaPronta& p);

// "&Registra": the checks (the first refusal shown), then one unit. A
// receipt number taken meanwhile asks whether to take the first free one
// after it (Yes the default); Yes runs the unit again with that number.
// `frattanto`, when given, runs between the checks and the unit: the moment
// another workstation may take the number.
EsitoVendita registraVendita(const Vendita& v, const std::function<void()>& frattanto = {},
                             const RevisioneInVendita* revisione = nullptr);

// A number taken meanwhile: a beep and the question whether to register
// with the first free number after it (`cosa`: "documento", "protocollo"),
// Yes the default. True for Yes. Asked with no unit open.
bool primoNumeroAccettato(const QString& cosa);

// The receipt number proposed on entering the number box: the register's
// counter "co1".."co9" plus one; 0 for a register that is not "1".."9", an
// unreadable counter, or a counter at the highest number.
std::int64_t numeroRicevutaProposto(const QString& registro);

// The protocol proposed on entering a purchase's protocol box: the
// register's counter "prot1".."prot9" read without a lock (`ultimo`; 0 when
// missing) and the number after it. False, nothing proposed, for a register
// that is not "1".."9", a counter that cannot be read (reported) or one at
// the highest number.
struct ProtocolloProposto {
    std::int64_t ultimo = 0;
    std::int64_t proposto = 0;
};
bool protocolloProposto(TipoVendita tipo, const QString& registro, ProtocolloProposto& proposta);
// "prot1".."prot9".
QString chiaveProtocollo(const QString& registro);

}  // namespace lumera
