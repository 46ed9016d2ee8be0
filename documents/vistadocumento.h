#pragma once
// The views of an issued document without their windows: the popup's rows,
// totals and shipping values from a record, the view by kind and number,
// the list of the open documents of a kind, and the print hand-over from a
// record. Everything here only reads.
//
//   ContenutoDocumento c = contenutoDocumento(record);   // popup and view
//   VistaTrovata v = cercaVista(8, "1", "12");           // "Fattura vendita" 1/12
//   ElencoSospesi e = elencoSospesi(4, edizione);        // "Bolla vendita"
//   ConsegnaStampa p = consegnaDaRecord(chiave, record, "bv");
//
// Values wider than their column stay whole: the row grows.

#include "core/context.h"
#include "core/money.h"
#include "core/records.h"
#include "documents/print.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace lumera {

// ---- The document's content -----------------------------------------------------

// The column header of the line list (90 characters).
QString intestazioneRighe();
// Line element i (1..400) as a list row: code to 14, description to 31,
// quantity, price, three discounts, amount; a 0 leaves its column blank.
QString rigaVista(const RecDocumenti& d, int i);
// A discount as the row shows it: "+5", "-10", "" for 0.
QString testoSconto(std::int16_t sconto);

struct TotaliVista {
    QString merce, trasporto, imballo, varie, bollo, scontocassa, imponibile, iva, totale;
};
// The nine totals: the cash discount on the goods total, the breakdown's
// taxable and VAT sums (no VAT for an exempt counterpart), their total.
TotaliVista totaliVista(const RecDocumenti& d);

struct SpedizioneVista {
    QString porto, mezzo, vettore, colli, pesonetto, pesolordo, data, ora;
};
SpedizioneVista spedizioneVista(const RecDocumenti& d);

struct ContenutoDocumento {
    QStringList righe;  // every element with a code, in order
    TotaliVista totali;
    SpedizioneVista spedizione;
};
ContenutoDocumento contenutoDocumento(const RecDocumenti& d);

// The record of "xx" with primary key `chiave`; the engine status (0 found).
// Shows nothing.
int leggiDocumentoVista(const QString& chiave, RecDocumenti& letto);

// ---- The twelve kinds of the view, the cancellation and the reprints -------------

struct OpzioneDocumento {
    const char* didascalia;
    const char* codice;   // the print's type code
    int indice;           // stage index: number field n, index n of "xx"
    bool conRegistro;     // the register digit in front of the number
};
inline constexpr int kOpzioniDocumento = 12;
// Option 1..12 ("Offerta" ... "Corrispettivo"); outside an empty row.
const OpzioneDocumento& opzioneDocumento(int opzione);
// The key typed: "00005", or "100005" with the register in front.
QString chiaveOpzione(int opzione, const QString& registro, std::int64_t numero);

// ---- The view by kind and number ------------------------------------------------

struct VistaTrovata {
    int stato = VmxNotFound;
    QString chiave;  // the record's primary key
    RecDocumenti record;
    QString data, ordine, dataordine;  // dd/mm/yyyy, "" for no order date
    QString registro;
    QString nome;                      // the counterpart's name, 29 characters at most
    QString didascaliaParte;           // "Cliente:", "Fornitore:", "Agente:"
    bool parteMancante = false;        // a counterpart key not in the chart
    bool trovato() const { return stato == VmxOk; }
};
VistaTrovata cercaVista(int opzione, const QString& registro, const QString& numeroTesto);

// A counterpart key not in the chart: beep and "Non è stato trovato nel piano
// dei conti il nominativo corrispondente" (the document is shown all the same).
void segnalaParteMancante();

// The captions of the order reference for a kind: "Ordine:", "Data ord:";
// a credit note's "Rif. fatt..", "Data:".
struct DidascalieOrdine {
    const char* numero;
    const char* data;
};
DidascalieOrdine didascalieOrdine(int opzione);

// ---- Open documents ---------------------------------------------------------------

struct TipoSospesi {
    const char* didascalia;
    const char* codice;
    int indice;  // the index walked, the number and date shown
};
inline constexpr int kTipiSospesi = 6;
const TipoSospesi& tipoSospesi(int k);  // 1..6

// The stage numbers a criterion looks at.
struct StadiSospesi {
    QString offerta, conferma, bollaproforma, bollavendita, fatturaproforma, fattura, ordinefornitore, bollacarico;
};
bool sospeso(int k, const StadiSospesi& s);

QString intestazioneSospesi(int k);
// A row: number in 5, date, name to 30, amount in 14, four blanks, key.
QString rigaSospeso(const QString& numero, const QString& data, const QString& nome, Money importo,
                    const QString& chiave, Edition edizione);
QString testoTotaleSospesi(Money totale, Edition edizione);

// The rows of an open list as read (number, date, name, amount, key), each
// text composed only when asked, exactly as rigaSospeso composes it: a
// window shows a screenful of a list that may hold thousands of notes.
// Copies share the rows.
class RigheSospesi {
public:
    int size() const;
    bool isEmpty() const { return size() == 0; }
    QString operator[](int i) const;  // 0..size()-1

    struct Dati;
    explicit RigheSospesi(std::shared_ptr<const Dati> d = {}) : d_(std::move(d)) {}

private:
    std::shared_ptr<const Dati> d_;
};

struct ElencoSospesi {
    RigheSospesi righe;
    Money totale;
    int stato = 0;  // a failed walk's status (reported once), else 0
};
// One walk of the kind's index reading only the fields its criterion and
// its rows need (the stages that must be empty chosen inside the store);
// each counterpart's name read once.
ElencoSospesi elencoSospesi(int k, Edition edizione);

// ---- The print hand-over from a record ------------------------------------------

// The shipping texts a stored record hands its print: carriage and transport
// by their values ("" for any other), the carrier only when transported by
// carrier, the appearance cut to 20, the date dd/mm/yyyy ("" when none).
Spedizione spedizioneDaRecord(const RecDocumenti& d);
// "fa" for an accompanying invoice, else `codice`; `stampaestera` from the
// record's currency; no preview.
ConsegnaStampa consegnaDaRecord(const QString& chiave, const RecDocumenti& d, const QString& codice);

// ---- "Documento successivo" --------------------------------------------------------

struct Successivo {
    bool apri = false;  // PREDOC shown
    QString documentoscelto, tipoprecedente, numeroprecedente;
};
// The row's hand-over for kind k: nothing for an empty key, with mt3
// disabled, or (no window) for a number 0.
Successivo documentoSuccessivo(const QString& riga, int k, bool emissioneAbilitata);

}  // namespace lumera
