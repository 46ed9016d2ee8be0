#pragma once
// Where an archive's rows live, behind one small interface: the archive
// calls, positions and units work the same whether the rows sit in a SQLite
// file or on a server. Not for use outside core/engine.

#include "core/engine/engine_internal.h"

#include <functional>

namespace lumera::engine {

// Where a scan of one index stands.
struct Pos {
    enum Kind { Start, End, On, Gap } kind = Start;
    QByteArray idx;  // index value (secondary) or sort key (primary, Gap)
    QByteArray k;    // sort key of the entry (On)
};

// An entry as a read lands on it: its sort key and index value (as sorted)
// and the primary key and index value as written.
struct Hit {
    QByteArray k, idx;
    QString pk, iv;
};

// Entries read ahead by a scan, decoded once: serving one is a copy of
// shared strings.
struct Cell {
    QString s;
    QByteArray blob;
    double d = 0;
    std::int64_t i = 0;
};
struct AheadRow : Hit {
    std::vector<Cell> cells;
};

enum class WriteKind { Insert, Replace, Update };

// One row of a bulk read: column 0 the primary key as written, then the
// fields asked for, as stored.
class BulkRow {
public:
    virtual ~BulkRow() = default;
    virtual QByteArrayView bytes(int column) const = 0;
    virtual double number(int column) const = 0;
    // An array column's packed bytes (a store that sends them in another
    // form decodes them into `scratch`).
    virtual QByteArrayView blob(int column, QByteArray& scratch) const
    {
        (void)scratch;
        return bytes(column);
    }
};

// A bulk read's condition: the stored field at `field` (a position among
// the stored fields) holds one of `values`, never empty.
struct BulkFilter {
    int field = 0;
    std::vector<SqlValue> values;
    int orField = -1;  // or this field holds one of them
};

class Store {
public:
    virtual ~Store() = default;

    // Reads: VmxOk with the entry, VmxNotFound, or the error met. The
    // record is filled only on VmxOk.
    // The first entry whose index value (the sort key on index 0) is key.
    virtual int find(int index, const QByteArray& key, Hit& hit, Record& rec) = 0;
    // The last entry before pos (the last of all at End).
    virtual int previous(int index, const Pos& pos, Hit& hit, Record& rec) = 0;
    // Up to limit entries after pos in index order: fewer only at the end.
    virtual int next(int index, const Pos& pos, int limit, std::vector<AheadRow>& rows) = 0;
    // Where no write generation is shared between processes (a server), the
    // count of changes landed on the archive, read afresh from where they
    // land, and how long after it was asked the entries read ahead under it
    // may be served without asking again (every writer waits that long after
    // its commit before telling it done). Files: 0, and no limit (-1), the
    // folder's shared generation telling every write at once.
    virtual int changeCount(std::uint64_t& count)
    {
        count = 0;
        return VmxOk;
    }
    virtual std::int64_t aheadLeaseNs() const { return -1; }

    // The fields at `fields` (positions among the stored fields) of every
    // entry of `index` meeting every filter, in index order, from the first
    // at or after `from` (null: the first of all) or, with `after` (a sort
    // key), from the first after the entry (*from, *after), one consistent
    // state of the archive. onRow returns VmxNotFound to go on, another
    // status to stop with it; VmxNotFound at the end.
    virtual int bulk(int index, const QByteArray* from, const QByteArray* after, const std::vector<int>& fields,
                     const std::vector<BulkFilter>& filter, const std::function<int(const BulkRow&)>& onRow) = 0;

    // Writes of a full row (row[0] the sort key): VmxOk, VmxDuplicate for an
    // insert on a key that is there, VmxNoKey for an update or remove of a
    // key that is not.
    virtual int put(WriteKind kind, const Row& row) = 0;
    virtual int remove(const QByteArray& sortKey) = 0;
    // The rewrite of the columns at `columns` (sorted positions, never 0) of
    // the row under `sortKey` to `values` (one for each, in their order),
    // nothing read first: VmxOk, or VmxNoKey when there is no such row.
    virtual int update(const QByteArray& sortKey, const std::vector<int>& columns, const Row& values) = 0;

    // The archive's write transaction inside a unit.
    virtual int begin() = 0;
    virtual int commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // A unit's commits wait for syncCommitted to be durable (set outside a
    // transaction; off again once the unit ends). Where the store's commit is
    // durable by itself (a server) both do nothing.
    virtual int deferSync(bool on)
    {
        (void)on;
        return VmxOk;
    }
    virtual int syncCommitted() { return VmxOk; }
    // The synchronous level the connection stands at (tests): -1 where
    // there is none.
    virtual int synchronousLevel() { return -1; }

    // The record under a sort key as the open transaction has it (nullopt:
    // none); an image of a unit's commit log written back by recovery; and
    // the number of the last unit the archive received.
    virtual int readImage(const QByteArray& sortKey, std::optional<Row>& row) = 0;
    virtual int applyImage(const QByteArray& sortKey, const Image& image) = 0;
    virtual int readUnitSeq(std::int64_t& seq) = 0;
    virtual int writeUnitSeq(std::int64_t seq) = 0;

    // Everything committed made part of the archive's own file.
    virtual int checkpoint() = 0;

    // A standalone file of the archive at `to` (a new file): the committed
    // state of the moment, copied through the store's own connection, never
    // through a descriptor of the file beside it. VmxBadValue where the store
    // keeps no file.
    virtual int copyTo(const QByteArray& to)
    {
        (void)to;
        return VmxBadValue;
    }
};

// Column of index n's value in a full row (index 0: the primary key as written).
int indexColumnPos(const Meta& m, int number);
// Fills a record from entries read ahead.
void fillRecord(const AheadRow& row, Record& rec);

}  // namespace lumera::engine
