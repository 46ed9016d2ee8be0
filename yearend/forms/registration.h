#pragma once

namespace lumera {

// The year-end windows: BIL, agg, CHE, CHP, BAP.
void registraFinestreFineAnno();

}  // namespace lumera
