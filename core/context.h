#pragma once
// The working context of the running program: one object, read and written by
// every procedure and window. Hand-over values are written by their sender
// right before use and read by the receiver.

#include "core/engine/vmx.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

enum class Edition { Euro, Lire };

struct Contesto {
    Edition edizione = Edition::Euro;

    // Working context.
    QString cartelladati;     // data folder, always ending in "/"
    QString codiceazienda;    // two letters
    QString annolavoro;       // "2002"
    QString mascheradata;     // "__/__/" + year
    QString inizioanno;       // "01/01/" + year
    QString codicemagazzino;  // "01"
    std::int16_t numeromagazzini = 0;
    QString dataoggi;         // "dd/mm/yyyy", taken once at start-up
    QString utente;           // "amministratore"
    std::array<QString, 14> nomimesi;  // 1..12 month names, 0 and 13 ""
    double fattorecambio = 0.0;        // Lire per Euro
    QString ragionesocialeInUso;       // name of the company in use (panel 8, "www")

    // Print settings.
    QString caratterestampa;
    int dimensionecarattere = 0;
    int righepagina = 0;
    QString zoomanteprima;  // preview zoom of the parameters, "" = the window's own

    // Engine status and log text.
    int statoarchivio = 0;  // 0 also before the first call
    QString messaggioerrore;

    // Handles of the archives, by archive number 1..33.
    std::array<VmxHandle, 34> archivio{};

    // Scratch.
    QString chiave, chiaveconto, altroanno;

    // Hand-over values.
    QString testoricerca, sceltaricerca;                       // search pickers
    QString contodaaprire;                                     // account forms
    std::int16_t modoagenti = 0, tipostampaselettiva = 0, tipoinvio = 0;
    QString stampatipo, chiavedocumento;                       // document print
    std::int16_t stampaestera = 0, stampaanteprima = 0;
    QString stampaporto, stampaspedizione, stampaaspetto, stampacolli, stampapesonetto,
        stampapesolordo, stampacausale, stampadatatrasporto, stampaoratrasporto, stampavettore,
        stampaviavettore;
    QString documentoscelto, tipoprecedente, numeroprecedente;  // document views
    std::int16_t indicedocumento = 0, statodocumento = 0;       // document lookup
    std::int16_t schemascelto = 0;                              // layout scheme choice
    QString numeroregistrazione;                                // revision and cancellation
    QString chiaveprotocollo;                                   // protocol numbers
    std::int32_t ultimoprotocollo = 0, numeroprotocollo = 0;
    std::array<QString, 5> datescadenze;                        // due dates, 1..4
    std::array<double, 5> importiscadenze{};
    QString pagamentodocumento;
    QString contomovimento;                                     // balance posting: account key,
    double daremovimento = 0.0, averemovimento = 0.0;           // debit and credit to add
    std::array<QString, 20> contiregistrazione;                 // journal grid check, rows 0..19
    std::array<QString, 20> descrizioniregistrazione;
    std::array<double, 20> dareregistrazione{};
    std::array<double, 20> avereregistrazione{};
    std::int16_t esitocontrollo = 0, rigaerrore = 0, colonnaerrore = 0;
    std::int16_t tipodimensione = 0;                            // spreadsheet and chart
    QString cellainiziale;
    std::int16_t rotazioneattiva = 0;

    // Month names, "Gennaio".."Dicembre" in 1..12.
    void impostaNomiMesi();
};

// The program's one context.
Contesto& contesto();

// The Italian month names, 1..12.
QString nomeMese(int month);

}  // namespace lumera
