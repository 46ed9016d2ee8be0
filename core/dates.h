#pragma once
// Date checks and conversions. Dates are text: "dd/mm/yyyy" on screen,
// "yyyymmdd" in the archives (compares as text in time order), and the eight
// digits ddmmyyyy only between datadiritta() and formattadata().
//
//   if (dataNonInserita(testo, contesto().sessione.mascheradata)) ... // "not entered"
//   testo = dataLasciata(testo, contesto().sessione.dataoggi); // empty -> today
//   if (!dataValida(testo, anno)) ...        // silent: a registration's re-check
//   if (!controlladata(testo)) return;       // a box left: beeps and says why
//   record.data = datainversa(testo);        // "dd/mm/yyyy" -> "yyyymmdd"

#include <QString>

namespace lumera {

// Gregorian leap year.
bool annoBisestile(int anno);
// Days of the month (1..12) in that year; 0 for a month out of range.
int giorniNelMese(int mese, int anno);
// Day 1..days of the month, month 1..12.
bool dataEsistente(int giorno, int mese, int anno);

// The one validity rule, silent: ten characters, no "_", day (1-2), month
// (4-5) and year (7-10) all digits, a day that exists; the separators are not
// examined. With `anno` (four digits) the year must be it; without, any year
// from 1950 to 2050.
bool dataValida(const QString& testo, const QString& anno = {});
// A date box never filled: blank, a bare mask ("__/__/__", "__/__/____"),
// the "//" a masked box's text() gives, or still the working-year mask
// `maschera` ("__/__/2004") when one is given.
bool dataNonInserita(const QString& testo, const QString& maschera = {});
// A date box left: never entered (dataNonInserita) gives today `oggi`;
// anything else stays as typed, to be checked by its caller.
QString dataLasciata(const QString& testo, const QString& oggi);
// The same, the working-year mask `maschera` counting as never entered too.
QString dataLasciata(const QString& testo, const QString& maschera, const QString& oggi);
// The bare mask a date box shows before a key is typed: "__/__/____".
QString mascheraNuda();
// The narrower rule of the few checks that count only the bare mask as not
// entered and leave a blank text as it is.
bool soloMascheraNuda(const QString& testo);
// The working-year mask a date box is preset to: "__/__/" and the year.
QString mascheraData(const QString& anno);

// Checks a typed date that must fall in the working year (contesto().sessione.annolavoro).
// The empty masks "__/__/__" and "__/__/____" and a text whose numeric value
// is 0 are emptied in the argument; any other text is left as typed (the
// working-year mask "__/__/2004" included). Valid: dataValida() in the
// working year. Otherwise beeps, shows "La data inserita non è valida" and
// returns false.
bool controlladata(QString& data);
// The same for a date of any year from 1950 to 2050.
bool controlladatalibera(QString& data);

// "dd/mm/yyyy" -> "yyyymmdd" (characters 7-10, 4-5, 1-2).
QString datainversa(const QString& data);
// "yyyymmdd" -> "ddmmyyyy" (characters 7-8, 5-6, 1-4).
QString datadiritta(const QString& data);
// "ddmmyyyy" -> "dd/mm/yyyy".
QString formattadata(const QString& data);
// "ddmmyyyy" (or "ddmmyy") -> "dd/mm/yy".
QString formattadatabreve(const QString& data);
// A stored date as shown: datadiritta() then formattadata().
QString mostradata(const QString& memorizzata);
// The same added to a line being built.
void accodaDataMostrata(QString& riga, QStringView memorizzata);

}  // namespace lumera
