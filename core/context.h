#pragma once
// The working context of the running program: one object in four parts,
// read by the windows and by thin wrappers around the headless procedures,
// which take what they need as parameters.
//
//   const Sessione& s = contesto().sessione;        // data folder, company, year, edition
//   nomeArchivio(s.cartelladati, "mc", s.annolavoro, s.codiceazienda);
//   contesto().archivi.archivio[kArchivioPc];       // a standing archive (core/catalogue.h)
//   contesto().consegne.chiaveconto = chiave;        // handed to the window opened next
//
// The core's procedures take values as parameters; only the windows and the
// thin "...InUso" wrappers read the context.

#include "core/engine/vmx.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

enum class Edition { Euro, Lire };

// The session: where the data lies, which company, year and warehouse are in
// use, and the values taken once at start-up.
struct Sessione {
    Edition edizione = Edition::Euro;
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

    // Month names, "Gennaio".."Dicembre" in 1..12.
    void impostaNomiMesi();
};

// Print settings taken from the parameters.
struct ImpostazioniStampa {
    QString caratterestampa;
    int dimensionecarattere = 0;
    int righepagina = 0;
    QString zoomanteprima;  // preview zoom of the parameters, "" = the window's own
};

// The archives held open and the status of the last engine call.
struct StatoArchivi {
    int statoarchivio = 0;  // 0 also before the first call
    QString messaggioerrore;
    // Handles of the archives, by archive number 1..33.
    std::array<VmxHandle, 34> archivio{};
};

// Values one window hands to another, written by the sender right before use
// and read by the receiver.
struct Consegne {
    QString chiave, chiaveconto, altroanno;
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
    std::int16_t schemascelto = 0;                              // line templates: 1 chosen,
    QString nomeschema;                                         // under this name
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
};

struct Contesto {
    Sessione sessione;
    ImpostazioniStampa stampa;
    StatoArchivi archivi;
    Consegne consegne;
};

// The program's one context.
Contesto& contesto();

// The Italian month names, 1..12.
QString nomeMese(int month);

}  // namespace lumera
