#pragma once
// Records of the general ledger: chart of accounts, year-end flags, counters,
// journal lines, journal grid rows, posting templates, most-used accounts and
// the EEC balance-sheet mapping.
// Fields in the order of the archive's layout; each type is described once by
// its field table, from which the engine columns, reads, writes and copies come.

#include "core/engine/record.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// "pc": one entry of the chart of accounts (mastro, conto, sottoconto,
// customer, supplier, agent); key the 5-digit account number.
struct RecPianoConti : Record {
    QString descrizione;
    QString indirizzo;
    QString citta;
    QString partitaiva;
    QString note;
    QString mastro;
    QString tipo;
    QString natura;
    double saldoiniziale = 0;
    double progdare = 0;
    double progavere = 0;
    double saldo = 0;
    QString descrizione2;
    QString tipologia;
    QString zona;
    QString agente1;
    QString conto;
    QString codicecompleto;
    QString cap;
    QString provincia;
    QString partitaivaestero;
    QString codicefiscale;
    QString condizionepagamento;
    QString campo24;
    QString banca;
    QString abi;
    QString cab;
    QString campo28;
    double provvigione1 = 0;
    std::int16_t tipoprovvigione1 = 0;
    std::int16_t sconto1 = 0;
    std::int16_t sconto2 = 0;
    std::int16_t sconto3 = 0;
    std::int16_t scontoautomatico = 0;
    std::int16_t listino = 0;
    std::int16_t campo36 = 0;
    QString dataultimafattura;
    double fido = 0;
    QString telefono;
    QString fax;
    double scontocassa = 0;
    std::int16_t esenteiva = 0;
    QString codiva;
    double fatturato = 0;
    double fatturatoannoprec = 0;
    std::int16_t sospensioneiva = 0;
    QString agente2;
    double provvigione2 = 0;
    std::int16_t tipoprovvigione2 = 0;
    QString campolibero1;
    QString campolibero2;
    std::int16_t addebitobollo = 0;
    QString campo53;
    QString campo54;
    QString campo55;
    double campo56 = 0;
    double campo57 = 0;
    QString chiavetipo;
    QString chiavegruppo;
    std::array<QString, 31> destinazionenome;
    std::array<QString, 31> destinazioneindirizzo;
    std::array<QString, 31> destinazionecitta;

    LUMERA_RECORD(RecPianoConti)
};

// "ct": the year-end steps made in the year; one record, key "1".
struct RecCt : Record {
    QString chiusuraeconomici;
    QString chiusurapatrimoniali;
    QString bilancioapertura;
    QString trasferimentopartite;
    QString trasferimentodocumenti;
    QString dataapertura;

    LUMERA_RECORD(RecCt)
};

// "pr": a named counter; key the counter's name.
struct RecProgressivi : Record {
    std::int32_t numero = 0;
    QString data;

    LUMERA_RECORD(RecProgressivi)
};

// "mc": one journal line; key the counter "mc" as 8 digits.
struct RecMovContabili : Record {
    QString dataregistrazione;
    QString numerodocumento;
    QString datadocumento;
    QString protocollo;
    QString sottoconto;
    double dare = 0;
    double avere = 0;
    QString numeroregistrazione;
    QString descrizione;
    QString partita;
    QString sottocontodata;
    QString datanumero;
    QString tiporegistrazione;
    QString registroiva;
    std::int16_t emissionedocumenti = 0;
    QString campo16;

    LUMERA_RECORD(RecMovContabili)
};

// "tt": one row of a journal entry grid as typed; key Str() of the counter
// "dati", walked in number order.
struct RecTt : Record {
    QString numeroregistrazione;
    QString colonna1;
    QString colonna2;
    QString colonna3;
    QString colonna4;

    LUMERA_RECORD(RecTt)
};

// "ax": an automated posting template of 14 rows; key the template's name.
struct RecAutoPrimaNota : Record {
    QString descrizione;
    QString conto1;
    QString agg1;
    QString dareavere1;
    QString conto2;
    QString agg2;
    QString dareavere2;
    QString conto3;
    QString agg3;
    QString dareavere3;
    QString conto4;
    QString agg4;
    QString dareavere4;
    QString conto5;
    QString agg5;
    QString dareavere5;
    QString conto6;
    QString agg6;
    QString dareavere6;
    QString conto7;
    QString agg7;
    QString dareavere7;
    QString conto8;
    QString agg8;
    QString dareavere8;
    QString conto9;
    QString agg9;
    QString dareavere9;
    QString conto10;
    QString agg10;
    QString dareavere10;
    QString conto11;
    QString agg11;
    QString dareavere11;
    QString conto12;
    QString agg12;
    QString dareavere12;
    QString conto13;
    QString agg13;
    QString dareavere13;
    QString conto14;
    QString agg14;
    QString dareavere14;

    LUMERA_RECORD(RecAutoPrimaNota)
};

// "ff": use count of a most-used sub-account; key the account number.
struct RecFileFf : Record {
    QString campo1;
    QString campo2;
    double utilizzi = 0;

    LUMERA_RECORD(RecFileFf)
};

// "ce": one row of the EEC balance sheet; key the row "001".."170".
struct RecBilancioCee : Record {
    QString voce;
    QString descrizioneconto;
    QString campo3;

    LUMERA_RECORD(RecBilancioCee)
};

}  // namespace lumera
