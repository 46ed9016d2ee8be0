#pragma once
// Small helpers shared by the company and year operations: an archive open
// under a handle of the operation's own, closed when it goes out of scope,
// and the "store the status, run the status check" step after engine calls.

#include "core/archives.h"
#include "core/engine/vmx.h"

#include <QString>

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

// The archive's name under `cartella`.
QString nomeArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda);

}  // namespace lumera
