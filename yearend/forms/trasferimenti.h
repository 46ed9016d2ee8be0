#pragma once
// The two run-once transfers of the new working year, modal: "Trasferimento
// documenti sospesi" (TRADOCS) and "Trasferimento partite aperte" (TRAPA).
// Each shows the warning and the two years, gathers its boxes and calls the
// core; the window closes after the run (stays open when the conversion
// question is not answered Yes).

#include "yearend/runonce.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace lumera {

class FinestraRiportoAnno : public QDialog {
    Q_OBJECT
public:
    QLabel* annoPrecedente() const { return annoPrecedente_; }
    QLabel* annoLavoro() const { return annoLavoro_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }
    EsitoTrasferimento ultimoEsito() const { return esito_; }

protected:
    // The heading and the sentence "<frase> <previous> all'anno <working>".
    FinestraRiportoAnno(const QString& form, const QString& titolo, const QString& frase, QWidget* parent);
    QCheckBox* casella(const QString& nome, const QString& testo, bool spuntata);
    // The OK and "&Annulla" row after the boxes.
    void pulsanti();
    void esegui(EsitoTrasferimento esito);

    QGridLayout* griglia_ = nullptr;
    int riga_ = 0;
    QLabel* annoPrecedente_ = nullptr;
    QLabel* annoLavoro_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    EsitoTrasferimento esito_ = EsitoTrasferimento::Fallito;
};

// TRADOCS: the five kinds, ticked at open; OK the default.
class FinestraDocumentiSospesi : public FinestraRiportoAnno {
    Q_OBJECT
public:
    explicit FinestraDocumentiSospesi(QWidget* parent = nullptr);
    QCheckBox* offerte() const { return offerte_; }
    QCheckBox* bolleProforma() const { return bolleProforma_; }
    QCheckBox* conferme() const { return conferme_; }
    QCheckBox* fattureProforma() const { return fattureProforma_; }
    QCheckBox* ordiniFornitori() const { return ordiniFornitori_; }

private:
    QCheckBox* offerte_ = nullptr;
    QCheckBox* bolleProforma_ = nullptr;
    QCheckBox* conferme_ = nullptr;
    QCheckBox* fattureProforma_ = nullptr;
    QCheckBox* ordiniFornitori_ = nullptr;
};

// TRAPA: the commissions and (Euro edition) the conversion, unticked; OK is
// not the default, "&Annulla" first in the tab order.
class FinestraPartiteAperte : public FinestraRiportoAnno {
    Q_OBJECT
public:
    explicit FinestraPartiteAperte(QWidget* parent = nullptr);
    QCheckBox* provvigioni() const { return provvigioni_; }
    QCheckBox* converti() const { return converti_; }  // none in the Lire edition

private:
    QCheckBox* provvigioni_ = nullptr;
    QCheckBox* converti_ = nullptr;
};

}  // namespace lumera
