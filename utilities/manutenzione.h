#pragma once
// Verification, index rebuild and repair of the archives of the company and
// year in use, without a window: the list of archives walked, the lines of
// each walk, the report of one file split into items and the group an item
// names.
//
//   EsitoGiro e = verificaArchivi([&](const QString& riga) { lista->addItem(riga); });
//   if (e.errori == 0) ...

#include "core/engine/maintenance.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace lumera {

// The archive codes walked, in order: the 31 of every company and year, then
// the counters "pr" and "ff", which every registration numbers from.
const QStringList& elencoarchivi();

// The path of each entry (no extension): data folder, then year and company
// for a company-and-year archive, the company for a company archive.
QStringList percorsiArchivi(const QString& cartella, const QString& anno, const QString& azienda);

// "OK archivio " + path, or "ERRORE " + Str(stato) + "  su archivio " + path.
QString rigaEsito(int stato, const QString& percorso);

struct EsitoGiro {
    QStringList righe;
    int errori = 0;
    bool registroDanneggiato = false;  // the folder's commit log, listed first
};

// Each walk over the archives of the company and year in use; `riga` hears
// every line as soon as its archive is done. A damaged commit log of the data
// folder comes first, as an error on the log's path.
EsitoGiro verificaArchivi(const std::function<void(const QString&)>& riga);
EsitoGiro ricostruisciIndici(const std::function<void(const QString&)>& riga);

// The items of a report: the text up to each comma; what follows the last
// comma is not an item.
QStringList vociRapporto(const QString& rapporto);

// The group an item names: the whole number in the five characters after
// "Grp=" (any case), blanks dropped; 0 when there is none.
int numeroGruppo(const QString& voce);

// Whether an item names a group that can be repaired.
bool nominaGruppo(const QString& voce);

// The report of one archive file (a path), split into items.
QStringList rapportoFile(const QString& file);

// The repair of the group `voce` names in `file`: its status, or -1 when
// the item names no group (nothing done). What became of the records goes
// to `esito`; the keys set aside and lost are noted in the company-year log.
int riparaVoce(const QString& file, const QString& voce, VmxRepairOutcome* esito = nullptr);

// What the user is told after a repair: "Riparazione completata: N record
// recuperati, M messi da parte in <file>, K persi".
QString messaggioRiparazione(const VmxRepairOutcome& esito);

// A damaged commit log set aside after asking (No the default), and noted
// in the company-year log. True when set aside.
bool mettiDaParteRegistro();

}  // namespace lumera
