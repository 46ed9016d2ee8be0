#pragma once
// What a document print reads: the document, its party, the company, the
// article of the line being printed and everything worked out for the print
// (number, date, agents, totals, the five printed VAT lines, the instalments,
// the page, the running sums and the shipping block). One value, filled by
// the caller and by the renderer, read by the field codes.
//
// The preparation rules below are pure: they take records and return values.

#include "company/newcompany.h"
#include "core/context.h"
#include "core/money.h"
#include "core/records.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace lumera {

// The shipping data the document window hands over with the print.
struct Spedizione {
    QString porto;         // "Porto franco", "Porto assegnato" or ""
    QString spedizione;    // "Mittente", "Vettore", "Destinatario" or ""
    QString aspetto;
    QString colli;
    QString pesonetto;
    QString pesolordo;
    QString causale;
    QString datatrasporto;  // as the entry box holds it, mask included
    QString oratrasporto;
    QString vettore;        // "" unless the goods go by "Vettore"
    QString viavettore;
};

struct TotaliDocumento {
    Money totaleimponibile;
    Money totaleiva;
    Money totalefattura;
    Money importoscontocassa;
    Money totalemercenetto;
};

// One printed VAT line (1..5).
struct RigaIvaStampata {
    QString codice;
    double aliquota = 0;
    Money imponibile;
    Money importo;
    QString descrizione;
};

struct StatoStampa {
    Edition edizione = Edition::Euro;
    double fattorecambio = 1.0;  // Lire per Euro

    QString tipo;  // document kind: "of", "co", ... "rr"
    RecDocumenti documento;
    RecPianoConti cliente;  // empty when the document has no party
    DatiAzienda azienda;
    RecMagazzino articolo;  // of the current article line; empty when not found

    QString numerodocumento;
    QString datadocumento;  // "dd/mm/yyyy"
    QString nomeagente1, nomeagente2;
    TotaliDocumento totali;
    std::array<RigaIvaStampata, 6> righeiva;  // 1..5
    std::array<QString, 5> daterate;          // 1..4: "dd/mm/yyyy", "a vista" or ""
    std::array<Money, 5> importirate{};       // 1..4

    int numeropagina = 1;
    Money pesocalcolato;   // weight x quantity of the article lines printed so far
    Money quantitatotale;  // quantities of the article lines printed so far
    int rigacorrente = 0;  // document line of the centre row; 0 in head and tail rows

    Spedizione spedizione;
    QString titolo;  // of the composed document (proposed PDF name)
};

// Number and date ("dd/mm/yyyy") under which a document of the kind prints:
// the stage the kind names; invoices, credit notes and receipts without their
// register digit (last five characters). An unknown kind gives "" and "".
struct NumeroData {
    QString numero;
    QString data;
};
NumeroData numeroedata(const QString& tipo, const RecDocumenti& documento);

// The totals over the 25 VAT slots: taxable and VAT summed (no VAT for an
// exempt customer), the cash discount on the goods total with all its
// decimals (Lire edition, home-currency document: whole Lire, half up).
TotaliDocumento calcolatotali(const RecDocumenti& documento, Edition edizione);

// The five printed VAT lines. Slots with a taxable amount take lines 1..5 in
// slot order; `esclusi` lists the slots with an amount that got no line (a
// sixth code, or VAT without taxable amount), so the print can warn. An
// exempt customer gets its own code with the whole taxable amount, less the
// stamp duty, which goes under `codivabollo`. The description of each code
// comes from `descrizione` (code and the position of the call, 1503 for a
// slot line, 1504 for an exempt line); "" when it has none.
struct RigheIva {
    std::array<RigaIvaStampata, 6> righe;  // 1..5
    std::vector<int> esclusi;              // slot numbers 0..24
};
using DescrizioneIva = std::function<QString(const QString& codice, int posizione)>;
RigheIva righeivastampa(const RecDocumenti& documento, Money totaleimponibile, const QString& codivabollo,
                        const DescrizioneIva& descrizione);

// The party of a document without one: every field empty.
RecPianoConti azzeraclientestampa();

// Line kinds: "*" free text, "**" continuation; anything else an article.
bool rigaDiTesto(const QString& codicearticolo);
// The number of document lines: those before the first empty code (1..400).
int righedocumento(const RecDocumenti& documento);
// Free-text lines ("*") of these kinds are left out of the print.
bool tipoSenzaTestoLibero(const QString& tipo);

}  // namespace lumera
