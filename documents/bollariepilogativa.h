#pragma once
// The summary sale delivery note ("Bolla vendita riepilogativa") without its
// window: the open order confirmations or pro-forma notes of a customer as
// list rows, and the registration of one note that delivers the rows ticked.
//
//   ElencoSorgenti e = elencoSorgenti(chiaveCliente, SorgenteBolla::Conferma, edizione);
//   BollaRiepilogativa b;  caricaSlot(b.documento, civa, kPosizioneSlotBolla);
//   b.documento.nomeparte = "Rossi Mario"; b.documento.numero = "40"; ...
//   b.chiavi = {"00000101", "00000102"};       // the rows ticked, in list order
//   EsitoBolla r = registraBollaRiepilogativa(b);
//   if (r.registrato()) stampamodulo(r.stampa);
//
// One unit under the lock of counter "xx": the customer and every source
// read again and tested again, the lines merged (documents/riepilogo.h),
// the number looked up again in the delivery notes' series, the totals and
// the stamp duty, one unload per article line with its commitment released,
// the note's record, counter "bv" raised, the sources marked as delivered.
// A failure anywhere rolls it all back.

#include "core/context.h"
#include "documents/print.h"
#include "documents/registrazione.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumera {

// Status-check positions: the VAT slots (slot n at +n), counter "bv".
inline constexpr int kPosizioneSlotBolla = 1763;
inline constexpr int kPosizioneContatoreBolla = 1788;

enum class SorgenteBolla { Conferma, Proforma };

// The fields of a record the list and the registration test.
struct StadiSorgente {
    QString numero, data;  // the confirmation's or pro-forma note's
    QString bollavendita, fattura, cliente, magazzino;
    int valutaestera = 0;
};
StadiSorgente stadiSorgente(const RecDocumenti& r, SorgenteBolla tipo);
// Still to deliver: a number of the kind, no delivery note, no invoice, the
// customer's, home currency, the warehouse in use.
bool sorgenteAperta(const StadiSorgente& s, const QString& chiaveCliente, const QString& magazzino);

// The column header of the list.
QString intestazioneSorgenti();
// A row: number in 5, date, goods in 14, two blanks, order number to 8, a
// blank, order date (8 blanks when none), 10 blanks, the record key last.
QString rigaSorgente(const QString& numero, const QString& data, Money merce, const QString& numeroordine,
                     const QString& dataordine, const QString& chiave, Edition edizione);

struct ElencoSorgenti {
    QStringList righe;
    int stato = 0;  // a failed read's status (reported), else 0
};
// The customer's open documents of the kind, in the order of its index 26
// entries (one bulk read from the customer's key).
ElencoSorgenti elencoSorgenti(const QString& chiaveCliente, SorgenteBolla tipo, Edition edizione);

// The number proposed on entering the number box: counter "bv" + 1 (0 when
// it cannot be read: reported).
std::int64_t numeroBollaProposto();
// The number box left: free in the series of the delivery notes.
bool numeroBollaLibero(std::int64_t numero);

struct BollaRiepilogativa {
    // The slots loaded; nomeparte, numero, data, spedizione and riganote as typed.
    Documento documento;
    SorgenteBolla tipo = SorgenteBolla::Conferma;
    std::vector<QString> chiavi;  // the rows ticked, in list order
    RegoleTotali totali;          // edizione and the parameters' codes
};

struct EsitoBolla {
    // 0 stored; -1 refused or not confirmed; otherwise the status that stopped the unit.
    int stato = -1;
    RifiutoDocumento rifiuto;  // campo Numero, Parte or Data for the beep-only checks
    bool sorgenteMancante = false;  // a source gone or no longer open: list it again
    QString chiave;
    std::int64_t numero = 0;
    ConsegnaStampa stampa;  // "bv", no preview, the shipping texts
    bool registrato() const { return stato == 0; }
};

// "OK". `frattanto`, when given, runs between the checks and the unit.
EsitoBolla registraBollaRiepilogativa(const BollaRiepilogativa& b, const std::function<void()>& frattanto = {});

}  // namespace lumera
