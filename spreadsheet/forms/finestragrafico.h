#pragma once
// The chart window "Grafico": one chart over its whole client area, whose
// right button raises "pop4" (parameters, copy, print, open, save, insert
// into the sheet, the turning view). Its chart is gone when it closes.
//
// Writers reach it through finestraGrafico():
//
//   FinestraGrafico* g = finestraGrafico();
//   if (!g) return;
//   g->modello().imposta({"2024"}, mesi); ...; g->aggiorna();

#include "printing/modellografico.h"
#include "spreadsheet/foglio.h"

#include <QWidget>
#include <functional>

class QTimer;

namespace lumera {

class Grafico;

class FinestraGrafico : public QWidget {
    Q_OBJECT
public:
    explicit FinestraGrafico(QWidget* parent = nullptr);
    ~FinestraGrafico() override;

    Grafico* grafico() const { return grafico_; }
    ModelloGrafico& modello();
    void aggiorna();

    // The sheet's range from the start cell its chart button chose to its
    // last used cell; false and the chart unchanged when there is nothing to chart.
    bool caricadatifoglio(const ModelloFoglio& foglio);

    // The popup's commands.
    void parametri();
    void copia();
    void stampa();
    void apri();
    void salva();
    void inserisci();
    void rotazione();
    void fermaRotazione();
    bool inRotazione() const;

    // The file dialogs, replaceable by tests: an empty name is a cancel.
    std::function<QString(QWidget*)> chiediApri;
    std::function<QString(QWidget*)> chiediSalva;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void passo();

    Grafico* grafico_;
    QTimer* timer_;
    int giro_ = 0;
};

// The chart window, created (and shown) when there is none; null only
// without a main window.
FinestraGrafico* finestraGrafico();
// The chart window a popup item acts on: that of the chart last
// right-clicked; null when it was no chart window's.
FinestraGrafico* graficoDelMenu();

// Writes the chart as a picture by the name's ending, without regard to
// case: "bmp" a bitmap, "svg" an SVG picture; any other ending writes
// nothing. False when nothing was written.
bool salvaFiguraGrafico(const ModelloGrafico& grafico, const QString& percorso, QSize dimensione);

}  // namespace lumera
