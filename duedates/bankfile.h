#pragma once
// The electronic bank-receipt file: the interbank Ri.Ba. records of 120
// characters (a header " IB", seven records per receipt, a trailer " EF"),
// every value checked before a byte is written, and the file replaced only
// by a complete one.
//
//   FileRiba f = componiriba(ricevute, codici, azienda, oggi, edizione);
//   if (f.rifiuto.isEmpty()) scriviriba(percorso, f.record, codici.continuo);

#include "company/newcompany.h"
#include "core/context.h"
#include "duedates/bankreceipts.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace lumera {

inline constexpr int kLunghezzaRecordRiba = 120;

// What the user types at every use: never stored.
struct CodiciRiba {
    QString sia;     // "Cod. azienda SIA:"
    QString abi;     // "Codice ABI:"
    QString cab;     // "Codice CAB:"
    QString chiave;  // "Chiave azienda:"
    bool continuo = true;  // "Record continuo" (else "Record con ritorno a capo")
};

// The box of the form a refusal of a typed code points at.
enum class CasellaRiba { Nessuna, Sia, Abi, Cab, Chiave };

struct FileRiba {
    std::vector<QByteArray> record;  // 120 bytes of 0x20-0x7E each
    QString rifiuto;                 // "" : accepted
    CasellaRiba casella = CasellaRiba::Nessuna;
    Money totale;                    // the list's total
};

// The text as the file holds it: an accented letter loses its accent, any
// other character outside 0x20-0x7E becomes a blank, one for one.
QByteArray testoRiba(const QString& testo);

// Composes the whole file, checking every code and number first. A refusal
// names the box, or the receipt (reference and due date), and the field.
// Amounts: cents (whole Lire in the Lire edition); `oggi` "dd/mm/yyyy".
FileRiba componiriba(const std::vector<RicevutaBancaria>& ricevute, const CodiciRiba& codici,
                     const DatiAzienda& azienda, const QString& oggi, Edition edizione);

// Writes the records to `percorso` through a save file: the file there is
// replaced only by a complete one. CR LF after every record, or with
// `continuo` after the trailer only. A failure says so with the path and the
// error (title "Errore") and leaves the file as it was. `guasto`, when set,
// is asked before each record and makes the write fail (tests).
bool scriviriba(const QString& percorso, const std::vector<QByteArray>& record, bool continuo,
                const std::function<bool(int record)>& guasto = {});

struct RichiestaRiba {
    QString serie = QStringLiteral("1");
    long long dal = 0, al = 0;
    CodiciRiba codici;
    DatiAzienda azienda;
    QString oggi;          // "dd/mm/yyyy"
    int righepagina = 0;
    Edition edizione = Edition::Euro;
};

enum class FaseRiba {
    Rifiutata,    // the range, a code or a receipt: nothing written
    Vuota,        // no receipt in the range: no file, said so
    Scritta,      // the file is there; the question follows
};

struct EsitoRiba {
    FaseRiba fase = FaseRiba::Rifiutata;
    CasellaRicevute casellaIntervallo = CasellaRicevute::Nessuna;
    CasellaRiba casella = CasellaRiba::Nessuna;
    int ricevute = 0;
    bool scritto = false;
    bool distintaStampata = false;  // Yes to "Stampa distinta ": the form closes
};

// The run of "OK" after the file has been chosen: checks, receipts, file,
// then "Stampa distinta " (Yes default) and the list (the bank file's variant).
// `percorso` is asked for by `scegliPercorso` only once the receipts and
// codes are known to be good ("" : given up, nothing written).
EsitoRiba eseguiriba(const RichiestaRiba& r, const std::function<QString()>& scegliPercorso,
                     SuperficieStampa& superficie = superficiestampa(),
                     const std::function<bool(int record)>& guasto = {});

// The company in use, today, the lines per page and the edition.
RichiestaRiba richiestaRibaInUso(int* stato = nullptr);

}  // namespace lumera
