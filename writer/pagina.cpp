#include "writer/pagina.h"

#include "core/format.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace lumera {

std::int32_t cmintwips(const QString& centimetri)
{
    QString copia = centimetri;
    const double v = valoredecimale(copia) * 567.0;
    if (!(v < 2147483647.5))
        return std::numeric_limits<std::int32_t>::max();
    if (!(v > -2147483648.5))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::nearbyint(v));
}

QString twipsincm(float twips)
{
    const double v = (static_cast<double>(twips) + 0.0005) / 567.0;
    return formatta(v, QStringLiteral("###0.00"));
}

const std::array<FormatoCarta, 6>& formatiCarta()
{
    static const std::array<FormatoCarta, 6> carte = {{
        {"A4", 11906, 16837},
        {"A5", 8418, 11906},
        {"B5", 9978, 14174},
        {"Lettera", 12240, 15840},
        {"Legale", 12240, 20160},
        {"Personalizzato", 0, 0},
    }};
    return carte;
}

std::int16_t sceltaformato(std::int32_t larghezza, std::int32_t altezza)
{
    const auto vicino = [](std::int32_t a, std::int32_t b) { return std::llabs(static_cast<long long>(a) - b) <= 4; };
    for (std::int16_t i = 0; i < kCartaPersonalizzata; ++i) {
        const FormatoCarta& c = formatiCarta()[std::size_t(i)];
        if (vicino(c.larghezza, larghezza) && vicino(c.altezza, altezza))
            return i;
    }
    return kCartaPersonalizzata;
}

FormatoPagina paginaNuova()
{
    FormatoPagina p;
    p.sinistro = p.superiore = p.destro = p.inferiore = 1440;
    p.larghezza = 11906;
    p.altezza = 16837;
    p.carta = kCartaA4;
    return p;
}

FormatoPagina& formatopagina()
{
    static FormatoPagina p;
    return p;
}

QString& documentocorrente()
{
    static QString percorso;
    return percorso;
}

}  // namespace lumera
