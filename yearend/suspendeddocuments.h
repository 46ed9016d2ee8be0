#pragma once
// The transfer of suspended documents ("Trasferimento documenti sospesi"),
// once per working year: the previous year's offers, pro-forma delivery
// notes, order confirmations, pro-forma invoices and supplier orders that
// never reached their next stage are copied whole into the working year's
// "xx" under new keys of counter "xx". One unit under the lock a document
// registration holds on "xx": all the chosen kinds and the run-once flag
// land together, or nothing does. No stock, commitment, journal, VAT or
// document-kind counter is touched.
//
//   PassiDocumenti p;                 // every kind, as the window opens
//   p.offerte = false;
//   EsitoTrasferimento e = trasferisciDocumentiSospesi(p);

#include "core/records.h"
#include "yearend/runonce.h"

namespace lumera {

struct PassiDocumenti {
    bool offerte = true;
    bool bolleProforma = true;
    bool conferme = true;
    bool fattureProforma = true;
    bool ordiniFornitori = true;
};

// Whether the stage numbers of a previous-year document (numeroofferta,
// numeroconferma, numerobollaproforma, numerobollavendita,
// numerofatturaproforma, numerofattura, numeroordinefornitore,
// numerobollacarico, in this order) make it move with pass `passo` (0..4 in
// the order the passes run: offers, pro-forma notes, confirmations,
// pro-forma invoices, supplier orders).
bool documentoSospeso(int passo, const QString (&stadi)[8]);
bool documentoSospeso(int passo, const RecDocumenti& documento);

EsitoTrasferimento trasferisciDocumentiSospesi(const PassiDocumenti& passi);

}  // namespace lumera
