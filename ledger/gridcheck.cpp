#include "ledger/gridcheck.h"

#include "core/edition.h"
#include "core/format.h"
#include "core/money.h"
#include "core/ui.h"

#include <algorithm>

namespace lumera {
namespace {

EsitoGriglia rowFault(int row, int column, const char* text)
{
    ui().beep();
    ui().message(QString::fromUtf8(text), QStringLiteral("Errore"), Icon::Exclamation);
    EsitoGriglia e;
    e.esito = -1;
    e.riga = row;
    e.colonna = column;
    return e;
}

}  // namespace

QString testoSbilancio(Money differenza, Edition edizione)
{
    differenza = differenza.abs();
    if (profiloEdizione(edizione).lire())
        return differenza.isZero() ? QString() : Str(differenza.toDouble());
    const Money centesimi = roundMoney(differenza, profiloEdizione(edizione).sbilancio);
    return centesimi.isZero() ? QString() : formatta(centesimi, QStringLiteral("0.00"));
}

QString testoSbilancioTotali(Money dare, Money avere, Edition edizione)
{
    const Money differenza = (dare - avere).abs();
    // A total with a fraction of a cent shows it: two equal-looking totals never hide the difference.
    const ProfiloEdizione& p = profiloEdizione(edizione);
    const QString formato = p.maschera(QStringLiteral("#,##0.00##"));
    const Money alCentesimo = roundMoney(differenza, Rounding::CentHalfUp);
    const QString scarto = p.lire()                  ? formatta(differenza, formato)
                           : alCentesimo.isZero()    ? formatta(differenza, formato)
                                                     : formatta(alCentesimo, QStringLiteral("#,##0.00"));
    return QStringLiteral("Dare %1 – Avere %2: differenza %3").arg(formatta(dare, formato), formatta(avere, formato), scarto);
}

EsitoGriglia controllagriglia(std::span<const QString> conti, std::span<const double> dare,
                              std::span<const double> avere, Edition edizione)
{
    const int rows = static_cast<int>(std::min({conti.size(), dare.size(), avere.size()}));
    auto at = [](auto s, int i) { return s[static_cast<std::size_t>(i)]; };

    for (int i = 0; i < rows; ++i)
        if (at(conti, i).isEmpty() && (at(dare, i) != 0.0 || at(avere, i) != 0.0))
            return rowFault(i, 1, "E' STATO INSERITO UN IMPORTO MA NON IL CONTO");
    for (int i = 0; i < rows; ++i)
        if (!at(conti, i).isEmpty() && at(dare, i) == 0.0 && at(avere, i) == 0.0)
            return rowFault(i, 2, "E' STATO INSERITO UN CONTO MA NON L'IMPORTO");
    for (int i = 0; i < rows; ++i)
        if (at(dare, i) != 0.0 && at(avere, i) != 0.0)
            return rowFault(i, 2, "E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE");

    // Amounts beyond what the totals can hold are refused at their row.
    constexpr const char* kFuoriLimite = "IMPORTO TROPPO GRANDE: IL TOTALE SUPERA IL MASSIMO GESTIBILE";
    Money totaleDare, totaleAvere;
    for (int i = 0; i < rows; ++i) {
        totaleDare += Money::fromDouble(at(dare, i));
        totaleAvere += Money::fromDouble(at(avere, i));
        if (!totaleDare.inRange() || !totaleAvere.inRange())
            return rowFault(i, 2, kFuoriLimite);
    }
    const Money differenza = (totaleDare - totaleAvere).abs();
    if (!differenza.inRange())
        return rowFault(-1, 0, kFuoriLimite);
    EsitoGriglia e;
    e.sbilancio = testoSbilancio(differenza, edizione);
    if (e.sbilancio.isEmpty())
        return e;
    e.esito = -1;
    ui().beep();
    ui().message(testoSbilancioTotali(totaleDare, totaleAvere, edizione), QStringLiteral("SBILANCIO"), Icon::Exclamation);
    return e;
}

void controllaregistrazione()
{
    Contesto& c = contesto();
    const EsitoGriglia e = controllagriglia(c.consegne.contiregistrazione, c.consegne.dareregistrazione, c.consegne.avereregistrazione,
                                            c.sessione.edizione);
    c.consegne.esitocontrollo = static_cast<std::int16_t>(e.esito);
    if (e.riga >= 0) {
        c.consegne.rigaerrore = static_cast<std::int16_t>(e.riga);
        c.consegne.colonnaerrore = static_cast<std::int16_t>(e.colonna);
    } else if (!e.sbilancio.isEmpty()) {
        c.consegne.chiave = e.sbilancio;
    }
}

}  // namespace lumera
