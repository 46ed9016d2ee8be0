#pragma once
// Several warehouses: opening a further one (APMAG) and moving goods from
// one to another (TRASMAG). Each lands as one unit of work.
//
//   int n = prossimoMagazzino();                  // what APMAG shows
//   EsitoMagazzini e = apriMagazzino();           // the number again under the counter's lock
//
//   trasferisci({1, 2, "A1", 4});                 // "ts" in 01, "tc" in 02, dated today

#include <QString>

namespace lumera {

struct EsitoMagazzini {
    enum Esito {
        Fatto,
        Rifiutato,  // a beep (and a message where there is one), nothing written
        Errore,     // a read or write failed: shown, nothing written
    } esito = Errore;
    int stato = 0;
    int numero = 0;  // the warehouse opened

    bool fatto() const { return esito == Fatto; }
};

// The number the next warehouse takes: counter "magaz" + 1 (a failed read
// reported, 0).
int prossimoMagazzino();

// "OK" of APMAG, one unit: counter "magaz" locked and read again, every
// article of warehouse 01 copied into the next warehouse with its fifteen
// quantities, values and prices at 0 and both dates empty (a record already
// there left as it is), the counter written; `numeromagazzini` follows once
// it has landed. At 99 warehouses: "Raggiunto il numero massimo di magazzini
// (99)", nothing written.
EsitoMagazzini apriMagazzino();

// A transfer as TRASMAG's boxes give it: warehouses 1..99 (0 no choice).
struct Trasferimento {
    int da = 0;
    int a = 0;
    QString codice;
    double quantita = 0;
};

// The value the transfer moves: quantity × the source's average load price
// (valorecarico ÷ carico, 0 without loads), exact, to 0,0001.
double valoreTrasferimento(double quantita, double carico, double valorecarico);

// "&Registra" of TRASMAG. Checks that only beep: both warehouses chosen and
// different, a quantity, a code. Then one unit: the source read, "ts" written
// and the source's loads lowered, "tc" written and the destination's raised,
// both dated today and valued alike; a record missing or unreadable stops
// it, named, nothing written.
EsitoMagazzini trasferisci(const Trasferimento& t);

}  // namespace lumera
