#pragma once
// Automated posting templates ("causali automatizzate") of the company, in
// "ax": a name, a movement description and 14 rows, each an account named by
// its description, an additional description and the side it is posted on.
//
//   ModuloSchema m;                          // what the window shows
//   if (leggischema(nome, letto) == 0) m.carica(letto);
//   ...
//   if (controllaschema(m.schema()).esito == 0 && scrivischema(m.schema()) == 0)
//       m.svuota();

#include "core/engine/vmx.h"
#include "core/records.h"

#include <QString>
#include <QStringList>
#include <array>

namespace lumera {

inline constexpr int kRigheSchema = 14;
// The width of the name key of "ax".
inline constexpr int kLunghezzaNomeSchema = 30;

enum class Lato { Nessuno, Dare, Avere };

struct RigaSchema {
    QString conto;  // account description, "" for an empty row
    QString agg;    // additional description
    Lato lato = Lato::Nessuno;
};

struct SchemaCausale {
    QString nome;
    QString descrizione;
    std::array<RigaSchema, kRigheSchema> righe;
};

// The stored side: "d", "a", "" for none; and back (anything but "d" and "a" is none).
QString codiceLato(Lato lato);
Lato latoDaCodice(const QString& codice);

// Record and template, both ways.
RecAutoPrimaNota recordSchema(const SchemaCausale& schema);
SchemaCausale schemaDaRecord(const QString& nome, const RecAutoPrimaNota& record);

// Reads the template `nome` from the open "ax". Returns the engine status
// (0 found); shows nothing.
int leggischema(VmxHandle ax, const QString& nome, SchemaCausale& schema);
// Writes the template under its name, replacing one of the same name whole,
// in one unit of work. A failure goes through the status check (writing,
// archive "auto prima nota", position 275). Returns the status.
int scrivischema(VmxHandle ax, const SchemaCausale& schema);
// Deletes the template in one unit of work; one already gone is no failure.
// A failure goes through the status check (position 276). Returns the status.
int eliminaschema(VmxHandle ax, const QString& nome);
// The names of the templates in key order; reads end at the first status
// other than 0 (a failure is reported at position 277).
int elencoschemi(VmxHandle ax, QStringList& nomi);

// The working-context forms: "ax" of the company in use opened and closed
// around the call (apriax / chiudiax); the open status when it fails.
int leggischema(const QString& nome, SchemaCausale& schema);
int scrivischema(const SchemaCausale& schema);
int eliminaschema(const QString& nome);
int elencoschemi(QStringList& nomi);

struct EsitoControlloSchema {
    int esito = 0;   // 0 may be written, -1 refused (the message shown)
    int riga = -1;   // row of the refusal (0-based), -1 when none
};

// The checks of "&Registra": a name ("NON E' STATA INSERITA LA CAUSALE"),
// not longer than the key, and a side on every row with an account ("NON E'
// STATA INSERITA LA SCELTA DARE/AVERE", the first such row). Each beeps and
// shows its message under "Errore".
EsitoControlloSchema controllaschema(const SchemaCausale& schema);

// What the template window shows, and how loading and saving change it.
struct ModuloSchema {
    SchemaCausale campi;

    // A loaded template replaces every row, empty ones too; a side other
    // than Dare shows as Avere.
    void carica(const SchemaCausale& letto);
    // After a save or a delete: name, description, accounts and additional
    // descriptions emptied; the sides stay for the next template.
    void svuota();
};

}  // namespace lumera
