#pragma once
// A small chart of series over categories, painted by us: bars or lines,
// a legend with the series' labels, copied to the clipboard or printed as a
// picture through the preview. The right button asks the main window for its
// chart menu "pop2", whose items act on the chart last clicked.
//
//   auto* g = new Grafico(this);
//   g->imposta({"2005", "2004", "2003"}, {"Gen", ..., "Dic"});
//   g->valore(0, 0) = 12.34567; g->update();

#include <QWidget>

#include <vector>

namespace lumera {

class Grafico : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Barre = 1, Linee = 3 };

    explicit Grafico(QWidget* parent = nullptr);

    // Series and categories; every value 0.
    void imposta(const QStringList& serie, const QStringList& categorie);
    void impostaValore(int serie, int categoria, double v);
    double valore(int serie, int categoria) const;
    void azzera();
    const QStringList& serie() const { return serie_; }
    const QStringList& categorie() const { return categorie_; }

    void setTipo(Tipo t);
    Tipo tipo() const { return tipo_; }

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
    void disegna(QPainter& p, const QRect& r) const;

    QStringList serie_, categorie_;
    std::vector<std::vector<double>> valori_;
    Tipo tipo_ = Tipo::Barre;
};

// Registers the chart menu items "pop2a".."pop2d".
void registraAzioniGrafico();

}  // namespace lumera
