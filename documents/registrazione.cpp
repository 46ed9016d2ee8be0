#include "documents/registrazione.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/edition.h"
#include "core/counters.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/scritturedocumento.h"
#include "registrations/vendite.h"
#include "warehouse/articles.h"
#include "warehouse/stock.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lumera {
namespace {

const QString kErrore = QStringLiteral("Errore");
const QString kXx = QStringLiteral("xx");

bool codiceSpeciale(const QString& c) { return c == QLatin1String("*") || c == QLatin1String("**"); }

RifiutoDocumento rifiuto(const QString& testo, int pagina, CampoDocumento campo, const QString& titolo = kErrore)
{
    RifiutoDocumento r;
    r.rifiutato = true;
    r.testo = testo;
    r.titolo = testo.isEmpty() ? QString() : titolo;
    r.pagina = pagina;
    r.campo = campo;
    return r;
}

RifiutoDocumento rifiutoRiga(const QString& testo, int n, CampoDocumento campo, const QString& titolo = kErrore)
{
    RifiutoDocumento r = rifiuto(testo, -1, campo, titolo);
    paginaRiga(n, r.pagina10, r.riga);
    return r;
}

// The slot of a VAT code; -1 when no slot holds it (or the code is empty).
int slotDi(const Documento& d, const QString& codice)
{
    if (codice.isEmpty())
        return -1;
    for (int s = 0; s < int(d.codiciivaslot.size()); ++s)
        if (d.codiciivaslot[std::size_t(s)] == codice)
            return s;
    return -1;
}

bool rigaVuota(const Documento& d, std::size_t i)
{
    return d.quantitarighe[i] == 0 && d.prezzi[i] == 0 && d.sconti1[i] == 0 && d.sconti2[i] == 0 && d.sconti3[i] == 0 &&
           d.importi[i] == 0;
}

RifiutoDocumento controllaRighe(const Documento& d)
{
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        const QString& c = d.codici[i];
        const bool sconti = d.sconti1[i] != 0 || d.sconti2[i] != 0 || d.sconti3[i] != 0;
        if (c.isEmpty() && (!d.descrizioni[i].isEmpty() || !rigaVuota(d, i)))
            return rifiutoRiga(QStringLiteral("Non è stato inserito il codice"), n, CampoDocumento::Codice);
        if (codiceSpeciale(c) && !rigaVuota(d, i))
            return rifiutoRiga(QStringLiteral("Non è possibile inserire quantità, prezzo,sconti con il codice * o **"), n,
                               CampoDocumento::Codice);
        if (d.prezzi[i] != 0 && d.quantitarighe[i] == 0)
            return rifiutoRiga(QStringLiteral("Non è stato inserita la quantità"), n, CampoDocumento::Quantita);
        if (d.prezzi[i] == 0 && sconti)
            return rifiutoRiga(QStringLiteral("Non è stato inserito il prezzo"), n, CampoDocumento::Prezzo);
    }
    return {};
}

// An article line whose amount falls in no slot would be left out of the
// document's total while stock and accounts take it.
RifiutoDocumento controllaCodiciIva(const Documento& d)
{
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        if (d.codici[i].isEmpty() || codiceSpeciale(d.codici[i]) || d.importi[i] == 0)
            continue;
        if (slotDi(d, d.codiciiva[i]) < 0)
            return rifiutoRiga(QStringLiteral("Codice iva non valido"), n, CampoDocumento::Codice,
                               QStringLiteral("CODICE IVA"));
    }
    return {};
}

const QString& messaggioSpese()
{
    static const QString m = QStringLiteral(
        "Le spese non entrano nel totale del documento: controllare i codici iva delle spese nei parametri");
    return m;
}

// A charge whose VAT code names no slot (or, spread, with no goods total to
// spread on) would be left out of the total while an invoice credits it.
bool speseFuoriTotale(const Documento& d, const RegoleTotali& t, Money totalescontato)
{
    const std::pair<Money, const QString*> spese[] = {
        {d.trasporto, &t.codivatrasporto}, {d.imballo, &t.codivaimballo}, {d.varie, &t.codivavarie}, {d.bollo, &t.codivabollo}};
    for (const auto& [importo, codice] : spese) {
        if (importo == Money())
            continue;
        if (t.ponderato && codice != &t.codivabollo) {
            if (!(totalescontato > Money()))
                return true;
        } else if (slotDi(d, *codice) < 0) {
            return true;
        }
    }
    return false;
}

bool numeroZero(const QString& testo) { return testo.trimmed().toLongLong() == 0; }

bool soloCifre(const QString& testo)
{
    const QString t = testo.trimmed();
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool postaScritture(const RegoleDocumento& r) { return r.scritture != Scritture::Nessuna; }

void aggiungiQuantita(double& contatore, double quantita)
{
    contatore = (Money::fromDouble(contatore) + Money::fromDouble(quantita)).toDouble();
}

}  // namespace

void paginaRiga(int n, int& pagina, int& riga)
{
    pagina = n / 10;
    riga = n - 10 * pagina;
    if (riga == 0) {
        riga = 10;
        pagina -= 1;
    }
}

RifiutoDocumento controllaDocumento(const RegistrazioneDocumento& r)
{
    const Documento& d = r.documento;
    const RegoleDocumento& regole = regoleDocumento(d.tipo);
    const std::int64_t numero = d.numero.trimmed().toLongLong();
    const bool corrispettivo = d.tipo == kTipoCorrispettivo;
    // 1
    if (numero > kMassimoNumeroDocumento)
        return rifiuto(QStringLiteral("Il numero del documento non può essere maggiore di 99999"), -1,
                       CampoDocumento::Nessuno);
    // 2: a receipt's typed name must name an account too, else the previous
    // account's agents and VAT treatment would be stored.
    if (!d.nomeparte.isEmpty() && !cercaParte(d.tipo, d.nomeparte).trovata()) {
        RifiutoDocumento f = rifiuto(QString(), -1, CampoDocumento::Parte);
        f.motivo = QStringLiteral("\"%1\" non trovato nel piano dei conti: F5 per cercare").arg(d.nomeparte);
        return f;
    }
    // 3
    if (!dataNonInserita(d.data) && !dataValida(d.data, contesto().sessione.annolavoro))
        return rifiuto(QStringLiteral("La data inserita non è valida"), 0, CampoDocumento::Data);
    // 4: ends quietly
    if (numeroZero(d.registro)) {
        RifiutoDocumento q;
        q.rifiutato = true;
        q.beep = false;
        return q;
    }
    // 5
    if (RifiutoDocumento f = controllaRighe(d); f.rifiutato)
        return f;
    if (RifiutoDocumento f = controllaCodiciIva(d); f.rifiutato)
        return f;
    // 6-8
    if (numero == 0)
        return rifiuto(QStringLiteral("Non è stato inserito il numero del documento"), 0, CampoDocumento::Numero);
    if (!corrispettivo && d.nomeparte.isEmpty())
        return rifiuto(QStringLiteral("Non è stato inserito il cliente/fornitore"), 0, CampoDocumento::Parte);
    if (dataNonInserita(d.data))
        return rifiuto(QStringLiteral("Non è stata inserita la data del documento"), 0, CampoDocumento::Data);
    // 9
    if (d.tipo == kTipoNotaCredito) {
        const QString m = QStringLiteral("Non è stato inserito il riferimento alla fattura");
        // Digits only: a pasted "12a" would key an open item no invoice has.
        if (!soloCifre(d.riferimentonumero) || numeroZero(d.riferimentonumero))
            return rifiuto(m, 0, CampoDocumento::RiferimentoNumero);
        if (dataNonInserita(d.riferimentodata))
            return rifiuto(m, 0, CampoDocumento::RiferimentoData);
    }
    // A reference date is stored (a credit note's names the invoice's open item).
    if (!dataNonInserita(d.riferimentodata, mascheraData(contesto().sessione.annolavoro)) &&
        !dataValida(d.riferimentodata))
        return rifiuto(QStringLiteral("La data inserita non è valida"), 0, CampoDocumento::RiferimentoData);
    // 10
    if (r.estera && r.cambio == 0)
        return rifiuto(QStringLiteral("Non è stato inserito il cambio"), 0, CampoDocumento::Cambio);
    // 11
    bool codice = false;
    for (int n = 1; n <= kRigheDocumento && !codice; ++n)
        codice = !d.codici[std::size_t(n)].isEmpty() && !codiceSpeciale(d.codici[std::size_t(n)]);
    if (!codice)
        return rifiuto(QStringLiteral("Non è stato inserito nessun codice"), -1, CampoDocumento::Nessuno);
    Documento copia = d;
    const Totali t = calcola1(copia, r.totali);
    if (speseFuoriTotale(copia, r.totali, t.totalescontato))
        return rifiuto(messaggioSpese(), 1, CampoDocumento::Spesa);
    // 12
    if (postaScritture(regole) && regole.scritture != Scritture::Corrispettivi && t.totaledocumento == Money()) {
        RifiutoDocumento f = rifiuto(QString(), -1, CampoDocumento::Nessuno);
        f.motivo = QStringLiteral("Il totale del documento è zero: non si registra");
        return f;
    }
    // Entry 1 of the summary needs an account, or the ledger would not balance.
    int primaRiga = 0;
    if ((regole.scritture == Scritture::Fattura || regole.scritture == Scritture::NotaCredito) &&
        !haContropartite(d, primaRiga))
        return rifiutoRiga(QStringLiteral("Nessun articolo del documento ha il conto di contropartita"),
                           std::max(primaRiga, 1), CampoDocumento::Codice);
    return {};
}

RifiutoDocumento controllaCodiciESpese(const Documento& d, const RegoleTotali& r, const Totali& t)
{
    if (RifiutoDocumento f = controllaCodiciIva(d); f.rifiutato)
        return f;
    if (speseFuoriTotale(d, r, t.totalescontato))
        return rifiuto(messaggioSpese(), 1, CampoDocumento::Spesa);
    return {};
}

Money valoreNettoIva(Money importo, Money aliquota, Edition edizione)
{
    const Money cento = Money::fromUnits(100);
    return multiplyDivideRound(importo, cento, cento + aliquota, profiloEdizione(edizione).valoreNettoIva);
}

int movimentaMagazzino(Documento& d, const QString& chiaveParte, const RecPianoConti& conto, bool resonotacredito,
                       RifiutoDocumento& rifiutoRiga_, const RecDocumenti* memorizzato, VmxHandle maAperto,
                       bool rilascia, const QString& magazzinoDato, std::vector<double>* provvigioniLette)
{
    const RegoleDocumento& regole = regoleDocumento(d.tipo);
    if (regole.giacenza == Giacenza::Nessuna)
        return VmxOk;
    ArchivioAperto proprio;
    int s = maAperto ? int(VmxOk) : apriArchivioArticoli(proprio);
    if (s != VmxOk)
        return s;
    const VmxHandle ma = maAperto ? maAperto : proprio.h;
    const Archivio<RecMagazzino> articoli(ma);
    const QString magazzino = magazzinoDato.isEmpty() ? contesto().sessione.codicemagazzino : magazzinoDato;
    const QString data = datainversa(d.data);
    const bool movimento = regole.giacenza == Giacenza::Movimento && (!regole.movimentoSoloConReso || resonotacredito);
    const QString tipo = QString::fromLatin1(regole.tipoMovimento);
    const bool rilasciaImpegno = rilascia && memorizzato &&
                                 (!memorizzato->numeroconferma.isEmpty() || !memorizzato->numerobollaproforma.isEmpty());
    const bool rilasciaOrdine = rilascia && memorizzato && !memorizzato->numeroordinefornitore.isEmpty();
    // Counter "mm" read at the first movement, written once after the last.
    NumeratoreInBlocco movimenti = numeratoreMovimenti();
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        const QString& codice = d.codici[i];
        if (codice.isEmpty() || codiceSpeciale(codice))
            continue;
        const QString chiave = chiaveArticolo(magazzino, codice);
        // Read with the folder already the unit's: the article's update takes it as read.
        const bool tenuto = vmxUnitaTieneCartella(ma);
        const Letto<RecMagazzino> letto = articoli.leggi(chiave, mancanteAmmesso(1215));
        if (letto.mancante()) {
            rifiutoRiga_ = rifiutoRiga(QStringLiteral("Il codice ") + codice + QStringLiteral(" non è registrato"), n,
                                       CampoDocumento::Codice);
            return -1;
        }
        if (!letto.trovato())
            return letto.stato;
        const RecMagazzino& articolo = letto.record;
        if (provvigioniLette)
            provvigioniLette->push_back(articolo.provvigione);
        const double quantita = d.quantitarighe[i];
        if (movimento) {
            RecMovimMagazzino m;
            m.tipo = tipo;
            m.datamovimento = data;
            m.numerodocumento = d.numero.trimmed();
            m.codicearticolo = codice;
            m.quantita = quantita;
            Money valore = Money::fromDouble(d.importi[i]);
            if (regole.valoreNettoIva) {
                const int slot = slotDi(d, d.codiciiva[i]);
                valore = valoreNettoIva(valore, slot >= 0 ? d.aliquoteslot[std::size_t(slot)] : Money(),
                                        contesto().sessione.edizione);
            }
            m.valore = valore.toDouble();
            m.codicecliente = chiaveParte;
            if (!chiaveParte.isEmpty()) {
                m.codiceagente1 = conto.agente1;
                m.codiceagente2 = conto.agente2;
                m.provincia = conto.provincia;
                m.zona = conto.zona;
                m.tipocliente = conto.tipologia;
            }
            m.magazzino = magazzino;
            m.categoria = articolo.categoria;
            const bool carico = tipo == QLatin1String("ca");
            const bool vendita = tipo == QLatin1String("sc") || (tipo == QLatin1String("sg") && !memorizzato);
            QString chiaveMovimento;
            s = registraMovimentoArticolo(ma, m, {1216, 1217}, &chiaveMovimento, std::nullopt, [&](RecMagazzino& a) {
                if (carico) {
                    if (quantita > 0)
                        a.ultimoprezzoacquisto = d.importi[i] / quantita;
                    if (data > a.dataultimoacquisto)
                        a.dataultimoacquisto = data;
                }
                if (vendita && data > a.dataultimavendita)
                    a.dataultimavendita = data;
                if (rilasciaImpegno && tipo == QLatin1String("sc"))
                    aggiungiQuantita(a.impegnato, -quantita);
                if (rilasciaOrdine && carico)
                    aggiungiQuantita(a.ordinato, -quantita);
            }, &movimenti, tenuto ? &articolo : nullptr);
            if (s != VmxOk)
                return s;
            d.movimenti[i] = chiaveMovimento;
            continue;
        }
        if (rilascia && memorizzato && d.tipo == 3 && !memorizzato->numeroconferma.isEmpty())
            continue;
        s = aggiornaArticolo(
            ma, chiave, {1216, 1217},
            [&](RecMagazzino& a) {
                if (regole.giacenza == Giacenza::Impegnato)
                    aggiungiQuantita(a.impegnato, quantita);
                else if (regole.giacenza == Giacenza::Ordinato)
                    aggiungiQuantita(a.ordinato, quantita);
            },
            true, tenuto ? &articolo : nullptr);
        if (s != VmxOk)
            return s;
    }
    return movimenti.chiudi();
}

RecDocumenti recordDocumento(const RegistrazioneDocumento& r, const QString& chiaveParte, const QString& codicemagazzino)
{
    const Documento& d = r.documento;
    const RegoleDocumento& regole = regoleDocumento(d.tipo);
    RecDocumenti rec;
    int k = 0;
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        if (d.codici[i].isEmpty())
            continue;
        const auto e = std::size_t(++k);
        rec.codicearticolo[e] = d.codici[i];
        rec.descrizione[e] = d.descrizioni[i];
        rec.quantita[e] = d.quantitarighe[i];
        rec.prezzo[e] = d.prezzi[i];
        rec.sconto1[e] = d.sconti1[i];
        rec.sconto2[e] = d.sconti2[i];
        rec.sconto3[e] = d.sconti3[i];
        rec.importo[e] = d.importi[i];
        rec.codiva[e] = d.codiciiva[i];
        rec.movimentomagazzino[e] = d.movimenti[i];
    }
    const std::int64_t numero = d.numero.trimmed().toLongLong();
    *campoNumeroDocumento(rec, regole.tipodocumento) = chiaveNumeroDocumento(regole, d.registro, numero);
    *campoDataDocumento(rec, regole.tipodocumento) = datainversa(d.data);
    rec.tipofattura = d.tipo == 9 ? 1 : 0;
    const bool parte = !chiaveParte.isEmpty();
    rec.cliente = chiaveParte;
    if (parte) {
        rec.agente1 = d.conto.agente1;
        rec.agente2 = d.conto.agente2;
        // The document's own treatment: the editor took it from the card.
        rec.regimeiva = d.regimeiva;
        rec.codivacliente = d.codivacliente;
    }
    const QString dataordine = dataNonInserita(d.riferimentodata, mascheraData(contesto().sessione.annolavoro))
                                   ? QString()
                                   : datainversa(d.riferimentodata);
    rec.dataordine = dataordine.isEmpty() ? QStringLiteral("      ") : dataordine;
    rec.numeroordine = d.riferimentonumero;
    rec.spesetrasporto = d.trasporto.toDouble();
    rec.speseimballo = d.imballo.toDouble();
    rec.spesevarie = d.varie.toDouble();
    rec.spesebollo = d.bollo.toDouble();
    rec.scontocassa = r.scontocassa;
    rec.valutaestera = r.estera ? 1 : 0;
    rec.cambio = r.estera ? r.cambio : 0;
    rec.siglavaluta = r.siglavaluta;
    rec.codicemagazzino = codicemagazzino;
    rec.registro = d.registro;
    rec.condizionepagamento = d.condizionepagamento;
    rec.riganote = d.riganote;
    rec.totalemerce = totaleMerce(d).toDouble();
    rec.destinazione = std::int16_t(d.destinazione);
    for (std::size_t s = 0; s < 25; ++s) {
        rec.riepilogocodiva[s] = d.codiciivaslot[s];
        rec.riepilogoaliquota[s] = d.aliquoteslot[s].toDouble();
        rec.riepilogoimponibile[s] = d.imponibilislot[s].toDouble();
        rec.riepilogoimportoiva[s] = d.impostaslot[s].toDouble();
    }
    scriviSpedizione(d.spedizione, d.tipo, rec);
    return rec;
}

int registradocumentoxx(const RecDocumenti& documento, QString& chiave, std::array<int, 3> posizioni)
{
    aprixx();
    if (contesto().archivi.statoarchivio != VmxOk)
        return contesto().archivi.statoarchivio;
    const Archivio<RecDocumenti> xx = Archivio<RecDocumenti>::inUso();
    const int s = registranumerato({kXx, xx.numero(), posizioni[0], posizioni[1], posizioni[2]}, xx.handle(),
                                   documento, chiave);
    chiudixx();
    return s;
}

int rileggidocumento(const QString& chiave, RecDocumenti& letto)
{
    aprixx();
    int s = contesto().archivi.statoarchivio;
    if (s == VmxOk) {
        Letto<RecDocumenti> l = leggiDocumento(Archivio<RecDocumenti>::inUso(), chiave, 1569);
        s = l.stato;
        letto = std::move(l.record);
        chiudixx();
    }
    return s;
}

int riscrividocumento(const QString& chiave, const RecDocumenti& documento, int posizione)
{
    aprixx();
    int s = contesto().archivi.statoarchivio;
    if (s == VmxOk) {
        s = Archivio<RecDocumenti>::inUso().scrivi(chiave, documento, posizione);
        chiudixx();
    }
    return s;
}

Money inValutaNazionale(Money importo, double cambio, Edition edizione)
{
    return perCambio(importo, cambio, profiloEdizione(edizione).daValutaEstera);
}

void convertiRighe(Documento& d, double cambio, Edition edizione)
{
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        if (d.prezzi[i] != 0)
            d.prezzi[i] = inValutaNazionale(Money::fromDouble(d.prezzi[i]), cambio, edizione).toDouble();
        if (d.importi[i] != 0)
            d.importi[i] = inValutaNazionale(Money::fromDouble(d.importi[i]), cambio, edizione).toDouble();
    }
}

Totali calcolaestero(Documento& d, double cambio, const RegoleTotali& regole, bool bolloNazionale)
{
    for (Money* spesa : {&d.trasporto, &d.imballo, &d.varie, &d.bollo})
        if (spesa != &d.bollo || !bolloNazionale)
            *spesa = inValutaNazionale(*spesa, cambio, regole.edizione);
    RegoleTotali nazionale = regole;
    nazionale.estera = false;
    Totali t = calcola1(d, nazionale);
    t.totaleimponibile = roundMoney(t.totaleimponibile, profiloEdizione(regole.edizione).imponibileConvertito);
    t.totaledocumento = t.totaleimponibile + t.totaleiva;
    return t;
}

namespace {

// A home amount in the document's currency, to its cent.
Money inValutaDelDocumento(Money importo, double cambio)
{
    return cambio == 0 ? Money() : divideRound(importo, Money::fromDouble(cambio), Rounding::CentHalfUp);
}

}  // namespace

void scriviBolloNazionale(Money bollo, double cambio, RecDocumenti& rec)
{
    rec.campo79 = bollo.toDouble();
    rec.spesebollo = inValutaDelDocumento(bollo, cambio).toDouble();
}

Money bolloInValutaNazionale(const RecDocumenti& rec, Edition edizione)
{
    if (rec.campo79 != 0)
        return Money::fromDouble(rec.campo79);
    return inValutaNazionale(Money::fromDouble(rec.spesebollo), rec.cambio, edizione);
}

namespace {

// The document's total as the stamp-duty scale weighs it: a foreign
// document's in the home currency, its duty (a home amount) unconverted.
Money totalePerBollo(Documento& d, const RegistrazioneDocumento& r)
{
    if (!r.estera)
        return calcola1(d, r.totali).totaledocumento;
    Documento c = d;
    convertiRighe(c, r.cambio, r.totali.edizione);
    return calcolaestero(c, r.cambio, r.totali, true).totaledocumento;
}

// The other stages of the transaction, and its summary marks, stay as stored.
void tieniStadi(const RecDocumenti& memorizzato, int tipo, RecDocumenti& rec)
{
    RecDocumenti m = memorizzato;
    const int proprio = regoleDocumento(tipo).tipodocumento;
    for (int indice = 1; indice <= 12; ++indice)
        if (indice != proprio) {
            *campoNumeroDocumento(rec, indice) = *campoNumeroDocumento(m, indice);
            *campoDataDocumento(rec, indice) = *campoDataDocumento(m, indice);
        }
    rec.riffatturariepilogativa = m.riffatturariepilogativa;
    rec.rifbollariepilogativa = m.rifbollariepilogativa;
    rec.bollariepilogativa = m.bollariepilogativa;
}

struct Passo : PassoNumerato {
    const CondizioneDocumento* condizione = nullptr;  // an invoice's, read once
    QString chiave;
    std::int64_t numero = 0;
};

int scriviDocumento(RegistrazioneDocumento& r, bool cercaLibero, Passo& p, const RevisioneInDocumento* revisione)
{
    Documento& d = r.documento;
    const RegoleDocumento& regole = regoleDocumento(d.tipo);
    const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
    const bool riscrivi = revisione && !revisione->chiave.isEmpty();
    int s = riscrivi ? int(VmxOk) : pr.bloccaPerAggiornare(kXx, 1210, QStringLiteral("il progressivo \"xx\""));
    if (s != VmxOk)
        return s;
    ContiTenuti tenuti;
    if (revisione && revisione->togli) {
        s = revisione->togli(tenuti);
        if (s != VmxOk)
            return s;
    }
    std::int64_t numero = d.numero.trimmed().toLongLong();
    if (!riscrivi) {
        const std::int64_t scritto = numero;
        s = numeroSottoBlocco(d.tipo, d.registro, numero, cercaLibero, p);
        if (s != VmxOk)
            return s;
        if (numero != scritto)
            d.numero = QString::number(numero);
    }
    p.numero = numero;
    // The counterpart again: gone or changed in kind stops it.
    QString chiaveParte;
    if (!d.nomeparte.isEmpty()) {
        const RicercaConto c = cercaParte(d.tipo, d.nomeparte);
        if (!c.accettata()) {
            segnalaletturafallita(c.trovata() ? VmxNotFound : c.stato, kArchivioPc, 1213,
                                  QStringLiteral("il conto \"%1\"").arg(d.nomeparte));
            return c.trovata() ? VmxNotFound : c.stato;
        }
        d.conto = c.voce;
        chiaveParte = c.chiave;
    } else {
        azzeracliente(d);
    }
    // The stamp duty from the scale, twice: the second on the new total. A
    // foreign document's duty is a home amount: the scale weighs the home
    // total and the duty is posted as it is, never converted at the rate.
    bool bolloNazionale = false;
    if (d.tipo != kTipoNotaCredito && d.tipo != kTipoCorrispettivo && d.conto.addebitobollo == 1 && d.bollo == Money()) {
        d.bollo = bolloDaScala(totalePerBollo(d, r), parametri(), d.bollo);
        d.bollo = bolloDaScala(totalePerBollo(d, r), parametri(), d.bollo);
        bolloNazionale = r.estera && !d.bollo.isZero();
        const Totali t = calcola1(d, r.totali);
        if (speseFuoriTotale(d, r.totali, t.totalescontato)) {
            p.rifiuto = rifiuto(messaggioSpese(), 1, CampoDocumento::Spesa);
            return -1;
        }
    }
    Totali t = regole.scritture == Scritture::Corrispettivi ? ripartizioneCorrispettivo(d, r.totali)
                                                            : calcola1(d, r.totali);
    // A foreign document: the record keeps the foreign amounts; from here on
    // everything else takes the home ones.
    std::optional<Documento> estero;
    const Money bolloCasa = d.bollo;
    if (r.estera) {
        estero = d;
        if (bolloNazionale) {
            // The record's own breakdown takes the duty in its currency.
            estero->bollo = inValutaDelDocumento(bolloCasa, r.cambio);
            calcola1(*estero, r.totali);
        }
        convertiRighe(d, r.cambio, r.totali.edizione);
        t = calcolaestero(d, r.cambio, r.totali, bolloNazionale);
    }
    const QString magazzino = revisione && !revisione->magazzino.isEmpty() ? revisione->magazzino
                                                                            : contesto().sessione.codicemagazzino;
    // The commissions of mode 2 take the percentages the stock movements read,
    // when they read the warehouse the commissions use.
    std::vector<double> percentuali;
    s = movimentaMagazzino(d, chiaveParte, d.conto, parametri().resonotacredito == 1, p.rifiuto,
                           riscrivi ? revisione->memorizzato : nullptr, revisione ? revisione->ma : 0, false, magazzino,
                           magazzino == contesto().sessione.codicemagazzino ? &percentuali : nullptr);
    if (s != VmxOk)
        return s;
    // The postings through the sales engine, in this unit.
    EsitoVendita vendita;
    Provvigioni provvigioni;
    if (regole.scritture != Scritture::Nessuna) {
        static const CondizioneDocumento nessuna;
        const FatturaDocumento f{d, t, r.totali.scontocassa, r.totali.edizione, chiaveParte, numero,
                                 p.condizione ? *p.condizione : nessuna, riscrivi};
        VenditaPronta pronta;
        const bool fattura = regole.scritture != Scritture::Corrispettivi;
        if (fattura)
            s = fatturaPronta(f, pronta);
        else
            pronta = corrispettivoPronto(d, numero);
        if (s != VmxOk)
            return s;
        // Kept due dates: none asked (the schedule still gives the bank receipts).
        if (tenuti.scadenze)
            pronta.scadenze.tipo = Scadenze::Nessuna;
        PassiVendita passi;
        passi.presoComeConflitto = true;
        s = scriviVenditaPronta(pronta, passi, p.conflitto, vendita);
        if (s == VmxOk && fattura)
            s = scriviDatiFattura(f, provvigioni, !tenuti.provvigioni, &percentuali);
        if (s != VmxOk)
            return s;
    }
    // A foreign record: its commissions in the foreign currency, the movement
    // keys of its lines; inserted once, as the insert, re-read and rewrite leave it.
    if (estero) {
        estero->movimenti = d.movimenti;
        d = std::move(*estero);
        // The articles' percentages as the home calculation just read them.
        const std::vector<double> lette = std::move(provvigioni.percentuali);
        if (!tenuti.provvigioni)
            s = calcolaProvvigioni(d, d.conto, false, provvigioni, kPosizioniProvvigioni, &lette);
        if (s != VmxOk)
            return s;
    }
    RecDocumenti rec = recordDocumento(r, chiaveParte, magazzino);
    if (bolloNazionale)
        scriviBolloNazionale(bolloCasa, r.cambio, rec);
    rec.numeroregistrazione = vendita.numeroregistrazione;
    rec.provvigioneagente1 = provvigioni.agente1.toDouble();
    rec.provvigioneagente2 = provvigioni.agente2.toDouble();
    // Kept commissions: the record keeps those it stored.
    if (tenuti.provvigioni && revisione && revisione->memorizzato) {
        rec.provvigioneagente1 = revisione->memorizzato->provvigioneagente1;
        rec.provvigioneagente2 = revisione->memorizzato->provvigioneagente2;
    }
    if (riscrivi) {
        if (revisione->memorizzato)
            tieniStadi(*revisione->memorizzato, d.tipo, rec);
        p.chiave = revisione->chiave;
        return riscrividocumento(p.chiave, rec);
    }
    s = registradocumentoxx(rec, p.chiave);
    if (s != VmxOk)
        return s;
    // The kind's counter, raised only; a receipt's the engine raised.
    if (regole.scritture == Scritture::Corrispettivi)
        return VmxOk;
    return alzaContatore(pr.handle(), chiaveContatoreDocumento(regole, d.registro), numero, datainversa(d.data), 1261,
                         1262);
}

}  // namespace

int alzaContatore(VmxHandle pr, const QString& nome, std::int64_t numero, const QString& data, int posLettura,
                  int posScrittura)
{
    const EsitoRiscrittura e = riscriviprogressivo(pr, nome, posLettura, posScrittura, true, [&](RecProgressivi& c) {
        if (numero <= c.numero)
            return false;
        c.numero = std::int32_t(numero);
        c.data = data;
        return true;
    });
    if (e == EsitoRiscrittura::Errore)
        return contesto().archivi.statoarchivio != VmxOk ? contesto().archivi.statoarchivio : int(VmxIoError);
    return VmxOk;
}

int numeroSottoBlocco(int tipo, const QString& registro, std::int64_t& numero, bool cercaLibero,
                      PassoNumerato& p)
{
    const VerificaNumero v = verificaNumero(tipo, registro, numero);
    if (v.esito == EsitoNumero::Errore)
        return v.stato;
    if (v.esito != EsitoNumero::Preso)
        return VmxOk;
    if (!cercaLibero) {
        p.conflitto = true;
        return -1;
    }
    std::int64_t libero = 0;
    if (const int s = primoNumeroLiberoSerie(tipo, registro, numero, libero); s != VmxOk)
        return s;
    if (libero > kMassimoNumeroDocumento) {
        p.oltre = true;
        return -1;
    }
    numero = libero;
    return VmxOk;
}

int unitaNumerata(const std::function<int(bool cercaLibero, PassoNumerato& passo)>& unita, RifiutoDocumento& f)
{
    bool cercaLibero = false;
    for (;;) {
        PassoNumerato p;
        const int s = inUnita([&] { return unita(cercaLibero, p); });
        if (p.conflitto) {
            if (!primoNumeroAccettato(QStringLiteral("documento"))) {
                f = {};
                f.rifiutato = true;
                f.beep = false;
                return -1;
            }
            cercaLibero = true;
            continue;
        }
        if (p.oltre) {
            f = rifiuto(QString(), -1, CampoDocumento::Numero);
            f.motivo = QStringLiteral("Nessun numero libero fino a 99999");
            return -1;
        }
        if (p.rifiuto.rifiutato) {
            f = p.rifiuto;
            return -1;
        }
        return s < 0 ? -1 : s;
    }
}

EsitoDocumento registraDocumento(const RegistrazioneDocumento& r, const std::function<void()>& frattanto,
                                 const RevisioneInDocumento* revisione)
{
    EsitoDocumento esito;
    esito.rifiuto = controllaDocumento(r);
    if (esito.rifiuto.rifiutato)
        return esito;
    const RegoleDocumento& regole = regoleDocumento(r.documento.tipo);
    // The payment condition once: one no longer registered is told once and
    // the invoice goes without due dates and bank receipts.
    CondizioneDocumento condizione;
    if (regole.scritture == Scritture::Fattura) {
        if (const int s = condizioneDocumento(r.documento.condizionepagamento, condizione); s != VmxOk) {
            esito.stato = s;
            return esito;
        }
    }
    if (frattanto)
        frattanto();
    Passo ultimo;
    const int s = unitaNumerata(
        [&](bool cercaLibero, PassoNumerato& passo) {
            RegistrazioneDocumento copia = r;
            // A receipt is never in a foreign currency; without the tick a rate is ignored.
            copia.estera = r.estera && r.documento.tipo != kTipoCorrispettivo;
            copia.totali.estera = copia.estera;
            if (!copia.estera)
                copia.cambio = 0;
            Passo p;
            p.condizione = &condizione;
            const int esito = scriviDocumento(copia, cercaLibero, p, revisione);
            passo = p;
            ultimo = p;
            return esito;
        },
        esito.rifiuto);
    esito.stato = s;
    if (s == 0) {
        esito.chiave = ultimo.chiave;
        esito.numero = ultimo.numero;
        esito.spedizione = spedizioneStampa(r.documento.spedizione, r.documento.tipo);
    }
    return esito;
}

}  // namespace lumera
