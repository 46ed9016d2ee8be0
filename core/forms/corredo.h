#pragma once
// The pieces every window is built from: the row of buttons at its foot, the
// fixed-pitch font of its lists, and the wiring of a box's leave check (the
// focus handed back, a check run only when the user left the box).
//
//   auto* riga = rigaOkAnnulla(this, ok_, annulla_);      // OK default, "&Annulla"
//   allUscita(data_, [this] { if (!dataValida()) tornaA(data_); });
//   filtraTasti(serie_, [](QChar c) { return c.isDigit(); }, QStringLiteral("Solo cifre"));

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>

class QEvent;
class QFont;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

class QCheckBox;

namespace lumera {

// True in the Lire edition.
bool edizioneLire();

// A widget given its control name as it is made: the tests and the registry
// check find the window's boxes by these names.
template <class W>
W* nominato(W* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}

// The fixed-pitch font of the card and statement lists and their headings.
QFont fontFisso();

// The buttons of a window in a row, at its right.
QHBoxLayout* rigaPulsanti(std::initializer_list<QPushButton*> pulsanti);

// OK ("Command1", the default) and "&Annulla" ("Command2", never the
// default on Enter) of `finestra`, made and set at the right of a row.
QHBoxLayout* rigaOkAnnulla(QWidget* finestra, QPushButton*& ok, QPushButton*& annulla);

// A focus-out event the user caused (not a switch of window or a popup).
bool uscitaVera(QEvent* e);
// A focus-in event the user caused by moving into the box (Tab, Backtab, a
// click, an access key), not the focus a window gives back.
bool entrataVera(QEvent* e);

// Gives the focus back to a box once the current event is over (a refused
// value keeps the user there); `poi` runs right after.
void tornaA(QWidget* w, std::function<void()> poi = {});

// An event of one box handed to a function; true swallows it. Owned by the
// box.
class SuEvento : public QObject {
public:
    SuEvento(QWidget* w, std::function<bool(QEvent*)> f);

protected:
    bool eventFilter(QObject*, QEvent* e) override;

private:
    std::function<bool(QEvent*)> f_;
};

// Two boxes never ticked together: ticking one unticks and disables the
// other, unticking it enables the other again.
void caselleEsclusive(QCheckBox* a, QCheckBox* b);

// `f` when the user leaves `w` (uscitaVera).
void allUscita(QWidget* w, std::function<void()> f);
// `f` whenever `w` takes the focus.
void alFuoco(QWidget* w, std::function<void()> f);
// A right click on an entry box shows the main window's edit popup.
void conMenuModifica(QWidget* campo);

// A row of a criteria grid: the label, then its box or an operator with its
// box side by side; the label's mnemonic goes to the first box.
void rigaCriteri(QGridLayout* griglia, int riga, QWidget* etichetta, QWidget* campo, QWidget* secondo = nullptr);

// Keys that type a character `ammesso` refuses beep, say `motivo` in the
// status bar ("Solo cifre da 1 a 9") and go no further; backspace and the
// moving keys pass.
void filtraTasti(QWidget* w, std::function<bool(QChar)> ammesso, const QString& motivo);

}  // namespace lumera
