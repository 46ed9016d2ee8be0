#pragma once
// HTML files of the word processor. Qt's rich text reads and writes the
// text itself (writer/forms/editor_file.cpp); what it does not know is here:
// the page as a CSS @page rule, pictures as data: URLs with the bounds every
// picture keeps, and the empty paragraph its reader puts after a table.
//
//   QString html = conRegolaPagina(qtHtml, modello.page);      // writing
//   if (!immaginiNeiLimiti(testo)) ...                         // reading
//   leggiRegolaPagina(testo, letto.page);

#include "core/rtf/rtf.h"

#include <QByteArray>
#include <QString>

namespace lumera {

// A picture's bytes as a data: URL ("data:image/png;base64,...").
QString urlImmagine(const QByteArray& dati, bool jpeg);
// The page as "@page { size: W H; margin: T R B L; }" in points, put at the
// end of the style sheet (or in one of its own); unchanged without a page.
QString conRegolaPagina(const QString& html, const rtf::Page& pagina);
// The text of a file by the charset it declares, else UTF-8.
QString testoHtml(const QByteArray& dati);
// Every PNG or JPEG data: URL within the bytes and pixels a picture may have.
bool immaginiNeiLimiti(const QString& html);
// The size and margins of a CSS @page rule (pt, cm, mm, in, px; one to four
// margins in CSS order) into `pagina`; values not given stay.
void leggiRegolaPagina(const QString& html, rtf::Page& pagina);
// Drops the empty paragraphs right after each table.
void togliParagrafiDopoTabelle(rtf::Document& documento);

}  // namespace lumera
