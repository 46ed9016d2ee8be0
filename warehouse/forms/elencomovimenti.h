#pragma once
// The stock movement windows: VISMOVM (the list from a date, modeless, Esc
// closes), ANNMOVM (the same list with each row's key, multi-selection,
// "&>>" and "&Elimina", modal) and RICMAG (the rebuild of stock totals,
// modal). They gather the date and the type and show what
// warehouse/movementlist.h and warehouse/stockrebuild.h give.

#include "warehouse/movementlist.h"

#include <QDialog>
#include <QWidget>
#include <vector>

class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoData;

// The date box, the "Tipo movimento" options, the heading and the list, as
// both list windows have them: entering the date box or choosing an option
// empties the list; leaving the date box lists from it.
class PannelloMovimenti : public QWidget {
    Q_OBJECT
public:
    PannelloMovimenti(bool annullamento, QWidget* parent);

    CampoData* data() const { return data_; }
    QListWidget* lista() const { return lista_; }
    const std::vector<QRadioButton*>& opzioni() const { return opzioni_; }
    // The movement type of the option set ("" for "Tutti").
    QString tipo() const;

    // Leaving the date box: the date checked (refused: focus back, empty
    // list), then the page from it.
    void elenca();
    // "&>>": the next page after the one shown.
    void prossima();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra(const PaginaMovimenti& p);

    bool annullamento_;
    CampoData* data_;
    QListWidget* lista_;
    std::vector<QRadioButton*> opzioni_;
    FineElenco fine_;
};

class FinestraMovimenti : public QWidget {
    Q_OBJECT
public:
    explicit FinestraMovimenti(QWidget* parent = nullptr);
    PannelloMovimenti* pannello() const { return pannello_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    PannelloMovimenti* pannello_;
};

class FinestraAnnullaMovimenti : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAnnullaMovimenti(QWidget* parent = nullptr);
    PannelloMovimenti* pannello() const { return pannello_; }
    QPushButton* elimina() const { return elimina_; }
    QPushButton* prossima() const { return prossima_; }

    // "&Elimina": the question, then the selected movements cancelled and
    // their rows taken out (a failure reported: the list as it was).
    void annulla();

private:
    PannelloMovimenti* pannello_;
    QPushButton *elimina_, *annulla_, *prossima_;
};

class FinestraRicostruzioneMagazzino : public QDialog {
    Q_OBJECT
public:
    explicit FinestraRicostruzioneMagazzino(QWidget* parent = nullptr);
    QProgressBar* barra() const { return barra_; }
    QPushButton* ok() const { return ok_; }

private:
    void ricostruisci();

    QProgressBar* barra_;
    QPushButton *ok_, *annulla_;
};

}  // namespace lumera
