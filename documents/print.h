#pragma once
// The print of a document through the layout chosen for its kind and
// currency: read the document, the layout choice and the layout, the party,
// the agents, the VAT descriptions, the articles and the instalments, fill
// the print state, compose through the renderer and send it to the preview
// or the printer. A document in a foreign currency may then be printed a
// second time converted into the home currency. Nothing is written.
//
// The document windows set the hand-over values of the working context and
// call stampamodulo() with no arguments.

#include "core/context.h"
#include "core/money.h"
#include "core/records.h"
#include "printing/print_state.h"
#include "printing/surface.h"

#include <QString>
#include <map>
#include <optional>

namespace lumera {

struct ConsegnaStampa {
    QString chiavedocumento;  // key of the document in "xx"
    QString stampatipo;       // kind: "of", "co", ... "rr"
    int stampaestera = 0;     // 1: the layout for the foreign currency
    int stampaanteprima = 0;  // 1: show the preview
    Spedizione spedizione;
};

// The hand-over values as the document windows left them in the context.
ConsegnaStampa consegnadalcontesto();

// Prints the document. Refusals compose nothing and return Fallito: the
// document not in "xx" ("Il documento da stampare non è stato trovato"),
// no layout for the kind ("Il modulo di stampa non è registrato"), a party
// not in the chart of accounts. Otherwise the outcome of the first print:
// the preview's, the printer dialog's (Annullato when cancelled) or the
// printer's. Parameters through parametri(), messages through ui().
EsitoStampa stampamodulo(const ConsegnaStampa& consegna, SuperficieStampa& superficie = superficiestampa());
EsitoStampa stampamodulo();

// A run of prints (a range reprinted): the layout choice, the layouts and
// the company data are read at the run's first print that needs them and
// kept for the rest of it, so a run costs about what its composition costs.
// Each print otherwise as stampamodulo(); a layout missing is told once.
class GiroStampa {
public:
    EsitoStampa stampa(const ConsegnaStampa& consegna, SuperficieStampa& superficie = superficiestampa());
    // The layout of a kind and currency; nullptr (told the first time) when none.
    const RecModulo* modulo(const QString& tipo, int estera);

private:
    std::optional<RecSceltaModulo> scelta_;
    std::map<QString, std::optional<RecModulo>> moduli_;  // by name; nullopt: not registered
    std::optional<DatiAzienda> azienda_;
};

// What the home-currency copy of a foreign-currency document takes from the
// parameters.
struct ParametriCopia {
    bool ponderato = false;  // charges spread over the VAT slots in proportion
    QString codivatrasporto, codivaimballo, codivavarie, codivabollo;
};
ParametriCopia parametricopia(const RecParametri& p);

// The document converted into the home currency at its rate: prices, line
// amounts, charges and commissions (to the cent half up; Lire edition whole
// Lire cut), the VAT breakdown rebuilt from the lines with the cash discount
// and the charges, each taxable amount cut to the cent, the VAT of each rate.
// The rate counts with all its decimals. `mercenetto` receives the goods
// total net of the cash discount.
RecDocumenti convertidocumentoestero(const RecDocumenti& documento, const ParametriCopia& parametri,
                                     Edition edizione, Money* mercenetto = nullptr);

}  // namespace lumera
