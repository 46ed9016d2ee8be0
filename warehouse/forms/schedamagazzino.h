#pragma once
// VISMAG1, the article card of the working warehouse: "Codice:" above, the
// pages "Parametri", "Contabili" and "Immagine" below, every value in a
// read-only box of the fixed-width font. Enter, leaving the field, F5 or F6
// look the code up; Up and Down step to the previous and next article; Esc
// closes this card. After each lookup the field is empty and focused.

#include "warehouse/schedamagazzino.h"

#include <QWidget>
#include <initializer_list>
#include <map>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace lumera {

class CampoArticolo;

class FinestraSchedaMagazzino : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSchedaMagazzino(QWidget* parent = nullptr);

    // The lookup of the field's text.
    void cerca();
    // Down (`successivo`) and Up.
    void scorri(bool successivo);
    // The box of a caption ("Carico:", "Peso", ...; "Carico: Valore" and the
    // like for the value column), for the tests.
    QLineEdit* casella(const QString& didascalia) const;
    QLabel* immagine() const { return immagine_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    using Campo = QString SchedaMagazzino::*;
    struct Riga {
        const char* didascalia;
        Campo campo;
        Campo valore = nullptr;  // the "Valore" column beside it
        bool cifra = false;      // a figure among texts
    };
    QWidget* pagina(std::initializer_list<Riga> righe);
    QLineEdit* nuovaCasella(QWidget* pagina, const QString& chiave, Campo campo);
    void mostra(const SchedaMagazzino& s);

    CampoArticolo* codice_ = nullptr;
    QTabWidget* pagine_ = nullptr;
    QLabel* immagine_ = nullptr;
    std::map<QString, QLineEdit*> caselle_;
    std::map<QLineEdit*, QString SchedaMagazzino::*> campi_;
    QString mostrato_;  // the code under "Codice articolo"
};

}  // namespace lumera
