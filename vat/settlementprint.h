#pragma once
// The VAT settlement report: one builder of its lines from the figures, with
// the variant's heading and block lines as data, then the document on the
// print surface and, in final mode, the balance carried into "si" before the
// preview shows.
//
//   Liquidazione l = calcolaLiquidazioneInUso(r);
//   if (l.stato != VmxOk) return;                      // nothing printed or stored
//   stampaLiquidazione(l, opzioni, superficiestampa());

#include "company/newcompany.h"
#include "printing/surface.h"
#include "vat/settlement.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace lumera {

struct TestiLiquidazione {
    QString anno;                          // the working year
    QString nomeMese;                      // the month's name (monthly)
    std::optional<DatiAzienda> azienda;    // none: the four company lines empty
    QString nota1, nota2;
};

// The title line of the heading.
QString titoloLiquidazione(const RichiestaLiquidazione& r, const TestiLiquidazione& t);
// Every line of the report, heading to notes.
QStringList righeLiquidazione(const Liquidazione& l, const TestiLiquidazione& t);

// Amount texts: rows and section totals (Lire: a zero blank), summary.
QString importoRiga(Money x, bool lire);
QString importoSommario(Money x, bool lire);

// Whether a final run carries the balance (a credit, or a debt below the
// minimum); otherwise its element becomes 0.
Money saldoDaRiportare(Money saldoliquidazione, Money minimoivadebito);

struct OpzioniStampaLiquidazione {
    bool anteprima = false;
    bool definitiva = false;
    Money minimoivadebito;
};

struct EsitoLiquidazione {
    EsitoStampa stampa = EsitoStampa::Fallito;
    int statoSaldi = VmxOk;   // the final update's status (reported)
    bool saldoScritto = false;
    bool importoMancante = false;  // refused before anything was read
};

// Prints the lines; in final mode, after the document is ended and before the
// preview, sets the period's element of "si" (`si`) at position 1000.
EsitoLiquidazione stampaLiquidazione(const Liquidazione& l, const QStringList& righe,
                                     const OpzioniStampaLiquidazione& o, VmxHandle si, SuperficieStampa& superficie);

}  // namespace lumera

namespace lumera {

// The whole "OK" of the settlement window on the company-year in use: the
// computation, the report (company lines from the registry when asked) and
// the final update against the parameters' minimum debt.
struct SceltaLiquidazione {
    RichiestaLiquidazione richiesta;
    bool anteprima = false;
    bool definitiva = false;
    bool intestazione = true;
    QString nota1, nota2;
};
// stampa Fallito with nothing printed or stored when the run stopped.
EsitoLiquidazione liquidaInUso(const SceltaLiquidazione& s);

}  // namespace lumera
