// A power cut for a test child (loaded with LD_PRELOAD, see
// support/power_cut.h). It watches one folder: every write, sync, creation,
// rename, link and removal the process makes in it is a step, counted; each
// file's contents are kept as of its last fsync/fdatasync, the folder's names
// as of its own last sync. At the chosen step (before it happens), or at the
// process's end, the power goes: what was synced is written to an image
// folder, nothing else survives, and the process dies at once.
//
// Environment: LUMERA_CUT_DIR (the folder), LUMERA_CUT_AT (the step the cut
// comes before, 1..; 0: at the end), LUMERA_CUT_OUT (the image folder, to be
// empty), LUMERA_CUT_STEPS (a file told the steps made, written last).

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template <class F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
// The next definition of the function being defined, looked up once.
#define NEXT(type, name) static const auto next = real<type>(name)

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using WritevFn = ssize_t (*)(int, const struct iovec*, int);
using PwritevFn = ssize_t (*)(int, const struct iovec*, int, off_t);
using TruncFn = int (*)(int, off_t);
using FallocFn = int (*)(int, int, off_t, off_t);
using SyncFn = int (*)(int);
using PathFn = int (*)(const char*);
using TwoPathFn = int (*)(const char*, const char*);
using AtPathFn = int (*)(int, const char*, int);
using TwoAtFn = int (*)(int, const char*, int, const char*);
using TwoAtFlagsFn = int (*)(int, const char*, int, const char*, unsigned);
using LinkatFn = int (*)(int, const char*, int, const char*, int);
using ExitFn = void (*)(int);

// A file as the cut sees it: its inode, and how many times that inode was
// seen made anew (a number may be given again to a later file).
struct Id {
    ino_t ino = 0;
    unsigned birth = 0;
    bool operator<(const Id& o) const { return ino != o.ino ? ino < o.ino : birth < o.birth; }
};

struct State {
    bool active = false;
    bool gone = false;  // the cut happened
    std::string dir;    // canonical, no trailing slash
    dev_t dev = 0;
    ino_t dirIno = 0;
    long cutAt = 0;
    long steps = 0;
    std::string out, stepsFile;
    std::map<ino_t, unsigned> births;
    std::map<std::string, Id> names;  // the folder as last synced
    std::map<Id, std::string> data;   // each file as last synced
};

std::mutex lock;
thread_local bool busy = false;  // inside our own work: pass everything through

State& state()
{
    static State* s = new State;  // never destroyed: used until the process ends
    return *s;
}

// Whole contents of a file through a descriptor already open on it (never a
// descriptor of our own where one can be avoided: closing one would drop the
// process's POSIX locks on the file).
bool readAll(int fd, std::string& out)
{
    struct stat sb {};
    if (::fstat(fd, &sb) != 0)
        return false;
    int from = fd;
    const int mode = ::fcntl(fd, F_GETFL);
    if (mode < 0 || (mode & O_ACCMODE) == O_WRONLY) {
        char proc[64];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
        from = real<OpenFn>("open")(proc, O_RDONLY | O_CLOEXEC);
        if (from < 0)
            return false;
    }
    out.assign(size_t(sb.st_size), '\0');
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = ::pread(from, out.data() + got, out.size() - got, off_t(got));
        if (r <= 0)
            break;
        got += size_t(r);
    }
    out.resize(got);
    if (from != fd)
        ::close(from);
    return true;
}

bool readPath(const std::string& path, std::string& out)
{
    const int fd = real<OpenFn>("open")(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = readAll(fd, out);
    ::close(fd);
    return ok;
}

bool writePath(const std::string& path, const std::string& bytes)
{
    const int fd = real<OpenFn>("open")(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = real<WriteFn>("write")(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0)
            break;
        done += size_t(w);
    }
    ::close(fd);
    return done == bytes.size();
}

// The regular files of the folder now, by name.
std::map<std::string, ino_t> listing(const State& s)
{
    std::map<std::string, ino_t> files;
    DIR* d = ::opendir(s.dir.c_str());
    if (!d)
        return files;
    while (dirent* e = ::readdir(d)) {
        struct stat sb {};
        const std::string name = e->d_name;
        if (::lstat((s.dir + "/" + name).c_str(), &sb) == 0 && S_ISREG(sb.st_mode))
            files[name] = sb.st_ino;
    }
    ::closedir(d);
    return files;
}

Id idOf(State& s, ino_t ino) { return Id{ino, s.births[ino]}; }

// The folder's own sync: its names as they are now are durable; a file
// never synced itself is there empty.
void folderSynced(State& s)
{
    std::map<std::string, Id> names;
    for (const auto& [name, ino] : listing(s)) {
        const Id id = idOf(s, ino);
        names[name] = id;
        s.data.try_emplace(id);
    }
    s.names = std::move(names);
}

void writeSteps(const State& s)
{
    writePath(s.stepsFile, std::to_string(s.steps) + "\n");
}

// The power goes: the image holds what was synced.
void writeImage(State& s)
{
    s.gone = true;
    for (const auto& [name, id] : s.names)
        writePath(s.out + "/" + name, s.data[id]);
    writeSteps(s);
}

// A cut before a step: the process dies at once.
[[noreturn]] void powerCut(State& s)
{
    writeImage(s);
    ::raise(SIGKILL);
    for (;;)
        ::pause();
}

// One step; the cut comes before it when its number is the one chosen.
void step(State& s)
{
    if (s.gone) {  // another thread is cutting: this step never happens
        for (;;)
            ::pause();
    }
    if (s.cutAt > 0 && s.steps + 1 == s.cutAt)
        powerCut(s);
    ++s.steps;
}

// Whether a descriptor is on a file of the folder (or the folder itself).
bool watchedFd(const State& s, int fd, struct stat& sb, bool& isDir)
{
    if (::fstat(fd, &sb) != 0 || sb.st_dev != s.dev)
        return false;
    isDir = S_ISDIR(sb.st_mode);
    if (isDir)
        return sb.st_ino == s.dirIno;
    if (!S_ISREG(sb.st_mode))
        return false;
    char proc[64], path[PATH_MAX];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(proc, path, sizeof path - 1);
    if (n <= 0)
        return false;
    std::string p(path, size_t(n));
    const auto slash = p.rfind('/');
    return slash != std::string::npos && p.compare(0, slash, s.dir) == 0 && slash == s.dir.size();
}

// Whether a path names an entry of the folder.
bool watchedPath(const State& s, int dirfd, const char* path)
{
    if (!path)
        return false;
    std::string p = path;
    if (p.empty())
        return false;
    if (p[0] != '/') {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!::getcwd(base, sizeof base))
                return false;
        } else {
            char proc[64];
            std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", dirfd);
            const ssize_t n = ::readlink(proc, base, sizeof base - 1);
            if (n <= 0)
                return false;
            base[n] = '\0';
        }
        p = std::string(base) + "/" + p;
    }
    const auto slash = p.rfind('/');
    std::string parent = slash == 0 ? "/" : p.substr(0, slash);
    if (parent == s.dir)
        return true;
    char canon[PATH_MAX];
    return ::realpath(parent.c_str(), canon) && s.dir == canon;
}

// A write-like call on a descriptor: one step when it is the folder's.
void onFd(int fd)
{
    if (busy)
        return;
    State& s = state();
    if (!s.active)
        return;
    busy = true;
    const int saved = errno;
    struct stat sb {};
    bool isDir = false;
    if (watchedFd(s, fd, sb, isDir)) {
        std::lock_guard g(lock);
        step(s);
    }
    errno = saved;
    busy = false;
}

void onPath(int dirfd, const char* path, int dirfd2 = AT_FDCWD, const char* path2 = nullptr)
{
    if (busy)
        return;
    State& s = state();
    if (!s.active)
        return;
    busy = true;
    const int saved = errno;
    if (watchedPath(s, dirfd, path) || watchedPath(s, dirfd2, path2)) {
        std::lock_guard g(lock);
        step(s);
    }
    errno = saved;
    busy = false;
}

// A sync: a step, and once done, what it covered is durable. The contents
// are taken when it is asked for: what is written meanwhile is not covered.
int onSync(int fd, SyncFn sync)
{
    State& s = state();
    if (busy || !s.active)
        return sync(fd);
    busy = true;
    struct stat sb {};
    bool isDir = false;
    const bool mine = watchedFd(s, fd, sb, isDir);
    std::string contents;
    if (mine) {
        std::lock_guard g(lock);
        step(s);
        if (!isDir)
            readAll(fd, contents);
    }
    busy = false;
    const int r = sync(fd);
    const int saved = errno;
    if (mine && r == 0) {
        busy = true;
        std::lock_guard g(lock);
        if (s.gone) {  // cut meanwhile: this sync never finished
            for (;;)
                ::pause();
        }
        if (isDir)
            folderSynced(s);
        else
            s.data[idOf(s, sb.st_ino)] = std::move(contents);
        busy = false;
    }
    errno = saved;
    return r;
}

// An open that makes or empties a file: a step; a file made anew is a new
// one even when its inode number was another's.
int onOpen(int dirfd, const char* path, int flags, mode_t mode, int (*open)(int, const char*, int, mode_t))
{
    State& s = state();
    if (busy || !s.active || !(flags & (O_CREAT | O_TRUNC)))
        return open(dirfd, path, flags, mode);
    busy = true;
    bool fresh = false;
    if (watchedPath(s, dirfd, path)) {
        struct stat sb {};
        fresh = (flags & O_CREAT) && ::fstatat(dirfd, path, &sb, 0) != 0;
        if (fresh || (flags & O_TRUNC)) {
            std::lock_guard g(lock);
            step(s);
        }
    }
    busy = false;
    const int fd = open(dirfd, path, flags, mode);
    const int saved = errno;
    if (fd >= 0 && fresh) {
        struct stat sb {};
        if (::fstat(fd, &sb) == 0) {
            std::lock_guard g(lock);
            ++s.births[sb.st_ino];
        }
    }
    errno = saved;
    return fd;
}

mode_t modeArg(int flags, va_list ap)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(ap, int)) : 0;
}

int viaOpen(int dirfd, const char* path, int flags, mode_t mode)
{
    static const auto open = real<OpenatFn>("openat");
    return open(dirfd, path, flags, mode);
}

// The process ends: the power goes after its last step.
void finish()
{
    State& s = state();
    std::lock_guard g(lock);
    if (!s.active || s.gone)
        return;
    busy = true;
    writeImage(s);
    busy = false;
}

__attribute__((constructor)) void start()
{
    const char* dir = std::getenv("LUMERA_CUT_DIR");
    const char* out = std::getenv("LUMERA_CUT_OUT");
    const char* stepsFile = std::getenv("LUMERA_CUT_STEPS");
    if (!dir || !out || !stepsFile)
        return;
    State& s = state();
    char canon[PATH_MAX];
    if (!::realpath(dir, canon))
        return;
    s.dir = canon;
    struct stat sb {};
    if (::stat(canon, &sb) != 0)
        return;
    s.dev = sb.st_dev;
    s.dirIno = sb.st_ino;
    s.out = out;
    s.stepsFile = stepsFile;
    const char* at = std::getenv("LUMERA_CUT_AT");
    s.cutAt = at ? std::atol(at) : 0;
    // Whatever is there at the start is durable.
    for (const auto& [name, ino] : listing(s)) {
        std::string bytes;
        readPath(s.dir + "/" + name, bytes);
        const Id id = idOf(s, ino);
        s.names[name] = id;
        s.data[id] = std::move(bytes);
    }
    s.active = true;
}

__attribute__((destructor)) void end() { finish(); }

}  // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return onOpen(AT_FDCWD, path, flags, mode, viaOpen);
}
int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return onOpen(AT_FDCWD, path, flags, mode, viaOpen);
}
int openat(int dirfd, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return onOpen(dirfd, path, flags, mode, viaOpen);
}
int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return onOpen(dirfd, path, flags, mode, viaOpen);
}
int creat(const char* path, mode_t mode) { return onOpen(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, viaOpen); }
int creat64(const char* path, mode_t mode) { return creat(path, mode); }

ssize_t write(int fd, const void* b, size_t n)
{
    onFd(fd);
    NEXT(WriteFn, "write");
    return next(fd, b, n);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t at)
{
    onFd(fd);
    NEXT(PwriteFn, "pwrite");
    return next(fd, b, n, at);
}
ssize_t pwrite64(int fd, const void* b, size_t n, off_t at)
{
    onFd(fd);
    NEXT(PwriteFn, "pwrite64");
    return next(fd, b, n, at);
}
ssize_t writev(int fd, const struct iovec* v, int n)
{
    onFd(fd);
    NEXT(WritevFn, "writev");
    return next(fd, v, n);
}
ssize_t pwritev(int fd, const struct iovec* v, int n, off_t at)
{
    onFd(fd);
    NEXT(PwritevFn, "pwritev");
    return next(fd, v, n, at);
}
ssize_t pwritev64(int fd, const struct iovec* v, int n, off_t at)
{
    onFd(fd);
    NEXT(PwritevFn, "pwritev64");
    return next(fd, v, n, at);
}
int ftruncate(int fd, off_t size)
{
    onFd(fd);
    NEXT(TruncFn, "ftruncate");
    return next(fd, size);
}
int ftruncate64(int fd, off_t size)
{
    onFd(fd);
    NEXT(TruncFn, "ftruncate64");
    return next(fd, size);
}
int fallocate(int fd, int mode, off_t at, off_t len)
{
    onFd(fd);
    NEXT(FallocFn, "fallocate");
    return next(fd, mode, at, len);
}
int fallocate64(int fd, int mode, off_t at, off_t len)
{
    onFd(fd);
    NEXT(FallocFn, "fallocate64");
    return next(fd, mode, at, len);
}
int posix_fallocate(int fd, off_t at, off_t len)
{
    onFd(fd);
    NEXT(int (*)(int, off_t, off_t), "posix_fallocate");
    return next(fd, at, len);
}
int posix_fallocate64(int fd, off_t at, off_t len)
{
    onFd(fd);
    NEXT(int (*)(int, off_t, off_t), "posix_fallocate64");
    return next(fd, at, len);
}

int fsync(int fd)
{
    NEXT(SyncFn, "fsync");
    return onSync(fd, next);
}
int fdatasync(int fd)
{
    NEXT(SyncFn, "fdatasync");
    return onSync(fd, next);
}

int rename(const char* from, const char* to)
{
    onPath(AT_FDCWD, from, AT_FDCWD, to);
    NEXT(TwoPathFn, "rename");
    return next(from, to);
}
int renameat(int fd1, const char* from, int fd2, const char* to)
{
    onPath(fd1, from, fd2, to);
    NEXT(TwoAtFn, "renameat");
    return next(fd1, from, fd2, to);
}
int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags)
{
    onPath(fd1, from, fd2, to);
    NEXT(TwoAtFlagsFn, "renameat2");
    return next(fd1, from, fd2, to, flags);
}
int link(const char* from, const char* to)
{
    onPath(AT_FDCWD, to);
    NEXT(TwoPathFn, "link");
    return next(from, to);
}
int linkat(int fd1, const char* from, int fd2, const char* to, int flags)
{
    onPath(fd2, to);
    NEXT(LinkatFn, "linkat");
    return next(fd1, from, fd2, to, flags);
}
int unlink(const char* path)
{
    onPath(AT_FDCWD, path);
    NEXT(PathFn, "unlink");
    return next(path);
}
int unlinkat(int fd, const char* path, int flags)
{
    onPath(fd, path);
    NEXT(AtPathFn, "unlinkat");
    return next(fd, path, flags);
}

// The end of the process (a test child ends with _exit): the power goes
// after its last step.
void _exit(int status)
{
    finish();
    NEXT(ExitFn, "_exit");
    next(status);
    __builtin_unreachable();
}

}  // extern "C"
