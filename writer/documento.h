#pragma once
// The word processor's files: the program's own ".lmw" (a 4-byte mark, a
// 26-byte page record, then an RTF body), RTF and plain text. HTML is read
// and written by the editor in the front end, with the same messages.
//
//   const FormatoFile f = formatoDaFile(senzaVirgolette(percorso));
//   DocumentoCaricato d = leggiDocumento(percorso, f);   // nothing changes on failure
//   if (d.ok) { pagina = unisci(pagina, d.documento.page); ... }
//   const QString errore = scriviDocumento(percorso, formatoSalvataggio(percorso), modello);
//
// Every save writes a new file beside the target and puts it in the target's
// place only once complete: a failed save leaves the old file whole.

#include "core/rtf/rtf.h"
#include "writer/pagina.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumera {

enum class FormatoFile : std::int16_t { Testo = 1, Proprio = 3, Html = 4, Rtf = 5 };

inline constexpr std::int32_t kMarcaLmw = 23;        // every file we write
inline constexpr std::int32_t kMarcaLmwVecchia = 20;  // older files, no page record
inline constexpr int kInizioCorpo = 30;              // the body after mark and record

// By the upper-cased end of the name: "LMW" own, "RTF", "HTM"/"HTML", else text.
FormatoFile formatoApertura(const QString& percorso);
// "RTF", "HTM"/"HTML", "TXT", else (also no extension) own.
FormatoFile formatoSalvataggio(const QString& percorso);
// The name's format, except that a file beginning with mark 23 or 20 and an
// RTF body is the own format whatever its name.
FormatoFile formatoDaFile(const QString& percorso);
// A path in a pair of enclosing double quotes loses them; a quote at one end
// only stays.
QString senzaVirgolette(const QString& percorso);
// A name typed without an extension gets ".lmw".
QString conEstensione(const QString& nome);

// The page of a record, and the record of a page (its paper matched by
// sceltaformato).
rtf::Page paginaDaFormato(const FormatoPagina& f);
FormatoPagina formatoDaPagina(const rtf::Page& p);
// The page in force with the values a file sets (0 or less keeps a value).
rtf::Page unisci(const rtf::Page& inVigore, const rtf::Page& letta);

struct DocumentoCaricato {
    bool ok = false;
    QString messaggio;      // "Impossibile caricare il file: " + path ...
    rtf::Document documento;  // its page as the file gives it (0 = keep the page in force)
    std::optional<FormatoPagina> record;  // a mark-23 file's page record
};

// The own file's bytes: mark 23, the page of the document (its paper by
// sceltaformato), the RTF body.
QByteArray fileLmw(const rtf::Document& documento);
// The own format from its bytes; `percorso` only names the file in messages.
DocumentoCaricato leggiLmw(const QByteArray& dati, const QString& percorso);
// Plain text: UTF-8 when it is valid UTF-8, else code page 1252.
QString testoDaFile(const QByteArray& dati);

// Own format, RTF or plain text (not HTML).
DocumentoCaricato leggiDocumento(const QString& percorso, FormatoFile formato);
// Writes the bytes in the target's place once complete; "" or the message.
QString salvaFile(const QString& percorso, const QByteArray& dati);
// Own format, RTF or plain text (not HTML); "" or the message.
QString scriviDocumento(const QString& percorso, FormatoFile formato, const rtf::Document& documento);

// The messages of the Part, with the path.
QString messaggioApertura(const QString& percorso);
QString messaggioTipo(const QString& percorso);
QString messaggioCaricamento(const QString& percorso);
QString messaggioSalvataggio(const QString& percorso);

}  // namespace lumera
