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

    CampoConto* voce() const { return text1_; }
    QLabel* saldoIniziale() const { return label15_; }
    QLabel* progDare() const { return label16_; }
    QLabel* progAvere() const { return label17_; }
    QLabel* saldoFinale() const { return label18_; }
    QLabel* mastro() const { return label4_; }
    QLabel* contoEtichetta() const { return label2_; }
    QLabel* conto() const { return label3_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void svuota();
    void mostra(const RicercaConto& r);

    CampoConto* text1_;
    QLabel* label15_;
    QLabel* label16_;
    QLabel* label17_;
    QLabel* label18_;
    QLabel* label4_;
    QLabel* label2_;
    QLabel* label3_;
};

}  // namespace lumera
