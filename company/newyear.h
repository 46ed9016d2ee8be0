#pragma once
// New working year: creates the 22 archives of the year after the working
// year and carries the master data and balances forward into them. The
// working year is only read; the working context does not change.
//
// Kill safety: built in a staging folder inside the data folder, one
// transaction per archive, moved into place at the end with "ct" last. A
// failure undoes the run; a killed run is removed or finished by the next
// attempt. Refused when any archive of the new year exists.

#include <QString>
#include <functional>

namespace lumera {

struct RecPianoConti;
struct RecMagazzino;
struct RecComponente;
struct RecProdottoFinito;
struct RecFileFf;

// Conversion applied to each carried amount (credit limit, turnover, balance,
// last purchase price, component price). Empty: amounts carried unchanged
// (Euro edition); the Lire edition's "Converti in Euro" passes convertieuro.
using ConversioneImporto = std::function<double(double)>;

enum class EsitoNuovoAnno {
    Creato,
    GiaAperto,       // "Archivi già aperti"
    AnnoNonValido,   // the new year is not four digits, or (with a message) outside 1990..2099
    Annullato,       // lock wait cancelled
    Errore,          // reported by the status check; the run undone
};

struct RisultatoNuovoAnno {
    EsitoNuovoAnno esito = EsitoNuovoAnno::Errore;
    int stato = 0;
};

// "2003" from "2002"; "" when the year is not four digits.
QString annoSuccessivo(const QString& anno);

// Asked before a new year converted to Euro: when any archive of `nuovo` is
// already there, "Archivi già aperti" comes first and nothing is asked;
// otherwise the question whether to go on (default No).
enum class SceltaConversione { Procedi, GiaAperto, NonConfermata };
SceltaConversione confermaConversioneEuro(const QString& cartella, const QString& codice, const QString& nuovo);

// Opens `nuovo` for the company from `annoLavoro`. Messages through ui().
RisultatoNuovoAnno nuovoAnno(const QString& cartella, const QString& codice, const QString& annoLavoro,
                             const QString& nuovo, const ConversioneImporto& conversione = {});

// The carry-forward of one record (dst is filled from src).
void riportaConto(const RecPianoConti& src, RecPianoConti& dst, const ConversioneImporto& conv);
void riportaArticolo(const RecMagazzino& src, RecMagazzino& dst, const ConversioneImporto& conv);
void riportaComponente(const RecComponente& src, RecComponente& dst, const ConversioneImporto& conv);
void riportaProdottoFinito(const RecProdottoFinito& src, RecProdottoFinito& dst);
void riportaFileFf(const RecFileFf& src, RecFileFf& dst);

}  // namespace lumera
