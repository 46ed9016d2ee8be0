#pragma once
// The version check: the program and the libraries it runs on against the
// list it was built with, or against the list kept in the reference copy of
// the program in the data folder. The list is made at build time and kept in
// the program file as one marked text block; a copy is read, never started.
//
//   VerificaVersioni v;
//   v.iniziaverifica(sondaReale(), fileRiferimento());
//   QStringList righe = v.elencaconflitti();
//   QString testo = v.descrivifile(1);

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumera {

// One entry of a reference list: file name, version, date ("dd/mm/yyyy"),
// size in bytes (0 when not known) and version flags.
struct VoceRiferimento {
    QString file;
    QString versione;
    QString data;
    qint64 dimensione = 0;
    quint32 attributi = 0;
};

// A reference list: the entries in the window's order, with the archive
// format the program writes (the engine's format version and the digest of
// the catalogue's schemas). The program's entry comes first.
struct ElencoRiferimento {
    int formato = 0;
    QString schemi;
    QList<VoceRiferimento> voci;
};

// Version flags of a copy.
enum AttributoVersione : quint32 {
    kDebug = 1,
    kPrerelease = 2,
    kPatched = 4,
    kPrivateBuild = 8,
    kInfoinferred = 16,
    kSpecialBuild = 32,
};

// Conflict bits.
enum BitConflitto : quint32 {
    kDataVecchia = 1,
    kDataNuova = 2,
    kVersioneVecchia = 4,
    kVersioneNuova = 8,
    kVersioneSpeciale = 16,
    kNonEsiste = 32,
    kInMemoria = 64,
    kSenzaConfronto = 128,
    kSenzaVersione = 256,
    kPiuGrande = 512,
    kPiuPiccolo = 1024,
};

// One copy of a file on this workstation.
struct CopiaFile {
    QString percorso;
    QString versione;
    QString data;
    qint64 dimensione = 0;
    quint32 attributi = 0;
};

// What the workstation holds of one entry.
struct StatoComponente {
    bool trovato = false;     // the copy loaded (the program: the running file)
    CopiaFile caricata;       // its run-time version, size and date on disk
    bool versioneNota = true;
    bool sostituito = false;  // the copy loaded is no longer the file on disk
    QList<CopiaFile> altreCopie;  // further copies in the loader's folders
    int formato = 0;          // the program only: the archive format it writes
    QString schemi;
};

// The workstation, behind an interface: the tests give a fake.
class SondaVersioni {
public:
    virtual ~SondaVersioni() = default;
    // The running program's own list (the program's size and date from its file).
    virtual ElencoRiferimento elencoProprio() = 0;
    // What is found for an entry; `programma` for the list's first entry.
    virtual StatoComponente esamina(const VoceRiferimento& voce, bool programma) = 0;
};

// The real workstation: the loaded objects, the files on disk and the
// loader's folders.
SondaVersioni& sondaReale();

// The list of the marked block in a program file's bytes; none without it.
std::optional<ElencoRiferimento> leggiElenco(const QByteArray& contenuto, bool lire);
// The same from a file, read, never started (the same name without ".exe" is
// accepted); the program's size and date are the file's. None when the file
// cannot be read or holds no block.
std::optional<ElencoRiferimento> leggiElencoFile(const QString& file, bool lire);
// The file a reference name stands for: itself, else without ".exe"; "" when neither exists.
QString fileRiferimentoEsistente(const QString& file);

// The running program's own list, from its own block.
ElencoRiferimento elencoCompilato(bool lire);

// Versions compared part by part as numbers: <0, 0, >0.
int confrontaVersioni(const QString& a, const QString& b);

// The conflict bits of an entry against what the workstation holds, and the
// flags of the copy (SpecialBuild added for the program when it writes the
// same format version with other schemas).
quint32 bitConflitto(const VoceRiferimento& rif, const ElencoRiferimento& elenco, const StatoComponente& stato,
                     bool programma, quint32* attributi);

// The words of the flags set, in their order, joined by ", ".
QString descriviversione(quint32 attributi);
// One line per conflict bit set (0 to 11), each ended by `acapo`.
QString descriviconflitti(quint32 bit, const QString& acapo, quint32 attributi);

struct Conflitto {
    QString file;
    QString versione;
    QString data;
    QString dimensione;
    int primacopia = 0;
};

struct FileTrovato {
    QString percorso;
    QString versione;
    QString data;
    QString dimensione;
    quint32 tipiconflitto = 0;
    quint32 attributiversione = 0;
    int successivo = -1;
};

// One check: the two passes and the report.
class VerificaVersioni {
public:
    QString acapo = QStringLiteral("\r\n");
    QString tabulazione = QStringLiteral("\t");

    // Empties the report and runs the check: pass 1 against the reference
    // copy's list when `fileriferimento` names one (its own list otherwise),
    // pass 2 against the own list when pass 1 found nothing.
    void iniziaverifica(SondaVersioni& sonda, const QString& fileriferimento);

    // The list's lines: one per conflict, or the single message line.
    QStringList elencaconflitti() const;
    // The description of conflict n (from 1); "" beyond the last.
    QString descrivifile(int n) const;

    int numeroconflitti = 0;
    bool filescansionato = false;
    bool secondaverifica = false;
    QList<Conflitto> conflitti{Conflitto{}};     // position 0 never used
    QList<FileTrovato> filetrovati{FileTrovato{}};

private:
    void passata(SondaVersioni& sonda, const ElencoRiferimento& elenco);
    void annullaverifica();
    void registrafile(const VoceRiferimento& rif, const StatoComponente& stato, quint32 bit, quint32 attributi);
    void controlloterminato(SondaVersioni& sonda);
};

}  // namespace lumera
