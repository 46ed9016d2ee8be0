#pragma once
// Line templates ("schemi documento"): named lists of up to 100 rows of
// article code, description and quantity, kept in "sh" per company, and
// their load into the document being written.
//
//   std::vector<RigaSchema> righe = ...;                   // the rows on screen
//   QString testo = testoRigaSchema(righe[0]);               // the list's text
//   if (registraSchema(nome, righe) == 0) ...               // one unit
//   RecSchemaDocumento s; if (leggiSchema(nome, s) == 0) caricaSchema(doc, s, regole);

#include "core/records.h"
#include "documents/documento.h"
#include "documents/totali.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumera {

inline constexpr int kRigheSchema = 100;
// The widths the record keeps.
inline constexpr int kLunghezzaCodiceSchema = 13, kLunghezzaDescrizioneSchema = 30, kLunghezzaNomeSchema = 30;
// Status-check positions: the write, the list of names, a read by name.
inline constexpr int kPosizioneScritturaSchema = 2004, kPosizioneNomiSchemi = 1956, kPosizioneLetturaSchema = 1957;

// The header of the rows' list.
QString intestazioneSchema();

struct RigaSchema {
    QString codice, descrizione;
    double quantita = 0;
    bool operator==(const RigaSchema&) const = default;
};

// The row as the list shows it: the code in 15 characters, the description
// in 32, the quantity "#####0.00" right-aligned in 9 (9 blanks for 0).
QString testoRigaSchema(const RigaSchema& r);
// The row the record keeps, read back from its text: the code in 13
// characters ("*" and 12 blanks), the description cut to 30, the quantity
// as shown (two decimals, its sign).
RigaSchema rigaDalTesto(const QString& testo);
// A record's rows with a code, in row order.
std::vector<RigaSchema> righeSchema(const RecSchemaDocumento& s);

// The names of "sh" in key order: one walk, a failure reported at 1956 ends
// the list. `stato` gets the status that ended it (1 at the normal end).
QStringList nomiSchemi(int* stato = nullptr);

// "&Registra": an empty name gives "Non è stato inserito il nome dello
// schema" (beep, title "Errore") and -1; otherwise the rows (at most 100)
// written under the first 30 characters of the name, created or replacing
// one of that name, in one unit. 0 or the status (reported at 2004).
int registraSchema(const QString& nome, const std::vector<RigaSchema>& righe);

// The template `nome`: 0 read, 1 not found (nothing said), otherwise the
// status, reported at 1957.
int leggiSchema(const QString& nome, RecSchemaDocumento& schema);

// The load into the document: the 400 lines emptied; row n with a code
// becomes line n; "*" and "**" keep description and quantity; an article of
// the working warehouse fills its line by the article-line rule and its
// amount is computed; a code no longer there beeps, says "Il codice ... non
// è registrato" and leaves its line empty. The totals of the lines computed,
// none when no article line was.
struct CaricamentoSchema {
    int righeCalcolate = 0;
    Totali totali;
};
CaricamentoSchema caricaSchema(Documento& d, const RecSchemaDocumento& schema, const RegoleTotali& regole);

}  // namespace lumera
