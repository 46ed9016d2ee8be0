#include "ledger/printguards.h"

#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/ui.h"

namespace lumera {
namespace {

constexpr int kPosizione = 56;

void avvisa(const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("ATTENZIONE"), Icon::Exclamation);
}

}  // namespace

bool controllagiornale(const QString& data)
{
    RecProgressivi giornale;
    if (leggiprogressivo(QStringLiteral("giornale"), kPosizione, giornale) != 0)
        return false;
    if (datainversa(data) > giornale.data)
        return false;
    // Only an empty date gets here with nothing on record.
    avvisa(giornale.data.isEmpty() ? QStringLiteral("Il giornale di contabilità non è mai stato stampato")
                                   : QStringLiteral("Il giornale di contabilità è stato stampato al ") +
                                         mostradata(giornale.data));
    return true;
}

bool controllaregistroiva(const QString& data)
{
    const QString protocollo = contesto().consegne.chiaveprotocollo;
    // "prot1".."prot9" name the registers; anything else names none.
    if (protocollo.size() != 5 || !protocollo.startsWith(QLatin1String("prot")) || protocollo[4] < QLatin1Char('1') ||
        protocollo[4] > QLatin1Char('9'))
        return false;
    const QString chiave = QStringLiteral("regia") + protocollo[4];
    RecProgressivi registro;
    if (leggiprogressivo(chiave, kPosizione, registro) != 0)
        return false;
    if (data.mid(3, 2) > registro.data)
        return false;
    if (registro.data.isEmpty()) {
        avvisa(QStringLiteral("Il registro iva acquisti non è mai stato stampato"));
        return true;
    }
    const int mese = static_cast<int>(Val(registro.data));
    avvisa(QStringLiteral("Il registro iva acquisti è stato stampato al mese di ") + nomeMese(mese));
    return true;
}

}  // namespace lumera
