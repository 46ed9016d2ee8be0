#pragma once
// "Backup archivi" (BACK1) and "Ripristino archivi" (BACK2): gather the
// choices, run the core's backup and restore (the zip on a worker thread,
// so the bar moves and "&Annulla" cancels) and tell the outcome.

#include "utilities/backup.h"

#include <QDialog>
#include <atomic>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lumera {

class FinestraBackup : public QDialog {
    Q_OBJECT
public:
    explicit FinestraBackup(QWidget* parent = nullptr);

    void reject() override;  // during the work: cancels it

private:
    void sceltaAzienda();
    void esegui();

    QComboBox* aziende_;
    QComboBox* anni_;
    QLineEdit* bersaglio_;
    QCheckBox* multivolume_;
    QCheckBox* comuni_;
    QCheckBox* tutti_;
    QPushButton* ok_;
    QPushButton* annulla_;
    QProgressBar* barra_;
    std::atomic<bool> annullato_{false};
    bool inCorso_ = false;
};

class FinestraRipristino : public QDialog {
    Q_OBJECT
public:
    explicit FinestraRipristino(QWidget* parent = nullptr);

    void reject() override;  // during the work: cancels it

private:
    void sfoglia();
    void esegui();

    QLineEdit* file_;
    QPushButton* sfoglia_;
    QRadioButton* originale_;
    QRadioButton* alternativa_;
    QLineEdit* cartella_;
    QPushButton* ok_;
    QPushButton* annulla_;
    QProgressBar* barra_;
    std::atomic<bool> annullato_{false};
    bool inCorso_ = false;
};

// Runs `lavoro` on a worker thread while the window's events go on; the
// bar follows its progress. The work must make no engine call.
EsitoZip suLavoratore(const std::function<EsitoZip(const Avanzamento&)>& lavoro, QProgressBar* barra,
                      const std::atomic<bool>& annullato);

}  // namespace lumera
