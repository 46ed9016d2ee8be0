#pragma once
// The company registry record.
// Fields in the order of the archive's layout; each type is described once by
// its field table, from which the engine columns, reads, writes and copies come.

#include "core/engine/record.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// "dataz": a slot of the company registry; key the company code.
struct RecAzienda : Record {
    QString ragionesociale;
    QString indirizzo;
    QString citta;
    QString partitaiva;
    std::int16_t usato = 0;
    std::int16_t attivo = 0;
    QString campo7;

    LUMERA_RECORD(RecAzienda)
};

}  // namespace lumera
