#pragma once
// The sheet of a finished product (STAPROFI) and the production order
// (COMMESSA): one print of a bill, row by row in element order, with the
// quantity each row needs (per unit on the sheet, for the quantity to
// produce on the order) and, on request, the component's price, the amount
// and the total. Components of category "**********" only when asked.
//
//   RichiestaSchedaProdotto r;
//   r.tipo = RichiestaSchedaProdotto::Tipo::Commessa;
//   r.codice = "P1"; r.quantita = 10; r.testoQuantita = "10,00"; r.valori = true;
//   EsitoSchedaProdotto e = stampaSchedaProdottoInUso(r, anteprima);
//
// Quantities and amounts are exact (Money); the amount enters the total
// whether or not the price columns are printed. Nothing goes out when the
// product check refuses the code or a read fails.

#include "core/money.h"
#include "printing/surface.h"
#include "warehouse/reports/selezione.h"

#include <QString>
#include <optional>

namespace lumera {

struct RichiestaSchedaProdotto {
    enum class Tipo { Scheda, Commessa } tipo = Tipo::Scheda;
    QString codice;
    std::optional<double> quantita;  // the order's quantity to produce (none: 0)
    QString testoQuantita;           // the order's quantity as its box shows it
    bool valori = false;             // "Stampa valori contabili"
    bool asterischi = false;         // "Stampa componenti con categoria (* * * * * * * * * *)"
};

// A printed row: a component missing from "cp" has empty description and
// unit and price 0.
struct RigaSchedaProdotto {
    int elemento = 0;
    QString codice;  // as the bill stores it
    QString descrizione, unitamisura;
    Money quantita;  // needed: quantity to produce x quantity per unit
    Money prezzo;
    Money importo;   // quantita x prezzo
};

struct EsitoSchedaProdotto {
    enum Esito {
        Rifiutato,  // empty code, not an article of the warehouse, no bill (beeped)
        Errore,     // a read failed (reported): nothing printed
        Stampato,
    } esito = Rifiutato;
    EsitoStampa stampa = EsitoStampa::Fallito;
    Money totale;
    int righe = 0;
};

// The status-check positions of the bill's and a component's read.
inline constexpr int kPosDistintaScheda = 3025, kPosComponenteScheda = 3026;
inline constexpr int kPosDistintaCommessa = 3027, kPosComponenteCommessa = 3028;

// The page text.
QString titoloSchedaProdotto(const RichiestaSchedaProdotto& r, const QString& data, const QString& descrizione,
                             int pagina);
QString colonneSchedaProdotto(bool valori);
QString rigaSchedaProdotto(const RigaSchedaProdotto& riga, bool valori);
QString totaleSchedaProdotto(Money totale, bool lire);

EsitoSchedaProdotto stampaSchedaProdotto(const RichiestaSchedaProdotto& r, const AmbienteStampaMagazzino& ambiente,
                                         SuperficieStampa& superficie = superficiestampa());
EsitoSchedaProdotto stampaSchedaProdottoInUso(const RichiestaSchedaProdotto& r, bool anteprima,
                                              SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
