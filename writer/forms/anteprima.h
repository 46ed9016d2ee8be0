#pragma once
// The preview `WRITE1` ("Anteprima"): the document two pages at a time, each
// drawn by the editor's own page drawing, scaled to fit its box. It never
// touches the editor, so printing afterwards is the same however it closes.

#include <QDialog>
#include <QFrame>

class QLabel;
class QSpinBox;

namespace lumera {

class EditorTesto;

// One box: page `pagina` (0 none) at the zoom that fits the box.
class PaginaAnteprima : public QFrame {
    Q_OBJECT
public:
    PaginaAnteprima(const EditorTesto* editor, QWidget* parent);
    void setPagina(int n);
    int pagina() const { return pagina_; }
    // The zoom the box draws at: a whole page fits.
    int zoom() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const EditorTesto* editor_;
    int pagina_ = 0;
};

class FinestraAnteprima : public QDialog {
    Q_OBJECT
public:
    // editor may be null: nothing to show.
    explicit FinestraAnteprima(const EditorTesto* editor, QWidget* parent = nullptr);

    QSpinBox* spin() const { return spin_; }
    QLabel* didascalia() const { return didascalia_; }
    PaginaAnteprima* box(int lato) const { return lato == 0 ? sinistra_ : destra_; }

private:
    void mostraCoppia(int v);

    const EditorTesto* editor_;
    PaginaAnteprima* sinistra_;
    PaginaAnteprima* destra_;
    QSpinBox* spin_;
    QLabel* didascalia_;
};

}  // namespace lumera
