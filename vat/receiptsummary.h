#pragma once
// The receipts register "ic" summed per rate over a period of document
// dates, every register together: a row per rate text, in the order the
// walk of the register meets them, and the grand total.

#include "core/engine/vmx.h"
#include "core/money.h"

#include <QString>
#include <vector>

namespace lumera {

struct RigaRiepilogo {
    QString aliquota;  // the rate text as stored, " 20"
    Money imponibile;
    Money iva;
    Money totale() const { return imponibile + iva; }
};

struct Riepilogo {
    int stato = VmxOk;  // a failed read (reported): no rows
    std::vector<RigaRiepilogo> righe;
    Money totale;
};

// The lines whose document date ("yyyymmdd") lies between the two, both
// included; every rate met gets its row.
Riepilogo riepilogaCorrispettivi(VmxHandle ic, const QString& dalla, const QString& alla);
// The same on the register of the company-year in use.
Riepilogo riepilogaCorrispettiviInUso(const QString& dalla, const QString& alla);

// The checks of OK on the two dates as shown: an empty "Dalla data" takes
// today, an empty "Alla data" (or the mask) takes "Dalla data", which must
// then be a date of the working year (the check's own message). Both boxes
// are updated.
bool controllaDateRiepilogo(QString& dalla, QString& alla);

// The texts of a row's amount (empty when 0) and of the grand total.
QString importoRiepilogo(Money importo, bool lire);
QString totaleRiepilogo(Money importo, bool lire);

}  // namespace lumera
