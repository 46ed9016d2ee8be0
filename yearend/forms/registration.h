#pragma once

namespace lumera {

// The year-end windows: BIL, CHE, CHP, BAP.
void registraFinestreFineAnno();

}  // namespace lumera
