#include "printing/layout_choice.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/engine/vmx.h"

namespace lumera {

namespace {
}

void SceltaModuli::carica()
{
    nomi = elencomoduli();
    RecSceltaModulo scelta;
    letto_ = leggisceltamodulo(scelta, kPosizioneSceltaModuli);
    for (int i = 0; i < kListeSceltaModulo; ++i) {
        const QString& nome = modulodellalista(scelta, i);
        // Exact and case-sensitive: the name is the layout's key.
        selezione[std::size_t(i)] = nome.isEmpty() ? -1 : int(nomi.indexOf(nome));
    }
}

int SceltaModuli::conferma(const std::array<QString, kListeSceltaModulo>& scelte) const
{
    if (letto_ != VmxOk && letto_ != VmxNotFound)
        return controlla(letto_, Operazione::lettura, kArchivioSceltaModulo, kPosizioneSceltaModuli);
    RecSceltaModulo r;
    for (int i = 0; i < kListeSceltaModulo; ++i)
        modulodellalista(r, i) = scelte[std::size_t(i)];
    return scrivisceltamodulo(r, kPosizioneSceltaModuli);
}

}  // namespace lumera
