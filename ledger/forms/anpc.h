#pragma once
// "Annullamento voce del piano dei conti" (anpc), modal: deletes one entry
// that is not predefined, carries no amounts and has nothing below it, after
// the confirmation window anpc1 ("SI" / "NO"). One deletion at most per
// opening: when the confirmation closes, by any way, anpc closes too.

#include "ledger/chart.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace lumera {

class CampoConto;

// The confirmation: "Conferma annullamento:" and the description.
class Anpc1 : public QDialog {
    Q_OBJECT
public:
    Anpc1(const QString& chiave, const QString& descrizione, QWidget* parent = nullptr);
    QPushButton* si() const { return command1_; }
    QPushButton* no() const { return command2_; }
    QLabel* descrizione() const { return label2_; }

private:
    QString chiave_;
    QLabel* label2_;
    QPushButton* command1_;
    QPushButton* command2_;
};

class Anpc : public QDialog {
    Q_OBJECT
public:
    explicit Anpc(QWidget* parent = nullptr);

    CampoConto* voce() const { return text1_; }
    QPushButton* elimina() const { return command1_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void eliminaVoce();

    CampoConto* text1_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace lumera
