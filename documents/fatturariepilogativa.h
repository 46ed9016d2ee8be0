#pragma once
// The summary invoice ("Fattura riepilogativa") without its window: the
// customers with open sale delivery notes, and one invoice registered over
// every open note of a customer dated up to the invoice date.
//
//   ElencoClientiBolle l = clientiConBolle();          // names in customer-key order
//   FatturaRiepilogativa f;  caricaSlot(f.documento, civa, kPosizioneSlotFattura);
//   f.documento.nomeparte = l.nomi[0]; f.documento.registro = "1"; ...
//   EsitoFattura e = registraFatturaRiepilogativa(f);
//   if (e.registrato()) stampamodulo(e.stampa);
//
// One unit under the lock of counter "xx": the customer read again, the
// notes collected after the lock (documents/riepilogo.h merges their lines),
// the revenue accounts of warehouse "01", the totals, the number looked up
// again in its series and register, the stamp duty; then the postings of
// an invoice through postaFattura (documents/scritturedocumento.h), the
// path a stored document is posted by (journal, due dates, bank receipts,
// register, turnover, commissions), the invoice's record, the register's counter raised and every note
// marked as invoiced. A failure anywhere rolls it all back.

#include "core/context.h"
#include "documents/print.h"
#include "documents/registrazione.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumera {

// Status-check positions: the VAT slots (slot n at +n), the register's counter.
inline constexpr int kPosizioneSlotFattura = 1663;
inline constexpr int kPosizioneContatoreFattura = 1688;

struct ElencoClientiBolle {
    QStringList nomi;  // each customer once, in customer-key order
    int stato = 0;     // a failed read's status (reported), else 0
};
// One walk of the customer index of "xx"; a customer key not in the chart
// is left out.
ElencoClientiBolle clientiConBolle();

// The number proposed: counter "fv" & register + 1 (0 when it cannot be read).
std::int64_t numeroFatturaProposto(const QString& registro);
// Free as an invoice, as a credit note and in the sales register.
bool numeroFatturaLibero(const QString& registro, std::int64_t numero);

// The customer's open home-currency delivery notes dated up to `data`
// ("yyyymmdd"), in primary-key order, each read whole.
struct BolleDaFatturare {
    std::vector<QString> chiavi;
    std::vector<RecDocumenti> bolle;
};
int raccogliBolle(const QString& chiaveCliente, const QString& data, BolleDaFatturare& r);

struct FatturaRiepilogativa {
    // The slots loaded; nomeparte (the customer), registro, numero and data as typed.
    Documento documento;
    RegoleTotali totali;  // edizione and the parameters' codes
};

struct EsitoFattura {
    // 0 stored; -1 refused or not confirmed; otherwise the status that stopped the unit.
    int stato = -1;
    RifiutoDocumento rifiuto;  // campo Numero for the number's checks
    bool alRegistro = false;   // the register refused: the focus goes there
    QString chiave;
    std::int64_t numero = 0;
    QString numeroregistrazione;
    ConsegnaStampa stampa;  // "fv", no preview, no shipping texts
    bool registrato() const { return stato == 0; }
};

// "OK". `frattanto`, when given, runs between the checks and the unit.
EsitoFattura registraFatturaRiepilogativa(const FatturaRiepilogativa& f, const std::function<void()>& frattanto = {});

}  // namespace lumera
