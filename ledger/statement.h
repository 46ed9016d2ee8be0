#pragma once
// Statements of a customer, supplier or agent: the account's journal lines
// grouped into items by their open-item key (account, document date,
// document number), listed whole ("Storico") or only the items still open
// ("Partite aperte"), in the view and in the print.
//
//   ElencoEstratto e = elencoEstratto(mc, "00051", ModoEstratto::PartiteAperte, valuta);
//   EsitoEstratto p = stampaEstratto(richiesta, voce, mc, superficie);
//
// An item is open when its lines do not add up to zero in whole cents (whole
// Lire in the Lire edition), summed on the amounts as stored, whatever
// currency the rows are shown in. Every line of the account is read: neither
// the list nor an item has a bound.

#include "ledger/accountcard.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumera {

enum class ModoEstratto { PartiteAperte, Storico };

// One journal line of an item, as the statement uses it.
struct MovimentoPartita {
    QString numerodocumento, datadocumento, descrizione;
    double dare = 0, avere = 0;
};

struct PartitaEstratto {
    QString chiave;  // open-item key, 19 characters
    std::vector<MovimentoPartita> righe;
    bool aperta = false;
};

// A journal amount as an item's balance counts it: whole cents, or whole
// Lire in the Lire edition. An item is settled when its lines sum to zero so.
Money unitaPartita(double importo, Edition edizione);

// The items of the account along index 10, in key order; `fn` returns false
// to stop. A line whose key is "" belongs to no item and never shows. A read
// that fails other than at the end is reported at `posizione`; returns false
// then.
bool scorriPartite(VmxHandle mc, const QString& conto, Edition edizione,
                   const std::function<bool(const PartitaEstratto&)>& fn, int posizione);

// The statement row of a line (83 columns): number, document date,
// description cut to 36, debit and credit (14 each, blank when zero).
QString rigaEstratto(const MovimentoPartita& r, const ValutaSchede& valuta);

// The view's rows: each item listed preceded by a blank row " ".
struct ElencoEstratto {
    QStringList righe;
    bool letturaFallita = false;  // reported; the list ends there
};
ElencoEstratto elencoEstratto(VmxHandle mc, const QString& conto, ModoEstratto modo, Edition edizione);

// The balance the view shows ("###,###,##0.00"; Lire edition "##,###,###,##0").
QString saldoEstratto(const RecPianoConti& voce, Edition edizione);

struct RichiestaEstratto {
    QString conto;
    ModoEstratto modo = ModoEstratto::PartiteAperte;
    ValutaSchede valuta;
    QString ragionesociale;
    QString dataStampa;  // "dd/mm/yyyy"
    bool anteprima = false;
};

struct EsitoEstratto {
    EsitoStampa esito = EsitoStampa::Fallito;
    bool letturaFallita = false;  // reported: the print was given up
    int righe = 0;                // statement rows printed
};

// Lines counted per page, whatever the lines per page of the parameters.
inline constexpr int kRighePaginaEstratto = 65;

// The page head (7 lines) of page `pagina`.
QStringList intestazioneEstratto(const RichiestaEstratto& r, const RecPianoConti& voce, int pagina);

// Prints the statement of the account `voce` (key r.conto) from the open
// journal `mc`: page heads, items, the closing block of the stored figures.
EsitoEstratto stampaEstratto(const RichiestaEstratto& r, const RecPianoConti& voce, VmxHandle mc,
                             SuperficieStampa& superficie);

// The same for the company in use: edition, factor, company name and today's
// date from the working context; opens and closes "mc".
EsitoEstratto stampaEstrattoInUso(RichiestaEstratto r, const RecPianoConti& voce,
                                  SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
