#pragma once
// "Verifica versione" (VerVrfy2): the check runs while the window loads; the
// list shows the components that differ, a click shows why.

#include "utilities/versions.h"

#include <QDialog>

class QListWidget;
class QPlainTextEdit;

namespace lumera {

// The number of colours of the window's display: 2 to the bits per pixel, at most 24.
qint64 numerocolori(const QWidget* finestra);

class FinestraVerificaVersione : public QDialog {
    Q_OBJECT
public:
    // The real workstation unless a test gives its own.
    explicit FinestraVerificaVersione(QWidget* parent = nullptr, SondaVersioni* sonda = nullptr,
                                      const QString& fileriferimento = fileRiferimentoCorrente());

    static QString fileRiferimentoCorrente();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void tabulazioni();
    void mostra(int riga);

    VerificaVersioni verifica_;
    QListWidget* lista_;
    QPlainTextEdit* dettaglio_;
};

}  // namespace lumera
