#pragma once
// The component prints: the component stock with its year figures
// (STAMAGCO), the components below their minimum stock (STASCOCO), the
// inventory valued at the average or at the last purchase price (STAINVCO),
// each for one category or all; and the component movements of a date range
// (STAMOVCO), for one component or all.
//
//   RichiestaStampaComponenti r{StampaComponenti::Inventario, "viti"};
//   EsitoStampaComponenti e = stampaComponentiInUso(r, anteprima);
//   IntervalloMovimenti i = intervalloMovimentiComponenti(dalla, alla);  // the fields' defaults
//   stampaMovimentiComponentiInUso({i.dalla, i.alla, codice}, anteprima);
//
// One pass over "cp" in code order (the three) or along the date index of
// "mp" from the from-date to the to-date; figures and totals in Money. A
// read failing midway gives the print up, reported.

#include "core/money.h"
#include "warehouse/reports/inventario.h"
#include "warehouse/reports/selezione.h"

#include <QString>
#include <QStringList>
#include <array>

namespace lumera {

enum class StampaComponenti { Magazzino, FuoriScorta, Inventario };

// Status-check positions of a read failing midway.
inline constexpr int kPosLetturaMagazzinoComponenti = 3030, kPosLetturaFuoriScortaComponenti = 3031,
                     kPosLetturaInventarioComponenti = 3032, kPosLetturaMovimentiComponenti = 3033,
                     kPosComponenteMovimenti = 3034;

struct RichiestaStampaComponenti {
    StampaComponenti tipo = StampaComponenti::Magazzino;
    QString categoria;  // as typed; "" every category
    // STAINVCO: "Prezzo medio acquisto" or "Prezzo d'acquisto" (UltimoPrezzoAcquisto).
    Valorizzazione valorizzazione = Valorizzazione::PrezzoMedioAcquisto;
};

// What sets one print apart from the others.
struct FormaStampaComponenti {
    int regola = 0;          // rule length
    int spazi = 0;           // blanks after the date
    QString titolo;
    QStringList colonne;     // heading lines
    int totali = 0;          // columns totalled (0: no closing rule nor totals)
};
FormaStampaComponenti formaStampaComponenti(const RichiestaStampaComponenti& r);

struct ComponenteStampato {
    QString codice, descrizione, categoria, unitamisura;
    double prezzo = 0;
    Money esistenzainiziale, carico, valorecarico, scarico, esistenzafinale, scortaminima;
};

// The six totals of the columns; STAINVCO's value (the second) is the sum
// of the exact values, rounded once.
struct TotaliComponenti : std::array<Money, 6> {
    FineSum valori;
};

// The category (empty, or equal ignoring case; never "**********") and the
// form's own rule.
bool componenteStampato(const ComponenteStampato& c, const RichiestaStampaComponenti& r);
// The value of the inventory line: its exact value rounded once to the
// cent (to the Lira with `lire`).
Money valoreInventarioComponente(const ComponenteStampato& c, Valorizzazione v, bool lire);

// A figure right-aligned in 14 ("###,###,##0.00", the Lire amounts
// "##,###,###,###"), whole when longer; on a line it stands apart from the
// column before.
QString campoComponenti(Money valore, bool importoLire = false);

// The lines of one component, its figures added to `totali`.
QStringList righeComponente(const ComponenteStampato& c, const RichiestaStampaComponenti& r, bool lire,
                            TotaliComponenti& totali);
QString rigaTotaliComponenti(const TotaliComponenti& totali, const RichiestaStampaComponenti& r, bool lire);

struct EsitoStampaComponenti : EsitoStampaMagazzino {
    TotaliComponenti totali{};
    int componenti = 0;
};

EsitoStampaComponenti stampaComponentiInUso(const RichiestaStampaComponenti& r, bool anteprima,
                                            SuperficieStampa& superficie = superficiestampa());

// ---- STAMOVCO ------------------------------------------------------------------------

// The range as the print takes it: a from-date never entered (the working
// year's mask included) is today; a to-date whose leading digits read 0 is the
// from-date's text. Not checked as dates.
struct IntervalloMovimenti {
    QString dalla, alla;  // as the fields then show them
};
IntervalloMovimenti intervalloMovimentiComponenti(const QString& dalla, const QString& alla);
// The from-date alone, as leaving its field makes it.
QString dallaDataMovimentiComponenti(const QString& dalla);

struct RichiestaMovimentiComponenti {
    QString dalla, alla;  // "dd/mm/yyyy" as shown
    QString codice;       // "" every component; compared ignoring case
};

struct MovimentoComponenteStampato {
    QString data;  // "yyyymmdd"
    QString codice, descrizione;
    Money carico, valorecarico, scarico;
};

// The movements of the range along index 2 of the open "mp", each
// component read once from the open "cp" (missing: empty description,
// printed); "**********" passed over. 1 at the end, the status of a failed
// read of "mp", or -1 after a component read failing otherwise (reported).
int scorriMovimentiComponenti(VmxHandle mp, VmxHandle cp, const RichiestaMovimentiComponenti& r,
                              const std::function<void(const MovimentoComponenteStampato&)>& movimento);

QString colonneMovimentiComponenti();
QString rigaMovimentoComponente(const MovimentoComponenteStampato& m, bool lire);
QString rigaTotaliMovimentiComponenti(Money carico, Money valore, Money scarico, bool lire);

struct EsitoMovimentiComponenti : EsitoStampaMagazzino {
    Money carico, valorecarico, scarico;
    int righe = 0;
};

EsitoMovimentiComponenti stampaMovimentiComponentiInUso(const RichiestaMovimentiComponenti& r, bool anteprima,
                                                        SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
