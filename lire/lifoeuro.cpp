#include "lire/lifoeuro.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/currency.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/status.h"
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
    const VmxHandle pr = c.archivi.archivio[kArchivioPr];
    // Done already: a second division would corrupt every layer.
    RecProgressivi fatto;
    QString iv, pk;
    const int letto = VmxGet(pr, 0, VmxFind, kContatore, iv, pk, fatto);
    if (letto == VmxOk) {
        const QDate d = QDate::fromString(fatto.data, QStringLiteral("yyyyMMdd"));
        ui().beep();
        ui().message(QStringLiteral("La conversione del Lifo in Euro è già stata effettuata il ")
                         + d.toString(QStringLiteral("dd/MM/yyyy")),
                     QStringLiteral("Lumera"), Icon::Exclamation);
        return EsitoConversioneLifo::GiaEffettuata;
    }
    if (letto != VmxNotFound) {
        segnalaletturafallita(letto, kArchivioPr, kPosLettura, QStringLiteral("il progressivo \"lifoeuro\""));
        return EsitoConversioneLifo::Fallita;
    }
    if (c.sessione.fattorecambio == 0)
        c.sessione.fattorecambio = 1.0;
    const double fattore = c.sessione.fattorecambio;

    BusyScope attesa;
    aprilf();
    if (c.archivi.statoarchivio != VmxOk)
        return EsitoConversioneLifo::Fallita;
    const VmxHandle lf = c.archivi.archivio[kArchivioLf];
    const int s = inUnita([&] {
        RecLifo r;
        int errore = VmxOk;
        VmxBOF(lf, 0);
        const int t = scorri(
            lf, 0, r,
            [&](const QString&, const QString& chiave) {
                RecLifo nuovo = r;
                if (!convertiRecordLifo(nuovo, fattore)) {
                    errore = controlla(VmxBadValue, 4, kArchivioLf, kPosRiscrittura);
                    return false;
                }
                errore = controlla(VmxPut(lf, chiave, nuovo, VmxRewrite), 4, kArchivioLf, kPosRiscrittura);
                return errore == VmxOk;
            },
            kArchivioLf, kPosLettura);
        if (errore != VmxOk)
            return errore;
        if (t != VmxNotFound)
            return t;
        // The mark, in the same unit: a second run is refused.
        RecProgressivi segno;
        segno.numero = 1;
        segno.data = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        return controlla(VmxPut(pr, kContatore, segno, VmxWrite), 4, kArchivioPr, kPosRiscrittura);
    });
    chiudilf();
    if (s != VmxOk)
        return EsitoConversioneLifo::Fallita;
    c.archivi.messaggioerrore = QStringLiteral("Effettuata conversione Lifo in Euro");
    scrivilogerrori();
    return EsitoConversioneLifo::Convertita;
}

}  // namespace lumera
