#pragma once
// The due dates of a sales invoice, apart: the schedules' header and the
// collections' one both name an instalment type.

#include <QString>

namespace lumera {

// generascadenze for the customer `nome` (joins the caller's unit).
int scadenzeFattura(QString& nome, double totale, const QString& riferimento, const QString& datadocumento);

}  // namespace lumera
