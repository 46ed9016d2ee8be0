#pragma once
// The grid of the sheet over ModelloFoglio: only the visible cells are
// painted (shown texts in their fonts and alignment, fills, borders, grid
// lines, pictures, at the sheet's zoom), with row and column headings; the
// selection follows the mouse and the keys, and a cell is edited in place.
// A typed text goes into the sheet through immettiTesto (an Italian number,
// "=" a formula, else a text); the start of an edit asks the sheet's
// StartEdit first.

#include "spreadsheet/foglio.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QScrollBar>

#include <functional>

class QLineEdit;

namespace lumera {

class GrigliaFoglio : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GrigliaFoglio(ModelloFoglio* foglio, QWidget* parent = nullptr);

    ModelloFoglio* foglio() const { return foglio_; }
    // After the sheet changed behind the grid's back (a writer, a command).
    void aggiorna();
    // Scrolls so that the cell is in view.
    void mostraCella(int riga, int colonna);
    bool inModifica() const;
    // Opens the editor on the current cell with `testo` (the cell's own when null).
    void iniziaModifica(const QString& testo = QString());
    bool confermaModifica();  // false: the sheet refused it, the editor stays
    void annullaModifica();

    // Sizes on screen at the sheet's zoom.
    int larghezzaColonna(int colonna) const;
    int altezzaRiga(int riga) const;
    int primaRigaVisibile() const { return verticalScrollBar()->value() + 1; }
    int primaColonnaVisibile() const { return horizontalScrollBar()->value() + 1; }
    // The cell under a point of the viewport; false on the headings.
    bool cellaIn(const QPoint& punto, int& riga, int& colonna) const;

    // Row numbers and column letters; hidden, the cells start at the corner.
    void mostraIntestazioni(bool visibili);
    bool intestazioniVisibili() const { return intestazioneRighe_ > 0; }
    // Cells the user may not type into, clear or edit (a beep instead);
    // writes through the sheet itself are not stopped.
    std::function<bool(int riga, int colonna)> protezione;
    bool protetta(int riga, int colonna) const;
    // The protection of a grid whose locked cells are filled grey (0xC0C0C0 foreground).
    static bool cellaGrigia(const ModelloFoglio& foglio, int riga, int colonna);

signals:
    void cellaCorrenteCambiata(int riga, int colonna);
    void modificato();
    void menuRichiesto(const QPoint& globale);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    double scala() const { return foglio_->ZoomPercent() / 100.0; }
    QRect rettangoloCella(int riga, int colonna) const;  // in the viewport
    void vaiA(int riga, int colonna, bool estendi);
    void aggiornaBarre();
    const QImage& immagine(const ImmagineFoglio& im);

    ModelloFoglio* foglio_;
    QLineEdit* editor_ = nullptr;
    int editRiga_ = 0, editColonna_ = 0;
    int ancoraRiga_ = 1, ancoraColonna_ = 1;    // the fixed corner of the selection
    int estremoRiga_ = 1, estremoColonna_ = 1;  // the corner the keys move
    QHash<int, QImage> immagini_;
    static constexpr int kIntestazioneRighe = 44;
    static constexpr int kIntestazioneColonne = 20;
    int intestazioneRighe_ = kIntestazioneRighe, intestazioneColonne_ = kIntestazioneColonne;
};

}  // namespace lumera
