#pragma once
// The selective lists: entries of the chart of accounts of one kind, with the
// columns the user ticks and the filters the user fills, printed as a counted
// report or handed over as a table for the sheet. One engine serves the
// customer list (SPS) and the supplier and agent list (SPSFORN); the other
// parametric lists (warehouse, movements, mail merge) reuse its parts:
//
//   - the columns as data (ColonnaSelettiva): box index, captions, widths and
//     the kind of cell, in the order they stand on a line;
//   - the filters as data (FiltroSelettivo): label, kind of test and field,
//     tested in their order, the first failing one ending the tests; the
//     values typed are only compared in memory, never put into a statement;
//   - scorriSelezione(): "pc" read once in name order with vmxLeggiCampi,
//     only the fields the ticked columns and the filters need; agent names by
//     key once per distinct key; a read failing midway ends the scan and is
//     reported through the status check (nothing partial comes out);
//   - stampaSelettiva(): the counted report on CorniceStampa;
//   - tabellaSelettiva(): the same selection as a TabellaFoglio, which
//     caricaTabella() (spreadsheet/tabella.h) puts into a sheet.
//
//   const ElencoSelettivo clienti = elencoClienti("2004");
//   RichiestaSelettiva r;
//   r.elenco = &clienti;
//   r.caselle = {0, 21, 24, 18};                  // boxes, any order
//   r.filtri.resize(clienti.filtri.size());
//   r.filtri[0].testo = "milano";                 // "Città:"
//   EsitoSelettiva e = stampaSelettiva(r, superficie);
//   if (e.letturaFallita) ...                     // reported, nothing printed
//
//   TabellaFoglio t;                              // or into a sheet
//   if (tabellaSelettiva(r, t)) caricaTabella(foglio, t);
//
// Another list is another ElencoSelettivo: its kind of entry, its columns
// (fields of "pc" and cell kinds) and its filters, nothing else to write.
//
// Amounts are compared and added in Money; Lire editions print and format
// whole Lire.

#include "core/engine/vmx.h"
#include "ledger/chart.h"
#include "printing/surface.h"
#include "spreadsheet/tabella.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumera {

// What a column's cell shows.
enum class CellaSelettiva {
    Testo,    // the stored text (printed left-aligned, cut to the width)
    Sconti,   // sconto1..3 joined: "+10+5", "-3", "" for three zeros
    Listino,  // the price-list number's digits, no blank
    Fido,     // amount right-aligned in 14, a blank (never cut)
    Importo,  // amount right-aligned in 15, a blank (balance, turnovers; never cut)
    Data,     // "yyyymmdd" shown "dd/mm/yyyy", blank for none
    Agente,   // the name of the agent whose key the field holds, "" for none
};

struct ColonnaSelettiva {
    int casella = 0;           // index of its box
    QString didascalia;        // box caption
    QString intestazione;      // printed heading, padded to the width
    QString intestazioneFoglio;
    int larghezza = 0;
    CellaSelettiva cella = CellaSelettiva::Testo;
    QString campo;             // field of "pc" ("sconto1" for the discounts)
    bool totale = false;       // summed on the totals line
};

enum class TestSelettivo {
    Testo,    // empty box, or box and field equal once both are upper-cased
    Agente,   // empty box, or agente1 or agente2 is the key of the named agent
    Listino,  // empty box, or Val(box) is the price list
    Importo,  // blank operator, or field <, =, > the amount (Money)
    Data,     // blank operator, or field <, =, > datainversa(box) as texts
};

struct FiltroSelettivo {
    QString etichetta;  // printed before the value, filled to 19
    TestSelettivo test = TestSelettivo::Testo;
    QString campo;      // field of "pc"
};

// One kind of list: its entries, columns in line order, filters in test order.
struct ElencoSelettivo {
    QString tipo;       // "c", "f", "ag": entries of that kind only
    QString titolo;     // "STAMPA CLIENTI"
    std::vector<ColonnaSelettiva> colonne;
    std::vector<FiltroSelettivo> filtri;
    int posizioneLettura = 0;  // status check of a failed read (operation 5, archive 1)
};

// The customers (working year "2004": turnover columns and labels of 2004 and 2003).
ElencoSelettivo elencoClienti(const QString& annolavoro);
// Suppliers (tipo 1) or agents (tipo 2): the same 18 columns and five filters.
ElencoSelettivo elencoFornitori(int tipostampaselettiva);

// What the user filled for one filter.
struct ValoreFiltro {
    QString testo;      // the box as shown ("milano", " 2", "1.000,00", "15/03/2004")
    QString operatore;  // "<", "=", ">"; "" or " " none (amount and date filters)
    double importo = 0; // amount filters: the box's value (empty box: 0)
};

struct RichiestaSelettiva {
    const ElencoSelettivo* elenco = nullptr;
    std::vector<int> caselle;          // ticked boxes, any order
    std::vector<ValoreFiltro> filtri;  // one per filter of the list, missing: not in use
    bool anteprima = true;
    VmxHandle pc = 0;                  // 0: the open chart of accounts
};

// Sum of the widths of the ticked columns (`larghezzariga`).
int larghezzaRiga(const ElencoSelettivo& elenco, const std::vector<int>& caselle);
// The ticked columns in line order.
std::vector<const ColonnaSelettiva*> colonneScelte(const ElencoSelettivo& elenco, const std::vector<int>& caselle);

// One value of an entry's column: the text of a text-like cell, the amount
// of an amount cell.
struct ValoreColonna {
    QString testo;
    double numero = 0;
};

// An entry that passed: one value per ticked column, in line order.
struct VoceSelettiva {
    QString chiave;
    std::vector<ValoreColonna> valori;
};

// The selection: every entry of the list's kind that passes the filters, in
// name order. False when a read failed (reported, operation 5, archive 1, the
// list's position): the caller must give its output up.
bool scorriSelezione(const RichiestaSelettiva& r, const std::function<void(const VoceSelettiva&)>& voce);

// The text of a cell as printed, padded to its column (an amount never cut),
// appended to a line or on its own.
void aggiungiCella(QString& riga, const ColonnaSelettiva& c, const ValoreColonna& v);
QString cellaStampata(const ColonnaSelettiva& c, const ValoreColonna& v);
// The printed lines of the filters in use (Selection block), in test order.
QStringList righeSelezione(const ElencoSelettivo& elenco, const std::vector<ValoreFiltro>& filtri);
// The heading line of page n ("Data: ..., title, Pag. n") for width W.
QString rigaTitoloSelettiva(const ElencoSelettivo& elenco, int larghezza, const QString& data, int pagina);

struct EsitoSelettiva {
    EsitoStampa esito = EsitoStampa::Fallito;
    bool letturaFallita = false;
    int voci = 0;
};

// The printed list on the surface (preview or printer); nothing comes out
// when a read fails.
EsitoSelettiva stampaSelettiva(const RichiestaSelettiva& r, SuperficieStampa& superficie = superficiestampa());

// The same selection as a sheet table: spreadsheet headings, one row per
// entry, amounts as numbers, "#.##0,00" (Lire "#.##0") up to column n + 1.
// False when a read failed (reported; the table is then not to be used).
bool tabellaSelettiva(const RichiestaSelettiva& r, TabellaFoglio& tabella);

}  // namespace lumera
