#pragma once
// "Piano dei Conti" (VISPC): one entry's four amounts and its place in the
// hierarchy, chosen by its description. Reads only. Esc closes it.

#include "ledger/chart.h"

#include <QWidget>

class QLabel;

namespace lumera {

class CampoConto;

class Vispc : public QWidget {
    Q_OBJECT
public:
    explicit Vispc(QWidget* parent = nullptr);

    CampoConto* voce() const { return voce_; }
    QLabel* saldoIniziale() const { return saldoIniziale_; }
    QLabel* progDare() const { return progDare_; }
    QLabel* progAvere() const { return progAvere_; }
    QLabel* saldoFinale() const { return saldoFinale_; }
    QLabel* mastro() const { return mastro_; }
    QLabel* contoEtichetta() const { return contoEtichetta_; }
    QLabel* conto() const { return conto_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void svuota();
    void mostra(const RicercaConto& r);

    CampoConto* voce_;
    QLabel* saldoIniziale_;
    QLabel* progDare_;
    QLabel* progAvere_;
    QLabel* saldoFinale_;
    QLabel* mastro_;
    QLabel* contoEtichetta_;
    QLabel* conto_;
};

}  // namespace lumera
