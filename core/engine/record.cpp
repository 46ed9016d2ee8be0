#include "core/engine/record.h"

#include <cstring>

namespace lumera {

const FieldDesc* RecordType::fieldByNumber(int n) const
{
    for (const FieldDesc& f : fields)
        if (f.number == n)
            return &f;
    return nullptr;
}

const FieldDesc* RecordType::fieldByName(const QString& n) const
{
    for (const FieldDesc& f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

namespace {

template <class Fn>
void forEach(const FieldDesc& f, Fn&& fn)
{
    switch (f.kind) {
    case FieldKind::String: fn(static_cast<QString*>(nullptr)); break;
    case FieldKind::Double: fn(static_cast<double*>(nullptr)); break;
    case FieldKind::Integer: fn(static_cast<std::int16_t*>(nullptr)); break;
    case FieldKind::Long: fn(static_cast<std::int32_t*>(nullptr)); break;
    }
}

}  // namespace

void RecordType::copy(const Record& src, Record& dst) const
{
    if (&src == &dst)
        return;
    for (const FieldDesc& f : fields) {
        forEach(f, [&](auto* tag) {
            using T = std::remove_pointer_t<decltype(tag)>;
            const T* s = f.at<T>(src);
            T* d = f.at<T>(dst);
            for (int i = 0; i < f.count; ++i)
                d[i] = s[i];
        });
    }
}

void RecordType::clear(Record& r) const
{
    for (const FieldDesc& f : fields) {
        forEach(f, [&](auto* tag) {
            using T = std::remove_pointer_t<decltype(tag)>;
            T* d = f.at<T>(r);
            for (int i = 0; i < f.count; ++i)
                d[i] = T{};
        });
    }
}

bool RecordType::equal(const Record& a, const Record& b) const
{
    for (const FieldDesc& f : fields) {
        bool same = true;
        forEach(f, [&](auto* tag) {
            using T = std::remove_pointer_t<decltype(tag)>;
            const T* x = f.at<T>(a);
            const T* y = f.at<T>(b);
            for (int i = 0; i < f.count && same; ++i) {
                if constexpr (std::is_same_v<T, double>)
                    same = std::memcmp(&x[i], &y[i], sizeof(double)) == 0 || x[i] == y[i];
                else
                    same = x[i] == y[i];
            }
        });
        if (!same)
            return false;
    }
    return true;
}

}  // namespace lumera
