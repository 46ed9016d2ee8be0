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

    CampoConto* conto() const { return text1_; }
    QListWidget* lista() const { return list1_; }
    QPushButton* raggruppa() const { return command1_; }
    QPushButton* elimina() const { return command3_; }
    QPushButton* annulla() const { return command2_; }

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

    CampoConto* text1_;
    QListWidget* list1_;
    QPushButton* command1_;
    QPushButton* command3_;
    QPushButton* command2_;
    std::vector<RigaPartita> righe_;
    QString chiaveConto_;
};

}  // namespace lumera
