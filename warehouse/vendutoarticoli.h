#pragma once
// The articles sold over a date range of the working year, per article the
// net quantity and value (sales less customer returns, movements of every
// warehouse), for one customer, one agent, one province, one zone or the
// whole period. The five windows are rows of one table.
//
//   RichiestaVenduto r{VendutoPer::Provincia, "mi", "01/03/2005", "31/03/2005"};
//   EsitoVenduto e = stampaVenduto(r, anteprima);
//
// The sums are kept in memory per article code, in Money: two runs at once
// each get their own figures, and nothing is written.

#include "core/engine/vmx.h"
#include "core/money.h"
#include "printing/surface.h"

#include <QString>
#include <QStringList>
#include <map>

namespace lumera {

inline constexpr int kPosLetturaVenduto = 1831;
inline constexpr int kPosLetturaArticoliVenduto = 1832;

enum class VendutoPer { Cliente, Agente, Provincia, Zona, Periodo };

struct DefinizioneVenduto {
    const char* codice;          // "STAXCLI"
    const char* titoloFinestra;  // "Venduto articoli per cliente"
    const char* etichetta;       // "Cliente:" ("" for none)
    int regola;                  // 90 / 87
    int spaziTitolo;             // blanks after the date
    const char* titolo;          // "VENDUTO CLIENTE: "
    int larghezzaSelezione;      // the selection padded to it (the period: 20 blanks)
    const char* dalla;           // "  Dalla data: "
    int spaziAlla;               // blanks after the company's 40
    const char* alla;            // "   Alla data: "
};
const DefinizioneVenduto& definizioneVenduto(VendutoPer per);

struct RichiestaVenduto {
    VendutoPer per = VendutoPer::Periodo;
    QString selezione;  // name, province or zone as typed
    QString dal;        // the date fields' texts (the defaults put back into them)
    QString al;
};

// Net sums of one article.
struct SommeVenduto {
    Money quantita;
    Money valore;
};

struct EsitoVenduto {
    enum Esito { Stampato, SelezioneVuota, DataDal, DataAl, NonTrovato, LetturaFallita } esito = LetturaFallita;
    EsitoStampa stampa = EsitoStampa::Fallito;
    int righe = 0;
    Money quantita;
    Money valore;
};

// The movements' sums per article code, from the open "mm": 1 at the end or
// the status of a failed read. `chiave` the account's key (customer, agent).
int sommeVenduto(VmxHandle mm, VendutoPer per, const QString& chiave, const QString& testo, const QString& dal,
                 const QString& al, std::map<QString, SommeVenduto>& somme);

QStringList intestazioneVenduto(VendutoPer per, const QString& data, const QString& selezione, const QString& dal,
                                const QString& al, const QString& azienda);
QString rigaVenduto(const QString& codice, const QString& descrizione, const SommeVenduto& s, bool lire);

EsitoVenduto stampaVenduto(RichiestaVenduto& richiesta, bool anteprima, SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
