#include "documents/revisione.h"

#include "documents/scritturedocumento.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/keys.h"
#include "core/ui.h"
#include "core/engine/unit.h"
#include "documents/emissione.h"
#include "documents/righe.h"
#include "ledger/chart.h"
#include "ledger/revision.h"
#include "warehouse/articles.h"
#include "warehouse/stock.h"

namespace lumera {
namespace {

bool codiceSpeciale(const QString& c) { return c == QLatin1String("*") || c == QLatin1String("**"); }

// A stored date "yyyymmdd" as the boxes show it; "" when none is stored.
QString dataMostrata(const QString& memorizzata)
{
    return memorizzata.trimmed().isEmpty() ? QString() : mostradata(memorizzata);
}

void aggiungi(double& contatore, double quantita)
{
    contatore = (Money::fromDouble(contatore) + Money::fromDouble(quantita)).toDouble();
}

// Where the revision's stock take-back reports an article read and rewrite,
// by kind; the kinds that unload ("bv", "bb", "fa", "rr") keep the shared ones.
struct PosizioniArticoloRevisione {
    const char* codice;
    int lettura, scrittura;
};
constexpr PosizioniArticoloRevisione kArticoloRevisione[] = {
    {"co", 2576, 2577}, {"bp", 2578, 2579}, {"br", 2580, 2581},
    {"or", 2582, 2583}, {"bc", 2584, 2585}, {"nc", 2586, 2587},
};

void posizioniArticolo(int tipo, PosizioniStorno& p)
{
    const QLatin1String codice(regoleDocumento(tipo).codice);
    for (const PosizioniArticoloRevisione& k : kArticoloRevisione)
        if (codice == QLatin1String(k.codice)) {
            p.articolo[0] = k.lettura;
            p.articolo[1] = k.scrittura;
        }
}

}  // namespace

// ---- States ----------------------------------------------------------------------

StatoRevisione statoRevisioneCaricato() { return {}; }

StatoRevisione dopo(const StatoRevisione& s, EventoRevisione e, int tipo)
{
    StatoRevisione n = s;
    DisponibilitaRevisione& d = n.d;
    switch (e) {
    case EventoRevisione::SceltaTipo:
        if (!s.d.tipi)
            return s;
        n.tipo = tipo;
        n.fase = FaseRevisione::Scelta;
        d.numero = true;
        break;
    case EventoRevisione::IngressoNumero: {
        if (n.tipo == 0)
            return s;
        const RegoleDocumento& r = regoleDocumento(n.tipo);
        n.fase = FaseRevisione::AttesaNumero;
        d.tipi = false;
        d.numero = true;
        d.intestazione = true;
        d.valuta = d.spese = r.valutaESpese;
        d.pagina1 = true;
        d.pagina2 = r.spedizione;
        d.stampa = false;
        break;
    }
    case EventoRevisione::Apertura:
        if (s.fase != FaseRevisione::AttesaNumero)
            return s;
        n.fase = FaseRevisione::Aperto;
        d.numero = false;
        break;
    case EventoRevisione::Registrazione:
        if (s.fase != FaseRevisione::Aperto)
            return s;
        n.fase = FaseRevisione::Registrato;
        d = DisponibilitaRevisione{};
        d.numero = true;
        d.stampa = true;
        break;
    case EventoRevisione::Stampa:
        d.stampa = false;
        break;
    }
    return n;
}

// ---- Lookup -------------------------------------------------------------------------

QString chiaveNumeroRevisione(int tipo, const QString& registro, std::int64_t numero)
{
    return chiaveNumeroDocumento(regoleDocumento(tipo), registro, numero);
}

DocumentoTrovato leggirevisione(int tipo, const QString& chiavenumero)
{
    DocumentoTrovato t;
    const int indice = regoleDocumento(tipo).tipodocumento;
    if (indice < 1)
        return t;
    t.stato = leggidocumento(chiavenumero, indice, t.record, &t.chiave);
    return t;
}

RifiutoRevisione rifiutoRevisione(int tipo, std::int64_t numero, const RecDocumenti* trovato)
{
    if (!trovato || numero == 0)
        return RifiutoRevisione::Beep;
    const RecDocumenti& rec = *trovato;
    if ((tipo == 9 && rec.tipofattura != 1) || (tipo == 8 && rec.tipofattura == 1) || rec.tipofattura == 2 ||
        rec.bollariepilogativa == 1)
        return RifiutoRevisione::Beep;
    RecDocumenti copia = rec;
    for (int indice : regoleDocumento(tipo).seguito)
        if (indice > 0 && !campoNumeroDocumento(copia, indice)->isEmpty())
            return RifiutoRevisione::Messaggio;
    return RifiutoRevisione::Nessuno;
}

QString motivoRevisione(int tipo, std::int64_t numero, const RecDocumenti* trovato)
{
    if (!trovato || numero == 0)
        return QStringLiteral("Documento non trovato");
    if (trovato->tipofattura == 2)
        return QStringLiteral("Una fattura riepilogativa non si revisiona");
    if (trovato->bollariepilogativa == 1)
        return QStringLiteral("Una bolla riepilogativa non si revisiona");
    if (tipo == 9)
        return QStringLiteral("Il documento non è una fattura accompagnatoria");
    return QStringLiteral("Il documento è una fattura accompagnatoria: revisionarla come tale");
}

// ---- Load ---------------------------------------------------------------------------

DatiSpedizione spedizioneDelRecord(const RecDocumenti& rec, int tipo)
{
    DatiSpedizione s;
    causaleDelTipo(s, tipo);
    if (rec.trasportoamezzo >= 1 && rec.trasportoamezzo <= 3)
        s.trasportoamezzo = rec.trasportoamezzo;
    if (rec.porto >= 1 && rec.porto <= 2)
        s.porto = rec.porto;
    s.nomevettore = rec.nomevettore;
    s.indirizzovettore = rec.indirizzovettore;
    if (!rec.causaletrasporto.isEmpty())
        s.causaletrasporto = rec.causaletrasporto;
    s.aspettoesteriore = rec.aspettoesteriore;
    s.colli = rec.numerocolli;
    s.pesonetto = rec.pesonetto;
    s.pesolordo = rec.pesolordo;
    s.datatrasporto = dataMostrata(rec.datatrasporto);
    s.oratrasporto = rec.oratrasporto;
    return s;
}

namespace {

void caricaDocumento(int tipo, const RecDocumenti& rec, RevisioneDocumento& r)
{
    RegistrazioneDocumento& g = r.registrazione;
    Documento& d = g.documento;
    caricaDalRecord(rec, d);
    const RegoleDocumento& regole = regoleDocumento(tipo);
    RecDocumenti copia = rec;
    const std::int64_t numero = campoNumeroDocumento(copia, regole.tipodocumento)->right(5).toLongLong();
    d.numero = QString::number(numero);
    d.data = dataMostrata(*campoDataDocumento(copia, regole.tipodocumento));
    g.estera = rec.valutaestera == 1;
    g.siglavaluta = rec.siglavaluta;
    g.cambio = rec.cambio;
    g.scontocassa = rec.scontocassa;
    d.riferimentonumero = rec.numeroordine;
    d.riferimentodata = dataMostrata(rec.dataordine);
    if (!rec.cliente.isEmpty()) {
        RecPianoConti conto;
        if (leggiConto(rec.cliente, 2575, conto) == VmxOk) {
            d.conto = conto;
            d.nomeparte = conto.descrizione.trimmed();
            copiaDestinazioni(d, conto);
        }
    }
    // A foreign document's duty from the scale is a home amount: the
    // registration takes it from the scale again, on the home total.
    if (rec.valutaestera == 1 && rec.campo79 != 0)
        d.bollo = Money();
    d.spedizione = spedizioneDelRecord(rec, tipo);
}

// The stored movement of each article line; a missing one told once for its
// line, but not for a credit note's return.
int leggiMovimenti(int tipo, RevisioneDocumento& r)
{
    if (!conMovimento(tipo, parametri().resonotacredito == 1))
        return VmxOk;
    ArchivioProprio<RecMovimMagazzino> mm;
    if (const int s = mm.apri(2602); s != VmxOk)
        return s;
    const bool avvisa = tipo != kTipoNotaCredito;
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        const QString& codice = r.letto.codicearticolo[i];
        if (codice.isEmpty() || codiceSpeciale(codice))
            continue;
        const QString& chiave = r.letto.movimentomagazzino[i];
        const Letto<RecMovimMagazzino> m = chiave.isEmpty() ? Letto<RecMovimMagazzino>{} : mm.leggi(chiave);
        if (m.trovato()) {
            r.movimenti[i] = {true, m.record.quantita, m.record.valore};
        } else if (avvisa) {
            ui().beep();
            ui().message(QStringLiteral("Non è stato trovato il movimento di magazzino corrispondente"),
                         QStringLiteral("Errore"), Icon::Exclamation);
        }
    }
    return VmxOk;
}

}  // namespace

EsitoApertura apriRevisione(int tipo, const QString& registro, const QString& numeroTesto, RevisioneDocumento& r)
{
    if (numeroTesto.trimmed().isEmpty())
        return EsitoApertura::Niente;
    const std::int64_t numero = numeroTesto.trimmed().toLongLong();
    const DocumentoTrovato t = leggirevisione(tipo, chiaveNumeroRevisione(tipo, registro, numero));
    const RifiutoRevisione rifiuto = rifiutoRevisione(tipo, numero, t.trovato() ? &t.record : nullptr);
    if (rifiuto == RifiutoRevisione::Messaggio) {
        avvisaErrore(QStringLiteral("Non è possibile revisionare il documento selezionato"));
        return EsitoApertura::Rifiutato;
    }
    if (rifiuto == RifiutoRevisione::Beep) {
        rifiutoConMotivo(motivoRevisione(tipo, numero, t.trovato() ? &t.record : nullptr));
        return EsitoApertura::Rifiutato;
    }
    RevisioneDocumento nuova;
    nuova.registrazione.documento = r.registrazione.documento;  // the slots the window loaded
    nuova.registrazione.documento.tipo = tipo;
    nuova.chiave = t.chiave;
    nuova.letto = t.record;
    caricaDocumento(tipo, t.record, nuova);
    // The totals the record was made with: its cash discount, currency and
    // the counterpart's exemption, whatever the caller's boxes held before.
    RegoleTotali& totali = nuova.registrazione.totali;
    totali = regoleTotali(parametri(), contesto().sessione.edizione);
    totali.scontocassa = Money::fromDouble(t.record.scontocassa);
    totali.estera = t.record.valutaestera == 1;
    totali.esente = nuova.registrazione.documento.conto.esenteiva == 1;
    // Each article line's revenue account from warehouse "01": a gone
    // article gives its line none, never the account read before.
    int mancante = 0;
    contropartiteDaMagazzino(nuova.registrazione.documento, std::nullopt, mancante);
    leggiMovimenti(tipo, nuova);
    // The registration as it stands now, for the still-the-same check.
    if (conGiornale(tipo) && leggiGiornaleDocumento(t.record, nuova.giornale, 2588) != VmxOk)
        return EsitoApertura::Rifiutato;
    r = std::move(nuova);
    return EsitoApertura::Aperto;
}

// ---- Take-back -------------------------------------------------------------------------

std::vector<RigaStornata> righeStornate(const RevisioneDocumento& r, const QString& codice)
{
    std::vector<RigaStornata> righe;
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        if (!codice.isEmpty() && r.letto.codicearticolo[i] == codice)
            righe.push_back({r.letto.quantita[i], r.movimenti[i]});
    }
    return righe;
}

namespace {

// A pro-forma note carried on from a confirmation carries the confirmation's
// commitment: its revision takes it back with the stored lines and commits
// the new ones, so the commitment moves by the change.
bool portaImpegno(int tipo, const RecDocumenti& rec) { return tipo == 3 && !rec.numeroconferma.isEmpty(); }

}  // namespace

RecMagazzino giacenzaInRevisione(const RevisioneDocumento& r, const QString& magazzino, const RecMagazzino& a)
{
    if (!r.aperto() || magazzino != r.letto.codicemagazzino || codiceSpeciale(a.codice))
        return a;
    const std::vector<RigaStornata> righe = righeStornate(r, a.codice.trimmed());
    if (righe.empty())
        return a;
    const int tipo = r.registrazione.documento.tipo;
    RecMagazzino mostrato = articoloStornato(a, tipo, righe, r.letto, parametri().resonotacredito == 1);
    if (portaImpegno(tipo, r.letto)) {
        for (const RigaStornata& riga : righe)
            aggiungi(mostrato.impegnato, -riga.quantita);
        ricalcolagiacenza(mostrato);
    }
    return mostrato;
}

// ---- "&Registra" -------------------------------------------------------------------------------

namespace {

// What the revision's take-back does beyond the cancellation's: a delivery
// note or an accompanying invoice of a record with a confirmation or
// pro-forma note, and a goods-in note of a record with an order, release
// again the stored quantity the take-back gave back; a pro-forma note
// carried on from a confirmation gives back the commitment it carries.
void rilascia(RecMagazzino& a, int tipo, double quantita, const RecDocumenti& rec)
{
    if ((tipo == 4 || tipo == 9) && (!rec.numeroconferma.isEmpty() || !rec.numerobollaproforma.isEmpty()))
        aggiungi(a.impegnato, -quantita);
    else if (tipo == 12 && !rec.numeroordinefornitore.isEmpty())
        aggiungi(a.ordinato, -quantita);
    else if (portaImpegno(tipo, rec))
        aggiungi(a.impegnato, -quantita);
}

// What an earlier stage of the record left standing that a revision of a
// kind moving no stock of its own must keep.
struct StadioPrecedente {
    bool magazzino = false;  // its stock stands in the record's warehouse
    bool movimenti = false;  // its movements stand on the record's article lines
};

StadioPrecedente stadioPrecedente(int tipo, const RecDocumenti& rec)
{
    StadioPrecedente p;
    const RegoleDocumento& proprio = regoleDocumento(tipo);
    if (proprio.giacenza == Giacenza::Movimento)
        return p;
    RecDocumenti copia = rec;
    for (int k = 1; k <= kTipiDocumento; ++k) {
        const RegoleDocumento& altro = regoleDocumento(k);
        if (altro.tipodocumento == proprio.tipodocumento || altro.giacenza == Giacenza::Nessuna)
            continue;
        const QString* numero = campoNumeroDocumento(copia, altro.tipodocumento);
        if (!numero || numero->isEmpty())
            continue;
        p.magazzino = true;
        p.movimenti = p.movimenti || altro.giacenza == Giacenza::Movimento;
    }
    return p;
}

RifiutoDocumento rifiutoRigaBolla(const QString& testo, int n, CampoDocumento campo)
{
    RifiutoDocumento f;
    f.rifiutato = true;
    f.testo = testo;
    f.titolo = QStringLiteral("Errore");
    f.campo = campo;
    paginaRiga(n, f.pagina10, f.riga);
    return f;
}

// The article lines the earlier stage's movements stand on keep their code
// and quantity, and no article line comes in without a movement.
RifiutoDocumento righeDellaBolla(const RecDocumenti& letto, const Documento& d)
{
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        const QString& memorizzato = letto.codicearticolo[i];
        if (!memorizzato.isEmpty() && !codiceSpeciale(memorizzato)) {
            if (d.codici[i] != memorizzato || d.quantitarighe[i] != letto.quantita[i])
                return rifiutoRigaBolla(QStringLiteral("La riga %1 è stata scaricata dalla bolla: variarla dalla "
                                                       "revisione della bolla")
                                            .arg(n),
                                        n, d.codici[i] != memorizzato ? CampoDocumento::Codice : CampoDocumento::Quantita);
        } else if (!d.codici[i].isEmpty() && !codiceSpeciale(d.codici[i])) {
            return rifiutoRigaBolla(
                QStringLiteral("La riga %1 non è nella bolla: aggiungerla dalla revisione della bolla").arg(n), n,
                CampoDocumento::Codice);
        }
    }
    return {};
}

}  // namespace

int togliDocumento(const RevisioneDocumento& r, VmxHandle ma, const ContiDocumento* conti, ContiTenuti& tenuti)
{
    const int tipo = r.registrazione.documento.tipo;
    // 1. The record as loaded, under its lock.
    aprixx();
    int s = contesto().archivi.statoarchivio;
    if (s != VmxOk)
        return s;
    const Archivio<RecDocumenti> xx = Archivio<RecDocumenti>::inUso();
    s = xx.bloccaPerAggiornare(r.chiave, 2605, QStringLiteral("il documento %1").arg(r.chiave));
    Letto<RecDocumenti> ora;
    if (s == VmxOk) {
        ora = leggiDocumento(xx, r.chiave);
        s = ora.stato;
    }
    chiudixx();
    if (s == VmxOk || s == VmxNotFound) {
        if (s == VmxNotFound || !RecDocumenti::type().equal(ora.record, r.letto)) {
            ui().beep();
            ui().message(QStringLiteral("Il documento è stato cambiato o cancellato da un'altra postazione: "
                                        "nessuna modifica eseguita"),
                         QStringLiteral("Attenzione"), Icon::Exclamation);
            failUnit(kRegistrazioneCambiata);
            return kRegistrazioneCambiata;
        }
    } else {
        return controlla(s, Operazione::lettura, kArchivioXx, 2605);
    }
    // 2. Stock and accounts in the kind's order.
    StornoDocumento storno;
    storno.tipo = tipo;
    storno.record = &r.letto;
    storno.conti = conti;
    storno.movimentiLetti = &r.movimenti;
    storno.rilascio = [&r, tipo](RecMagazzino& a, double quantita) { rilascia(a, tipo, quantita, r.letto); };
    posizioniArticolo(tipo, storno.posizioni);
    return stornaDocumento(storno, ma, tenuti);
}

bool revisioneRegistrabile(int tipo) { return tipo >= 1 && tipo <= kTipiDocumento; }

namespace {

// What the due dates and commissions were made of: a collected instalment or
// a paid commission would be left on amounts no document holds.
bool contiCambiati(const RegistrazioneDocumento& caricato, const RegistrazioneDocumento& finestra)
{
    Documento prima = caricato.documento, dopo = finestra.documento;
    const Money totalePrima = calcola1(prima, caricato.totali).totaledocumento;
    const Money totaleDopo = calcola1(dopo, finestra.totali).totaledocumento;
    return totalePrima != totaleDopo || prima.nomeparte.trimmed() != dopo.nomeparte.trimmed() ||
           prima.condizionepagamento != dopo.condizionepagamento ||
           datainversa(prima.data) != datainversa(dopo.data);
}

RifiutoDocumento rifiutoSaldati(const ContiTenuti& tenuti)
{
    RifiutoDocumento f;
    f.rifiutato = true;
    f.titolo = QStringLiteral("Attenzione");
    f.testo = tenuti.scadenze ? QStringLiteral("Una rata del documento risulta già incassata: annullare prima l'incasso")
                              : QStringLiteral("Una provvigione del documento risulta già pagata: annullare prima il "
                                               "pagamento");
    return f;
}

}  // namespace

EsitoDocumento registraRevisione(const RevisioneDocumento& r, const RegistrazioneDocumento& finestra,
                                 const std::function<void()>& frattanto)
{
    EsitoDocumento esito;
    const int tipo = r.registrazione.documento.tipo;
    if (!r.aperto() || finestra.documento.numero.trimmed().toLongLong() == 0 || !revisioneRegistrabile(tipo)) {
        esito.rifiuto.rifiutato = true;
        esito.rifiuto.beep = false;
        return esito;
    }
    RegistrazioneDocumento copia = finestra;
    copia.documento.tipo = tipo;
    // An earlier stage's stock stays where and as it stands: the lines its
    // movements unloaded keep their code, quantity and movement key.
    const StadioPrecedente precedente = stadioPrecedente(tipo, r.letto);
    if (precedente.movimenti) {
        esito.rifiuto = righeDellaBolla(r.letto, copia.documento);
        if (esito.rifiuto.rifiutato)
            return esito;
        copia.documento.movimenti = r.letto.movimentomagazzino;
    }
    // The due dates and commissions before the unit; read again inside it.
    const bool conti = postaConti(tipo);
    ContiDocumento trovati;
    if (conti) {
        trovati = contiDelRecord(tipo, r.letto);
        trovati.giornale = r.giornale;
        if (const int s = trovaContiDocumento(trovati); s != VmxOk) {
            esito.stato = s;
            return esito;
        }
    }
    const bool cambiati = conti && trovati.saldati() && contiCambiati(r.registrazione, copia);
    if (cambiati) {
        esito.rifiuto = rifiutoSaldati({trovati.scadenze.saldata, trovati.provvigioni.pagata});
        return esito;
    }
    ArchivioAperto ma;
    if (const int s = apriArchivioArticoli(ma); s != VmxOk) {
        esito.stato = s;
        return esito;
    }
    ContiTenuti tenuti;
    bool saldatiFrattanto = false;
    RevisioneInDocumento revisione;
    revisione.chiave = r.chiave;
    revisione.memorizzato = &r.letto;
    revisione.ma = ma.h;
    if (precedente.magazzino)
        revisione.magazzino = r.letto.codicemagazzino;
    revisione.togli = [&](ContiTenuti& t) {
        const int s = togliDocumento(r, ma.h, conti ? &trovati : nullptr, t);
        tenuti = t;
        // Collected or paid meanwhile, while the window changes what they stand on.
        if (s == VmxOk && (t.scadenze || t.provvigioni) && contiCambiati(r.registrazione, copia)) {
            saldatiFrattanto = true;
            return -1;
        }
        return s;
    };
    esito = registraDocumento(copia, frattanto, &revisione);
    if (saldatiFrattanto) {
        esito = EsitoDocumento{};
        esito.rifiuto = rifiutoSaldati(tenuti);
    } else if (esito.registrato()) {
        esito.tenuti = tenuti;
    }
    return esito;
}

}  // namespace lumera
