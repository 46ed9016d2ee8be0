#pragma once
// Schema strings: the field list handed to the engine when an archive is
// created. "$" String, "#" Double, "%" Integer (16-bit), "&" Long (32-bit);
// "x"/"X" + width marks a secondary index on the first N characters;
// "A" + count makes an array. Commas are optional; an empty item ("xx" item
// 54) describes no field but still takes a number.

#include <QString>
#include <optional>
#include <vector>

namespace lumera {

enum class FieldKind { String, Double, Integer, Long };

struct SchemaItem {
    int number = 0;        // 1-based item position, empty items counted
    bool empty = false;    // an empty item: no field
    FieldKind kind = FieldKind::String;
    int count = 1;         // array size, 1 for a plain field
    bool isArray = false;  // written with "A"
    int indexWidth = 0;    // 0 = not indexed
    QChar indexMark;       // 'x' or 'X' when indexed
};

struct Schema {
    std::vector<SchemaItem> items;  // every item, empty ones included
    int fieldCount() const;         // items that are fields
};

// Parses a schema string; nullopt (and a reason) when it is malformed.
std::optional<Schema> parseSchema(const QString& text, QString* error = nullptr);

// Size in bytes of the record image laid out from the schema: fields in order,
// each at a multiple of min(element size, 4); String 4, Double 8, Long 4,
// Integer 2.
int recordImageSize(const Schema& schema);

}  // namespace lumera
