#pragma once
// The year-end registrations, one procedure for three variants:
//   - "Chiusura conti economici" (CHE): every income account onto a transit
//     account, type "ce";
//   - "Chiusura conti patrimoniali" (CHP): every balance-sheet account, "cp";
//   - "Bilancio apertura conti patrimoniali" (BAP), in the new year: the
//     opening balances restated in the journal, "ap", the account lines left
//     unposted (their amounts stand in the opening balances already).
// Each is one journal registration, run once per company and year (its flag
// in record "1" of "ct"), landing whole or not at all:
//
//   EsitoChiusura e = registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite");
//   if (e.esito == EsitoChiusura::Registrata) ... e.numeroRegistrazione ...

#include "core/records.h"

#include <QString>

namespace lumera {

struct VarianteChiusura {
    const char* finestra;          // "CHE"
    const char* titolo;            // the window's caption
    const char* messaggioApertura; // box at load ("" none), information icon
    const char* titoloApertura;
    const char* transitoIniziale;  // the transit field's text at load
    const char* natura;            // of the accounts closed
    bool saldoIniziale;            // amount: saldoiniziale, else saldo
    QString RecCt::*flag;          // run-once flag of "ct" record "1"
    bool dataApertura;             // also sets dataapertura
    const char* tipo;              // tiporegistrazione
    const char* descrizioneConto;  // description of the account lines
    bool oggiSeVuota;              // a date left on its mask becomes today
    const char* messaggioFine;     // box after the registration ("" none)
    int posizione;                 // first status-check position; the others follow it
};

extern const VarianteChiusura kChiusuraEconomici;     // CHE
extern const VarianteChiusura kChiusuraPatrimoniali;  // CHP
extern const VarianteChiusura kBilancioApertura;      // BAP

struct EsitoChiusura {
    enum Esito {
        Registrata,
        GiaEffettuata,      // "Operazione già effettuata" shown
        DataRifiutata,      // "La data inserita non è valida" shown
        TransitoRifiutato,  // beep: no sub-account of that name
        NienteDaChiudere,   // no account to close: nothing written
        Fallita,            // reported; everything rolled back
    } esito = Fallita;
    QString numeroRegistrazione;  // Registrata: the number of its first line
    int righe = 0;                // lines written
};

// `data` "dd/mm/yyyy" (checked again: a date of the working year),
// `numeroDocumento` the digits typed ("" stored "000000"), `transito` the
// transit account's description as typed (a row of the most-used list finds
// its account: only the first 30 characters count).
EsitoChiusura registraChiusura(const VarianteChiusura& variante, const QString& data, const QString& numeroDocumento,
                               const QString& transito);

}  // namespace lumera
