#pragma once
// Named counters of "pr" and the writers of numbered records.
//
// A counter is advanced under its record lock (a bounded, cancellable wait):
// read, add one, write, flush, unlock. The numbered record is then inserted
// under the new number formatted "00000000"; when that key already exists
// (a counter left behind its archive) the next number is taken, for every
// writer. A counter that cannot be read stops the writer: nothing is written,
// the failure is shown naming the counter, and the open unit of work fails.
//
// Stable interface: the engine's kill and two-process tests call
// avanzaprogressivo() and registranumerato().

#include "core/records.h"
#include "core/engine/vmx.h"
#include "core/keys.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumera {

// Copies the number of the read counter into the write copy, and nothing
// else (the write copy's date stays as it was).
void copiaprogressivo(const RecProgressivi& lettura, RecProgressivi& scrittura);

// Reports a read that did not find its record (status 1) or failed (any
// other status) and stops the step: names the record in the message
// (`record` such as: il progressivo "mm"), logs it and fails the open unit.
// A status other than 1 first goes through the status check.
void segnalaletturafallita(int stato, int archivio, int posizione, const QString& record);

// Locks `chiave` in `handle` for an update (bounded, cancellable wait). A
// cancelled wait only fails the open unit; any other failure is reported as a
// failed read of `record`. Returns the status, also left in
// contesto().archivi.statoarchivio.
int bloccaperaggiornare(VmxHandle handle, const QString& chiave, int archivio, int posizione, const QString& record);

// Advances counter `nome` of "pr" (contesto().archivi.archivio[kArchivioPr]).
// On 0 `numero` holds the new number and `letto` (when given) the counter as written.
// Returns 0 or the status that stopped it (already reported, unit failed);
// VmxCancelled when the user gave up waiting for the lock.
int avanzaprogressivo(const QString& nome, int posLettura, int posScrittura, std::int32_t& numero,
                      RecProgressivi* letto = nullptr);

// Reads counter `nome` without lock; a missing or unreadable counter is
// reported as above and its status returned.
int leggiprogressivo(const QString& nome, int posizione, RecProgressivi& letto);

// Rewrites counter `nome` of `pr` in one unit of work: locked (the lock's
// failures reported at `posScrittura`), read again (`posLettura`), handed to
// `cambia`, then written and flushed when `cambia` returns true. A missing
// counter is handed over empty when `creaSeManca`, else reported as a failed
// read.
enum class EsitoRiscrittura { Scritto, Invariato, Errore };
EsitoRiscrittura riscriviprogressivo(VmxHandle pr, const QString& nome, int posLettura, int posScrittura,
                                     bool creaSeManca, const std::function<bool(RecProgressivi&)>& cambia);

// Where a numbered writer keeps its numbers and reports.
struct Numerazione {
    QString contatore;      // counter in "pr"
    int archivio = 0;       // archive number of the records, for the status check
    int posLettura = 0;     // positions: counter read, counter write, insert
    int posScrittura = 0;
    int posInserimento = 0;
    // The key of a number: "00000057" for the numbered archives, Str() form
    // (chiaveRegistro) for "tt" and the VAT registers.
    QString (*formaChiave)(std::int64_t) = chiaveNumerata;
    // The highest number the key form holds; beyond it the writer refuses.
    std::int64_t massimo = 99999999;
};

// Inserts `record` into the open archive `handle` under the next number of
// the counter in the key form, taking the next one while the key exists; a
// number beyond `massimo` is refused with a message. `chiave` receives
// the key used. Returns 0 or the status that stopped it (reported).
int registranumerato(const Numerazione& numerazione, VmxHandle handle, const Record& record, QString& chiave);

// The numbered writer of a unit that holds the counter's lock from before the
// first insert to its end (bloccaperaggiornare): the counter is read once, each
// record goes under the next number (the next free one while the key exists,
// as registranumerato), and chiudi() writes the counter once, keeping its
// date. The same numbers as one registranumerato per record; the unit's
// rollback takes them all back.
//
// `blocca`: the counter is locked (bounded, cancellable wait) before its
// first read, for a writer whose unit holds no lock on it yet; inside a unit
// the lock lasts until the unit ends.
class NumeratoreInBlocco {
public:
    explicit NumeratoreInBlocco(Numerazione numerazione, bool blocca = false)
        : n_(std::move(numerazione)), blocca_(blocca)
    {
    }
    // The lock it took is released (inside a unit: when the unit ends).
    ~NumeratoreInBlocco();
    NumeratoreInBlocco(NumeratoreInBlocco&& altro) noexcept;
    NumeratoreInBlocco(const NumeratoreInBlocco&) = delete;
    NumeratoreInBlocco& operator=(const NumeratoreInBlocco&) = delete;
    NumeratoreInBlocco& operator=(NumeratoreInBlocco&&) = delete;
    // `posInserimento` (when not 0) reports the insert at a position of its own.
    int inserisci(VmxHandle handle, const Record& record, QString& chiave, int posInserimento = 0);
    // The number the next insert tries first (the counter read on first use).
    int prossimo(std::int64_t& numero);
    // 0, or the status of the counter's write (reported); nothing when no
    // number was taken.
    int chiudi();

private:
    Numerazione n_;
    bool blocca_ = false;
    bool bloccato_ = false;
    bool letto_ = false;
    bool avanzato_ = false;
    RecProgressivi contatore_;
    std::int64_t ultimo_ = 0;
};

// A stock movement under counter "mm" (the article code is stored without
// trailing blanks). `chiave` and contesto().consegne.chiave receive its key.
// `numeratore`, when given, is the unit's own numerator of "mm"
// (numeratoreMovimenti(): its counter written once by chiudi()).
int registramovimento(RecMovimMagazzino& movimento, QString& chiave, NumeratoreInBlocco* numeratore = nullptr);
NumeratoreInBlocco numeratoreMovimenti();
// A commission under counter "agente"; `numeratore` as above (numeratoreProvvigioni()).
int registraprovvigione(const RecAgente& provvigione, QString* chiave = nullptr,
                        NumeratoreInBlocco* numeratore = nullptr);
NumeratoreInBlocco numeratoreProvvigioni();
// A document under the key the caller took from counter "xx" (no retry: the
// document functions own that counter under their registration lock).
int registradocumento(const RecDocumenti& documento, const QString& chiavedocumento);
// Looks a document number up under index `indice` (1..12 of "xx"). Returns
// the engine status (0 found, the record then in `letto` and, when asked,
// its primary key in `chiave`), also left in contesto().consegne.statodocumento;
// shows nothing.
int leggidocumento(const QString& numero, int indice, RecDocumenti& letto, QString* chiave = nullptr);

// An index that holds numbers: its field is `prefisso` followed by the
// number in five digits ("00057", "100057" with a register digit in front).
struct IndiceNumeri {
    VmxHandle handle = 0;
    int indice = 0;
    QString campo;
    QString prefisso;
};
// The first number after `numero` that none of `indici` holds: each index
// walked in bulk over a window of numbers at a time (growing), the numbers
// taken in any of them marked, the first unmarked one found. Past 99999 it
// is 100000. 0 or the status of a failed read.
int primoNumeroLiberoIn(const std::vector<IndiceNumeri>& indici, std::int64_t numero, std::int64_t& libero);

}  // namespace lumera
