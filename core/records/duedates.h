#pragma once
// Records of agents' commissions, due dates, payment terms and the bank-receipt
// template.
// Fields in the order of the archive's layout; each type is described once by
// its field table, from which the engine columns, reads, writes and copies come.

#include "core/engine/record.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// "ag": an agent's commission on a document; key the counter "agente".
struct RecAgente : Record {
    QString agente;
    QString datadocumento;
    QString numerofattura;
    QString cliente;
    double provvigione = 0;
    QString tipopagamento;
    QString datascadenza;
    QString pagata;
    QString numerodocumento;
    QString campo10;

    LUMERA_RECORD(RecAgente)
};

// "sd": a customer due date paid by direct remittance; key the counter
// "scaclird".
struct RecScadClientiRd : Record {
    QString numerodocumento;
    QString datadocumento;
    QString cliente;
    double importo = 0;
    QString datascadenza;
    QString dataincasso;
    QString clientescadenza;
    QString campo8;
    QString campo9;
    QString campo10;
    QString campo11;
    double campo12 = 0;
    double campo13 = 0;

    LUMERA_RECORD(RecScadClientiRd)
};

// "st": a customer due date collected by bank receipt; key the counter
// "scaclitr".
struct RecScadClientiRb : Record {
    QString numerodocumento;
    QString datadocumento;
    QString cliente;
    double importo = 0;
    QString datascadenza;
    QString campo6;
    QString campo7;
    QString campo8;

    LUMERA_RECORD(RecScadClientiRb)
};

// "sf": a supplier or agent due date; key the counter "scafornrd".
struct RecScadFornitori : Record {
    QString numerodocumento;
    QString datadocumento;
    QString fornitore;
    double importo = 0;
    QString datascadenza;
    QString datapagamento;
    QString fornitorescadenza;
    QString tipopagamento;
    QString campo9;

    LUMERA_RECORD(RecScadFornitori)
};

// "cpag": a payment term; key the four-digit code, index 1 the description.
struct RecCodiciPag : Record {
    QString descrizione;
    QString tipopagamento;
    std::int16_t numerorate = 0;
    std::int16_t primarata = 0;
    std::int16_t giornoscadenza = 0;
    std::int16_t regolaagosto = 0;
    std::int16_t saltaagosto = 0;

    LUMERA_RECORD(RecCodiciPag)
};

// "modrb": the bank-receipt template; one record, key "1".
struct RecModuloRb : Record {
    std::int16_t lunghezzacm = 0;
    std::int16_t numerorighe = 0;
    std::array<QString, 51> righe;
    QString campo4;

    LUMERA_RECORD(RecModuloRb)
};

}  // namespace lumera
