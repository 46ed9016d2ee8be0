#pragma once
// The stock inventory of the working year (STAINV): one line per article with
// its stock and its value at the last purchase price or at the year's average
// purchase or sale price, the current warehouse or all of them gathered per
// article, and the two totals.
//
//   RichiestaInventario r;
//   r.selezione.generale = false;
//   r.valorizzazione = Valorizzazione::PrezzoMedioAcquisto;
//   EsitoInventario e = stampaInventarioInUso(r, anteprima);
//
// Quantities are exact (Money); a line's value at the stored last price is
// the quantity times that double, at an average price value x quantity /
// quantity of the year's loads (unloads): the line shows it rounded once to
// the cent (the Lira in the Lire edition), the total adds the exact values
// (FineSum) and is rounded once too.

#include "warehouse/reports/selezione.h"

#include "core/money.h"

namespace lumera {

enum class Valorizzazione { UltimoPrezzoAcquisto, PrezzoMedioAcquisto, PrezzoMedioVendita };

// Status-check position of a failed read of "ma".
inline constexpr int kPosLetturaInventario = 2370;
inline constexpr int kLarghezzaInventario = 95;

struct RichiestaInventario {
    SelezioneMagazzino selezione;  // escludi is always applied
    Valorizzazione valorizzazione = Valorizzazione::UltimoPrezzoAcquisto;
    bool soloConEsistenza = true;  // only articles with stock > 0
};

struct RigaInventario {
    QString codice;
    QString descrizione;
    Money quantita;
    Money valore;
};

struct TotaliInventario {
    Money quantita;
    Money valore;
};

struct EsitoInventario : EsitoStampaMagazzino {
    TotaliInventario totali;
    int righe = 0;
};

// The lines of the inventory in the open "ma", in order, each value to the
// cent (to the Lira with `lire`); `controllo` tells
// whether the page test follows the line (not after the last article of
// "Generale"). The totals are those of the lines given. Returns 1 at the end
// or the status of a failed read.
int scorriInventario(const RichiestaInventario& richiesta, VmxHandle ma, const QString& codicemagazzino, bool lire,
                     const std::function<void(const RigaInventario&, bool controllo)>& riga,
                     TotaliInventario& totali);

// The page text.
QString titoloInventario(bool generale, const QString& codicemagazzino);
QString colonneInventario(Valorizzazione valorizzazione);
QString rigaInventario(const RigaInventario& riga, bool lire);
QString rigaTotaliInventario(const TotaliInventario& totali, bool lire);

// The print on the open "ma", closed once it is read.
EsitoInventario stampaInventario(const RichiestaInventario& richiesta, const AmbienteStampaMagazzino& ambiente,
                                 ArchivioAperto& ma, SuperficieStampa& superficie = superficiestampa());
// The same for the year in use.
EsitoInventario stampaInventarioInUso(const RichiestaInventario& richiesta, bool anteprima,
                                      SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
