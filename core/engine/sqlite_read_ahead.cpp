// A long bulk read stepped ahead on a thread of its own: while the caller
// works on the rows served (a print composes its lines), the next ones are
// read and copied out in batches. SQLite serializes the calls on the
// connection, so the caller may read other archives, or this one, meanwhile.

#include "core/engine/sqlite_store.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace lumera::engine {

namespace {

// A read past so many rows may be read ahead.
constexpr int kReadAheadAfter = 4096;
constexpr int kRowsPerBatch = 512;
constexpr size_t kBatchesAhead = 4;  // a few batches: a small, bounded memory

// One column of a copied row: its bytes in the batch (texts and blobs) or its
// number, with SQLite's own storage class.
struct Cell {
    qsizetype at = 0;
    int size = 0;
    int type = SQLITE_NULL;
    double real = 0;
    sqlite3_int64 integer = 0;
};

struct Batch {
    QByteArray bytes;
    std::vector<Cell> cells;
    int rows = 0;
};

void copyRow(sqlite3_stmt* st, int columns, Batch& b)
{
    for (int c = 0; c < columns; ++c) {
        Cell& x = b.cells.emplace_back();
        x.type = sqlite3_column_type(st, c);
        switch (x.type) {
        case SQLITE_INTEGER:
            x.integer = sqlite3_column_int64(st, c);
            x.real = double(x.integer);
            break;
        case SQLITE_FLOAT: x.real = sqlite3_column_double(st, c); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
            x.size = sqlite3_column_bytes(st, c);
            x.at = b.bytes.size();
            b.bytes.append(p, x.size);
            break;
        }
        default: break;
        }
    }
    ++b.rows;
}

// A copied row answering as the statement's own would: a number's text in
// SQLite's form, a text's number by its leading digits.
class CopiedRow final : public BulkRow {
public:
    explicit CopiedRow(int columns) : text_(size_t(columns)) {}
    void standOn(const Batch& b, int row, int columns)
    {
        batch_ = &b;
        cells_ = b.cells.data() + size_t(row) * size_t(columns);
    }
    QByteArrayView bytes(int c) const override
    {
        const Cell& x = cells_[c];
        char buffer[40];
        switch (x.type) {
        case SQLITE_TEXT:
        case SQLITE_BLOB: return QByteArrayView(batch_->bytes.constData() + x.at, x.size);
        case SQLITE_INTEGER: sqlite3_snprintf(int(sizeof buffer), buffer, "%lld", x.integer); break;
        case SQLITE_FLOAT: sqlite3_snprintf(int(sizeof buffer), buffer, "%!.15g", x.real); break;
        default: return {};
        }
        std::string& t = text_[size_t(c)];
        t = buffer;
        return QByteArrayView(t.data(), qsizetype(t.size()));
    }
    double number(int c) const override
    {
        const Cell& x = cells_[c];
        if (x.type != SQLITE_TEXT && x.type != SQLITE_BLOB)
            return x.real;
        const std::string t(batch_->bytes.constData() + x.at, size_t(x.size));
        return std::strtod(t.c_str(), nullptr);
    }

private:
    const Batch* batch_ = nullptr;
    const Cell* cells_ = nullptr;
    mutable std::vector<std::string> text_;
};

}  // namespace

namespace {

// Steps `st`, standing on a row already served, on to its end on a thread
// of its own, serving the rows to onRow here, in order, copied out.
int readAhead(sqlite3_stmt* st, const std::function<int(const BulkRow&)>& onRow, int& rc)
{
    const int columns = sqlite3_column_count(st);
    std::mutex m;
    std::condition_variable changed;
    std::deque<Batch> full, empty;
    bool stop = false, ended = false;
    int last = SQLITE_DONE;
    std::thread reader([&] {
        for (;;) {
            Batch b;
            {
                std::unique_lock lock(m);
                changed.wait(lock, [&] { return stop || full.size() < kBatchesAhead; });
                if (stop)
                    break;
                if (!empty.empty()) {
                    b = std::move(empty.front());
                    empty.pop_front();
                }
            }
            b.bytes.clear();
            b.cells.clear();
            b.rows = 0;
            int r = SQLITE_ROW;
            // The connection's lock held for the batch: the calls inside take
            // it again at no cost instead of each taking it anew.
            sqlite3_mutex* held = sqlite3_db_mutex(sqlite3_db_handle(st));
            sqlite3_mutex_enter(held);
            while (b.rows < kRowsPerBatch && (r = sqlite3_step(st)) == SQLITE_ROW)
                copyRow(st, columns, b);
            sqlite3_mutex_leave(held);
            std::lock_guard lock(m);
            if (b.rows > 0)
                full.push_back(std::move(b));
            if (r != SQLITE_ROW) {
                last = r;
                ended = true;
            }
            changed.notify_all();
            if (ended)
                break;
        }
    });
    CopiedRow row(columns);
    int status = VmxNotFound;
    for (;;) {
        Batch b;
        {
            std::unique_lock lock(m);
            changed.wait(lock, [&] { return !full.empty() || ended; });
            if (full.empty())
                break;
            b = std::move(full.front());
            full.pop_front();
        }
        changed.notify_all();
        for (int i = 0; i < b.rows && status == VmxNotFound; ++i) {
            row.standOn(b, i, columns);
            status = onRow(row);
        }
        std::lock_guard lock(m);
        empty.push_back(std::move(b));
        if (status != VmxNotFound) {
            stop = true;
            changed.notify_all();
            break;
        }
    }
    reader.join();
    rc = status != VmxNotFound ? SQLITE_ROW : last;
    return status;
}

}  // namespace

int serveRows(sqlite3_stmt* st, bool mayReadAhead, const BulkRow& row,
              const std::function<int(const BulkRow&)>& onRow, int& rc)
{
    // The time the caller takes with the first rows, against the whole.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::duration caller{};
    int served = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const bool timed = served < kReadAheadAfter;
        const Clock::time_point before = timed ? Clock::now() : Clock::time_point();
        const int status = onRow(row);
        if (status != VmxNotFound)
            return status;
        if (timed)
            caller += Clock::now() - before;
        // A caller that passes over most rows quickly reads them here, only
        // the fields it looks at. So does one writing this very archive
        // between the rows (its transaction opened since the read began):
        // its writes and the reader would take the connection in turns, the
        // rows copied out for nothing and read far ahead of their rewrite.
        if (++served == kReadAheadAfter && mayReadAhead && sqlite3_threadsafe() == 1 &&
            sqlite3_get_autocommit(sqlite3_db_handle(st)) && caller * 2 >= Clock::now() - start)
            return readAhead(st, onRow, rc);
    }
    return VmxNotFound;
}

}  // namespace lumera::engine
