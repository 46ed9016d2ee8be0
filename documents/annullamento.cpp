#include "documents/annullamento.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/engine/unit.h"
#include "core/ui.h"
#include "documents/tipidocumento.h"
#include "documents/vistadocumento.h"
#include "ledger/chart.h"
#include "warehouse/articles.h"

#include <array>

namespace lumera {
namespace {

const QString kErrore = QStringLiteral("Errore");

// The stage indexes a record may not hold for option n to be cancelled
// (0: none more).
std::array<int, 4> stadiSuccessivi(int opzione)
{
    switch (opzione) {
    case 1:  // offer
    case 7:  // pro-forma invoice
        return {2, 3, 4, 6};
    case 2:  // confirmation
        return {3, 4, 6, 0};
    case 3:  // pro-forma note
        return {4, 6, 0, 0};
    case 4:  // delivery note
        return {6, 0, 0, 0};
    case 10:  // supplier order
        return {11, 0, 0, 0};
    default:
        return {0, 0, 0, 0};
    }
}

// Where the cancellation reports: its own positions over the shared take-back.
PosizioniStorno posizioniAnnullamento(int tipo)
{
    PosizioniStorno p;
    const bool nota = tipo == kTipoNotaCredito;
    p.articolo[0] = nota ? 1492 : 1478;
    p.articolo[1] = nota ? 1491 : 1479;
    p.movimento = p.articolo[1];
    p.lettura = 1595;
    p.mc = 1596;
    p.scadenze[0] = 20601;
    p.scadenze[1] = 20602;
    p.fatt = 1570;
    p.cliente[0] = 1570;
    p.cliente[1] = 1571;
    p.ic = 1599;
    return p;
}

void rifiuta()
{
    ui().beep();
    ui().message(QStringLiteral("Non è possibile annullare il documento selezionato"), kErrore, Icon::Exclamation);
}

void avvisaSaldati(const ContiTenuti& t)
{
    ui().beep();
    ui().message(t.scadenze ? QStringLiteral("Una rata del documento risulta già incassata: annullare prima l'incasso")
                            : QStringLiteral("Una provvigione del documento risulta già pagata: annullare prima il "
                                             "pagamento"),
                 QStringLiteral("Attenzione"), Icon::Exclamation);
}

}  // namespace

int liberaSorgenti(VmxHandle xx, const RecDocumenti& rec, const QString& numero)
{
    const bool bolla = rec.bollariepilogativa == 1;
    const bool fattura = rec.tipofattura == 2;
    if (!bolla && !fattura)
        return VmxOk;
    const QString campo = bolla ? QStringLiteral("rifbollariepilogativa") : QStringLiteral("riffatturariepilogativa");
    std::vector<QString> chiavi;
    int s = vmxLeggiCampiDove(xx, {campo}, {{campo, {numero}}}, [&](const VmxCampiLetti& r) {
        chiavi.push_back(r.primaryKey());
        return true;
    });
    if (s == VmxNotFound)
        s = VmxOk;
    if (s != VmxOk)
        return controlla(s, Operazione::lettura, kArchivioXx, 1477);
    const Archivio<RecDocumenti> documenti(xx);
    for (const QString& chiave : chiavi) {
        const Letto<RecDocumenti> letto = leggiDocumento(documenti, chiave, mancanteAmmesso(1477));
        if (letto.mancante())
            continue;
        if (!letto.trovato())
            return letto.stato;
        RecDocumenti scritto;
        copiadocumento(letto.record, scritto);
        if (bolla) {
            if (scritto.rifbollariepilogativa != numero)
                continue;
            scritto.rifbollariepilogativa.clear();
            scritto.numerobollavendita.clear();
            scritto.databollavendita.clear();
        } else {
            if (scritto.riffatturariepilogativa != numero)
                continue;
            scritto.riffatturariepilogativa.clear();
            scritto.numerofattura.clear();
            scritto.datafattura.clear();
        }
        s = documenti.riscrivi(chiave, scritto, 1477);
        if (s != VmxOk)
            return s;
    }
    return VmxOk;
}

namespace {

enum class Passo { Fatto, Rifiutato, Cambiato, Saldati };

// The unit's steps after the lookup; `passo` says why it stopped short.
int annulla(const DocumentoDaAnnullare& d, const ContiDocumento* trovati, Passo& passo, ContiTenuti& tenuti)
{
    const OpzioneDocumento& o = opzioneDocumento(d.opzione);
    aprixx();
    int s = contesto().archivi.statoarchivio;
    if (s != VmxOk)
        return s;
    struct Chiudi {
        ~Chiudi() { chiudixx(); }
    } chiudi;
    const Archivio<RecDocumenti> xx = Archivio<RecDocumenti>::inUso();
    s = xx.bloccaPerAggiornare(d.chiave, 1477, QStringLiteral("il documento %1").arg(d.chiave));
    if (s != VmxOk)
        return s;
    // The record again: gone, or its stage no longer the one looked up.
    Letto<RecDocumenti> letto = leggiDocumento(xx, d.chiave, mancanteAmmesso(1477));
    if (!letto.trovato() && !letto.mancante())
        return letto.stato;
    RecDocumenti& ora = letto.record;
    if (letto.mancante() || *campoNumeroDocumento(ora, o.indice) != d.numero) {
        passo = Passo::Cambiato;
        return -1;
    }
    if (annullamentoRifiutato(d.opzione, ora)) {
        passo = Passo::Rifiutato;
        return -1;
    }
    const int tipo = tipoAnnullamento(d.opzione, ora);
    ArchivioAperto ma;
    s = apriArchivioArticoli(ma);
    if (s != VmxOk)
        return s;
    ContiDocumento conti;
    if (trovati) {
        conti = contiDelRecord(tipo, ora);
        conti.giornale = trovati->giornale;
        conti.scadenze = trovati->scadenze;
        conti.provvigioni = trovati->provvigioni;
    } else if (postaConti(tipo)) {
        conti = contiDelRecord(tipo, ora);
    }
    StornoDocumento storno;
    storno.tipo = tipo;
    storno.record = &ora;
    storno.conti = postaConti(tipo) ? &conti : nullptr;
    storno.posizioni = posizioniAnnullamento(tipo);
    s = stornaDocumento(storno, ma.h, tenuti);
    if (s != VmxOk)
        return s;
    // Collected or paid since the look before the unit: nothing goes.
    if (tenuti.scadenze || tenuti.provvigioni) {
        passo = Passo::Saldati;
        return -1;
    }
    bool vuoto = false;
    const RecDocumenti rec = recordSenzaStadio(d.opzione, ora, vuoto);
    if (vuoto) {
        s = xx.cancella(d.chiave, 1476);
    } else {
        RecDocumenti scritto;
        copiadocumento(rec, scritto);
        s = xx.riscrivi(d.chiave, scritto, 1477);
    }
    if (s == VmxOk)
        s = liberaSorgenti(xx.handle(), ora, d.numero);
    // Inside the unit the locks last until it ends.
    xx.sblocca(d.chiave);
    if (conGiornale(tipo))
        Archivio<RecProgressivi>::inUso().sblocca(QStringLiteral("mc"));
    return s;
}

}  // namespace

QString etichettaParteAnnullamento(int opzione)
{
    switch (opzione) {
    case 5:
    case 10:
    case 11:
        return QStringLiteral("Fornitore");
    case 6:
        return QStringLiteral("Cliente/Fornitore");
    default:
        return QStringLiteral("Cliente");
    }
}

int tipoAnnullamento(int opzione, const RecDocumenti& rec)
{
    if (opzione < 1 || opzione > kOpzioniDocumento)
        return 0;
    if (opzione == 8)
        return rec.tipofattura == 1 ? 9 : 8;
    return opzione < 8 ? opzione : opzione + 1;
}

bool annullamentoRifiutato(int opzione, const RecDocumenti& rec)
{
    RecDocumenti copia = rec;
    for (int indice : stadiSuccessivi(opzione))
        if (indice > 0 && !campoNumeroDocumento(copia, indice)->isEmpty())
            return true;
    return false;
}

RecDocumenti recordSenzaStadio(int opzione, const RecDocumenti& rec, bool& vuoto)
{
    RecDocumenti r = rec;
    // The stage's movements go with it: a record that keeps an earlier stage
    // names none of them.
    const int tipo = tipoAnnullamento(opzione, rec);
    if (conMovimento(tipo, parametri().resonotacredito == 1))
        for (QString& chiave : r.movimentomagazzino)
            chiave.clear();
    const int indice = opzioneDocumento(opzione).indice;
    campoNumeroDocumento(r, indice)->clear();
    campoDataDocumento(r, indice)->clear();
    const QString codice = QString::fromLatin1(opzioneDocumento(opzione).codice);
    if (codice == QLatin1String("bv"))
        r.bollariepilogativa = 0;
    if (codice == QLatin1String("fv") || codice == QLatin1String("nc")) {
        r.numerofattura.clear();
        r.datafattura.clear();
        r.numeronotacredito.clear();
        r.datanotacredito.clear();
        r.tipofattura = 0;
    }
    vuoto = true;
    for (int n = 1; n <= 11 && vuoto; ++n)
        vuoto = campoNumeroDocumento(r, n)->isEmpty();
    return r;
}

int cercaAnnullamento(int opzione, const QString& registro, const QString& numeroTesto, DocumentoDaAnnullare& d)
{
    d = DocumentoDaAnnullare{};
    const OpzioneDocumento& o = opzioneDocumento(opzione);
    const std::int64_t valore = numeroTesto.trimmed().toLongLong();
    if (o.indice == 0 || valore == 0)
        return VmxNotFound;
    const QString numero = chiaveOpzione(opzione, registro, valore);
    DocumentoDaAnnullare t;
    t.opzione = opzione;
    t.numero = numero;
    int s = leggidocumento(numero, o.indice, t.letto, &t.chiave);
    if (s != VmxOk) {
        t.chiave.clear();
        return s;
    }
    const int tipo = tipoAnnullamento(opzione, t.letto);
    if (conGiornale(tipo) && leggiGiornaleDocumento(t.letto, t.giornale, 1595) != VmxOk)
        return contesto().archivi.statoarchivio != VmxOk ? contesto().archivi.statoarchivio : int(VmxIoError);
    RecPianoConti conto;
    const int letto = t.letto.cliente.isEmpty() ? int(VmxNotFound) : leggiConto(t.letto.cliente, 0, conto);
    if (letto == VmxOk) {
        t.nome = conto.descrizione.trimmed();
    } else if (!o.conRegistro || !t.letto.cliente.isEmpty()) {
        ui().beep();
        ui().message(QStringLiteral("Il nominativo non risulta registrato nel piano dei conti"), kErrore,
                     Icon::Exclamation);
    }
    d = std::move(t);
    return VmxOk;
}

EsitoAnnullaDocumento annullaDocumento(const DocumentoDaAnnullare& d)
{
    if (!d.trovato())
        return EsitoAnnullaDocumento::Rifiutato;
    const int tipo = tipoAnnullamento(d.opzione, d.letto);
    // An invoice's due dates and commissions found before the unit; one
    // collected or paid keeps the document.
    ContiDocumento trovati;
    const bool conti = conGiornale(tipo);
    if (conti) {
        trovati = contiDelRecord(tipo, d.letto);
        trovati.giornale = d.giornale;
        if (trovaContiDocumento(trovati, posizioniAnnullamento(tipo)) != VmxOk)
            return EsitoAnnullaDocumento::Errore;
        if (trovati.saldati()) {
            avvisaSaldati({trovati.scadenze.saldata, trovati.provvigioni.pagata});
            return EsitoAnnullaDocumento::Rifiutato;
        }
    }
    Passo passo = Passo::Fatto;
    ContiTenuti tenuti;
    const int s = inUnita([&] { return annulla(d, conti ? &trovati : nullptr, passo, tenuti); });
    switch (passo) {
    case Passo::Cambiato:
        ui().beep();
        ui().message(QStringLiteral("Il documento è stato cambiato o cancellato da un'altra postazione: "
                                    "nessuna modifica eseguita"),
                     QStringLiteral("Attenzione"), Icon::Exclamation);
        return EsitoAnnullaDocumento::Cambiato;
    case Passo::Rifiutato:
        rifiuta();
        return EsitoAnnullaDocumento::Rifiutato;
    case Passo::Saldati:
        avvisaSaldati(tenuti);
        return EsitoAnnullaDocumento::Rifiutato;
    case Passo::Fatto:
        break;
    }
    return s == VmxOk ? EsitoAnnullaDocumento::Annullato : EsitoAnnullaDocumento::Errore;
}

}  // namespace lumera
