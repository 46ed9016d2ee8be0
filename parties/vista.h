#pragma once
// What the read-only customer and supplier cards (VISCLI, VISFORN) and the
// finder (TROVA) show, as values: the forms only put these texts into their
// labels and lists. Every reader takes the archive handles it reads and walks
// only the account's own records, positioned on its key.
//
//   VistaCliente v = etichetteCliente(voce, formati, nomeAgente, descrizioneIva);
//   std::vector<QString> righe = righeDocumenti(xx, chiave);
//   ElencoScadenze sd = scadenzeRimesse(sdHandle, chiave, formati);
//   auto mesi = fatturatoMensile(fa, chiave);   // nullopt: the year's archive is missing
//   std::vector<QString> trovati = cercaAnagrafiche(pc, "c", "*ROSSI*");

#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace lumera {

// The number patterns of an edition.
struct FormatiVista {
    QString saldi;    // balances, credit limit, turnover labels of the card
    QString importi;  // open items, their totals, orders, monthly turnover
    double unitaGrafico = 1000;  // the chart shows thousands (millions of Lire)

    static FormatiVista per(Edition e);
};

// The labels of the customer card; a supplier uses the ones it has.
struct VistaCliente {
    QString ragionesociale, ragionesociale2, indirizzo, cap, citta, provincia;
    QString partitaiva, partitaivaestero, codicefiscale, banca, abi, cab, telefono, fax;
    QString pagamento, scontocassa, iva, listino, tipologia, zona, campolibero1, campolibero2;
    std::array<QString, 3> sconti;
    std::array<QString, 2> agenti, provvigioni;
    QString saldoiniziale, progdare, progavere, saldo, dataultimafattura, fatturato, fatturatoannoprec, fido;
    QString note;  // RTF
};

// The VAT label: " Iva normale", for an exempt customer the description of
// its code (`descrizioneIva` gives "" when the code is not in "civa": the
// code itself is shown then), " Iva in sospensione" over both.
QString etichettaIva(const RecPianoConti& v, const std::function<QString(const QString& codice)>& descrizioneIva);

VistaCliente etichetteCliente(const RecPianoConti& v, const FormatiVista& f,
                              const std::function<QString(const QString& chiave)>& nomeAgente,
                              const std::function<QString(const QString& codice)>& descrizioneIva);

// A stage number as the document list shows it: "#####" for a number, a
// text that is no number unchanged, blank when empty.
QString numeroFase(const QString& numero);

// The document list: three rows per "xx" record of the customer (numbers,
// dates dd/mm/yy, a rule of 71 "-"), credit notes left out. The first two
// rows end with the record's eight-character key. Reads index 26 from the
// customer's key to the first record of another counterpart.
std::vector<QString> righeDocumenti(VmxHandle xx, const QString& cliente);

// The record key a list row ends with; "" for a row without one (the rule).
QString chiaveDiRiga(const QString& riga);

struct ElencoScadenze {
    std::vector<QString> righe;
    Money totale;
    QString testoTotale;
};

// Direct remittances ("sd") not collected yet, in due-date order.
ElencoScadenze scadenzeRimesse(VmxHandle sd, const QString& cliente, const FormatiVista& f);
// Bank receipts ("st") due on `oggi` ("yyyymmdd") or later.
ElencoScadenze scadenzeRicevute(VmxHandle st, const QString& cliente, const QString& oggi, const FormatiVista& f);
// The supplier's unpaid items ("sf"), any due date, in due-date order.
ElencoScadenze scadenzeFornitore(VmxHandle sf, const QString& fornitore, const FormatiVista& f);

// The supplier's orders and goods-received notes ("xx" records of the
// supplier with either number), foreign-currency amounts times the rate.
std::vector<QString> righeOrdini(VmxHandle xx, const QString& fornitore, const FormatiVista& f);

// Twelve monthly sums of the customer's "fa" goods totals (credit notes
// negative), by the month of the document date.
using Mesi = std::array<Money, 12>;
Mesi fatturatoMensile(VmxHandle fa, const QString& cliente);

// One year of the turnover tab: 13 labels (months, then the year's total;
// exactly 0 blank) and the 12 chart values.
struct AnnoFatturato {
    QString anno;
    bool presente = false;  // the year's archive opened
    std::array<QString, 13> etichette;
    std::array<double, 12> grafico{};
};
AnnoFatturato annoFatturato(const QString& anno, const std::optional<Mesi>& mesi, const FormatiVista& f);

// The working year and the two before it, each "fa" opened by name under
// `cartella` and skipped in silence when missing.
std::array<AnnoFatturato, 3> fatturatoTreAnni(const QString& cartella, const QString& azienda, const QString& anno,
                                              const QString& cliente, const FormatiVista& f);
// The same with the month reader given: the customer's fatturatoMensile, or
// the agent's.
std::array<AnnoFatturato, 3> fatturatoTreAnni(const QString& cartella, const QString& azienda, const QString& anno,
                                              const std::function<Mesi(VmxHandle fa)>& mesiDi, const FormatiVista& f);

// The three letters of each month for the chart's categories.
std::array<QString, 12> categorieMesi();

// ---- Finder -------------------------------------------------------------------

// The classic wildcard match of the whole text: "*" any run, "?" one
// character, "#" one digit, "[abc]", "[a-c]", "[!abc]" one character of (not
// of) the list. Case counts; the finder upper-cases both sides.
bool corrispondeModello(const QString& testo, const QString& modello);

// The finder's rows for the entries of kind `tipo` ("c" or "f") one of whose
// name, second name line, address or city matches `testo` (upper-cased), in
// type-index order: name to 31, address to 31, city to 26 characters, a
// longer text kept whole.
std::vector<QString> cercaAnagrafiche(VmxHandle pc, const QString& tipo, const QString& testo);

// What a double click hands to the card view: the row's first 30 characters.
QString nomeDaRiga(const QString& riga);

}  // namespace lumera
