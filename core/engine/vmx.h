#pragma once
// The archive engine: keyed record files over SQLite, with the operations,
// argument orders and statuses the program has always called.
//
// An archive is named without extension (data folder + [year] + [company] +
// code); the engine keeps it in that name + ".isd".
//
//   RecPianoConti voce;
//   QString valoreIndice, chiave;
//   int s = VmxGet(pc, 1, VmxFind, descrizione, valoreIndice, chiave, voce);  // by index 1
//   s = VmxPut(pc, chiave, voce, VmxRewrite);                                  // by primary key
//   VmxLock(pc, chiave); ... VmxUnlock(pc, chiave);
//
// Writes inside a Unit (core/engine/unit.h) land together with its commit.

#include "core/engine/record.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

namespace lumera {

using VmxHandle = std::int32_t;  // 0 is never a valid handle

// Statuses. 0, 1, 2 as every caller tests them; 11-14 and 18 the resource
// errors with a box of their own; the engine's own conditions above 20.
enum VmxStatus : int {
    VmxOk = 0,
    VmxNotFound = 1,       // no record with the key / no further entry
    VmxDuplicate = 2,      // insert on an existing key
    VmxDiskFull = 11,
    VmxOutOfMemory = 12,
    VmxSystemError = 13,   // unexpected system error
    VmxIoError = 14,
    VmxTooManyFiles = 18,
    VmxNoFile = 21,        // archive file missing
    VmxBadHandle = 22,     // handle never valid, closed, or failed to open
    VmxNoKey = 23,         // rewrite or delete of a key that is not there
    VmxBusy = 24,          // lock or file busy after the bounded wait
    VmxNotArchive = 25,    // the file is not one of our archives
    VmxExists = 26,        // create over an existing archive
    VmxInUse = 27,         // kill of an archive that a process has open
    VmxBadValue = 28,      // a value the archive cannot hold (NaN, wrong record type)
    VmxCancelled = 29,     // the user cancelled a lock wait
    VmxBadIndex = 30,      // index number not an index of the archive
    VmxBadSchema = 31,     // malformed schema string or record type that disagrees
    VmxLogDamaged = 32,    // the folder's commit log cannot be read: writes refused
    VmxServerDown = 33,    // the archives' server cannot be reached (down, cut off, refused us)
    VmxMixedUnit = 34,     // a unit writing a server folder and another folder: they cannot land together
    VmxDamaged = 35,       // the archive's file is one of ours but damaged
    VmxReadOnly = 36,      // the data folder (or the archive's file) is write-protected
};

// Get operations.
enum VmxOperation : int {
    VmxPositioned = 0,  // land on the first entry whose index key is the key
    VmxFind = 1,
    VmxNext = 2,
    VmxPrevious = 4,
};

// Put modes.
enum VmxPutMode : int {
    VmxWrite = 0,    // insert or replace
    VmxInsert = 1,   // status 2 when the key exists
    VmxRewrite = 2,  // the key must exist
};

int VmxCreate(const QString& file, int keyLength, int flags, int reserved1, int reserved2,
              const QString& schema, const RecordType& type);
int VmxOpen(const QString& file, int reserved, int mode, VmxHandle& handle, const QString& password);
int VmxClose(VmxHandle handle);
int VmxKill(const QString& file);
int VmxGet(VmxHandle handle, int index, int operation, const QString& key, QString& indexValue,
           QString& primaryKey, Record& record);
int VmxBOF(VmxHandle handle, int index);
int VmxPut(VmxHandle handle, const QString& key, const Record& record, int mode);
int VmxDelete(VmxHandle handle, const QString& key);
int VmxLock(VmxHandle handle, const QString& key);    // one try, never blocks
int VmxUnlock(VmxHandle handle, const QString& key);
int VmxFlush(VmxHandle handle);

// Rewrite of chosen fields: the fields named (and the indexes on them) of
// the record under `key` take their values from `record`; every other field
// stays as stored, and nothing is read first (nor are the record's other
// fields looked at). For whole-archive rewrites that know what they change
// (a rebuild of totals). VmxNoKey when no record is there, VmxBadValue for a
// name the archive does not have or a value of a field named it cannot
// hold; no name: no write. Inside a unit it lands with it like any write.
//
//   vmxRiscriviCampi(ma, chiave, articolo, {"carico", "valorecarico", "esistenza"});
int vmxRiscriviCampi(VmxHandle handle, const QString& key, const Record& record, const QStringList& fields);

// One record of a bulk read: the fields asked for, by their place in the
// request, as stored. Valid only inside the call that receives it.
class VmxCampiLetti {
public:
    explicit VmxCampiLetti(void* statement) : st_(statement) {}
    QByteArrayView bytes(int field) const;  // a text field, UTF-8, trailing blanks as stored
    QString text(int field) const;
    double number(int field) const;         // a numeric field
    // An array of doubles named whole ("listino"): its first `count`
    // elements (those not stored are 0).
    void numeri(int field, double* v, int count) const;
    QByteArrayView primaryKeyBytes() const;
    QString primaryKey() const;

private:
    void* st_;
};

// Bulk read: the named fields of every record of `index`, in index order
// (primary key within equal index values), from the first entry at or after
// `from` (a key as a find on that index takes it, shorter keys a prefix; ""
// from the first entry), without building records. Like every read it first
// completes a unit left pending in the folder, then reads one consistent
// state of the archive. onRow returns false to stop. Returns 1 at the end of
// the index, 0 when onRow stopped it, another status when a read failed
// (VmxBadValue for a field the archive does not have). A numeric array's
// element is named with its index, "listino[3]", and read with number();
// an array of doubles named alone is read whole with numeri().
//
//   vmxLeggiCampi(mc, 1, "2005", {"dataregistrazione", "dare", "avere"},
//                 [&](const VmxCampiLetti& r) { somma(r.bytes(0), r.number(1) - r.number(2)); return true; });
int vmxLeggiCampi(VmxHandle handle, int index, const QString& from, const QStringList& fields,
                  const std::function<bool(const VmxCampiLetti&)>& onRow);

// A condition of a filtered bulk read: `field` holds one of `values`, or,
// given `oppure` (a field of the same kind), either field does. Texts
// compare exactly as stored; a numeric field's values are numbers written as
// text. No value: no record meets it.
struct VmxCondizione {
    VmxCondizione(QString f, QStringList v, QString o = {})
        : field(std::move(f)), values(std::move(v)), oppure(std::move(o))
    {
    }
    QString field;
    QStringList values;
    QString oppure;
};

// Bulk read of the records meeting every condition, chosen inside the store
// (a month of a register reads only that month), in primary key order;
// otherwise as vmxLeggiCampi. VmxBadValue also for a condition on a field
// the archive does not have or an array, or a numeric field's value that is
// not a number.
//
//   vmxLeggiCampiDove(ia, {"codiva", "importoiva"}, {{"mese", {"01", "02", "03"}}}, somma);
int vmxLeggiCampiDove(VmxHandle handle, const QStringList& fields, const QList<VmxCondizione>& filter,
                      const std::function<bool(const VmxCampiLetti&)>& onRow);

// Where a filtered read of an index starts: at the first entry whose index
// value is at or after `valore` (as vmxLeggiCampi's `from`), or, given a
// `chiave` too, right after the entry with index value `valore` and primary
// key `chiave` (index order: value, then primary key), where an earlier read
// stopped, whether that entry is still there or not.
struct VmxInizio {
    VmxInizio() = default;
    VmxInizio(QString daValore) : valore(std::move(daValore)) {}
    VmxInizio(QString dopoValore, QString dopoChiave)
        : valore(std::move(dopoValore)), chiave(std::move(dopoChiave)), dopo(true)
    {
    }
    QString valore;
    QString chiave;
    bool dopo = false;
};

// The same walking `index` from `inizio`, the conditions still chosen
// inside the store: a page of one movement type from a date reads only that
// type's entries.
//
//   vmxLeggiCampiDove(mm, 2, {"20240301"}, {"tipo", "datamovimento"}, {{"tipo", {"sc"}}}, riga);
//   vmxLeggiCampiDove(mm, 2, {ultimaData, ultimaChiave}, ...);   // the next page
int vmxLeggiCampiDove(VmxHandle handle, int index, const VmxInizio& inizio, const QStringList& fields,
                      const QList<VmxCondizione>& filter, const std::function<bool(const VmxCampiLetti&)>& onRow);

// Whether the open unit holds the folder of the archive: until it ends no
// one else writes there, so a record it reads stays as read but for its own
// writes. False outside a unit.
bool vmxUnitaTieneCartella(VmxHandle handle);

// Writes everything committed to the archive into its ".isd" file itself (the
// engine keeps recent commits beside it, in "-wal"), so that a copy of the
// ".isd" alone is complete. Backup, restore and copies call it first.
int vmxCheckpoint(const QString& archive);
// Closes the connections this process keeps open for archives with no open
// handle (they stay open between uses to make reopening cheap).
void vmxReleaseIdle();
// At the end of a run: closes every handle still open and every connection,
// so each archive is whole in its ".isd" file with no side files left.
void vmxCloseAll();

// A hold on a data folder (ending in "/") under which no write reaches any
// of its archives, from any process: a reader copying several archives sees
// one state of them all. Writers wait for it with their own cancellable wait;
// it dies with its holder. The holder must not write to the folder itself
// (its writes would wait for the hold too). Released when it goes.
class VmxFolderReadHold {
public:
    explicit VmxFolderReadHold(const QString& folder);
    ~VmxFolderReadHold();
    VmxFolderReadHold(const VmxFolderReadHold&) = delete;
    VmxFolderReadHold& operator=(const VmxFolderReadHold&) = delete;
    // Waits while a write is under way, after about two seconds with a
    // cancellable wait, for two minutes at most: 0, VmxCancelled, VmxBusy or
    // VmxIoError.
    int acquire();

private:
    QString folder_;
    int fd_ = -1;
    void* session_ = nullptr;  // a folder on a server: the hold's own session
};

// A lock of a data folder named by its user (the company registry's), seen
// by every process and every workstation of the folder, freed when released
// or when its holder dies. Within one process it is always granted. One try:
// 0, VmxBusy, or the status met (VmxServerDown, VmxIoError).
int vmxTryFolderLock(const QString& folder, const QString& name);
void vmxReleaseFolderLock(const QString& folder, const QString& name);

// The record type of a stored type name, as the layer above knows it (null:
// unknown). Every open checks the archive's stored field table against it.
using VmxTypeResolver = std::function<const RecordType*(const QString& typeName)>;
// Returns the one it replaces.
VmxTypeResolver vmxSetTypeResolver(VmxTypeResolver resolver);

// The file the engine keeps for an archive name.
QString vmxFileName(const QString& archive);
bool vmxExists(const QString& archive);

// Locks a record, retrying with short pauses; after about two seconds shows a
// cancellable wait. Returns 0, VmxCancelled, or the error met. Replaces every
// "lock again at once until granted" loop.
int lockWithWait(VmxHandle handle, const QString& key);

}  // namespace lumera
