#include "vat/receiptsummary.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/ui.h"
#include "vat/registers.h"

#include <algorithm>

namespace lumera {
namespace {
constexpr int kPosizioneLettura = 1930;
}  // namespace

Riepilogo riepilogaCorrispettivi(VmxHandle ic, const QString& dalla, const QString& alla)
{
    Riepilogo r;
    const QByteArray da = dalla.toUtf8(), a = alla.toUtf8();
    int s = vmxLeggiCampi(ic, 0, QString(),
                          {QStringLiteral("datadocumento"), QStringLiteral("aliquota"), QStringLiteral("imponibile"),
                           QStringLiteral("importoiva")},
                          [&](const VmxCampiLetti& m) {
                              const QByteArrayView data = m.bytes(0);
                              if (data.compare(da) < 0 || data.compare(a) > 0)
                                  return true;
                              const QString aliquota = m.text(1);
                              auto it = std::find_if(r.righe.begin(), r.righe.end(),
                                                     [&](const RigaRiepilogo& x) { return x.aliquota == aliquota; });
                              if (it == r.righe.end())
                                  it = r.righe.insert(r.righe.end(), RigaRiepilogo{aliquota, {}, {}});
                              it->imponibile += Money::fromDouble(m.number(2));
                              it->iva += Money::fromDouble(m.number(3));
                              return true;
                          });
    if (s == VmxNotFound)
        s = VmxOk;
    if (s != VmxOk) {
        // A summary missing lines would pass for the period's.
        r.stato = controlla(s, Operazione::lettura, kArchivioIc, kPosizioneLettura);
        r.righe.clear();
        return r;
    }
    for (const RigaRiepilogo& riga : r.righe)
        r.totale += riga.totale();
    return r;
}

Riepilogo riepilogaCorrispettiviInUso(const QString& dalla, const QString& alla)
{
    Riepilogo r;
    r.stato = apriRegistro(RegistroIva::Corrispettivi);
    if (r.stato != VmxOk)
        return r;
    BusyScope clessidra;
    r = riepilogaCorrispettivi(handleRegistro(RegistroIva::Corrispettivi), dalla, alla);
    chiudiRegistro(RegistroIva::Corrispettivi);
    return r;
}

bool controllaDateRiepilogo(QString& dalla, QString& alla)
{
    const Contesto& c = contesto();
    dalla = dataLasciata(dalla, c.sessione.dataoggi);
    if (Val(alla) == 0 || alla == c.sessione.mascheradata)
        alla = dalla;
    return controlladata(alla);
}

QString importoRiepilogo(Money importo, bool lire)
{
    // Zero blank in both editions (the Lire mask ends in "#").
    return importo.isZero() ? QString() : formatta(importo, profiloValuta(lire).maschera(QStringLiteral("###,###,##0.00")));
}

QString totaleRiepilogo(Money importo, bool lire)
{
    return formatta(importo, profiloValuta(lire).mascheraConZero(QStringLiteral("###,###,##0.00")));
}

}  // namespace lumera
