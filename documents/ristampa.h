#pragma once
// Reprints without their windows: one document looked up by kind and
// number, its shipping data and note line corrected and stored in one unit
// before its print; or every document of a kind in a range of numbers, each
// through the preview.
//
//   RistampaTrovata t = cercaRistampa(4, "1", "57");     // the boxes from t.spedizione
//   EsitoStampa e = ristampaSingola(t, caselle, riganote, anteprima);
//   std::vector<ConsegnaStampa> stampati = ristampaMultipla(8, "1", 4, 6);   // each through the preview

#include "core/records.h"
#include "documents/print.h"
#include "documents/spedizione.h"
#include "documents/vistadocumento.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace lumera {

// ---- One document ------------------------------------------------------------------

// The single reprint's kinds are the view's twelve (opzioneDocumento); the
// kinds that travel with the goods open the shipping frame on a click.
bool spedizioneDelTipo(int opzione);

struct RistampaTrovata {
    int stato = VmxNotFound;
    QString chiave;
    QString tipo;              // the print's type code: "fa" for an accompanying invoice
    bool spedizione = false;   // the shipping frame enabled
    int stampaestera = 0;
    QString registro;
    QString nome, didascaliaParte;  // "Cliente:", "Fornit.:", "Agente:"
    bool parteMancante = false;
    DatiSpedizione caselle;    // every box from the record
    QString riganote;
    bool trovato() const { return stato == VmxOk; }
};
// The lookup on leaving the number box. Shows nothing.
RistampaTrovata cercaRistampa(int opzione, const QString& registro, const QString& numeroTesto);

// The hand-over from the boxes (carrier "" unless "Vettore").
ConsegnaStampa consegnaRistampa(const RistampaTrovata& t, const DatiSpedizione& caselle, bool anteprima);

// One unit: the record locked, read again by its key and changed only in
// its shipping fields and note line, rewritten. 0 or the status that stopped
// it (told; nothing changed).
int riscriviSpedizione(const QString& chiave, const DatiSpedizione& caselle, const QString& riganote);

// "OK": with the frame enabled the rewrite first (a failure prints
// nothing), then the print.
EsitoStampa ristampaSingola(const RistampaTrovata& t, const DatiSpedizione& caselle, const QString& riganote,
                            bool anteprima);

// ---- A range ----------------------------------------------------------------------------

// The kinds of the range: the view's, "Fattura accomp." in place of
// "Corrispettivo" (option 12).
const OpzioneDocumento& opzioneRistampaMultipla(int opzione);

// The hand-over of a record of the range: its type, currency and shipping
// texts (packages and weights as plain numbers with their leading blank),
// with the preview.
ConsegnaStampa consegnaDiRange(const QString& chiave, std::int16_t tipofattura, std::int16_t valutaestera,
                               const RecDocumenti& spedizione, const QString& codice);

// The documents of kind `opzione` numbered `dal` to `al` (raised to `dal`
// when lower or 0), in ascending order, one per number: one walk of the
// kind's index. "Fattura vendita" takes only ordinary invoices, "Fattura
// accomp." only accompanying ones. `stato` the failed walk's status (told).
std::vector<ConsegnaStampa> documentiDaRistampare(int opzione, const QString& registro, std::int64_t dal,
                                                  std::int64_t al, int* stato = nullptr);

// "OK" of the range: its documents printed in turn through the preview, the
// next once the preview (and a foreign document's question) is done, as one
// run of prints (GiroStampa). The documents handed over, in order.
std::vector<ConsegnaStampa> ristampaMultipla(int opzione, const QString& registro, std::int64_t dal, std::int64_t al,
                                             SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
