#pragma once
// The turnover analyses' tally: the invoiced turnover ("fa") of a year by
// month, and by agent and month, summed exactly. Every read comes first;
// a failure is reported and no figures are given, so nothing is written
// from a short count.
//
//   FatturatoAnno f;
//   if (leggiFatturatoMesi(annoCorrente(), f)) scrivi(f.mesi);
//
// The month of a record is characters 5-6 of its date: "" or "00" count in
// element 0 (never shown), a month above 12 or no number is not counted.

#include "core/money.h"
#include "printing/modellografico.h"
#include "spreadsheet/foglio.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lumera {

// Status-check positions: a read of the working year, an earlier year's
// open, a read of an earlier year.
inline constexpr int kPosLetturaFatturato = 2620;
inline constexpr int kPosAperturaFatturatoPrecedente = 2621;
inline constexpr int kPosLetturaFatturatoPrecedente = 2622;

using MesiFatturato = std::array<Money, 13>;

// The element of a "yyyymmdd" date, -1 when it is not counted.
int meseFatturato(const QString& datadocumento);

struct FatturatoAgente {
    QString chiave;
    MesiFatturato mesi;
};

struct FatturatoAnno {
    MesiFatturato mesi;
    std::vector<FatturatoAgente> agenti;  // in the order first met by customer
};

// The year "yyyy": the working year through its own open (a failure
// reported, position 22); an earlier year by its file name, a missing file
// counting 0 silently. False after a failure (reported).
bool leggiFatturato(const QString& anno, bool conAgenti, FatturatoAnno& fatturato);

// ---- By attribute: zone, customer type, province ---------------------------------

enum class AttributoFatturato { Zona, TipoCliente, Provincia };

// The most distinct values an analysis takes (over its years together).
inline constexpr int kMassimoValoriFatturato = 2000;

// The field grouped by ("zona", "tipologia", "provincia") and the title's
// start ("Fatturato per zona - anno ").
QString campoAttributo(AttributoFatturato a);
QString prefissoAttributo(AttributoFatturato a);

// Values matched after upper-casing, nothing trimmed ("" is a value), each
// spelled as first met and kept in that order; one amount per year:
// importi[v][0] two years before, [1] the year before, [2] the working year.
struct FatturatoValori {
    QStringList valori;
    std::vector<std::array<Money, 3>> importi;
};

// The working year (tre false) or it and the two before (the working year
// first, then the year before, then the one before that), read in primary
// key order into one value list. False after a failure (reported as
// leggiFatturato does) or a 2001st value ("Troppi valori diversi ...").
bool leggiFatturatoAttributo(AttributoFatturato attributo, const QString& anno, bool tre, FatturatoValori& f);

// The working year and the two before it, as four-digit texts.
QString annoPrecedente(const QString& anno, int indietro);

// The chart value of an amount: thousands (Lire: millions) rounded down.
double valoreGrafico(Money importo, bool lire);

// ---- The writing ----------------------------------------------------------------

// What the writings take from the working context.
struct AmbienteFatturato {
    QString anno;                   // the working year
    std::array<QString, 14> mesi;   // 1..12 the month names
    bool lire = false;
    QString cartellaDati;           // where "sfondo1.bmp" lies
    static AmbienteFatturato dalContesto();
};

// The working year by month: title "Fatturato " and the year, the months in
// A2:B13, the total in B14; one series of 12 points in thousands.
void scriviFatturatoMesi(ModelloFoglio& foglio, ModelloGrafico& grafico, const AmbienteFatturato& a,
                         const MesiFatturato& mesi);
// Three years by month, the oldest first (`anni` Y-2, Y-1, Y): columns B to
// D, totals in row 15, three series, the legend at the right; A16 current.
void scriviFatturatoMesiTreAnni(ModelloFoglio& foglio, ModelloGrafico& grafico, const AmbienteFatturato& a,
                                const std::array<MesiFatturato, 3>& anni);
// By agent and month: one row per agent from row 4 with its name, the row
// totals in N, the month totals in row L = agents + 4 (every agent counted).
void scriviFatturatoAgenti(ModelloFoglio& foglio, const AmbienteFatturato& a, const std::vector<FatturatoAgente>& agenti,
                           const QStringList& nomi);

// One value a row from A3 with its amount in B, sorted largest first, the
// total under them and each row's share in C; a pie of one series per value
// in the order first met. A2 current.
void scriviFatturatoAttributo(ModelloFoglio& foglio, ModelloGrafico& grafico, const AmbienteFatturato& a,
                              AttributoFatturato attributo, const FatturatoValori& f);
// Three years: columns B to D oldest first, rows sorted by the value; bars
// of three series, the zone and customer-type charts over "sfondo1.bmp".
void scriviFatturatoAttributoTreAnni(ModelloFoglio& foglio, ModelloGrafico& grafico, const AmbienteFatturato& a,
                                     AttributoFatturato attributo, const FatturatoValori& f);

}  // namespace lumera
