#pragma once
// The edition profile: the facts the two programs differ in, written once.
// The Lire edition keeps amounts in whole Lire, rounds by its own idioms,
// prints whole-number masks of the same widths, scales its charts by a
// million and takes the Euro as its second currency; the Euro edition the
// other way round. Areas read these facts here instead of restating them.
//
//   const ProfiloEdizione& p = profiloEdizione();     // the working context's edition
//   p.didascalia, p.mascheraLire("###,###,##0.00"), p.inSecondaValuta(importo, fattore)

#include "core/context.h"
#include "core/money.h"

#include <QString>

namespace lumera {

// A document layout field that the two editions print differently.
struct CampoLayoutEdizione {
    const char* descrizione;  // as the layout designer lists it
    int larghezza;
    const char* maschera;
};

// The roundings of a document's amounts (issue, revision, derived and summary
// documents, views, the print and its converted copy): one set for a document
// in the home currency, one for a foreign-currency one ("Estera").
struct ArrotondamentiDocumento {
    Rounding riga;               // a computed line amount
    Rounding rigaDigitata;       // a typed line amount (no quantity, price or percentage)
    Rounding rigaCorrispettivo;  // a computed line amount of a retail receipt
    Rounding riduzione;          // a percentage reduction off a VAT slot: the cash discount
    Rounding quotaSpese;         // a slot's share of the charges spread in proportion
    Rounding mercePerRiga;       // the summary documents' goods total after each line
    Rounding imponibile;         // a slot's taxable amount before its VAT
    Rounding iva;                // the VAT of a slot
};

// The commissions of a document: on its goods total, and article by article.
struct ArrotondamentiProvvigioni {
    Rounding prodotto;  // goods total times percentage: at 4 decimals, or cut to the Lira
    Rounding totale;    // that product: half a cent up and cut to the cent, or (whole already) as it is
    Rounding somma;     // the running sum after each article: exact, or to the Lira half up
    Rounding fine;      // that sum at the end: cut to the cent, or as summed
};

struct ProfiloEdizione {
    Edition edizione;
    QString programma;          // "LumeraEuro" / "LUMERA"
    QString versione;           // "4.00.0021" / "4.00.0019"
    QString etichettaVersione;  // "Versione 4.0.21"
    QString titolo;             // the boxes' title: "Lumera IV Euro" / "Lumera IV "
    QString didascalia;         // the main window's caption: " Lumera IV Euro" / " Lumera IV "
    QString informazioni;       // the About box's caption: "Informazioni su Lumera IV Euro" / "... IV"
    QString fileRiferimento;    // in the data folder: "LumeraEuro.exe" / "Lumera.exe"
    QString valuta, secondaValuta;  // "Euro" / "Lire" and the other
    int decimali;                   // of the home currency: 2 / 0

    // The rounding idioms by name.
    Rounding importo;        // an amount of the home currency: cent, or whole Lira half up
    Rounding ivaRiga;        // VAT of a registration row: cent half up, or Int(x + 0,9)
    Rounding ivaSecondaValuta;  // VAT of a row typed in the second currency: Euro +0,009 to the cent, Lire +0,9
    Rounding troncato;       // instalments: cut to the cent, or to the Lira
    Rounding liquidazione;   // settlement totals: none (the cent), or to the thousand Lire
    Rounding totaliLiquidazione;  // the settlement's three totals when rounded: whole Euro (when asked), thousand Lire (always)
    // What the Euro edition brings to the cent before storing (the Lire one stores as computed).
    Rounding valoreMovimento;   // a stock movement's value: cent half up
    Rounding valoreCarico;      // a component load's value: cut to the cent
    Rounding sbilancio;      // the difference a balance check weighs: to the cent, or exact
    Rounding sbilancioIncassi;  // the same in collections and payments: to the thousandth, or exact

    // The charts and turnover analyses: values divided by the scale.
    double scalaGrafico;    // 1000 / 1000000
    QString notaGrafico;    // "Valori in migliaia" / "Valori in milioni"

    // The edition's texts.
    QString sogliaFino, sogliaOltre;  // "Fino a Euro:" / "Fino a Lire:", "Oltre ..."
    QString importiSecondaValuta;     // the second-currency box of the prints: "Importi in Lire" / "Importi in Euro"
    QString pulsanteConverti;         // the second-currency registrations: "&Converti in Euro" / "&Converti in Lire"
    QString colonnaValuta;            // the layout choice's home-currency column: "In Euro" / "In Lire"
    QString secondaStampa;            // after a foreign-currency document: "Stampa documento in Euro ?" / "... in Lire ?"
    CampoLayoutEdizione totaleSecondaValuta;  // layout field [188]: the document total in the second currency
    CampoLayoutEdizione cambio;               // layout field [042]
    QString valutaRicevute;  // the currency position of the electronic bank receipts: "E", or none (blank)

    // Documents.
    ArrotondamentiDocumento documento;        // in the home currency
    ArrotondamentiDocumento documentoEstero;  // in a foreign currency
    Rounding daValutaEstera;        // a foreign amount brought home by its rate: cent half up, or cut to the Lira
    Rounding imponibileConvertito;  // the taxable total of a foreign document brought home: as is, or cut to the Lira
    Rounding scontoConvertito;      // the cash discount off the goods total of a converted document: exact, or cut
    Rounding valoreNettoIva;        // a receipt's stock movement valued net of VAT: cut to the cent, or exact
    ArrotondamentiProvvigioni provvigioni;

    bool lire() const { return edizione == Edition::Lire; }
    const ArrotondamentiDocumento& arrotondamentiDocumento(bool estera) const
    {
        return estera ? documentoEstero : documento;
    }
    // An amount of the annual lists of customers and suppliers: as it is, or
    // to the thousand Lire (a remainder over 500 up: roundThousandLireLists).
    Money elencoAnnuale(Money importo) const { return lire() ? roundThousandLireLists(importo) : importo; }
    // Whole units of the home currency: cents, or Lire.
    std::int64_t unitaMinime(Money importo) const;
    // The caption of a registration typed in the second currency:
    // "Registrazione movimento generico" gives "... in Lire" (Euro edition).
    QString inSecondaValutaTitolo(const QString& registrazione) const
    {
        return registrazione + QStringLiteral(" in ") + secondaValuta;
    }
    // An amount in the second currency: Lire to Euro (convertieuro's rule) in
    // the Lire edition, Euro to whole Lire (Int(x × factor + 0,5)) in the Euro one.
    Money inSecondaValuta(Money importo, double fattore) const;
    // The other way: an amount typed in the second currency brought home
    // (Euro to whole Lire in the Lire edition, Lire to Euro in the Euro one).
    Money daSecondaValuta(Money importo, double fattore) const;
    // The mask an amount field takes in this edition from its Euro mask (the
    // Lire masks of the same width; the first where two stand, zero blank).
    // A short mask outside the table ("0.00", "#,##0.00") loses its decimals.
    QString maschera(const QString& mascheraEuro) const;
    // The same where a zero shows "0" (the Lire mask ending in "0").
    QString mascheraConZero(const QString& mascheraEuro) const;
    // The Lire mask led by a blank, one place wider than the Euro mask: the
    // table's row of " ###,###,##0.00" for a field whose Euro mask has no
    // blank (the reminders' item line).
    QString mascheraConBlank(const QString& mascheraEuro) const;
    // The Euro mask less its decimals, narrower than the table's: where a
    // field's own rules name it (the component card's load value).
    QString mascheraStretta(const QString& mascheraEuro) const;
    // The mask of a second-currency column from the Euro edition's (Lire) mask.
    QString mascheraSecondaValuta(const QString& mascheraEuroDiLire) const;
    // The spreadsheet masks: amounts and totals.
    QString mascheraFoglio(const QString& mascheraEuro) const;
    // The spreadsheet's total masks: " ###.###.##0,00" gives " ###.###" in Lire.
    QString mascheraTotaleFoglio(const QString& mascheraEuro) const;
};

const ProfiloEdizione& profiloEdizione(Edition edizione);
// The profile of the working context's edition.
const ProfiloEdizione& profiloEdizione();
// The profile whose home currency the amounts are in: a print converted to
// the second currency shows its amounts by the other edition's rules.
const ProfiloEdizione& profiloValuta(bool lire);

}  // namespace lumera
