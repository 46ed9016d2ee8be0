#pragma once
// Open and close procedures of the archives used around one operation, and
// the one scan helper every read loop goes through.
//
// Each `apri` opens its archive (data folder + [year] + [company] + code) into
// contesto().archivi.archivio[number], stores the status in
// contesto().archivi.statoarchivio and runs the status check with operation 2
// and the archive's open position; each `chiudi` closes it (operation 3,
// close position).
//
//   ArchivioAperto mc;                                  // closed on leaving
//   if (apriAnnoCorrente(mc, "mc", kArchivioMc, posizione) != VmxOk) return;
//   RecMovContabili linea;
//   scorri(mc.h, 0, linea, [&](const QString& iv, const QString& chiave) { ...; return true; });
//
//   aprisd(); ... contesto().archivi.archivio[kArchivioSd] ...; chiudisd();  // a standing pair

#include "core/catalogue.h"
#include "core/engine/vmx.h"
#include "core/status.h"

#include <QString>
#include <functional>

namespace lumera {

// The table-driven procedures behind every pair.
void apriarchivio(const QString& code);
void chiudiarchivio(const QString& code);

// The archive password: an installation setting, never written in the code.
QString passwordArchivi();

// An archive open under a handle of the caller's own, closed when it goes
// out of scope.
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

// Opens archive `codice` of the working year and company under the caller's
// own handle (so a caller holding it open elsewhere keeps its handle), with
// the status check: operation 2, archive `numero`, `posizione`.
int apriAnnoCorrente(ArchivioAperto& archivio, const QString& codice, int numero, int posizione);
// The same naming the archive once.
int apriAnnoCorrente(ArchivioAperto& archivio, NumeroArchivio numero, int posizione);

// Stores the status in the working context and runs the status check.
// Returns the status.
//
//   controlla(VmxGet(...), Operazione::lettura, kArchivioMa, kPosLettura);
int controlla(int stato, Operazione operazione, NumeroArchivio archivio, int posizione);
// The same with the operation's number, for the callers not yet on the
// typed archives (core/archivi/archivio.h).
int controlla(int stato, int operazione, int archivio, int posizione);

// The archive's name under `cartella`.
QString nomeArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda);

void apriag();      void chiudiag();
void apriax();      void chiudiax();
void aprice();      void chiudice();
void apricp();      void chiudicp();
void apricpag();    void chiudicpag();
void aprifa();      void chiudifa();
void apriff();      void chiudiff();
void apriia();      void chiudiia();
void apriic();      void chiudiic();
void apriiv();      void chiudiiv();
void aprilf();      void chiudilf();
void aprima();      void chiudima();
void aprimc();      void chiudimc();
void aprimm();      void chiudimm();
void aprimodrb();   void chiudimodrb();
void aprimodulo();  void chiudimodulo();
void aprimp();      void chiudimp();
void apriparam();   void chiudiparam();
void apripf();      void chiudipf();
void aprisd();      void chiudisd();
void aprisf();      void chiudisf();
void aprish();      void chiudish();
void aprisi();      void chiudisi();
void aprissmod();   void chiudissmod();
void aprist();      void chiudist();
void apritt();      void chiuditt();
void aprixx();      void chiudixx();

// Reads on through an index from the handle's position (operation 2 next or
// 4 previous), calling onRecord after each record read; onRecord returns false
// to stop. The scan ends at the first status other than 0, whatever it is, so
// a failed open or a lasting error can never make it run forever. Every status
// is stored in statoarchivio; a status other than 0 and 1 is reported through
// the status check (operation 5) when a position is given. Returns the status
// that ended the scan (1 at the normal end), or 0 when onRecord stopped it.
int scorri(VmxHandle handle, int index, Record& record,
           const std::function<bool(const QString& indexValue, const QString& primaryKey)>& onRecord,
           int archivio = 0, int posizione = 0, int operation = VmxNext);

// The same from a key: a find places the index where the key stands or would
// stand (the record it may find is not passed on), then the scan reads on
// from there. A find failing other than with 1 ends it the same way.
int scorriDa(VmxHandle handle, int index, const QString& key, Record& record,
             const std::function<bool(const QString& indexValue, const QString& primaryKey)>& onRecord,
             int archivio = 0, int posizione = 0);

}  // namespace lumera
