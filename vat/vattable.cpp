#include "vat/vattable.h"

#include "core/archivi/archivio.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/records.h"
#include "core/ui.h"

namespace lumera {
namespace {
constexpr int kPosizioneScrittura = 139;
constexpr int kPosizioneFlush = 189;
}  // namespace

int leggiSlotIva(VmxHandle civa, int posizione, TabellaSlotIva& slot)
{
    PosizioniSlotIva posizioni;
    for (int n = 0; n < kSlotIva; ++n)
        posizioni[n] = posizione + n;
    return leggiSlotIva(civa, posizioni, slot);
}

int leggiSlotIva(VmxHandle civa, const PosizioniSlotIva& posizioni, TabellaSlotIva& slot)
{
    slot = TabellaSlotIva{};
    const Archivio<RecCodiciIva> codici(civa);
    for (int n = 0; n < kSlotIva; ++n) {
        const Letto<RecCodiciIva> l = codici.leggi(chiaveSlotIva(n), posizioni[n]);
        if (l.stato != VmxOk)
            return l.stato;
        const RecCodiciIva& r = l.record;
        if (!r.codice.isEmpty())
            slot[n] = SlotIva{r.codice, r.aliquota, r.indetraibile, r.descrizione};
    }
    return VmxOk;
}

RigheTabellaIva righeTabellaIva(const TabellaSlotIva& slot)
{
    RigheTabellaIva righe;
    for (int n = 0; n < kSlotIva; ++n)
        if (!slot[n].vuoto())
            righe[n] = RigaTabellaIva{slot[n].codice, slot[n].aliquota, slot[n].indetraibile == 100, slot[n].descrizione};
    return righe;
}

CodiceRipetuto primoCodiceRipetuto(const RigheTabellaIva& righe)
{
    for (int i = 0; i < kSlotIva; ++i) {
        if (righe[i].codice.isEmpty())
            continue;
        const QString codice = righe[i].codice.toUpper();
        int volte = 0;
        for (const RigaTabellaIva& r : righe)
            if (r.codice.toUpper() == codice)
                ++volte;
        if (volte > 1)
            return {i, volte};
    }
    return {};
}

EsitoTabellaIva salvaTabellaIva(VmxHandle civa, const RigheTabellaIva& righe)
{
    const CodiceRipetuto d = primoCodiceRipetuto(righe);
    if (d.riga >= 0) {
        ui().message(QStringLiteral("Il codice ") + righe[d.riga].codice + QStringLiteral(" è stato inserito ")
                         + Str(double(d.volte)) + QStringLiteral(" volte"),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return EsitoTabellaIva::CodiceRipetuto;
    }
    // The 25 slots land together: a failed write leaves the table as it was.
    const Archivio<RecCodiciIva> codici(civa);
    const int s = inUnita([&] {
        int s = VmxOk;
        for (int n = 0; s == VmxOk && n < kSlotIva; ++n) {
            RecCodiciIva r;
            r.codice = righe[n].codice;
            r.aliquota = righe[n].aliquota;
            r.indetraibile = righe[n].indetraibile ? 100 : 0;
            r.descrizione = righe[n].descrizione;
            s = codici.scrivi(chiaveSlotIva(n), r, kPosizioneScrittura + n);
        }
        return s == VmxOk ? codici.scriviSuDisco(kPosizioneFlush) : s;
    });
    return s == VmxOk ? EsitoTabellaIva::Salvata : EsitoTabellaIva::Errore;
}

QString aliquotaVista(double aliquota)
{
    return formatta(aliquota, QString());
}

}  // namespace lumera
