#pragma once
// Fills every field and element of a record with values that tell fields,
// elements and records apart, through the record's field table.

#include "core/engine/record.h"

#include <QString>
#include <cstdint>

namespace lumera::test {

inline void riempiRecord(Record& r, int seme)
{
    const RecordType& t = r.recordType();
    for (const FieldDesc& f : t.fields) {
        for (int i = 0; i < f.count; ++i) {
            const int v = seme * 1000 + f.number * 7 + i;
            switch (f.kind) {
            case FieldKind::String:
                f.at<QString>(r)[i] = QStringLiteral("%1 %2.%3 à€").arg(seme).arg(f.name).arg(i);
                break;
            case FieldKind::Double: f.at<double>(r)[i] = -v - 0.25; break;
            case FieldKind::Integer: f.at<std::int16_t>(r)[i] = std::int16_t(-(v % 30000)); break;
            case FieldKind::Long: f.at<std::int32_t>(r)[i] = -v * 1000; break;
            }
        }
    }
}

}  // namespace lumera::test
