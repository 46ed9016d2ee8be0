#pragma once
// Creation of the archives of a company and of its years.

#include "core/archives.h"
#include "core/engine/vmx.h"

#include <QString>
#include <span>

namespace lumera {

// Creates the archive `codice` (catalogue entry) under `cartella` for the
// company and year given (ignored by scope where not used). Status checked
// with operation 1 at `posizione`.
int creaArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda,
                 int posizione);

// One archive of a company's year to create: its catalogue code and the
// position its status check reports.
struct Creazione {
    const char* codice;
    int posizione;
};

// Positions of the open, write and close of an archive's single record.
struct PosizioniRecordUno {
    int apri, scrivi, chiudi;
};

// Creates the archives in the order given under `cartella` for the company
// and year; "ct" and "si" get their single record (key "1") right after
// their creation. Every status checked; the first failure stops it.
int creaArchiviAnno(const QString& cartella, std::span<const Creazione> elenco, const QString& anno,
                    const QString& azienda, PosizioniRecordUno ct, PosizioniRecordUno si);

// True when any of the archives is in `cartella` for the company and year.
bool qualcunoEsiste(const QString& cartella, std::span<const Creazione> elenco, const QString& anno,
                    const QString& azienda);


}  // namespace lumera
