#pragma once
// The check that a benchmark and its bare reference did the same work: the
// figures each gives (lines, totals) computed again right after the timed
// loop, on the same data, and compared. A difference fails the benchmark, so
// no ratio is reported for work that was not the same.
//
//   const Figure mie{righe, totale.toDouble()};
//   stesseFigure(state, mie, riferimento());   // after the loop

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace lumera::bench {

// Lines first, then sums; sums equal to `tolleranza` (half a cent unless told).
using Figure = std::vector<double>;

inline bool stesseFigure(benchmark::State& state, const Figure& progetto, const Figure& riferimento,
                         double tolleranza = 0.005)
{
    if (state.error_occurred())
        return false;
    std::string diversa;
    if (progetto.size() != riferimento.size())
        diversa = "a different number of figures";
    for (size_t i = 0; diversa.empty() && i < progetto.size(); ++i)
        if (!(std::fabs(progetto[i] - riferimento[i]) <= tolleranza)) {
            char t[160];
            std::snprintf(t, sizeof t, "figure %zu: %.4f here, %.4f in the reference", i, progetto[i], riferimento[i]);
            diversa = t;
        }
    if (!diversa.empty()) {
        state.SkipWithError(("not the reference's work: " + diversa).c_str());
        return false;
    }
    state.counters["verificato"] = 1;
    return true;
}

}  // namespace lumera::bench
