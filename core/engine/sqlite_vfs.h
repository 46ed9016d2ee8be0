#pragma once
// The file layer the archives' connections open their files through: the
// process's default SQLite file system, with the write-ahead file's frames
// of one commit handed to the system in one write instead of two per page
// (a unit's commit writes some 70 pages over a dozen archives, and each
// write is a system call that takes the inode's lock and stamps its time).
// Nothing of a commit is held back past the write of its last frame:
// SQLite publishes a commit to other connections only after that write
// returns, so every reader finds the frames in the file. A read, size,
// truncation, sync or close of the file writes what is held first. Not for
// use outside core/engine.

#include <cstdint>

namespace lumera::engine {

// The name to open archives with (registered when the program starts; never the
// default file system of the process).
const char* archiveVfs();

// The writes this layer has made to write-ahead files so far, and the
// frames they carried (the tests see one write per commit).
std::int64_t walWritesMade();
std::int64_t walFramesWritten();

}  // namespace lumera::engine
