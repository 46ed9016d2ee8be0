#include "core/records/registry.h"

namespace lumera {

const RecordType& RecAzienda::type()
{
    static const RecordType t = RecordTypeBuilder<RecAzienda>("RecAzienda", "dataz")
        .field("ragionesociale", &RecAzienda::ragionesociale)
        .field("indirizzo", &RecAzienda::indirizzo)
        .field("citta", &RecAzienda::citta)
        .field("partitaiva", &RecAzienda::partitaiva)
        .field("usato", &RecAzienda::usato)
        .field("attivo", &RecAzienda::attivo)
        .field("campo7", &RecAzienda::campo7)
        .build();
    return t;
}

}  // namespace lumera
