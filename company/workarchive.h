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

// Holds back every write to the archives of a folder while a copy reads
// them, so the copy reads one consistent state of the whole folder: a shared
// hold on the folder's write lock (the engine's lock file, whose byte 0 every
// write of the folder takes exclusively). Writers wait, bounded and
// cancellable, in the engine. Released when it goes out of scope.
class LetturaStabile {
public:
    explicit LetturaStabile(const QString& cartella);
    ~LetturaStabile();
    LetturaStabile(const LetturaStabile&) = delete;
    LetturaStabile& operator=(const LetturaStabile&) = delete;
    // Waits while a write is under way: 0, VmxCancelled, VmxBusy or VmxIoError.
    int acquisisci();

private:
    QString file_;
    int fd_ = -1;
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
