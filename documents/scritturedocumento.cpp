#include "documents/scritturedocumento.h"

#include "company/parameters.h"
#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/print.h"
#include "documents/righe.h"
#include "documents/tipidocumento.h"
#include "ledger/chart.h"
#include "warehouse/articles.h"

#include <algorithm>

namespace lumera {
namespace {

bool rigaArticolo(const Documento& d, std::size_t i)
{
    const QString& c = d.codici[i];
    return !c.isEmpty() && c != QLatin1String("*") && c != QLatin1String("**");
}

// The positions of one journal line: counter read, counter write, insert.
using Pos = PosizioniLinea;

// What an invoice and a credit note post differently, beside the engine's
// row (type, text, sides, the register's sign, the customer's open item).
struct RegoleScrittura {
    TipoVendita tipo;
    Pos parte, contropartita;
    int contoLetto;          // a summary account read again
    Pos spese[4];            // transport, packing, other charges, stamp duty
    Pos iva;
    Pos ricevuta = {0, 0, 0}, banca = {0, 0, 0};  // bank-receipt lines: the customer's, kRicevuteBancarie
    PosizioniRigaIva registro;
    PosizioniRigaIva esenzione = {1254, 1255, 1256};  // an exempt customer's lines
    bool ricevuteBancarie;   // "Ric. bancaria " lines for an "rb" condition
    int segno;               // turnover and commissions
    bool dataUltimaFattura;  // advanced by an invoice only
    int fatt, cliente[2];    // "fa" insert; the customer read and rewritten
    const char* aliquotaEsenzione = "";  // the rate an exemption line writes ("": the number's)
    // The commissions' status checks: the Lire edition's revision reports
    // at positions of its own, the Euro one at the editor's.
    PosizioniProvvigioni provvigioni = kPosizioniProvvigioni;
    PosizioniProvvigioni provvigioniLire = kPosizioniProvvigioni;
};

const RegoleScrittura kFatturaDocumento{
    .tipo = TipoVendita::Fattura,
    .parte = {1218, 1219, 1221},
    .contropartita = {1222, 1223, 1225},
    .contoLetto = 1224,
    .spese = {{1226, 1227, 1228}, {1229, 1230, 1231}, {1232, 1233, 1234}, {1235, 1236, 1237}},
    .iva = {1238, 1239, 1240},
    .ricevuta = {1242, 1243, 1245},
    .banca = {1246, 1247, 1249},
    .registro = {1251, 1252, 1253},
    .ricevuteBancarie = true,
    .segno = 1,
    .dataUltimaFattura = true,
    .fatt = 1257,
    .cliente = {1259, 1260},
};

const RegoleScrittura kNotaCreditoDocumento{
    .tipo = TipoVendita::NotaCredito,
    .parte = {1173, 1174, 1176},
    .contropartita = {1177, 1178, 1180},
    .contoLetto = 1179,
    .spese = {{1181, 1182, 1183}, {1184, 1185, 1186}, {1187, 1188, 1189}, {1190, 1191, 1192}},
    .iva = {1193, 1194, 1195},
    .registro = {1197, 1198, 1199},
    .ricevuteBancarie = false,
    .segno = -1,
    .dataUltimaFattura = false,
    .fatt = 1203,
    .cliente = {1204, 1205},
};

// The summary invoice: the invoice's path, reporting at its own positions.
const RegoleScrittura kFatturaRiepilogativa{
    .tipo = TipoVendita::Fattura,
    .parte = {1618, 1619, 1621},
    .contropartita = {1622, 1623, 1625},
    .contoLetto = 1624,
    .spese = {{1626, 1627, 1628}, {1629, 1630, 1631}, {1632, 1633, 1634}, {1635, 1636, 1637}},
    .iva = {1638, 1639, 1640},
    .ricevuta = {1642, 1643, 1645},
    .banca = {1646, 1647, 1649},
    .registro = {1651, 1652, 1653},
    .esenzione = {1654, 1655, 1656},
    .ricevuteBancarie = true,
    .segno = 1,
    .dataUltimaFattura = true,
    .fatt = 1657,
    .cliente = {1659, 1660},
    .aliquotaEsenzione = "0",
};

// The revision window's copies report at positions of their own.
const RegoleScrittura kFatturaRevisione{
    .tipo = TipoVendita::Fattura,
    .parte = {2505, 2506, 2508},
    .contropartita = {2509, 2510, 2512},
    .contoLetto = 2511,
    .spese = {{2513, 2514, 2515}, {2516, 2517, 2518}, {2519, 2520, 2521}, {2522, 2523, 2524}},
    .iva = {2525, 2526, 2527},
    .ricevuta = {2529, 2530, 2532},
    .banca = {2533, 2534, 2536},
    .registro = {2538, 2539, 2540},
    .ricevuteBancarie = true,
    .segno = 1,
    .dataUltimaFattura = true,
    .fatt = 2544,
    .cliente = {2545, 2546},
    .provvigioniLire = {2640, 2641, 2642},
};

const RegoleScrittura kNotaCreditoRevisione{
    .tipo = TipoVendita::NotaCredito,
    .parte = {2607, 2608, 2610},
    .contropartita = {2611, 2612, 2614},
    .contoLetto = 2613,
    .spese = {{2615, 2616, 2617}, {2618, 2619, 2620}, {2621, 2622, 2623}, {2624, 2625, 2626}},
    .iva = {2627, 2628, 2629},
    .registro = {2631, 2632, 2633},
    .ricevuteBancarie = false,
    .segno = -1,
    .dataUltimaFattura = false,
    .fatt = 2637,
    .cliente = {2638, 2639},
    .provvigioniLire = {2640, 2641, 2642},
};

const RegoleScrittura& regoleScrittura(const FatturaDocumento& f)
{
    if (f.riepilogativa)
        return kFatturaRiepilogativa;
    if (f.d.tipo == kTipoNotaCredito)
        return f.revisione ? kNotaCreditoRevisione : kNotaCreditoDocumento;
    return f.revisione ? kFatturaRevisione : kFatturaDocumento;
}

// One register line per slot of the breakdown not at 0.
void vociDegliSlot(const Documento& d, const PosizioniRigaIva& pos, std::vector<VoceRegistroIva>& voci)
{
    for (std::size_t s = 0; s < d.codiciivaslot.size(); ++s)
        if (!d.imponibilislot[s].isZero() || !d.impostaslot[s].isZero())
            voci.push_back({d.codiciivaslot[s], d.imponibilislot[s], d.impostaslot[s], d.aliquoteslot[s].toDouble(),
                            QString(), pos});
}

}  // namespace

std::vector<VoceRiepilogo> riepilogoContropartite(const Documento& d, const Totali& t, Money scontocassa,
                                                  Edition edizione)
{
    std::vector<VoceRiepilogo> voci;
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        const QString& conto = d.contropartite[i];
        if (conto.isEmpty())
            continue;
        auto it = std::find_if(voci.begin(), voci.end(), [&](const VoceRiepilogo& v) { return v.conto == conto; });
        if (it == voci.end())
            voci.push_back({conto, Money::fromDouble(d.importi[i])});
        else
            it->importo += Money::fromDouble(d.importi[i]);
    }
    if (voci.empty())
        return voci;
    const Money cento = Money::fromUnits(100);
    const Rounding taglio = profiloEdizione(edizione).troncato;
    Money somma;
    for (VoceRiepilogo& v : voci) {
        v.importo = multiplyDivideRound(v.importo, cento - scontocassa, 100, taglio);
        somma += v.importo;
    }
    voci.front().importo += t.totaledocumento - somma - t.totalespese - t.totaleiva - d.bollo;
    return voci;
}

bool haContropartite(const Documento& d, int& primaRigaArticolo)
{
    primaRigaArticolo = 0;
    for (int n = 1; n <= kRigheDocumento; ++n) {
        const auto i = std::size_t(n);
        if (!d.contropartite[i].isEmpty())
            return true;
        if (primaRigaArticolo == 0 && rigaArticolo(d, i))
            primaRigaArticolo = n;
    }
    return false;
}

Money provvigioneCliente(Money totalemerce, double percentuale, bool lire)
{
    const ArrotondamentiProvvigioni& r = profiloValuta(lire).provvigioni;
    return roundMoney(multiplyDivideRound(totalemerce, Money::fromDouble(percentuale), 100, r.prodotto), r.totale);
}

Money provvigioneArticoli(const std::vector<QuotaArticolo>& quote, bool lire)
{
    const ArrotondamentiProvvigioni& r = profiloValuta(lire).provvigioni;
    Money somma;
    for (const QuotaArticolo& q : quote)
        somma = roundMoney(somma + multiplyDivideRound(q.importo, Money::fromDouble(q.percentuale), 100, Rounding::Nearest),
                           r.somma);
    return roundMoney(somma, r.fine);
}

int calcolaProvvigioni(const Documento& d, const RecPianoConti& cliente, bool lire, Provvigioni& p,
                       const PosizioniProvvigioni& posizioni, const std::vector<double>* lette)
{
    p = {};
    const bool articoli = (cliente.tipoprovvigione1 == 2 && !cliente.agente1.isEmpty()) ||
                          (cliente.tipoprovvigione2 == 2 && !cliente.agente2.isEmpty());
    std::vector<QuotaArticolo> quote;
    std::size_t righe = 0;
    for (int n = 1; n <= kRigheDocumento; ++n)
        righe += rigaArticolo(d, std::size_t(n)) ? 1 : 0;
    if (articoli && lette && lette->size() == righe) {
        p.percentuali = *lette;
        std::size_t k = 0;
        for (int n = 1; n <= kRigheDocumento; ++n)
            if (rigaArticolo(d, std::size_t(n)))
                quote.push_back({p.percentuali[k++], Money::fromDouble(d.importi[std::size_t(n)])});
    } else if (articoli) {
        ArchivioAperto aperto;
        if (const int s = apriArchivioArticoli(aperto); s != VmxOk)
            return s;
        const Archivio<RecMagazzino> ma(aperto.h);
        const int posizione = cliente.tipoprovvigione1 == 2 && !cliente.agente1.isEmpty() ? posizioni.articoli1
                                                                                            : posizioni.articoli2;
        const QString magazzino = contesto().sessione.codicemagazzino;
        for (int n = 1; n <= kRigheDocumento; ++n) {
            const auto i = std::size_t(n);
            if (!rigaArticolo(d, i))
                continue;
            const Letto<RecMagazzino> a = leggiArticolo(ma, magazzino, d.codici[i], posizione);
            if (!a.trovato())
                return a.stato;
            quote.push_back({a.record.provvigione, Money::fromDouble(d.importi[i])});
            p.percentuali.push_back(a.record.provvigione);
        }
    }
    const Money merce = totaleMerce(d);
    auto una = [&](const QString& agente, int modo, double percentuale) {
        if (agente.isEmpty())
            return Money();
        if (modo == 1)
            return provvigioneCliente(merce, percentuale, lire);
        if (modo == 2)
            return provvigioneArticoli(quote, lire);
        return Money();
    };
    p.agente1 = una(cliente.agente1, cliente.tipoprovvigione1, cliente.provvigione1);
    p.agente2 = una(cliente.agente2, cliente.tipoprovvigione2, cliente.provvigione2);
    return VmxOk;
}

std::vector<Rata> rateRicevuta(const FatturaDocumento& f)
{
    if (!regoleScrittura(f).ricevuteBancarie || !f.condizione.ricevutaBancaria())
        return {};
    const PianoScadenze piano =
        pianoscadenze(f.totali.totaledocumento, datainversa(f.d.data), *f.condizione.condizione, f.edizione);
    if (piano.tipopagamento != QLatin1String("rb"))
        return {};
    return piano.rate;
}

int fatturaPronta(const FatturaDocumento& f, VenditaPronta& p)
{
    const Documento& d = f.d;
    const Totali& t = f.totali;
    const RegoleScrittura& scrittura = regoleScrittura(f);
    const RegoleVendita& regole = regoleVendita(scrittura.tipo);
    p = {};
    p.tipo = scrittura.tipo;
    posizioniDellaRiga(p);
    p.giornale.blocco = scrittura.parte.lettura;

    RichiestaVendita r;
    r.tipo = scrittura.tipo;
    r.registro = d.registro;
    r.numero = f.numero;
    r.numeroDocumento = QString::number(f.numero);
    r.dataregistrazione = r.datadocumento = d.data;
    r.descrizione = QString::fromLatin1(regole.descrizione);
    r.emissionedocumenti = 1;
    r.parte = f.chiaveParte;
    r.totale = t.totaledocumento;
    r.numeroRiferimento = d.riferimentonumero.trimmed();
    r.dataRiferimento = d.riferimentodata;
    r.riepilogo = true;
    for (const VoceRiepilogo& v : riepilogoContropartite(d, t, f.scontocassa, f.edizione)) {
        // The account again: deleted or changed in kind since the article named it.
        RecPianoConti conto;
        if (const int s = cercaPerChiave(v.conto, regole.tipiContropartita, scrittura.contoLetto, conto); s != VmxOk)
            return s;
        r.contropartite.push_back({v.conto, v.importo});
    }
    r.spese = {d.trasporto, d.imballo, d.varie, d.bollo};
    r.iva = t.totaleiva;
    r.ricevute = rateRicevuta(f);
    r.posizioni.parte = scrittura.parte;
    r.posizioni.contropartita = scrittura.contropartita;
    for (std::size_t k = 0; k < r.posizioni.spese.size(); ++k)
        r.posizioni.spese[k] = scrittura.spese[k];
    r.posizioni.iva = scrittura.iva;
    r.posizioni.ricevuta = scrittura.ricevuta;
    r.posizioni.banca = scrittura.banca;

    // The register: none in suspension; an exempt customer's total on its
    // own code (the stamp duty apart on the duty's code); else per slot.
    if (d.regimeiva == 1) {
        const PosizioniRigaIva& pos = scrittura.esenzione;
        const QString zero = QString::fromLatin1(scrittura.aliquotaEsenzione);
        if (d.bollo.isZero()) {
            r.registroIva.push_back({d.codivacliente, t.totaledocumento, Money(), 0, zero, pos});
        } else {
            r.registroIva.push_back({d.codivacliente, t.totaleimponibile - d.bollo, Money(), 0, zero, pos});
            r.registroIva.push_back({parametri().codivabollo, d.bollo, Money(), 0, zero, pos});
        }
    } else if (d.regimeiva != 2) {
        vociDegliSlot(d, scrittura.registro, r.registroIva);
    }

    // Due dates: an invoice's by the document's condition; a credit note's,
    // when the parameters ask, by the customer's own, for the total negated.
    RichiestaScadenze& q = r.scadenze;
    q.conto = d.nomeparte;
    q.riferimento = numeroConRegistro(d.registro, f.numero);
    q.data = datainversa(d.data);
    if (scrittura.tipo == TipoVendita::NotaCredito) {
        if (parametri().notacreditoscadenzario == 1 && !d.conto.condizionepagamento.isEmpty()) {
            q.tipo = Scadenze::CondizioneConto;
            q.importo = -t.totaledocumento;
        }
    } else if (f.condizione.condizione) {
        q.tipo = Scadenze::CondizioneNominata;
        q.condizione = d.condizionepagamento;
        q.importo = t.totaledocumento;
        // The condition read once for the registration, the customer read again in its unit.
        if (!f.chiaveParte.isEmpty()) {
            q.letta = *f.condizione.condizione;
            q.tipoParte = d.conto.tipo;
        }
    }
    decidiVendita(r, p);
    return VmxOk;
}

int scriviDatiFattura(const FatturaDocumento& f, Provvigioni& provvigioni, bool conProvvigioni,
                      const std::vector<double>* lette)
{
    const Documento& d = f.d;
    const RegoleScrittura& scrittura = regoleScrittura(f);
    const QString data = datainversa(d.data);
    const QString numero5 = numeroRegistro(f.numero, 5);
    const RecPianoConti& cliente = d.conto;
    const Money merce = f.totali.totalemerce * scrittura.segno;

    RecFatt fatt;
    fatt.datadocumento = data;
    fatt.cliente = f.chiaveParte;
    fatt.zona = cliente.zona;
    fatt.provincia = cliente.provincia;
    fatt.tipologia = cliente.tipologia;
    fatt.totalemerce = merce.toDouble();
    fatt.agente1 = cliente.agente1;
    fatt.agente2 = cliente.agente2;
    aprifa();
    int s = contesto().archivi.statoarchivio;
    if (s != VmxOk)
        return s;
    s = Archivio<RecFatt>::inUso().inserisci(chiaveFatt(d.registro, numero5), fatt, scrittura.fatt);
    chiudifa();
    if (s != VmxOk)
        return s;

    // The customer under its lock, read after the postings moved its balance.
    const Archivio<RecPianoConti> pc(archivioPianoConti());
    const QString nomeRecord = QStringLiteral("il conto \"%1\"").arg(f.chiaveParte);
    s = pc.bloccaPerAggiornare(f.chiaveParte, scrittura.cliente[0], nomeRecord);
    if (s != VmxOk)
        return s;
    RecPianoConti letto;
    s = leggiConto(f.chiaveParte, scrittura.cliente[0], letto, pc.handle());
    if (s == VmxOk) {
        letto.fatturato = (Money::fromDouble(letto.fatturato) + merce).toDouble();
        if (scrittura.dataUltimaFattura && letto.dataultimafattura < data)
            letto.dataultimafattura = data;
        static const QStringList kFatturato{QStringLiteral("fatturato"), QStringLiteral("dataultimafattura")};
        s = pc.riscriviCampi(f.chiaveParte, letto, kFatturato, scrittura.cliente[1]);
    }
    pc.sblocca(f.chiaveParte);
    provvigioni = {};
    if (s != VmxOk || !conProvvigioni)
        return s;

    const bool lire = profiloEdizione(f.edizione).lire();
    s = calcolaProvvigioni(d, cliente, lire, provvigioni, lire ? scrittura.provvigioniLire : scrittura.provvigioni,
                           lette);
    if (s != VmxOk)
        return s;
    const std::vector<Rata> rate = rateRicevuta(f);
    const bool rb = scrittura.ricevuteBancarie && f.condizione.ricevutaBancaria();
    // Counter "agente" read at the first commission, written once after the last.
    NumeratoreInBlocco numeratore = numeratoreProvvigioni();
    for (const auto& [agente, importo] : {std::pair{cliente.agente1, provvigioni.agente1},
                                          std::pair{cliente.agente2, provvigioni.agente2}}) {
        if (importo.isZero())
            continue;
        RecAgente a;
        a.agente = agente;
        a.datadocumento = data;
        a.numerofattura = numeroDocumentoRegistrato(QString::number(f.numero));
        a.cliente = f.chiaveParte;
        a.provvigione = (importo * scrittura.segno).toDouble();
        a.tipopagamento = rb ? QStringLiteral("rb") : QStringLiteral("rd");
        // This invoice's own last instalment ("a vista": its date).
        if (rb)
            a.datascadenza = rate.empty() ? data : rate.back().datascadenza;
        a.numerodocumento = numeroConRegistro(d.registro, f.numero);
        s = registraprovvigione(a, nullptr, &numeratore);
        if (s != VmxOk)
            return s;
    }
    return numeratore.chiudi();
}

int condizioneDocumento(const QString& descrizione, CondizioneDocumento& condizione)
{
    condizione = {};
    if (descrizione.isEmpty())
        return VmxOk;
    const CondizioneLetta letta = leggicondizione(descrizione);
    if (letta.stato == VmxOk) {
        condizione.condizione = letta.condizione;
        return VmxOk;
    }
    if (letta.stato == VmxNotFound) {
        ui().beep();
        ui().message(QStringLiteral("La condizione di pagamento ") + descrizione +
                         QStringLiteral(" non risulta più registrata"),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return VmxOk;
    }
    if (!letta.apertura)
        controlla(letta.stato, Operazione::lettura, kArchivioCpag, 1206);
    return letta.stato;
}

Totali totaliDelRecord(const RecDocumenti& rec)
{
    Totali t;
    for (std::size_t s = 0; s < rec.riepilogoimponibile.size(); ++s) {
        t.totaleimponibile += Money::fromDouble(rec.riepilogoimponibile[s]);
        t.totaleiva += Money::fromDouble(rec.riepilogoimportoiva[s]);
    }
    // The record's own treatment, as its register lines follow it.
    if (rec.regimeiva == 1)
        t.totaleiva = Money();
    t.totalemerce = Money::fromDouble(rec.totalemerce);
    t.totalespese = Money::fromDouble(rec.spesetrasporto) + Money::fromDouble(rec.speseimballo) +
                    Money::fromDouble(rec.spesevarie);
    t.totaledocumento = t.totaleimponibile + t.totaleiva;
    return t;
}

int documentoDaRecord(const RecDocumenti& rec, int tipo, Documento& d, Totali& t, QString& codiceMancante)
{
    d = documentoDelRecord(rec, tipo);
    t = totaliDelRecord(rec);
    codiceMancante.clear();
    int mancante = 0;
    int s = perArticoloDelleRighe(d, contesto().sessione.codicemagazzino, 1469, mancante,
                                  [&](std::size_t i, const RecMagazzino& a) { d.contropartite[i] = a.contropartita; });
    if (mancante)
        codiceMancante = d.codici[std::size_t(mancante)];
    if (s != VmxOk)
        return s;
    if (!rec.cliente.isEmpty()) {
        s = leggiConto(rec.cliente, 1429, d.conto);
        if (s != VmxOk)
            return s;
        d.nomeparte = d.conto.descrizione.trimmed();
    }
    return VmxOk;
}

int registraFatturaMemorizzata(const FatturaMemorizzata& f, EsitoFatturaMemorizzata& e)
{
    e = EsitoFatturaMemorizzata{};
    const Edition edizione = contesto().sessione.edizione;
    const RecDocumenti rec = f.record.valutaestera == 1
                                 ? convertidocumentoestero(f.record, parametricopia(parametri()), edizione)
                                 : f.record;
    int s = documentoDaRecord(rec, f.tipo, e.documento, e.totali, e.codiceMancante);
    if (s != VmxOk)
        return s;
    Documento& d = e.documento;
    d.numero = QString::number(f.numero);
    d.data = f.data;
    int primaRiga = 0;
    if (!haContropartite(d, primaRiga)) {
        e.senzaContropartite = true;
        return -1;
    }
    const FatturaDocumento fattura{d, e.totali, Money::fromDouble(rec.scontocassa), edizione, rec.cliente, f.numero,
                                   f.condizione};
    return postaFattura(fattura, e.conflitto, e.numeroregistrazione, e.provvigioni);
}

int postaFattura(const FatturaDocumento& f, bool& conflitto, QString& numeroregistrazione, Provvigioni& provvigioni)
{
    VenditaPronta pronta;
    int s = fatturaPronta(f, pronta);
    if (s != VmxOk)
        return s;
    PassiVendita passi;
    passi.presoComeConflitto = true;
    EsitoVendita vendita;
    s = scriviVenditaPronta(pronta, passi, conflitto, vendita);
    if (s != VmxOk)
        return s;
    numeroregistrazione = vendita.numeroregistrazione;
    return scriviDatiFattura(f, provvigioni);
}

VenditaPronta corrispettivoPronto(const Documento& d, std::int64_t numero)
{
    VenditaPronta p;
    p.tipo = TipoVendita::Corrispettivo;
    posizioniDellaRiga(p);
    p.contatore[0] = 1261;
    p.contatore[1] = 1262;
    // The editor's receipt writes its register only, with no account.
    RichiestaVendita r;
    r.tipo = TipoVendita::Corrispettivo;
    r.registro = d.registro;
    r.numero = numero;
    r.numeroDocumento = QString::number(numero);
    r.dataregistrazione = r.datadocumento = d.data;
    r.giornale = false;
    vociDegliSlot(d, {2491, 2492, 2493}, r.registroIva);
    decidiVendita(r, p);
    return p;
}

}  // namespace lumera
