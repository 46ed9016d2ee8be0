#pragma once
// The articles below their minimum stock (STASCOR): per article of the
// current warehouse, or per article over all warehouses, the quantity missing
// when the available quantity is below a minimum that is not 0; the category
// "**********" is listed like any other.
//
//   RichiestaFuoriScorta r;
//   r.selezione.generale = false;
//   EsitoFuoriScorta e = stampaFuoriScortaInUso(r, anteprima);

#include "warehouse/reports/selezione.h"

#include "core/money.h"

namespace lumera {

inline constexpr int kPosLetturaFuoriScorta = 2371;
inline constexpr int kLarghezzaFuoriScorta = 65;

struct RichiestaFuoriScorta {
    SelezioneMagazzino selezione;  // escludi never applies
};

struct RigaFuoriScorta {
    QString codice;
    QString descrizione;
    Money mancante;  // minimum - available
};

struct EsitoFuoriScorta : EsitoStampaMagazzino {
    Money totale;
    int righe = 0;
};

// Listed when the minimum is not 0 and the available quantity is below it:
// the quantity missing; otherwise nothing.
std::optional<Money> quantitaMancante(Money disponibile, Money scortaMinima);

// The lines in order, `controllo` as for the inventory; `totale` their sum.
int scorriFuoriScorta(const RichiestaFuoriScorta& richiesta, VmxHandle ma, const QString& codicemagazzino,
                      const std::function<void(const RigaFuoriScorta&, bool controllo)>& riga, Money& totale);

QString titoloFuoriScorta(bool generale, const QString& codicemagazzino);
QString colonneFuoriScorta();
QString rigaFuoriScorta(const RigaFuoriScorta& riga);
QString rigaTotaleFuoriScorta(Money totale);

EsitoFuoriScorta stampaFuoriScorta(const RichiestaFuoriScorta& richiesta, const AmbienteStampaMagazzino& ambiente,
                                   ArchivioAperto& ma, SuperficieStampa& superficie = superficiestampa());
EsitoFuoriScorta stampaFuoriScortaInUso(const RichiestaFuoriScorta& richiesta, bool anteprima,
                                        SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
