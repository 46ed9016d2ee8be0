#pragma once
// The three VAT registers "iv" (sales), "ia" (purchases) and "ic" (receipts):
// the one writer of their lines, the removal of one document's lines and the
// month of the last final print.
//
//   RigaIva r;
//   r.tipo = RegistroIva::Vendite; r.registro = "1"; r.dataMese = dataregistrazione;
//   r.numero = 57; r.conto = cliente; r.imponibile = ...; r.codiva = "20"; r.aliquota = 20;
//   QString chiave;
//   if (scriviRigaIva(r, iv, chiave) != VmxOk) return;   // reported; the caller's unit fails
//
// Every writer of a register takes its key from the register's counter in
// "pr" ("iv", "ia", "ic") through registranumerato: under the counter's lock,
// the next free number on a key that exists, in one unit with the line.

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"
#include "ledger/journalprint.h"

#include <QString>
#include <cstdint>

namespace lumera {

enum class RegistroIva { Acquisti, Vendite, Corrispettivi };

// "ia", "iv", "ic".
QString codiceRegistro(RegistroIva tipo);
// Archive number of the status check: "ia", "iv", "ic"'s.
NumeroArchivio archivioRegistro(RegistroIva tipo);
// The open handle of the register in the working context.
VmxHandle handleRegistro(RegistroIva tipo);
// The register of a kind over `h` as its typed archive, handed to `fn`:
//   conRegistro(tipo, h, [&](const auto& registro) { return registro.cancella(chiave, posizione); });
template <class F>
int conRegistro(RegistroIva tipo, VmxHandle h, F fn)
{
    switch (tipo) {
    case RegistroIva::Acquisti: return fn(Archivio<RecIvaAcquisti>(h));
    case RegistroIva::Vendite: return fn(Archivio<RecIvaVendite>(h));
    case RegistroIva::Corrispettivi: break;
    }
    return fn(Archivio<RecIvaCorrispettivi>(h));
}
// Opens / closes the register of the company-year in use (apriia...); the
// open reports its own failure. Returns the status.
int apriRegistro(RegistroIva tipo);
void chiudiRegistro(RegistroIva tipo);

// One VAT code of one document, in its parts.
struct RigaIva {
    RegistroIva tipo = RegistroIva::Vendite;
    QString registro;             // "1".."9"
    QString dataMese;             // "dd/mm/yyyy": the month is its characters 4-5
    QString dataregistrazione;    // "dd/mm/yyyy" (sales, purchases)
    QString datadocumento;        // "dd/mm/yyyy"; a receipt stores it "yyyymmdd"
    std::int64_t numero = 0;      // invoice or document number; purchases: the supplier's number
    std::int64_t protocollo = 0;  // purchases
    QString conto;                // customer or supplier key; none for receipts
    Money imponibile;
    Money importoiva;
    QString codiva;               // as typed
    double aliquota = 0;          // the table's rate
    QString testoAliquota;        // when given, the rate as written ("0" of an exemption line)
};

// The number zero-padded (never cut).
QString numeroRegistro(std::int64_t numero, int cifre);

RecIvaVendite rigaVendite(const RigaIva& r);
RecIvaAcquisti rigaAcquisti(const RigaIva& r);
RecIvaCorrispettivi rigaCorrispettivi(const RigaIva& r);

// Status-check positions of a writer: counter read, counter write, insert.
struct PosizioniRigaIva {
    int lettura = 0, scrittura = 0, inserimento = 0;
};
// Those of the manual entry, the default.
PosizioniRigaIva posizioniManuali(RegistroIva tipo);

// Inserts the line into the open register `archivio` under the next key of
// its counter (chiaveRegistro form), joining the caller's unit. `chiave`
// receives the key. 0 or the status that stopped it (reported; the unit
// fails).
int scriviRigaIva(const RigaIva& riga, VmxHandle archivio, QString& chiave);
int scriviRigaIva(const RigaIva& riga, VmxHandle archivio, QString& chiave, const PosizioniRigaIva& posizioni);
// The lines of one registration under one numerator of their register's
// counter (locked and read at the first line, written once by chiudi());
// each insert reported at its own position.
NumeratoreInBlocco numeratoreRegistro(RegistroIva tipo, const PosizioniRigaIva& posizioni);
int scriviRigaIva(const RigaIva& riga, VmxHandle archivio, QString& chiave, const PosizioniRigaIva& posizioni,
                  NumeratoreInBlocco& numeratore);

// ---- One document's lines ---------------------------------------------------

// A document of a register: purchases by protocol, sales and receipts by
// number; both matched exactly against the stored texts.
struct DocumentoRegistro {
    RegistroIva tipo = RegistroIva::Vendite;
    QString registro;         // as typed
    std::int64_t numero = 0;  // five digits once padded
};

// Counts the document's lines. 0 (the count in `trovate`) or the status of
// a failed read (reported).
int contaRigheDocumento(VmxHandle archivio, const DocumentoRegistro& d, int& trovate);
// Deletes the document's lines in one unit (joining the caller's): all of
// them or, after a failure (reported, the unit failed), none.
// `cancellate` receives the number deleted.
int annullaRigheDocumento(VmxHandle archivio, const DocumentoRegistro& d, int& cancellate);

// The removal as "&Elimina" asks it, on the register of the company-year in
// use: the lines counted ("Non è stata trovata nessuna registrazione
// corrispondente" when none), the question with the count (No the
// default), then the removal.
enum class EsitoAnnullo { NessunaRiga, NonConfermato, Annullato, Errore };
EsitoAnnullo annullaDocumentoInUso(const DocumentoRegistro& d);

// ---- The month of the last final print -------------------------------------

// "regiv1".."regiv9", "regia1".."regia9"; "" for receipts or a register that
// is not one digit 1-9.
QString chiaveMeseStampato(RegistroIva tipo, const QString& registro);
// The stored month "01".."12" ("" none, or the record missing). A failed
// read is reported at `posizione` and gives "".
QString leggiMeseStampato(VmxHandle pr, const QString& chiave, int posizione);
// Records `mese` ("01".."12") under `chiave`: counter locked, read again and
// written in one unit; a later month already stored stays (Invariato).
EsitoDefinitivo registraMeseStampato(VmxHandle pr, const QString& chiave, const QString& mese, int posizione);

}  // namespace lumera
