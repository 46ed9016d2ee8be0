#pragma once
// REGMOVM, "Registrazione movimenti di magazzino": loads, unloads and
// returns typed by hand one article line at a time. The window gathers its
// boxes into a MovimentoManuale and hands it to warehouse/movimentimanuali.h;
// after a registration the article line is emptied and the rest stays for
// the next line of the same paper document. Controls carry the form's own
// names ("Option1", "text1", "sconto1", "Command1", ...).

#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class DomandaAbbandono;
// moc reads this header: the core's types only by name.
enum class TipoManuale;
enum class CasellaMovimento;
struct MovimentoManuale;
struct RicercaConto;
class CampoArticolo;
class CampoConto;
class CampoData;
class CampoImporto;
class CampoImportoRiga;
class CampoNumerico;

class FinestraMovimentiMagazzino : public QWidget {
    Q_OBJECT
public:
    explicit FinestraMovimentiMagazzino(QWidget* parent = nullptr);

    // The boxes as the registration takes them.
    MovimentoManuale movimento() const;
    TipoManuale tipo() const;

    // "&Registra".
    void registra();
    // The value from price, quantity and discounts.
    void calcolaValore();

private:
    void cambiaTipo(TipoManuale tipo);
    void contoTrovato(const RicercaConto& conto);
    void lasciataData();
    void cercaArticolo();
    void focusSu(CasellaMovimento c);

    std::array<QRadioButton*, 5> tipi_{};
    std::array<QRadioButton*, 3> ricerche_{};
    QLabel* etichettaConto_ = nullptr;
    CampoConto* conto_ = nullptr;
    CampoData* data_ = nullptr;
    CampoNumerico* documento_ = nullptr;
    CampoArticolo* articolo_ = nullptr;
    QLabel* descrizione_ = nullptr;
    CampoImportoRiga* quantita_ = nullptr;
    CampoImporto *prezzo_ = nullptr, *valore_ = nullptr;
    std::array<QLineEdit*, 3> sconti_{};
    QPushButton *registra_ = nullptr, *annulla_ = nullptr, *nuovo_ = nullptr;
    // The value as computed (to 0,0001) or as typed into its box, in
    // ten-thousandths (Money's raw value).
    std::int64_t valoreEsatto_ = 0;
    int listino_ = 0;  // of the account last found
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

}  // namespace lumera
