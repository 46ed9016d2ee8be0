// The records' tree of an archive file read page by page through SQLite's
// own handle of the file (its pages as they stand, no descriptor of ours):
// the page of every record, and the pages that fail a check of their own.
// The table is WITHOUT ROWID: one index tree whose interior pages hold
// records too.

#include "core/engine/record_tree.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace lumera::engine {

namespace {

constexpr int kMaxDepth = 40;

std::uint32_t be32(const unsigned char* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
int be16(const unsigned char* p) { return p[0] << 8 | p[1]; }

// A varint of SQLite's format; its length, 0 when it runs past `end`.
int varint(const unsigned char* p, const unsigned char* end, std::uint64_t& v)
{
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end)
            return 0;
        if (i == 8) {
            v = (v << 8) | p[i];
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80))
            return i + 1;
    }
    return 0;
}

class PageFile {
public:
    bool open(sqlite3* db)
    {
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f_) != SQLITE_OK || !f_ || !f_->pMethods)
            return false;
        unsigned char h[100];
        if (f_->pMethods->xRead(f_, h, 100, 0) != SQLITE_OK)
            return false;
        int size = be16(h + 16);
        if (size == 1)
            size = 65536;
        if (size < 512 || size > 65536 || (size & (size - 1)) != 0)
            return false;
        pageSize = size;
        usable = size - h[20];
        sqlite3_int64 bytes = 0;
        if (usable < 480 || f_->pMethods->xFileSize(f_, &bytes) != SQLITE_OK)
            return false;
        pageCount = bytes / size;
        return true;
    }
    // A page of the file; false beyond its end or when it cannot be read.
    bool read(std::int64_t page, QByteArray& out) const
    {
        if (page < 1 || page > pageCount)
            return false;
        out.resize(pageSize);
        return f_->pMethods->xRead(f_, out.data(), pageSize, (page - 1) * pageSize) == SQLITE_OK;
    }

    int pageSize = 0;
    int usable = 0;
    std::int64_t pageCount = 0;

private:
    sqlite3_file* f_ = nullptr;
};

// The payload of a cell at `off` (with its overflow chain) and, on an
// interior page, its left child; `localEnd` where the cell ends on the page.
bool cellPayload(const PageFile& pf, const QByteArray& page, int off, bool interior, std::uint32_t& child,
                 QByteArray& payload, int& localEnd)
{
    const auto* b = reinterpret_cast<const unsigned char*>(page.constData());
    const unsigned char* end = b + pf.usable;
    const unsigned char* p = b + off;
    if (interior) {
        if (p + 4 > end)
            return false;
        child = be32(p);
        p += 4;
    }
    std::uint64_t size = 0;
    const int n = varint(p, end, size);
    if (n == 0 || size > (std::uint64_t(1) << 30))
        return false;
    p += n;
    const std::int64_t u = pf.usable, total = std::int64_t(size);
    const std::int64_t maxLocal = (u - 12) * 64 / 255 - 23, minLocal = (u - 12) * 32 / 255 - 23;
    std::int64_t local = total;
    if (total > maxLocal) {
        const std::int64_t k = minLocal + (total - minLocal) % (u - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    if (p + local > end)
        return false;
    payload = QByteArray(reinterpret_cast<const char*>(p), qsizetype(local));
    p += local;
    if (local < total) {
        if (p + 4 > end)
            return false;
        std::uint32_t next = be32(p);
        p += 4;
        std::set<std::uint32_t> seen;
        QByteArray over;
        while (payload.size() < total) {
            if (next < 2 || next > pf.pageCount || !seen.insert(next).second || !pf.read(next, over))
                return false;
            const auto* o = reinterpret_cast<const unsigned char*>(over.constData());
            next = be32(o);
            payload.append(reinterpret_cast<const char*>(o) + 4, qsizetype(std::min<std::int64_t>(u - 4, total - payload.size())));
        }
        if (next != 0)
            return false;
    }
    localEnd = int(p - b);
    return true;
}

// A record's columns; false when its header and body disagree or it is not
// `columns` wide.
bool decodeRecord(const QByteArray& payload, int columns, Row& row)
{
    const auto* b = reinterpret_cast<const unsigned char*>(payload.constData());
    const unsigned char* end = b + payload.size();
    std::uint64_t headerSize = 0;
    const int n = varint(b, end, headerSize);
    if (n == 0 || headerSize < std::uint64_t(n) || headerSize > std::uint64_t(payload.size()))
        return false;
    const unsigned char* h = b + n;
    const unsigned char* headerEnd = b + headerSize;
    const unsigned char* body = headerEnd;
    row.clear();
    while (h < headerEnd) {
        std::uint64_t t = 0;
        const int m = varint(h, headerEnd, t);
        if (m == 0 || t == 10 || t == 11)
            return false;
        h += m;
        static const int intSize[] = {0, 1, 2, 3, 4, 6, 8};
        std::uint64_t len = t <= 6 ? std::uint64_t(intSize[t]) : t == 7 ? 8 : t < 12 ? 0 : (t - 12) / 2;
        if (len > std::uint64_t(end - body))
            return false;
        SqlValue v;
        if (t >= 1 && t <= 6) {
            std::int64_t x = (body[0] & 0x80) ? -1 : 0;
            for (std::uint64_t i = 0; i < len; ++i)
                x = std::int64_t(std::uint64_t(x) << 8 | body[i]);
            v.kind = SqlValue::Int;
            v.i = x;
        } else if (t == 7) {
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = bits << 8 | body[i];
            v.kind = SqlValue::Real;
            std::memcpy(&v.d, &bits, 8);
        } else if (t == 8 || t == 9) {
            v.kind = SqlValue::Int;
            v.i = t == 9;
        } else if (t >= 12) {
            v.kind = (t & 1) ? SqlValue::Text : SqlValue::Blob;
            v.bytes = QByteArray(reinterpret_cast<const char*>(body), qsizetype(len));
        }
        body += len;
        row.push_back(std::move(v));
    }
    return body == end && int(row.size()) == columns;
}

// One page's cells in order: left child (interior), record (decoded or not)
// and whether the page itself holds together.
struct PageCells {
    bool interior = false;
    bool sound = true;
    bool readable = false;  // its header and cell pointers can be followed
    std::uint32_t right = 0;
    struct Cell {
        std::uint32_t child = 0;
        bool decoded = false;
        Row row;
    };
    std::vector<Cell> cells;
};

PageCells parsePage(const PageFile& pf, std::int64_t number, int columns)
{
    PageCells out;
    QByteArray page;
    if (!pf.read(number, page)) {
        out.sound = false;
        return out;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(page.constData());
    const int at = number == 1 ? 100 : 0;
    const int type = b[at];
    if (type != 0x02 && type != 0x0a) {
        out.sound = false;
        return out;
    }
    out.interior = type == 0x02;
    const int header = out.interior ? 12 : 8;
    const int count = be16(b + at + 3);
    int content = be16(b + at + 5);
    if (content == 0)
        content = 65536;
    const int pointers = at + header + 2 * count;
    if (pointers > pf.usable || content < pointers || content > pf.usable) {
        out.sound = false;
        return out;
    }
    out.readable = true;
    if (out.interior)
        out.right = be32(b + at + 8);
    std::vector<std::pair<int, int>> spans;
    for (int i = 0; i < count; ++i) {
        PageCells::Cell c;
        const int off = be16(b + at + header + 2 * i);
        QByteArray payload;
        int localEnd = 0;
        if (off < content || off >= pf.usable || !cellPayload(pf, page, off, out.interior, c.child, payload, localEnd)) {
            out.sound = false;
        } else {
            spans.emplace_back(off, localEnd);
            c.decoded = decodeRecord(payload, columns, c.row);
            out.sound = out.sound && c.decoded;
        }
        out.cells.push_back(std::move(c));
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            out.sound = false;  // two cells on the same bytes
    return out;
}

class Walk {
public:
    Walk(const PageFile& pf, int columns, RecordTree& out) : pf_(pf), columns_(columns), out_(out) {}

    // The subtree under `page`; false when the page cannot be reached as
    // a page of this tree (its parent then fails).
    bool visit(std::int64_t page, int depth)
    {
        if (depth > kMaxDepth || page < 1 || page > pf_.pageCount || !out_.pages.insert(int(page)).second)
            return false;
        const PageCells p = parsePage(pf_, page, columns_);
        if (!p.sound)
            out_.failed.insert(int(page));
        if (!p.readable)
            return true;
        for (const PageCells::Cell& c : p.cells) {
            if (p.interior && !visit(c.child, depth + 1))
                out_.failed.insert(int(page));
            take(int(page), c);
        }
        if (p.interior && !visit(p.right, depth + 1))
            out_.failed.insert(int(page));
        return true;
    }

private:
    void take(int page, const PageCells::Cell& c)
    {
        out_.pageOfOrdinal.push_back(page);
        if (!c.decoded || c.row.empty() || c.row[0].kind != SqlValue::Text) {
            ++out_.undecoded;
            out_.failed.insert(page);
            return;
        }
        const QByteArray& key = c.row[0].bytes;
        if (haveLast_ && !(lastKey_ < key)) {  // out of key order: either side may be the altered one
            out_.failed.insert(page);
            out_.failed.insert(lastPage_);
        }
        out_.keys.emplace_back(key, page);
        lastKey_ = key;
        lastPage_ = page;
        haveLast_ = true;
    }

    const PageFile& pf_;
    int columns_;
    RecordTree& out_;
    QByteArray lastKey_;
    int lastPage_ = 0;
    bool haveLast_ = false;
};

}  // namespace

int RecordTree::pageOf(const QByteArray& key) const
{
    auto [from, to] = std::equal_range(keys.begin(), keys.end(), std::pair<QByteArray, int>(key, 0),
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
    if (from == to)
        return 0;
    for (auto it = from + 1; it != to; ++it)
        if (it->second != from->second)
            return -1;
    return from->second;
}

std::vector<QByteArray> RecordTree::keysOf(const std::set<int>& of) const
{
    std::vector<QByteArray> out;
    for (const auto& [key, page] : keys)
        if (of.count(page))
            out.push_back(key);
    return out;
}

int readRecordTree(sqlite3* db, int columns, RecordTree& out)
{
    out = RecordTree();
    PageFile pf;
    if (!pf.open(db))
        return VmxDamaged;
    sqlite3_stmt* q = nullptr;
    std::int64_t root = 0;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE type='table' AND name='records'", -1, &q,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        root = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    if (root < 2)
        return VmxDamaged;
    Walk(pf, columns, out).visit(root, 0);
    std::stable_sort(out.keys.begin(), out.keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return VmxOk;
}

std::vector<Row> readPageCells(sqlite3* db, int columns, int page)
{
    std::vector<Row> rows;
    PageFile pf;
    if (!pf.open(db))
        return rows;
    PageCells p = parsePage(pf, page, columns);
    for (PageCells::Cell& c : p.cells)
        if (c.decoded)
            rows.push_back(std::move(c.row));
    return rows;
}

}  // namespace lumera::engine
