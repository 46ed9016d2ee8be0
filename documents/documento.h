#pragma once
// The document being written: the one value the editor, the checks, the
// totals, the registration and the revision of documents/ pass around. The
// window fills it from what is typed, a revision from the stored record;
// each step reads it and writes back only what it owns.

#include "core/money.h"
#include "core/records.h"
#include "documents/spedizione.h"
#include "parties/scheda.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

inline constexpr int kRigheDocumento = 400;
inline constexpr int kContiRiepilogo = 100;

// Line arrays 1..400, slots 0..24, summary 1..100, destinations 1..30;
// element 0 of the line arrays is never used.
struct Documento {
    int tipo = 0;  // the kind button selected, 0 none

    std::array<QString, kRigheDocumento + 1> codici, descrizioni, codiciiva, contropartite, movimenti;
    std::array<double, kRigheDocumento + 1> quantitarighe{}, prezzi{}, importi{};
    std::array<std::int16_t, kRigheDocumento + 1> sconti1{}, sconti2{}, sconti3{};

    std::array<QString, kContiRiepilogo + 1> contiriepilogo;
    std::array<double, kContiRiepilogo + 1> importiriepilogo{};

    std::array<QString, kDestinazioni + 1> nomidestinazioni, indirizzidestinazioni, cittadestinazioni;

    std::array<QString, 25> codiciivaslot;
    std::array<Money, 25> aliquoteslot{}, imponibilislot{}, impostaslot{};

    std::int16_t tipodocumento = 0;
    QString chiavecontatore;
    std::int16_t numerorifiutato = 0;

    // The VAT treatment of the counterpart chosen: 0 normal, 1 exempt, 2
    // suspended; the exempt customer's code. Stored with the record.
    std::int16_t regimeiva = 0;
    QString codivacliente;

    // The counterpart: the account read last (read copy of the chart).
    RecPianoConti conto;

    // The header and the fields the clearing touches.
    QString numero;               // the document number as typed
    QString data;                 // the document date, "dd/mm/yyyy"
    QString registro = QStringLiteral("1");
    QString nomeparte;            // the counterpart's name as typed
    QString riferimentonumero;    // the order referred to: its number
    QString riferimentodata;      // ... and its date
    int destinazione = 0;         // the counterpart's destination shown, 0..30
    QString condizionepagamento;  // the payment terms chosen, "" none
    Money trasporto, imballo, varie, bollo;
    DatiSpedizione spedizione;    // page 2
    QString riganote;

    // The write copy of the record: its line arrays and breakdown are
    // cleared with the editor's.
    RecDocumenti scrittura;
};

// ---- A stored record as the document --------------------------------------

// What the document value keeps of a stored record, into `d`: the
// counterpart emptied (its account is not read here), the VAT treatment,
// register, payment terms, destination, note, charges (the stamp duty as
// stored) and lines, element i as line i, with no revenue account (each is
// read again from the warehouse). Kind, number, date, references, VAT
// slots and shipping data stay as they are.
void caricaDalRecord(const RecDocumenti& record, Documento& d);

// A stored record as the document value of kind `tipo`, as the postings
// take it: what caricaDalRecord loads, with the record's VAT breakdown in
// the slots.
Documento documentoDelRecord(const RecDocumenti& record, int tipo);

}  // namespace lumera
