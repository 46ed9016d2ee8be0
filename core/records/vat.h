#pragma once
// Records of VAT: the three VAT registers, the VAT balances and the VAT code
// table.
// Fields in the order of the archive's layout; each type is described once by
// its field table, from which the engine columns, reads, writes and copies come.

#include "core/engine/record.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// "iv": a sales VAT register line; key Str() of the counter "iv", walked in
// number order.
struct RecIvaVendite : Record {
    QString mese;
    QString numero;
    QString datadocumento;
    QString cliente;
    double imponibile = 0;
    QString codiva;
    QString aliquota;
    double importoiva = 0;
    QString registro;
    QString registronumero;
    QString dataregistrazione;

    LUMERA_RECORD(RecIvaVendite)
};

// "ia": a purchase VAT register line; key Str() of the counter "ia", walked
// in number order.
struct RecIvaAcquisti : Record {
    QString mese;
    QString protocollo;
    QString numerodocumento;
    QString datadocumento;
    QString fornitore;
    double imponibile = 0;
    QString codiva;
    QString aliquota;
    double importoiva = 0;
    QString registro;
    QString registroprotocollo;
    QString dataregistrazione;
    QString campo13;

    LUMERA_RECORD(RecIvaAcquisti)
};

// "ic": a retail-receipts VAT register line; key Str() of the counter "ic",
// walked in number order.
struct RecIvaCorrispettivi : Record {
    QString mese;
    QString numero;
    QString datadocumento;
    double imponibile = 0;
    QString codiva;
    QString aliquota;
    double importoiva = 0;
    QString campo8;
    QString registro;
    QString registronumero;
    QString campo11;
    double campo12 = 0;

    LUMERA_RECORD(RecIvaCorrispettivi)
};

// "si": the VAT balances of the year; one record, key "1".
struct RecSaldiIva : Record {
    double saldo1 = 0;
    double saldo2 = 0;
    double saldo3 = 0;
    double saldo4 = 0;
    double saldo5 = 0;
    double saldo6 = 0;
    double saldo7 = 0;
    double saldo8 = 0;
    double saldo9 = 0;
    double saldo10 = 0;
    double saldo11 = 0;
    double saldo12 = 0;
    double creditoannoprecedente = 0;

    LUMERA_RECORD(RecSaldiIva)
};

// "civa": one of the 25 VAT code slots; key "0", "01".."24".
struct RecCodiciIva : Record {
    QString codice;
    double aliquota = 0;
    std::int16_t indetraibile = 0;
    QString descrizione;

    LUMERA_RECORD(RecCodiciIva)
};

}  // namespace lumera
