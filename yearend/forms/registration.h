#pragma once

namespace lumera {

// The year-end windows: BIL.
void registraFinestreFineAnno();

}  // namespace lumera
