#pragma once
// The program parameters: record "1" of the global archive "param", its read
// copy `parametri` (read by every consumer) and its edit copy
// `parametriscrittura` (filled by a writer, then written whole).
//
// Reading: start-up and the parameters window read the record, then the read
// rules give search lists 50 entries for 0, print size 10 for 0 and 65 lines
// for 0, and the working context takes the print values and the Lire/Euro
// factor (1 for 0).
//
// Saving (the parameters window): the record is read again right before the
// save, so fields another writer changed meanwhile (the reminder letter's 43
// and 66) survive; then copied, filled from the window's values with the save
// defaults, written, read back and applied to the working context; then "rr".

#include "core/records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace lumera {

RecParametri& parametri();
RecParametri& parametriscrittura();

// Reads record "1" into parametri (open, find, close, status check with
// operation 5 at `posizione`). A failed read leaves parametri as it was.
// Returns the engine status of the read (0 read).
int leggiparametri(int posizione);

// Read rules on parametri: 0 search entries → 50, font size 0 → 10, 0 lines
// per page → 65.
void regoleletturaparametri();
// The working context from parametri: caratterestampa, dimensionecarattere,
// righepagina, zoomanteprima, fattorecambio (1 when the field is 0; the field
// itself stays).
void applicaparametri();
// Start-up: read at `posizione`, read rules, working context. Returns the read status.
int caricaparametri(int posizione);

// The background colour is stored as a Windows colour value 0x00BBGGRR.
std::uint32_t rgbDaColoreWindows(std::int32_t colore);   // → 0xRRGGBB
std::int32_t coloreWindowsDaRgb(std::uint32_t rgb);

// A carrier as the window lists it: the name filled with blanks to 31
// characters, then the address (from character 32). 30 + 30 characters give
// a line of 61.
inline constexpr int LunghezzaNomeVettore = 30;
inline constexpr int LunghezzaIndirizzoVettore = 30;
inline constexpr int LunghezzaCollo = 20;
QString rigaVettore(const QString& nome, const QString& indirizzo);
QString nomeVettore(const QString& riga);        // characters 1-30, trailing blanks off
QString indirizzoVettore(const QString& riga);   // characters 32-61, trailing blanks off

// The record holds 51 carriers and 51 package descriptions.
inline constexpr int MassimoElementiLista = 51;
QString messaggioTroppiVettori();
QString messaggioTroppiColli();

// Why a line cannot join a list already holding `righe` lines, "" when it
// can: a carrier needs its name, then its address; a package its
// description; then the list bound.
QString rifiutoVettore(const QString& nome, const QString& indirizzo, int righe);
QString rifiutoCollo(const QString& descrizione, int righe);

// What the parameters window edits, as plain values.
struct ValoriParametri {
    // "Contabili"
    QString codivatrasporto, codivaimballo, codivavarie, codivabollo;
    double minimoivadebito = 0;
    bool calcoloponderato = false, notacreditoscadenzario = false, resonotacredito = false;
    double fattorecambio = 0;
    // "Documenti"
    bool impostastampante = false, mostrascheda = false, quantitaautomatica = false, inserimentobarre = false,
         segnalascorta = false, segnaladisponibilita = false, segnalaesistenza = false;
    // "Spese bollo": limits 1-5 and the "oltre" limit, with their amounts
    std::array<double, 6> soglie{};
    std::array<double, 6> importi{};
    // "Vettori " (carrier lines) and "Colli"
    QStringList vettori;
    QStringList colli;
    // "Ambiente"
    std::int32_t coloresfondo = 0;  // Windows colour value
    bool mostratoolbar = false, mostrabarrastato = false, mostraagenda = false, precaricaemissione = false;
    int maxdescrizioni = 0;
    bool descrizioniprecedenti = false;
    // "Stampante"
    QString caratterestampa;
    int dimensionecarattere = 0;
    int righepagina = 0;
    QString zoomanteprima;
    // "Rete"
    bool rete = false;
    QString cartellarete;
};

// The window's values of a record (carrier and package lists from the
// non-empty elements, in element order).
ValoriParametri valoridaparametri(const RecParametri& r);

// Save steps on an edit copy already made by copiaparametri: clears the
// window's fields, fills them from the values with the save defaults ("" font
// → "Courier New", size 0 → 10, 0 lines → 65, 0 search entries → 2, factor 0
// → 1) and the lists from element 0. Fields 43 and 66 and the reserved fields
// are left as they are. The lists must hold at most 51 lines.
void riempiparametriscrittura(const ValoriParametri& v, RecParametri& scrittura);

// The "OK" of the parameters window without the window: checks the lists and
// the network folder (nothing is written when they fail), reads record "1"
// again, copies it, fills, writes, reads it back into parametri, applies the
// working context and writes "rr" in `cartellaProgramma`. Messages go through
// ui() (title "Errore"). Returns true when the record and "rr" were both
// written; on false the window stays open.
bool salvaparametri(const ValoriParametri& v, const QString& cartellaProgramma);

}  // namespace lumera
