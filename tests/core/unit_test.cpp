#include "engine_support.h"

namespace enginetest {
int roleUnits(const Args&) { return 1; }
int rolePostings(const Args&) { return 1; }
}  // namespace enginetest
