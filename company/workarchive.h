#pragma once
// Small helpers shared by the company and year operations: an archive open
// under a handle of the operation's own, closed when it goes out of scope,
// and the "store the status, run the status check" step after engine calls.

#include "core/archives.h"
#include "core/engine/vmx.h"

#include <QString>
#include <span>

namespace lumera {

struct ArchivioAperto {
    VmxHandle h = 0;
    ArchivioAperto() = default;
    ~ArchivioAperto() { chiudi(); }
    ArchivioAperto(const ArchivioAperto&) = delete;
    ArchivioAperto& operator=(const ArchivioAperto&) = delete;

    // Opens an existing archive; a missing file gives VmxNoFile and is never
    // created.
    int apri(const QString& nome);
    int chiudi();
};

// Stores the status in the working context and runs the status check.
// Returns the status.
int controlla(int stato, int operazione, int archivio, int posizione);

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

// The archive's name under `cartella`.
QString nomeArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda);

}  // namespace lumera
