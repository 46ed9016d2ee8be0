#pragma once
// The agent-report window: the commission print (STAPROVV), the commissions
// on collection (STAPBF) and the detailed turnover (STAFAD). The reports
// live in parties/stampeagenti.h.

#include "parties/provvigioni.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace lumera {

class CampoData;

enum class ReportAgente { Provvigioni, BuonFine, Fatturato };

class FinestraStampaAgenti : public QDialog {
public:
    explicit FinestraStampaAgenti(ReportAgente report, QWidget* parent = nullptr);

    void stampa();

private:
    ReportAgente report_;
    std::vector<VoceAgente> agenti_;
    QListWidget* lista_;
    CampoData* dalla_;
    CampoData* alla_;
    QCheckBox* anteprima_;
    QCheckBox* definitiva_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

// staordag: the orders per agent. It stays open after a print, the
// selection kept.
class FinestraOrdiniAgenti : public QDialog {
public:
    explicit FinestraOrdiniAgenti(QWidget* parent = nullptr);

    void stampa();

private:
    std::vector<VoceAgente> agenti_;
    QListWidget* lista_;
    CampoData* dalla_;
    CampoData* alla_;
    QCheckBox* anteprima_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
