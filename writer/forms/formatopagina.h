#pragma once
// The page format dialog `frmPageDlg` ("Formato pagina"): paper from a list
// or typed, four margins, all in centimetres. It works on a page record only;
// "Ok" writes the record, "Annulla" leaves it.

#include "writer/formatodialogo.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumera {

class DialogoFormatoPagina : public QDialog {
    Q_OBJECT
public:
    DialogoFormatoPagina(FormatoPagina& record, QWidget* parent = nullptr);

    QComboBox* carta() const { return carta_; }
    QLineEdit* casella(CaselleFormato::Casella c) const { return caselle_[c]; }
    QPushButton* ok() const { return ok_; }

private:
    void mostra();

    FormatoPagina& record_;
    CaselleFormato valori_;
    QComboBox* carta_ = nullptr;
    QLineEdit* caselle_[6] = {};
    QPushButton* ok_ = nullptr;
};

}  // namespace lumera
