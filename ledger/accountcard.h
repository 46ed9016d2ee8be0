#pragma once
// Account cards: the card view of one postable account (its four stored
// figures and its journal lines from a date) and the card print (one account,
// or every sub-account, customer, or supplier and agent), with the running
// balance, the range totals and the year figures, also in the other currency.
//
//   ElencoScheda e = righeScheda(mc, "00051", "20050301", Edition::Euro);   // the view's rows
//   RichiestaSchede r; r.conto = "00051"; r.dalla = "01/03/2005"; ...
//   EsitoSchede p = stampaSchede(r, mc, pc, superficie);                     // the print
//
// A read that fails other than at the end of the index is reported through
// the status check and ends the list or gives the print up: a card that
// looks complete is never one that stopped half way.

#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/money.h"
#include "core/records.h"
#include "printing/surface.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace lumera {

// How the amounts of a card or statement are taken and shown: the edition's
// own currency, or converted to the other one (whole Lire in the Euro
// edition, Euro in the Lire edition) as each amount is read.
struct ValutaSchede {
    Edition edizione = Edition::Euro;
    bool convertita = false;
    double fattore = 1;  // Lire per Euro; 0 counts as 1

    // The amounts come out in whole Lire.
    bool lire() const { return (edizione == Edition::Lire) != convertita; }
    // A stored amount as printed: exact, or converted (Lire whole, halves up;
    // Euro to the cent, halves away from zero).
    Money importo(double memorizzato) const;
};

// Columns shared by the cards and the statements.
// The digits a document or protocol number begins with, leading zeros
// dropped; "0" when it does not begin with a digit.
QString numeroIniziale(const QString& testo);
// A stored date "yyyymmdd" as "dd/mm/yyyy"; blank (10) for none.
QString dataColonna(const QString& memorizzata);
// A line amount in 14 columns, blank when zero: "##,###,##0.00" or, in Lire,
// "#,###,###,###". Never cut.
QString importoColonna(Money importo, const ValutaSchede& v);

// The two print lines of a journal line on the card, their masks read once
// (a card runs to thousands of lines): dates, document number and
// protocol; then description, debit, credit and the running balance.
class ComposizioneScheda {
public:
    explicit ComposizioneScheda(const ValutaSchede& v);
    QString prima(const RecMovContabili& m) const;
    QString seconda(const RecMovContabili& m, Money dare, Money avere, Money saldo) const;

private:
    FormatoNumero importo_, saldo_;
};

// The four stored figures of an account as the views show them
// ("###,###,##0.00"; Lire edition "##,###,###,##0").
struct FigureConto {
    QString saldoiniziale, progdare, progavere, saldo;
};
FigureConto figureConto(const RecPianoConti& voce, Edition edizione);

// One row of the card view (94 columns): "dd/mm", number, document date,
// protocol, description cut to 36, debit, credit.
QString rigaVistaScheda(const RecMovContabili& m, Edition edizione);

// The rows the card view lists from `dalla` ("yyyymmdd"): the line dated
// exactly on it that the find returns (not counted), then at most 500 more
// in the order of the account-and-date index.
inline constexpr int kRigheVistaScheda = 500;
struct ElencoScheda {
    QStringList righe;
    bool letturaFallita = false;  // reported; the list ends there
};
ElencoScheda righeScheda(VmxHandle mc, const QString& conto, const QString& dalla, Edition edizione);

// The card print.

enum class SceltaSchede { SoloUnSottoconto, TuttiISottoconti, TuttiIClienti, TuttiIFornitori };

// Whether an entry of the chart is printed by a multi-account choice:
// "s"; "c"; "f" and "ag". Mastri and conti never.
bool tipoDellaScelta(SceltaSchede scelta, const QString& tipo);
// After a print the window closes only for a multi-account print in the
// edition's own currency.
bool chiudeDopoStampa(SceltaSchede scelta, bool convertita);

// What a card's walk through its lines needs.
struct ParametriScheda {
    QString anno;          // "2005"
    QString dalla, alla;   // "yyyymmdd", compared as text
    QString bilancioapertura, dataapertura;  // of "ct": "n" once the opening is posted, its date
    ValutaSchede valuta;
    int posizione = 1042;  // status-check position of the journal reads
};

// The figures a card ends with.
struct TotaliScheda {
    Money dare, avere;  // of the lines in the range
    Money saldo;        // running balance after the last line
    int righe = 0;      // lines in the range
    bool letturaFallita = false;
};

// Walks the account's lines along index 11: every line of the working year
// moves the running balance (seeded with the opening balance); the first
// "ap" line of the opening date, once the opening is posted, takes the
// opening balance back out; the lines in the range go to `riga` with their
// amounts and the balance after them, and into the range totals.
using RigaScheda = std::function<void(const RecMovContabili& m, Money dare, Money avere, Money saldo)>;
TotaliScheda scorriScheda(VmxHandle mc, const QString& conto, const RecPianoConti& voce,
                          const ParametriScheda& p, const RigaScheda& riga = {});

// The figures of every card at once, from one pass over the journal in its
// stored order (sums and the one opening offset do not depend on the order):
// the trial balance of the cards. Accounts without lines get their opening
// balance. A failed read is reported; `letturaFallita` is then set on all.
std::map<QString, TotaliScheda> totaliSchede(VmxHandle mc, const std::map<QString, RecPianoConti>& conti,
                                             const ParametriScheda& p);

struct RichiestaSchede {
    SceltaSchede scelta = SceltaSchede::SoloUnSottoconto;
    QString conto;            // the one account's key
    QString dallaData, allaData;  // "dd/mm/yyyy" as typed, also shown in the heading
    QString anno;
    QString bilancioapertura, dataapertura;
    bool soloConSaldo = false;  // multi-account: skip a stored balance of 0
    ValutaSchede valuta;
    QString ragionesociale;
    QString dataStampa;       // "dd/mm/yyyy" of the heading
    int righePagina = 65;
    bool anteprima = false;
};

struct EsitoSchede {
    EsitoStampa esito = EsitoStampa::Fallito;
    bool letturaFallita = false;  // reported: the print was given up
    bool nessunConto = false;     // nothing to print
    int schede = 0;
    int righe = 0;
    int pagine = 0;
    TotaliScheda ultima;  // figures of the last card
};

// The heading of a card page (8 lines).
QStringList intestazioneScheda(const RichiestaSchede& r, const QString& descrizione, int pagina);

// Prints the cards on `superficie` from the open journal `mc` and the chart
// `pc`. Without preview the destination is settled before the lines are read.
EsitoSchede stampaSchede(const RichiestaSchede& r, VmxHandle mc, VmxHandle pc, SuperficieStampa& superficie);

// The same for the company and year in use: reads "ct" (a failed read stops
// the print), takes company, settings and today's date from the working
// context, opens and closes "mc".
EsitoSchede stampaSchedeInUso(RichiestaSchede r, SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
