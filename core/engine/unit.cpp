// Units of work. A unit holds its data folder's unit lock (units run one at a
// time across processes, and every write outside a unit takes the same lock
// for its one statement), keeps one write transaction open per archive it
// writes, and at commit appends the after-images of every record it changed
// to the folder's commit log and makes that durable: that is the commit
// point, and the unit's one sync. Then each archive commits without a sync of
// its own. The log keeps every unit until a checkpoint (every so many units
// or so much time, at the last close, before the files are read or copied
// or replaced) has made their archives durable; then it is emptied. A
// process that dies after the commit point, or a power cut that takes the
// archives' unsynced tails, leaves units in the log that an archive lacks:
// whoever takes the unit lock (or opens or reads the folder) next replays
// them into it (each archive keeps the number of the last unit it received,
// so a replay never applies twice).

#include "core/engine/unit.h"

#include "core/engine/replace_internal.h"
#include "core/engine/store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit_log.h"
#include "core/ui.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace lumera {

namespace testhooks {
namespace {
Hook& hookSlot()
{
    static Hook h;
    return h;
}
}  // namespace
void setHook(Hook hook) { hookSlot() = std::move(hook); }
int fault(Point point, int n)
{
    const Hook& h = hookSlot();
    return h ? h(point, n) : 0;
}
namespace {
int waitBound = 60000;
}  // namespace
void setSilentWaitBound(int ms) { waitBound = ms > 0 ? ms : 60000; }
int silentWaitBound() { return waitBound; }
namespace {
int serverBound = 25000;
}  // namespace
void setServerWaitBound(int ms) { serverBound = ms > 0 ? ms : 25000; }
int serverWaitBound() { return serverBound; }
}  // namespace testhooks

namespace engine {
namespace {

using testhooks::Point;

// Messages raised while a unit is open wait for its end, in order. The lock
// wait is the one dialog shown meanwhile.
class QueueUi final : public Ui {
public:
    Ui* real = nullptr;

    void beep() override { events_.push_back({true, {}, {}, Icon::None}); }
    void message(const QString& text, const QString& title, Icon icon) override
    {
        events_.push_back({false, text, title, icon});
    }
    Answer question(const QString& text, const QString& title, Buttons b, Answer d, Icon icon) override
    {
        flush();  // keeps the order; callers ask their questions with no unit open
        return real->question(text, title, b, d, icon);
    }
    void setBusy(bool busy) override { real->setBusy(busy); }
    std::unique_ptr<WaitNotice> beginWait(const QString& text) override { return real->beginWait(text); }
    bool waitsCanBeCancelled() const override { return real->waitsCanBeCancelled(); }
    void ridisegna() override { real->ridisegna(); }

    void flush()
    {
        auto events = std::move(events_);
        events_.clear();
        for (const Event& e : events) {
            if (e.beep)
                real->beep();
            else
                real->message(e.text, e.title, e.icon);
        }
    }

private:
    struct Event {
        bool beep;
        QString text, title;
        Icon icon;
    };
    std::vector<Event> events_;
};

struct UnitState {
    int depth = 0;
    bool failed = false;
    int failStatus = 0;
    bool inDoubt = false;  // the commit's answer never came back
    bool syncInDoubt = false;  // committed, but the disk refused to make it durable
    int writes = 0;
    std::uint64_t serial = 1;  // this unit's; the next is another
    std::vector<FolderLock*> unitLocks;
    std::vector<Archive*> touched;
    std::vector<std::pair<FolderLock*, std::int64_t>> recordLocks;  // taken or freed inside
    std::vector<std::function<void()>> afterCommit;
    QueueUi queue;
};

UnitState& us()
{
    static UnitState s;
    return s;
}



void rollbackArchive(Archive& a)
{
    a.store->rollback();
    a.inTxn = false;
    a.changed.clear();
}

// A unit that ends without landing says so: nothing of it reached the archives.
void tellNotSaved(bool inDoubt = false, bool syncInDoubt = false)
{
    ui().beep();
    if (syncInDoubt) {
        ui().message(QStringLiteral("Il disco non ha confermato la scrittura della registrazione: non è noto se "
                                    "resterebbe salvata a un'interruzione della corrente. Controllare il disco e "
                                    "gli archivi."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return;
    }
    if (inDoubt) {
        ui().message(QStringLiteral("Il server non ha risposto alla conferma della registrazione: non è noto se sia "
                                    "stata salvata. Controllare gli archivi prima di ripeterla."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return;
    }
    ui().message(QStringLiteral("Operazione non completata: nessuna modifica è stata registrata negli archivi."),
                 QStringLiteral("Errore"), Icon::Exclamation);
}

// Ends the unit: frees its locks, shows what it queued, runs its notes.
void finish(bool committed)
{
    UnitState& s = us();
    for (Archive* a : s.touched) {
        a->store->deferSync(false);  // writes outside a unit are durable by themselves
        a->inTxn = false;
        a->changed.clear();
        if (a->holdKept) {
            a->holdKept = false;
            if (a->handles == 0)
                a->folder->dropOpen(a->base);
        }
    }
    s.touched.clear();
    for (auto& [folder, off] : s.recordLocks)
        folder->releaseRecord(off);
    s.recordLocks.clear();
    for (FolderLock* f : s.unitLocks)
        f->releaseUnit();
    s.unitLocks.clear();
    ++s.serial;
    auto after = std::move(s.afterCommit);
    s.afterCommit.clear();
    s.depth = 0;
    s.failed = false;
    s.failStatus = 0;
    s.inDoubt = false;
    s.syncInDoubt = false;
    s.writes = 0;
    releaseArchive(nullptr);  // idle connections beyond the pool close now
    setUi(s.queue.real);
    s.queue.flush();
    if (committed)
        for (auto& fn : after)
            fn();
}

void rollbackAll()
{
    for (Archive* a : us().touched)
        rollbackArchive(*a);
}

int checkpointUnits = 64;  // a checkpoint after so many units of this process
constexpr std::int64_t kCheckpointMs = 2000;  // or once the first of them is so old

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int commitAll()
{
    UnitState& s = us();
    if (s.failed) {
        rollbackAll();
        return s.failStatus ? s.failStatus : VmxSystemError;
    }
    auto& touched = s.touched;
    if (touched.empty())
        return VmxOk;
    if (touched.size() == 1) {  // one archive: its own commit, made durable, is the commit point
        Archive& a = *touched[0];
        int st = testhooks::fault(Point::ArchiveCommit, 0);
        if (st == VmxOk)
            st = a.store->commit();
        if (st != VmxOk) {
            rollbackArchive(a);
            return st;
        }
        if (!syncArchives(touched)) {
            s.syncInDoubt = true;  // written, but whether it would outlive a power cut is not known
            return VmxIoError;
        }
        return VmxOk;
    }
    if (std::all_of(touched.begin(), touched.end(), [](Archive* a) { return a->folder->onServer(); })) {
        // One server transaction per folder: its commit is the commit point.
        int st = testhooks::fault(Point::ArchiveCommit, 0);
        for (size_t i = 0; st == VmxOk && i < touched.size(); ++i)
            st = touched[i]->store->commit();
        if (st != VmxOk)
            rollbackAll();
        return st;
    }
    std::int64_t seq = 0;
    for (Archive* a : touched)
        seq = std::max(seq, a->baseSeq);
    ++seq;
    for (size_t i = 0; i < touched.size(); ++i) {
        int st = testhooks::fault(Point::UnitSeq, int(i));
        if (st == VmxOk)
            st = touched[i]->store->writeUnitSeq(seq);
        if (st != VmxOk) {
            rollbackAll();
            return st;
        }
    }
    // One entry per folder written, each naming its own archives.
    std::vector<FolderLock*> folders;
    for (Archive* a : touched)
        if (std::find(folders.begin(), folders.end(), a->folder) == folders.end())
            folders.push_back(a->folder);
    std::vector<off_t> at(folders.size(), 0);
    size_t written = 0, synced = 0;
    int st = VmxOk;
    for (size_t f = 0; st == VmxOk && f < folders.size(); ++f) {
        std::vector<Archive*> mine;
        for (Archive* a : touched)
            if (a->folder == folders[f])
                mine.push_back(a);
        QByteArray log;
        st = encodeLog(seq, mine, log);
        if (st == VmxOk) {
            ++written;
            st = writeLog(*folders[f], log, int(f), at[f]);
        }
    }
    for (size_t f = 0; st == VmxOk && f < folders.size(); ++f) {
        st = testhooks::fault(Point::LogSync, int(f));
        if (st == VmxOk)
            st = syncLog(folders[f]->logFd());
        if (st == VmxOk)
            ++synced;
    }
    if (st != VmxOk) {
        rollbackAll();
        for (size_t f = 0; f < written; ++f)
            takeBack(*folders[f], at[f], f < synced);
        return st;
    }
    // Commit point passed: the unit lands whatever happens next. Each archive
    // commits without a sync of its own: the log covers it until a checkpoint
    // makes it durable.
    bool allCommitted = true;
    for (size_t i = 0; i < touched.size(); ++i) {
        Archive& a = *touched[i];
        int c = testhooks::fault(Point::ArchiveCommit, int(i));
        if (c == VmxOk)
            c = a.store->commit();
        if (c != VmxOk) {
            rollbackArchive(a);
            allCommitted = false;
        }
        a.inTxn = false;
    }
    if (!allCommitted) {
        bool completed = true;
        for (FolderLock* f : folders)
            completed = recoverFolder(*f) == VmxOk && completed;
        if (!completed) {
            // Durable in the log; the next unit lock of the folder completes it.
            ui().message(QStringLiteral("La registrazione è salvata e sarà completata alla prossima apertura degli "
                                        "archivi."),
                         QStringLiteral("Attenzione"), Icon::Exclamation);
        }
        return VmxOk;
    }
    for (FolderLock* f : folders) {
        f->setLogFlag(false);  // nothing of it is left to replay
        if (f->unitsLogged++ == 0)
            f->firstLoggedMs = nowMs();
        if (f->unitsLogged >= checkpointUnits || nowMs() - f->firstLoggedMs >= kCheckpointMs)
            checkpointFolder(*f);  // refused: the log keeps the units, the next unit lock tries again
    }
    return VmxOk;
}

}  // namespace

int unitEnsureLock(FolderLock& folder, bool waitAllowed)
{
    UnitState& s = us();
    if (s.depth > 0 && std::find(s.unitLocks.begin(), s.unitLocks.end(), &folder) != s.unitLocks.end())
        return VmxOk;
    // A server out of reach is told as such, never waited for as a busy lock.
    auto attempt = [&] {
        if (folder.tryUnit())
            return int(VmxOk);
        return folder.onServer() && folder.status() != VmxOk ? folder.status() : int(VmxBusy);
    };
    int st = waitAllowed ? waitLoop(attempt, unitWaitText()) : attempt();
    if (st != VmxOk) {
        if ((st == VmxCancelled || (st == VmxBusy && waitAllowed)) && s.depth > 0)
            failUnit(st);
        return st;
    }
    st = recoverFolder(folder);
    if (st != VmxOk) {
        folder.releaseUnit();
        if (st == VmxLogDamaged)
            tellDamagedLog(folder);
        return st;
    }
    if (s.depth > 0)
        s.unitLocks.push_back(&folder);
    return VmxOk;
}

int unitBeginWrite(Archive& a)
{
    if (a.inTxn)
        return VmxOk;
    // A server commits its folder's transaction by itself, with no commit
    // log another folder could share: a unit writing a server folder writes
    // no other folder. Refused at the first write that would mix them.
    for (Archive* t : us().touched) {
        if (t->folder != a.folder && (t->folder->onServer() || a.folder->onServer())) {
            ui().beep();
            ui().message(QStringLiteral("Gli archivi della cartella %1 e quelli della cartella %2 non possono essere "
                                        "aggiornati nella stessa operazione: gli archivi su un server si aggiornano "
                                        "solo insieme a quelli della loro cartella.")
                             .arg(t->folder->folder(), a.folder->folder()),
                         QStringLiteral("Errore"), Icon::Exclamation);
            failUnit(VmxMixedUnit);
            return VmxMixedUnit;
        }
    }
    int st = a.store->deferSync(true);
    if (st == VmxOk)
        st = a.store->begin();
    if (st != VmxOk)
        return st;
    st = a.store->readUnitSeq(a.baseSeq);
    if (st != VmxOk) {
        rollbackArchive(a);
        return st;
    }
    a.inTxn = true;
    us().touched.push_back(&a);
    return VmxOk;
}

int unitFaultBeforeWrite() { return testhooks::fault(Point::UnitWrite, ++us().writes); }

std::uint64_t unitHolding(const FolderLock& folder)
{
    const UnitState& s = us();
    return s.depth > 0 && std::find(s.unitLocks.begin(), s.unitLocks.end(), &folder) != s.unitLocks.end() ? s.serial
                                                                                                          : 0;
}

std::uint64_t unitSerial() { return us().depth > 0 ? us().serial : 0; }

void unitRecordLock(FolderLock& folder, std::int64_t offset) { us().recordLocks.emplace_back(&folder, offset); }

bool unitDeferUnlock(FolderLock& folder, std::int64_t offset)
{
    if (us().depth == 0)
        return false;
    us().recordLocks.emplace_back(&folder, offset);
    return true;
}


int recoverAtOpen(FolderLock& folder)
{
    if (folder.onServer())
        return VmxOk;
    UnitState& s = us();
    if (s.depth > 0 && std::find(s.unitLocks.begin(), s.unitLocks.end(), &folder) != s.unitLocks.end())
        return VmxOk;  // this unit holds the folder: recovered when it took it
    int st = VmxOk;
    auto attempt = [&] {
        // Checked again at every try: once someone has completed what was
        // pending a reader goes on, without queueing behind the writers after it.
        if ((folder.logDamaged || !folder.logMayBePending()) && !replacementPending(folder))
            return int(VmxOk);
        if (!folder.tryUnit())
            return int(VmxBusy);
        st = recoverFolder(folder);
        if (st == VmxOk && s.depth > 0)
            s.unitLocks.push_back(&folder);  // the unit keeps it
        else
            folder.releaseUnit();
        return int(VmxOk);
    };
    const int w = waitLoop(attempt, unitWaitText());
    if (w != VmxOk) {
        if ((w == VmxCancelled || w == VmxBusy) && s.depth > 0)
            failUnit(w);
        return w;
    }
    if (st == VmxLogDamaged) {
        tellDamagedLog(folder);
        return VmxOk;  // reading still works
    }
    return st;
}

}  // namespace engine

using namespace engine;

std::size_t testhooks::syncThreads() { return syncThreadCount(); }
long testhooks::syncsMade() { return syncsMadeCount.load(); }
void testhooks::setCheckpointEvery(int units) { engine::checkpointUnits = units > 0 ? units : 64; }

Unit::Unit()
{
    UnitState& s = us();
    if (s.depth == 0) {
        outermost_ = true;
        s.queue.real = &ui();
        setUi(&s.queue);
    }
    ++s.depth;
}

Unit::~Unit()
{
    if (done_)
        return;
    if (!outermost_) {
        failUnit(VmxCancelled);  // left without commit: the whole unit goes
        --us().depth;
        return;
    }
    const bool wrote = !us().touched.empty() || us().failed;
    rollbackAll();
    finish(false);
    if (wrote)
        tellNotSaved();
}

int Unit::commit()
{
    if (done_)
        return VmxBadHandle;
    done_ = true;
    UnitState& s = us();
    if (!outermost_) {
        --s.depth;
        return s.failed ? s.failStatus : VmxOk;
    }
    const int st = commitAll();
    const bool inDoubt = s.inDoubt, syncInDoubt = s.syncInDoubt;
    finish(st == VmxOk);
    if (st != VmxOk)
        tellNotSaved(inDoubt, syncInDoubt);
    return st;
}

void Unit::rollback()
{
    if (done_)
        return;
    done_ = true;
    if (!outermost_) {
        failUnit(VmxCancelled);
        --us().depth;
        return;
    }
    rollbackAll();
    finish(false);
}

bool Unit::failed() const { return us().failed; }

bool inUnit() { return us().depth > 0; }

void engine::unitCommitInDoubt()
{
    if (us().depth > 0)
        us().inDoubt = true;
}

void failUnit(int status)
{
    UnitState& s = us();
    if (s.depth > 0 && !s.failed) {
        s.failed = true;
        s.failStatus = status;
    }
}

int inUnita(const std::function<int()>& lavoro)
{
    Unit unit;
    const int s = lavoro();
    if (s < 0) {
        unit.rollback();  // refused by a check that has said why
        return s;
    }
    if (s != VmxOk)
        failUnit(s);
    const int commit = unit.commit();
    return s != VmxOk ? s : commit;
}

void afterCommit(std::function<void()> fn)
{
    if (us().depth > 0)
        us().afterCommit.push_back(std::move(fn));
    else
        fn();
}

}  // namespace lumera
