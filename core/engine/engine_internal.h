#pragma once
// Engine internals shared by the archive calls, the locks and the units of
// work. Not for use outside core/engine.

#include "core/engine/schema.h"
#include "core/engine/vmx.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/types.h>
#include <vector>

namespace lumera::engine {

constexpr int kApplicationId = 0x4C554D34;  // "LUM4": marks our archives
constexpr int kFormatVersion = 1;

// One column value, as bound and as kept in a unit's after-images.
struct SqlValue {
    enum Kind : std::uint8_t { Null, Int, Real, Text, Blob } kind = Null;
    std::int64_t i = 0;
    double d = 0;
    QByteArray bytes;
};
using Row = std::vector<SqlValue>;  // every column of the table, in table order

// A record as a unit left it, for the commit log: whole (`row` the full
// row), gone, or, after a rewrite of chosen fields only, the columns at
// `columns` (sorted positions in a full row; `row` holds their values, one
// for each, in the same order: a whole-archive rewrite of one field keeps
// that one value per record).
struct Image {
    enum Kind : char { Whole = 1, Gone = 2, Columns = 3 } kind = Gone;
    Row row;
    std::vector<int> columns;

    // This image (whole or of columns) followed by a rewrite of `cols`
    // (sorted positions, at least one) to `values` (one for each).
    void addColumns(const std::vector<int>& cols, const Row& values);
};

// Equal as stored: a real compares bit for bit, so a rewrite of the same
// double is no change.
inline bool sameValue(const SqlValue& a, const SqlValue& b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case SqlValue::Null: return true;
    case SqlValue::Int: return a.i == b.i;
    case SqlValue::Real: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    case SqlValue::Text:
    case SqlValue::Blob: return a.bytes == b.bytes;
    }
    return false;
}

struct StoredField {
    QString name;
    FieldKind kind = FieldKind::String;
    int count = 1;
    bool isArray = false;
    int number = 0;
    int indexWidth = 0;  // > 0: a secondary index on the first N characters
};

struct Meta {
    QString schema;
    QString typeName;
    int keyLength = 0;
    int flags = 0;
    bool numericKeyOrder = false;
    std::vector<StoredField> fields;
    // Index number -> field position; index 0 is the primary key.
    std::map<int, int> indexField;
};

// Per data folder: the lock file every process of the folder shares and the
// unit commit log. A folder whose archives are on a server keeps its locks
// there instead (and needs no log): the primitives below are its own.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    virtual ~FolderLock();
    virtual bool ok() const { return fd_ >= 0; }
    // Why the folder cannot be used, as an engine status.
    virtual int status() const;
    virtual bool onServer() const { return false; }
    const QString& folder() const { return folder_; }

    // One try each; true when granted. Locks of one process never conflict
    // with each other (they share one open file description).
    virtual bool tryExclusive(std::int64_t offset);
    virtual bool tryShared(std::int64_t offset);
    virtual void release(std::int64_t offset);

    // Shared "archive open" lock, counted per archive within the process.
    bool holdOpen(const QString& base);
    void dropOpen(const QString& base);

    // The lock file of a folder, the one every process of it opens.
    static QString lockPath(const QString& folder) { return folder + QStringLiteral("lumera.lck"); }

    // The unit commit log of the folder: the units past their commit point
    // not yet known durable in their archives. Made durable in the folder
    // when it is first created.
    int logFd();
    QString logPath() const;
    // Units this process logged since the log was last emptied here, and
    // when the first of them was (a checkpoint comes after so many or so long).
    int unitsLogged = 0;
    std::int64_t firstLoggedMs = 0;
    // A flag every process of the folder shares: set from just before a
    // unit's entry is written until its archives have committed, so that
    // readers notice a half-done unit with one load; and by the first process
    // to use the folder while the log holds anything (a power cut may have
    // taken what the archives had not synced). Without the shared page it
    // always says "maybe".
    bool logMayBePending() const { return !logFlag_ || logFlag_->load(std::memory_order_acquire) != 0; }
    void setLogFlag(bool pending);
    // The log was found past its commit point but unreadable: writes are
    // refused; told to the user once per process.
    bool logDamaged = false;
    bool damageTold = false;

    // Record locks of this process, each owned by the handle that took it:
    // VmxOk (fresh tells whether it was taken now), or VmxBusy when another
    // handle or process holds it.
    int lockRecord(std::int64_t offset, VmxHandle handle, bool& fresh);
    bool ownsRecord(std::int64_t offset, VmxHandle handle) const;
    void releaseRecord(std::int64_t offset);
    std::vector<std::int64_t> recordsOf(VmxHandle handle) const;

    // The unit lock: every write of the folder, in any process, holds it.
    // Taking and freeing it moves the folder's write generation, shared by
    // all processes through the lock file: odd while a writer works, and
    // different after every write, so readers can trust what they read ahead.
    virtual bool tryUnit();
    virtual void releaseUnit();
    virtual std::uint64_t generation() const;

    // Anything of the folder this process holds: an archive open, a record
    // or a named lock.
    bool holdsAny() const { return !openCounts_.empty() || !recordOwners_.empty() || namedHeld > 0; }
    int namedHeld = 0;  // named locks taken (vmxTryFolderLock) and not released

    static std::int64_t unitOffset() { return 0; }
    static std::int64_t openOffset(const QString& base);
    static std::int64_t recordOffset(const QString& base, const QString& sortKey);

protected:
    struct NoLockFile {};
    FolderLock(const QString& folder, NoLockFile);
    std::atomic<std::uint64_t>* logFlag_ = nullptr;  // in the shared page, after the write generation
    std::map<QString, int> openCounts_;

private:
    QString folder_;
    int fd_ = -1;
    int logFd_ = -1;
    int error_ = 0;
    void* shared_ = nullptr;  // first page of the lock file
    std::map<std::int64_t, VmxHandle> recordOwners_;
};

FolderLock& folderLock(const QString& folder);

class Store;

// Where a column of a rewrite of chosen fields takes its value: a stored
// field (its position among the fields) or the index column of one.
struct ColumnSource {
    int field = 0;
    bool index = false;
};

// One archive opened by this process: one store (a connection) shared by
// every handle of it, kept open (idle) after its last handle closes.
struct Archive {
    QString name;    // archive name as given, no extension
    QString path;    // the .isd file
    QString base;    // file name without folder
    FolderLock* folder = nullptr;
    std::unique_ptr<Store> store;
    dev_t dev = 0;
    ino_t ino = 0;
    Meta meta;
    int handles = 0;
    std::uint64_t lastUse = 0;

    // Inside a unit: the write transaction is open and these are the records
    // the unit wrote or deleted, by sort key, as it left them.
    bool inTxn = false;
    bool holdKept = false;  // last handle closed inside the unit: the open hold waits for its end
    std::int64_t baseSeq = 0;
    std::map<QByteArray, Image> changed;

    std::vector<const RecordType*> verified;

    // The columns of the last rewrite of chosen fields (vmxRiscriviCampi):
    // sorted positions in a full row, and where each takes its value. Held
    // by each rewrite while it runs: one asking other fields meanwhile
    // leaves it whole.
    struct RewriteColumns {
        QStringList fields;
        std::vector<int> columns;
        std::vector<ColumnSource> sources;
    };
    std::shared_ptr<const RewriteColumns> rewrite;

    int columnCount() const;
    ~Archive();
};

// ---- connection pool ----
// Opens (or takes from the process's pool) the archive of a .isd path.
// status 0 and the archive, or an engine status.
int acquireArchive(const QString& name, Archive*& out);
void releaseArchive(Archive* a);
// Closes the idle connections beyond the pool's bound.
void closeIdleBeyondPool();
// Closes this process's idle connection to a path; false while it is in use.
bool dropPooled(const QString& path);
// Closes every idle connection.
void releaseIdle();
// A folder whose archives are on a server. Chosen when the folder is first
// used, by its file "server", and kept while any archive or lock of it is in
// use in this process: a "server" file written (or removed) meanwhile takes
// effect once all of it is closed.
bool folderOnServer(const QString& folder);
// Whether an archive of the folder is open or inside the unit.
bool archivesInUse(const FolderLock& folder);
// Closes the idle connections of the folder's archives.
void dropIdleOf(const FolderLock& folder);
// The .isd path with its folder made canonical, or "" when the folder is missing.
QString canonicalPath(const QString& name, QString* folder, QString* base);
int statusForErrno(int e);

// The stored fields of a record type under a schema: the record's fields in
// record order, each schema item matched to the field of its number (a
// record may hold fields past the schema's last item); nullopt when they
// disagree.
std::optional<std::vector<StoredField>> storedFields(const Schema& schema, const RecordType& type);

// The same stored fields: names, kinds, counts, numbers and index widths.
bool sameStoredFields(const std::vector<StoredField>& a, const std::vector<StoredField>& b);

// An archive file named `fileName` (no folder) holds what an archive of
// that name must (VmxLayoutResolver): VmxOk, or VmxBadSchema when its record
// type, key length or field table are another's.
int checkNamedLayout(const Meta& m, const QString& fileName);

// Creates an archive (never over one that is there) from checked fields.
int createArchive(const QString& file, int keyLength, int flags, const QString& schemaText, const RecordType& type,
                  const std::vector<StoredField>& fields);

// The one way a file of a live archive is copied: `archive` (a name of a
// folder of files) into the new file `to`, through the connection this
// process keeps for it. Opening the file beside SQLite and closing it again
// would drop every lock this process holds on it, and another process could
// then take the archive's "-wal" away under it.
int copyLiveArchive(const QString& archive, const QByteArray& to);

// Gives a finished file (tmpName, in `folder`) the name `path`; never
// replaces a file that is there (VmxExists).
int publishFile(const QByteArray& tmpName, const QString& path, const QString& folder);

// FNV-1a of bytes: the lock spot of a name, the checksum of the commit log.
std::uint64_t fnv1a(QByteArrayView bytes);

// Unit hooks used by the archive calls (inUnit() of unit.h tells whether one is open).
// Makes sure the unit (or the single write) holds the folder's unit lock and
// that a half-committed unit left by a dead process is completed first.
int unitEnsureLock(FolderLock& folder, bool waitAllowed);
int unitBeginWrite(Archive& a);   // opens a's write transaction inside the unit
int unitFaultBeforeWrite();       // test hook at each write inside a unit
// Nonzero while the open unit holds `folder`'s unit lock: nobody else writes
// it then, and the number is new for every unit.
std::uint64_t unitHolding(const FolderLock& folder);
// Nonzero while a unit is open, new for every unit.
std::uint64_t unitSerial();
// The unit's commit went to the server and no answer came back: it may have
// landed. Its failure is then told as not known saved.
void unitCommitInDoubt();
// Recovers the folder's commit log; the caller holds the unit lock.
int recoverFolder(FolderLock& folder);
// Makes every archive the folder's log names durable, then empties the log,
// durably: its units are in the archives for good. The caller holds the
// unit lock and has recovered the folder.
int checkpointFolder(FolderLock& folder);
// Before an archive file is removed, made or put in place: the log
// checkpointed, so that nothing of it can come back at a power cut and be
// replayed into the new file of the same name. Completes a unit left half
// done first; takes the unit lock for it unless this process's open unit
// holds it.
int settleLog(FolderLock& folder);
// Once this process holds nothing of the folder: a checkpoint of the units
// it logged, when nobody else is writing.
void checkpointAtRest(FolderLock& folder);
// Before an open or a read answers: a unit left half committed in the
// folder (by a dead process, or one committing now) is completed first. An
// open checks the log file; a read the shared flag, then the file.
int recoverAtOpen(FolderLock& folder);
inline int awaitPendingLog(FolderLock& folder)
{
    return folder.logMayBePending() ? recoverAtOpen(folder) : 0;
}
// A record lock taken inside the unit, freed at its end; an unlock inside a
// unit waits for its end (false: no unit open).
void unitRecordLock(FolderLock& folder, std::int64_t offset);
bool unitDeferUnlock(FolderLock& folder, std::int64_t offset);

// Retries attempt (0 granted, VmxBusy not yet, other: give up with it) with
// short pauses; after about two seconds shows the cancellable wait with text.
// 0, VmxCancelled or the status met.
int waitLoop(const std::function<int()>& attempt, const QString& text);

}  // namespace lumera::engine
