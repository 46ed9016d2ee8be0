#pragma once
// The annual lists of suppliers (ELF) and customers (elc) and the Intra
// summary (STINTRA): thin forms over vat/annuallists.h and vat/intra.h.

#include "vat/annuallists.h"
#include "vat/intra.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

// ELF "Stampa allegato fornitori" and elc "Stampa allegato clienti": the
// codes of column C (and for suppliers of column D), OK prints and closes.
class FinestraElenco : public QWidget {
    Q_OBJECT
public:
    FinestraElenco(const DescrizioneElenco& elenco, QWidget* parent = nullptr);

    QLineEdit* codiceC(int i) const { return codiciC_[i]; }  // Text1..Text3
    QLineEdit* codiceD() const { return codiceD_; }           // Text4, suppliers only
    QPushButton* ok() const { return ok_; }
    const EsitoElenco& ultimoEsito() const { return esito_; }

private:
    void stampa();

    const DescrizioneElenco& elenco_;
    std::array<QLineEdit*, 3> codiciC_{};
    QLineEdit* codiceD_ = nullptr;
    QPushButton* ok_;
    EsitoElenco esito_;
};

// STINTRA "Riepilogo dati modello Intra": month, the two VAT codes, preview.
class FinestraIntra : public QWidget {
    Q_OBJECT
public:
    explicit FinestraIntra(QWidget* parent = nullptr);

    QRadioButton* mese(int n) const { return mesi_[n - 1]; }  // 1..12
    QComboBox* codiceAcquisti() const { return codiceAcquisti_; }
    QComboBox* codiceVendite() const { return codiceVendite_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }
    const EsitoIntra& ultimoEsito() const { return esito_; }

private:
    void stampa();

    std::array<QRadioButton*, 12> mesi_{};
    QComboBox* codiceAcquisti_;
    QComboBox* codiceVendite_;
    QCheckBox* anteprima_;
    QPushButton* ok_;
    EsitoIntra esito_;
};

// Registers ELF, elc and STINTRA.
void registraFinestreElenchi();

}  // namespace lumera
