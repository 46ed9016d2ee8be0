#pragma once
// "Venduto articoli per cliente / agente / provincia / zona / periodo"
// (STAXCLI, STAXAG, STAXPROV, STAXZONA, STAXper): one window, five variants;
// after each report the entries stay.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace lumera {

class CampoData;
enum class VendutoPer;

class FinestraVendutoArticoli : public QDialog {
    Q_OBJECT
public:
    explicit FinestraVendutoArticoli(VendutoPer per, QWidget* parent = nullptr);

    QLineEdit* selezione() const { return selezione_; }  // nullptr for the period
    CampoData* dal() const { return dal_; }
    CampoData* al() const { return al_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

private:
    void stampa();

    VendutoPer per_;
    QLineEdit* selezione_ = nullptr;
    CampoData* dal_;
    CampoData* al_;
    QCheckBox* anteprima_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
