#pragma once
// Bills of materials ("pf"): a finished product's components per unit, one
// level (rows name components of "cp", the product is an article of "ma").
// Storage, the product check every production window shares, the load for
// change or view, the rows the windows show, the editing of REGPROFI, the
// cancellation (ANNPROFI) and the where-used search (RICCOMP).
//
//   if (!controllaProdotto(codice, true).valido()) return;     // beeped
//   DistintaCaricata d = caricaDistinta(codice);               // rows in element order
//   DistintaInModifica m(d.righe);  m.inserisci(riga);         // the list of REGPROFI
//   registraDistinta(codice, m.righe());                       // replaces it whole
//   RicercaImpiego r = cercaImpiego("C1");                     // the bills that use C1
//
// A bill is keyed by the article code alone and serves every warehouse.
// Elements 1..n hold the codes padded to 13 and the quantities to two
// decimals, n+1..500 "" and 0; readers skip the elements whose code is "".

#include "core/engine/vmx.h"
#include "core/records.h"

#include <QString>
#include <vector>

namespace lumera {

template <class R>
class ArchivioProprio;

inline constexpr int kMassimoRigheDistinta = 500;

// A row of a bill: the component code (as stored, padded to 13, or as typed)
// and its quantity per unit; the description and unit as shown.
struct RigaDistinta {
    QString codice;
    double quantita = 0;
    QString descrizione;
    QString unitamisura;

    bool operator==(const RigaDistinta&) const = default;
};

// Opens "pf" of the working year under the caller's handle.
int apriArchivioDistinte(ArchivioProprio<RecProdottoFinito>& pf);

// The record a bill is stored as: codes padded (or cut) to 13, quantities
// rounded to two decimals (half up), the rest empty.
RecProdottoFinito recordDistinta(const std::vector<RigaDistinta>& righe);
// The rows of a stored bill, in element order, empty elements skipped
// (codes as stored, descriptions not read).
std::vector<RigaDistinta> righeDistinta(const RecProdottoFinito& pf);

// ---- The product check -----------------------------------------------------------

struct ProdottoControllato {
    enum Esito { Valido, NonArticolo, SenzaDistinta, Errore } esito = NonArticolo;
    QString descrizione;  // the article's, when it is one
    bool distinta = false;
    RecProdottoFinito pf; // the bill, when there is one
    int stato = VmxOk;

    bool valido() const { return esito == Valido; }
};

// The product of every window that takes one: an article of the working
// warehouse ("ma" chiaveArticolo(codicemagazzino, code)), else a beep; then,
// when `distintaRichiesta`, its bill, else a beep. A read failing otherwise
// is reported (operation 5; the bill's at `posizioneDistinta`, 0 for the
// checks' own). An empty code: NonArticolo without a beep.
ProdottoControllato controllaProdotto(const QString& codice, bool distintaRichiesta, int posizioneDistinta = 0);

// A bill's component missing from "cp": a beep and "Il componente " + the
// stored code + " non risulta registrato" (exclamation, "Errore").
void segnalaComponenteMancante(const QString& codice);

// ---- Load and rows ----------------------------------------------------------------

// The rows of a stored bill with each component's description and unit; a
// component missing from "cp" gives "Il componente " + the stored code +
// " non risulta registrato" (exclamation, "Errore") and empty description
// and unit. `stato` 1 when there is no bill.
struct DistintaCaricata {
    int stato = VmxNotFound;
    std::vector<RigaDistinta> righe;
};
DistintaCaricata caricaDistinta(const QString& codiceProdotto);
// The same on the caller's open "cp" for a bill already read.
std::vector<RigaDistinta> descriviRighe(const RecProdottoFinito& pf, VmxHandle cp);

// The row of REGPROFI's list: code 15, description 32, quantity "#####0.00"
// right-aligned in 9.
QString testoRigaDistinta(const RigaDistinta& r);
// The row of VISPROFI: the same with the unit in 2 before the quantity.
QString testoRigaVistaDistinta(const RigaDistinta& r);

// ---- Editing (REGPROFI) ------------------------------------------------------------

class DistintaInModifica {
public:
    DistintaInModifica() = default;
    explicit DistintaInModifica(std::vector<RigaDistinta> righe) : righe_(std::move(righe)) {}

    const std::vector<RigaDistinta>& righe() const { return righe_; }
    int selezionata() const { return selezionata_; }
    void seleziona(int riga) { selezionata_ = riga >= 0 && riga < int(righe_.size()) ? riga : -1; }

    // "&Inserisci": 500 rows already give the message; an empty code does
    // nothing; a quantity 0 beeps; otherwise the row after the selected one
    // (at the top when none) and the last row selected. True when added.
    bool inserisci(const RigaDistinta& riga);
    // "&Elimina": the selected row removed (none: a beep).
    bool elimina();

private:
    std::vector<RigaDistinta> righe_;
    int selezionata_ = -1;
};

// ---- Registration and cancellation ----------------------------------------------

struct EsitoDistinta {
    enum Esito { Nessuno, Fatto, Rifiutato, Errore } esito = Nessuno;
    int stato = VmxOk;
    bool fatto() const { return esito == Fatto; }
};

// "&Registra" of REGPROFI: an empty product code gives "Non è stato inserito
// il codice del prodotto finito"; a code that is not an article of the
// working warehouse beeps; then the bill written whole (replacing any).
EsitoDistinta registraDistinta(const QString& codiceProdotto, const std::vector<RigaDistinta>& righe);

// "&Elimina" of ANNPROFI: the question "Annullare il codice " + code (No the
// default); Yes deletes the bill alone, a refused deletion reported.
EsitoDistinta annullaDistinta(const QString& codiceProdotto);

// ---- Where-used (RICCOMP) ----------------------------------------------------------

// Whether a stored row's code names the searched one: equal to it padded
// or cut to 13, or equal to it as typed ignoring case.
bool rigaUsaComponente(const QString& codiceRiga, const QString& cercato);

// Every bill read once in key order; one row per matching bill row: product
// code 14, the warehouse-01 article's description 30 (blank when missing),
// quantity "#####0.00" in 9. A read of "pf" failing midway is reported
// and the list left empty (`stato` its status).
struct RicercaImpiego {
    int stato = VmxOk;
    std::vector<QString> righe;
};
RicercaImpiego cercaImpiego(const QString& codiceComponente);

}  // namespace lumera
