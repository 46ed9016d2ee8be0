#include "company/companydata.h"

#include "core/archivi/archivio.h"
#include "core/records.h"
#include "company/registry.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/ui.h"

namespace lumera {

namespace {
constexpr int kPosLettura = 446;
constexpr int kPosScrittura = 445;
}  // namespace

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
    const Letto<RecAzienda> letto = Archivio<RecAzienda>(dataz).leggi(codice, kPosLettura);
    if (!letto.trovato())
        return letto.stato;
    dati = datiDelSlot(letto.record);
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
        controlla(trovato, Operazione::lettura, kArchivioAzienda, kPosLettura);
        return EsitoDatiAzienda::Errore;
    }

    // The slot as stored: usato and attivo stay as they are.
    const Archivio<RecAzienda> aziende(dataz);
    const Letto<RecAzienda> attuale = aziende.leggi(codice, kPosLettura);
    if (!attuale.trovato())
        return EsitoDatiAzienda::Errore;
    RecAzienda nuovo;
    impostaDatiSlot(nuovo, dati);
    nuovo.usato = attuale.record.usato;
    nuovo.attivo = attuale.record.attivo;
    if (aziende.riscrivi(codice, nuovo, kPosScrittura) != 0)
        return EsitoDatiAzienda::Errore;
    if (codice == contesto().sessione.codiceazienda)
        contesto().sessione.ragionesocialeInUso = dati.ragionesociale;
    return EsitoDatiAzienda::Salvati;
}

}  // namespace lumera
