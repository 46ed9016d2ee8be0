#pragma once
// A view of a ModelloGrafico drawn by the chart painter, copied to the
// clipboard or printed as a picture through the preview. The right button
// asks the main window for its chart menu ("pop2" on the cards, "pop4" in
// the chart window), whose items act on the chart last clicked.
//
//   auto* g = new Grafico(this);
//   g->imposta({"2005", "2004", "2003"}, {"Gen", ..., "Dic"});
//   g->valore(0, 0) = 12.34567; g->update();

#include "printing/modellografico.h"

#include <QWidget>

namespace lumera {

class Grafico : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Barre = 1, Linee = 3 };

    explicit Grafico(QWidget* parent = nullptr);

    // Series and categories; every value 0.
    void imposta(const QStringList& serie, const QStringList& categorie);
    void impostaValore(int serie, int categoria, double v);
    double valore(int serie, int categoria) const;  // a missing value reads 0
    void azzera();
    const QStringList& serie() const { return modello_.serie(); }
    const QStringList& categorie() const { return modello_.categorie(); }

    void setTipo(Tipo t);
    Tipo tipo() const { return Tipo(modello_.tipo()); }

    // The whole chart; call update() after changing it.
    ModelloGrafico& modello() { return modello_; }
    const ModelloGrafico& modello() const { return modello_; }
    // The popup the right button raises.
    void impostaMenu(const QString& menu) { menu_ = menu; }

    QImage immagine(QSize dimensione = QSize(800, 500)) const;
    // "Copia": the picture on the clipboard.
    void copia() const;
    // "Stampa": the picture on a page, through the preview.
    void stampa() const;

    // The chart the chart menu acts on (the last one right-clicked).
    static Grafico* corrente();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    ModelloGrafico modello_;
    QString menu_ = QStringLiteral("pop2");
};

// Registers the chart menu items "pop2a".."pop2d".
void registraAzioniGrafico();

}  // namespace lumera
