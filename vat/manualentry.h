#pragma once
// One VAT line written by hand into a register: the checks of "&Registra" in
// their order, then the line through the register's writer, alone in its
// unit of work. Nothing else is written: no journal, no balance, no
// protocol or document counter.

#include "core/engine/vmx.h"
#include "core/money.h"
#include "vat/registers.h"

#include <QString>
#include <cstdint>

namespace lumera {

// What the form holds at "&Registra".
struct InserimentoManuale {
    RegistroIva tipo = RegistroIva::Acquisti;
    QString registro;             // "1".."9"
    QString dataregistrazione;    // as shown: a mask or "" is empty
    std::int64_t numero = 0;
    QString datadocumento;
    std::int64_t protocollo = 0;  // purchases
    QString nome;                 // customer, supplier or agent; none for receipts
    Money imponibile;
    QString codiva;
    Money importoiva;
};

// The box a refusal sends the focus to.
enum class CampoManuale { Nessuno, Nome, Registro, DataRegistrazione, DataDocumento, Numero, Protocollo, CodiceIva };

struct EsitoManuale {
    CampoManuale campo = CampoManuale::Nessuno;  // refused: the box to go back to
    int stato = VmxOk;                           // a failed write (reported)
    QString chiave;                              // the line's key once written

    bool scritta() const { return campo == CampoManuale::Nessuno && stato == VmxOk; }
};

// The VAT of a typed row: Euro add half a cent and keep whole cents, Lire
// add 0,9 and keep whole Lire; a rate of 0 gives 0.
Money ivaRigaManuale(Money imponibile, double aliquota, bool lire);

// The checks in order (each beeps, and shows its message where it has one):
// the name (an account of the register's kind), the register, a missing
// name, the registration date, the document date, the number, the protocol,
// the VAT code; then the line into the open register `archivio`.
EsitoManuale registraRigaManuale(const InserimentoManuale& in, VmxHandle archivio);
// The same opening and closing the register of the company-year in use.
EsitoManuale registraRigaManualeInUso(const InserimentoManuale& in);

}  // namespace lumera
