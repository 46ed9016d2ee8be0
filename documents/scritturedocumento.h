#pragma once
// What an invoice, a credit note or a retail receipt of the document editor
// posts, inside the registration's unit after the stock: a sale of the
// sales engine's row "fv" or "cv" (the journal registration, the "iv"
// lines, the due dates) or "co" (the "ic" lines and the receipt counter),
// written by the engine's one writer; then what the engine does not keep:
// the turnover record, the customer's turnover and last invoice date, the
// agents' commissions. The credit note is the invoice's path with its
// differences as data: the row "cv" (sides, text, negated register, the
// customer line in the credited invoice's open item), its positions, no
// bank receipts, the due date by the customer's own condition when the
// parameters ask, turnover and commissions negated, "rd" without date.
//
//   FatturaDocumento f{d, totali, chiaveParte, numero, condizione};  // d read again in the unit
//   VenditaPronta p = fatturaPronta(f);                   // or corrispettivoPronto
//   int s = scriviVenditaPronta(p, passi, conflitto, esito);
//   if (s == 0) s = scriviDatiFattura(f, esito.numeroregistrazione, provvigioni);
//
// The VAT treatment is the document's own (regimeiva, codivacliente), never
// the card's: a document issued again later posts as it was written.

#include "core/money.h"
#include "documents/documento.h"
#include "documents/totali.h"
#include "duedates/duedates.h"
#include "registrations/vendite.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumera {

// ---- The counter-account summary (every kind that posts) -----------------------

struct VoceRiepilogo {
    QString conto;
    Money importo;
};
// The accounts of the lines in the order each first occurs (lines without
// one skipped), each entry less the cash discount `scontocassa` (percent)
// and cut to the cent (whole Lire) in one exact step; then what is left of
// the total after the entries, the charges, the VAT and the stamp duty
// goes to entry 1, so credits and debit agree. Empty when no line names an
// account.
std::vector<VoceRiepilogo> riepilogoContropartite(const Documento& d, const Totali& t, Money scontocassa,
                                                  Edition edizione);

// Whether an invoice has a line with a counter-account: the first article
// line (0 when none) for the refusal when not.
bool haContropartite(const Documento& d, int& primaRigaArticolo);

// ---- Commissions -------------------------------------------------------------

// Mode 1 ("Legate al cliente") of a goods total at `percentuale`. In
// hundredths: the product rounded to 0,0001 (ties to even), then to the cent
// half up. Lire (`lire`, the registration's own computation): the product cut
// to the Lira.
Money provvigioneCliente(Money totalemerce, double percentuale, bool lire);

// Mode 2 ("Legate all'art. di magazzino"): each article line's amount at its
// article's percentage. In hundredths the products summed at 4 decimals and
// the sum cut to the cent once; Lire each product rounded half up to the
// Lira as it is added.
struct QuotaArticolo {
    double percentuale = 0;
    Money importo;
};
Money provvigioneArticoli(const std::vector<QuotaArticolo>& quote, bool lire);

struct Provvigioni {
    Money agente1, agente2;
    // Mode 2: the commission of each article line in order, as read.
    std::vector<double> percentuali;
};
// Where the commissions' status checks report: the customer read, an
// article read for agent 1's and for agent 2's mode 2.
struct PosizioniProvvigioni {
    int cliente, articoli1, articoli2;
};
inline constexpr PosizioniProvvigioni kPosizioniProvvigioni{1206, 1208, 1209};

// The two commissions of `d` for customer `cliente`, the articles of mode 2
// read from the warehouse in use (reported at `posizioni`), or, given
// `lette`, the percentages an earlier calculation of the same lines read in
// this unit. 0 or the status of a failed read.
int calcolaProvvigioni(const Documento& d, const RecPianoConti& cliente, bool lire, Provvigioni& p,
                       const PosizioniProvvigioni& posizioni = kPosizioniProvvigioni,
                       const std::vector<double>* lette = nullptr);

// ---- Invoice ("Fattura immediata", "Fattura accompagnatoria") and credit note ---

// The payment condition of the document, read once before the unit. None
// when the document names none or the condition is no longer registered.
struct CondizioneDocumento {
    std::optional<CondizioneScadenze> condizione;
    bool ricevutaBancaria() const { return condizione && condizione->tipopagamento == QLatin1String("rb"); }
};

struct FatturaDocumento {
    const Documento& d;    // totals computed, the counterpart read again
    const Totali& totali;
    Money scontocassa;     // percent
    Edition edizione = Edition::Euro;
    QString chiaveParte;
    std::int64_t numero = 0;
    const CondizioneDocumento& condizione;
    bool revisione = false;  // a revised document: the revision window's positions
    bool riepilogativa = false;  // a summary invoice: the same postings at its own positions
};

// The bank-receipt instalments of this invoice ("rb" only; none for a
// negative total): the whole total on the document date for "a vista".
std::vector<Rata> rateRicevuta(const FatturaDocumento& f);

// The invoice as a sale of row "fv" (a credit note: "cv"): the summary's
// accounts read again by key (gone or changed in kind: reported, the unit
// stopped), then the engine's request of the sale (summary, charges, VAT,
// register lines by slot or exemption, bank-receipt instalments, due dates)
// from which decidiVendita decides the lines. 0 or the status that stops
// the unit.
int fatturaPronta(const FatturaDocumento& f, VenditaPronta& p);

// The invoice's own writes after the sale: the "fa" turnover record, the
// customer's turnover and last invoice date under its lock, the
// commissions (type "rb" with this invoice's last instalment for a bank
// receipt, else "rd"); a credit note's negated, its last invoice date
// untouched, its commissions "rd". `provvigioni` receives the two totals
// (positive). 0 or the status that stops the unit. Without `conProvvigioni`
// (a revision keeping paid commissions) none is computed or written.
// `lette`: the articles' percentages the unit read already (calcolaProvvigioni).
int scriviDatiFattura(const FatturaDocumento& f, Provvigioni& provvigioni, bool conProvvigioni = true,
                      const std::vector<double>* lette = nullptr);

// ---- A stored document posted as an invoice ----------------------------------------
//
// A record of "xx" (an earlier stage of the transaction, or a summary
// invoice put together from delivery notes) posted as this invoice, inside
// the caller's unit: the record made into the document value (element i is
// line i), its breakdown, charges, cash discount, register, condition and
// VAT treatment (regimeiva, codivacliente) as stored, the customer read by
// key; then the same three steps as the editor's invoice: the feeder
// (fatturaPronta), the engine's writer of finished parts, the invoice's own
// writes. A foreign record is posted converted (convertidocumentoestero).
//
//   CondizioneDocumento c;                                   // before the unit
//   if (int s = condizioneDocumento(rec.condizionepagamento, c); s != VmxOk) return s;
//   FatturaMemorizzata f{rec, 9, 23, QStringLiteral("31/03/2004"), c};
//   EsitoFatturaMemorizzata e;
//   int s = registraFatturaMemorizzata(f, e);                // in the unit
//   if (s < 0 && e.conflitto) ... the number is taken in the register ...

// The payment condition a document names, read once before its unit: one no
// longer registered is told (beep, "La condizione di pagamento ... non risulta
// più registrata", "Errore") and the document goes without due dates; a
// failed read is reported. 0 or the status of the failed read.
int condizioneDocumento(const QString& descrizione, CondizioneDocumento& condizione);

struct FatturaMemorizzata {
    const RecDocumenti& record;  // as stored (a foreign one in its currency)
    int tipo = 8;                // 8 an invoice of no stock, 9 "Fattura accompagnatoria"
    std::int64_t numero = 0;     // the invoice's number in the record's register
    QString data;                // "dd/mm/yyyy"
    const CondizioneDocumento& condizione;
};

struct EsitoFatturaMemorizzata {
    QString numeroregistrazione;
    Provvigioni provvigioni;  // home currency
    QString codiceMancante;   // an article the warehouse in use does not hold
    bool senzaContropartite = false;  // no line names a revenue account
    bool conflitto = false;   // the number is in the sales register meanwhile
    // What was posted: the record as converted and its totals.
    Documento documento;
    Totali totali;
};

// A stored record's totals from the stored breakdown: the VAT total 0 for an exempt record.
Totali totaliDelRecord(const RecDocumenti& record);

// The document value of a stored record, as the postings take it, with its
// totals (VAT total 0 for an exempt record). Each article line's revenue
// account from the warehouse in use. An article it does not hold: -1 and
// its code in `codiceMancante`, never another article's account. The
// customer read by key (reported at 1429). 0, -1 or the status.
int documentoDaRecord(const RecDocumenti& record, int tipo, Documento& d, Totali& t, QString& codiceMancante);

// An invoice's postings inside the caller's unit, the three steps in turn:
// the feeder, the engine's writer of finished parts, the invoice's own
// writes. `conflitto` when the register holds the number meanwhile. 0, -1
// (the clash) or the status that stops the unit.
int postaFattura(const FatturaDocumento& f, bool& conflitto, QString& numeroregistrazione, Provvigioni& provvigioni);

// Posts `f` inside the caller's unit. 0; -1 refused (a missing article, no
// revenue account, the number taken: in `esito`, nothing to tell from
// here); or the status that stops the unit.
int registraFatturaMemorizzata(const FatturaMemorizzata& f, EsitoFatturaMemorizzata& esito);

// ---- Retail receipt ("Corrispettivo/ric.fiscale") -----------------------------

// The receipt as a sale of row "co": no lines, one "ic" line per slot not at
// 0, the counter "co1".."co9" raised by the writer.
VenditaPronta corrispettivoPronto(const Documento& d, std::int64_t numero);

}  // namespace lumera
