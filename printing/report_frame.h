#pragma once
// The frame shared by every counted report: print font, rule lines, the page
// header with "Pag." and the page number, the line counter against the lines
// per page, the closing rule, carried totals, a new page and the header again.
//
//   CorniceStampa c;
//   c.larghezza = 95;
//   c.titoloReport = "PIANO DEI CONTI";
//   c.spaziPrimaTitolo = 24; c.spaziDopoTitolo = 31;
//   c.intestazioniColonne = {"Descrizione   ..."};
//   c.inizia(anteprima);           // document, font, page 1, header (5 lines)
//   for (...) c.riga(text);        // counts; past the lines per page: rule, new page, header
//   EsitoStampa e = c.chiudi();    // closing rule, end, preview window when asked
//
// The counter belongs to the frame (one per report), so nothing the report
// calls in between can disturb it.

#include "printing/surface.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumera {

// The rule character of the reports (code 175 of the old code page, the macron).
inline constexpr QChar carattereRegola{0x00AF};

// n times the rule character (n < 0 counts as 0).
QString regola(int n, QChar c = carattereRegola);
// The text padded with blanks or cut to exactly n characters.
QString aSinistra(const QString& testo, int n);
// Right-aligned in n characters (never cut: a longer text stays whole).
QString aDestra(const QString& testo, int n);
// Right-aligned in exactly n: a longer text keeps its leftmost characters
// (the fixed columns of the movement and LIFO prints).
QString aDestraTroncato(const QString& testo, int n);
// aSinistra() and aDestra() added to a line being built, for reports
// composing many lines: no text of their own per column.
void accodaASinistra(QString& riga, QStringView testo, int n);
void accodaADestra(QString& riga, QStringView testo, int n);

// A column of a row laid out from widths. A text is left-aligned and cut to
// its width; a figure is never cut, right-aligned unless `sinistra`. Two
// columns never touch: one whose text would start right after the last
// character of the one before gets a blank first, and the line grows.
struct ColonnaRiga {
    int spazi = 0;        // blanks before it
    int larghezza = 0;    // 0: the open last column, as long as its value
    bool testo = false;
    bool sinistra = false;
};

constexpr ColonnaRiga colonnaTesto(int spazi, int larghezza) { return {spazi, larghezza, true, false}; }
constexpr ColonnaRiga colonnaCifra(int spazi, int larghezza) { return {spazi, larghezza, false, false}; }
constexpr ColonnaRiga colonnaCifraASinistra(int spazi, int larghezza) { return {spazi, larghezza, false, true}; }

// The column holding `valore` added to a line being built, as rigaColonne()
// lays it out (reports composing many lines: no list of values per line).
void accodaColonna(QString& riga, const ColonnaRiga& colonna, QStringView valore);

// A text added to a line from `inizio` on, kept apart from what stands
// before it: when the two touch, a blank goes between (the line grows).
// For lines built by other means than the columns above.
void staccaDallaPrecedente(QString& riga, qsizetype inizio);

// The columns kept apart: where a column starts right after the one before,
// the two would touch at their widest values (both filling their widths),
// so a blank goes between. It widens the row by one where the row stays
// within `larghezzaPagina`; otherwise the text column of the two gives up its
// last character to the blank (a figure never: with no text column the row
// widens anyway).
std::vector<ColonnaRiga> colonneSeparate(std::vector<ColonnaRiga> colonne, int larghezzaPagina);

// The row of `valori` in `colonne` (a missing value is empty). A figure
// longer than its width pushes the rest right, still after its blank; so
// does one that would touch the column before it.
QString rigaColonne(const std::vector<ColonnaRiga>& colonne, const QStringList& valori);

class CorniceStampa {
public:
    explicit CorniceStampa(SuperficieStampa& superficie = superficiestampa());

    // Set before inizia().
    int larghezza = 80;                  // width of the report's lines and rules
    QChar carattereRegolaReport = carattereRegola;
    QString titoloReport;                // "PIANO DEI CONTI"
    int spaziPrimaTitolo = -1;           // blanks after the date; -1: centred
    int spaziDopoTitolo = -1;            // blanks before "Pag."; -1: "Pag." ends at the width
    QString nomeAzienda;                 // "" : the company in use
    QStringList intestazioniColonne;     // one or more heading lines after the second rule
    QString data;                        // "" : today of the working context
    int limiteRighe = 0;                 // 0: the lines per page of the parameters (0 there: 65)

    // A report with a header of its own gives it here (the lines of page n);
    // the standard header is regola, title line, company, regola, headings.
    std::function<QStringList(int pagina)> intestazione;
    // Counter value after the header; -1: the number of header lines.
    int contatoreDopoIntestazione = -1;
    // Line closing a full page, before the page turns; "" : the rule.
    QString rigaChiusura;
    // Lines that may follow the last counted line on a full page (closing
    // rule, totals at the foot, one more line of an entry checked per entry):
    // with them the page must fit on one sheet.
    int righeDopoLimite = 2;
    // Carried totals: lines printed after the closing rule at the foot of a
    // full page, and lines printed (and counted) under the header of the next.
    std::function<QStringList(int pagina)> totaliAPiede;
    std::function<QStringList(int pagina)> totaliRiportati;

    // Begins the document (preview or not), print font and size, page 1,
    // header. False when the document can go nowhere (see
    // SuperficieStampa::iniziadocumento): the report then reads nothing and
    // chiudi() gives the outcome.
    bool inizia(bool anteprima);
    // One counted body line, then the page check.
    void riga(const QString& testo);
    // One counted line without the check, for reports that check per entry.
    void scrivi(const QString& testo);
    // One line that is not counted (some reports leave blank lines uncounted).
    void rigaNonContata(const QString& testo);
    // When the counter has passed the limit: turn the page. True when it turned.
    bool controllaPagina();
    // Closing line, totals at the foot, new page, page + 1, header, carried totals.
    void voltaPagina();
    // The section break: a new page without the closing line (a report
    // starting a new part on its own page), page + 1, header, the counter
    // after it.
    void paginaNuova();
    // Closing lines ("" items give empty lines); without any given, the rule.
    // Ends the document; with preview, shows the preview window. The outcome
    // tells whether it was printed.
    EsitoStampa chiudi();
    EsitoStampa chiudi(const QStringList& righeFinali);

    int pagina() const { return pagina_; }
    int contatore() const { return contatore_; }
    void contatore(int valore) { contatore_ = valore; }
    int limite() const;
    bool anteprima() const { return anteprima_; }
    QString regola() const { return lumera::regola(larghezza, carattereRegolaReport); }
    QString rigaTitolo(int pagina) const;
    QStringList intestazioneStandard(int pagina) const;
    SuperficieStampa& superficie() { return s_; }

private:
    void stampaIntestazione();
    SuperficieStampa& s_;
    bool anteprima_ = false;
    int pagina_ = 0;
    int contatore_ = 0;
    QString dataStampa_;
};

}  // namespace lumera
