#pragma once
// The annual lists of suppliers (from the purchase register "ia") and of
// customers (from the sales register "iv"), in the layout of the declaration
// form: per account with a VAT number its taxable operations, the VAT
// charged, the amounts without VAT (and for suppliers the art. 8 purchases
// and the number of invoices), split between invoices of the working year and
// of other years; 13 accounts a page with carried and running totals.
//
// One walk of the register along its account index by the bulk read; the
// consecutive lines of one account are its group, closed when the next
// account begins. The account is read by key and printed only when found
// with a VAT number. The lists print straight to the printer and number
// their own pages.
//
//   RichiestaElenco r;
//   r.elenco = &kElencoFornitori;
//   r.codiciC = {"E1", "", ""};   // an empty box matches the lines without code
//   r.codiceD = "N8";
//   EsitoElenco e = stampaElencoInUso(r);

#include "company/newcompany.h"
#include "core/catalogue.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "printing/surface.h"

#include <QString>
#include <QStringList>
#include <array>

namespace lumera {

// What tells the two lists apart.
struct DescrizioneElenco {
    QString registro;        // archive code of the register read
    NumeroArchivio archivio = NumeroArchivio(0);  // its number in the status check
    int indice = 0;          // its account index
    QString campoConto;      // the account field of its lines
    QString campoNumero;     // the document number ("" : invoices not counted)
    QString titolo;          // of the heading, 16 characters
    QString colonne1, colonne2;  // heading lines 6 and 7
    bool colonnaD = false;   // art. 8 purchases
    int larghezzaA = 15;     // width of column A
    int larghezzaAltre = 15; // of the other amount columns
    QString rigaChiusura;    // before the closing summary, "" none
    int posizioneScansione = 0;  // status-check positions of the account read:
    int posizioneFine = 0;       // during the walk, and for the last account
};

extern const DescrizioneElenco kElencoFornitori;  // ELF
extern const DescrizioneElenco kElencoClienti;    // elc

// The columns of one account and period, of a page or of the totals.
struct SommeElenco {
    Money a, b, c, d;
    int fatture = 0;

    Money totale() const { return a + b + c + d; }
    SommeElenco& operator+=(const SommeElenco& o);
};

struct RichiestaElenco {
    const DescrizioneElenco* elenco = &kElencoFornitori;
    QString anno;                  // working year, "2002"
    std::array<QString, 3> codiciC;  // codes of column C, compared exactly as typed
    QString codiceD;               // code of column D (suppliers)
    DatiAzienda azienda;           // name and VAT number of the declarant
    bool lire = false;             // whole Lire rounded to the thousand
};

struct EsitoElenco {
    EsitoStampa esito = EsitoStampa::Fallito;
    // A read of the register or of an account failed (reported): nothing
    // came out.
    bool letturaFallita = false;
    int conti = 0;   // accounts printed
    int pagine = 0;
    SommeElenco totali;  // the last total line
};

// The twelve heading lines of page `pagina`.
QStringList intestazioneElenco(const DescrizioneElenco& elenco, const DatiAzienda& azienda, int pagina);

// Prints the list from the open register `registro`, reading the accounts
// from `pc`. Without a destination (no printer, PDF declined) nothing is
// read. Messages through ui().
EsitoElenco stampaElenco(const RichiestaElenco& richiesta, VmxHandle registro, VmxHandle pc,
                         SuperficieStampa& superficie = superficiestampa());

// The same for the company and year in use: the register opened and closed
// around it, the declarant from the company registry, the edition and the
// year from the working context.
EsitoElenco stampaElencoInUso(RichiestaElenco richiesta, SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
