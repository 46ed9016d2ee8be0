#include "core/records/vat.h"

namespace lumera {

const RecordType& RecIvaVendite::type()
{
    static const RecordType t = RecordTypeBuilder<RecIvaVendite>("RecIvaVendite", "iv")
        .field("mese", &RecIvaVendite::mese)
        .field("numero", &RecIvaVendite::numero)
        .field("datadocumento", &RecIvaVendite::datadocumento)
        .field("cliente", &RecIvaVendite::cliente)
        .field("imponibile", &RecIvaVendite::imponibile)
        .field("codiva", &RecIvaVendite::codiva)
        .field("aliquota", &RecIvaVendite::aliquota)
        .field("importoiva", &RecIvaVendite::importoiva)
        .field("registro", &RecIvaVendite::registro)
        .field("registronumero", &RecIvaVendite::registronumero)
        .field("dataregistrazione", &RecIvaVendite::dataregistrazione)
        .numericKeyOrder()
        .build();
    return t;
}

const RecordType& RecIvaAcquisti::type()
{
    static const RecordType t = RecordTypeBuilder<RecIvaAcquisti>("RecIvaAcquisti", "ia")
        .field("mese", &RecIvaAcquisti::mese)
        .field("protocollo", &RecIvaAcquisti::protocollo)
        .field("numerodocumento", &RecIvaAcquisti::numerodocumento)
        .field("datadocumento", &RecIvaAcquisti::datadocumento)
        .field("fornitore", &RecIvaAcquisti::fornitore)
        .field("imponibile", &RecIvaAcquisti::imponibile)
        .field("codiva", &RecIvaAcquisti::codiva)
        .field("aliquota", &RecIvaAcquisti::aliquota)
        .field("importoiva", &RecIvaAcquisti::importoiva)
        .field("registro", &RecIvaAcquisti::registro)
        .field("registroprotocollo", &RecIvaAcquisti::registroprotocollo)
        .field("dataregistrazione", &RecIvaAcquisti::dataregistrazione)
        .field("campo13", &RecIvaAcquisti::campo13)
        .numericKeyOrder()
        .build();
    return t;
}

const RecordType& RecIvaCorrispettivi::type()
{
    static const RecordType t = RecordTypeBuilder<RecIvaCorrispettivi>("RecIvaCorrispettivi", "ic")
        .field("mese", &RecIvaCorrispettivi::mese)
        .field("numero", &RecIvaCorrispettivi::numero)
        .field("datadocumento", &RecIvaCorrispettivi::datadocumento)
        .field("imponibile", &RecIvaCorrispettivi::imponibile)
        .field("codiva", &RecIvaCorrispettivi::codiva)
        .field("aliquota", &RecIvaCorrispettivi::aliquota)
        .field("importoiva", &RecIvaCorrispettivi::importoiva)
        .field("campo8", &RecIvaCorrispettivi::campo8)
        .field("registro", &RecIvaCorrispettivi::registro)
        .field("registronumero", &RecIvaCorrispettivi::registronumero)
        .field("campo11", &RecIvaCorrispettivi::campo11)
        .field("campo12", &RecIvaCorrispettivi::campo12)
        .numericKeyOrder()
        .build();
    return t;
}

const RecordType& RecSaldiIva::type()
{
    static const RecordType t = RecordTypeBuilder<RecSaldiIva>("RecSaldiIva", "si")
        .field("saldo1", &RecSaldiIva::saldo1)
        .field("saldo2", &RecSaldiIva::saldo2)
        .field("saldo3", &RecSaldiIva::saldo3)
        .field("saldo4", &RecSaldiIva::saldo4)
        .field("saldo5", &RecSaldiIva::saldo5)
        .field("saldo6", &RecSaldiIva::saldo6)
        .field("saldo7", &RecSaldiIva::saldo7)
        .field("saldo8", &RecSaldiIva::saldo8)
        .field("saldo9", &RecSaldiIva::saldo9)
        .field("saldo10", &RecSaldiIva::saldo10)
        .field("saldo11", &RecSaldiIva::saldo11)
        .field("saldo12", &RecSaldiIva::saldo12)
        .field("creditoannoprecedente", &RecSaldiIva::creditoannoprecedente)
        .build();
    return t;
}

const RecordType& RecCodiciIva::type()
{
    static const RecordType t = RecordTypeBuilder<RecCodiciIva>("RecCodiciIva", "civa")
        .field("codice", &RecCodiciIva::codice)
        .field("aliquota", &RecCodiciIva::aliquota)
        .field("indetraibile", &RecCodiciIva::indetraibile)
        .field("descrizione", &RecCodiciIva::descrizione)
        .build();
    return t;
}

}  // namespace lumera
