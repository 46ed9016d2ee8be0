#pragma once
// "Scelte iniziali": company, working year and warehouse at start-up and at
// a change of company. exec() returns Accepted after OK, with the working
// context set and "pr", "ct", "pc" open; Rejected when the user closed it
// with its close box, and the caller then ends the program. Esc does nothing.

#include "company/choice.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace lumera {

class Scelta : public QDialog {
    Q_OBJECT
public:
    // `dataz` is the open registry; the data folder is the working context's.
    explicit Scelta(VmxHandle dataz, QWidget* parent = nullptr);

    // Valid after Accepted.
    const SceltaIniziale& scelta() const { return scelta_; }

    QComboBox* aziende() const { return aziende_; }
    QComboBox* anni() const { return anni_; }
    QComboBox* magazzini() const { return magazzini_; }
    QPushButton* ok() const { return ok_; }

    void reject() override;  // Esc: nothing

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void caricaAziende();
    void passoAzienda();
    void passoAnno();
    void conferma();

    VmxHandle dataz_;
    QComboBox* aziende_;
    QComboBox* anni_;
    QComboBox* magazzini_;
    QPushButton* ok_;
    SceltaIniziale scelta_;
    QString aziendaFatta_;  // the company whose years the list shows
    QString annoFatto_;     // the year whose warehouses the list shows
    QString codice_;        // code of aziendaFatta_
    bool chiusa_ = false;
};

}  // namespace lumera
