#pragma once
// The article form on its three pages ("Parametri", "Listini  ", "Immagine"):
// REGMAG registers a new article in every warehouse, VARMAG loads one by
// its code ("Codice:") and changes it in every warehouse. One widget; what
// differs between the two is a row of data (the caption, the browse button's
// caption, whether the code is checked on leaving and what "&Registra"
// empties). Every rule lives in warehouse/articles.h. Controls carry the
// names the form has always had ("text1", "Combo1", "SSTab1", ...).

#include "warehouse/articles.h"

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace lumera {

class DomandaAbbandono;
class CampoArticolo;
class CampoConto;
class CampoImporto;
class CampoNumerico;

class FinestraArticolo : public QWidget {
    Q_OBJECT
public:
    FinestraArticolo(bool variazione, QWidget* parent = nullptr);

    bool variazione() const { return variazione_; }
    // The article loaded by VARMAG ("" when none).
    QString codiceCaricato() const { return codiceCaricato_; }

    SchedaArticolo scheda() const;
    void impostaScheda(const SchedaArticolo& s);

    // "&Registra".
    void registra();
    // VARMAG: loads the code in "Codice:".
    void carica();

    // The file dialog of "&Sfoglia" (a test puts its own answer here).
    std::function<QString(QWidget*)> sceltaFile;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* paginaParametri();
    QWidget* paginaListini();
    QWidget* paginaImmagine();
    void svuota();
    void lasciatoCodice();
    void lasciataFigura();
    void sfoglia();
    // Shows the picture of the path; false when it cannot be loaded (a
    // ".wmf" file that exists only says it cannot be shown).
    bool mostraFigura(const QString& percorso);
    void focusSu(CasellaArticolo c);
    void abilitaPagine(bool attive);

    bool variazione_;
    bool chiusura_ = false;
    QString codiceCaricato_;

    CampoArticolo* caricamento_ = nullptr;  // VARMAG's "Codice:"
    QTabWidget* pagine_ = nullptr;
    QLineEdit *codice_ = nullptr, *codiceFornitore_ = nullptr, *descrizione_ = nullptr, *alt1_ = nullptr,
              *alt2_ = nullptr, *unita_ = nullptr, *categoria_ = nullptr, *libero1_ = nullptr, *libero2_ = nullptr;
    CampoNumerico* barre_ = nullptr;
    QComboBox* codiceIva_ = nullptr;
    CampoImporto *provvigione_ = nullptr, *peso_ = nullptr;
    CampoConto* contropartita_ = nullptr;
    std::array<CampoImporto*, kListiniArticolo + 1> listini_{};
    QLineEdit* figura_ = nullptr;
    QLabel* immagine_ = nullptr;
    QPushButton *sfoglia_ = nullptr, *registra_ = nullptr, *annulla_ = nullptr;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

}  // namespace lumera
