#pragma once
// The article card, one form in two variants:
// - VISMAG1, the card of the working warehouse: "Codice:" above, the pages
//   "Parametri", "Contabili" and "Immagine" below; after each lookup the
//   field is empty and focused;
// - VISMAG, the card over all warehouses: warehouse 01's master data and
//   prices ("Listini  "), the figures summed over every warehouse, and the
//   monthly figures of the working and the previous year as a table
//   ("Statistiche", "&Carica dati") and a chart ("Grafici"); the field keeps
//   its text.
// Every value is a read-only box of the fixed-width font. Enter, leaving the
// field, F5 or F6 look the code up; Up and Down step to the previous and
// next article; Esc closes this card.

#include "warehouse/schedamagazzino.h"

#include <QWidget>
#include <initializer_list>
#include <map>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace lumera {

class CampoArticolo;
class Grafico;

class FinestraSchedaMagazzino : public QWidget {
    Q_OBJECT
public:
    enum class Ambito { Lavoro, Tutti };
    // VISMAG1.
    explicit FinestraSchedaMagazzino(QWidget* parent = nullptr);
    FinestraSchedaMagazzino(Ambito ambito, QWidget* parent = nullptr);
    ~FinestraSchedaMagazzino() override;

    // VISMAG: "&Carica dati", and the chart of quantities or values.
    void caricaDati();
    void disegna(bool valori);
    // The table's box of a month (1..12, 13 the totals), the year (0 the
    // working one, 1 the previous) and the column (0 quantity, 1 value).
    QLineEdit* casellaMensile(int mese, int anno, int colonna) const;
    Grafico* grafico() const { return grafico_; }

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
    QWidget* paginaListini();
    QWidget* paginaStatistiche();
    QWidget* paginaGrafici();
    QLineEdit* nuovaCasella(QWidget* pagina, const QString& chiave, Campo campo);
    void mostra(const SchedaMagazzino& s);
    void svuotaTabella();
    void azzeraMensili();

    Ambito ambito_;
    CampoArticolo* codice_ = nullptr;
    QTabWidget* pagine_ = nullptr;
    QLabel* immagine_ = nullptr;
    std::map<QString, QLineEdit*> caselle_;
    std::map<QLineEdit*, QString SchedaMagazzino::*> campi_;
    QString mostrato_;  // the code under "Codice articolo"
    // VISMAG
    std::array<QLineEdit*, 51> listini_{};
    std::array<QLineEdit*, 13 * 4> mensili_{};
    QRadioButton *venduto_ = nullptr, *acquistato_ = nullptr, *quantita_ = nullptr, *valori_ = nullptr;
    Grafico* grafico_ = nullptr;
    struct Mensili;  // the last load of both years
    std::unique_ptr<Mensili> dati_;
};

}  // namespace lumera
