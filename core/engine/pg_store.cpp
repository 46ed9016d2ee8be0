// The server backend's rows: an archive is a table of the folder's schema,
// its indexes columns of their own; reads are keyset statements prepared
// once per connection, bulk reads batches of one snapshot; a scan's entries
// read ahead are served only while the archive's change count stays put,
// asked again once the writers' wait after their commits is over.

#include "core/engine/pg_internal.h"

#include "core/engine/encoding.h"

#include <cstring>

namespace lumera::engine {

namespace {

QByteArray columnList(const Meta& m)
{
    QList<QByteArray> cols{"_k", "_pk"};
    for (const StoredField& f : m.fields)
        cols << ident(f.name);
    for (const auto& [number, field] : m.indexField)
        if (number > 0)
            cols << indexColumn(number);
    return cols.join(',');
}

class PgStore final : public Store {
public:
    PgStore(PgFolder& folder, const Meta& meta, const QString& base)
        : f_(folder), meta_(meta), name_(tableOf(base)), table_(folder.schema() + "." + ident(QString::fromUtf8(name_))),
          cols_(columnList(meta)), changesSql_("SELECT n FROM " + folder.schema() + ".lumera_changes WHERE archive=$1")
    {
    }

    int changeCount(std::uint64_t& count) override
    {
        Params p;
        p.text(name_);
        Result r;
        if (int st = f_.execPrepared(changesSql_, p, r); st != VmxOk)
            return st;
        count = r.rows() == 0 ? 0 : std::uint64_t(r.integer(0, 0));
        return VmxOk;
    }
    // A little less than writers wait: clocks of two machines may drift.
    std::int64_t aheadLeaseNs() const override { return kWriterWaitNs * 9 / 10; }

    int find(int index, const QByteArray& key, Hit& hit, Record& rec) override
    {
        Params p;
        p.text(key);
        return one(readSql(index, FindStmt), p, index, hit, rec);
    }

    int previous(int index, const Pos& pos, Hit& hit, Record& rec) override
    {
        Params p;
        bindPosition(p, index, pos);
        return one(readSql(index, pos.kind == Pos::End ? PrevEnd : pos.kind == Pos::On ? PrevOn : PrevGap), p, index,
                   hit, rec);
    }

    int next(int index, const Pos& pos, int limit, std::vector<AheadRow>& rows) override
    {
        Params p;
        bindPosition(p, index, pos);
        p.text(QByteArray::number(limit));
        Result r;
        const int st =
            f_.execPrepared(readSql(index, pos.kind == Pos::Start ? NextStart : pos.kind == Pos::On ? NextOn : NextGap),
                            p, r);
        if (st != VmxOk) {
            rows.clear();
            return st;
        }
        const int n = r.rows();
        rows.resize(size_t(n));
        const int ic = indexColumnPos(meta_, index);
        for (int i = 0; i < n; ++i) {
            AheadRow& row = rows[size_t(i)];
            readHit(r, i, index, ic, row);
            row.cells.resize(meta_.fields.size());
            for (size_t c = 0; c < meta_.fields.size(); ++c) {
                const StoredField& sf = meta_.fields[c];
                const int col = 2 + int(c);
                Cell& cell = row.cells[c];
                if (sf.isArray)
                    cell.blob = r.blob(i, col);
                else if (sf.kind == FieldKind::String)
                    cell.s = r.text(i, col);
                else if (sf.kind == FieldKind::Double)
                    cell.d = r.real(i, col);
                else
                    cell.i = r.integer(i, col);
            }
        }
        return VmxOk;
    }

    int bulk(int index, const QByteArray* from, const QByteArray* after, const std::vector<int>& fields,
             const std::vector<BulkFilter>& filter, const std::function<int(const BulkRow&)>& onRow) override
    {
        const QByteArray x = index == 0 ? QByteArray("_k") : indexColumn(index);
        QList<QByteArray> cols{"_pk"};
        for (int fi : fields)
            cols << ident(meta_.fields[size_t(fi)].name);
        const int keyCol = int(cols.size());
        cols << "_k" << x;  // where a batch ends: the next starts after it
        // The conditions' values only ever bound, after the batch's own.
        auto tail = [&](int param) {
            QByteArray t;
            for (const BulkFilter& c : filter) {
                QList<QByteArray> marks;
                for (size_t v = 0; v < c.values.size(); ++v)
                    marks << "$" + QByteArray::number(++param);
                const QByteArray in = ident(meta_.fields[size_t(c.field)].name) + " IN (" + marks.join(',') + ")";
                t += c.orField < 0 ? " AND " + in
                                   : " AND (" + in + " OR " + ident(meta_.fields[size_t(c.orField)].name) + " IN ("
                                         + marks.join(',') + "))";
            }
            return t + " ORDER BY " + x + ",_k LIMIT 2000";
        };
        const QByteArray head = "SELECT " + cols.join(',') + " FROM " + table_ + " WHERE ";
        const QByteArray later = head + "(" + x + ",_k)>($1,$2)" + tail(2);
        // Resuming after an entry starts as every later batch does.
        const bool resume = from && after;
        const QByteArray first = resume ? later : head + x + (from ? ">=$1" + tail(1) : " IS NOT NULL" + tail(0));
        struct Current final : BulkRow {
            const Result* r = nullptr;
            int row = 0;
            QByteArrayView bytes(int c) const override
            {
                return QByteArrayView(PQgetvalue(r->r, row, c), PQgetlength(r->r, row, c));
            }
            double number(int c) const override { return r->real(row, c); }
            QByteArrayView blob(int c, QByteArray& scratch) const override
            {
                scratch = r->blob(row, c);
                return scratch;
            }
        } current;
        // One state of the archive for every batch: a snapshot of its own
        // outside a unit, the unit's own transaction inside it.
        const bool own = !f_.inTxn();
        if (own)
            if (int st = f_.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); st != VmxOk)
                return st;
        int status = VmxNotFound;
        QByteArray lastK, lastX;
        for (bool firstBatch = true; status == VmxNotFound; firstBatch = false) {
            Params p;
            if (firstBatch && resume) {
                p.text(*from);
                p.text(*after);
            } else if (firstBatch) {
                if (from)
                    p.text(*from);
            } else {
                p.text(lastX);
                p.text(lastK);
            }
            for (const BulkFilter& c : filter)
                for (const SqlValue& v : c.values)
                    p.value(v);
            Result r;
            if (int st = f_.execPrepared(firstBatch ? first : later, p, r); st != VmxOk) {
                status = st;
                break;
            }
            current.r = &r;
            for (int i = 0; status == VmxNotFound && i < r.rows(); ++i) {
                current.row = i;
                status = onRow(current);
            }
            if (r.rows() < 2000)
                break;
            lastK = r.bytes(r.rows() - 1, keyCol);
            lastX = r.bytes(r.rows() - 1, keyCol + 1);
        }
        if (own)
            f_.exec("COMMIT");
        return status;
    }

    int put(WriteKind kind, const Row& row) override
    {
        Params p;
        for (const SqlValue& v : row) {
            // A text goes to the server as far as its first NUL: never cut.
            if (v.kind == SqlValue::Text && v.bytes.contains('\0'))
                return VmxBadValue;
            p.value(v);
        }
        return write(writeSql(kind), p, kind == WriteKind::Insert ? VmxDuplicate : kind == WriteKind::Update ? VmxNoKey : VmxOk);
    }

    int remove(const QByteArray& sortKey) override
    {
        Params p;
        p.text(sortKey);
        return write("DELETE FROM " + table_ + " WHERE _k=$1", p, VmxNoKey);
    }

    int update(const QByteArray& sortKey, const std::vector<int>& columns, const Row& values) override
    {
        Params p;
        SqlValue k;
        k.kind = SqlValue::Text;
        k.bytes = sortKey;
        p.value(k);
        for (const SqlValue& v : values) {
            if (v.kind == SqlValue::Text && v.bytes.contains('\0'))
                return VmxBadValue;
            p.value(v);
        }
        QByteArray& sql = updates_[columns];
        if (sql.isEmpty()) {
            const QList<QByteArray> names = cols_.split(',');
            QList<QByteArray> sets;
            for (size_t c = 0; c < columns.size(); ++c)
                sets << names[columns[c]] + "=$" + QByteArray::number(qsizetype(c) + 2);
            sql = "UPDATE " + table_ + " SET " + sets.join(',') + " WHERE _k=$1";
        }
        return write(sql, p, VmxNoKey);
    }

    int begin() override { return f_.begin(); }
    int commit() override { return f_.commit(); }
    void rollback() override { f_.rollback(); }
    bool inTransaction() const override { return f_.inTxn(); }

    // The unit is the server's transaction: no commit log.
    int readImage(const QByteArray&, std::optional<Row>&) override { return VmxSystemError; }
    int applyImage(const QByteArray&, const Image&) override { return VmxSystemError; }
    int readUnitSeq(std::int64_t& seq) override
    {
        seq = 0;
        return VmxOk;
    }
    int writeUnitSeq(std::int64_t) override { return VmxOk; }
    int checkpoint() override { return VmxOk; }

private:
    enum Kind { FindStmt, NextStart, NextOn, NextGap, PrevEnd, PrevOn, PrevGap };

    // A write outside a unit is a transaction of its own; either way its
    // commit counts a change of the archive.
    int write(const QByteArray& sql, Params& p, int noRowStatus)
    {
        return f_.transaction(
            [&] {
                f_.changing(name_);
                Result r;
                int st = f_.execPrepared(sql, p, r);
                if (st == VmxOk && noRowStatus != VmxOk && std::strcmp(PQcmdTuples(r.r), "0") == 0)
                    st = noRowStatus;
                return st;
            },
            noRowStatus);
    }

    static void bindPosition(Params& p, int index, const Pos& pos)
    {
        if (pos.kind == Pos::On) {
            if (index == 0) {
                p.text(pos.k);
            } else {
                p.text(pos.idx);
                p.text(pos.k);
            }
        } else if (pos.kind == Pos::Gap) {
            p.text(pos.idx);
        }
    }

    void readHit(const Result& r, int row, int index, int indexCol, Hit& hit) const
    {
        hit.k = r.bytes(row, 0);
        hit.pk = r.text(row, 1);
        if (index == 0) {
            hit.idx = hit.k;
            hit.iv = hit.pk;
        } else {
            hit.idx = r.bytes(row, indexCol);
            hit.iv = r.text(row, indexCol);
        }
    }

    int one(const QByteArray& sql, Params& p, int index, Hit& hit, Record& rec)
    {
        Result r;
        if (int st = f_.execPrepared(sql, p, r); st != VmxOk)
            return st;
        if (r.rows() == 0)
            return VmxNotFound;
        readHit(r, 0, index, indexColumnPos(meta_, index), hit);
        const RecordType& t = rec.recordType();
        int col = 2;
        for (const FieldDesc& fd : t.fields) {
            if (fd.isArray) {
                const QByteArray b = r.blob(0, col);
                unpackArray(fd, b.constData(), int(b.size()), rec);
            } else {
                switch (fd.kind) {
                case FieldKind::String: *fd.at<QString>(rec) = r.text(0, col); break;
                case FieldKind::Double: *fd.at<double>(rec) = r.real(0, col); break;
                case FieldKind::Integer: *fd.at<std::int16_t>(rec) = std::int16_t(r.integer(0, col)); break;
                case FieldKind::Long: *fd.at<std::int32_t>(rec) = std::int32_t(r.integer(0, col)); break;
                }
            }
            ++col;
        }
        return VmxOk;
    }

    // Keyset reads: the same statements as on a file, with the key columns
    // compared byte-wise ("C") so that the order is the same.
    QByteArray readSql(int index, Kind kind)
    {
        auto& slot = reads_[index * 8 + kind];
        if (!slot.isEmpty())
            return slot;
        const QByteArray base = "SELECT " + cols_ + " FROM " + table_ + " ";
        QByteArray where;
        if (index == 0) {
            const QByteArray asc = " ORDER BY _k LIMIT $";
            const QByteArray desc = " ORDER BY _k DESC LIMIT 1";
            switch (kind) {
            case FindStmt: where = "WHERE _k=$1 LIMIT 1"; break;
            case NextStart: where = asc + "1"; break;
            case NextOn: where = "WHERE _k>$1" + asc + "2"; break;
            case NextGap: where = "WHERE _k>=$1" + asc + "2"; break;
            case PrevEnd: where = desc; break;
            case PrevOn:
            case PrevGap: where = "WHERE _k<$1" + desc; break;
            }
        } else {
            const QByteArray x = indexColumn(index);
            const QByteArray asc = " ORDER BY " + x + ",_k LIMIT $";
            const QByteArray desc = " ORDER BY " + x + " DESC,_k DESC LIMIT 1";
            const QByteArray notNull = " AND " + x + " IS NOT NULL";
            switch (kind) {
            case FindStmt: where = "WHERE " + x + "=$1 ORDER BY " + x + ",_k LIMIT 1"; break;
            case NextStart: where = "WHERE " + x + " IS NOT NULL" + asc + "1"; break;
            case NextOn: where = "WHERE (" + x + ",_k)>($1,$2)" + notNull + asc + "3"; break;
            case NextGap: where = "WHERE " + x + ">=$1" + asc + "2"; break;
            case PrevEnd: where = "WHERE " + x + " IS NOT NULL" + desc; break;
            case PrevOn: where = "WHERE (" + x + ",_k)<($1,$2)" + notNull + desc; break;
            case PrevGap: where = "WHERE " + x + "<$1" + desc; break;
            }
        }
        slot = base + where;
        return slot;
    }

    QByteArray writeSql(WriteKind kind)
    {
        QByteArray& slot = writes_[int(kind)];
        if (!slot.isEmpty())
            return slot;
        const QList<QByteArray> names = cols_.split(',');
        QList<QByteArray> marks, sets, excluded;
        for (int i = 0; i < names.size(); ++i) {
            marks << "$" + QByteArray::number(i + 1);
            if (i > 0) {
                sets << names[i] + "=$" + QByteArray::number(i + 1);
                excluded << names[i] + "=EXCLUDED." + names[i];
            }
        }
        const QByteArray insert = "INSERT INTO " + table_ + "(" + cols_ + ") VALUES(" + marks.join(',') + ")";
        switch (kind) {
        case WriteKind::Insert: slot = insert + " ON CONFLICT (_k) DO NOTHING"; break;
        case WriteKind::Replace: slot = insert + " ON CONFLICT (_k) DO UPDATE SET " + excluded.join(','); break;
        case WriteKind::Update: slot = "UPDATE " + table_ + " SET " + sets.join(',') + " WHERE _k=$1"; break;
        }
        return slot;
    }

    PgFolder& f_;
    const Meta& meta_;
    QByteArray name_;
    QByteArray table_;
    QByteArray cols_;
    QByteArray changesSql_;
    std::map<int, QByteArray> reads_;
    QByteArray writes_[3];
    std::map<std::vector<int>, QByteArray> updates_;  // rewrites of chosen columns
};

}  // namespace

std::unique_ptr<Store> makeServerStore(PgFolder& folder, const Meta& meta, const QString& base)
{
    return std::make_unique<PgStore>(folder, meta, base);
}

}  // namespace lumera::engine
