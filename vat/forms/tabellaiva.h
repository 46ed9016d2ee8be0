#pragma once
// The VAT code table: its editor "rtiva" (modal, 25 rows, "&Registra"
// checks and saves all of them) and its view "vistiva" (read-only).

#include "vat/vattable.h"

#include <QDialog>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumera {

class CampoImporto;

class FinestraTabellaIva : public QDialog {
    Q_OBJECT
public:
    explicit FinestraTabellaIva(QWidget* parent = nullptr);

    QLineEdit* codice(int riga) const { return codici_[size_t(riga)]; }
    CampoImporto* aliquota(int riga) const { return aliquote_[size_t(riga)]; }
    QCheckBox* indetraibile(int riga) const { return indetraibili_[size_t(riga)]; }
    QLineEdit* descrizione(int riga) const { return descrizioni_[size_t(riga)]; }
    QPushButton* registra() const { return registra_; }
    QPushButton* annulla() const { return annulla_; }

    RigheTabellaIva righe() const;
    void mostra(const RigheTabellaIva& righe);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void salva();

    std::array<QLineEdit*, kSlotIva> codici_{};
    std::array<CampoImporto*, kSlotIva> aliquote_{};
    std::array<QCheckBox*, kSlotIva> indetraibili_{};
    std::array<QLineEdit*, kSlotIva> descrizioni_{};
    QPushButton* registra_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

class FinestraVistaIva : public QWidget {
    Q_OBJECT
public:
    explicit FinestraVistaIva(QWidget* parent = nullptr);

    QLabel* codice(int riga) const { return codici_[size_t(riga)]; }
    QLabel* aliquota(int riga) const { return aliquote_[size_t(riga)]; }
    QLabel* indetraibile(int riga) const { return indetraibili_[size_t(riga)]; }
    QLabel* descrizione(int riga) const { return descrizioni_[size_t(riga)]; }

private:
    std::array<QLabel*, kSlotIva> codici_{};
    std::array<QLabel*, kSlotIva> aliquote_{};
    std::array<QLabel*, kSlotIva> indetraibili_{};
    std::array<QLabel*, kSlotIva> descrizioni_{};
};

}  // namespace lumera
