#pragma once
// Changing or removing a registration already in the journal: the pages of
// lines the user picks from, the take-out that every revision, cancellation
// and year-end undo goes through, the revision of a generic movement, the
// single cancellation and the undo of a year-end registration.
//
// Nothing changes while a window only shows what it loaded: the take-out
// runs inside the unit that registers or deletes, and first checks that the
// registration is still the one loaded.
//
//   RevisioneGenerica r;
//   if (caricaRevisione(numero, r) != 0) return;       // only reads
//   ... the grid edits r.testata and r.righe ...
//   EsitoMovimento e = registraRevisione(r);            // one unit

#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "ledger/journalentry.h"

#include <QString>
#include <vector>

namespace lumera {

// ---- Pages of the revision and of the cancellation --------------------------

inline constexpr int kRigheRevisione = 500;

// One listed line: dd/mm, document number, document date, description (29),
// account (30), debit, credit, then from column 119 the registration number.
QString rigaRevisione(const RecMovContabili& linea, const QString& descrizioneConto, Edition edizione);
// The registration number of a row; "" for no row or a separator.
QString registrazioneDellaRiga(const QString& riga);

// Reads the journal page by page in order of date and document number on a
// handle of its own, so a lookup elsewhere never moves it. A separator " "
// stands before the first row of a page and at every change of registration;
// a page holds at most `massimo` lines (separators not counted).
class PagineRegistrazioni {
public:
    struct Filtro {
        QString tipo = QStringLiteral("tt");  // "tt": every type, year-end ones too
        QString allaData;                     // "yyyymmdd"; "" no end
        Edition edizione = Edition::Euro;
        int posizioneConto = 0;               // status check of a failed account read on later pages (0 none)
    };

    // mc: this pager's own handle; pc: the chart of accounts.
    PagineRegistrazioni(VmxHandle mc, VmxHandle pc) : mc_(mc), pc_(pc) {}

    // The first page from `dallaData` ("yyyymmdd").
    std::vector<QString> prima(const QString& dallaData, const Filtro& filtro, int massimo = kRigheRevisione);
    // The page after the last line read ("" before any page); empty after the end.
    std::vector<QString> successiva(const Filtro& filtro, int massimo = kRigheRevisione);
    // 0, or the status of a failed journal read that ended the last page.
    int stato() const { return stato_; }

private:
    std::vector<QString> leggi(const Filtro& filtro, int massimo, bool successiva);

    VmxHandle mc_;
    VmxHandle pc_;
    int stato_ = 0;
    bool finito_ = false;
};

// "&>>" of the journal revision: only a list of at least 499 rows turns.
bool revisioneGiraPagina(int righe);

// ---- The take-out -------------------------------------------------------------

struct LineaRegistrazione {
    QString chiave;       // primary key of the line
    QString sottoconto;
    Money dare;
    Money avere;
    bool operator==(const LineaRegistrazione&) const = default;
};

struct Registrazione {
    QString numero;
    QString tipo;                          // tiporegistrazione of the first line
    RecMovContabili prima;                 // the first line as read
    std::vector<LineaRegistrazione> linee; // in registration order
};

// Reads every line of registration `numero` through index 8 of `mc`. 0, 1
// when it has no line, or the status of a failed read.
int leggiRegistrazione(VmxHandle mc, const QString& numero, Registrazione& registrazione);
// The same, any status but 0 reported as a failed read at `posizione`.
int leggiRegistrazioneSegnalando(VmxHandle mc, const QString& numero, Registrazione& registrazione, int posizione);

// Inside the caller's unit (its writes land with the caller's): reads the
// registration again and refuses, with a message and no change, one that is
// no longer as `caricata` (lines, accounts or amounts changed, or gone);
// then, when `storna`, reverses every line that was posted when written
// (rigaContabilizzata) on its account, mastro and conto, and deletes every
// line. A line to reverse whose account cannot be read stops it; `posizione`
// names the step in reports. 0, or the
// status that stopped it (reported; the unit failed).
int togliRegistrazione(VmxHandle mc, const Registrazione& caricata, bool storna, int posizione = 461);

// The status of a refused check (the registration is not as loaded).
inline constexpr int kRegistrazioneCambiata = -2;

// ---- Revision of a generic movement ----------------------------------------

struct RevisioneGenerica {
    Registrazione registrazione;
    TestataMovimento testata;            // dates "dd/mm/yyyy", number without zeros, description as typed
    std::vector<RigaMovimento> righe;    // from the input image, amounts through Val
};

// Loads registration `numero` of the working year, reading only: its lines
// and the grid of its input image. 0, or 1 when it is not in the journal
// (reported), or the failed status.
int caricaRevisione(const QString& numero, RevisioneGenerica& revisione);

// The typed description out of a stored line description: the blank and the
// first row's additional description that registering appended go away.
QString descrizioneDigitata(const QString& memorizzata, const QString& aggiuntivaPrima);

// "&Registra": one unit under the lock on counter "mc": the registration is
// taken out (refused if changed since loading) and the grid written anew
// under a new number; a grid with no account writes nothing new. On a
// refusal nothing changes and the grid stays as it is.
EsitoMovimento registraRevisione(const RevisioneGenerica& revisione);

// "&Elimina": asks "Cancellare la registrazione?"; on Yes takes the
// registration out (postings reversed) in one unit. True when it was taken out.
bool eliminaRevisione(const Registrazione& registrazione);

// ---- Single cancellation ---------------------------------------------------

enum class EsitoCancellazione { NessunaRiga, NonTrovata, FineAnno, Rinunciata, Cancellata, Fallita };

// The registration of row `riga`: asks, then deletes every line in one unit
// under the lock on counter "mc"; the balances wait for their rebuild. The
// year-end types are refused (their undo is in the journal revision).
EsitoCancellazione annullaRegistrazione(const QString& riga);

// ---- Year-end undo -----------------------------------------------------------

// Whether a type is a year-end registration ("ce", "cp", "ap").
bool registrazioneFineAnno(const QString& tipo);

enum class EsitoAnnullamento { Rinunciato, Annullato, Fallito };

// Asks the type's question; on Yes, in one unit under the lock on counter
// "mc", reverses what the registration posted, deletes its lines and clears
// its mark in "ct". Any failure (first line gone, a read or a write refused)
// changes nothing, the mark included, and is reported.
EsitoAnnullamento annullafineanno(const QString& numero, const QString& tipo);

// ---- Dispatch of the journal revision ---------------------------------------

enum class AzioneRevisione { Finestra, AnnullaFineAnno, Nessuna };
// The window's title is the window's own.
struct DestinazioneRevisione {
    AzioneRevisione azione = AzioneRevisione::Nessuna;
    const char* finestra = nullptr;  // registered window name
};
DestinazioneRevisione destinazioneRevisione(const QString& tipo);

enum class SceltaRevisione { NessunArticolo, NonTrovata, EmissioneDocumenti, Pronta };
// "&Varia" on row `riga`: refuses no row or a separator ("Non è stato scelto
// un articolo") and a registration written by document issue; a registration
// no longer in the journal is silently nothing. Looks it up on `mc` through
// the registration-number index (a pager's own handle is not moved).
SceltaRevisione scegliRevisione(VmxHandle mc, const QString& riga, Registrazione& registrazione);

}  // namespace lumera
