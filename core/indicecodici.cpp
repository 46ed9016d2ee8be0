#include "core/indicecodici.h"

#include <QHashFunctions>

namespace lumera {

void IndiceCodici::riserva(std::size_t n)
{
    voci_.reserve(n);
    std::size_t slot = 16;
    while (slot < 2 * n)
        slot *= 2;
    if (slot > slot_.size())
        allarga(slot);
}

// The slot holding `codice`, or the empty slot where it would go.
std::size_t IndiceCodici::cerca(QByteArrayView codice, std::size_t hash) const
{
    const std::size_t maschera = slot_.size() - 1;
    for (std::size_t s = hash & maschera;; s = (s + 1) & maschera) {
        const std::uint32_t p = slot_[s];
        if (p == 0)
            return s;
        const Voce& v = voci_[p - 1];
        if (v.hash == hash && QByteArrayView(testi_.constData() + v.inizio, v.lunghezza) == codice)
            return s;
    }
}

// At most half full: the probes stay short.
void IndiceCodici::allarga(std::size_t slot)
{
    slot_.assign(slot, 0);
    const std::size_t maschera = slot - 1;
    for (std::size_t i = 0; i < voci_.size(); ++i) {
        std::size_t s = voci_[i].hash & maschera;
        while (slot_[s] != 0)
            s = (s + 1) & maschera;
        slot_[s] = std::uint32_t(i + 1);
    }
}

std::pair<std::size_t, bool> IndiceCodici::inserisci(QByteArrayView codice)
{
    if (2 * (voci_.size() + 1) > slot_.size())
        allarga(slot_.empty() ? 16 : 2 * slot_.size());
    const std::size_t hash = qHash(codice, 0);
    const std::size_t s = cerca(codice, hash);
    if (slot_[s] != 0)
        return {slot_[s] - 1, false};
    voci_.push_back({hash, testi_.size(), codice.size()});
    testi_.append(codice.data(), codice.size());
    slot_[s] = std::uint32_t(voci_.size());
    return {voci_.size() - 1, true};
}

std::size_t IndiceCodici::trova(QByteArrayView codice) const
{
    if (slot_.empty())
        return npos;
    const std::uint32_t p = slot_[cerca(codice, qHash(codice, 0))];
    return p == 0 ? npos : p - 1;
}

QByteArrayView IndiceCodici::codice(std::size_t posizione) const
{
    const Voce& v = voci_[posizione];
    return QByteArrayView(testi_.constData() + v.inizio, v.lunghezza);
}

}  // namespace lumera
