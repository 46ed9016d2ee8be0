#pragma once
// ANTEP, "Anteprima di stampa": the one preview window of the program. It is
// loaded (hidden) by the first print and reads the zoom of the parameters
// then; showing a finished document lets the user page, zoom, print, choose
// the printer, save a PDF or discard it, and every way out unloads it, so the
// next preview starts again from the parameters' zoom and page 1. After a
// direct print it stays loaded and keeps its zoom.

#include "printing/surface.h"

#include <QDialog>
#include <QWidget>

class QPushButton;
class QScrollArea;
class QSpinBox;

namespace lumera {

// The page view: one page of the document at the zoom.
class VistaPagina : public QWidget {
    Q_OBJECT
public:
    explicit VistaPagina(QWidget* parent = nullptr);
    void imposta(const DocumentoStampa* documento, int pagina, int zoom);
    QSize sizeHint() const override;

signals:
    void zoomRichiesto(int delta);  // Ctrl + wheel

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    const DocumentoStampa* documento_ = nullptr;
    int pagina_ = 0;
    int zoom_ = 100;
};

class Antep : public QDialog {
    Q_OBJECT
public:
    // The window, loaded hidden when it is not loaded yet.
    static Antep* istanza();
    // The window when loaded, else nullptr.
    static Antep* caricata();
    // Unloads it (its document goes with it).
    static void scarica();
    // Shows the surface's finished document modally; returns how it ended.
    static EsitoStampa mostra(SuperficieStampa& superficie);

    int zoom() const;
    int paginaMostrata() const;
    QSpinBox* spinZoom() const { return spinZoom_; }
    QSpinBox* spinPagina() const { return spinPagina_; }
    QPushButton* bottoneStampa() const { return stampa_; }
    QPushButton* bottoneStampante() const { return stampante_; }
    QPushButton* bottoneAnnulla() const { return annulla_; }
    QPushButton* bottonePdf() const { return pdf_; }
    QPushButton* bottonePaginaIntera() const { return intera_; }
    // Sets the zoom at which the whole page shows in the view.
    void paginaIntera();
    VistaPagina* vista() const { return vista_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    explicit Antep(QWidget* parent = nullptr);
    void prepara(SuperficieStampa* superficie);
    void aggiornaVista();
    void esegui(bool sceltaStampante);
    void salvaPdf();

    SuperficieStampa* superficie_ = nullptr;
    EsitoStampa esito_ = EsitoStampa::Annullato;
    QSpinBox* spinZoom_ = nullptr;
    QSpinBox* spinPagina_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* stampante_ = nullptr;
    QPushButton* annulla_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* intera_ = nullptr;
    QScrollArea* scorrimento_ = nullptr;
    VistaPagina* vista_ = nullptr;
};

}  // namespace lumera
