#pragma once
// The sold and bought statistics' windows: "Venduto per articolo"
// (STVXART), "Venduto per cliente" (STVXclix), "Acquistato per articolo"
// (STAQXART), "Acquistato per fornitore" (STAQXFOR). One window, four
// variants; after each report the fields stay and the focus goes back to
// the selection.

#include "warehouse/forms/finestrastatistica.h"

class QLabel;

namespace lumera {

enum class StatisticaMovimenti;

class FinestraStatisticaMovimenti : public FinestraStatistica {
    Q_OBJECT
public:
    explicit FinestraStatisticaMovimenti(StatisticaMovimenti statistica, QWidget* parent = nullptr);

    QLabel* descrizione() const { return descrizione_; }  // per article only

private:
    void stampa() override;

    StatisticaMovimenti statistica_;
    QLabel* descrizione_ = nullptr;
};

}  // namespace lumera
