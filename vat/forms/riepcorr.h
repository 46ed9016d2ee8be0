#pragma once
// "Riepilogo iva corrispettivi" (RIEPCORR): the receipts of a period of
// document dates per rate, on screen (vat/receiptsummary.h).

#include "vat/receiptsummary.h"

#include <QWidget>
#include <array>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

namespace lumera {

class CampoData;

class FinestraRiepilogoCorrispettivi : public QWidget {
    Q_OBJECT
public:
    explicit FinestraRiepilogoCorrispettivi(QWidget* parent = nullptr);

    CampoData* dallaData() const { return dalla_; }
    CampoData* allaData() const { return alla_; }
    QPushButton* ok() const { return ok_; }
    // The rows shown: rate, total, taxable, VAT.
    std::vector<QStringList> righe() const;
    QLabel* totale() const { return totale_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void svuota();
    void conferma();

    CampoData* dalla_;
    CampoData* alla_;
    QPushButton* ok_;
    QPushButton* annulla_;
    QGridLayout* griglia_;
    std::vector<std::array<QLabel*, 4>> righe_;
    QLabel* totale_;
    bool controllo_ = false;
};

}  // namespace lumera
