#pragma once
// "Venduto articoli per cliente / agente / provincia / zona / periodo"
// (STAXCLI, STAXAG, STAXPROV, STAXZONA, STAXper): one window, five variants;
// after each report the entries stay.

#include "warehouse/forms/finestrastatistica.h"

namespace lumera {

enum class VendutoPer;

class FinestraVendutoArticoli : public FinestraStatistica {
    Q_OBJECT
public:
    explicit FinestraVendutoArticoli(VendutoPer per, QWidget* parent = nullptr);

private:
    void stampa() override;
    VendutoPer per_;
};

}  // namespace lumera
