#pragma once
// New company: takes a free slot of the registry and creates the company's
// 4 archives and the 22 of its first working year, with the records every
// company starts with ("ct" "1", "si" "1", 22 accounts, 71 counters).
//
// Kill safety: the archives are built in a staging folder inside the data
// folder and moved into place at the end, "ct" last; the slot is written
// last; the registry lock is held from the name check to the slot write. A
// run killed midway is removed or finished by the next attempt.

#include <QString>

namespace lumera {

struct DatiAzienda {
    QString ragionesociale, indirizzo, citta, partitaiva;
};

enum class EsitoNuovaAzienda {
    Creata,
    AnnoNonValido,     // beep only; the window puts the focus on the year
    NomeVuoto,         // "La ragione sociale non è stata inserita"
    NomeTroppoLungo,   // a field longer than the registry holds
    NomeGiaRegistrato, // "Archivi già creati"
    Limite,            // "Non si possono aprire più aziende"
    Annullata,         // lock wait cancelled
    Errore,            // reported by the status check; nothing left behind
};

struct RisultatoNuovaAzienda {
    EsitoNuovaAzienda esito = EsitoNuovaAzienda::Errore;
    QString codice;   // the slot taken
    int stato = 0;    // engine status of a failure
};

// Runs the whole operation in the data folder; messages and beeps go through
// ui(). The company in use (working context, standing archives) is left as
// it was; the log of the company and year in use (of the new company when
// none is in use) gains "Aperta nuova azienda <name> <code>".
RisultatoNuovaAzienda nuovaAzienda(const QString& cartella, const DatiAzienda& dati, const QString& anno);

// The same without the name and slot steps, for the first install: creates
// the archives of company `codice` for `anno` through a staging folder.
// Refuses (VmxExists) when any of them exists. 0 or the failing status.
int creaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno);

}  // namespace lumera
