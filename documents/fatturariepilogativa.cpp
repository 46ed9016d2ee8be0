#include "documents/fatturariepilogativa.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/keys.h"
#include "documents/riepilogo.h"
#include "documents/righe.h"
#include "documents/scritturedocumento.h"
#include "duedates/duedates.h"
#include "warehouse/articles.h"

#include <algorithm>
#include <set>

namespace lumera {
namespace {

constexpr int kTipoFattura = 8;  // "Fattura immediata": the series 6, 9 and the sales register
constexpr int kPosizioneScansione = 1601, kPosizioneNota = 1690, kPosizioneMarca = 1691;

const QStringList& campiBolla()
{
    static const QStringList c{QStringLiteral("cliente"), QStringLiteral("numerobollavendita"),
                               QStringLiteral("numerofattura"), QStringLiteral("valutaestera"),
                               QStringLiteral("databollavendita")};
    return c;
}

bool provvigioneDaArticoli(const RecPianoConti& c)
{
    return (c.tipoprovvigione1 == 2 && !c.agente1.isEmpty()) || (c.tipoprovvigione2 == 2 && !c.agente2.isEmpty());
}

struct Passo {
    QString chiave;
    std::int64_t numero = 0;
    QString numeroregistrazione;
};

int scriviFattura(FatturaRiepilogativa& f, bool cercaLibero, PassoNumerato& t, Passo& p)
{
    Documento& d = f.documento;
    RicercaConto c;
    int s = bloccoECliente(d, kTipoFattura, 1610, CampoDocumento::Nessuno, c, t);
    if (s != VmxOk)
        return s;
    d.destinazione = 0;

    // The notes after the lock: another workstation may have invoiced them.
    BolleDaFatturare bolle;
    s = raccogliBolle(c.chiave, datainversa(d.data), bolle);
    if (s != VmxOk)
        return s;
    std::vector<const RecDocumenti*> unione;
    for (const RecDocumenti& b : bolle.bolle)
        unione.push_back(&b);
    const UnioneRighe u = unisciRighe(d, unione, kUnioneFattura);
    if (u.troppeRighe) {
        t.rifiuto = rifiutoMessaggio(QString::fromUtf8(kUnioneFattura.messaggioTroppeRighe));
        return -1;
    }
    // The lines' revenue accounts from warehouse "01"; for commissions by
    // article, each article in the warehouse in use too.
    int mancante = 0;
    auto codiceMancante = [&](int stato) {
        if (mancante)
            t.rifiuto = rifiutoMessaggio(QStringLiteral("Il codice ") + d.codici[std::size_t(mancante)] +
                                         QStringLiteral(" non è registrato"));
        return stato;
    };
    if (s = codiceMancante(contropartiteDaMagazzino(d, 1608, mancante)); s != VmxOk)
        return s;
    const QString magazzino = contesto().sessione.codicemagazzino;
    if (provvigioneDaArticoli(c.voce) &&
        (s = codiceMancante(perArticoloDelleRighe(d, magazzino, 1608, mancante))) != VmxOk)
        return s;

    const RegoleTotali regole = regoleCliente(f.totali, c.voce);
    Totali tot = calcola1(d, regole);
    if (tot.totaledocumento.isZero()) {
        t.rifiuto = rifiutoMessaggio(QStringLiteral("Il totale fattura è uguale a zero"), QStringLiteral("Lumera"));
        return -1;
    }
    std::int64_t numero = d.numero.trimmed().toLongLong();
    s = numeroSottoBlocco(kTipoFattura, d.registro, numero, cercaLibero, t);
    if (s != VmxOk)
        return s;
    d.numero = QString::number(numero);
    p.numero = numero;
    bolloDalCliente(d, regole, c.voce, tot);
    if (RifiutoDocumento r = controllaCodiciESpese(d, regole, tot); r.rifiutato) {
        t.rifiuto = r;
        return -1;
    }
    int primaRiga = 0;
    if (!haContropartite(d, primaRiga)) {
        t.rifiuto = rifiutoMessaggio(QStringLiteral("Nessun articolo del documento ha il conto di contropartita"));
        return -1;
    }

    // The postings of an invoice, the customer's own payment condition.
    CondizioneDocumento condizione;
    if (!d.condizionepagamento.isEmpty()) {
        const CondizioneLetta letta = leggicondizione(d.condizionepagamento);
        if (letta.stato == VmxOk)
            condizione.condizione = letta.condizione;
        else if (letta.stato != VmxNotFound)
            return letta.stato;
    }
    FatturaDocumento fattura{d, tot, regole.scontocassa, regole.edizione, c.chiave, numero, condizione};
    fattura.riepilogativa = true;
    Provvigioni provvigioni;
    if (s = postaFattura(fattura, t.conflitto, p.numeroregistrazione, provvigioni); s != VmxOk)
        return s;

    // The invoice's record: its lines, no stock, no shipping, no note line.
    RegistrazioneDocumento r{d, regole, c.voce.scontocassa, QString(), false, 0};
    RecDocumenti rec = recordDocumento(r, c.chiave, magazzino);
    rec.tipofattura = 2;
    rec.numeroregistrazione = p.numeroregistrazione;
    rec.provvigioneagente1 = provvigioni.agente1.toDouble();
    rec.provvigioneagente2 = provvigioni.agente2.toDouble();
    rec.totalemerce = tot.totalemerce.toDouble();
    rec.dataordine.clear();
    rec.numeroordine.clear();
    rec.porto = rec.trasportoamezzo = rec.numerocolli = 0;
    rec.pesonetto = rec.pesolordo = 0;
    for (QString* testo : {&rec.nomevettore, &rec.indirizzovettore, &rec.aspettoesteriore, &rec.causaletrasporto,
                           &rec.datatrasporto, &rec.oratrasporto, &rec.riganote})
        testo->clear();
    if (s = registradocumentoxx(rec, p.chiave, {1610, 1611, 1612}); s != VmxOk)
        return s;

    const QString data = datainversa(d.data);
    if (s = alzaContatore(QStringLiteral("fv") + d.registro, numero, data, 1661, 1662); s != VmxOk)
        return s;
    // The notes invoiced: three fields, the rest as stored.
    const QString chiaveFattura = numeroConRegistro(d.registro, numero);
    return marcaSorgenti(
        bolle.chiavi, bolle.bolle,
        [&](RecDocumenti& r) {
            r.numerofattura = QStringLiteral("riep.");
            r.datafattura = data;
            r.riffatturariepilogativa = chiaveFattura;
        },
        kPosizioneMarca);
}

}  // namespace

ElencoClientiBolle clientiConBolle()
{
    ElencoClientiBolle e;
    ArchivioProprio<RecDocumenti> xx;
    int s = xx.apri(kPosizioneScansione);
    if (s != VmxOk) {
        e.stato = s;
        return e;
    }
    const VmxHandle pc = archivioPianoConti();
    std::set<QString> visti;  // customer keys already looked at
    std::set<QString> nomi;
    s = vmxLeggiCampi(xx.handle(), 26, QString(), campiBolla(), [&](const VmxCampiLetti& r) {
        if (!bollaDaFatturare(r.text(1), r.text(2), int(r.number(3))))
            return true;
        const QString cliente = r.text(0);
        if (!visti.insert(cliente).second)
            return true;
        RecPianoConti conto;
        if (cliente.isEmpty() || leggiConto(cliente, 0, conto, pc) != VmxOk)
            return true;
        if (nomi.insert(conto.descrizione).second)
            e.nomi << conto.descrizione;
        return true;
    });
    if (s != VmxOk && s != VmxNotFound)
        e.stato = controlla(s, Operazione::lettura, kArchivioXx, kPosizioneScansione);
    return e;
}

std::int64_t numeroFatturaProposto(const QString& registro)
{
    RecProgressivi letto;
    if (leggiprogressivo(QStringLiteral("fv") + registro, kPosizioneContatoreFattura, letto) != VmxOk)
        return 0;
    return std::int64_t(letto.numero) + 1;
}

bool numeroFatturaLibero(const QString& registro, std::int64_t numero)
{
    return verificaNumero(kTipoFattura, registro, numero).accettato();
}

int raccogliBolle(const QString& chiaveCliente, const QString& data, BolleDaFatturare& r)
{
    r = {};
    ArchivioProprio<RecDocumenti> xx;
    int s = xx.apri(kPosizioneNota);
    if (s != VmxOk)
        return s;
    s = vmxLeggiCampi(xx.handle(), 26, chiaveCliente, campiBolla(), [&](const VmxCampiLetti& c) {
        if (c.text(0) != chiaveCliente)
            return false;
        if (bollaDaFatturare(c.text(1), c.text(2), int(c.number(3))) && c.text(4) <= data)
            r.chiavi.push_back(c.primaryKey());
        return true;
    });
    if (s != VmxOk && s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioXx, kPosizioneNota);
    // Primary-key order: the order of a scan of the whole archive.
    std::sort(r.chiavi.begin(), r.chiavi.end());
    r.bolle.resize(r.chiavi.size());
    for (std::size_t i = 0; i < r.chiavi.size(); ++i)
        if (const int letto = xx.leggiIn(r.chiavi[i], r.bolle[i], kPosizioneNota); letto != VmxOk)
            return letto;
    return VmxOk;
}

EsitoFattura registraFatturaRiepilogativa(const FatturaRiepilogativa& f, const std::function<void()>& frattanto)
{
    EsitoFattura esito;
    const Documento& d = f.documento;
    const std::int64_t numero = d.numero.trimmed().toLongLong();
    auto rifiuta = [&](const RifiutoDocumento& r) {
        esito.rifiuto = r;
        mostraRifiuto(r);
        return esito;
    };
    if (d.nomeparte.isEmpty() || numero <= 0 || dataNonInserita(d.data))
        return rifiuta(rifiutoBeep(CampoDocumento::Nessuno));
    if (numero > kMassimoNumeroDocumento)
        return rifiuta(rifiutoBeep(CampoDocumento::Numero));
    const int registro = d.registro.trimmed().toInt();
    if (registro > 9) {
        esito.alRegistro = true;
        return rifiuta(rifiutoBeep(CampoDocumento::Nessuno));
    }
    if (frattanto)
        frattanto();
    FatturaRiepilogativa copia;
    Passo p;
    const int s = unitaConNumero(
        [&](bool cercaLibero, PassoNumerato& t) {
            copia = f;
            copia.documento.tipo = kTipoFattura;
            copia.documento.registro = QString::number(std::max(registro, 1));
            p = {};
            return scriviFattura(copia, cercaLibero, t, p);
        },
        esito.rifiuto);
    esito.stato = s;
    if (s == VmxOk) {
        esito.chiave = p.chiave;
        esito.numero = p.numero;
        esito.numeroregistrazione = p.numeroregistrazione;
        esito.stampa.chiavedocumento = p.chiave;
        esito.stampa.stampatipo = QStringLiteral("fv");
    }
    return esito;
}

}  // namespace lumera
