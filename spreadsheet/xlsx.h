#pragma once
// The sheet's file: an Office Open XML workbook (".xlsx"), which the common
// office programs open and write. Written through libxlsxwriter, read by our
// own reader of the zip package, which keeps what the sheet knows of the
// first sheet and drops the rest.

#include "spreadsheet/foglio.h"

#include <QString>

namespace lumera {

// Writes a temporary file in the target's folder and then replaces the
// target, so a failed save leaves the old file as it was.
bool scriviCartella(const ModelloFoglio& foglio, const QString& percorso, QString& errore);
// Fills `foglio` (a fresh sheet) from the first sheet of the workbook.
bool leggiCartella(ModelloFoglio& foglio, const QString& percorso, QString& errore);

// Tests only: the next save fails as on a full disk, after its temporary file was written.
void simulaDiscoPieno(bool attivo);

}  // namespace lumera
