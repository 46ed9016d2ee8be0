#pragma once
// Component movements ("mp"): the one writer of a load or unload with the
// component's totals, the manual registration of REGCARCO and REGscacc, and
// the list and cancellation of a day's movements (ANNMOVCO).
//
//   int s = registramovimentocomponente("C1", "15/03/2024", TipoMovimentoComponente::Carico,
//                                       0.5, 1.25, kPosizioniCarico);   // one unit, joins the caller's
//   ElencoMovimentiComponenti e = elencaMovimentiComponenti("15/03/2024");
//   annullaMovimentiComponenti({e.righe[0].chiave, e.righe[2].chiave});
//
// A movement and its component's totals land together or not at all; a
// number already taken gives the next one; totals move in fixed point.

#include "core/engine/vmx.h"
#include "core/money.h"

#include <QString>
#include <optional>
#include <vector>

namespace lumera {

enum class TipoMovimentoComponente { Carico, Scarico };

// The status-check positions of one registration: the component's rewrite,
// the counter's read and write, the movement's insert.
struct PosizioniMovimentoComponente {
    int riscrittura = 0;
    int letturaContatore = 0;
    int scritturaContatore = 0;
    int inserimento = 0;
};
inline constexpr PosizioniMovimentoComponente kPosizioniCarico{3610, 3611, 3612, 3613};
inline constexpr PosizioniMovimentoComponente kPosizioniScarico{3601, 3602, 3603, 3604};
inline constexpr PosizioniMovimentoComponente kPosizioniProduzione{3631, 3632, 3633, 3634};

// The value of a load: price × quantity cut to the cent (Euro edition:
// 0,5 × 1,25 = 0,62, -0,5 × 1,25 = -0,63), exact in the Lire edition.
Money valoreCaricoComponente(double prezzo, double quantita);

// Registers a load or unload of component `codice` on `data` ("dd/mm/yyyy",
// already checked), in one unit that joins the caller's: the component
// locked and read (not found: VmxNotFound, nothing written, nothing shown;
// unreadable: reported at the first position, the unit failed), its totals
// moved (a load also sets `prezzo`), the stock recomputed, rewritten; the
// movement inserted under the next number of counter "mp". 0 or the status
// that stopped it. `chiave` receives the movement's key.
int registramovimentocomponente(const QString& codice, const QString& data, TipoMovimentoComponente tipo,
                                double quantita, double prezzo, PosizioniMovimentoComponente posizioni,
                                QString* chiave = nullptr);
// The same on the caller's open "cp" and "mp".
int registramovimentocomponente(VmxHandle cp, VmxHandle mp, const QString& codice, const QString& data,
                                TipoMovimentoComponente tipo, double quantita, double prezzo,
                                PosizioniMovimentoComponente posizioni, QString* chiave = nullptr);

// ---- REGCARCO and REGscacc -------------------------------------------------------

struct MovimentoComponenteManuale {
    TipoMovimentoComponente tipo = TipoMovimentoComponente::Carico;
    QString data;                    // as shown
    QString codice;
    std::optional<double> quantita;  // none: the box left empty
    double prezzo = 0;               // loads only
};

struct EsitoMovimentoComponente {
    enum Esito {
        Fatto,
        DataRifiutata,  // the date check's message shown
        Rifiutato,      // a beep: empty code, quantity 0, a component not found
        Errore,         // a read or write failed: shown, nothing written
    } esito = Errore;
    int stato = VmxOk;
    QString chiave;

    bool fatto() const { return esito == Fatto; }
};

// "OK": the date (controlladata), an empty code (beep), a quantity of 0 or
// none (beep), then the writer; a component not found beeps. No stock check.
EsitoMovimentoComponente registraMovimentoComponenteManuale(const MovimentoComponenteManuale& m);

// ---- ANNMOVCO -----------------------------------------------------------------------

struct RigaMovimentoComponente {
    QString chiave;  // the movement's key
    QString testo;   // as the list shows it
};

struct ElencoMovimentiComponenti {
    int stato = VmxOk;  // a read failing midway: reported, no rows
    std::vector<RigaMovimentoComponente> righe;
};

// The movements of `data` ("dd/mm/yyyy") in the order of the date index:
// date, code 14, description 30 (blank for a missing component), load and
// unload "###,###,##0.00" in 14 (blank for 0), five blanks on the first row
// and four on the others, the key.
ElencoMovimentiComponenti elencaMovimentiComponenti(const QString& data);

// Cancels the movements of `chiavi`, from the first, in one unit: each one
// read (gone: skipped), deleted, its component's totals taken back (a
// missing component changes nothing), the stock recomputed. Any failure
// stops the unit: nothing deleted, reported. 0 or that status.
int annullaMovimentiComponenti(const std::vector<QString>& chiavi);

}  // namespace lumera
