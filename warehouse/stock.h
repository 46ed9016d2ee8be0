#pragma once
// Stock rules of articles and components, the article totals each kind of
// stock movement changes, and the two writers every stock change goes
// through: the locked update of one article and the movement written
// together with it.
//
//   // a movement and its article, one unit (joins the caller's):
//   RecMovimMagazzino m = ...;                     // tipo, magazzino, codicearticolo, ...
//   QString chiave;
//   int s = registraMovimentoArticolo(m, {1170, 1171}, &chiave, valoreNonArrotondato,
//                                     [&](RecMagazzino& a) { a.dataultimavendita = ...; });
//
//   // any other change of an article's record:
//   s = aggiornaArticolo(ma, chiaveArticolo(codicemagazzino, codice), {1948, 1821},
//                        [&](RecMagazzino& a) { a.esistenzainiziale = 10; });
//
// Counters are added in fixed point (to 0,0001) and stored as the nearest
// double, so the same movements give the same counters in any order and a
// stock that went back to nothing is exactly 0.

#include "core/counters.h"
#include "core/engine/vmx.h"
#include "core/records/warehouse.h"

#include <QString>
#include <functional>
#include <optional>

namespace lumera {

// esistenza = esistenzainiziale + carico + resoclienti - scarico - resofornitori;
// disponibilita = esistenza - impegnato + ordinato.
void ricalcolagiacenza(RecMagazzino& articolo);

// esistenzafinale = esistenzainiziale + carico - scarico.
void ricalcolacomponente(RecComponente& componente);

// Adds a movement's quantity and value to the totals its type changes
// ("ca", "tc", "cp" loads; "sc", "sg" unloads; "rc" customer returns; "rf"
// returns to suppliers; "ts" lowers the loads of the warehouse it leaves),
// then recomputes the stock. segno -1 takes the movement away again (its
// cancellation). A type that is none of these moves no counter (false), but
// the stock is recomputed all the same.
bool applicamovimento(RecMagazzino& articolo, const QString& tipo, double quantita, double valore, int segno = 1);

// The status-check positions of one article update: its read and its rewrite.
struct PosizioniArticolo {
    int lettura = 0;
    int riscrittura = 0;
};

// The locked read-change-rewrite of one article record, inside the caller's
// unit (one is opened when none is): the key locked, the record read again
// (missing or unreadable: named, the unit fails, nothing rewritten), handed
// to `cambia`, its stock recomputed (unless `ricalcola` is false: the minimum
// stock alone) and rewritten. `ma` is an open handle of "ma"; `chiave` the
// warehouse number and the code (chiaveArticolo). `letto`, when given, is
// the record as the caller's unit read it since it took the folder: it is
// not read again. 0 or the status that stopped it (already reported).
int aggiornaArticolo(VmxHandle ma, const QString& chiave, PosizioniArticolo posizioni,
                     const std::function<void(RecMagazzino&)>& cambia, bool ricalcola = true,
                     const RecMagazzino* letto = nullptr);

// A stock movement written under counter "mm" (registramovimento) and
// applied to the article `magazzino` + `codicearticolo` (applicamovimento
// through aggiornaArticolo), in one unit that joins the caller's. The
// counters receive `valoreContatori` when given (the hand registration's
// value before its rounding to the cent), else the movement's value;
// `cambia`, when given, then changes the article further (dates, last
// purchase price). `chiave` receives the movement's key. 0 or the status
// that stopped it (already reported; nothing of it written).
int registraMovimentoArticolo(RecMovimMagazzino& movimento, PosizioniArticolo posizioni, QString* chiave = nullptr,
                              std::optional<double> valoreContatori = std::nullopt,
                              const std::function<void(RecMagazzino&)>& cambia = {});
// The same on the caller's open "ma": several lines of one article in one
// unit then lock its record under one handle. `numeratore`, when given, is
// the unit's numerator of "mm" (numeratoreMovimenti(), written once by its chiudi()).
// `articolo`, when given, is the article as the caller's unit just read it
// (aggiornaArticolo's `letto`).
int registraMovimentoArticolo(VmxHandle ma, RecMovimMagazzino& movimento, PosizioniArticolo posizioni,
                              QString* chiave = nullptr, std::optional<double> valoreContatori = std::nullopt,
                              const std::function<void(RecMagazzino&)>& cambia = {},
                              NumeratoreInBlocco* numeratore = nullptr, const RecMagazzino* articolo = nullptr);

}  // namespace lumera
