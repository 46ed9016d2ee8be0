#pragma once
// The VAT settlement: the balances record "si", the sums of the three
// registers into the 25 slots of the VAT table, the sections, the
// ventilation of a receipts amount, the rounding and the balance; and the
// VAT position, which reads the same registers and stores nothing.
//
//   RichiestaLiquidazione r = richiestaPeriodica(false, 3, 0);   // March
//   ArchiviLiquidazione a{civa, si, ia, iv, ic};
//   Liquidazione l = calcolaLiquidazione(r, a);
//   if (l.stato != VmxOk) return;   // reported: nothing to print or store
//
// Every amount is a Money; the one run reads each register once (purchases
// twice with ventilation) through the bulk read, and a read failing other
// than at the end stops it.

#include "core/engine/vmx.h"
#include "core/money.h"
#include "vat/vattable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace lumera {

// ---- The balances record ---------------------------------------------------

// Elements 1..12 the balance carried out of month (or quarter) n, 13 the
// previous year's credit; index 0 unused.
using SaldiIva = std::array<Money, 14>;
inline constexpr int kCreditoAnnoPrecedente = 13;

// Reads record "1" (status check operation 5, archive 11, `posizione`).
// 0 or the status.
int leggiSaldiIva(VmxHandle si, int posizione, SaldiIva& saldi);
// Sets element `elemento` (1..13) alone: record "1" locked, read again, that
// element set, rewritten (mode 2), in one unit; both the re-read and the
// rewrite report at `posizione`. 0 or the status (reported, nothing written).
int scriviElementoSaldiIva(VmxHandle si, int elemento, Money valore, int posizione);
// The same on the "si" of the company-year in use.
int scriviElementoSaldiIvaInUso(int elemento, Money valore, int posizione);

// The element, and the balance, brought into a month (1..12) or a quarter (1..4).
int elementoPrecedente(int periodo);
Money saldoPrecedente(const SaldiIva& saldi, int periodo);
// A final settlement stores the balance in element m (or q): the month
// before (quarter before) is the element brought in, January (first quarter)
// the previous year's credit.

// ---- The request -----------------------------------------------------------

// Status-check positions of one variant.
struct PosizioniLiquidazione {
    PosizioniSlotIva slot{};
    int saldi = 0;
    int codiceMancante = 0;  // a purchase's code missing from the table (ventilation)
    std::array<int, 3> scansione{};  // a failed read of "ia", "iv", "ic"
};

// What the receipts register gives: its block by code, or the sum of its VAT.
enum class Corrispettivi { Blocco, SoloIva };

// The periodic, annual and single-register settlements differ only in these
// fields; one computation and one report builder read them.
struct RichiestaLiquidazione {
    bool trimestrale = false;
    int periodo = 1;                // month 1..12 or quarter 1..4
    bool tuttoLAnno = false;        // every line, whatever its month
    std::optional<QString> registro;  // only lines of this register, exactly
    int elementoSaldi = kCreditoAnnoPrecedente;  // the previous balance
    bool saldiDopoRegistri = false;  // "si" read after the registers
    // The title line: "{anno}", "{mese}" and "{registro}" filled in.
    QString titolo;
    bool spazioDopoAliquote = false;  // "  " after each rate section
    Corrispettivi corrispettivi = Corrispettivi::Blocco;
    bool esentiAcquistiConIva = false;  // a rate-0 purchase slot with VAT only is exempt too
    bool note = true;               // the two note lines end the report
    bool ventilazione = false;
    Money importoCorrispettivi;     // the receipts amount to ventilate
    QStringList esclusi;            // codes kept out of the ventilation base (exact)
    bool arrotonda = false;         // totals to whole Euro
    bool lire = false;              // the Lire edition: thousands, the row to the Lira
    PosizioniLiquidazione posizioni;
};

// The periodic settlement of a month or quarter, with its positions.
RichiestaLiquidazione richiestaPeriodica(bool trimestrale, int periodo);
// The year's settlement of every register against the previous year's credit.
RichiestaLiquidazione richiestaAnnuale();
// One register's month or quarter.
RichiestaLiquidazione richiestaRegistro(bool trimestrale, int periodo, const QString& registro);

// Whether a line of month `mese` ("01".."12") belongs to the period, and
// to the ventilation base (January to the period's end).
bool nelPeriodo(const RichiestaLiquidazione& r, const QString& mese);
bool nellaBaseVentilazione(const RichiestaLiquidazione& r, const QString& mese);

// ---- The result ------------------------------------------------------------

struct SommeSlot {
    std::array<Money, kSlotIva> imponibile{};
    std::array<Money, kSlotIva> iva{};
};

enum class TipoSezione { Normale, Indetraibile, Esente, Corrispettivi };
enum class LatoRegistro { Acquisti, Vendite, Corrispettivi };

struct Sezione {
    TipoSezione tipo = TipoSezione::Normale;
    std::vector<int> slot;  // in slot order
    Money imponibile, iva;
};

// The slots a section of a register takes, with its totals. `esentiConIva`:
// a purchase slot at rate 0 with VAT and no taxable is exempt too.
Sezione sezione(const TabellaSlotIva& slot, const SommeSlot& somme, LatoRegistro lato, TipoSezione tipo,
                bool esentiConIva = false);

struct RigaVentilazione {
    double aliquota = 0;
    Money iva;
};

struct Liquidazione {
    int stato = VmxOk;       // not 0: reported, nothing to print or store
    bool importoMancante = false;  // refused before reading: the window stays
    bool ventilazioneImpossibile = false;
    RichiestaLiquidazione richiesta;
    TabellaSlotIva slot;
    SaldiIva saldi{};
    SommeSlot acquisti, vendite, corrispettivi;
    std::vector<RigaVentilazione> ventilazione;
    Money totaleVentilazione;
    Money saldoprecedente, ivaacquisti, ivavendite, ivacorrispettivi, saldoliquidazione;
};

struct ArchiviLiquidazione {
    VmxHandle civa = 0, si = 0, ia = 0, iv = 0, ic = 0;
};

// Checks the request (an amount to ventilate above 0), then reads and
// computes. A refused request shows its message and reads nothing.
Liquidazione calcolaLiquidazione(const RichiestaLiquidazione& r, const ArchiviLiquidazione& a);

// The ventilated VAT of one slot: (taxable + VAT) * amount / base, less its
// VAT at `aliquota`, at that rate; one exact value rounded once.
Money ivaVentilata(Money sommaSlot, Money importo, Money base, double aliquota, bool lire);

// The rounding of the three totals: whole Euro, or the thousand Lire.
Money arrotondaTotale(Money x, bool lire);

// ---- The VAT position --------------------------------------------------------

struct SituazioneIva {
    int stato = VmxOk;  // not 0: reported, the values left empty
    Money saldoprecedente, ivaacquisti, ivavendite, ivacorrispettivi, risultato;
};
SituazioneIva calcolaSituazione(bool trimestrale, int periodo, const ArchiviLiquidazione& a);

// ---- On the company-year in use ------------------------------------------------

// The previous year's credit typed as digits (whole Euro, or Lire), stored in
// element 13 at position 448. An empty text stores nothing and says "Non è
// stato inserito l'importo". True when stored.
bool registraCreditoInUso(const QString& cifre);

// Opens "si", "ia", "iv", "ic" of the working year under handles of its own.
Liquidazione calcolaLiquidazioneInUso(const RichiestaLiquidazione& r);
SituazioneIva calcolaSituazioneInUso(bool trimestrale, int periodo);

}  // namespace lumera
