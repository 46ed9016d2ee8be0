#pragma once
// The header of a registration window: "Data reg.:", "N. doc.:", "Data
// doc.:", "Descrizione:" and, where the window has them, the party with the
// amount; shown from and read into one value, with the leave checks of its
// two dates. A window adds its own boxes to the header's grid (six columns:
// caption and box three times).
//
//   auto* t = new TestataRegistrazione({.cifreNumero = 5, .parte = ParteTestata{...}}, this);
//   t->mostra(datiLetti);   ...   DatiTestata d = t->dati();

#include "core/forms/campi.h"
#include "ledger/chart.h"

#include <QWidget>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace lumera {

class CampoConto;

// What a registration's header holds, as its boxes show it (a date box's
// mask included).
struct DatiTestata {
    QString dataregistrazione;
    QString numerodocumento;
    QString datadocumento;
    QString descrizione;
    QString parte;
    ImportoDigitato totale;
};

// The party box and the amount beside it.
struct ParteTestata {
    const char* etichetta;         // "Cliente:"
    int ricerca;                   // its picker
    TipiConto tipi;                // the kinds it accepts
    const char* etichettaImporto;  // "Importo:"
    FormatoImporto formato;
};

struct FormaTestata {
    int cifreNumero = 6;
    std::optional<ParteTestata> parte;  // none: no party and no amount
    // The document date must fall in the working year (else any valid date).
    bool dataDocumentoNellAnno = false;
};

// The registration date left: a box with no date (or only the working
// year's mask) takes today's; a date refused keeps the focus; a valid one
// is checked against the journal's last final print (a warning only).
// False when refused.
bool lasciataDataRegistrazione(CampoData* campo);

class TestataRegistrazione : public QWidget {
    Q_OBJECT
public:
    TestataRegistrazione(const FormaTestata& forma, QWidget* parent);

    CampoData* dataRegistrazione() const { return dataRegistrazione_; }
    CampoNumerico* numeroDocumento() const { return numeroDocumento_; }
    CampoData* dataDocumento() const { return dataDocumento_; }
    QLineEdit* descrizione() const { return descrizione_; }
    CampoConto* parte() const { return parte_; }
    CampoImportoRiga* totale() const { return totale_; }
    QLabel* etichettaDataDocumento() const { return etichettaDataDocumento_; }
    QGridLayout* griglia() const { return griglia_; }

    // A box of the window's beside the description, which then spans less.
    void accantoDescrizione(const QString& etichetta, QWidget* casella);

    DatiTestata dati() const;
    void mostra(const DatiTestata& d);
    // After a registration the registration date and the description stay.
    void pulisci();

    // The document date left: with no date it takes the registration date;
    // a refused one keeps the focus. False when refused.
    bool lasciaDataDocumento();

private:
    FormaTestata forma_;
    CampoData* dataRegistrazione_;
    CampoNumerico* numeroDocumento_;
    CampoData* dataDocumento_;
    QLineEdit* descrizione_;
    CampoConto* parte_ = nullptr;
    CampoImportoRiga* totale_ = nullptr;
    QLabel* etichettaDataDocumento_;
    QGridLayout* griglia_;
};

}  // namespace lumera
