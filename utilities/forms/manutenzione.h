#pragma once
// "Verifica archivi" (VALL1), "Ricostruzione indici archivi" (VALL2) and
// "Riparazione archivi danneggiati" (VALL3): the standing archives closed,
// the core's walk or repair, a line shown as each archive is done.

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace lumera {

// VALL1 and VALL2: one list of lines, "OK" runs the walk, "&Annulla" closes.
class FinestraGiroArchivi : public QDialog {
    Q_OBJECT
public:
    enum class Giro { Verifica, Ricostruzione };
    explicit FinestraGiroArchivi(Giro giro, QWidget* parent = nullptr);

private:
    void esegui();

    Giro giro_;
    QListWidget* lista_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

class FinestraVerifica : public FinestraGiroArchivi {
    Q_OBJECT
public:
    explicit FinestraVerifica(QWidget* parent = nullptr) : FinestraGiroArchivi(Giro::Verifica, parent) {}
};

class FinestraRicostruzione : public FinestraGiroArchivi {
    Q_OBJECT
public:
    explicit FinestraRicostruzione(QWidget* parent = nullptr) : FinestraGiroArchivi(Giro::Ricostruzione, parent) {}
};

class FinestraRiparazione : public QDialog {
    Q_OBJECT
public:
    explicit FinestraRiparazione(QWidget* parent = nullptr);

    // The Open dialog of "&Sfoglia": the chosen file, "" when cancelled.
    // A test puts its own choice here.
    std::function<QString()> scegliFile;

private:
    void sfoglia();
    void ripara();

    QLineEdit* file_;
    QPushButton* sfoglia_;
    QListWidget* lista_;
    QPushButton* ripara_;
    QPushButton* annulla_;
};

}  // namespace lumera
