#pragma once
// Record types are described once, as a field table; the engine's columns,
// reads, writes and the record copies all come from that table.
//
//   struct RecCt : Record {
//       QString a, b;
//       LUMERA_RECORD(RecCt)
//   };
//   const RecordType& RecCt::type() {
//       static const RecordType t = RecordTypeBuilder<RecCt>("RecCt", "ct")
//           .field("a", &RecCt::a).field("b", &RecCt::b).build();
//       return t;
//   }
//
// Field kinds follow the member types: QString String, double Double,
// qint16 Integer, qint32 Long; std::array<T, N> is an array of N elements.

#include "core/engine/schema.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumera {

class Record;

struct FieldDesc {
    QString name;          // column name, the field's name in the record type
    FieldKind kind = FieldKind::String;
    int count = 1;         // elements; 1 for a plain field
    bool isArray = false;
    int number = 0;        // schema item number (empty items counted): the index number
    std::ptrdiff_t offset = 0;  // from the Record base to the member (array: its first element)

    template <class T>
    T* at(Record& r) const { return reinterpret_cast<T*>(reinterpret_cast<char*>(&r) + offset); }
    template <class T>
    const T* at(const Record& r) const { return reinterpret_cast<const T*>(reinterpret_cast<const char*>(&r) + offset); }
};

struct RecordType {
    QString name;               // "RecPianoConti"
    QString code;               // archive code, "pc"
    std::vector<FieldDesc> fields;
    int itemCount = 0;          // items of the record's layout, empty ones counted
    // Keys are Str() of a counter (" 9", " 10"): walk them in number order,
    // not text order.
    bool numericKeyOrder = false;

    // The field whose schema item number is n (index n), or nullptr.
    const FieldDesc* fieldByNumber(int n) const;
    const FieldDesc* fieldByName(const QString& name) const;
    // Copies every field of src into dst (both of this type). No aliasing:
    // QString copies are values.
    void copy(const Record& src, Record& dst) const;
    // Sets every field to "" or 0.
    void clear(Record& r) const;
    bool equal(const Record& a, const Record& b) const;
};

class Record {
public:
    virtual ~Record() = default;
    virtual const RecordType& recordType() const = 0;
protected:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
};

#define LUMERA_RECORD(Type)                                                         \
    static const ::lumera::RecordType& type();                                     \
    const ::lumera::RecordType& recordType() const override { return type(); }

namespace detail {
template <class T> struct KindOf;
template <> struct KindOf<QString> { static constexpr FieldKind value = FieldKind::String; };
template <> struct KindOf<double> { static constexpr FieldKind value = FieldKind::Double; };
template <> struct KindOf<std::int16_t> { static constexpr FieldKind value = FieldKind::Integer; };
template <> struct KindOf<std::int32_t> { static constexpr FieldKind value = FieldKind::Long; };
}  // namespace detail

template <class R>
class RecordTypeBuilder {
public:
    RecordTypeBuilder(const QString& name, const QString& code)
    {
        t_.name = name;
        t_.code = code;
    }

    template <class T>
    RecordTypeBuilder& field(const QString& name, T R::*member)
    {
        return add(name, detail::KindOf<T>::value, 1, false, offsetOf(member));
    }

    template <class T, std::size_t N>
    RecordTypeBuilder& field(const QString& name, std::array<T, N> R::*member)
    {
        return add(name, detail::KindOf<T>::value, int(N), true, offsetOf(member));
    }

    // An item that describes no field but takes a number ("xx" item 54).
    RecordTypeBuilder& empty()
    {
        ++t_.itemCount;
        return *this;
    }

    RecordTypeBuilder& numericKeyOrder()
    {
        t_.numericKeyOrder = true;
        return *this;
    }

    RecordType build() { return t_; }

private:
    template <class M>
    static std::ptrdiff_t offsetOf(M R::*member)
    {
        static const R probe{};
        const Record& base = probe;
        return reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&base);
    }

    RecordTypeBuilder& add(const QString& name, FieldKind kind, int count, bool isArray, std::ptrdiff_t offset)
    {
        FieldDesc f;
        f.name = name;
        f.kind = kind;
        f.count = count;
        f.isArray = isArray;
        f.number = ++t_.itemCount;
        f.offset = offset;
        t_.fields.push_back(f);
        return *this;
    }

    RecordType t_;
};

}  // namespace lumera
