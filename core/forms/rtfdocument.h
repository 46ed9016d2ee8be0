#pragma once
// Between the core's formatted-text model (core/rtf) and Qt's rich-text
// document: what the agenda, the customer and supplier notes and the word
// processor show and edit is stored as RTF through these.

#include "core/rtf/rtf.h"

class QTextCursor;
class QTextDocument;

namespace lumera {

// The document as the model: one paragraph per block, one run per fragment.
// Embedded objects (pictures) are left out; every other character keeps its
// place, so positions in the model's plain text are the document's positions.
rtf::Document modellodadocumento(const QTextDocument& doc);
// Replaces the document's content with the model.
void documentodamodello(const rtf::Document& model, QTextDocument& doc);
// Inserts the model at the cursor (a paste that keeps the model's formats).
void inseriscimodello(QTextCursor& cursor, const rtf::Document& model);

// The document as RTF text, and back. On a reading problem the document gets
// what could be read and *messaggio says what went wrong.
QString rtfdadocumento(const QTextDocument& doc);
bool documentodartf(const QString& rtf, QTextDocument& doc, QString* messaggio = nullptr);

}  // namespace lumera
