#pragma once
// The agents' documents: the records of the turnover ("fa") or of the
// documents ("xx") that carry one of some agents as first or second agent,
// and the two reports on them, the detailed turnover (STAFAD) and the orders
// (staordag), each agent on pages of its own.
//
//   std::vector<RigaDocumentoAgenti> righe;
//   leggiDocumentiAgenti(fa, {"00200"}, {"datadocumento", "cliente"}, {"totalemerce"}, righe);
//   EsitoStampaAgenti e = stampaFatturatoAgenti(richiesta);

#include "core/engine/vmx.h"
#include "parties/stampeagenti.h"
#include "parties/vista.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumera {

extern const ModelloStampaAgente kModelloFatturato;  // STAFAD
extern const ModelloStampaAgente kModelloOrdini;     // staordag

// A record of an agent, with the fields asked for.
struct RigaDocumentoAgenti {
    QString chiave;
    QString agente1, agente2;
    QStringList testi;           // the text fields asked, in their order
    std::vector<double> numeri;  // the numeric fields asked, in their order

    // Whether it is the agent's (as first or second agent).
    bool di(const QString& agente) const { return agente1 == agente || agente2 == agente; }
};

// The records of `h` ("fa" or "xx") whose `agente1` or `agente2` is one of
// `agenti`: two filtered reads merged in primary-key order, each record once.
// 0, or the status of a read that failed (not reported: the caller tells it;
// what was read before it is in `out`).
int leggiDocumentiAgenti(VmxHandle h, const QStringList& agenti, const QStringList& testi, const QStringList& numeri,
                         std::vector<RigaDocumentoAgenti>& out);

// A document's goods total in the home currency: a foreign one at its rate,
// rounded to the cent.
Money totaleInCasa(double totalemerce, int valutaestera, double cambio);

// Whether a document is an order: confirmed, on a pro-forma or sale delivery
// note, or an accompanying invoice.
bool eOrdine(const QString& conferma, const QString& bollaProforma, const QString& bollaVendita,
             const QString& fattura, int tipofattura);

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
