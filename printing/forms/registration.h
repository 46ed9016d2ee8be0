#pragma once

namespace lumera {

// Installs the printer, PDF and preview output of the print surface and
// registers the printing windows with the main window ("TRACMOD", "REGMOD",
// "SCELTAMO"). Called once at start-up, before the main window opens anything.
void registraFinestreStampa();

}  // namespace lumera
