#include "core/records/duedates.h"

namespace lumera {

const RecordType& RecAgente::type()
{
    static const RecordType t = RecordTypeBuilder<RecAgente>("RecAgente", "ag")
        .field("agente", &RecAgente::agente)
        .field("datadocumento", &RecAgente::datadocumento)
        .field("numerofattura", &RecAgente::numerofattura)
        .field("cliente", &RecAgente::cliente)
        .field("provvigione", &RecAgente::provvigione)
        .field("tipopagamento", &RecAgente::tipopagamento)
        .field("datascadenza", &RecAgente::datascadenza)
        .field("pagata", &RecAgente::pagata)
        .field("numerodocumento", &RecAgente::numerodocumento)
        .field("campo10", &RecAgente::campo10)
        .build();
    return t;
}

const RecordType& RecScadClientiRd::type()
{
    static const RecordType t = RecordTypeBuilder<RecScadClientiRd>("RecScadClientiRd", "sd")
        .field("numerodocumento", &RecScadClientiRd::numerodocumento)
        .field("datadocumento", &RecScadClientiRd::datadocumento)
        .field("cliente", &RecScadClientiRd::cliente)
        .field("importo", &RecScadClientiRd::importo)
        .field("datascadenza", &RecScadClientiRd::datascadenza)
        .field("dataincasso", &RecScadClientiRd::dataincasso)
        .field("clientescadenza", &RecScadClientiRd::clientescadenza)
        .field("campo8", &RecScadClientiRd::campo8)
        .field("campo9", &RecScadClientiRd::campo9)
        .field("campo10", &RecScadClientiRd::campo10)
        .field("campo11", &RecScadClientiRd::campo11)
        .field("campo12", &RecScadClientiRd::campo12)
        .field("campo13", &RecScadClientiRd::campo13)
        .build();
    return t;
}

const RecordType& RecScadClientiRb::type()
{
    static const RecordType t = RecordTypeBuilder<RecScadClientiRb>("RecScadClientiRb", "st")
        .field("numerodocumento", &RecScadClientiRb::numerodocumento)
        .field("datadocumento", &RecScadClientiRb::datadocumento)
        .field("cliente", &RecScadClientiRb::cliente)
        .field("importo", &RecScadClientiRb::importo)
        .field("datascadenza", &RecScadClientiRb::datascadenza)
        .field("campo6", &RecScadClientiRb::campo6)
        .field("campo7", &RecScadClientiRb::campo7)
        .field("campo8", &RecScadClientiRb::campo8)
        .build();
    return t;
}

const RecordType& RecScadFornitori::type()
{
    static const RecordType t = RecordTypeBuilder<RecScadFornitori>("RecScadFornitori", "sf")
        .field("numerodocumento", &RecScadFornitori::numerodocumento)
        .field("datadocumento", &RecScadFornitori::datadocumento)
        .field("fornitore", &RecScadFornitori::fornitore)
        .field("importo", &RecScadFornitori::importo)
        .field("datascadenza", &RecScadFornitori::datascadenza)
        .field("datapagamento", &RecScadFornitori::datapagamento)
        .field("fornitorescadenza", &RecScadFornitori::fornitorescadenza)
        .field("tipopagamento", &RecScadFornitori::tipopagamento)
        .field("campo9", &RecScadFornitori::campo9)
        .build();
    return t;
}

const RecordType& RecCodiciPag::type()
{
    static const RecordType t = RecordTypeBuilder<RecCodiciPag>("RecCodiciPag", "cpag")
        .field("descrizione", &RecCodiciPag::descrizione)
        .field("tipopagamento", &RecCodiciPag::tipopagamento)
        .field("numerorate", &RecCodiciPag::numerorate)
        .field("primarata", &RecCodiciPag::primarata)
        .field("giornoscadenza", &RecCodiciPag::giornoscadenza)
        .field("regolaagosto", &RecCodiciPag::regolaagosto)
        .field("saltaagosto", &RecCodiciPag::saltaagosto)
        .build();
    return t;
}

const RecordType& RecModuloRb::type()
{
    static const RecordType t = RecordTypeBuilder<RecModuloRb>("RecModuloRb", "modrb")
        .field("lunghezzacm", &RecModuloRb::lunghezzacm)
        .field("numerorighe", &RecModuloRb::numerorighe)
        .field("righe", &RecModuloRb::righe)
        .field("campo4", &RecModuloRb::campo4)
        .build();
    return t;
}

}  // namespace lumera
