#pragma once
// Change, view and deletion of one entry of the chart of accounts, each named
// by its description. The windows gather the input and call these; every
// check, message and write is here.

#include "core/engine/vmx.h"
#include "core/records.h"
#include "ledger/chart.h"

#include <QString>

namespace lumera {

// ---- Change ----------------------------------------------------------------

// The warning shown (beep, title "ATTENZIONE") when a predefined entry is
// loaded for a change, ending "L'impostazione originaria è: " and the entry's
// built-in role; "" for a key of 50 or more.
QString avvisoVocePredefinita(const QString& chiave);

// Shows that warning for a predefined entry (beep first); true when shown.
bool avvisaSePredefinita(const QString& chiave);

// Loads the entry named by `descrizione` for a change: not found gives a beep
// (the caller puts the focus back); a predefined entry shows its warning.
RicercaConto caricaVoceDaVariare(const QString& descrizione);

struct VariazioneVoce {
    QString chiave;             // the loaded entry ("" when none is loaded)
    QString descrizioneCercata; // the text that named it, for the log
    QString descrizione;        // the new description
    double saldoiniziale = 0;   // the new opening balance
};

enum class EsitoVariazione {
    Variata,
    NessunaVoce,  // nothing loaded: nothing written, nothing logged
    Rifiutata,    // the reason in `rifiuto`, its message shown (title "Errore")
    Annullata,    // the user gave up waiting for the entry's lock
    Errore,       // shown by the status check; nothing written, nothing logged
};

// Rewrites the description, the opening balance, the balance and the two
// search keys of the entry, under its record lock, in one unit of work: the
// description test and the running totals are read under the lock, so a
// posting landing meanwhile is kept. A description that differs from the
// stored one only in letter case is not tested. On success the log gains
// "Variata voce del piano dei conti <key> <descrizioneCercata> / <new>".
EsitoVariazione variaVoce(const VariazioneVoce& v, Rifiuto* rifiuto = nullptr);

// ---- View --------------------------------------------------------------------

struct SchedaVoce {
    bool trovata = false;
    QString saldoiniziale, progdare, progavere, saldo;  // formatted as shown
    QString mastro;          // beside "Mastro:": the nature of a mastro or its mastro's description
    QString conto;           // beside "Conto:": the description of its conto
    bool mostraConto = false;  // "Conto:" only for the third level
};

// The amounts of an entry in the view's format: "###,###,##0.00", whole Lire
// in the Lire edition.
QString importoScheda(double valore, bool lire);

// The view of the entry named by `descrizione`. Not found: nothing shown (the
// caller beeps). A parent that cannot be read goes to the status check
// (positions 196 conto's mastro, 197 and 198 mastro and conto of the third
// level) and the rest is shown.
SchedaVoce schedaVoce(const QString& descrizione, bool lire, VmxHandle pc = archivioPianoConti());
// The same for an entry already found.
SchedaVoce schedaVoce(const RicercaConto& trovata, bool lire, VmxHandle pc = archivioPianoConti());

// ---- Deletion ------------------------------------------------------------------

enum class VerificaAnnullamento {
    NonTrovata,    // beep only
    Predefinita,   // "Un conto predefinito non può essere annullato" (title "ATTENZIONE")
    ConValori,     // "Non può essere annullato - Valori contabili già registrati" (title "ATTENZIONE")
    ConVociSotto,  // "Non può essere annullato - Risultano registrati conti o sottoconti associati" (title "Attenzione")
    Errore,        // a read failed (shown by the status check)
    Ammessa,
};

struct ControlloAnnullamento {
    VerificaAnnullamento esito = VerificaAnnullamento::NonTrovata;
    QString chiave;
    RecPianoConti voce;
};

// The check of the deletion field (on leaving it or after the picker): not
// found, predefined, with amounts; shows its beep and message.
ControlloAnnullamento controllaAnnullamento(const QString& descrizione);
// The same for an entry already found.
ControlloAnnullamento controllaAnnullamento(const RicercaConto& trovata);

// "&Elimina": the field's check again without messages (it has shown them),
// then the count of the entries below a mastro or conto, refused with its
// message when it is 2 or more (the entry itself is one).
ControlloAnnullamento verificaEliminazione(const QString& descrizione, VmxHandle pc = archivioPianoConti());

// The entries whose mastro (for a mastro) or conto (for a conto) is `chiave`,
// the entry itself included; 0 for any other kind. Reads only the run of the
// hierarchical-code index that the chart's rules give to the entries below
// it (its mastro's key, then its own), and stops once `limite` are counted
// (0: no limit). A failed read is reported and gives -1.
int contaVociSotto(const QString& chiave, const RecPianoConti& voce, int limite = 0,
                   VmxHandle pc = archivioPianoConti());

enum class EsitoCancellazioneVoce { Annullata, Rifiutata, Interrotta, Errore };

// "SI": deletes the entry in one unit of work, under its record lock, after
// the three checks made again there (with their messages), since amounts or
// entries below may have arrived since they were first made. On success the
// log gains "Cancellato dal piano dei conti <descrizione> <key>".
EsitoCancellazioneVoce annullaVoce(const QString& chiave, const QString& descrizione);

}  // namespace lumera
