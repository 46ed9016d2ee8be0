#pragma once
// The agents' documents: the records of the turnover ("fa") or of the
// documents ("xx") that carry one of some agents as first or second agent,
// and the two reports on them, the detailed turnover (STAFAD) and the orders
// (staordag), each agent on pages of its own.
//
//   DocumentiAgenti d;
//   leggiDocumentiAgenti(fa, {"00200"}, {"datadocumento", "cliente"}, {"totalemerce"}, d);
//   EsitoStampaAgenti e = stampaFatturatoAgenti(richiesta);

#include "core/engine/vmx.h"
#include "parties/stampeagenti.h"
#include "parties/vista.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumera {

extern const ModelloStampaAgente kModelloFatturato;  // STAFAD
extern const ModelloStampaAgente kModelloOrdini;     // staordag

// The records of some agents, with the fields asked for. A record costs no
// list of its own: its texts and numbers lie in the shared `testi` and
// `numeri`, and a text equal to the one of the record read before shares it.
struct DocumentiAgenti {
    struct Riga {
        std::uint32_t inizioChiave = 0, lunghezzaChiave = 0;  // its primary key in `chiavi`
        int agente1 = -1, agente2 = -1;  // places among the agents asked; -1 none of them
        std::size_t at = 0;              // its place in `testi` and `numeri`
        std::uint32_t pieni = 0;         // bit i: the field asked in place i of `presenze` is not blank
    };
    std::vector<Riga> righe;  // primary-key order
    int quantiTesti = 0, quantiNumeri = 0;
    std::vector<QString> testi;
    std::vector<double> numeri;
    std::string chiavi;  // the primary keys one after the other, UTF-8

    QByteArrayView chiaveGrezza(const Riga& r) const
    {
        return QByteArrayView(chiavi.data() + r.inizioChiave, qsizetype(r.lunghezzaChiave));
    }
    QString chiave(const Riga& r) const { return QString::fromUtf8(chiaveGrezza(r)); }

    // The text or numeric field asked in place `i`.
    const QString& testo(const Riga& r, int i) const { return testi[r.at * std::size_t(quantiTesti) + std::size_t(i)]; }
    double numero(const Riga& r, int i) const { return numeri[r.at * std::size_t(quantiNumeri) + std::size_t(i)]; }
    // Whether the field asked in place `i` of `presenze` is not blank.
    static bool pieno(const Riga& r, int i) { return (r.pieni >> i) & 1U; }
    // Whether it is the agent's in place `agente` (as first or second agent).
    static bool di(const Riga& r, int agente) { return r.agente1 == agente || r.agente2 == agente; }
};

// The records of `h` ("fa" or "xx") whose `agente1` or `agente2` is one of
// `agenti`: two filtered reads merged in primary-key order, each record once.
// 0, or the status of a read that failed (not reported: the caller tells it;
// what was read before it is in `out`). Of the text fields in `presenze`
// (at most 32) only whether each is blank is kept.
int leggiDocumentiAgenti(VmxHandle h, const QStringList& agenti, const QStringList& testi, const QStringList& numeri,
                         DocumentiAgenti& out, const QStringList& presenze = {});

// A document's goods total in the home currency: a foreign one at its rate,
// brought home as the document's turnover is (to the cent, or cut to the Lira).
Money totaleInCasa(double totalemerce, int valutaestera, double cambio, Edition edizione);

// Whether a document is an order: confirmed, on a pro-forma or sale delivery
// note, or an accompanying invoice (each number given as whether it is there).
bool eOrdine(bool conferma, bool bollaProforma, bool bollaVendita, bool fattura, int tipofattura);

// The detailed turnover: the agents' "fa" records dated in the range, in key
// order (register, then number).
EsitoStampaAgenti stampaFatturatoAgenti(const RichiestaStampaAgenti& r, SuperficieStampa& s = superficiestampa());

// The orders carrying the agents whose order date lies in the range
// ("yyyymmdd" texts of the two dates as typed), in order-date order.
EsitoStampaAgenti stampaOrdiniAgenti(const RichiestaStampaAgenti& r, SuperficieStampa& s = superficiestampa());

// ---- Agent card -----------------------------------------------------------------

// The card's order list of the agent: "Inevasi" (`evasi` false: confirmed or
// on a pro-forma note, neither delivered nor invoiced) or "Evasi" (delivered,
// or an accompanying invoice). Rows end with the record's key; the total is
// the sum of the rows shown. A failed read is told once and ends the list.
struct OrdiniAgente {
    std::vector<QString> righe;
    Money totale;
    QString testoTotale;
    bool letturaFallita = false;
};
OrdiniAgente ordiniAgente(VmxHandle xx, const QString& agente, bool evasi, const FormatiVista& f);

// Twelve monthly sums of the "fa" lines carrying the agent (a line carrying
// it twice once), by the month of the document date. A failed read is told
// once; the months read stay.
Mesi fatturatoMensileAgente(VmxHandle fa, const QString& agente);

}  // namespace lumera
