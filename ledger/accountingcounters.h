#pragma once
// "Progressivi contabili": the numbering counters of the working year as the
// counters window shows them, and the correction of the numbers. Only the
// numbers of the invoice, protocol, receipts and document series can be
// changed; the register months and the journal date are shown only.

#include "core/engine/vmx.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace lumera {

// One counter as read: `letto` false when it could not be read (reported),
// its number then 0 and its date empty.
struct ProgressivoLetto {
    bool letto = false;
    std::int32_t numero = 0;
    QString data;
};

// The keys whose numbers the window shows and may change, in the order they
// are written: "fv1".."fv9", "co1".."co9", "prot1".."prot9", then "of", "co",
// "bp", "fp", "bv", "or", "bc".
const QStringList& progressiviModificabili();

// Every counter the window shows (the changeable ones, "regia1".."regia9",
// "regiv1".."regiv9" and "giornale"), each read by its key; a failed read is
// reported through the status check and the next one is read.
std::map<QString, ProgressivoLetto> leggiProgressiviContabili(VmxHandle pr);

// The name of the month of a register's last final print ("05" gives
// "Maggio"); "" for anything that is not a month 1..12.
QString meseRegistro(const QString& data);
// A stored date "yyyymmdd" as "dd/mm/yyyy" ("//" when empty).
QString dataProgressivo(const QString& data);

// Writes the numbers of the counters in `cambiati` (key → new number), in one
// unit of work: each locked, read again and rewritten with the number given
// and the date it holds now. Keys that are not changeable are never written.
// 0, or the status that stopped it (reported; nothing written).
int scriviProgressiviContabili(VmxHandle pr, const std::vector<std::pair<QString, std::int32_t>>& cambiati);

}  // namespace lumera
