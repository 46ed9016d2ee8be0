#pragma once

namespace lumera {

// The document windows, registered once at start-up.
void registraFinestreDocumenti();

}  // namespace lumera
