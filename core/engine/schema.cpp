#include "core/engine/schema.h"

#include <algorithm>

namespace lumera {

int Schema::fieldCount() const
{
    return int(std::count_if(items.begin(), items.end(), [](const SchemaItem& i) { return !i.empty; }));
}

namespace {

bool kindOf(QChar c, FieldKind& kind)
{
    switch (c.unicode()) {
    case '$': kind = FieldKind::String; return true;
    case '#': kind = FieldKind::Double; return true;
    case '%': kind = FieldKind::Integer; return true;
    case '&': kind = FieldKind::Long; return true;
    default: return false;
    }
}

// Reads the digits at pos; -1 when there are none.
int readNumber(const QString& s, int& pos)
{
    int start = pos;
    long long v = 0;
    while (pos < s.size() && s[pos].isDigit() && s[pos].unicode() < 128) {
        v = v * 10 + (s[pos].unicode() - '0');
        if (v > 100000)
            return -1;
        ++pos;
    }
    return pos == start ? -1 : int(v);
}

}  // namespace

std::optional<Schema> parseSchema(const QString& text, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<Schema> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    Schema schema;
    int pos = 0;
    const int n = int(text.size());
    bool expectItem = true;  // at the start, or right after a comma
    while (pos < n) {
        if (text[pos] == u',') {
            if (expectItem) {  // two commas in a row (or a leading one): an empty item
                SchemaItem empty;
                empty.empty = true;
                empty.number = int(schema.items.size()) + 1;
                schema.items.push_back(empty);
            }
            expectItem = true;
            ++pos;
            continue;
        }
        SchemaItem item;
        item.number = int(schema.items.size()) + 1;
        if (text[pos] == u'x' || text[pos] == u'X') {
            item.indexMark = text[pos];
            ++pos;
            item.indexWidth = readNumber(text, pos);
            if (item.indexWidth <= 0)
                return fail(QStringLiteral("index width missing at %1").arg(pos));
        }
        if (pos < n && text[pos] == u'A') {
            ++pos;
            item.count = readNumber(text, pos);
            item.isArray = true;
            if (item.count <= 0)
                return fail(QStringLiteral("array count missing at %1").arg(pos));
        }
        if (pos >= n || !kindOf(text[pos], item.kind))
            return fail(QStringLiteral("type character expected at %1").arg(pos));
        if (item.indexWidth > 0 && (item.kind != FieldKind::String || item.isArray))
            return fail(QStringLiteral("only plain strings can be indexed (item %1)").arg(item.number));
        ++pos;
        schema.items.push_back(item);
        expectItem = false;
        if (pos < n && text[pos] == u',') {
            ++pos;
            expectItem = true;
            if (pos == n) {  // a trailing comma closes one more empty item
                SchemaItem empty;
                empty.empty = true;
                empty.number = int(schema.items.size()) + 1;
                schema.items.push_back(empty);
            }
        }
    }
    if (schema.items.empty())
        return fail(QStringLiteral("empty schema"));
    return schema;
}

int recordImageSize(const Schema& schema)
{
    int offset = 0;
    for (const SchemaItem& item : schema.items) {
        if (item.empty)
            continue;
        int size = 0;
        switch (item.kind) {
        case FieldKind::String: size = 4; break;
        case FieldKind::Double: size = 8; break;
        case FieldKind::Integer: size = 2; break;
        case FieldKind::Long: size = 4; break;
        }
        const int align = std::min(size, 4);
        offset = (offset + align - 1) / align * align;
        offset += size * item.count;
    }
    return offset;
}

}  // namespace lumera
