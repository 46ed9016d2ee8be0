#include "lire/lifoeuro.h"

#include "core/archivi/archivio.h"
#include "core/currency.h"
#include "core/engine/unit.h"
#include "core/ui.h"
#include "warehouse/lifo/strati.h"

#include <QDate>

namespace lumera {
namespace {
constexpr int kPosRiscrittura = 2920;
constexpr int kPosLettura = 2921;
const QString kContatore = QStringLiteral("lifoeuro");
}  // namespace

bool convertiRecordLifo(RecLifo& r, double fattore)
{
    StratiLifo s = stratiDi(r);
    for (int i = 1; i <= kStratiLifo; ++i) {
        const Money euro = euroDaLire(Money::fromDouble(r.prezzostrato[size_t(i)]), fattore);
        if (!euro.inRange())
            return false;
        r.prezzostrato[size_t(i)] = euro.toDouble();
        s.strato[size_t(i)].prezzo = r.prezzostrato[size_t(i)];
    }
    const Money valore = s.valoreTotale();
    if (!valore.inRange())
        return false;
    r.valoretotale = valore.toDouble();
    return true;
}

EsitoConversioneLifo convertiLifoInEuro()
{
    Contesto& c = contesto();
    const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
    // Done already: a second division would corrupt every layer.
    const Letto<RecProgressivi> fatto = pr.leggi(kContatore);
    if (fatto.trovato()) {
        const QDate d = QDate::fromString(fatto.record.data, QStringLiteral("yyyyMMdd"));
        ui().beep();
        ui().message(QStringLiteral("La conversione del Lifo in Euro è già stata effettuata il ")
                         + d.toString(QStringLiteral("dd/MM/yyyy")),
                     QStringLiteral("Lumera"), Icon::Exclamation);
        return EsitoConversioneLifo::GiaEffettuata;
    }
    if (!fatto.mancante()) {
        segnalaletturafallita(fatto.stato, pr.numero(), kPosLettura, QStringLiteral("il progressivo \"lifoeuro\""));
        return EsitoConversioneLifo::Fallita;
    }
    if (c.sessione.fattorecambio == 0)
        c.sessione.fattorecambio = 1.0;
    const double fattore = c.sessione.fattorecambio;

    BusyScope attesa;
    aprilf();
    if (c.archivi.statoarchivio != VmxOk)
        return EsitoConversioneLifo::Fallita;
    const Archivio<RecLifo> lf = Archivio<RecLifo>::inUso();
    // Only the layers are read and only the prices and the total rewritten:
    // the quantities stay as stored.
    const QStringList letti{QStringLiteral("quantitastrato"), QStringLiteral("prezzostrato")};
    const QStringList scritti{QStringLiteral("prezzostrato"), QStringLiteral("valoretotale")};
    const int s = inUnita([&] {
        int errore = VmxOk;
        RecLifo nuovo;
        int t = vmxLeggiCampi(lf.handle(), 0, QString(), letti, [&](const VmxCampiLetti& r) {
            r.numeri(0, nuovo.quantitastrato.data(), int(nuovo.quantitastrato.size()));
            r.numeri(1, nuovo.prezzostrato.data(), int(nuovo.prezzostrato.size()));
            if (!convertiRecordLifo(nuovo, fattore)) {
                errore = controlla(VmxBadValue, Operazione::scrittura, lf.numero(), kPosRiscrittura);
                return false;
            }
            errore = lf.riscriviCampi(r.primaryKey(), nuovo, scritti, kPosRiscrittura);
            return errore == VmxOk;
        });
        if (errore == VmxOk && t != VmxOk && t != VmxNotFound)
            t = controlla(t, Operazione::lettura, lf.numero(), kPosLettura);
        if (errore != VmxOk)
            return errore;
        if (t != VmxNotFound)
            return t;
        // The mark, in the same unit: a second run is refused.
        RecProgressivi segno;
        segno.numero = 1;
        segno.data = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        return pr.scrivi(kContatore, segno, kPosRiscrittura);
    });
    chiudilf();
    if (s != VmxOk)
        return EsitoConversioneLifo::Fallita;
    c.archivi.messaggioerrore = QStringLiteral("Effettuata conversione Lifo in Euro");
    scrivilogerrori();
    return EsitoConversioneLifo::Convertita;
}

}  // namespace lumera
