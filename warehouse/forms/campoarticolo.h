#pragma once
// The article-code field: an entry field that names an article by its code,
// the way every form of the program takes an article.
//
//   auto* codice = new CampoArticolo(CampoArticolo::SubitoDopoScelta, this);
//   connect(codice, &CampoArticolo::daVerificare, this, [this] { carica(codice->text()); });
//
// What it does:
// - at most 13 characters; with the focus it shows "F5 ricerca facilitata"
//   in the status bar, and clears it when it loses the focus;
// - F5 opens the list by description ("ricercam"), F6 the list by code
//   ("ricercam2"): its text goes into testoricerca, it empties itself, the
//   list is shown modally and it takes sceltaricerca (Esc leaves it empty);
// - daVerificare() asks the form for its lookup: when the field is left
//   (not for a switch of window, a picker or a message), and, for a form
//   that says so, at once after a choice in a list.

#include <QLineEdit>

class QLabel;

namespace lumera {

// What a refused code says in the status bar.
QString articoloNonTrovato(const QString& codice);

class CampoArticolo : public QLineEdit {
    Q_OBJECT
public:
    enum Verifica {
        AllUscita,        // the lookup runs when the field is left
        SubitoDopoScelta, // and also at once after F5 or F6
    };
    explicit CampoArticolo(Verifica verifica = AllUscita, QWidget* parent = nullptr);

    // F5 and F6 as the keys do them.
    void premiF5();
    void premiF6();

signals:
    void daVerificare();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void scegli(bool perCodice);
    Verifica verifica_;
};

// The lookup of an article code box when it is left: the warehouse-01
// description into `descrizione`; a code not found beeps and keeps the
// focus in the box (the label as it was); an empty box is not looked up.
void descriviArticolo(QLineEdit* codice, QLabel* descrizione);

}  // namespace lumera
