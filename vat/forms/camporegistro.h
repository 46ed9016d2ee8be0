#pragma once
// The register box of the VAT windows: one digit 1-9 (any other key beeps),
// its whole text selected on entry, "1" again when left empty.

#include <QLineEdit>

namespace lumera {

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
