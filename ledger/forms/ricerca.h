#pragma once
// The picker window serving the eight account pickers ("ricerca1" ..
// "ricerca8", F5) and the list of the most-used sub-accounts ("RICERCAF",
// F9). Both are modal, live for one choice and hand it over in
// contesto().consegne: they read `testoricerca` when they load, set
// `sceltaricerca` to "" then, and to the chosen text on Enter or a double
// click; Esc or any other close leaves it "".
//
//   QString scelto = apriRicerca(2, campo->text(), this);   // F5: testoricerca set, picker shown
//   QString riga = apriPiuUsati(this);                       // F9: the whole row, the choice counted
//
// Registered under their names, so any window can also show them through
// the host: testoricerca = filter; ospiteFinestre()->mostraFinestra("ricerca2", true);
// then read sceltaricerca.

#include <QDialog>

class QListWidget;

namespace lumera {

class FinestraRicerca : public QDialog {
    Q_OBJECT
public:
    // Picker `membro` (1..8) on contesto().consegne.testoricerca.
    explicit FinestraRicerca(int membro, QWidget* parent = nullptr);
    int membro() const { return membro_; }
    QListWidget* lista() const { return lista_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void scegli();
    int membro_;
    QListWidget* lista_;
};

class FinestraPiuUsati : public QDialog {
    Q_OBJECT
public:
    explicit FinestraPiuUsati(QWidget* parent = nullptr);
    QListWidget* lista() const { return lista_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void scegli();
    QListWidget* lista_;
};

// F5: puts `filtro` in testoricerca, shows picker `membro` modally and
// returns sceltaricerca.
QString apriRicerca(int membro, const QString& filtro, QWidget* parent);
// F9: shows the most-used list modally and returns sceltaricerca.
QString apriPiuUsati(QWidget* parent);

}  // namespace lumera
