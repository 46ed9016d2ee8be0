#pragma once
// What a PDF file reads back as: its pages through `pdftotext -fixed`, lines
// without trailing blanks, the indentation common to a page removed, so that
// a page compares with the lines of its page model. The pitch is 6 points
// (Courier 10) times the scale the pages were drawn at (a report wider than
// the sheet is drawn smaller).

#include "printing/surface.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumera::test {

// The pages of the file; empty when pdftotext fails.
std::vector<QStringList> paginePdf(const QString& percorso, double passo = 6.0);
// The lines of a page of the model, without trailing blanks.
QStringList righeModello(const PaginaStampa& pagina);
// The page count pdfinfo gives, -1 when it fails.
int contaPaginePdf(const QString& percorso);

}  // namespace lumera::test
