#pragma once
// A file system over SQLite's default one, the default itself while it
// lives, that fails the calls a test names: the engine's connections open
// through it as they would through a disk that is full.

namespace enginetest {

struct FailingDisk {
    static inline int openRc = 0;      // opening a main database file
    static inline int shmRc = 0;       // mapping the shared index
    static inline int walWriteRc = 0;  // any write to a write-ahead file
    static inline int lastErrno = 0;   // what the failed call left in errno
    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

}  // namespace enginetest
