#pragma once
// The mail merge: one letter for every customer, supplier or agent that
// passes the criteria, in name order, each a copy of the document with its
// fields filled from that account; all letters go to one output for the run.
//
//   const ElencoSelettivo e = elencoCircolare(tipoinvio, annolavoro);
//   const auto nomi = selezioneCircolare(e, filtri);   // nullopt: a read failed
//   UscitaLettereRegistrate uscita;                    // or the window's printer
//   EsitoCircolare esito = circolare(documento, *nomi, uscita, passo);
//
// The selection is the selective lists' engine (parties/selettiva.h): its
// filters, its read of the chart in name order; nothing is repeated here.

#include "core/context.h"
#include "core/rtf/rtf.h"
#include "parties/selettiva.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace lumera {

// Who the letters go to: customers (0, the customer list's filters but the
// price list), suppliers (1) or agents (2, the supplier list's five filters).
ElencoSelettivo elencoCircolare(int tipoinvio, const QString& annolavoro);

// The names of the entries that pass, in name order; nullopt when a read
// failed (reported by the engine: nothing must be printed then).
std::optional<QStringList> selezioneCircolare(const ElencoSelettivo& elenco, const std::vector<ValoreFiltro>& filtri,
                                              VmxHandle pc = 0);

// A copy of the document with every field whose text is a placeholder filled
// from the account; a name that finds no account leaves the placeholders.
rtf::Document letteraCompilata(const rtf::Document& documento, const QString& nome, Edition edizione,
                               VmxHandle pc = 0);

// Where the letters of one run go; each letter starts on a new sheet.
class UscitaLettere {
public:
    virtual ~UscitaLettere() = default;
    // False: the letter could not be put out (the run stops).
    virtual bool lettera(const rtf::Document& lettera) = 0;
};

// The letters kept in memory (tests, benchmark); refuses from letter n on
// when `rifiutaDa` is n > 0, as a failing printer would.
class UscitaLettereRegistrate : public UscitaLettere {
public:
    bool lettera(const rtf::Document& l) override;
    std::vector<rtf::Document> lettere;
    int rifiutaDa = 0;
};

struct EsitoCircolare {
    int stampate = 0;
    bool annullata = false;
    QString fallito;  // the account whose letter the output refused
};

// Called before each letter with its account's name and the letters done so
// far; false stops the run (cancel) before that letter.
using PassoCircolare = std::function<bool(const QString& nome, int fatte)>;

// One letter per name in the given order. A refused letter stops the run with
// "Stampa interrotta: " + name (the letters before it stay).
EsitoCircolare circolare(const rtf::Document& documento, const QStringList& nomi, UscitaLettere& uscita,
                         const PassoCircolare& passo = {}, VmxHandle pc = 0);

}  // namespace lumera
