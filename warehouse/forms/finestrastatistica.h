#pragma once
// What the statistics' windows share: a selection box (or none), "Dalla
// data:" and "Alla data:", "Anteprima", "OK" and "&Annulla", in this tab
// order; after a run the dates as the run took them and the focus where the
// run says.

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace lumera {

class CampoData;

class FinestraStatistica : public QDialog {
    Q_OBJECT
public:
    QLineEdit* selezione() const { return selezione_; }  // nullptr where there is none
    CampoData* dal() const { return dal_; }
    CampoData* al() const { return al_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

protected:
    explicit FinestraStatistica(QWidget* parent);
    // The rest of the window under `campi` (the selection's row already in
    // it); OK runs `stampa`.
    void componi(QFormLayout* campi);
    // After a run: the dates back into their boxes, the focus to the date
    // refused (1, 2) or to the selection (the from-date without one).
    void concludi(const QString& dal, const QString& al, int rifiutata);
    virtual void stampa() = 0;

    QLineEdit* selezione_ = nullptr;
    CampoData* dal_;
    CampoData* al_;
    QCheckBox* anteprima_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
