#pragma once
// The sold and bought statistics of one article, one customer or one
// supplier over a date range of the working year: one line per movement of
// any warehouse with its quantity and value (returns negated), and the
// totals. The four windows are rows of one table; one run serves them all.
//
//   RichiestaMovimenti r{StatisticaMovimenti::VendutoArticolo, "A1", "01/03/2024", "31/03/2024"};
//   EsitoMovimenti e = stampaMovimenti(r, anteprima);
//   if (e.esito == EsitoMovimenti::DataDal) ...   // focus to "Dalla data:"
//
// Only the selection's movements are read (the article's or the account's
// entries of "mm" with the bulk read), then ordered by date and movement
// key: the lines of a scan of the whole date index, without reading the
// rest of the year. Each account or article is read once per run.

#include "core/engine/vmx.h"
#include "core/money.h"
#include "ledger/chart.h"
#include "printing/surface.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumera {

inline constexpr int kPosLetturaMovimenti = 1829;
inline constexpr int kPosLetturaNomi = 1830;

enum class StatisticaMovimenti { VendutoArticolo, VendutoCliente, AcquistatoArticolo, AcquistatoFornitore };

// One window of the table.
struct DefinizioneMovimenti {
    const char* codice;          // "STVXART"
    const char* titoloFinestra;  // "Venduto per articolo"
    bool perArticolo;
    const char* tipo;            // "sc" / "ca"
    const char* reso;            // "rc" / "rf": negated
    const char* titolo;          // "VENDUTO: "
    int spazi;                   // blanks between the date and the title
    int regola;                  // 95 / 83
    TipiConto tipoConto;         // per party: the kind required
    QStringList dalVuoto;        // texts of "Dalla data:" that count as empty ("%m" the mask)
    QStringList alVuoto;
    const char* colonne;
};
const DefinizioneMovimenti& definizioneMovimenti(StatisticaMovimenti s);

struct RichiestaMovimenti {
    StatisticaMovimenti statistica = StatisticaMovimenti::VendutoArticolo;
    QString selezione;  // the article code, or the account's name
    QString dal;        // the date fields' texts (the defaults put back into them)
    QString al;
};

// A movement line as printed.
struct MovimentoStampato {
    QString data;     // "yyyymmdd"
    QString chiave;   // the movement's key
    QString codice;   // the article, or the account's key
    Money quantita;   // returns negated
    Money valore;
};

struct EsitoMovimenti {
    enum Esito {
        Stampato,       // printed (or shown, or the printer refused: `stampa`)
        SelezioneVuota, // beep
        DataDal,        // refused (said): focus to "Dalla data:"
        DataAl,         // refused (said): focus to "Alla data:"
        NonTrovato,     // article or account not found, or of another kind: beep
        LetturaFallita, // reported; nothing came out
    } esito = LetturaFallita;
    EsitoStampa stampa = EsitoStampa::Fallito;
    int righe = 0;
    int senzaNome = 0;  // lines whose account or article was missing
    Money quantita;
    Money valore;
};

// The two date fields of a statistic as OK takes them: a from-date among
// `dalVuoto` becomes today, a to-date among `alVuoto` the from-date ("%m"
// stands for the working year's mask), then controlladata on each (it says
// why). 0, or 1 / 2 for the date refused.
int dateStatistica(QString& dal, QString& al, const QStringList& dalVuoto, const QStringList& alVuoto);

// The dates as OK takes them: the empty texts of the window become today or
// the from-date, then controlladata on each. The result's `esito` is
// Stampato when both passed.
EsitoMovimenti controllaDate(RichiestaMovimenti& richiesta);

// The title line after "Data: " and the date: blanks, the title text and the selection.
QString titoloMovimenti(StatisticaMovimenti s, const QString& selezione);
QString rigaMovimentoArticolo(const QString& data, const QString& nome, const QString& citta, Money quantita,
                              Money valore, bool lire);
QString rigaMovimentoParte(const QString& data, const QString& codice, const QString& descrizione, Money quantita,
                           Money valore, bool lire);
// Code 14, description 30, quantity and value right-aligned in 14 (Lire:
// whole Lire, blank for zero).
QString colonneArticolo(const QString& codice, const QString& descrizione, Money quantita, Money valore, bool lire);
QStringList totaliMovimenti(Money quantita, Money valore, bool lire);

// The pages of a statistic, `regola` wide: the header lines 2 and 3
// between two rules and `colonne` on every page (counter 5 after them), the
// lines `corpo` gives through `riga`, then the rule, the totals of what
// `corpo` added up, the rule. Nothing to read in between: the figures are
// gathered before the document begins.
EsitoStampa stampaPagineStatistica(SuperficieStampa& superficie, int regola, const QString& titolo,
                                   const QStringList& righe2e3, const QString& colonne, bool anteprima,
                                   const std::function<void(const std::function<void(const QString&)>& riga)>& corpo,
                                   const std::function<QStringList()>& totali);

// An article of warehouse 01 as the statistics print it.
struct NomeArticolo {
    bool trovato = false;
    QString codice, descrizione;
    bool esclusa = false;  // of the category left out of the statistics
};

// The warehouse-01 code, description and category of each of `codici`, at
// the same place in `out`: only those fields read, by key for fewer codes
// than `perChiave`, else in one pass of warehouse 01 (past a few thousand
// codes it costs less than the finds). VmxNotFound when done, else the
// error met.
int nomiArticoli(VmxHandle ma, const std::vector<QString>& codici, std::vector<NomeArticolo>& out,
                 std::size_t perChiave = 4000);

// The whole run from OK: empty selection, dates, selection, the reads, the pages.
EsitoMovimenti stampaMovimenti(RichiestaMovimenti& richiesta, bool anteprima,
                               SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
