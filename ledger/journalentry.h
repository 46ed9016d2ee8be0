#pragma once
// The writer of a journal registration typed on a grid: the generic
// movement, its revision, the postings from templates and every other
// window that registers journal lines row by row.
//
//   TestataMovimento t;                 // header as typed
//   t.dataregistrazione = "15/03/2005"; t.numerodocumento = "12"; ...
//   t.annolavoro = contesto().sessione.annolavoro;
//   std::vector<RigaMovimento> righe = ...;   // any number of rows, as typed
//   EsitoMovimento e = registramovimentogenerico(t, righe);
//   if (e.registrato()) pulisci();      // otherwise the grid stays as typed
//
// It checks the dates and the grid, finds every row's account by its
// description, then in one unit of work, holding the lock on counter "mc"
// of "pr": one journal line per row with an account, in row order, each
// inserted under the next "mc" number and posted to the account, its mastro
// and its conto; then one input-image row of "tt" per such row under the
// next "dati" number. Any failure rolls everything back (counters included)
// and is reported; nothing is half written. Reads the standing "pc" and "pr"
// of the working context and opens "mc" and "tt" itself.

#include "core/archives.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace lumera {

// One grid row as typed. An account text "" or of one blank is no account.
struct RigaMovimento {
    QString conto;       // the account's description
    QString aggiuntiva;  // additional description
    double dare = 0;
    double avere = 0;
};

struct TestataMovimento {
    QString dataregistrazione;  // "dd/mm/yyyy"
    QString numerodocumento;    // digits, up to six ("" is 000000)
    QString datadocumento;      // "dd/mm/yyyy"; empty or a mask: the registration date
    QString descrizione;        // common to every line
    QString tiporegistrazione = QStringLiteral("mg");
    QString annolavoro;         // the registration date must fall in it
    Edition edizione = Edition::Euro;  // the balance rule of the grid check
};

struct EsitoMovimento {
    // 0 registered; -1 refused by a check (shown); otherwise the engine
    // status that stopped the unit (reported, everything rolled back).
    int stato = -1;
    QString numeroregistrazione;   // "42"
    std::vector<QString> righe;    // keys of the journal lines written
    std::vector<QString> immagini; // keys of the "tt" rows written
    int riga = -1;                 // grid row (0-based) of a refused row, -1 when none
    bool registrato() const { return stato == 0; }
};

// Whether a row names an account.
bool haConto(const RigaMovimento& riga);

// The journal line of a row (everything but sottoconto, partita and
// sottocontodata, which need the account key, and numeroregistrazione).
RecMovContabili lineaMovimento(const TestataMovimento& testata, const RigaMovimento& riga);

// A journal line of a registration that knows its account key: the dates
// ("yyyymmdd") and number as stored, the amount on one side of the account,
// its open-item and account-date keys.
RecMovContabili lineaConto(const QString& conto, Money importo, bool dare, const QString& registrazione,
                           const QString& numero, const QString& documento, const QString& descrizione);

// The document number as stored: zeros in front up to six digits.
QString numeroDocumentoRegistrato(const QString& numero);

// The entry in the other currency: amounts typed in Lire and converted once
// to Euro before they can be registered (the Lire edition: typed in Euro,
// converted to whole Lire). Two states: typing (convert enabled) and
// converted (register enabled); a registration brings it back to typing.
class ImmissioneAltraValuta {
public:
    explicit ImmissioneAltraValuta(Edition edizione) : edizione_(edizione) {}
    Edition edizione() const { return edizione_; }
    bool convertito() const { return convertito_; }
    bool convertiAbilitato() const { return !convertito_; }
    bool registraAbilitato() const { return convertito_; }
    // The currency the amounts are in now: the other one until converted.
    Edition valutaImporti() const
    {
        return convertito_ ? edizione_ : (edizione_ == Edition::Euro ? Edition::Lire : Edition::Euro);
    }
    // Decimals the amount boxes show now: 0 for whole Lire, 2 for Euro.
    int decimali() const { return profiloEdizione(valutaImporti()).decimali; }
    // Converts every amount once with the factor (0 taken as 1). An amount
    // whose result does not fit refuses the whole conversion with a message:
    // nothing changes. False when refused or already converted.
    bool converti(std::span<double> dare, std::span<double> avere, double fattore);
    bool converti(std::span<double* const> importi, double fattore);
    // The converted value of one amount (out of range: Money::outOfRange()).
    Money converte(double importo, double fattore) const;
    void registrato() { convertito_ = false; }

private:
    Edition edizione_;
    bool convertito_ = false;
};

EsitoMovimento registramovimentogenerico(const TestataMovimento& testata, std::span<const RigaMovimento> righe);

// ---- The one writer of journal lines -------------------------------------
//
// Every registration ends here with its lines finished (accounts, keys and
// amounts set) and the texts of its input image:
//
//   Unit unit;                                    // the caller's
//   std::vector<LineaFinita> linee = ...;         // in registration order
//   std::vector<ImmagineRiga> immagini = ...;     // the rows as shown
//   EsitoMovimento e;
//   int s = scrivilineefinite(mc, tt, linee, immagini, PosizioniScrittura{}, e);
//
// Under the lock on counter "mc" of "pr" (taken here, or already the
// caller's: it lasts until the unit ends) each line is inserted under the
// next "mc" number and posted to its account, mastro and conto; then each
// input-image row goes under the next "dati" number. The registration number
// is the number of the first line as written, carried by every line and row.
// Joins the caller's unit: a failure is reported, fails the unit and stops.

// A finished line and where its steps report.
struct LineaFinita {
    RecMovContabili linea;  // all but numeroregistrazione, which the writer sets
    int posLettura = 224;   // counter "mc" read, write, line insert
    int posScrittura = 225;
    int posInserimento = 227;
    // Posted to its account, mastro and conto when written; an opening
    // registration's own account lines are not (their amounts already stand
    // in the opening balances).
    bool contabilizzata = true;
};

// The four texts of one input-image row, as the window showed them.
struct ImmagineRiga {
    QString colonna1, colonna2, colonna3, colonna4;
};

struct PosizioniScrittura {
    int blocco = 223;  // lock and first read of counter "mc"
    // The check after the release of the lock: operation, archive, position.
    int operazioneSblocco = 4;
    int archivioSblocco = 4;
    int sblocco = 231;
    int letturaDati = 228;  // counter "dati" read, write, row insert
    int scritturaDati = 229;
    int inserimentoDati = 230;
};

// The working year's journal "mc" and input image "tt" opened for the
// writer; 0 or the status of the first that failed, reported at its position.
int apriGiornaleEImmagini(ArchivioAperto& mc, ArchivioAperto& tt, int posizioneMc = 27, int posizioneTt = 36);

// One unit holding the lock on counter "mc" of "pr", as every journal writer
// does, around `lavoro` on a journal handle of its own: no registration of any
// workstation runs until the unit ends. `posizione` names the open and the
// lock in reports. 0 or the status that stopped it (a negative one rolls back
// quietly; any other is reported and everything rolled back).
int sottoBloccoMc(int posizione, const std::function<int(VmxHandle mc)>& lavoro);

// mc, tt: the journal and the input image, open. Fills esito's
// numeroregistrazione, righe and immagini. 0, or the status that stopped it.
int scrivilineefinite(VmxHandle mc, VmxHandle tt, std::span<const LineaFinita> linee,
                      std::span<const ImmagineRiga> immagini, const PosizioniScrittura& posizioni,
                      EsitoMovimento& esito);

}  // namespace lumera
