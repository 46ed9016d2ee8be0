#include "core/context.h"

namespace lumera {

Contesto& contesto()
{
    static Contesto c;
    return c;
}

QString nomeMese(int month)
{
    static const char* const names[] = {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno",
                                        "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

void Sessione::impostaNomiMesi()
{
    for (int m = 0; m < 14; ++m)
        nomimesi[m] = nomeMese(m);
}

}  // namespace lumera
