#include "documents/storno.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/currency.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/tipidocumento.h"
#include "ledger/chart.h"
#include "registrations/revisionevendite.h"
#include "vat/registers.h"
#include "warehouse/articles.h"
#include "warehouse/stock.h"

namespace lumera {
namespace {

bool codiceSpeciale(const QString& c) { return c == QLatin1String("*") || c == QLatin1String("**"); }

void aggiungi(double& contatore, double quantita)
{
    contatore = (Money::fromDouble(contatore) + Money::fromDouble(quantita)).toDouble();
}

// The document's own row of the registration take-out: its positions, the
// customer's due dates swept whatever the kind (a credit note's too).
const VarianteRevisione kVarianteFattura{
    .tipo = TipoVendita::Fattura,
    .posizioneLettura = 2588,
    .posizioneConto = 2588,
    .posizioneTogli = 2589,
    .posizioniScadenze = {21601, 21602},
    .scadenzeDocumento = true,
};
const VarianteRevisione kVarianteNota{
    .tipo = TipoVendita::NotaCredito,
    .posizioneLettura = 2588,
    .posizioneConto = 2588,
    .posizioneTogli = 2589,
    .posizioniScadenze = {21601, 21602},
    .scadenzeDocumento = true,
};

QString riferimentoDelRecord(int tipo, const RecDocumenti& rec)
{
    if (tipo == kTipoNotaCredito)
        return rec.numeronotacredito;
    if (tipo == kTipoCorrispettivo)
        return rec.numerocorrispettivo;
    return rec.numerofattura;
}

ProvvigioniDocumento provvigioniDi(const ContiDocumento& c)
{
    return {c.cliente, c.riferimento, c.agente1, c.agente2};
}

ScadenzeFattura scadenzeDi(const ContiDocumento& c, const PosizioniStorno& pos)
{
    ScadenzeFattura f;
    f.cliente = true;
    f.conto = c.cliente;
    f.riferimento = c.riferimento;
    f.datadocumento = c.data;
    f.posizioni[0] = pos.scadenze[0];
    f.posizioni[1] = pos.scadenze[1];
    return f;
}

bool dellaProvvigione(const ProvvigioniDocumento& p, const QString& cliente, const QString& agente,
                      const QString& numerodocumento)
{
    const bool agenteDelDocumento =
        (!p.agente1.isEmpty() && agente == p.agente1) || (!p.agente2.isEmpty() && agente == p.agente2);
    return agenteDelDocumento && cliente == p.cliente && numerodocumento == p.riferimento;
}

bool pagata(const QString& p) { return p.trimmed() == QLatin1String("p"); }

}  // namespace

// ---- Stock ---------------------------------------------------------------------

bool conMovimento(int tipo, bool resonotacredito)
{
    const RegoleDocumento& r = regoleDocumento(tipo);
    return r.giacenza == Giacenza::Movimento && (!r.movimentoSoloConReso || resonotacredito);
}

RecMagazzino articoloStornato(RecMagazzino a, int tipo, const std::vector<RigaStornata>& righe,
                              const RecDocumenti& rec, bool resonotacredito)
{
    const RegoleDocumento& regole = regoleDocumento(tipo);
    const QString tipoMovimento = QString::fromLatin1(regole.tipoMovimento);
    const bool movimento = conMovimento(tipo, resonotacredito) && (tipo != 9 || rec.tipofattura == 1);
    // An unload that followed a confirmation or a pro-forma note released
    // their commitment; a load that followed an order, the quantity ordered.
    const bool scarico = tipoMovimento == QLatin1String("sc") || tipoMovimento == QLatin1String("sg");
    const bool rilasciaImpegno = movimento && scarico &&
                                 (!rec.numerobollaproforma.isEmpty() || !rec.numeroconferma.isEmpty() ||
                                  rec.bollariepilogativa == 1);
    const bool rilasciaOrdine =
        movimento && tipoMovimento == QLatin1String("ca") && !rec.numeroordinefornitore.isEmpty();
    for (const RigaStornata& r : righe) {
        switch (regole.giacenza) {
        case Giacenza::Impegnato:
            // A pro-forma note that followed a confirmation committed nothing.
            if (tipo == 2 || rec.numeroconferma.isEmpty())
                aggiungi(a.impegnato, -r.quantita);
            break;
        case Giacenza::Ordinato:
            aggiungi(a.ordinato, -r.quantita);
            break;
        case Giacenza::Movimento:
            if (!movimento)
                break;
            if (r.movimento.trovato)
                applicamovimento(a, tipoMovimento, r.movimento.quantita, r.movimento.valore, -1);
            if (rilasciaImpegno)
                aggiungi(a.impegnato, r.quantita);
            if (rilasciaOrdine)
                aggiungi(a.ordinato, r.quantita);
            break;
        case Giacenza::Nessuna:
            break;
        }
    }
    ricalcolagiacenza(a);
    return a;
}

namespace {

// Per stored article line in order: its movement read and deleted, its
// article in the stored warehouse taken back and rewritten.
int togliMagazzino(const StornoDocumento& d, VmxHandle ma)
{
    const int tipo = d.tipo;
    const RecDocumenti& rec = *d.record;
    const RegoleDocumento& regole = regoleDocumento(tipo);
    if (regole.giacenza == Giacenza::Nessuna || (tipo == 9 && rec.tipofattura != 1))
        return VmxOk;
    const bool reso = parametri().resonotacredito == 1;
    const bool movimenti = conMovimento(tipo, reso);
    ArchivioProprio<RecMovimMagazzino> mm;
    int s = VmxOk;
    if (movimenti)
        s = mm.apri(d.posizioni.movimento);
    if (s != VmxOk)
        return s;
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        const QString& codice = rec.codicearticolo[i];
        if (codice.isEmpty() || codiceSpeciale(codice))
            continue;
        RigaStornata riga{rec.quantita[i], {}};
        if (movimenti) {
            const QString& chiave = rec.movimentomagazzino[i];
            const Letto<RecMovimMagazzino> m =
                chiave.isEmpty() ? Letto<RecMovimMagazzino>{} : mm.leggi(chiave, mancanteAmmesso(d.posizioni.movimento));
            if (m.trovato()) {
                riga.movimento = {true, m.record.quantita, m.record.valore};
                s = mm.cancella(chiave, d.posizioni.movimento);
                if (s != VmxOk)
                    return s;
            } else if (!m.mancante()) {
                return m.stato;
            } else if (tipo != kTipoNotaCredito && (!d.movimentiLetti || (*d.movimentiLetti)[i].trovato)) {
                ui().beep();
                ui().message(QStringLiteral("Non è stato trovato il movimento di magazzino corrispondente"),
                             QStringLiteral("Errore"), Icon::Exclamation);
            }
        }
        s = aggiornaArticolo(ma, chiaveArticolo(rec.codicemagazzino, codice),
                             {d.posizioni.articolo[0], d.posizioni.articolo[1]}, [&](RecMagazzino& a) {
                                 a = articoloStornato(a, tipo, {riga}, rec, reso);
                                 if (d.rilascio)
                                     d.rilascio(a, riga.quantita);
                             });
        if (s != VmxOk)
            return s;
    }
    return VmxOk;
}

// The turnover record deleted and the customer's turnover less what the
// registration added: the record's own goods total (the sum the postings
// added, in the home currency), else the stored goods total at the rate.
int togliFatturato(const ContiDocumento& c, const RecDocumenti& rec, const PosizioniStorno& pos)
{
    aprifa();
    int s = contesto().archivi.statoarchivio;
    if (s != VmxOk)
        return s;
    const Archivio<RecFatt> fa = Archivio<RecFatt>::inUso();
    const QString chiave = chiaveFatt(c.registro, c.riferimento.right(5));
    const Letto<RecFatt> letto = fa.leggi(chiave);
    Money importo;
    if (letto.trovato()) {
        importo = Money::fromDouble(letto.record.totalemerce);
        s = fa.cancella(chiave, pos.fatt);
    } else if (letto.mancante()) {
        importo = Money::fromDouble(rec.totalemerce);
        if (rec.valutaestera == 1)
            importo = perCambio(importo, rec.cambio, profiloEdizione().daValutaEstera);
        if (c.tipo == kTipoNotaCredito)
            importo = -importo;
    } else {
        s = controlla(letto.stato, Operazione::lettura, kArchivioFa, pos.fatt);
    }
    chiudifa();
    if (s != VmxOk || c.cliente.isEmpty())
        return s;
    const Archivio<RecPianoConti> pc(archivioPianoConti());
    s = pc.bloccaPerAggiornare(c.cliente, pos.cliente[0], QStringLiteral("il conto \"%1\"").arg(c.cliente));
    if (s != VmxOk)
        return s;
    RecPianoConti conto;
    s = leggiConto(c.cliente, pos.cliente[0], conto, pc.handle());
    if (s == VmxOk) {
        conto.fatturato = (Money::fromDouble(conto.fatturato) - importo).toDouble();
        RecPianoConti riscritto;
        copiaconto(conto, riscritto);
        s = pc.riscrivi(c.cliente, riscritto, pos.cliente[1]);
    }
    pc.sblocca(c.cliente);
    return s;
}

// Journal, register lines and due dates as the sales revisions take a
// typed invoice out; then turnover and commissions.
int togliContiFattura(const StornoDocumento& d, ContiTenuti& tenuti)
{
    const ContiDocumento& c = *d.conti;
    const PosizioniStorno& pos = d.posizioni;
    ArchivioAperto mc, iv;
    int s = apriAnnoCorrente(mc, kArchivioMc, pos.mc);
    if (s == VmxOk)
        s = apriAnnoCorrente(iv, kArchivioIv, pos.mc);
    if (s != VmxOk)
        return s;
    RegistrazioneIvaCaricata caricata;
    VarianteRevisione variante = c.tipo == kTipoNotaCredito ? kVarianteNota : kVarianteFattura;
    variante.posizioneLettura = pos.lettura;
    variante.posizioneTogli = pos.mc;
    variante.posizioniScadenze[0] = pos.scadenze[0];
    variante.posizioniScadenze[1] = pos.scadenze[1];
    caricata.variante = &variante;
    caricata.registrazione = c.giornale;
    caricata.registro = c.registro;
    caricata.documento = {RegistroIva::Vendite, c.registro, c.numero};
    caricata.contoParte = c.cliente;
    caricata.riferimentoScadenze = c.riferimento;
    caricata.dataScadenze = c.data;
    s = togliRegistrazioneIva(mc.h, iv.h, caricata, c.scadenze, tenuti.scadenze);
    if (s == VmxOk)
        s = togliFatturato(c, *d.record, pos);
    if (s == VmxOk)
        s = togliProvvigioniTrovate(provvigioniDi(c), c.provvigioni, tenuti.provvigioni);
    return s;
}

int togliCorrispettivo(const StornoDocumento& d)
{
    const ContiDocumento& c = *d.conti;
    ArchivioAperto ic;
    int s = apriAnnoCorrente(ic, archivioRegistro(RegistroIva::Corrispettivi), d.posizioni.ic);
    if (s != VmxOk)
        return s;
    int cancellate = 0;
    return annullaRigheDocumento(ic.h, {RegistroIva::Corrispettivi, c.registro, c.numero}, cancellate);
}

}  // namespace

// ---- Commissions ---------------------------------------------------------------

int trovaProvvigioniDocumento(const ProvvigioniDocumento& p, ProvvigioniTrovate& t)
{
    t = ProvvigioniTrovate{};
    if (p.cliente.isEmpty() || (p.agente1.isEmpty() && p.agente2.isEmpty()))
        return VmxOk;
    ArchivioProprio<RecAgente> ag;
    int s = ag.apri(Posizione(0));
    if (s != VmxOk)
        return s;
    s = vmxLeggiCampi(ag.handle(), 4, p.cliente, {QStringLiteral("cliente"), QStringLiteral("agente"),
                                          QStringLiteral("numerodocumento"), QStringLiteral("pagata")},
                      [&](const VmxCampiLetti& r) {
                          const QString cliente = r.text(0);
                          if (cliente != p.cliente)
                              return false;
                          if (dellaProvvigione(p, cliente, r.text(1), r.text(2))) {
                              t.chiavi.push_back(r.primaryKey());
                              t.pagata = t.pagata || pagata(r.text(3));
                          }
                          return true;
                      });
    if (s == VmxNotFound)
        s = VmxOk;
    if (s != VmxOk) {
        controlla(s, Operazione::lettura, kArchivioAg, 0);
        failUnit(s);
    }
    return s;
}

int togliProvvigioniTrovate(const ProvvigioniDocumento& p, const ProvvigioniTrovate& t, bool& paga)
{
    paga = t.pagata;
    if (t.chiavi.empty() || paga)
        return VmxOk;
    ArchivioProprio<RecAgente> ag;
    int s = ag.apri(Posizione(0));
    if (s != VmxOk)
        return s;
    // Read again inside the unit: a payment made since counts.
    std::vector<QString> ancora;
    for (const QString& chiave : t.chiavi) {
        const Letto<RecAgente> letto = ag.leggi(chiave, mancanteAmmesso(0));
        if (letto.mancante())
            continue;
        if (!letto.trovato())
            return letto.stato;
        const RecAgente& a = letto.record;
        if (!dellaProvvigione(p, a.cliente, a.agente, a.numerodocumento))
            continue;
        ancora.push_back(chiave);
        paga = paga || pagata(a.pagata);
    }
    if (paga)
        return VmxOk;
    for (const QString& chiave : ancora)
        if (s = ag.cancella(chiave, 0); s != VmxOk)
            return s;
    return VmxOk;
}

// ---- Accounts ------------------------------------------------------------------

bool postaConti(int tipo) { return regoleDocumento(tipo).scritture != Scritture::Nessuna; }

bool conGiornale(int tipo) { return postaConti(tipo) && regoleDocumento(tipo).scritture != Scritture::Corrispettivi; }

ContiDocumento contiDelRecord(int tipo, const RecDocumenti& rec)
{
    ContiDocumento c;
    c.tipo = tipo;
    c.cliente = rec.cliente;
    c.riferimento = riferimentoDelRecord(tipo, rec);
    RecDocumenti copia = rec;
    if (const QString* data = campoDataDocumento(copia, regoleDocumento(tipo).tipodocumento))
        c.data = *data;
    c.registro = rec.registro;
    c.numero = c.riferimento.right(5).toLongLong();
    c.agente1 = rec.agente1;
    c.agente2 = rec.agente2;
    return c;
}

int leggiGiornaleDocumento(const RecDocumenti& rec, Registrazione& giornale, int posizione)
{
    giornale = Registrazione{};
    const QString numero = rec.numeroregistrazione.trimmed();
    if (numero.isEmpty())
        return VmxOk;
    ArchivioAperto mc;
    int s = apriAnnoCorrente(mc, kArchivioMc, posizione);
    if (s != VmxOk)
        return s;
    s = leggiRegistrazione(mc.h, numero, giornale);
    if (s == VmxNotFound) {
        giornale = Registrazione{};
        return VmxOk;
    }
    return controlla(s, Operazione::lettura, kArchivioMc, posizione);
}

int trovaContiDocumento(ContiDocumento& c, const PosizioniStorno& posizioni)
{
    c.scadenze = ScadenzeTrovate{};
    c.provvigioni = ProvvigioniTrovate{};
    if (!conGiornale(c.tipo) || c.cliente.isEmpty())
        return VmxOk;
    const int s = trovaScadenzeFattura(scadenzeDi(c, posizioni), c.scadenze);
    return s != VmxOk ? s : trovaProvvigioniDocumento(provvigioniDi(c), c.provvigioni);
}

void avvisaProvvigioniTenute()
{
    ui().beep();
    ui().message(QStringLiteral("Una provvigione del documento risulta già pagata: le provvigioni non sono state "
                                "modificate"),
                 QStringLiteral("Attenzione"), Icon::Exclamation);
}

void avvisaTenuti(const ContiTenuti& tenuti)
{
    if (tenuti.scadenze)
        avvisaScadenzeTenute();
    if (tenuti.provvigioni)
        avvisaProvvigioniTenute();
}

int stornaDocumento(const StornoDocumento& d, VmxHandle ma, ContiTenuti& tenuti)
{
    tenuti = ContiTenuti{};
    const int tipo = d.tipo;
    if (!postaConti(tipo) || !d.conti)
        return togliMagazzino(d, ma);
    if (tipo == kTipoCorrispettivo) {
        const int s = togliMagazzino(d, ma);
        return s != VmxOk ? s : togliCorrispettivo(d);
    }
    // "mc" first, as the registration then takes it; a credit note's returns
    // before its accounts, an accompanying invoice's unload after them.
    int s = Archivio<RecProgressivi>::inUso().bloccaPerAggiornare(QStringLiteral("mc"), d.posizioni.mc,
                                                                 QStringLiteral("il progressivo \"mc\""));
    if (s == VmxOk && tipo == kTipoNotaCredito)
        s = togliMagazzino(d, ma);
    if (s == VmxOk)
        s = togliContiFattura(d, tenuti);
    if (s == VmxOk && tipo != kTipoNotaCredito)
        s = togliMagazzino(d, ma);
    return s;
}

}  // namespace lumera
