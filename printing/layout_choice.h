#pragma once
// The choice of a layout per document kind and currency without its window:
// the stored layout names every list offers and the name each of the 25
// lists (in the order of modulodellalista) holds for the company.

#include "printing/layouts.h"

#include <QString>
#include <QStringList>
#include <array>

namespace lumera {

inline constexpr int kPosizioneSceltaModuli = 1482;

class SceltaModuli {
public:
    // The names in key order, then record "1" of the company's "ssmod"; a
    // list whose stored name is "" or names no layout selects nothing.
    void carica();

    QStringList nomi;
    // Per list the position of its name in `nomi`, -1 for none.
    std::array<int, kListeSceltaModulo> selezione{};

    // Writes record "1" from the 25 names ("" for a list without a choice),
    // field 26 empty. After a read that failed at opening nothing is written
    // (the stored choice was never shown) and the read is reported again.
    // The status; 0 when written.
    int conferma(const std::array<QString, kListeSceltaModulo>& scelte) const;

private:
    int letto_ = 0;
};

}  // namespace lumera
