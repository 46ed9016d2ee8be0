#pragma once
// The component-code field of every component window, beside the article
// field (campoarticolo.h).
//
//   auto* codice = new CampoComponente(CampoComponente::SubitoDopoScelta, this);
//   connect(codice, &CampoComponente::daVerificare, this, [this] { cerca(); });
//
// What it does:
// - at most 13 characters; with the focus it shows "F5 ricerca facilitata"
//   in the status bar, which stays shown after it is left;
// - F5 opens the component list by description ("ricercac"): its text goes
//   into testoricerca, it empties itself, the list is shown modally and it
//   takes sceltaricerca (Esc leaves it empty);
// - daVerificare() asks the form for its lookup: when the field is left
//   (not for a switch of window, a picker or a message), and, for a form
//   that says so, at once after a choice in the list.

#include "warehouse/componenti.h"

#include <QLineEdit>
#include <functional>

namespace lumera {

// The card windows' keys: Enter (and Tab, where `ancheTab`) in the code box
// runs its lookup; Esc anywhere in the window closes it.
void cercaAlTasto(QWidget* campo, std::function<void()> cerca, bool ancheTab = false);
void escChiude(QWidget* finestra);

class CampoComponente : public QLineEdit {
    Q_OBJECT
public:
    enum Verifica {
        AllUscita,         // the lookup runs when the field is left
        SubitoDopoScelta,  // and also at once after F5
    };
    explicit CampoComponente(Verifica verifica = AllUscita, QWidget* parent = nullptr);

    // F5 as the key does it.
    void premiF5();
    // The component the field names: an empty field reads nothing; a code
    // "cp" does not hold beeps and takes the focus back.
    LetturaComponente cerca();

signals:
    void daVerificare();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    Verifica verifica_;
};

}  // namespace lumera
