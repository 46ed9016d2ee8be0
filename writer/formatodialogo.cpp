#include "writer/formatodialogo.h"

#include <limits>

namespace lumera {

namespace {

constexpr std::int32_t kMax16 = std::numeric_limits<std::int16_t>::max();

std::array<std::int32_t, 6> inTwips(const std::array<QString, 6>& testo)
{
    std::array<std::int32_t, 6> t{};
    for (std::size_t i = 0; i < 6; ++i)
        t[i] = cmintwips(testo[i]);
    return t;
}

}  // namespace

CaselleFormato CaselleFormato::apri(const FormatoPagina& r)
{
    CaselleFormato f;
    const std::int32_t v[6] = {r.sinistro, r.superiore, r.destro, r.inferiore, r.larghezza, r.altezza};
    for (std::size_t i = 0; i < 6; ++i)
        f.testo[i] = twipsincm(float(v[i]));
    f.scegliCarta(r.carta >= 0 && r.carta <= kCartaPersonalizzata ? r.carta : kCartaPersonalizzata);
    return f;
}

void CaselleFormato::scegliCarta(int posizione)
{
    if (posizione < 0 || posizione > kCartaPersonalizzata)
        return;
    carta = std::int16_t(posizione);
    if (carta == kCartaPersonalizzata)
        return;
    const FormatoCarta& c = formatiCarta()[std::size_t(carta)];
    testo[kLarghezza] = twipsincm(float(c.larghezza));
    testo[kAltezza] = twipsincm(float(c.altezza));
}

void CaselleFormato::abbina()
{
    // Sizes beyond 16 bits are near no preset: "Personalizzato".
    scegliCarta(sceltaformato(cmintwips(testo[kLarghezza]), cmintwips(testo[kAltezza])));
}

bool controllaformato(const std::array<std::int32_t, 6>& t)
{
    // 64 bits: twice a saturated width must not wrap round.
    const long long sx = t[0], su = t[1], dx = t[2], giu = t[3], w = t[4], h = t[5];
    const auto dentro = [](long long margine, long long lato) { return margine > 0 && margine <= lato; };
    return dentro(sx, w) && dentro(dx, w) && dentro(su, h) && dentro(giu, h) && w > 0 && 2 * w <= kMax16 && h > 0
           && h <= kMax16 && sx + dx < w && su + giu < h;
}

bool CaselleFormato::valido() const { return controllaformato(inTwips(testo)); }

FormatoPagina CaselleFormato::conferma() const
{
    const std::array<std::int32_t, 6> t = inTwips(testo);
    FormatoPagina r;
    r.sinistro = t[kSinistro];
    r.superiore = t[kSuperiore];
    r.destro = t[kDestro];
    r.inferiore = t[kInferiore];
    r.larghezza = t[kLarghezza];
    r.altezza = t[kAltezza];
    r.carta = carta;
    return r;
}

}  // namespace lumera
