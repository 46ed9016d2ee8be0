#pragma once
// The prints of the three VAT registers, one month of one register: sales
// ("iv": two lines for an invoice's first VAT code, one for each further
// one, gaps in the invoice numbers told), purchases ("ia": the same by
// protocol, totals in three blocks on a page of their own) and receipts
// ("ic": one line a stored line in document-date order, totals with their
// sum). One frame, the variants as data.
//
// A final print of sales or purchases records the month ("regivN",
// "regiaN") once its pages were printed or saved, never moving it back.

#include "company/newcompany.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/money.h"
#include "ledger/journalprint.h"
#include "printing/surface.h"
#include "vat/registers.h"

#include <QString>
#include <array>

namespace lumera {

struct RichiestaRegistroIva {
    RegistroIva tipo = RegistroIva::Vendite;
    QString registro = QStringLiteral("1");  // as typed: lines of another text match nothing
    int mese = 1;                            // 1..12
    QString nomeMese;                        // "Marzo"
    QString anno;                            // working year
    bool intestazioneAzienda = true;
    DatiAzienda azienda;
    int righePagina = 65;
    bool lire = false;        // whole Lire amounts
    bool anteprima = false;
    bool definitiva = false;  // sales and purchases: record the month in `pr`
    VmxHandle pr = 0;
};

struct TotaleSlot {
    Money imponibile;
    Money iva;
};

struct EsitoRegistroIva {
    EsitoStampa esito = EsitoStampa::Fallito;
    // A slot, or a read of the register, failed (reported): nothing came out.
    bool letturaFallita = false;
    int righe = 0;                                 // register lines printed
    std::array<TotaleSlot, kSlotIva> totali{};     // per slot
    TotaleSlot totale;                             // of every slot printed
    EsitoDefinitivo definitivo = EsitoDefinitivo::NonRichiesto;
};

// Prints from the open register `registro`, reading names from `pc` and
// codes from `civa`. Without preview the destination is settled before the
// register is read.
EsitoRegistroIva stampaRegistroIva(const RichiestaRegistroIva& richiesta, VmxHandle registro, VmxHandle pc,
                                   VmxHandle civa, SuperficieStampa& superficie);

// The same for the company and year in use: opens and closes the register,
// takes the company's registry data, the print settings and the edition
// from the working context.
EsitoRegistroIva stampaRegistroIvaInUso(RichiestaRegistroIva richiesta,
                                        SuperficieStampa& superficie = superficiestampa());

// The stored month of the last final print as the print windows show it
// (its name; "" none). Positions: sales 805 at opening, 806 on leaving the
// register box; purchases 835, 836.
QString ultimoMeseStampato(RegistroIva tipo, const QString& registro, int posizione);

}  // namespace lumera
