#pragma once
// What the files of the sales engine share: the kinds' table
// (tipivendita.cpp), the checks (controllivendita.cpp), the registration's
// steps (scritturavendita.cpp) and the rest (vendite.cpp).

#include "core/archives.h"
#include "core/catalogue.h"
#include "registrations/vendite.h"

namespace lumera::vendita {

Money valore(const ImportoDigitato& i);

// The register's number is counted (receipts, purchases' protocols).
bool numeroContato(const RegoleVendita& r);
// The number the register holds: the protocol of a purchase, else the
// document number; and the box that shows it.
QString numeroDelRegistro(const Vendita& v, const RegoleVendita& r);
CampoVendita campoNumeroRegistro(const RegoleVendita& r);

std::int64_t numeroDi(const QString& cifre);
// "1".."9".
bool registroValido(const QString& r);

RifiutoVendita rifiuto(const QString& testo, CampoVendita campo, int riga = -1,
                       const QString& titolo = QStringLiteral("Errore"));
RifiutoVendita soloBeep(CampoVendita campo, int riga = -1);
// The refusal's beep and message.
void mostra(const RifiutoVendita& r);

// Whether the register holds the number: 0 free, VmxDuplicate taken, or the
// status of a failed read.
int numeroInRegistro(RegistroIva tipo, VmxHandle h, const QString& registro, std::int64_t numero);
int apriRegistroVendita(ArchivioAperto& a, const RegoleVendita& r);

// The checks in the kind's order, the registration under revision holding
// no number of its own; the first refusal. `registro`: the open register
// (0: opened here).
RifiutoVendita controlli(const Vendita& v, VmxHandle registro, const RevisioneInVendita* revisione);

// The whole registration, inside the caller's unit. `numero` is the number
// to register; one taken meanwhile sets `conflitto` (when not
// `primoLibero`) or moves `numero` to the first free one. 0 or the status
// that stops the unit (negative: refused in `esito.rifiuto`, or the clash).
int scriviVendita(const Vendita& v, bool primoLibero, std::int64_t& numero, bool& conflitto, EsitoVendita& esito,
                  const RevisioneInVendita* revisione);

}  // namespace lumera::vendita
