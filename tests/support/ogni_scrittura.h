#pragma once
// Fault injection at every write of a unit of work, one run per write.

#include "core/engine/testhooks.h"
#include "core/engine/vmx.h"

#include <gtest/gtest.h>

namespace lumera::test {

// Runs `esegui` with the n-th write of its unit failing, n = 1, 2, ... until a
// run writes fewer times; `controlla` gets each outcome and whether a write
// failed. Returns the number of runs with a failed write.
template <class Esegui, class Controlla>
int ogniScrittura(Esegui esegui, Controlla controlla, int massimo = 400)
{
    int fallite = 0;
    for (int n = 1; n < massimo; ++n) {
        SCOPED_TRACE(n);
        int scritture = 0;
        bool scattato = false;
        testhooks::setHook([&](testhooks::Point p, int) {
            if (p == testhooks::Point::UnitWrite && ++scritture == n) {
                scattato = true;
                return int(VmxIoError);
            }
            return 0;
        });
        const auto esito = esegui();
        testhooks::setHook(nullptr);
        controlla(esito, scattato);
        if (!scattato)
            break;
        ++fallite;
    }
    return fallite;
}

}  // namespace lumera::test
