#pragma once
// "Variazione riferimento partita" (VARRIFP): the referenced lines of a
// customer, supplier or agent grouped by open item; "&Raggruppa" puts the
// selected lines under the reference of the topmost one, "&Elimina" clears
// their reference (ledger/openitems.h). Every row keeps its line's key.

#include "ledger/openitems.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace lumera {

class CampoConto;

class Varrifp : public QWidget {
    Q_OBJECT
public:
    explicit Varrifp(QWidget* parent = nullptr);

    CampoConto* conto() const { return conto_; }
    QListWidget* lista() const { return lista_; }
    QPushButton* raggruppa() const { return raggruppa_; }
    QPushButton* elimina() const { return elimina_; }
    QPushButton* annulla() const { return annulla_; }

    void elenca();
    void premiRaggruppa();
    void premiElimina();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<QString> scelte() const;
    // Runs a change over the selected lines, then lists again.
    void cambia(int (*cambiamento)(VmxHandle, std::span<const QString>));

    CampoConto* conto_;
    QListWidget* lista_;
    QPushButton* raggruppa_;
    QPushButton* elimina_;
    QPushButton* annulla_;
    std::vector<RigaPartita> righe_;
    QString chiaveConto_;
};

}  // namespace lumera
