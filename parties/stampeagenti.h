#pragma once
// The agents' reports: one section per chosen agent, each from a page of its
// own with the agent's heading, its lines and its total. The commissions of a
// date range (STAPROVV), those matured on collection up to a date (STAPBF),
// with their definitive marking once the print came out.
//
//   RichiestaStampaAgenti r{.agenti = scelti, .dalla = "01/03/2004", .alla = "31/03/2004"};
//   if (controllaStampaAgenti(!r.agenti.empty(), r.dalla, r.alla) != ControlloStampaAgenti::Valide) return;
//   EsitoStampaAgenti e = stampaProvvigioniBuonFine(r);   // r.definitiva: marked when printed

#include "core/indicecodici.h"
#include "core/keys.h"
#include "core/money.h"
#include "ledger/chart.h"
#include "parties/provvigioni.h"
#include "printing/surface.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumera {

class FormatoNumero;

// What tells one agent report from another: widths, texts and patterns.
struct ModelloStampaAgente {
    int larghezza = 92;           // of the heading lines and the rules
    int spaziPrimaTitolo = 3;     // blanks after today's date
    QString titolo;               // "PROVVIGIONI AGENTE: "
    int larghezzaNome = 31;       // the agent's name padded to it
    int spaziPrimaAlla = 30;      // blanks after the company's 40 characters
    QString didascaliaAlla;       // "Alla data:  "
    QString colonne;              // the column heading
    QString didascaliaTotale;     // "Totale provvigioni: "
    QString formatoRiga, formatoTotale;  // the Euro masks; the Lire edition's from its profile
    QString titoloDocumento;      // of the PDF file
};

extern const ModelloStampaAgente kModelloProvvigioni;  // STAPROVV
extern const ModelloStampaAgente kModelloBuonFine;     // STAPBF

// The five heading lines of an agent's section.
QStringList intestazioneAgente(const ModelloStampaAgente& m, const QString& dataStampa, const QString& nomeAgente,
                               const QString& ragioneSociale, const QString& dalla, const QString& alla);

// OK's checks in order: no agent (a beep only), the end date a date of the
// working year, not before the start date (messages as the journal prints).
enum class ControlloStampaAgenti { Valide, NessunAgente, AllaNonValida, AllaPrimaDiDalla };
ControlloStampaAgenti controllaStampaAgenti(bool agenteScelto, const QString& dalla, QString& alla);

struct RichiestaStampaAgenti {
    std::vector<VoceAgente> agenti;  // the chosen ones, in list order, with the keys kept by the list
    QString dalla, alla;             // as typed, "dd/mm/yyyy" ("" none)
    bool anteprima = false;
    bool definitiva = false;         // commissions on collection: mark the printed ones paid
};

struct EsitoStampaAgenti {
    EsitoStampa esito = EsitoStampa::Fallito;
    bool letturaFallita = false;   // reported: nothing printed, nothing marked
    int righe = 0;                 // detail lines printed
    std::vector<Money> totali;     // per section
    // The definitive marking.
    int marcate = 0;
    QStringList cambiate;          // invoices changed since the print, left as they are
    int statoMarcatura = 0;        // 0, or the failure (reported; nothing marked)
};

// A detail line of a section and the amount it adds to the total.
struct RigaAgente {
    QString testo;
    Money importo;
};

// The detail line of the commission prints (STAPROVV, STAPBF): the invoice
// number in 5, the date ("yyyymmdd") shown, the customer's name and the
// amount in the model's mask.
RigaAgente rigaProvvigioneStampata(const ModelloStampaAgente& m, long long numeroFattura, const QString& data,
                                   const QString& nome, double importo);

// The customer's name in 30 (cut) and the amount right-aligned in 14, the
// end of every detail line: the amount stays whole and apart from the name.
void accodaNomeEImporto(QString& riga, const QString& nome, const FormatoNumero& formato, Money importo);

// A text field of a bulk read, trailing blanks off: equal to its value in
// the row before, it shares that text rather than building one of its own
// (reports read long runs of the same date, customer, type).
class TestoRipetuto {
public:
    const QString& operator()(QByteArrayView stored);

private:
    std::string ultimo_;
    QString testo_;
};

// A stored number's text as QByteArrayView::toLongLong reads it; plain
// digits, as invoice numbers are, without going through it.
long long numeroDi(QByteArrayView testo);

// The place of a stored key among some chosen keys (-1: none of them), as
// the reads of several agents sort their records.
class ChiaviScelte {
public:
    explicit ChiaviScelte(const QStringList& chiavi);
    int posto(QByteArrayView stored) const;

private:
    IndiceCodici indice_;     // each key once, in the order first chosen
    std::vector<int> posti_;  // the first place of each
    int postoVuota_ = -1;     // of a blank key: most records' second agent
};

// Account names read once per key ("" for a key with no entry), kept by the
// chart's own cache of descriptions.
class NomiConti {
public:
    const QString& nome(const QString& chiave);

private:
    DescrizioniConti descrizioni_;
    // The last key asked: a report's lines run through the same customer.
    QString ultimaChiave_, ultimoNome_;
    bool primo_ = true;
};

// Composes the report: one section per agent of `r.agenti` with the lines
// `riga` gives for the entries at the same place in `sezioni`, each composed
// as the page takes it; each section from a page of its own (no blank page
// after the last), the page turning past the lines per page.
EsitoStampaAgenti componiStampaAgenti(const ModelloStampaAgente& m, const RichiestaStampaAgenti& r,
                                      const std::vector<std::vector<std::uint32_t>>& sezioni,
                                      const std::function<RigaAgente(std::uint32_t)>& riga,
                                      SuperficieStampa& s = superficiestampa());

// The commission print: the agents' entries dated from `dalla` to `alla`.
EsitoStampaAgenti stampaProvvigioni(const RichiestaStampaAgenti& r, SuperficieStampa& s = superficiestampa());

// The commissions matured on collection up to `alla` ("rb" due by then, "rd"
// whose open item balances, credit notes), unpaid; with `definitiva` marked
// paid in one unit once the pages were printed or saved.
EsitoStampaAgenti stampaProvvigioniBuonFine(const RichiestaStampaAgenti& r, SuperficieStampa& s = superficiestampa());

}  // namespace lumera
