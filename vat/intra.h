#pragma once
// The Intra summary of one month: the purchase-register lines of one VAT code
// and the sales-register lines of another, each with the account's name,
// address, city, foreign VAT number and the line's taxable amount, for the
// Intra declaration. Through the preview or to the printer; the page turns
// after the entry that takes the line counter past the lines per page.

#include "core/engine/vmx.h"
#include "printing/surface.h"

#include <QString>

namespace lumera {

struct RichiestaIntra {
    int mese = 1;             // 1..12, of the registration date
    QString codiceAcquisti;   // compared exactly (case, blanks): "" selects the lines without code
    QString codiceVendite;
    QString nomeAzienda;
    QString dataStampa;       // "dd/mm/yyyy" of the heading
    QString nomeMese;         // "Marzo"
    int righePagina = 65;
    bool lire = false;        // whole Lire, a zero amount blank
    bool anteprima = false;
};

struct EsitoIntra {
    EsitoStampa esito = EsitoStampa::Fallito;
    // A read of a register or of an account failed (reported): nothing came out.
    bool letturaFallita = false;
    int acquisti = 0, vendite = 0;  // entries printed
};

// The two lines of an entry.
QString primaRigaIntra(const QString& descrizione, const QString& descrizione2);
QString secondaRigaIntra(const QString& indirizzo, const QString& citta, const QString& partitaivaestero,
                         double imponibile, bool lire);

// Prints from the open registers `ia` and `iv`, reading the accounts from
// `pc`. An account missing from "pc" is reported and its entry printed with
// empty name fields. Messages through ui().
EsitoIntra stampaIntra(const RichiestaIntra& richiesta, VmxHandle ia, VmxHandle iv, VmxHandle pc,
                       SuperficieStampa& superficie = superficiestampa());

// The same for the company and year in use: month name, today, company name,
// print settings and edition from the working context; each register open
// around its walk.
EsitoIntra stampaIntraInUso(RichiestaIntra richiesta, SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
