#pragma once
// Start-up choice of company, year and warehouse (headless part of the
// window "Scelte iniziali"), the last-company file "www" and the closes of
// the standing archives at a change of company and at the exit.

#include "core/engine/vmx.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

// What the choice hands to the main window.
struct SceltaIniziale {
    QString ragionesociale;
    QString codice;        // company code
    QString anno;          // working year
    QString magazzino;     // "01"
    std::int16_t numeromagazzini = 0;
};

// Texts for the main window after a choice: panel 4 (year when not the
// calendar year of today's "dd/mm/yyyy"), panel 6 (warehouse), panel 8
// (company name) and the warehouse menu caption "Magazzino N".
struct TestiScelta {
    QString pannello4, pannello6, pannello8, menuMagazzino;
};
TestiScelta testiScelta(const SceltaIniziale& s, const QString& dataoggi);

// The year of today's "dd/mm/yyyy"; the clock's year when the date is not
// set. The choice and the new company offer it first.
QString annoDiOggi(const QString& dataoggi);

// "www": the first item of its first line (up to the first comma, leading
// blanks skipped). *trovato false when the file is missing or empty.
QString leggiUltimaAzienda(const QString& cartella, bool* trovato);
// Replaces "www" with one line holding the name. False when not written.
bool scriviUltimaAzienda(const QString& cartella, const QString& nome);

// OK of the choice: finds the company, checks its year's "ct", sets the
// working context (company, year, date mask, first day, warehouse "01" when
// none, warehouse count, name of the company in use) and opens "pr", "ct" and
// "pc" as standing archives. 0 when done; otherwise shows "Archivi azienda non
// aperti" and changes nothing. `dataz` is the open registry.
int confermaScelta(VmxHandle dataz, const QString& nome, const QString& anno, const QString& magazzino,
                   SceltaIniziale& esito);

// Change of company: closes "pc", "pr", "ct" of the year in use, each with
// its status check (positions 106..108); "dataz" and "civa" stay open and
// "www" is not written.
void chiudiArchiviAzienda();

// The standing archives closed while a utility works on the files
// ("dataz", "civa", "ct", "pc", "pr", each with its status check, operation
// 3, at the five positions given) and opened again afterwards ("civa",
// "dataz" and the "ct", "pc", "pr" of the company and year in use,
// operation 2, at the five positions given). An archive that does not open
// stays closed.
void chiudiarchivifissi(const std::array<int, 5>& posizioni);
void riapriarchivifissi(const std::array<int, 5>& posizioni);

// Program exit: closes "dataz", "civa", "ct", "pc", "pr" and writes "www"
// with the company in use (contesto().ragionesocialeInUso).
void chiudiarchivi();

}  // namespace lumera
