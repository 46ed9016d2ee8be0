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

// Reads the slot of the company in use. 0 or the status (reported).
int leggiDatiAzienda(VmxHandle dataz, const QString& codice, DatiAzienda& dati);

// Rewrites the slot `codice`; `nomeCaricato` is the name the form loaded.
// Messages through ui(). Only after a successful rewrite does the working
// context's name of the company in use change.
EsitoDatiAzienda salvaDatiAzienda(VmxHandle dataz, const QString& codice, const QString& nomeCaricato,
                                  const DatiAzienda& dati);

}  // namespace lumera
