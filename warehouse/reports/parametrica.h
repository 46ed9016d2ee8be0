#pragma once
// The parametric warehouse list (STAPARM): the columns the user ticks out of
// a catalogue of 30, one line per article of the current warehouse or per
// article over all warehouses ("Generale"), printed with the totals of the
// quantity and value columns, or loaded into a sheet one typed cell each.
//
//   RichiestaParametrica r;
//   r.caselle[0] = r.caselle[3] = r.caselle[21] = true;  // boxes 1, 4, 22
//   r.selezione.generale = false;
//   stampaParametricaInUso(r, anteprima);
//   TabellaFoglio t;
//   if (tabellaParametrica(r, t)) caricaTabella(foglio, t);
//
// The catalogue below is the one source of the widths, heads, titles,
// patterns and totals. Sums are exact (Money); an average price is one
// division of the exact figures, 0 when the quantity is 0.

#include "warehouse/reports/selezione.h"

#include "core/money.h"
#include "spreadsheet/tabella.h"

#include <array>
#include <memory>

namespace lumera {

// Status-check position of a failed read of "ma".
inline constexpr int kPosLetturaParametrica = 2372;
inline constexpr int kColonneParametriche = 30;
// Rules are never shorter.
inline constexpr int kLarghezzaMinimaParametrica = 70;

// How a "Generale" line takes a column from the article's records.
enum class Raccolta { Codice, Ultimo, Somma, DalleSomme };

struct ColonnaParametrica {
    const char* casella;  // the box caption
    const char* testa;    // the print head, blanks included ("     Listino": the list's text follows)
    const char* titolo;   // the sheet title (the price lists: the list's text follows)
    int larghezza;
    bool numero;
    const char* formatoEuro;
    bool importo;  // an amount: the edition's mask of the same width (whole Lire)
    bool totale;  // in the total line
    Raccolta raccolta;
};

// Boxes 1 to 30, in catalogue order.
const std::array<ColonnaParametrica, kColonneParametriche>& catalogoParametrico();

using CaselleParametriche = std::array<bool, kColonneParametriche>;

// The sum of the widths of the ticked boxes: the characters of one line.
int calcolalarghezza(const CaselleParametriche& caselle);

// The number at the start of a price list's text, rounded to a whole number
// (0 for a text without one); -1 for a number outside 0 to 50 (no price).
int numeroListino(const QString& testo);

struct RichiestaParametrica {
    SelezioneMagazzino selezione;  // the category "**********" always excluded
    CaselleParametriche caselle{};
    QString listino1 = QStringLiteral("1");  // the combos' texts as typed
    QString listino2 = QStringLiteral("1");
};

// The 14 summed fields: boxes 13 to 25, then 28.
inline constexpr int kSommeParametriche = 14;

// One line's values: a record of the current warehouse, or a group.
struct ArticoloParametrico {
    std::array<QString, 11> testi;  // boxes 1 to 11
    double peso = 0;
    std::array<Money, kSommeParametriche> somme;
    std::array<double, 2> prezzi{};
    std::array<bool, 2> conPrezzo{};  // false: the list is outside 0 to 50
    double mediaAcquisto() const;
    double mediaVendita() const;
};

using TotaliParametrica = std::array<Money, kSommeParametriche>;

// Scans the open "ma" for the request: `riga` for each line, with `controllo`
// false for the last group of "Generale" (no page test after it); the
// totals are those of the lines given. Returns 1 at the end or the status of
// a failed read.
int scorriParametrica(const RichiestaParametrica& richiesta, VmxHandle ma, const QString& codicemagazzino,
                      const std::function<void(const ArticoloParametrico&, bool controllo)>& riga,
                      TotaliParametrica& totali);

// The ticked columns laid out, each pattern read once.
class ColonneScelte {
public:
    ColonneScelte(const RichiestaParametrica& richiesta, bool lire);
    ~ColonneScelte();
    ColonneScelte(const ColonneScelte&) = delete;
    ColonneScelte& operator=(const ColonneScelte&) = delete;

    int larghezza() const { return larghezza_; }
    QString teste() const;
    QStringList titoli() const;
    QString riga(const ArticoloParametrico& a) const;
    QString rigaTotali(const TotaliParametrica& totali) const;
    // The sheet row: boxes 1-11 texts, 12-30 numbers; a price of a list
    // outside 0 to 50 an empty cell, unless `generale` (then 0).
    std::vector<CellaTabella> celle(const ArticoloParametrico& a, bool generale) const;

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
    int larghezza_ = 0;
};

// The heading title: "STAMPA MAGAZZINO " with the warehouse and the
// selection text, or "generale".
QString titoloParametrica(const SelezioneMagazzino& selezione, const QString& codicemagazzino);

struct EsitoParametrica : EsitoStampaMagazzino {
    TotaliParametrica totali;
    int righe = 0;
};

// The print on the open "ma", closed once it is read.
EsitoParametrica stampaParametrica(const RichiestaParametrica& richiesta, const AmbienteStampaMagazzino& ambiente,
                                   ArchivioAperto& ma, SuperficieStampa& superficie = superficiestampa());
EsitoParametrica stampaParametricaInUso(const RichiestaParametrica& richiesta, bool anteprima,
                                        SuperficieStampa& superficie = superficiestampa());

// The sheet's table for the year in use: false when "ma" did not open or a
// read failed (reported), the table then to be left unused.
bool tabellaParametrica(const RichiestaParametrica& richiesta, TabellaFoglio& tabella);

}  // namespace lumera
