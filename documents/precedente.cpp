#include "documents/precedente.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/revisione.h"
#include "documents/scritturedocumento.h"
#include "ledger/chart.h"


namespace lumera {
namespace {

const QString kErrore = QStringLiteral("Errore");

// A previous kind names the editor's kind: its caption, code, party label
// and the later stages that mean it went on are that row's.
TipoPrecedente precedente(int opzione, int tipo, std::array<int, 5> successivi)
{
    const RegoleDocumento& r = regoleDocumento(tipo);
    return {.opzione = opzione,
            .didascalia = r.didascalia,
            .codice = r.codice,
            .tipo = tipo,
            .successivi = successivi,
            .emesso = r.seguito,
            .parte = r.etichettaParte};
}

const TipoPrecedente& rigaPrecedente(int opzione)
{
    static const std::array<TipoPrecedente, kTipiPrecedenti + 1> righe = [] {
        std::array<TipoPrecedente, kTipiPrecedenti + 1> t = {
            precedente(0, 0, {0, 0, 0, 0, 0}),
            precedente(1, 1, {1, 2, 3, 4, 6}),
            precedente(2, 2, {2, 3, 4, 6, 0}),
            precedente(3, 3, {3, 4, 6, 0, 0}),
            precedente(4, 7, {1, 2, 4, 6, 0}),
            precedente(5, 4, {5, 0, 0, 0, 0}),
            precedente(6, 11, {7, 0, 0, 0, 0}),
        };
        // A pro-forma invoice went on only with a sale delivery note or an
        // invoice: an order confirmation or a pro-forma delivery note may
        // still follow it (it enables both), though either stops its
        // revision.
        t[4].emesso = {4, 6, 0, 0};
        return t;
    }();
    return righe[std::size_t(opzione)];
}

// A kind to issue takes the editor kind's counter as its code, the kind's
// code as its print type and the kind's shipping page; the two invoices
// have captions of their own.
TipoSuccessivo successivo(int opzione, int tipo, bool causaleVendita, std::array<int, 4> seguito,
                          const char* didascalia = nullptr)
{
    const RegoleDocumento& r = regoleDocumento(tipo);
    return {.opzione = opzione,
            .didascalia = didascalia ? didascalia : r.didascalia,
            .codice = r.contatore,
            .stampa = r.codice,
            .tipo = tipo,
            .spedizione = r.spedizione,
            .causaleVendita = causaleVendita,
            .seguito = seguito};
}

const TipoSuccessivo& rigaSuccessivo(int opzione)
{
    // `seguito`: the kind's own stage and those after it.
    static const std::array<TipoSuccessivo, kTipiSuccessivi + 1> righe = {
        successivo(0, 0, false, {0, 0, 0, 0}),
        successivo(1, 2, false, {2, 3, 4, 6}),
        successivo(2, 3, false, {3, 4, 6, 0}),
        // A pro-forma invoice may be issued again: its number and date replace the old ones.
        successivo(3, 7, false, {0, 0, 0, 0}),
        successivo(4, 4, true, {4, 6, 0, 0}),
        successivo(5, 8, false, {6, 0, 0, 0}, "Fattura differita"),
        successivo(6, 9, true, {6, 0, 0, 0}, "Fattura accompagn."),
        successivo(7, 12, false, {11, 0, 0, 0}),
    };
    return righe[std::size_t(opzione)];
}

bool fattura(const TipoSuccessivo& t) { return regoleDocumento(t.tipo).scritture == Scritture::Fattura; }

// Whether any of the stage indexes holds a number ("riep." counts).
bool qualcheStadio(const RecDocumenti& rec, const std::array<int, 4>& indici)
{
    RecDocumenti copia = rec;
    for (int indice : indici)
        if (indice > 0 && !campoNumeroDocumento(copia, indice)->isEmpty())
            return true;
    return false;
}

RifiutoDocumento rifiuto(const QString& testo, CampoDocumento campo = CampoDocumento::Nessuno)
{
    RifiutoDocumento r;
    r.rifiutato = true;
    r.testo = testo;
    r.titolo = testo.isEmpty() ? QString() : kErrore;
    r.campo = campo;
    return r;
}

const QString& nonEmettibile()
{
    static const QString m = QStringLiteral("Non è possibile emettere il documento selezionato");
    return m;
}

std::int64_t valore(const QString& testo) { return testo.trimmed().toLongLong(); }

// The record as found: refused when it went on, its counterpart looked up.
Precedente esamina(int precedente, int stato, const QString& chiave, const RecDocumenti& rec)
{
    Precedente p;
    p.stato = stato;
    if (stato != VmxOk) {
        p.esito = EsitoPrecedente::NonTrovato;
        return p;
    }
    p.chiave = chiave;
    p.record = rec;
    const TipoPrecedente& t = tipoPrecedente(precedente);
    if (qualcheStadio(rec, t.emesso)) {
        p.esito = EsitoPrecedente::GiaEmesso;
        return p;
    }
    p.registro = rec.registro;
    RecPianoConti parte;
    if (leggiConto(rec.cliente, 0, parte) != VmxOk) {
        p.esito = EsitoPrecedente::SenzaParte;
        return p;
    }
    p.nomeParte = parte.descrizione.left(23);
    RecDocumenti copia = rec;
    const QString* data = campoDataDocumento(copia, regoleDocumento(t.tipo).tipodocumento);
    p.data = data && !data->trimmed().isEmpty() ? mostradata(*data) : QString();
    p.esito = EsitoPrecedente::Trovato;
    return p;
}

}  // namespace

const TipoPrecedente& tipoPrecedente(int opzione)
{
    return rigaPrecedente(opzione >= 1 && opzione <= kTipiPrecedenti ? opzione : 0);
}

const TipoSuccessivo& tipoSuccessivo(int opzione)
{
    return rigaSuccessivo(opzione >= 1 && opzione <= kTipiSuccessivi ? opzione : 0);
}

int opzionePrecedente(const QString& codice)
{
    for (int n = 1; n <= kTipiPrecedenti; ++n)
        if (codice == QLatin1String(rigaPrecedente(n).codice))
            return n;
    return 0;
}

bool segue(int precedente, int successivo)
{
    if (successivo < 1)
        return false;
    for (int s : tipoPrecedente(precedente).successivi)
        if (s == successivo)
            return true;
    return false;
}

// ---- Lookup ----------------------------------------------------------------------

Precedente cercaPrecedente(int precedente, const QString& numeroTesto)
{
    const std::int64_t numero = valore(numeroTesto);
    const TipoPrecedente& t = tipoPrecedente(precedente);
    if (numero == 0 || t.tipo == 0)
        return {};
    const DocumentoTrovato d = leggirevisione(t.tipo, chiaveNumeroDocumento(regoleDocumento(t.tipo), {}, numero));
    return esamina(precedente, d.stato, d.chiave, d.record);
}

Precedente precedenteDaChiave(int precedente, const QString& chiave)
{
    RecDocumenti rec;
    QString trovata;
    const int s = chiave.isEmpty() ? int(VmxNotFound) : leggidocumento(chiave, 0, rec, &trovata);
    return esamina(precedente, s, trovata, rec);
}

void avvisaPrecedente(const Precedente& p)
{
    QString testo;
    switch (p.esito) {
    case EsitoPrecedente::Niente:
    case EsitoPrecedente::Trovato:
        return;
    case EsitoPrecedente::NonTrovato:
        rifiutoConMotivo(QStringLiteral("Documento non trovato"));
        return;
    case EsitoPrecedente::GiaEmesso:
        testo = QStringLiteral("Documento successivo già emesso");
        break;
    case EsitoPrecedente::SenzaParte:
        testo = QStringLiteral("Non è stato trovato il cliente/forn. corrispondente nel piano dei conti");
        break;
    }
    ui().beep();
    ui().message(testo, kErrore, Icon::Exclamation);
}

void spedizioneDalPrecedente(const RecDocumenti& rec, DatiSpedizione& s, QString& riganote)
{
    if (rec.trasportoamezzo >= 1 && rec.trasportoamezzo <= 3)
        s.trasportoamezzo = rec.trasportoamezzo;
    if (rec.porto == 1 || rec.porto == 2)
        s.porto = rec.porto;
    auto seNonVuoto = [](QString& box, const QString& v) {
        if (!v.isEmpty())
            box = v;
    };
    seNonVuoto(s.nomevettore, rec.nomevettore);
    seNonVuoto(s.indirizzovettore, rec.indirizzovettore);
    seNonVuoto(s.aspettoesteriore, rec.aspettoesteriore);
    seNonVuoto(s.causaletrasporto, rec.causaletrasporto);
    seNonVuoto(s.oratrasporto, rec.oratrasporto);
    seNonVuoto(riganote, rec.riganote);
    if (!rec.datatrasporto.trimmed().isEmpty())
        s.datatrasporto = mostradata(rec.datatrasporto);
    s.colli = rec.numerocolli;
    s.pesonetto = rec.pesonetto;
    s.pesolordo = rec.pesolordo;
}

// ---- The number ----------------------------------------------------------------------

std::optional<std::int64_t> propostaSuccessivo(int successivo, const QString& registro)
{
    const TipoSuccessivo& t = tipoSuccessivo(successivo);
    if (t.tipo == 0)
        return std::nullopt;
    Documento d;
    d.tipo = t.tipo;
    entraNumero(d, registro);
    return propostaNumero(d);
}

VerificaNumero verificaSuccessivo(int successivo, const QString& registro, std::int64_t numero)
{
    const TipoSuccessivo& t = tipoSuccessivo(successivo);
    if (t.tipo == 0)
        return {};
    return verificaNumero(t.tipo, registro, numero);
}

// ---- "&Registra" ------------------------------------------------------------------------

RifiutoDocumento controllaEmissione(const EmissioneDaPrecedente& e)
{
    if (valore(e.numero) > kMassimoNumeroDocumento) {
        RifiutoDocumento f = rifiuto(QString(), CampoDocumento::Numero);
        f.motivo = QStringLiteral("Il numero del documento non può essere maggiore di 99999");
        return f;
    }
    if (!dataNonInserita(e.data) && !dataValida(e.data, contesto().sessione.annolavoro))
        return rifiuto(QStringLiteral("La data inserita non è valida"), CampoDocumento::Data);
    if (!segue(e.precedente, e.successivo))
        return rifiuto(QStringLiteral("Non è stato scelto il documento"));
    if (valore(e.numeroPrecedente) == 0 || valore(e.numero) == 0)
        return rifiuto(QStringLiteral("Non è stato inserito il numero del documento"));
    if (dataNonInserita(e.data))
        return rifiuto(QStringLiteral("Non è stata inserita la data del documento"));
    return {};
}

RifiutoDocumento controllaPrecedente(int successivo, const RecDocumenti& rec)
{
    const TipoSuccessivo& t = tipoSuccessivo(successivo);
    if (contesto().sessione.codicemagazzino != rec.codicemagazzino)
        return rifiuto(QStringLiteral("Il documento precedente è stato emesso da un magazzino diverso dall'attuale"));
    if (fattura(t)) {
        Money totale;
        for (double v : rec.riepilogoimponibile)
            totale += Money::fromDouble(v);
        if (totale.isZero())
            return rifiuto(QStringLiteral("Il documento precedente ha per importo totale zero"));
    }
    if (qualcheStadio(rec, t.seguito))
        return rifiuto(nonEmettibile());
    return {};
}

void copiaspedizione(const EmissioneDaPrecedente& e, RecDocumenti& rec)
{
    const std::int16_t mezzo = rec.trasportoamezzo, porto = rec.porto;
    scriviSpedizione(e.spedizione, rec);
    if (e.spedizione.trasportoamezzo == 0)
        rec.trasportoamezzo = mezzo;
    if (e.spedizione.porto == 0)
        rec.porto = porto;
    rec.riganote = e.riganote;
}

namespace {

struct Passo : PassoNumerato {
    const Precedente* letto = nullptr;  // as the checks read it
    const CondizioneDocumento* condizione = nullptr;
    std::int64_t numero = 0;
    QString numeroregistrazione;
    RecDocumenti scritto;
};

int emetti(const EmissioneDaPrecedente& e, bool cercaLibero, Passo& p)
{
    const TipoSuccessivo& t = tipoSuccessivo(e.successivo);
    const RegoleDocumento& regole = regoleDocumento(t.tipo);
    const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
    int s = pr.bloccaPerAggiornare(QStringLiteral("xx"), 1410, QStringLiteral("il progressivo \"xx\""));
    if (s != VmxOk)
        return s;
    // The previous document again, under the lock: gone, renumbered or
    // carried on by another workstation since the checks.
    const QString& chiave = p.letto->chiave;
    RecDocumenti rec;
    s = leggidocumento(chiave, 0, rec);
    if (s != VmxOk && s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioXx, 1411);
    const RegoleDocumento& prima = regoleDocumento(tipoPrecedente(e.precedente).tipo);
    if (s == VmxNotFound ||
        *campoNumeroDocumento(rec, prima.tipodocumento) != chiaveNumeroDocumento(prima, {}, valore(e.numeroPrecedente)) ||
        qualcheStadio(rec, tipoPrecedente(e.precedente).emesso)) {
        p.rifiuto = rifiuto(nonEmettibile());
        return -1;
    }
    if (RifiutoDocumento r = controllaPrecedente(e.successivo, rec); r.rifiutato) {
        p.rifiuto = r;
        return -1;
    }
    // The number again in its series.
    std::int64_t numero = valore(e.numero);  // never 0: refused before
    s = numeroSottoBlocco(t.tipo, rec.registro, numero, cercaLibero, p);
    if (s != VmxOk)
        return s;
    p.numero = numero;

    RecPianoConti parte;
    if (!rec.cliente.isEmpty()) {
        s = leggiConto(rec.cliente, 1416, parte);
        if (s != VmxOk)
            return s;
    }
    Documento d = documentoDelRecord(rec, t.tipo);
    d.numero = QString::number(numero);
    d.data = e.data;
    d.conto = parte;
    const Edition edizione = contesto().sessione.edizione;
    const bool estera = rec.valutaestera == 1;
    // A foreign record keeps the commissions of its own amounts, as the
    // direct registration computes them (the "ag" rows take the home ones).
    Provvigioni provvigioniEstere;
    if (estera && fattura(t)) {
        s = calcolaProvvigioni(d, parte, false, provvigioniEstere);
        if (s != VmxOk)
            return s;
    }
    // Stock takes the home amounts; the record keeps its own.
    if (estera)
        convertiRighe(d, rec.cambio, edizione);

    Provvigioni provvigioni;
    if (fattura(t)) {
        EsitoFatturaMemorizzata f;
        s = registraFatturaMemorizzata({rec, t.tipo, numero, e.data, *p.condizione}, f);
        if (s < 0) {
            if (f.conflitto) {
                p.conflitto = true;
            } else if (!f.codiceMancante.isEmpty()) {
                p.rifiuto = rifiuto(QStringLiteral("Il codice ") + f.codiceMancante +
                                    QStringLiteral(" non è registrato"));
            } else if (f.senzaContropartite) {
                p.rifiuto = rifiuto(QStringLiteral("Nessun articolo del documento ha il conto di contropartita"));
            }
            return -1;
        }
        if (s != VmxOk)
            return s;
        p.numeroregistrazione = f.numeroregistrazione;
        provvigioni = f.provvigioni;
    }
    s = movimentaMagazzino(d, rec.cliente, parte, parametri().resonotacredito == 1, p.rifiuto, &rec, 0, true);
    if (s != VmxOk) {
        if (p.rifiuto.rifiutato)
            p.rifiuto = rifiuto(p.rifiuto.testo);
        return s;
    }

    RecDocumenti& w = p.scritto;
    copiadocumento(rec, w);
    for (int n = 1; n <= kRigheDocumento; ++n)
        w.movimentomagazzino[std::size_t(n)] = d.movimenti[std::size_t(n)];
    copiaspedizione(e, w);
    *campoNumeroDocumento(w, regole.tipodocumento) = chiaveNumeroDocumento(regole, w.registro, numero);
    *campoDataDocumento(w, regole.tipodocumento) = datainversa(e.data);
    if (fattura(t)) {
        w.numeroregistrazione = p.numeroregistrazione;
        const Provvigioni& memorizzate = estera ? provvigioniEstere : provvigioni;
        w.provvigioneagente1 = memorizzate.agente1.toDouble();
        w.provvigioneagente2 = memorizzate.agente2.toDouble();
        if (t.tipo == 9)
            w.tipofattura = 1;
    }
    s = riscrividocumento(chiave, w, 1411);
    if (s != VmxOk)
        return s;
    // The kind's counter, raised only.
    return alzaContatore(pr.handle(), chiaveContatoreDocumento(regole, w.registro), numero, datainversa(e.data), 1472,
                         1473);
}

}  // namespace

EsitoEmissione emettiDaPrecedente(const EmissioneDaPrecedente& richiesta, const std::function<void()>& frattanto)
{
    EsitoEmissione esito;
    EmissioneDaPrecedente e = richiesta;
    if (dataNonInserita(e.spedizione.datatrasporto))
        e.spedizione.datatrasporto.clear();
    esito.rifiuto = controllaEmissione(e);
    if (esito.rifiuto.rifiutato)
        return esito;
    const Precedente letto = cercaPrecedente(e.precedente, e.numeroPrecedente);
    if (letto.esito == EsitoPrecedente::NonTrovato || letto.esito == EsitoPrecedente::Niente) {
        esito.rifiuto = rifiuto(nonEmettibile());
        return esito;
    }
    // A record that went on from the previous document (to any kind): the
    // next stage would take its stock a second time.
    if (letto.esito == EsitoPrecedente::GiaEmesso) {
        esito.rifiuto = rifiuto(nonEmettibile());
        return esito;
    }
    esito.rifiuto = controllaPrecedente(e.successivo, letto.record);
    if (esito.rifiuto.rifiutato)
        return esito;
    const TipoSuccessivo& t = tipoSuccessivo(e.successivo);
    // An invoice's payment condition once: one gone is told once.
    CondizioneDocumento condizione;
    if (fattura(t)) {
        if (const int s = condizioneDocumento(letto.record.condizionepagamento, condizione); s != VmxOk) {
            esito.stato = s;
            return esito;
        }
    }
    if (frattanto)
        frattanto();
    Passo ultimo;
    esito.stato = unitaNumerata(
        [&](bool cercaLibero, PassoNumerato& passo) {
            Passo p;
            p.letto = &letto;
            p.condizione = &condizione;
            const int s = emetti(e, cercaLibero, p);
            passo = p;
            ultimo = p;
            return s;
        },
        esito.rifiuto);
    if (esito.stato != 0)
        return esito;
    esito.chiave = letto.chiave;
    esito.numero = ultimo.numero;
    esito.numeroregistrazione = ultimo.numeroregistrazione;
    ConsegnaStampa& c = esito.stampa;
    c.chiavedocumento = letto.chiave;
    c.stampatipo = QString::fromLatin1(t.stampa);
    c.stampaestera = ultimo.scritto.valutaestera == 1 ? 1 : 0;
    c.stampaanteprima = 0;
    c.spedizione = t.spedizione ? spedizioneStampa(e.spedizione) : Spedizione{};
    return esito;
}

}  // namespace lumera
