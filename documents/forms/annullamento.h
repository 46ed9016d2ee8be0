#pragma once
// "Annullamento documento" (ANNDOC): a document found by kind and number and
// cancelled with everything its issue posted. The rules live in
// documents/annullamento.h; the window gathers the kind and the number and
// shows the result.

#include "documents/annullamento.h"
#include "documents/vistadocumento.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoNumerico;

class AnnullamentoDocumento : public QWidget {
public:
    explicit AnnullamentoDocumento(QWidget* parent = nullptr);
    QRadioButton* tipo(int opzione) const { return tipi_[std::size_t(opzione)]; }
    QLineEdit* registro() const { return registro_; }
    CampoNumerico* numeroRegistro() const { return numeroR_; }
    CampoNumerico* numero() const { return numero_; }
    QLabel* etichettaParte() const { return etichetta_; }
    QLabel* nome() const { return nome_; }
    QPushButton* elimina() const { return elimina_; }
    QPushButton* annulla() const { return annulla_; }
    const DocumentoDaAnnullare& trovato() const { return trovato_; }

    void scegliTipo(int opzione);
    void trovadocumento();
    void eliminaDocumento();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CampoNumerico* numeroVisibile() const;
    QString testoCercato() const;  // register and number as typed
    void dimentica();

    std::array<QRadioButton*, kOpzioniDocumento + 1> tipi_{};
    int opzione_ = 1;
    QLineEdit* registro_;
    CampoNumerico *numeroR_, *numero_;
    QLabel *etichetta_, *nome_;
    QPushButton *elimina_, *annulla_;
    DocumentoDaAnnullare trovato_;  // the last successful lookup
    QString numeroCercato_;         // ... and the register and number it was for
};

}  // namespace lumera
