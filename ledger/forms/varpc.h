#pragma once
// "Variazione Piano dei Conti" (VARPC): the description and the opening
// balance of one entry, chosen by its description. The entry is loaded when
// its field is left and unloaded when that field is emptied or its lookup
// fails, so "&Registra" never rewrites an entry the field no longer names.

#include "ledger/chart.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace lumera {

class CampoConto;
class CampoImporto;

class Varpc : public QWidget {
    Q_OBJECT
public:
    explicit Varpc(QWidget* parent = nullptr);

    CampoConto* voce() const { return voce_; }
    QLineEdit* descrizione() const { return descrizione_; }
    CampoImporto* saldoIniziale() const { return saldoIniziale_; }
    QPushButton* registra() const { return registra_; }
    // The key of the loaded entry, "" when none.
    const QString& chiaveCaricata() const { return chiave_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void carica(const RicercaConto& r);
    void scarica();
    void conferma();

    CampoConto* voce_;
    QLineEdit* descrizione_;
    CampoImporto* saldoIniziale_;
    QPushButton* registra_;
    QPushButton* annulla_;
    QString chiave_;
};

}  // namespace lumera
