#pragma once
// The chart of accounts ("pc"): the lookup of an entry by its description and
// the registration of a new entry of any of the six kinds. Every account
// field, picker, card and writer of the program goes through these two.
//
// Looking an account up (an account field on leaving, a writer naming an
// account by its description):
//
//   RicercaConto r = cercaConto(testo, kTipiRegistrabili);
//   if (!r.accettata()) { ui().beep(); /* focus back on the field */ }
//   else usa(r.chiave, r.voce);            // key from the primary-key output
//
// Only the first 30 characters of the text count (the width of the
// description index), so a row of the F9 list (description, blanks, key)
// finds its account.
//
// Registering an entry (a window's "&Registra", a customer or supplier card):
//
//   RecPianoConti v;                        // every field the caller has
//   v.tipo = "s"; v.descrizione = "Banca c/c"; v.saldoiniziale = 100;
//   RisultatoVoce e = registraVoce(v, "Imposta Valore Aggiunto");  // the conto above
//   if (e.esito == EsitoVoce::Registrata) ... e.chiave ...
//
//   RecPianoConti c = campiDellaScheda(); c.tipo = "c";   // mastro and conto fixed by the kind
//   registraVoce(c, {}, PosizioniVoce{1150, 1151, 0, 0, 1152, 1153});
//
// registraVoce draws the key from the counter "conto", sets what the kind
// fixes (mastro, conto, nature of the levels below, hierarchical code, both
// search keys, balance), tests the description again under the unit's lock
// and inserts the entry, all in one unit of work: it lands whole or not at
// all. Its refusals and failures are shown to the user (after the unit).

#include "core/engine/vmx.h"
#include "core/indicecodici.h"
#include "core/records.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

namespace lumera {

// The most characters of a description: the width of the description index.
inline constexpr int kLunghezzaDescrizioneConto = 30;

// Account keys are five digits: a table by number has this many places.
inline constexpr int kNumeriConto = 100000;

// The number of a five-digit key as a line's field holds it ("00042" is 42);
// -1 for anything else (blanks, letters, another length), which the tables
// by number leave to a lookup by text.
int numeroChiaveConto(QByteArrayView chiave);

// The kinds of entry, as bits, for the set of kinds a field accepts.
enum TipoVoce : unsigned {
    kMastro = 1u << 0,      // "m"
    kConto = 1u << 1,       // "cc"
    kSottoconto = 1u << 2,  // "s"
    kCliente = 1u << 3,     // "c"
    kFornitore = 1u << 4,   // "f"
    kAgente = 1u << 5,      // "ag"
};
using TipiConto = unsigned;
inline constexpr TipiConto kTuttiITipi = kMastro | kConto | kSottoconto | kCliente | kFornitore | kAgente;
// The entries that may receive postings (contoRegistrabile of ledger/posting.h).
inline constexpr TipiConto kTipiRegistrabili = kSottoconto | kCliente | kFornitore | kAgente;

// The bit of a kind ("m", "cc", ...); 0 for an unknown one.
TipoVoce bitTipo(const QString& tipo);
bool tipoAccettato(const QString& tipo, TipiConto tipi);

// The standing "pc" of the company in use (contesto().archivi.archivio[kArchivioPc]).
VmxHandle archivioPianoConti();

// An entry found by its description.
struct RicercaConto {
    int stato = VmxNotFound;  // status of the find (0 found)
    QString chiave;           // the entry's five-digit key
    QString valoreIndice;     // the description as the index holds it (30 characters at most)
    RecPianoConti voce;
    bool tipoAccettato = false;

    bool trovata() const { return stato == VmxOk; }
    bool accettata() const { return trovata() && tipoAccettato; }
};

// Finds the description on the description index of "pc" (as given, not
// trimmed; an empty text finds nothing) and tells whether the entry's kind is
// one of `tipi`. Shows nothing.
RicercaConto cercaConto(const QString& descrizione, TipiConto tipi = kTuttiITipi,
                        VmxHandle pc = archivioPianoConti());

// Reads the entry with key `chiave`. A failed read (a missing key included)
// is reported by the status check at `posizione`; with `posizione` 0 it is
// neither shown nor recorded. 0 or the status.
int leggiConto(const QString& chiave, int posizione, RecPianoConti& voce, VmxHandle pc = archivioPianoConti());

// The description of the entry with key `chiave`, without trailing blanks;
// "" when it cannot be read (reported at `posizione` as leggiConto does).
QString nomeConto(const QString& chiave, int posizione = 0);

// The descriptions of the accounts a long walk names again and again (the
// items of a schedule): each account's read once, its description only,
// then kept; past `perChiave` accounts read by key the whole chart is read
// in one pass (cheaper than thousands of finds). The same text as nomeConto
// gives: without trailing blanks, "" for a key with no account; a failed
// read gives "" and is tried again next time, shown to no one.
class DescrizioniConti {
public:
    explicit DescrizioniConti(VmxHandle pc = archivioPianoConti(), int perChiave = 2000)
        : pc_(pc), perChiave_(perChiave)
    {
    }
    QString nome(const QString& chiave);

private:
    VmxHandle pc_;
    int perChiave_;
    int letti_ = 0;           // accounts read by key
    bool tutti_ = false;      // the whole chart read: a key not kept has no account
    bool passoFallito_ = false;
    IndiceCodici chiavi_;        // the keys as a find by key compares them
    std::vector<QString> nomi_;  // at each key's place
};

// An account found again by name when a registration writes, of one of
// `tipi`: its key. Not found, or changed in kind since the window took it, is
// reported at `posizione` and fails the unit. 0 or the status.
int cercaPerNome(const QString& nome, TipiConto tipi, int posizione, QString& chiave);
// The same for an account a registration names by key (an article's
// counter-account): gone or changed in kind stops the unit, the key named.
int cercaPerChiave(const QString& chiave, TipiConto tipi, int posizione, RecPianoConti& voce);

// The order of the alphabetical lists of descriptions: letter case counts
// only between texts otherwise equal.
bool precedeAlfabeticamente(const QString& a, const QString& b);

// The entries of one kind ("m", "cc", "s", ...) along the type index, in its
// order. A failed read is reported through the status check at `posizione`
// and ends the scan.
void scorriVociDelTipo(VmxHandle pc, const QString& tipo, int posizione,
                       const std::function<void(const QString& chiave, const RecPianoConti& voce)>& fn);
// The descriptions of the entries of one kind, in the type index's order.
std::vector<QString> descrizioniDelTipo(const QString& tipo, VmxHandle pc = archivioPianoConti());

// An entry is predefined when its key is below 50.
bool vocePredefinita(const QString& chiave);

// Why a registration or a change was refused (the message already shown).
enum class Rifiuto {
    Nessuno,
    DescrizioneGiaRegistrata,  // "Descrizione già registrata"
    MastroMancante,            // "Non è stato associato nessun mastro"
    ContoMancante,             // "Non è stato associato nessun conto"
    DescrizioneVuota,          // "Non è stata inserita nessuna descrizione"
    DescrizioneTroppoLunga,    // more than 30 characters
    ContoRiservato,            // "Il conto selezionato è riservato ai clienti" / fornitori / agenti
    SaldoInizialeDiRiepilogo,  // an opening balance typed on a mastro or conto
};

// The checks of the chart window's "&Registra", in their order (description
// taken, missing mastro of a conto, missing conto of a sottoconto, empty or
// blank description, too long): the first that fails beeps and shows its
// message (title "Errore"). `padre` is the description chosen as the parent
// ("" when none). Nothing is written.
Rifiuto controllaNuovaVoce(const QString& descrizione, const QString& tipo, const QString& padre);

// The refusal of an opening balance typed on a mastro or conto.
QString testoSaldoInizialeDiRiepilogo();

// Status-check positions of a registration: read and write of the counter,
// read of the parent of a sottoconto and of a conto, insert, flush.
struct PosizioniVoce {
    int letturaContatore = 189;
    int scritturaContatore = 190;
    int padreSottoconto = 192;
    int padreConto = 193;
    int inserimento = 194;
    int flush = 195;
};

enum class EsitoVoce {
    Registrata,
    Rifiutata,  // the reason in `rifiuto`, its message shown
    Annullata,  // the user gave up waiting for the counter's lock
    Errore,     // an engine failure, shown by the status check; nothing written
};

// What a card asks differently of the registration: the customer and
// supplier cards accept a name of blanks and say "Già registrato" for a name
// that is taken.
struct OpzioniVoce {
    bool nomeBiancoAmmesso = false;
    QString testoGiaRegistrata = QStringLiteral("Descrizione già registrata");
};

struct RisultatoVoce {
    EsitoVoce esito = EsitoVoce::Errore;
    Rifiuto rifiuto = Rifiuto::Nessuno;
    QString chiave;  // the key of the new entry
    int stato = 0;   // engine status of a failure
};

// Registers `voce` as a new entry of kind voce.tipo. The caller fills the
// description, the opening balance, the nature of a mastro and, for a
// customer, supplier or agent, every field of its card; `padre` names by
// description the mastro of a conto or the conto of a sottoconto. The running
// totals start at 0 and the balance is the opening balance.
//
// A description that is empty, blank or longer than 30 characters, or taken
// by any entry at the moment of writing, is refused. A sottoconto under the
// conti of customers, suppliers or agents is refused after its number was
// drawn: that number stays used. A parent that cannot be read, or is not a
// mastro (for a conto) or a conto (for a sottoconto), stops the registration
// with nothing written.
RisultatoVoce registraVoce(const RecPianoConti& voce, const QString& padre = {},
                           const PosizioniVoce& posizioni = {}, const OpzioniVoce& opzioni = {});

}  // namespace lumera
