#pragma once
// Company data form, headless part: the registry data of the company in use.

#include "company/newcompany.h"
#include "core/engine/vmx.h"

#include <QString>

namespace lumera {

enum class EsitoDatiAzienda {
    Salvati,
    NomeVuoto,          // "La ragione sociale non è stata inserita"
    NomeTroppoLungo,
    NomeGiaRegistrato,  // "Ragione sociale già registrata"
    Errore,             // rewrite failed (reported); nothing in use changed
};

struct RecAzienda;

enum class ControlloDatiAzienda { Validi, NomeVuoto, TroppoLunghi };

// The checks made before the registry data is written: the name is required
// and no field may be longer than the registry holds. A refusal beeps and
// shows its message.
ControlloDatiAzienda controllaDatiAzienda(const DatiAzienda& dati);

// The data fields of a registry slot, read and written.
DatiAzienda datiDelSlot(const RecAzienda& r);
void impostaDatiSlot(RecAzienda& r, const DatiAzienda& dati);

// Reads the slot of the company in use. 0 or the status (reported).
int leggiDatiAzienda(VmxHandle dataz, const QString& codice, DatiAzienda& dati);

// Rewrites the slot `codice`; `nomeCaricato` is the name the form loaded.
// Messages through ui(). Only after a successful rewrite does the working
// context's name of the company in use change.
EsitoDatiAzienda salvaDatiAzienda(VmxHandle dataz, const QString& codice, const QString& nomeCaricato,
                                  const DatiAzienda& dati);

}  // namespace lumera
