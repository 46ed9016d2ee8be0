#pragma once
// Copy of the master data of the company and year in use into another
// company's year: the chart of accounts (customers, suppliers and agents at
// choice), the articles of every warehouse and the bill of materials, with
// balances, turnover and stock set to zero. A key the target already holds
// keeps the target's record. Each step is one unit of work: a failed read or
// write leaves nothing of that step in the target.
//
//   SceltaCopia s;
//   s.azienda = "Altra S.p.A.";  s.anno = "2002";
//   if (copiaArchivi(dataz, s) == EsitoCopia::ArchiviNonPresenti) ...  // window stays

#include "core/engine/vmx.h"
#include "core/records.h"

#include <QString>
#include <QStringList>

namespace lumera {

struct SceltaCopia {
    QString azienda;  // target company name, as listed
    QString anno;     // target year, four digits
    bool pianoConti = true;  // "Piano dei conti"
    bool clienti = true;     // with the chart only
    bool fornitori = true;
    bool agenti = true;
    bool magazzino = true;   // "Magazzino"
    bool distinta = true;    // "Distinta base"
};

enum class EsitoCopia {
    Copiata,             // every ticked step done
    ArchiviNonPresenti,  // no company/year or its "ct" missing: nothing copied
    NonEffettuabile,     // target chart numbered beyond 50: nothing copied
    Errore,              // a step failed (reported) and was rolled back
};

// The companies a copy can go to: the registry names in name order, less the
// company in use. The registry data of the company in use stays as it is.
QStringList aziendeDestinazione(VmxHandle dataz);

// The years of company `nome` whose "ct" opens; empty for an unknown name.
QStringList anniDestinazione(VmxHandle dataz, const QString& nome);

// The copy. Messages, beeps and the hourglass through ui().
EsitoCopia copiaArchivi(VmxHandle dataz, const SceltaCopia& scelta);

// The copies as they land in the target (the read record is left as it is).
void preparaConto(const RecPianoConti& sorgente, RecPianoConti& copia);
void preparaArticolo(const RecMagazzino& sorgente, RecMagazzino& copia);
void preparaComponente(const RecComponente& sorgente, RecComponente& copia);

}  // namespace lumera
