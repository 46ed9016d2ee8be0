#pragma once
// Deletion of a company year: its 22 archives, and when it was the
// company's only year the company's own archives, every "lf" of the company
// and its registry slot. The set goes only while none of its archives is
// open anywhere; a deletion record written before the first delete lets the
// next start finish a run cut short, and the slot is freed only once every
// archive of the company is gone.

#include <QString>
#include <QStringList>

namespace lumera {

// The file names (no extension) deleted for `anno` of `codice`, "ct" first;
// with `ultimoAnno` also "ax", "ssmod", "sh", "ce" and the "lf" of every
// other year.
QStringList archiviDaCancellare(const QString& anno, const QString& codice, bool ultimoAnno);

enum class EsitoCancellazione {
    Cancellato,
    InUso,      // "Archivi in uso su un'altra postazione: ...": nothing deleted
    Annullata,  // the registry lock's wait cancelled
    Errore,     // reported
};

struct RisultatoCancellazione {
    EsitoCancellazione esito = EsitoCancellazione::Errore;
    QStringList inUso;
    bool slotLiberato = false;
};

// Deletes year `anno` of the company named `nome` in `cartella` under the
// registry lock. Messages through ui().
RisultatoCancellazione cancellaAnno(const QString& cartella, const QString& nome, const QString& anno);

// Finishes the deletions whose record a run cut short left in the folder
// (call with the registry lock held). An archive still open elsewhere keeps
// its record for the next time. 0 or the first failing status.
int completaCancellazioni(const QString& cartella);

}  // namespace lumera
