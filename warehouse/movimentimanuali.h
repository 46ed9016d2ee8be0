#pragma once
// Stock movements registered by hand in the working warehouse (REGMOVM), and
// the initial and minimum stock of an article (REGES, REGSM). The windows
// only move their boxes in and out of these.
//
//   MovimentoManuale m;                          // the boxes as typed
//   m.valore = valoreMovimento(m.prezzo, *m.quantita, m.sconti);
//   EsitoMovimentoManuale e = registraMovimentoManuale(m);
//   if (e.fatto()) svuotaRigaArticolo(); else focus(e.casella);
//
//   cambiaEsistenzaIniziale("A1", 10);          // stock and availability follow
//   cambiaScortaMinima("A1", 4);
//
// A registration is one unit of work: the account and the article are looked
// up again inside it, the movement is written and its article's counters
// moved, or nothing is.

#include "core/money.h"
#include "core/records.h"
#include "ledger/chart.h"
#include "warehouse/articles.h"

#include <QString>
#include <array>
#include <optional>

namespace lumera {

// The five kinds of the hand registration, in the order of the window's options.
enum class TipoManuale { Carico, Scarico, ResoCliente, ResoFornitore, ScaricoGenerico };

// "ca", "sc", "rc", "rf", "sg".
QString codiceTipoManuale(TipoManuale tipo);
// The load group (" Carico", " Reso fornitore") takes a supplier or an agent;
// the unload group a customer.
bool gruppoCarico(TipoManuale tipo);
// The caption of the account box: "Fornitore" or "Cliente".
QString etichettaConto(TipoManuale tipo);
// The account named `nome`, of the kinds the type's group takes (cercaFornitore
// or cercaCliente).
RicercaConto cercaContoManuale(TipoManuale tipo, const QString& nome);

// The discount boxes an account fills when found: its three percentages for
// a customer with automatic discounts and a type of the unload group ("+5",
// "0", "-3"); nothing otherwise (the boxes keep their text).
std::optional<std::array<QString, 3>> scontiAutomatici(TipoManuale tipo, const RecPianoConti& conto);

// The price an article proposes: its price of the account's price list
// (list 0, or none in 1..50, gives 0).
double prezzoDiListino(const RecMagazzino& articolo, int listino);

// price × quantity, then each discount text in turn (value + value × p / 100,
// p read with a decimal comma or point; empty reads 0), each step to 0,0001.
Money valoreMovimento(double prezzo, double quantita, const std::array<QString, 3>& sconti);

// The window's values.
struct MovimentoManuale {
    TipoManuale tipo = TipoManuale::Carico;
    QString conto;                   // the account's name as typed
    QString data;                    // "dd/mm/yyyy" as shown (a mask counts as empty)
    QString numerodocumento;
    QString articolo;                // the article code the box shows
    std::optional<double> quantita;  // none: the box left empty
    double prezzo = 0;
    std::array<QString, 3> sconti;
    Money valore;                    // as computed (to 0,0001) or typed
};

// The box a refusal sends the focus to.
enum class CasellaMovimento { Nessuna, Conto, Data, Articolo, Quantita };

struct EsitoMovimentoManuale {
    enum Esito {
        Fatto,
        Rifiutato,  // message shown (or a beep), nothing written
        Errore,     // a read or write failed: shown, nothing written
    } esito = Errore;
    CasellaMovimento casella = CasellaMovimento::Nessuna;
    int stato = 0;
    QString chiave;  // the movement's key when written

    bool fatto() const { return esito == Fatto; }
};

// "&Registra" of REGMOVM: the checks in order (account, date, date valid in
// the working year, article, quantity, the account's kind), then one unit:
// the account found again by name, the article again by its code in the
// working warehouse, the movement written and its article moved
// (registraMovimentoArticolo; the counters take the value as computed, the
// movement keeps it to the cent in Euro), the last purchase price and date of
// a load, the last sale date of an unload, each date only when later.
EsitoMovimentoManuale registraMovimentoManuale(const MovimentoManuale& m);

// ---- Initial and minimum stock -----------------------------------------------

enum class QuantitaArticolo { EsistenzaIniziale, ScortaMinima };

// What REGES and REGSM show of an article of the working warehouse.
struct LetturaQuantita {
    int stato = 1;  // 0 found
    QString descrizione;
    QString valore;  // the current value, "###,###,##0.00"

    bool trovato() const { return stato == 0; }
};
LetturaQuantita leggiQuantitaArticolo(QuantitaArticolo quale, const QString& codice);

struct EsitoQuantita {
    enum Esito { Fatto, Nessuno, Rifiutato, Errore } esito = Nessuno;
    int stato = 0;
    bool fatto() const { return esito == Fatto; }
};

// "OK" of REGES: the initial stock of the article in the working warehouse,
// stock and availability recomputed from its counters, in one unit. An empty
// code does nothing; a code the warehouse lacks beeps, nothing written.
EsitoQuantita cambiaEsistenzaIniziale(const QString& codice, double esistenzainiziale);
// "OK" of REGSM: the minimum stock alone; nothing else of the record changes.
EsitoQuantita cambiaScortaMinima(const QString& codice, double scortaminima);
// The one of the two by `quale`.
EsitoQuantita cambiaQuantitaArticolo(QuantitaArticolo quale, const QString& codice, double valore);

}  // namespace lumera
