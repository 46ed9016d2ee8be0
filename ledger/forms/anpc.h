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
    QPushButton* si() const { return si_; }
    QPushButton* no() const { return no_; }
    QLabel* descrizione() const { return descrizione_; }

private:
    QString chiave_;
    QLabel* descrizione_;
    QPushButton* si_;
    QPushButton* no_;
};

class Anpc : public QDialog {
    Q_OBJECT
public:
    explicit Anpc(QWidget* parent = nullptr);

    CampoConto* voce() const { return voce_; }
    QPushButton* elimina() const { return elimina_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void eliminaVoce();

    CampoConto* voce_;
    QPushButton* elimina_;
    QPushButton* annulla_;
};

}  // namespace lumera
