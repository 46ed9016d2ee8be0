#pragma once
// Taking the previous year over, in the new working year.
//
// The previous year (contesto().consegne.altroanno, the working year - 1)
// is read through its archives opened by name under handles of their own,
// never created, closed at the end.
//
// The update of opening balances ("Aggiornamento saldi iniziali"): every
// account of the previous year's chart gives its balance, as stored (Lire
// converted to Euro when asked), as the opening balance of the account with
// the same key in the working year, whose balance is then recomputed. One
// unit under the journal lock: no posting of any workstation runs meanwhile,
// and any failure changes nothing. It runs any number of times until the
// opening registration is posted.
//
//   impostaAnnoPrecedente();                   // as the window loads
//   EsitoAggiornamentoSaldi e = aggiornaSaldiIniziali(converti);

#include <QString>

namespace lumera {

// Sets altroanno to the working year - 1 (four digits) and returns it.
QString impostaAnnoPrecedente();

// The archive `codice` of the year altroanno, by name.
QString nomeArchivioAnnoPrecedente(const QString& codice);

// Whether the previous year's archives are there (its "ct" opens); when not,
// "Archivi anno precedente non presenti" (exclamation icon, title "Errore").
bool annoPrecedentePresente();

enum class EsitoAggiornamentoSaldi {
    Aggiornato,
    AnnoPrecedenteAssente,   // "Archivi anno precedente non presenti"
    AperturaGiaRegistrata,   // "Operazione non effettuabile. Bilancio apertura già effettuato."
    ChiusuraPrecedente,      // the previous year's balance-sheet accounts were closed
    NonConfermato,           // the conversion question not answered Yes: nothing done
    Fallito,                 // reported; nothing changed
};

// The checks, the conversion question (with `converti`, Euro edition), the update.
EsitoAggiornamentoSaldi aggiornaSaldiIniziali(bool converti);

}  // namespace lumera
