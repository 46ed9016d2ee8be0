#pragma once
// Components ("cp"): the bought parts finished products are made of, with
// their own stock. Registration, change and deletion (REGCOMPO, VARCOMPO)
// and the figures of the component card (VISCOMPO); the windows only move
// their boxes in and out of these.
//
//   SchedaComponente s = ...;                      // the boxes as typed
//   if (registraComponente(s).fatto()) svuota();   // else the boxes stay
//
//   LetturaComponente l = leggiComponente("C1");   // VARCOMPO's lookup
//   variaComponente(l.codice, scheda);             // totals as stored now
//   eliminaComponente("C1");                       // only when it held nothing
//
// Stock figures move in fixed point (ricalcolacomponente, warehouse/stock.h):
// a stock that came back to nothing is exactly 0.

#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"

#include <QString>

namespace lumera {

struct ArchivioAperto;
template <class R>
class ArchivioProprio;

inline constexpr int kLunghezzaCodiceComponente = 13;
inline constexpr int kLunghezzaDescrizioneComponente = 30;
inline constexpr int kLunghezzaCategoriaComponente = 10;
inline constexpr int kLunghezzaUnitaComponente = 2;

// The six edited boxes of REGCOMPO and VARCOMPO and the code.
struct SchedaComponente {
    QString codice;
    QString descrizione, categoria, unitamisura;
    double prezzo = 0;
    double esistenzainiziale = 0;
    double scortaminima = 0;

    bool operator==(const SchedaComponente&) const = default;
};

struct EsitoComponente {
    enum Esito {
        Nessuno,    // an empty code: nothing happened
        Fatto,
        Rifiutato,  // beep (and message), nothing written
        Errore,     // a read or write failed: shown, nothing written
    } esito = Nessuno;
    int stato = VmxOk;

    bool fatto() const { return esito == Fatto; }
};

// Opens "cp" of the working year under the caller's handle (status check at
// its open position). 0 or the status.
int apriArchivioComponenti(ArchivioAperto& cp);
int apriArchivioComponenti(ArchivioProprio<RecComponente>& cp);

// A component as messages name it: il componente "C1".
QString nomeRecordComponente(const QString& codice);

// The component of `codice` (the key as given), "cp" opened here when no
// handle is given. Shows nothing.
struct LetturaComponente {
    int stato = VmxNotFound;  // 0 found
    QString codice;           // the key read
    RecComponente componente;

    bool trovato() const { return stato == VmxOk; }
};
LetturaComponente leggiComponente(const QString& codice);
LetturaComponente leggiComponente(const QString& codice, VmxHandle cp);

// The component locked and read again inside the open unit: 0; VmxNotFound,
// named and the unit failed unless `mancanteAmmesso` (then unlocked, shown
// nothing); any other failure named, the unit failed. `chiave` receives the
// key as the read returned it.
int bloccaComponente(VmxHandle cp, const QString& codice, int posizione, RecComponente& letto,
                     QString* chiave = nullptr, bool mancanteAmmesso = false);

// The six boxes of a stored component.
SchedaComponente schedaDaComponente(const QString& codice, const RecComponente& c);

// The record REGCOMPO writes: totals 0, final stock the initial stock.
RecComponente componenteNuovo(const SchedaComponente& s);

// Leaving REGCOMPO's code box: true when the code is already registered
// (the window beeps). An empty code is never.
bool componenteEsistente(const QString& codice);

// "&Registra" of REGCOMPO: an empty code beeps; otherwise the record
// inserted under the code as typed. A code registered meanwhile elsewhere is
// refused by the engine: shown by the status check, nothing written.
EsitoComponente registraComponente(const SchedaComponente& s);

// "&Registra" of VARCOMPO on the component of `codice` (the last lookup), in
// one unit: locked, read again (missing or unreadable: named, nothing
// written), the six fields replaced, its load and unload totals and load
// value as stored at this moment, the final stock recomputed, rewritten. An
// empty code does nothing.
EsitoComponente variaComponente(const QString& codice, const SchedaComponente& s);

// "&Elimina" of VARCOMPO, in one unit: a code not found beeps; the record
// locked and read again; refused with "Codice non annullabile" unless its
// initial stock, loads and unloads are all exactly 0; then deleted (a
// refused deletion reported). Bills and movements are not looked at.
EsitoComponente eliminaComponente(const QString& codice);

// The average purchase price: load value / loads, 0 without loads.
Money prezzoMedioAcquisto(const RecComponente& c);

// The figures of the component card, formatted "###,###,##0.00" (the load
// value "###,###,##0" in the Lire edition).
struct CartellinoComponente {
    QString descrizione, categoria, unitamisura;
    QString prezzo, prezzomedio, esistenzainiziale, carico, valorecarico, scarico, esistenzafinale, scortaminima;
};
CartellinoComponente cartellinoComponente(const RecComponente& c);

}  // namespace lumera
