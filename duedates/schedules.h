#pragma once
// The due-date schedules "sd", "st" and "sf": an item entered by hand, the
// walk from a due date on (view, change list and print share it), the
// change and deletion of an item, and the schedule print.
//
//   Scorrimento s = scorriscadenzario(Scadenzario::Fornitori, "20050301", kLimiteVista);
//   for (const VoceScadenzario& v : s.voci) list->addItem(rigaVista(v, Scadenzario::Fornitori, ed));

#include "core/context.h"
#include "core/money.h"
#include "printing/surface.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumera {

enum class Scadenzario {
    RimesseDirette,    // "sd": customers, direct remittance
    RicevuteBancarie,  // "st": customers, bank receipts
    Fornitori,         // "sf": suppliers and agents
};

// ---- An item entered by hand -------------------------------------------------

struct ScadenzaManuale {
    bool fornitori = false;         // "Fornitori" (else "Clienti")
    bool ricevuteBancarie = false;  // "Ricevute bancarie" (else "Rimesse dirette")
    QString nome;                   // account description
    QString serie;                  // customers: "1".."9"; "" counts as "1"
    std::int64_t numero = 0;
    QString datafattura;            // "dd/mm/yyyy"; the mask or "__/__/____" counts as empty
    Money importo;
    QString datascadenza;           // "dd/mm/yyyy"
    QString mascheradata;           // "__/__/2005"

    Scadenzario scadenzario() const;
};

// The box a refusal sends the focus to.
enum class CasellaScadenza { Nessuna, Nome, Numero, DataFattura, Importo, Scadenza };

struct RifiutoScadenza {
    CasellaScadenza casella = CasellaScadenza::Nessuna;
    QString messaggio;  // "" : a beep only
    bool accettato() const { return casella == CasellaScadenza::Nessuna; }
};

// The checks of "&Registra" in their order; the first refusal comes back
// (nothing shown). `chiaveConto` receives the account's key when accepted.
RifiutoScadenza controllascadenza(const ScadenzaManuale& s, QString* chiaveConto = nullptr);

// Checks, then writes the item under the next number of its counter in one
// unit of work. A refusal is shown (beep, message) and returned in `rifiuto`.
// Returns 0 or the status that stopped it; `chiave` receives the key.
int registrascadenza(const ScadenzaManuale& s, QString& chiave, RifiutoScadenza* rifiuto = nullptr);

// The reference of a manual item: series and five digits for customers, the
// number as typed for suppliers.
QString riferimentoManuale(const ScadenzaManuale& s);

// ---- The walk ------------------------------------------------------------------

struct VoceScadenzario {
    QString chiave;  // eight digits
    QString numerodocumento;
    QString datadocumento;   // "yyyymmdd"
    QString conto;
    QString nome;            // "pc" description; blank when the account is missing
    Money importo;
    QString datascadenza;    // "yyyymmdd"
    QString tipopagamento;   // "sf" only
};

inline constexpr int kLimiteVista = 500;
inline constexpr int kLimiteVariazione = 1000;

struct Scorrimento {
    std::vector<VoceScadenzario> voci;
    int stato = 0;             // 0, or the status of a failed read (reported)
    bool interrotto() const { return stato != 0; }
};

// Open items by due date from `dal` ("yyyymmdd"): the item due on `dal`,
// then up to `limite` more (0: no limit), stopping after `al` when given.
// Settled "sd" and paid "sf" items are skipped and not counted. A failed
// read is reported through the status check at `posizione` and ends the walk.
// `ogni`, when given, takes each item instead of the list (false stops).
Scorrimento scorriscadenzario(Scadenzario sc, const QString& dal, int limite, const QString& al = {},
                              int posizione = 1701,
                              const std::function<bool(const VoceScadenzario&)>& ogni = {});

// The reference as the lists show it: a numeric one without leading zeros.
QString riferimentoMostrato(const QString& numerodocumento);
// The amount in 14 characters ("###,###,##0.00"; whole Lire "##,###,###,###").
QString importoScadenza(Money importo, Edition edizione);

QString intestazioneVista(Scadenzario sc);
QString intestazioneVariazione(Scadenzario sc);
// The view's row; the change list's row (the key in its last eight
// characters, the amount at 51-64, the due date at 66-75).
QString rigaVista(const VoceScadenzario& v, Scadenzario sc, Edition edizione);
QString rigaVariazione(const VoceScadenzario& v, Scadenzario sc, Edition edizione);

// ---- Change and deletion ----------------------------------------------------------

// The checks of "&Varia": no row selected beeps only; amount 0, then an empty date.
RifiutoScadenza controllavariazione(bool rigaSelezionata, Money importo, const QString& datascadenza,
                            const QString& mascheradata = {});
// Locks the item, reads it again, rewrites amount, due date and the
// account-and-date field, in one unit of work. A failed read stops (reported).
int variascadenza(Scadenzario sc, const QString& chiave, Money importo, const QString& datascadenza);
// Deletes the item in a unit of work; a failure shows "L'operazione non è stata effettuata".
int eliminascadenza(Scadenzario sc, const QString& chiave);

// ---- The print ------------------------------------------------------------------

struct RichiestaStampaScadenzario {
    Scadenzario scadenzario = Scadenzario::RimesseDirette;
    QString dal, al;       // "yyyymmdd"; an empty `al` prints `dal` only
    bool anteprima = false;
    QString azienda;       // "" : the company in use
    QString data;          // "" : today
    Edition edizione = Edition::Euro;
};

struct EsitoStampaScadenzario {
    EsitoStampa esito = EsitoStampa::Fallito;
    Money totale;
    int voci = 0;
    bool letturaFallita = false;  // reported; nothing printed
};

// "La data finale è minore della data iniziale" when `al` is before `dal`, else "".
QString controllaintervallo(const QString& dal, const QString& al);
QString rigaStampaScadenzario(const VoceScadenzario& v, Scadenzario sc, Edition edizione);
EsitoStampaScadenzario stampascadenzario(const RichiestaStampaScadenzario& r,
                                         SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
