#pragma once
// The windows that show issued documents: the popup VISDOC1 ("Documento"),
// the view by kind and number VISDOC and the open documents DOCSOSP. The
// content comes from documents/vistadocumento.h; one panel (lines, totals,
// hidden shipping frame) serves the popup and the view.

#include "documents/vistadocumento.h"

#include <QWidget>
#include <array>
#include <map>

class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMouseEvent;
class QRadioButton;

namespace lumera {

class CampoNumerico;

// The line list with its header, the nine totals and the shipping frame.
class PannelloDocumento : public QWidget {
public:
    explicit PannelloDocumento(QWidget* parent = nullptr);
    void azzera();
    void mostra(const ContenutoDocumento& c);
    // Right click: the shipping frame shown or hidden.
    void alternaSpedizione();
    bool spedizioneVisibile() const;
    void nascondiSpedizione();
    // The keys and clicks of the window holding the panel: Esc hides the
    // shipping frame first, then closes `finestra`; the right button shows or
    // hides the frame. True when taken.
    bool tasto(QWidget* finestra, const QKeyEvent* e);
    bool clic(const QMouseEvent* e);

    QListWidget* lista() const { return lista_; }
    // A value label by its caption ("Tot.merce:", "Porto:", ...).
    QLabel* valore(const QString& didascalia) const { return valori_.at(didascalia); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QListWidget* lista_;
    QGroupBox* spedizione_;
    std::map<QString, QLabel*> valori_;
};

// VISDOC1: modeless, one instance.
class PopupDocumento : public QWidget {
public:
    explicit PopupDocumento(QWidget* parent = nullptr);
    void azzeravisdoc1();
    // The document of documentoscelto; not found: the popup closes. True when found.
    bool visualvisdoc1();
    PannelloDocumento* pannello() const { return pannello_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    PannelloDocumento* pannello_;
};

// The calling protocol of the popup: documentoscelto set by the caller; the
// popup emptied, filled, shown when found (refreshed in place when open).
// True when shown.
bool mostraPopupDocumento();
// The popup open now, nullptr when none.
PopupDocumento* popupDocumento();
// It runs as the action kAzionePopupDocumento (core/forms/registro.h).

// VISDOC: "Visualizzazione documento".
class VistaDocumenti : public QWidget {
public:
    explicit VistaDocumenti(QWidget* parent = nullptr);
    QRadioButton* tipo(int opzione) const { return tipi_[std::size_t(opzione)]; }
    CampoNumerico* numero() const { return numero_; }        // text3
    CampoNumerico* numeroRegistro() const { return numeroR_; }  // text1
    QLineEdit* registro() const { return registro_; }         // text2
    QLabel* data() const { return data_; }
    QLabel* ordine() const { return ordine_; }
    QLabel* dataOrdine() const { return dataOrdine_; }
    QLabel* nome() const { return nome_; }
    QLabel* didascaliaParte() const { return didascaliaParte_; }
    QLabel* didascaliaOrdine() const { return didascaliaOrdine_; }
    QLabel* didascaliaDataOrdine() const { return didascaliaDataOrdine_; }
    PannelloDocumento* pannello() const { return pannello_; }
    int opzione() const { return opzione_; }

    void scegliTipo(int opzione);
    void azzeravisdoc();
    void visualvisdoc();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    CampoNumerico* numeroVisibile() const;

    std::array<QRadioButton*, kOpzioniDocumento + 1> tipi_{};
    QButtonGroup* gruppo_;
    CampoNumerico *numero_, *numeroR_;
    QLineEdit* registro_;
    QLabel *data_, *ordine_, *dataOrdine_, *nome_, *didascaliaParte_, *didascaliaOrdine_, *didascaliaDataOrdine_;
    PannelloDocumento* pannello_;
    int opzione_ = 1;
};

// DOCSOSP: "Documenti sospesi".
class DocumentiSospesi : public QWidget {
public:
    explicit DocumentiSospesi(QWidget* parent = nullptr);
    ~DocumentiSospesi() override;
    QRadioButton* tipo(int k) const { return tipi_[std::size_t(k)]; }
    // Its rows' texts composed as they come into view.
    QListView* lista() const { return lista_; }
    QLabel* intestazione() const { return intestazione_; }
    QLabel* totale() const { return totale_; }
    int tipoScelto() const { return k_; }

    void listasospesi(int k);
    // The three actions of the selected row (pop5).
    void docsosp_visual();
    void docsosp_ristampa();
    void docsosp_successivo();
    // What the last "Ristampa" handed to the print.
    const ConsegnaStampa& consegnaStampata() const { return consegna_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString rigaScelta() const;

    std::array<QRadioButton*, kTipiSospesi + 1> tipi_{};
    class Modello;
    Modello* modello_;
    QListView* lista_;
    QLabel *intestazione_, *totale_;
    int k_ = 4;
    ConsegnaStampa consegna_;
};
// The open list now shown, nullptr when none (the pop5 actions use it).
DocumentiSospesi* documentiSospesi();

}  // namespace lumera
