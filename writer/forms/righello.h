#pragma once
// The word processor's ruler: centimetres from the left margin at the
// editor's zoom, following its scrolling, the margins in grey and the tab
// stops as marks. A click between the margins sets a tab stop (to the
// nearest quarter centimetre) in the first free place; a click on a mark
// takes it away.

#include <QWidget>

namespace lumera {

class EditorTesto;

class RighelloTesto : public QWidget {
    Q_OBJECT
public:
    explicit RighelloTesto(EditorTesto* editor, QWidget* parent = nullptr);

    // The ruler's x of a length from the page's left edge, and back.
    double x(int twips) const;
    int twips(double x) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    EditorTesto* editor_;
};

}  // namespace lumera
