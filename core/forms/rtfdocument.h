#pragma once
// Between the core's formatted-text model (core/rtf) and Qt's rich-text
// document: what the agenda, the customer and supplier notes and the word
// processor show and edit is stored as RTF through these.
//
// In the document a merge field is a run of characters whose format carries
// its number (kProprietaCampo; an empty field is one zero-width space), a
// picture an image whose data (PNG or JPEG bytes) is a resource of the
// document, a table a QTextTable whose cells keep their width and border in
// twips, and the page the document's page size and root-frame margins (96
// pixels to the inch, 15 twips to the pixel).

#include "core/rtf/rtf.h"

#include <QTextFormat>

class QTextCursor;
class QTextDocument;
class QTextImageFormat;

namespace lumera {

inline constexpr int kProprietaCampo = QTextFormat::UserProperty + 1;
inline constexpr int kTwipsPerPixel = 15;
inline constexpr char16_t kCampoVuoto = u'\u200B';

// The document as the model: one paragraph per block, one run per fragment,
// a table per table. Pictures without data of their own (a bare image name)
// are left out; every other character keeps its place, so positions in the
// model's plain text are the document's positions outside tables.
rtf::Document modellodadocumento(const QTextDocument& doc);
// Replaces the document's content with the model; the page is set when the
// model has one.
void documentodamodello(const rtf::Document& model, QTextDocument& doc);
// Inserts the model at the cursor (a paste that keeps the model's formats).
void inseriscimodello(QTextCursor& cursor, const rtf::Document& model);

// The document as RTF text, and back. On a reading problem the document gets
// what could be read and *messaggio says what went wrong.
QString rtfdadocumento(const QTextDocument& doc);
bool documentodartf(const QString& rtf, QTextDocument& doc, QString* messaggio = nullptr);

// The page of the document in twips (all 0 when none was set), and setting
// it: page size and root-frame margins.
rtf::Page paginadocumento(const QTextDocument& doc);
void impostapagina(QTextDocument& doc, const rtf::Page& pagina);
// The field number of a format, 0 for ordinary text.
int campodi(const QTextCharFormat& f);
// The picture as an image of the document (its data a resource of it).
QTextImageFormat formatoimmagine(QTextDocument& doc, const rtf::Picture& p);

}  // namespace lumera
