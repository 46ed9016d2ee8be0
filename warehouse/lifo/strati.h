#pragma once
// The LIFO layers of an article ("lf", key the article code, one record for
// all warehouses): up to ten layers of quantity and unit price, element 1
// the oldest. The one rule every window, the computation, the print and the
// conversion to Euro value them by:
//
//   StratiLifo s = stratiDi(record);
//   Money v = s.valoreTotale();            // the exact sum of the layer values
//   RecLifo r = recordLifo(s);             // totals stored as the nearest doubles
//
// A layer's value is its quantity times its stored price taken at its exact
// binary value, brought to 0,0001 once; the totals are the exact sums, so a
// stored `valoretotale` equals the print's sum of the layers.

#include "core/money.h"
#include "core/records/warehouse.h"

#include <array>

namespace lumera {

inline constexpr int kStratiLifo = 10;

struct Strato {
    Money quantita;
    double prezzo = 0;

    bool vuoto() const { return quantita.isZero(); }
    bool operator==(const Strato&) const = default;
};

// A layer's value: quantity x price, exact, to 0,0001.
Money valoreStrato(const Strato& s);

struct StratiLifo {
    std::array<Strato, kStratiLifo + 1> strato{};  // 1..10; 0 unused

    Money quantitaTotale() const;
    Money valoreTotale() const;
    bool operator==(const StratiLifo&) const = default;
};

// The layers of a record (quantities as the nearest 0,0001).
StratiLifo stratiDi(const RecLifo& record);
// The record of the layers: element 0 empty, the totals from the layers.
RecLifo recordLifo(const StratiLifo& strati);

}  // namespace lumera
