#include "company/companydata.h"

#include "core/records.h"
#include "company/registry.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/ui.h"

namespace lumera {

ControlloDatiAzienda controllaDatiAzienda(const DatiAzienda& dati)
{
    if (dati.ragionesociale.isEmpty()) {
        avvisaErrore(QStringLiteral("La ragione sociale non è stata inserita"));
        return ControlloDatiAzienda::NomeVuoto;
    }
    if (dati.ragionesociale.size() > kLunghezzaRagioneSociale || dati.indirizzo.size() > kLunghezzaRagioneSociale
        || dati.citta.size() > kLunghezzaRagioneSociale || dati.partitaiva.size() > kLunghezzaPartitaIva) {
        avvisaErrore(QStringLiteral("Ragione sociale, indirizzo e città non possono superare 40 caratteri, "
                              "la partita iva 16"));
        return ControlloDatiAzienda::TroppoLunghi;
    }
    return ControlloDatiAzienda::Validi;
}

DatiAzienda datiDelSlot(const RecAzienda& r)
{
    return {r.ragionesociale, r.indirizzo, r.citta, r.partitaiva};
}

void impostaDatiSlot(RecAzienda& r, const DatiAzienda& dati)
{
    r.ragionesociale = dati.ragionesociale;
    r.indirizzo = dati.indirizzo;
    r.citta = dati.citta;
    r.partitaiva = dati.partitaiva;
}

int leggiDatiAzienda(VmxHandle dataz, const QString& codice, DatiAzienda& dati)
{
    RecAzienda r;
    QString iv, pk;
    const int st = controlla(VmxGet(dataz, 0, VmxFind, codice, iv, pk, r), 5, 3, 446);
    if (st != 0)
        return st;
    dati = datiDelSlot(r);
    return 0;
}

EsitoDatiAzienda salvaDatiAzienda(VmxHandle dataz, const QString& codice, const QString& nomeCaricato,
                                  const DatiAzienda& dati)
{
    switch (controllaDatiAzienda(dati)) {
    case ControlloDatiAzienda::NomeVuoto:
        return EsitoDatiAzienda::NomeVuoto;
    case ControlloDatiAzienda::TroppoLunghi:
        return EsitoDatiAzienda::NomeTroppoLungo;
    case ControlloDatiAzienda::Validi:
        break;
    }
    // No other workstation may take the name between the check and the write.
    BloccoRegistro blocco(contesto().sessione.cartelladati);
    if (blocco.acquisisci() != 0)
        return EsitoDatiAzienda::Errore;
    QString altroCodice;
    RecAzienda altro;
    const int trovato = trovaAzienda(dataz, dati.ragionesociale, altroCodice, altro);
    if (trovato == 0 && dati.ragionesociale != nomeCaricato && altroCodice != codice) {
        avvisaErrore(QStringLiteral("Ragione sociale già registrata"));
        return EsitoDatiAzienda::NomeGiaRegistrato;
    }
    if (trovato != 0 && trovato != VmxNotFound) {
        controlla(trovato, 5, 3, 446);
        return EsitoDatiAzienda::Errore;
    }

    // The slot as stored: usato and attivo stay as they are.
    RecAzienda attuale;
    QString iv, pk;
    if (controlla(VmxGet(dataz, 0, VmxFind, codice, iv, pk, attuale), 5, 3, 446) != 0)
        return EsitoDatiAzienda::Errore;
    RecAzienda nuovo;
    impostaDatiSlot(nuovo, dati);
    nuovo.usato = attuale.usato;
    nuovo.attivo = attuale.attivo;
    if (controlla(VmxPut(dataz, codice, nuovo, VmxRewrite), 4, 3, 445) != 0)
        return EsitoDatiAzienda::Errore;
    if (codice == contesto().sessione.codiceazienda)
        contesto().sessione.ragionesocialeInUso = dati.ragionesociale;
    return EsitoDatiAzienda::Salvati;
}

}  // namespace lumera
