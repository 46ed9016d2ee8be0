#pragma once
// The balance sheet print: the statement of assets and liabilities
// ("SITUAZIONE PATRIMONIALE": "A T T I V I T A'", "P A S S I V I T A'") and
// the profit-and-loss account ("PROFITTI E PERDITE": "C O S T I",
// "R I C A V I"), each section grouped under the conti of its accounts and
// closed by the year's result and the balancing total.
//
// The rows come from the balances kept in the chart of accounts, or from the
// journal of the working year up to a date; amounts may be converted row by
// row to the other currency (whole Lire in the Euro edition, Euro in the Lire
// edition) before anything is added. Every sum is in Money.
//
//   OpzioniBilancio o;
//   o.fonte = FonteBilancio::Movimenti; o.data = "31/12/2024";
//   EsitoStampa e = stampaBilancio(o);     // preview or printer, as asked

#include "core/engine/vmx.h"
#include "core/money.h"
#include "printing/surface.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumera {

enum class Prospetto {
    Patrimoniale,  // sub-accounts of nature "p" and the customer, supplier and agent summaries
    Economico,     // sub-accounts of nature "e"
};

enum class FonteBilancio {
    PianoConti,  // the balances kept in "pc"
    Movimenti,   // the journal lines up to a date
};

// One row: the account's key, its amount (debit positive) and its
// hierarchical code (the journal source's sort key; "0" for the chart source).
struct RigaBilancio {
    QString conto;
    Money importo;
    QString codice;
};

// The rows of both statements.
struct RigheBilancio {
    std::vector<RigaBilancio> patrimoniale, economico;
};

// The amounts of a print: as stored, or converted row by row.
enum class ValutaBilancio {
    Archivio,      // as stored (Euro edition: Euro; Lire edition: whole Lire)
    LireDaEuro,    // Euro edition, "Importi in Lire"
    EuroDaLire,    // Lire edition, "Importi in Euro"
};

// The currency of the print for the edition and the box "Importi in Lire"
// (Lire edition: "Importi in Euro").
ValutaBilancio valutaBilancio(bool altraValuta);
// Whether amounts print as whole Lire.
bool importiInLire(ValutaBilancio v);

// Chart source: "00005", "00006", "00007" with their balances (each read
// checked at 1028, 1029, 1030), then every sub-account of the statement's
// nature in code order, a zero balance included. 0, or the status of a scan
// that failed (reported): then the rows are not to be printed.
int righeDaPiano(VmxHandle pc, RigheBilancio& righe);

// Journal source: the lines of year `anno` dated up to `limite` ("yyyymmdd")
// of the open journal, read once; the chart read once. Customers, suppliers
// and agents add to the three summary rows; a sub-account gets a row of its
// own, in code order. A line whose account is not in the chart adds nothing
// (each such key reported once). 0, or the status of a failed read (reported).
int righeDaMovimenti(VmxHandle mc, VmxHandle pc, const QString& anno, const QString& limite, RigheBilancio& righe);

// The journal source's order: by code, equal codes in gathering order, empty
// codes last.
void ordinaconti(std::vector<RigaBilancio>& righe);

// Each row converted to the print's currency.
void convertiRighe(std::vector<RigaBilancio>& righe, ValutaBilancio valuta, double fattore);

// Totals of a statement: A (C) the sum of the positive rows, P (R) the
// magnitude of the sum of the negative ones, D (E) = A - P.
struct TotaliBilancio {
    Money positivi, negativi, differenza;
};
TotaliBilancio totaliBilancio(const std::vector<RigaBilancio>& righe);

// An amount's text: its magnitude, Euro "####,###,##0.00", Lire
// "###,###,###,###" (zero empty).
QString testoImportoBilancio(Money importo, bool lire);
// A row, result or balancing line: the text padded to 30, the amount ending
// at column 45 (a longer amount keeps every digit and a blank before it).
QString rigaImportoBilancio(const QString& testo, Money importo, bool lire);

struct OpzioniBilancio {
    FonteBilancio fonte = FonteBilancio::PianoConti;
    QString data;  // "dd/mm/yyyy": every page title; the journal source's last date
    ValutaBilancio valuta = ValutaBilancio::Archivio;
    bool anteprima = false;
};

struct EsitoBilancio {
    EsitoStampa esito = EsitoStampa::Fallito;
    bool letturaFallita = false;  // a read failed (reported): nothing came out
    TotaliBilancio patrimoniale, economico;
    // Chart source: the opening balances do not balance by this much (the
    // two statements' differences added; 0 when they balance). The balance
    // sheet then closes on the profit-and-loss result and prints
    // "Saldi iniziali non quadrati" with it.
    Money differenzaIniziali;
};

// The whole print on `superficie`: the destination settled and page 1 begun,
// then the rows gathered from `pc` (chart source) or from the open journal
// `mc` of the working year (journal source), converted, and the four
// sections printed. A failed read gives the print up: nothing comes out.
EsitoBilancio stampaBilancio(const OpzioniBilancio& opzioni, VmxHandle pc, VmxHandle mc,
                             SuperficieStampa& superficie = superficiestampa());

// The same for the company and year in use (the journal source opens and
// closes "mc").
EsitoBilancio stampaBilancioInUso(const OpzioniBilancio& opzioni, SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
