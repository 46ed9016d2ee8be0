#include "bench/lifo_generator.h"

#include "bench/generator_support.h"
#include "core/archives.h"
#include "core/engine/vmx.h"
#include "warehouse/lifo/strati.h"

namespace lumera::bench {

int scriviLifoProva(const AnnoProva& anno, const QString& annoLifo, const ParametriCatalogo& c)
{
    VmxKill(nomeArchivio(anno.cartella, QStringLiteral("lf"), annoLifo, anno.azienda));
    ScrittoreArchivio lf(anno.cartella, QStringLiteral("lf"), annoLifo, anno.azienda);
    Casuale rnd{0x11F0u + std::uint32_t(annoLifo.toInt())};
    int n = 0;
    for (int i = 0; i < c.articoli; ++i) {
        // Most articles had stock from the first of the ten years.
        const int anni = rnd.tra(0, 9) < 6 ? kStratiLifo : rnd.tra(1, kStratiLifo);
        const bool vuoto = i % 20 == 3 && anni >= 2 && anni < kStratiLifo;
        StratiLifo s;
        int k = 1;
        for (int a = 0; a < anni; ++a) {
            if (vuoto && a == 1)
                ++k;  // an empty layer after the first
            s.strato[size_t(k++)] = {Money::fromUnits(rnd.tra(1, 50)), rnd.tra(100, 99999) / 100.0};
        }
        lf.scrivi(codiceArticoloProva(i), recordLifo(s));
        ++n;
    }
    return n;
}

}  // namespace lumera::bench
