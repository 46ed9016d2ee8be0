#pragma once
// The agenda: one formatted note per calendar day and operator, in the global
// archive "gg" (key: the day number in 8 digits, then the operator; record:
// the note as plain text, which the search reads, and as RTF, which the
// window shows). The window keeps the archive open while it is open.
//
// A note is stored on every change under the day it belongs to; a note
// emptied of its characters removes that day's record, so the old text does
// not come back.

#include "core/records.h"

#include <QDate>
#include <QString>
#include <optional>

namespace lumera {

// Days since 30 December 1899 (1 January 2002 is 37257), and back; the
// record key of a day is chiaveAgenda (core/keys.h).
int numerogiorno(const QDate& data);
QDate datadagiorno(int giorno);

// The message and title at the end of a search.
QString testoFineRicerca();   // "Fine ricerca"
QString titoloAgenda();       // "Agenda"

class Agenda {
public:
    Agenda() = default;
    ~Agenda();
    Agenda(const Agenda&) = delete;
    Agenda& operator=(const Agenda&) = delete;

    // Opens "gg" of the data folder (status check: operation 2, position
    // 1291). False when it could not be opened.
    bool apri();
    // Closes it (operation 3, position 1293); nothing when not open.
    void chiudi();
    bool aperta() const { return aperto_; }

    int giornomostrato() const { return giorno_; }
    // Shows a day: it becomes the shown day; its note comes back (both fields
    // empty when the day has none). Reads are never reported.
    RecAgenda mostra(int giorno);

    // Stores the note of the shown day: written in mode 0 (operation 4,
    // position 1289); a note without characters deletes the day's record
    // (operation 6, position 1292; a day without one is no error).
    // Returns the engine status (0 done).
    int registra(const QString& testo, const QString& rtf);

    struct Trovato {
        int giorno = 0;
        int posizione = 0;  // of the first occurrence in the plain text, from 0
        RecAgenda nota;
    };
    // Looks for `testo` (ignoring case) in the plain text of this operator's
    // notes after (avanti) or before the day `partenza`, that day itself not
    // searched; the first note holding it is the hit. None at the end of the
    // archive, on any engine status other than success, or for an empty text.
    std::optional<Trovato> cerca(int partenza, const QString& testo, bool avanti);

private:
    bool aperto_ = false;
    int giorno_ = 0;
};

}  // namespace lumera
