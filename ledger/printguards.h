#pragma once
// Warnings for a registration dated inside a period already printed in
// final form. They only warn: the caller goes on in any case.

#include <QString>

namespace lumera {

// Warns ("Il giornale di contabilità è stato stampato al " + date) when the
// date ("dd/mm/yyyy") is on or before the last final print of the general
// journal (counter "giornale" of "pr"); with no print on record (reached
// only by an empty date) "Il giornale di contabilità non è mai stato
// stampato". Returns true when it warned.
bool controllagiornale(const QString& data);

// Warns ("Il registro iva acquisti è stato stampato al mese di " + month
// name) when the month of the date is on or before the last final print of
// the purchase register of contesto().chiaveprotocollo ("prot3" reads
// "regia3"); with no print on record (reached only by a date without month
// digits) "Il registro iva acquisti non è mai stato stampato". Returns true
// when it warned.
bool controllaregistroiva(const QString& data);

// A counter that cannot be read is reported naming it, and the guard then
// compares nothing (no warning from a record left over by another read).

}  // namespace lumera
