#pragma once
// The register box of the VAT windows: one digit 1-9 (any other key beeps),
// its whole text selected on entry, "1" again when left empty.

#include "vat/registers.h"

#include <QLineEdit>

class QGroupBox;
class QRadioButton;

namespace lumera {

// The frame of the three register kinds, "Acquisti" chosen.
struct SceltaRegistro {
    QGroupBox* riquadro;
    QRadioButton* acquisti;
    QRadioButton* vendite;
    QRadioButton* corrispettivi;

    RegistroIva tipo() const;
};
SceltaRegistro sceltaRegistro(const QString& titolo, QWidget* padre);

class CampoRegistro : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoRegistro(QWidget* parent = nullptr);

signals:
    // Left, with its text made good.
    void lasciato();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace lumera
