#pragma once
// "Prima Nota" (VMC): the journal lines between two dates, by type; a
// double click or Enter on a line opens the account card ("visched1")
// through the window registry with chiaveconto. Reads only.

#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class QRadioButton;

namespace lumera {

class CampoData;

class Vmc : public QWidget {
    Q_OBJECT
public:
    explicit Vmc(QWidget* parent = nullptr);

    CampoData* dallaData() const { return dallaData_; }
    CampoData* allaData() const { return allaData_; }
    QListWidget* lista() const { return lista_; }
    QRadioButton* opzione(int i) const { return opzioni_[size_t(i)]; }

    // Leaving "Alla data:": checks the dates and fills the list.
    void elenca();
    // Double click or Enter on the selected row.
    void apriScheda();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CampoData* dallaData_;
    CampoData* allaData_;
    QListWidget* lista_;
    std::array<QRadioButton*, 9> opzioni_{};
};

}  // namespace lumera
