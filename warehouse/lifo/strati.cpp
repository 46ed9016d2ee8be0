#include "warehouse/lifo/strati.h"

namespace lumera {

Money valoreStrato(const Strato& s) { return multiplyDoubleRound(s.quantita, s.prezzo, Rounding::Nearest); }

Money StratiLifo::quantitaTotale() const
{
    Money t;
    for (int i = 1; i <= kStratiLifo; ++i)
        t += strato[size_t(i)].quantita;
    return t;
}

Money StratiLifo::valoreTotale() const
{
    Money t;
    for (int i = 1; i <= kStratiLifo; ++i)
        t += valoreStrato(strato[size_t(i)]);
    return t;
}

StratiLifo stratiDi(const RecLifo& r)
{
    StratiLifo s;
    for (int i = 1; i <= kStratiLifo; ++i)
        s.strato[size_t(i)] = {Money::fromDouble(r.quantitastrato[size_t(i)]), r.prezzostrato[size_t(i)]};
    return s;
}

RecLifo recordLifo(const StratiLifo& s)
{
    RecLifo r;
    for (int i = 1; i <= kStratiLifo; ++i) {
        r.quantitastrato[size_t(i)] = s.strato[size_t(i)].quantita.toDouble();
        r.prezzostrato[size_t(i)] = s.strato[size_t(i)].prezzo;
    }
    r.quantitatotale = s.quantitaTotale().toDouble();
    r.valoretotale = s.valoreTotale().toDouble();
    return r;
}

}  // namespace lumera
