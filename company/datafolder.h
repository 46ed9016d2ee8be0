#pragma once
// The file "rr": where the data folder is. One line, "mono" (single user) or
// the full path of a shared data folder ending in "/". Start-up reads it, the
// parameters window reads and writes it; both go through these functions so
// they always agree on where the file lies.
//
// Where "rr" lies: in the program folder when that folder can be written;
// otherwise (an installed program) in the user's configuration folder. A
// read from the configuration folder falls back to an "rr" shipped in the
// program folder when the user has none yet.
//
// Single-user use ("mono", an empty first item, no file or an unreadable
// one): the data folder is the program folder, or the per-user data folder
// when the program folder cannot be written.

#include "core/context.h"

#include <QString>

namespace lumera {

// The per-user folders used when the program folder is read-only. Defaults
// come from the platform's standard locations ("…/Lumera/"); start-up may
// keep them, tests point them at temporary folders.
struct CartelleUtente {
    QString configurazione;  // where "rr" is written; ends in "/"
    QString dati;            // single-user data folder; ends in "/"
};
CartelleUtente cartelleUtente();
void impostaCartelleUtente(const CartelleUtente& c);  // empty fields: the defaults again

// True when a file can be created in the folder (tried, not guessed from the
// permission bits: they say nothing for root or on a read-only mount).
// Tests may replace the probe; nullptr restores the real one.
bool cartellaScrivibile(const QString& folder);
void impostaProvaScrittura(bool (*probe)(const QString& folder));

// Full name of the "rr" that readers and the writer use for this program folder.
QString fileRr(const QString& programFolder);

// What "rr" says.
struct VoceRr {
    bool letto = false;  // the file exists and could be read
    QString voce;        // its first item: first line up to the first comma, trimmed of line ends
    // Why a file that is there cannot be used (a control character in its
    // line), naming it; then letto is false.
    QString errore;
    // True for network use: the item is a folder, neither "" nor "mono".
    bool rete() const { return letto && !voce.isEmpty() && voce != QLatin1String("mono"); }
};
VoceRr leggiRr(const QString& programFolder);

// The folder for single-user use, ending in "/".
QString cartellaMonoutente(const QString& programFolder);

// The data folder of this run, always ending in "/": the network folder of
// "rr" as written (a missing final "/" is added), else cartellaMonoutente().
// *errore gets VoceRr::errore (empty when "rr" is sound or absent).
QString leggiCartellaDati(const QString& programFolder, QString* errore = nullptr);

// Checks a folder chosen for network use; "" when it is acceptable, else the
// message to show (title "Errore"): it must not hold a comma (readers stop at
// the first one), must exist and must be writable.
QString controllaCartellaRete(const QString& folder);

// Writes "rr" with one line: "mono" when voce is "" or "mono", else the
// folder with its final "/". A folder failing controllaCartellaRete() is not
// written. Returns false when nothing was written; *errore gets the message
// to show (title "Errore").
bool scriviRr(const QString& programFolder, const QString& voce, QString* errore = nullptr);

// The version check's reference file: the data folder followed by
// "LumeraEuro.exe" (the Lire edition: "Lumera.exe"), set at start-up.
QString fileRiferimento();
void impostaFileRiferimento(const QString& file);

// The program's version label: "Versione 4.0.21" (the Lire edition 4.0.19).
QString versioneProgramma(Edition edizione);

}  // namespace lumera
