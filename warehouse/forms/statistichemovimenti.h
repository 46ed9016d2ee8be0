#pragma once
// The sold and bought statistics' windows: "Venduto per articolo"
// (STVXART), "Venduto per cliente" (STVXclix), "Acquistato per articolo"
// (STAQXART), "Acquistato per fornitore" (STAQXFOR). One window, four
// variants; after each report the fields stay and the focus goes back to
// the selection.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumera {

class CampoData;
enum class StatisticaMovimenti;

class FinestraStatisticaMovimenti : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStatisticaMovimenti(StatisticaMovimenti statistica, QWidget* parent = nullptr);

    QLineEdit* selezione() const { return selezione_; }  // a CampoArticolo or a CampoConto
    QLabel* descrizione() const { return descrizione_; }  // per article only
    CampoData* dal() const { return dal_; }
    CampoData* al() const { return al_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

private:
    void cercaArticolo();
    void stampa();

    StatisticaMovimenti statistica_;
    QLineEdit* selezione_;
    QLabel* descrizione_ = nullptr;
    CampoData* dal_;
    CampoData* al_;
    QCheckBox* anteprima_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
