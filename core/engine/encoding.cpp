// Key and row encoding of the archives.

#include "core/engine/encoding.h"

#include "core/engine/store.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace lumera::engine {

namespace {

// Counter keys (" 9", " 10") walk in number order; anything else after them.
QString numericForm(const QString& k)
{
    const QString t = k.trimmed();
    bool ok = !t.isEmpty() && t.size() <= 18;
    for (int i = 0; ok && i < t.size(); ++i)
        ok = t[i].isDigit() || (i == 0 && (t[i] == u'-' || t[i] == u'+') && t.size() > 1);
    if (!ok)
        return QStringLiteral("2") + k;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("2") + k;
    if (v >= 0)
        return QStringLiteral("1") + QStringLiteral("%1").arg(v, 19, 10, QLatin1Char('0'));
    const qint64 c = std::numeric_limits<qint64>::max() + v;  // larger for smaller values
    return QStringLiteral("0") + QStringLiteral("%1").arg(c, 19, 10, QLatin1Char('0'));
}

// Array columns: numbers packed little-endian, strings as length-prefixed
// UTF-8; trailing empty elements left out.
template <class T>
QByteArray packNumbers(const T* v, int count)
{
    int n = count;
    while (n > 0 && v[n - 1] == T{})
        --n;
    QByteArray out;
    out.resize(qsizetype(n) * qsizetype(sizeof(T)));
    for (int i = 0; i < n; ++i) {
        T x = v[i];
        if constexpr (std::is_same_v<T, double>)
            if (x == 0.0)
                x = 0.0;  // no negative zero
        std::memcpy(out.data() + qsizetype(i) * qsizetype(sizeof(T)), &x, sizeof(T));
    }
    return out;
}

template <class T>
void unpackNumbers(const char* p, int bytes, T* v, int count)
{
    const int n = std::min(count, bytes / int(sizeof(T)));
    for (int i = 0; i < n; ++i)
        std::memcpy(&v[i], p + qsizetype(i) * qsizetype(sizeof(T)), sizeof(T));
    for (int i = n; i < count; ++i)
        v[i] = T{};
}

QByteArray packStrings(const QString* v, int count)
{
    int n = count;
    while (n > 0 && v[n - 1].isEmpty())
        --n;
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        const QByteArray u = v[i].toUtf8();
        std::uint32_t len = std::uint32_t(u.size());
        do {  // varint
            char b = char(len & 0x7f);
            len >>= 7;
            if (len)
                b = char(b | 0x80);
            out.append(b);
        } while (len);
        out.append(u);
    }
    return out;
}

void unpackStrings(const char* p, int bytes, QString* v, int count)
{
    int pos = 0;
    int i = 0;
    while (i < count && pos < bytes) {
        std::uint32_t len = 0;
        int shift = 0;
        while (pos < bytes) {
            const auto b = std::uint8_t(p[pos++]);
            len |= std::uint32_t(b & 0x7f) << shift;
            shift += 7;
            if (!(b & 0x80) || shift > 28)
                break;
        }
        const int take = int(std::min<std::uint32_t>(len, std::uint32_t(bytes - pos)));
        v[i++] = QString::fromUtf8(p + pos, take);
        pos += take;
    }
    for (; i < count; ++i)
        v[i].clear();
}

}  // namespace

QString cutChars(const QString& s, int n)
{
    if (n <= 0 || s.size() <= n)
        return s;
    int units = 0;
    int chars = 0;
    while (units < s.size() && chars < n) {
        units += (s[units].isHighSurrogate() && units + 1 < s.size()) ? 2 : 1;
        ++chars;
    }
    return s.left(units);
}

QString keyForm(const QString& s, int width)
{
    QString k = cutChars(s, width);
    int end = int(k.size());
    while (end > 0 && k[end - 1] == u' ')
        --end;
    k.truncate(end);
    return k;
}

QString primarySort(const Meta& m, const QString& key)
{
    const QString k = keyForm(key, m.keyLength);
    return m.numericKeyOrder ? numericForm(k) : k;
}

// The record type must be the archive's: same name and the same fields.
bool verifyType(Archive& a, const RecordType& t)
{
    for (const RecordType* v : a.verified)
        if (v == &t)
            return true;
    if (t.name != a.meta.typeName || t.fields.size() != a.meta.fields.size())
        return false;
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldDesc& f = t.fields[i];
        const StoredField& s = a.meta.fields[i];
        if (f.name != s.name || f.kind != s.kind || f.count != s.count || f.isArray != s.isArray)
            return false;
    }
    a.verified.push_back(&t);
    return true;
}

namespace {

// One field of a record as its column holds it; VmxBadValue for a value the
// archive cannot hold.
int encodeField(const FieldDesc& f, const Record& rec, SqlValue& c)
{
    if (f.isArray) {
        c.kind = SqlValue::Blob;
        switch (f.kind) {
        case FieldKind::String: c.bytes = packStrings(f.at<QString>(rec), f.count); break;
        case FieldKind::Double: {
            const double* d = f.at<double>(rec);
            for (int i = 0; i < f.count; ++i)
                if (std::isnan(d[i]))
                    return VmxBadValue;
            c.bytes = packNumbers(d, f.count);
            break;
        }
        case FieldKind::Integer: c.bytes = packNumbers(f.at<std::int16_t>(rec), f.count); break;
        case FieldKind::Long: c.bytes = packNumbers(f.at<std::int32_t>(rec), f.count); break;
        }
        return VmxOk;
    }
    switch (f.kind) {
    case FieldKind::String:
        // A server keeps a text up to its first NUL: none is stored.
        if (f.at<QString>(rec)->contains(QChar(0)))
            return VmxBadValue;
        c.kind = SqlValue::Text;
        c.bytes = f.at<QString>(rec)->toUtf8();
        break;
    case FieldKind::Double:
        c.kind = SqlValue::Real;
        c.d = *f.at<double>(rec);
        if (std::isnan(c.d))
            return VmxBadValue;
        break;
    case FieldKind::Integer:
        c.kind = SqlValue::Int;
        c.i = *f.at<std::int16_t>(rec);
        break;
    case FieldKind::Long:
        c.kind = SqlValue::Int;
        c.i = *f.at<std::int32_t>(rec);
        break;
    }
    return VmxOk;
}

// The index column of a text field: its value cut to the index's width,
// none (out of the index) for a zero-length value.
void encodeIndex(const Meta& m, int field, const RecordType& t, const Record& rec, SqlValue& c)
{
    const QString& s = *t.fields[size_t(field)].at<QString>(rec);
    if (!s.isEmpty()) {  // only a zero-length value leaves the index
        c.kind = SqlValue::Text;
        c.bytes = keyForm(s, m.fields[size_t(field)].indexWidth).toUtf8();
    }
}

}  // namespace

// Record -> full row; VmxBadValue for a value the archive cannot hold.
int buildRow(const Archive& a, const QString& key, const Record& rec, Row& row)
{
    const Meta& m = a.meta;
    const RecordType& t = rec.recordType();
    row.clear();
    if (key.contains(QChar(0)))
        return VmxBadValue;
    row.reserve(size_t(a.columnCount()));
    SqlValue v;
    v.kind = SqlValue::Text;
    v.bytes = primarySort(m, key).toUtf8();
    row.push_back(v);
    v.bytes = cutChars(key, m.keyLength).toUtf8();
    row.push_back(v);
    for (const FieldDesc& f : t.fields) {
        SqlValue& c = row.emplace_back();
        if (int st = encodeField(f, rec, c); st != VmxOk)
            return st;
    }
    for (const auto& [number, field] : m.indexField) {
        if (number == 0)
            continue;
        encodeIndex(m, field, t, rec, row.emplace_back());
    }
    return VmxOk;
}

int buildColumns(const Archive& a, const QString& key, const Record& rec, const std::vector<ColumnSource>& columns,
                 QByteArray& sortKey, Row& values)
{
    const Meta& m = a.meta;
    const RecordType& t = rec.recordType();
    if (key.contains(QChar(0)))
        return VmxBadValue;
    sortKey = primarySort(m, key).toUtf8();
    values.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        SqlValue& c = values[i];
        c = SqlValue{};
        const ColumnSource& src = columns[i];
        if (src.index) {
            encodeIndex(m, src.field, t, rec, c);
        } else if (int st = encodeField(t.fields[size_t(src.field)], rec, c); st != VmxOk) {
            return st;
        }
    }
    return VmxOk;
}

void unpackArray(const FieldDesc& f, const char* p, int bytes, Record& rec)
{
    switch (f.kind) {
    case FieldKind::String: unpackStrings(p, bytes, f.at<QString>(rec), f.count); break;
    case FieldKind::Double: unpackNumbers(p, bytes, f.at<double>(rec), f.count); break;
    case FieldKind::Integer: unpackNumbers(p, bytes, f.at<std::int16_t>(rec), f.count); break;
    case FieldKind::Long: unpackNumbers(p, bytes, f.at<std::int32_t>(rec), f.count); break;
    }
}

int indexColumnPos(const Meta& m, int number)
{
    if (number == 0)
        return 1;
    int pos = 2 + int(m.fields.size());
    for (const auto& [n, field] : m.indexField) {
        if (n == 0)
            continue;
        if (n == number)
            return pos;
        ++pos;
    }
    return -1;
}

void fillRecord(const AheadRow& row, Record& rec)
{
    const RecordType& t = rec.recordType();
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldDesc& f = t.fields[i];
        const Cell& c = row.cells[i];
        if (f.isArray) {
            unpackArray(f, c.blob.constData(), int(c.blob.size()), rec);
            continue;
        }
        switch (f.kind) {
        case FieldKind::String: *f.at<QString>(rec) = c.s; break;
        case FieldKind::Double: *f.at<double>(rec) = c.d; break;
        case FieldKind::Integer: *f.at<std::int16_t>(rec) = std::int16_t(c.i); break;
        case FieldKind::Long: *f.at<std::int32_t>(rec) = std::int32_t(c.i); break;
        }
    }
}

void Image::addColumns(const std::vector<int>& cols, const Row& values)
{
    if (kind == Whole) {
        if (row.size() <= size_t(cols.back()))
            row.resize(size_t(cols.back()) + 1);
        for (size_t i = 0; i < cols.size(); ++i)
            row[size_t(cols[i])] = values[i];
        return;
    }
    if (columns.empty()) {
        columns = cols;
        row = values;
        return;
    }
    // Both sorted: the union, the later value where both name a column.
    std::vector<int> all;
    Row merged;
    all.reserve(columns.size() + cols.size());
    merged.reserve(columns.size() + cols.size());
    size_t i = 0, j = 0;
    while (i < columns.size() || j < cols.size()) {
        if (j == cols.size() || (i < columns.size() && columns[i] < cols[j])) {
            all.push_back(columns[i]);
            merged.push_back(std::move(row[i++]));
        } else {
            if (i < columns.size() && columns[i] == cols[j])
                ++i;
            all.push_back(cols[j]);
            merged.push_back(values[j++]);
        }
    }
    columns = std::move(all);
    row = std::move(merged);
}

}  // namespace lumera::engine
