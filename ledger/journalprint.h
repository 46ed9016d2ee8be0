#pragma once
// The journal prints: one print with three variants.
//   - "Stampa Prima Nota": the journal lines between two registration dates,
//     pages numbered, range and progressive totals at the end;
//   - "Stampa controllo Prima Nota": every line from a line number on, each
//     under its number, no totals;
//   - "Stampa giornale di contabilità": the general journal, lines numbered
//     on from the last definitive print, progressive totals at the end; a
//     definitive print is recorded in counter "giornale" only once its pages
//     were printed or saved (registraGiornaleDefinitivo).
// Each journal line takes two output lines; a rule of "-" goes before each
// registration; the page turns after the journal line that takes the line
// counter above the lines per page.

#include "company/newcompany.h"
#include "core/counters.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "printing/surface.h"

#include <QString>
#include <cstdint>

namespace lumera {

enum class ScansioneGiornale {
    PerData,    // index 12 (date and document number) from the working year up to "Alla data"
    PerNumero,  // primary key from a line number to the end of the archive
};
enum class IntestazioneGiornale {
    Pagina,    // 6 lines: date, title and "Pag. " with the number, company name, headings
    Giornale,  // 9 lines, no page number: title, company name, address, city, VAT number
};
enum class NumeroRigaGiornale {
    Nessuno,
    Riga,         // the line's own number, at least 6 digits
    Progressivo,  // the running number, at least 7 digits
};
enum class TotaliGiornale { PeriodoEProgressivi, Progressivi, Nessuno };

struct VarianteGiornale {
    QString titolo;  // of the heading and of the PDF file
    int spaziPrimaTitolo = 0, spaziDopoTitolo = 0;
    ScansioneGiornale scansione = ScansioneGiornale::PerData;
    IntestazioneGiornale intestazione = IntestazioneGiornale::Pagina;
    QString colonne;  // first heading line of the columns
    NumeroRigaGiornale numero = NumeroRigaGiornale::Nessuno;
    TotaliGiornale totali = TotaliGiornale::Nessuno;
    int posizioneLettura = 0;  // status-check positions: journal read,
    int posizioneConto = 0;    // account read
};

extern const VarianteGiornale kStampaPrimaNota;     // STMC
extern const VarianteGiornale kControlloPrimaNota;  // STMC1
extern const VarianteGiornale kGiornaleContabilita; // STGC

struct RichiestaGiornale {
    const VarianteGiornale* variante = &kStampaPrimaNota;
    QString anno;               // working year, "2005"
    QString dallaData;          // "yyyymmdd" (by date)
    QString allaData;           // "yyyymmdd"
    std::int64_t dalNumero = 0; // by number: the first line number (0 and 1: the first)
    std::int64_t primoNumero = 1;  // general journal: number of the first line printed
    bool intestazioneAzienda = true;
    DatiAzienda azienda;
    QString dataStampa;         // "dd/mm/yyyy" of the heading
    int righePagina = 65;
    bool lire = false;          // whole Lire amounts
    bool anteprima = false;
    // General journal: record the print in counter "giornale" of `pr` once
    // its pages were printed or saved.
    bool definitiva = false;
    VmxHandle pr = 0;
};

enum class EsitoDefinitivo {
    NonRichiesto,
    NonStampato,  // the pages were neither printed nor saved: nothing stored
    Registrato,
    Invariato,    // a print ending before the stored date leaves the counter
    Errore,       // reported; nothing stored
};

// The outcome of a counter's rewrite as a definitive print reports it.
EsitoDefinitivo esitoDefinitivo(EsitoRiscrittura e);

struct EsitoGiornale {
    EsitoStampa esito = EsitoStampa::Fallito;
    // A read of the journal or of an account failed (reported): the print was
    // given up and nothing came out.
    bool letturaFallita = false;
    std::int64_t ultimaRiga = 0;  // general journal: number of the last line printed
    int righe = 0;                // journal lines printed
    Money periodoDare, periodoAvere, progressivoDare, progressivoAvere;
    EsitoDefinitivo definitivo = EsitoDefinitivo::NonRichiesto;
};

// The checks of OK on the two dates ("dd/mm/yyyy"): "Alla data" a date of the
// working year ("La data inserita non è valida"), not before "Dalla data"
// ("La data finale è minore della data iniziale"). Messages through ui().
enum class ControlloDateGiornale { Valide, AllaNonValida, AllaPrimaDiDalla };
ControlloDateGiornale controllaDateGiornale(const QString& dalla, QString& alla);

// The second of the two output lines of a journal line and the first without
// its number, as printed (for the tests and the three variants alike).
QString primaRigaMovimento(const QString& dataregistrazione, const QString& numerodocumento,
                           const QString& datadocumento, const QString& protocollo);
QString secondaRigaMovimento(const QString& descrizione, const QString& conto, double dare, double avere, bool lire);

// Prints on `superficie` from the open journal `mc`, reading account names
// from `pc` (each once). Without preview the destination is settled before
// the journal is read. The hourglass shows while it reads.
EsitoGiornale stampaGiornale(const RichiestaGiornale& richiesta, VmxHandle mc, VmxHandle pc,
                             SuperficieStampa& superficie);

// The same for the company and year in use: opens and closes "mc", takes the
// company's registry data, the print settings and today's date from the
// working context.
EsitoGiornale stampaGiornaleInUso(RichiestaGiornale richiesta, SuperficieStampa& superficie = superficiestampa());

// Counter "giornale" of "pr" as the general journal window shows it.
struct UltimaStampaGiornale {
    bool letto = false;
    std::int32_t numero = 0;  // last line of the last definitive print
    QString data;             // its "Alla data", "yyyymmdd" ("" none)
};
UltimaStampaGiornale leggiUltimaStampaGiornale(VmxHandle pr);
// Its date as the window shows it: "00/00/0000" before the first print.
QString dataUltimaStampaGiornale(const QString& data);

// Records a definitive print: counter "giornale" locked, read again and
// written (number = last line printed, date = "Alla data") in one unit of
// work; never moved back to an earlier date.
EsitoDefinitivo registraGiornaleDefinitivo(VmxHandle pr, std::int64_t ultimaRiga, const QString& allaData);

}  // namespace lumera
