#pragma once
// The card of a customer, supplier or agent: what its windows hold, as a
// value, and how it becomes a chart-of-accounts entry ("pc") and back. The
// windows RCLIENTE, VARCLI, RFORN and VARFORN only move it between their
// boxes and these procedures.
//
//   SchedaAnagrafica s = ...;                       // the boxes as typed
//   RisultatoVoce e = registraScheda(s, Genere::Cliente);
//   if (e.esito == EsitoVoce::Registrata) ... e.chiave ...   // else the card keeps s
//
//   CaricamentoScheda c = caricaScheda(nome, Genere::Cliente);
//   if (!c.caricata()) ui().beep();
//   ... the user changes c.scheda ...
//   variaScheda(c.chiave, c.voce.descrizione, scheda, Genere::Cliente);
//
// A supplier card is the customer card less agents, cash discount, VAT
// treatment, discounts, stamp duty, zone, second free field, credit limit,
// last invoice date and turnover: those members are ignored for it.

#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"
#include "ledger/chart.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace lumera {

// Which card: the customer card, or the supplier card registering a
// supplier ("f") or an agent ("ag").
enum class Genere { Cliente, Fornitore, Agente };

// The entry kind of a card: "c", "f", "ag".
QString tipoGenere(Genere g);

inline constexpr int kDestinazioni = 30;

struct Destinazione {
    QString nome, indirizzo, citta;
    bool operator==(const Destinazione&) const = default;
};

struct SchedaAnagrafica {
    // "Anagrafica"
    QString ragionesociale, ragionesociale2, indirizzo, cap, citta, provincia;
    QString partitaiva, partitaivaestero, codicefiscale, banca, abi, cab, telefono, fax;
    // "Parametri"
    QString pagamento;                       // the chosen payment condition, "" none
    QString scontocassa = QStringLiteral("0");  // the chosen item: "0", "1", "1.5" ... "20"
    bool esenteiva = false, sospensioneiva = false;
    QString codiva;                          // the VAT-code box's text
    QString tipologia, zona, campolibero1, campolibero2;
    std::array<QString, 3> sconti;           // sign and two digits as typed: "+5", "-05", ""
    bool scontoautomatico = false, addebitobollo = false;
    int listino = 0;                         // 0..50
    // "Agenti": names as listed, "" for none; commission 0..99,9; mode 0 none,
    // 1 tied to the customer, 2 tied to the article.
    std::array<QString, 2> agenti;
    std::array<Money, 2> provvigioni{};
    std::array<int, 2> tipiprovvigione{};
    // "Contabile"
    Money saldoiniziale, fido, fatturatoannoprec;
    QString dataultimafattura;               // "dd/mm/yyyy", "" when empty
    // "Note": RTF
    QString note;
    // "Destinaz. merce": elements 1..30 (0 unused)
    std::array<Destinazione, kDestinazioni + 1> destinazioni{};

    bool operator==(const SchedaAnagrafica&) const = default;
};

// ---- Lists and texts of the card -------------------------------------------

// "Sconto cassa": "0", then 1 to 20 in steps of 0.5 with a decimal point.
QStringList vociScontoCassa();
// The item of a stored cash discount; "0" when none has that value.
QString voceScontoCassa(double scontocassa);
// A stored discount as the box shows it: "+5", "0", "-3".
QString testoSconto(int sconto);
// The whole number of a discount box: "-05" is -5, "" is 0.
std::int16_t valoreSconto(const QString& testo);

// The agents, in the order of the type index (the card's opening lists).
std::vector<QString> agenti(VmxHandle pc = archivioPianoConti());
// The agents in name order (the lists after a double click).
std::vector<QString> agentiPerNome(VmxHandle pc = archivioPianoConti());
// The key of the entry named `nome` ("" when none: its kind is not tested,
// as an agent is looked up by its name only).
QString chiaveAgente(const QString& nome, VmxHandle pc = archivioPianoConti());
// The name of the entry under `chiave`; "" when the key is "" or not there.
QString nomeAgente(const QString& chiave, VmxHandle pc = archivioPianoConti());

// ---- Card and entry ---------------------------------------------------------

using ChiaveDaNome = std::function<QString(const QString& nome)>;
using NomeDaChiave = std::function<QString(const QString& chiave)>;

// The new entry a registration writes (key, hierarchical code, search keys
// and balance are set by the chart registration).
RecPianoConti voceNuova(const SchedaAnagrafica& s, Genere g, const ChiaveDaNome& chiaveAgente);

// The card of a stored entry, as the change windows load it. A cash discount
// not among the items shows "0", a price list outside 0..50 shows 0; both VAT
// flags stored give "Sospensione iva" only.
SchedaAnagrafica schedaDaVoce(const RecPianoConti& v, Genere g, const NomeDaChiave& nomeAgente);

// The entry a change rewrites: the card over `memorizzata` (the entry as just
// read again), which gives what the card does not show: kind, mastro, conto,
// hierarchical code, running totals, reserved fields and, for a supplier or
// agent, the turnover, second free field and stamp duty that documents keep.
// The balance is the new opening balance plus the stored running totals.
RecPianoConti voceVariata(const SchedaAnagrafica& s, Genere g, const RecPianoConti& memorizzata,
                          const ChiaveDaNome& chiaveAgente);

// ---- Checks on leaving a box --------------------------------------------------

// The name box of a registration: a name that any entry of "pc" already has
// (a ledger account too) beeps and shows "Già registrato" (title "Errore").
// True when it did.
bool nomeGiaRegistrato(const QString& nome, VmxHandle pc = archivioPianoConti());

// The VAT number of a registration: a warning (title "Lumera") for each of
// the first two entries of the VAT-number index holding it that are of kind
// `tipo` ("c": "... un altro cliente ...", "f": "... un altro fornitore ...").
// Returns how many warnings were shown.
int avvisaPartitaIva(const QString& partitaiva, const QString& tipo, VmxHandle pc = archivioPianoConti());

// ---- The tax boxes at "&Registra" ------------------------------------------------

enum class CasellaFiscale { Nessuna, Cap, PartitaIva, CodiceFiscale };

// The CAP takes 5 digits or nothing, the VAT number 11 digits or nothing, the
// tax code 16 characters or 11 digits or nothing: any other is refused (beep,
// message, title "Errore"). A VAT number or tax code whose check digit or
// letter is wrong asks "Il codice fiscale (la partita iva) non è valido:
// registrarlo comunque?" (No the default): foreign parties and known
// exceptions can still be stored. Nessuna: go on; otherwise the box to go
// back to, nothing to be written.
CasellaFiscale controllaCaselleFiscali(const SchedaAnagrafica& s);

// ---- Registration and change -------------------------------------------------

// "&Registra" of RCLIENTE (Genere::Cliente) and RFORN. An empty name ("", a
// name of blanks is a name) beeps and shows "Non è stata inserita la ragione
// sociale" and writes nothing. Otherwise the chart registration writes the
// entry in one unit of work (key from counter "conto", the next when one is
// taken, the name tested again: "Già registrato"). Nothing is written unless
// the result is Registrata.
RisultatoVoce registraScheda(const SchedaAnagrafica& s, Genere g);

// The card of the entry named `nome` for a change window: accepted when it is
// a customer (Genere::Cliente), or a supplier or an agent (otherwise).
struct CaricamentoScheda {
    RicercaConto ricerca;
    SchedaAnagrafica scheda;
    Genere genere = Genere::Cliente;  // an agent loaded in a supplier window: Genere::Agente

    bool caricata() const { return ricerca.accettata(); }
};
CaricamentoScheda caricaScheda(const QString& nome, Genere g, VmxHandle pc = archivioPianoConti());

enum class EsitoVariazioneScheda {
    Variata,
    Rifiutata,  // empty name or a rename to a taken name: message shown, nothing written
    Errore,     // a lock, read or write failed: shown, nothing written
};

// "&Registra" of VARCLI (Genere::Cliente) and VARFORN: rewrites the entry
// under `chiave`. A name other than `nomeCaricato` that any entry has gives
// "Descrizione già registrata". In one unit of work: the entry is locked,
// read again (a failed read stops), rebuilt by voceVariata() and rewritten.
EsitoVariazioneScheda variaScheda(const QString& chiave, const QString& nomeCaricato, const SchedaAnagrafica& s,
                                  Genere g);

}  // namespace lumera
