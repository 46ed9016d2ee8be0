#pragma once
// Agents' commissions typed by hand: the entry, the list of an agent's
// commissions from a date, their change and deletion. Entries typed here and
// those the documents write share the counter "agente" and the record.
//
//   ProvvigioneManuale p{.agente = "00200", .numero = "42", .data = "15/03/2004",
//                        .cliente = "Rossi S.r.l.", .importo = Money::fromCents(6173)};
//   if (auto r = controllaProvvigione(p); r.campo != CampoProvvigione::Nessuno) { mostra(r); return; }
//   registraProvvigioneManuale(p);           // 0, or told (the unit rolled back)
//
//   std::vector<RigaProvvigione> righe;
//   elencoProvvigioni("00200", "20040210", true, righe);   // VARPROVV's rows

#include "core/money.h"

#include <QString>
#include <vector>

namespace lumera {

// The agents of the chart ("ag") in the type index's order.
struct VoceAgente {
    QString chiave;
    QString nome;  // as stored, trailing blanks kept off
};
std::vector<VoceAgente> elencoAgenti();

// A commission as typed in REGPROVV.
struct ProvvigioneManuale {
    QString agente;   // key of the agent chosen in the list ("" none)
    QString numero;   // invoice number as typed ("" none)
    QString data;     // invoice date "dd/mm/yyyy"
    QString cliente;  // customer's name
    Money importo;
    bool ricevutaBancaria = false;  // "Ric. banc." (else "Rimessa dir.")
    QString scadenza;               // "dd/mm/yyyy", read only for "Ric. banc."
};

enum class CampoProvvigione { Nessuno, Agente, Numero, Data, Cliente, Importo, Scadenza };

// The first check that refuses, in the window's order: the field to go back
// to and the message ("" for a beep alone). Nothing is shown.
struct RifiutoProvvigione {
    CampoProvvigione campo = CampoProvvigione::Nessuno;
    QString messaggio;
};
RifiutoProvvigione controllaProvvigione(const ProvvigioneManuale& p);

// One unit: the agent read again by key (no longer an agent: "Non è stato
// selezionato l'agente", nothing written, -1), the customer found again by
// name, the entry written under the next number of "agente". 0, -1, or the
// failure (told; nothing written). `chiave` receives the entry's key.
int registraProvvigioneManuale(const ProvvigioneManuale& p, QString* chiave = nullptr);

// A row of the commission list: its text and the entry it shows.
struct RigaProvvigione {
    QString testo;
    QString chiave;
    Money importo;
    QString tipo;      // "rd" or "rb"
    QString scadenza;  // "yyyymmdd" or ""
    QString pagata;    // "p" or ""
};

// The commissions of `agente` dated on or after `dataInversa` ("yyyymmdd"),
// in date order: the first entry found counts when it is the agent's, then
// at most 500 more of the agent's. `conChiave`: the rows end with six blanks
// and the entry's key (VARPROVV); otherwise after the paid mark (VISPROVV).
// A failed read is told once; the rows read stay. 0 or that status.
int elencoProvvigioni(const QString& agente, const QString& dataInversa, bool conChiave,
                      std::vector<RigaProvvigione>& righe);

// The checks of "&Varia" after a row is chosen: amount 0, "Ric. banc."
// without a due date ("dd/mm/yyyy", the mask or "" count as none).
RifiutoProvvigione controllaVariazione(Money importo, bool ricevutaBancaria, const QString& scadenza);

// The change of an entry, one unit: locked, read by key, amount, payment
// type and due date set, every other field as stored now. 0 or the failure
// (told, nothing written).
int variaProvvigione(const QString& chiave, Money importo, bool ricevutaBancaria, const QString& scadenza);

// Deletion by key, one unit; a refusal tells "L'operazione non è stata
// effettuata". 0 or the status.
int eliminaProvvigione(const QString& chiave);

}  // namespace lumera
