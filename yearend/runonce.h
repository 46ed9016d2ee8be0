#pragma once
// The run-once year-end transfers of the new working year: the checks they
// make before anything, and their flag in record "1" of the working year's
// "ct", tested and set under that record's lock inside the transfer's unit,
// so two workstations pressing "OK" at once transfer once.
//
//   EsitoTrasferimento e;
//   if (!controlliTrasferimento(&RecCt::trasferimentodocumenti, e)) return e;
//   int s = inUnita([&] { return sottoFlagAnno(&RecCt::trasferimentodocumenti, [&] { return copia(); }); });
//   return esitoTrasferimento(s);

#include "core/records.h"

#include <QString>
#include <functional>

namespace lumera {

// The outcome of a transfer, for its window.
enum class EsitoTrasferimento {
    Trasferito,
    AnnoPrecedenteAssente,  // "Archivi anno precedente non presenti"
    GiaEffettuato,          // "Operazione già effettuata"
    NonConfermato,          // the conversion question not answered Yes: nothing done
    Fallito,                // reported; nothing changed
};

// altroanno set when empty; the previous year's "ct" opened by name (and
// closed); the working year's record "1" read (status check at 1077). True
// when the transfer may go on; otherwise `esito` says why, told: the
// previous year missing, the flag already "n", a failed read.
bool controlliTrasferimento(QString RecCt::*flag, EsitoTrasferimento& esito);

// A status of sottoFlagAnno: the flag was found set under the lock.
inline constexpr int kGiaEffettuato = -2;

// Inside the caller's unit: record "1" locked and read again; when `flag` is
// "n" nothing runs (kGiaEffettuato); otherwise `lavoro`, then the flag set
// and the record rewritten with the other fields as read (1085). 0 or the
// status that stopped it.
int sottoFlagAnno(QString RecCt::*flag, const std::function<int()>& lavoro);

// The outcome of a transfer's unit; the flag found set under the lock is
// told as "Operazione già effettuata".
EsitoTrasferimento esitoTrasferimento(int stato);

}  // namespace lumera
