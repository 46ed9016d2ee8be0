#pragma once
// Records of the installed global archives: program parameters, print layouts
// and the agenda.
// Fields in the order of the archive's layout; each type is described once by
// its field table, from which the engine columns, reads, writes and copies come.

#include "core/engine/record.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// "param": the program parameters; one record, key "1".
struct RecParametri : Record {
    std::array<QString, 51> colli;
    std::array<QString, 51> vettore;
    std::array<QString, 51> indirizzovettore;
    std::int32_t coloresfondo = 0;
    QString caratterestampa;
    QString codivatrasporto;
    QString codivaimballo;
    QString codivavarie;
    QString codivabollo;
    double sogliabollo1 = 0;
    double sogliabollo2 = 0;
    double sogliabollo3 = 0;
    double sogliabollo4 = 0;
    double sogliabollo5 = 0;
    double sogliabollooltre = 0;
    double importobollo1 = 0;
    double importobollo2 = 0;
    double importobollo3 = 0;
    double importobollo4 = 0;
    double importobollo5 = 0;
    double importobollooltre = 0;
    double minimoivadebito = 0;
    std::int16_t calcoloponderato = 0;
    std::int16_t mostratoolbar = 0;
    std::int16_t mostrabarrastato = 0;
    std::int16_t inserimentobarre = 0;
    std::int16_t quantitaautomatica = 0;
    std::int16_t segnalascorta = 0;
    std::int16_t segnalaesistenza = 0;
    std::int16_t segnaladisponibilita = 0;
    std::int16_t mostrascheda = 0;
    std::int16_t campo32 = 0;
    std::int16_t campo33 = 0;
    std::int16_t campo34 = 0;
    std::int16_t campo35 = 0;
    std::int16_t campo36 = 0;
    std::int16_t notacreditoscadenzario = 0;
    std::int16_t dimensionecarattere = 0;
    std::int16_t righepagina = 0;
    std::int16_t mostraagenda = 0;
    std::int16_t precaricaemissione = 0;
    std::int16_t resonotacredito = 0;
    std::int16_t saltorighe = 0;
    std::int16_t impostastampante = 0;
    std::int16_t maxdescrizioni = 0;
    std::int16_t descrizioniprecedenti = 0;
    std::int16_t campo47 = 0;
    std::int16_t campo48 = 0;
    std::int16_t campo49 = 0;
    std::int16_t campo50 = 0;
    std::int16_t campo51 = 0;
    std::int16_t campo52 = 0;
    std::int16_t campo53 = 0;
    std::int16_t campo54 = 0;
    double fattorecambio = 0;
    double campo56 = 0;
    double campo57 = 0;
    double campo58 = 0;
    double campo59 = 0;
    double campo60 = 0;
    double campo61 = 0;
    double campo62 = 0;
    double campo63 = 0;
    double campo64 = 0;
    QString zoomanteprima;
    std::array<QString, 21> testosollecito;
    QString campo67;
    QString campo68;
    QString campo69;
    QString campo70;
    QString campo71;
    QString campo72;
    QString campo73;
    QString campo74;
    QString campo75;
    QString campo76;
    QString campo77;
    QString campo78;
    QString campo79;

    LUMERA_RECORD(RecParametri)
};

// "modulo": a print layout; key its name (40 characters). All 22 fields are
// kept, though the short schema string lists only the first 7.
struct RecModulo : Record {
    std::int16_t colonne = 0;
    std::int16_t righetesta = 0;
    std::int16_t righecentrali = 0;
    std::int16_t righecoda = 0;
    QString rigacentro;
    std::array<QString, 51> testa;
    std::array<QString, 51> coda;
    std::array<std::int16_t, 51> dimensionetesta{};
    std::array<std::int16_t, 51> dimensionecoda{};
    std::array<std::int16_t, 51> grassettotesta{};
    std::array<std::int16_t, 51> grassettocoda{};
    std::int16_t dimensionecentro = 0;
    std::int16_t grassettocentro = 0;
    QString immagine;
    QString campo15;
    QString campo16;
    QString campo17;
    QString campo18;
    QString campo19;
    double campo20 = 0;
    double campo21 = 0;
    double campo22 = 0;

    LUMERA_RECORD(RecModulo)
};

// "gg": the agenda note of one day and operator; key the day's serial as 8
// digits and the operator.
struct RecAgenda : Record {
    QString testo;
    QString testortf;

    LUMERA_RECORD(RecAgenda)
};

}  // namespace lumera
