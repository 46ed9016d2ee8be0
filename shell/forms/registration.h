#pragma once

#include <QString>

namespace lumera {

// Registers the windows of the main window's own part: parameters, agenda,
// and the company choice (shown by the start-up and the change of company).
void registraFinestreShell(const QString& cartellaProgramma);

// Every area's windows, once at start-up, before the main window opens any.
void registraTutteLeFinestre(const QString& cartellaProgramma);

}  // namespace lumera
