#include "warehouse/statistichearticolo.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/status.h"

namespace lumera {

DatiMensili datiMensili(const QString& codice, Statistica statistica, VmxHandle mm)
{
    DatiMensili d;
    const char* piu = statistica == Statistica::Venduto ? "sc" : "ca";
    const char* meno = statistica == Statistica::Venduto ? "rc" : "rf";
    const int s = vmxLeggiCampi(mm, 4, codice, {QStringLiteral("codicearticolo"), QStringLiteral("tipo"),
                                                QStringLiteral("datamovimento"), QStringLiteral("quantita"),
                                                QStringLiteral("valore")},
                                [&](const VmxCampiLetti& r) {
                                    if (r.text(0) != codice)
                                        return false;
                                    const QByteArrayView tipo = r.bytes(1);
                                    const int segno = tipo == piu ? 1 : tipo == meno ? -1 : 0;
                                    const int mese = r.text(2).mid(4, 2).toInt();
                                    if (segno == 0 || mese < 1 || mese > 12)
                                        return true;
                                    const Money q = Money::fromDouble(r.number(3)), v = Money::fromDouble(r.number(4));
                                    d.quantita[size_t(mese)] += segno > 0 ? q : -q;
                                    d.valore[size_t(mese)] += segno > 0 ? v : -v;
                                    return true;
                                });
    if (s != VmxOk && s != VmxNotFound) {
        controlla(s, Operazione::lettura, kArchivioMm, 1935);
        DatiMensili vuoti;
        vuoti.stato = s;
        return vuoti;
    }
    for (size_t m = 1; m <= 12; ++m) {
        d.quantita[0] += d.quantita[m];
        d.valore[0] += d.valore[m];
    }
    return d;
}

DatiMensili datiMensiliAnno(const QString& codice, Statistica statistica, bool annoPrecedente)
{
    const Sessione& s = contesto().sessione;
    ArchivioAperto mm;
    int st = VmxOk;
    if (annoPrecedente) {
        st = mm.apri(nomeArchivio(s.cartelladati, QStringLiteral("mm"), QString::number(s.annolavoro.toInt() - 1),
                                  s.codiceazienda));
        if (st != VmxOk)
            return {};
    } else if ((st = apriAnnoCorrente(mm, kArchivioMm, 28)) != VmxOk) {
        DatiMensili d;
        d.stato = st;
        return d;
    }
    return datiMensili(codice, statistica, mm.h);
}

QString testoMensile(Money figura)
{
    return formatta(figura, profiloEdizione().maschera(QStringLiteral("###,###,##0.00")));
}

double puntoGrafico(Money figura, bool valore)
{
    if (!valore)
        return figura.toDouble();
    // A chart point needs no more than a double's digits.
    return figura.toDouble() / profiloEdizione().scalaGrafico;
}

}  // namespace lumera
