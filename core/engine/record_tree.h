#pragma once
// The records of an archive file read page by page, as the repair needs
// them: which page each record sits on, and which pages fail a check of
// their own. SQLite reads a damaged page's records as if they were sound;
// only the page tells that they may not be. Not for use outside core/engine.

#include "core/engine/engine_internal.h"

#include <set>

struct sqlite3;

namespace lumera::engine {

struct RecordTree {
    // Sort key (the first column as stored) of every decoded cell, with the
    // page it sits on, sorted by key.
    std::vector<std::pair<QByteArray, int>> keys;
    // Page of the n-th record in key order (n from 1), as the tree holds them.
    std::vector<int> pageOfOrdinal;
    std::set<int> pages;   // every page of the tree reached
    std::set<int> failed;  // the pages that fail: structure, record format, key order
    int undecoded = 0;     // cells that could not be read at all

    // The page of a sort key; 0 when no page holds it, -1 when two do.
    int pageOf(const QByteArray& key) const;
    // Every key the pages hold.
    std::vector<QByteArray> keysOf(const std::set<int>& pages) const;
};

// Walks the tree of the table `records` of the archive open on `db` (its
// rows `columns` wide) through SQLite's own handle of the file: never a
// descriptor of ours. The file's pages as they stand in it: a "-wal" is
// checkpointed first by the caller. 0 or the status met.
int readRecordTree(sqlite3* db, int columns, RecordTree& out);

// The cells of one page of that tree that can be read whole, as stored.
std::vector<Row> readPageCells(sqlite3* db, int columns, int page);

}  // namespace lumera::engine
