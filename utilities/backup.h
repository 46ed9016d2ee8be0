#pragma once
// Backup and restore of archives: a zip file of complete ".isd" archives
// (and the "--.isx" logs) of a data folder, taken as one state and put back
// as one set, whichever store the folder keeps its archives in.
//
//   SceltaBackup s{cartella, "2002", "AB", true, false};
//   EsitoZip e = eseguiBackup(s, "/media/copie/backup archivi ALFA SNC 2002.zip", {});
//   EsitoZip r = eseguiRipristino(cartella, zip, "", {});   // "Posizione originale"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lumera {

class BloccoRegistro;
class Cantiere;

struct SceltaBackup {
    QString cartella;  // the data folder, ending in "/"
    QString anno;      // "2002"
    QString codice;    // "AB"
    bool comuni = true;  // "Backup degli archivi comuni"
    bool tutti = false;  // "Backup di tutti gli archivi della directory di Lumera "
};

// The files of the data folder a backup takes, by file name ("2002ABpc.isd",
// "2002AB--.isx"): only those that exist, never lock files, logs of units,
// side files or staging folders. 0 or the status met listing them.
int elementiBackup(const SceltaBackup& scelta, QStringList& nomi);

// The name of a file of `cartella` inside the zip: its path less the leading "/".
QString nomeNelloZip(const QString& cartella, const QString& nome);

// Progress (0..100) and cancel of the zip and unzip steps. Both may be
// called from the thread that writes the zip.
struct Avanzamento {
    std::function<void(int percento)> avanza;
    std::function<bool()> annullato;
};

// The outcome: 0, or the status and the message to show (title "Lumera").
struct EsitoZip {
    int stato = 0;
    QString messaggio;
    bool registroDanneggiato = false;  // the folder's commit log could not be read
};

// Texts of the zip steps' failures.
QString testoErroreZip(int stato, bool ripristino);

// ---- backup ----
// Steps apart, so that a window writes the zip on a worker thread: the
// standalone copies are taken (engine calls, under the registry lock and a
// folder read hold) into `staging`, then the zip is written from them (no
// engine call).
EsitoZip copiaPerBackup(const SceltaBackup& scelta, const QString& staging, QStringList& nomi);
// The hidden name the zip is written under beside `zip`.
QString temporaneoZip(const QString& zip);
// Writes `zip` (replacing one that is there only once the new one is
// complete and read back) with one entry per file of `staging` named as in
// `cartella`. What killed backups of processes that are gone left beside it
// goes first.
EsitoZip scriviZip(const QString& cartella, const QString& staging, const QStringList& nomi, const QString& zip,
                   const Avanzamento& avanzamento);
// A backup in its steps: prepara (registry lock, staging folder, copies:
// engine calls, the caller's thread), scrivi (the zip: no engine call, any
// thread). The staging folder goes with the object.
class LavoroBackup {
public:
    LavoroBackup(const SceltaBackup& scelta, const QString& zip);
    ~LavoroBackup();
    LavoroBackup(const LavoroBackup&) = delete;
    LavoroBackup& operator=(const LavoroBackup&) = delete;
    EsitoZip prepara();
    EsitoZip scrivi(const Avanzamento& avanzamento);

private:
    SceltaBackup scelta_;
    QString zip_;
    std::unique_ptr<BloccoRegistro> blocco_;
    std::unique_ptr<Cantiere> cantiere_;
    QStringList nomi_;
};
// The whole backup on this thread.
EsitoZip eseguiBackup(const SceltaBackup& scelta, const QString& zip, const Avanzamento& avanzamento);

// ---- restore ----
// The entries of a zip chosen for a restore: entry name and the file name
// they take in the destination.
struct VoceRipristino {
    QString voce;
    QString nome;
};
// Reads the zip's directory, checks every entry name (relative, no "..",
// no "\", no drive, no control character, no link) and chooses the entries
// to restore: for "Posizione originale" (alternativa false) the archives and
// logs stored directly under `cartella`; else every archive and log, its
// folders dropped (two of one name refused).
EsitoZip scegliVoci(const QString& zip, const QString& cartella, bool alternativa, std::vector<VoceRipristino>& voci);
// Before any byte is extracted: each entry's declared size within a bound
// and against what it takes compressed, the first bytes of each archive
// those of a database, the sum of the sizes within the free space of
// `destinazione` less a margin. A refusal names the entry and why.
EsitoZip controllaVoci(const QString& zip, const std::vector<VoceRipristino>& voci, const QString& destinazione);
// Extracts the chosen entries into `staging`, each checked by CRC and size,
// none written past the size it declares (no engine call).
EsitoZip estraiVoci(const QString& zip, const std::vector<VoceRipristino>& voci, const QString& staging,
                    const Avanzamento& avanzamento);
// Checks each extracted archive (ours, and the archive its name stands for)
// and log, asks before archives of a company or a year the registry does
// not hold (No the default), and replaces the set in `destinazione`.
// `cartella`: the program's data folder, whose registry counts too ("":
// `destinazione`).
EsitoZip sostituisciArchivi(const QString& destinazione, const QString& staging,
                            const std::vector<VoceRipristino>& voci, const QString& cartella = {});
// Whether every company and year the entries' names hold is in a
// registry: the company's slot in the "dataz" of `destinazione`, of
// `cartella` or of the zip (extracted into `staging`), the year's "ct" in
// any of them.
bool registrati(const QString& destinazione, const QString& staging, const std::vector<VoceRipristino>& voci,
                const QString& cartella = {});
// A restore in its steps: prepara (the zip's entries chosen, registry
// lock, staging folder), estrai (no engine call, any thread), sostituisci
// (checks and the set replacement, the caller's thread).
class LavoroRipristino {
public:
    LavoroRipristino(const QString& cartella, const QString& zip, const QString& alternativa);
    ~LavoroRipristino();
    LavoroRipristino(const LavoroRipristino&) = delete;
    LavoroRipristino& operator=(const LavoroRipristino&) = delete;
    EsitoZip prepara();
    EsitoZip estrai(const Avanzamento& avanzamento);
    EsitoZip sostituisci();
    const QString& destinazione() const { return destinazione_; }

private:
    QString cartella_, zip_, destinazione_;
    bool alternativa_ = false;
    std::vector<VoceRipristino> voci_;
    std::unique_ptr<BloccoRegistro> blocco_;
    std::unique_ptr<Cantiere> cantiere_;
};
// The whole restore on this thread: into the data folder `cartella`
// (`alternativa` empty) or into the folder `alternativa`.
EsitoZip eseguiRipristino(const QString& cartella, const QString& zip, const QString& alternativa,
                          const Avanzamento& avanzamento);

// A damaged commit log met by a restore: asks the question (No the default)
// and on Yes sets it aside; the new name in `messoDaParte`. True when set aside.
bool proponiRegistroDanneggiato(const QString& cartella, QString& messoDaParte);

// ---- the backup window's target ----
// The folder of backups: the last one used (a setting), at first the home folder.
QString cartellaBackup();
void ricordaCartellaBackup(const QString& cartella);
// "<folder>/backup archivi <company> <year>"; with `tutti` "<folder>/backup
// archivi directory Lumera"; without `archivi` "<folder>/backup <company>
// <year>". The company made safe for a file name.
QString bersaglioBackup(const QString& cartella, const QString& azienda, const QString& anno, bool tutti,
                        bool archivi = true);
// The name after the last "/" holds none of . * ? < > / | and the double quote.
bool nomeBackupAmmesso(const QString& bersaglio);
QString messaggioCaratteriBackup();

// Test hook: asked as the zip is written; true makes the write fail there
// as a full disk would. Empty by default.
void impostaGuastoZip(std::function<bool()> guasto);
// Test hook: the free bytes of a folder's disk; empty (the disk's own) by default.
void impostaSpazioLibero(std::function<qint64(const QString&)> spazio);

// The staging folders' names of this process.
QString nomeCantiereBackup();
QString nomeCantiereRipristino();

}  // namespace lumera
