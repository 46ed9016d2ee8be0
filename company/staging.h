#pragma once
// Staging folders: operations that create many archives (first install, new
// company, new year) build them in a folder of their own inside the data
// folder and move them into place at the end, so a killed run leaves either
// nothing visible or, once recovered, the complete set.
//
// The folder is the data folder followed by ".cantiere-" and a name. Its
// file "stato" is written (atomically) only when every archive is complete:
// from then on the run is finished, never undone. Without it the folder is
// removed.

#include "company/newcompany.h"

#include <QString>
#include <QStringList>

namespace lumera {

class BloccoRegistro;

class Cantiere {
public:
    Cantiere(const QString& cartella, const QString& nome);
    ~Cantiere();  // removes the folder unless delivered
    Cantiere(const Cantiere&) = delete;
    Cantiere& operator=(const Cantiere&) = delete;

    // Creates the folder; VmxExists when a run of the same name is pending.
    int apri();
    // The staging folder, ending in "/": archives are named in it exactly as
    // in the data folder.
    QString percorso() const { return percorso_; }

    // Archive names (without folder) to move last, in this order ("ct",
    // "dataz"); every other file moves first.
    void impostaUltimi(const QStringList& nomi) { ultimi_ = nomi; }
    // A registry slot to write once the files are in place.
    void impostaSlot(const QString& codice, const DatiAzienda& dati);

    // Marks the run finished and moves everything into place, then writes
    // the slot. 0 or the failing status (the run is then finished later by
    // recuperaLavoriInterrotti).
    int consegna();
    // Removes the folder and everything in it.
    void abbandona();
    // Leaves the folder where it is: a later recovery still needs its files.
    void mantieni() { aperto_ = false; }
    // A file the run writes outside the folder (a path): removed with the
    // folder when the run is not finished, with the temporary files made
    // beside it (its name, a dot and a suffix). 0 or VmxIoError.
    int annotaEsterno(const QString& file);

private:
    QString cartella_, percorso_;
    QStringList ultimi_;
    QString slot_;
    DatiAzienda dati_;
    bool aperto_ = false;
    bool consegnato_ = false;
};

// Finishes a delivered run or removes an unfinished one (folder `percorso`).
int completaCantiere(const QString& cartella, const QString& percorso);

// Takes the registry lock, then finishes what killed runs left. A failure
// other than a cancel is reported through the status check with operation 2
// at (archivio, posizione). 0, VmxCancelled or the failing status.
int prendiRegistro(BloccoRegistro& blocco, int archivio, int posizione);

// At the company choice: one try of the registry lock; when it is free,
// finishes what killed runs left, else leaves it to the workstation at work
// on the registry. The lock is released again. 0 (recovered or nothing to
// do), VmxBusy, or a failing status.
int recuperaSeLibero(const QString& cartella);

// Creates every archive of a company and its first year, with their first
// records, in `dest` (a staging folder). The first failure stops it.
int costruisciAzienda(const QString& dest, const QString& codice, const QString& anno);

// Test hook: called with a step name at each point where a kill can land
// ("file", "slot"); nullptr by default.
void impostaSondaCantiere(void (*sonda)(const char* punto));

}  // namespace lumera
