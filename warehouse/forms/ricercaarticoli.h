#pragma once
// The modal window of the two article lists, "ricercam" (by description,
// F5) and "ricercam2" (by code, F6). It lives for one choice and hands it
// over in contesto().consegne: it reads `testoricerca` when it loads, sets
// `sceltaricerca` to "" then, and to the chosen code on Enter or a double
// click; Esc or any other close leaves it "".
//
//   QString codice = apriRicercaArticoli(ListaArticoli::PerCodice, campo->text(), this);
//
// Registered under both names, so any window can also show it through the
// host: testoricerca = text; ospiteFinestre()->mostraFinestra("ricercam", true).

#include "warehouse/articlepickers.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace lumera {

class FinestraRicercaArticoli : public QDialog {
    Q_OBJECT
public:
    explicit FinestraRicercaArticoli(ListaArticoli lista, QWidget* parent = nullptr);
    ListaArticoli lista() const { return lista_; }
    QListWidget* elenco() const { return elenco_; }
    QLabel* intestazione() const { return intestazione_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void scegli();
    ListaArticoli lista_;
    QLabel* intestazione_;
    QListWidget* elenco_;
};

// Puts `testo` in testoricerca, shows the list modally, returns sceltaricerca.
QString apriRicercaArticoli(ListaArticoli lista, const QString& testo, QWidget* parent);

}  // namespace lumera
