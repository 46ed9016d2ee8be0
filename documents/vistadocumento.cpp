#include "documents/vistadocumento.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/ui.h"
#include "documents/riepilogo.h"
#include "documents/spedizione.h"
#include "documents/tipidocumento.h"
#include "ledger/chart.h"

#include <map>
#include <vector>

namespace lumera {
namespace {

// Right-aligned in `larghezza`; a wider text stays whole.
QString destra(const QString& t, int larghezza) { return t.rightJustified(larghezza, QLatin1Char(' '), false); }
QString sinistra(const QString& t, int larghezza) { return t.leftJustified(larghezza, QLatin1Char(' '), false); }

QString numeroOVuoto(double v, const char* pattern, int larghezza)
{
    return v == 0 ? QString(larghezza, QLatin1Char(' ')) : destra(formatta(v, QString::fromLatin1(pattern)), larghezza);
}

const QString kPatternTotale = QStringLiteral("###,###,###,##0.00");
const QString kPatternSpesa = QStringLiteral("#######0.00");

// A stored date as dd/mm/yyyy; "" for none.
QString dataVista(const QString& memorizzata)
{
    const QString t = mostradata(memorizzata);
    return t == QLatin1String("//") || t == QLatin1String("__/__/__") || memorizzata.trimmed().isEmpty() ? QString() : t;
}

QString peso(double v)
{
    const QString t = formatta(v, QStringLiteral("#,##0.0"));
    return t == QLatin1String("0,0") ? QString() : t;
}

}  // namespace

// ---- Content --------------------------------------------------------------------------

QString intestazioneRighe()
{
    return QStringLiteral("Codice         Descrizione                    Quantità      Prezzo    -/+          Importo");
}

QString testoSconto(std::int16_t sconto)
{
    if (sconto == 0)
        return {};
    return sconto > 0 ? QLatin1Char('+') + QString::number(sconto) : QString::number(sconto);
}

QString rigaVista(const RecDocumenti& d, int i)
{
    const auto n = std::size_t(i);
    QString r = sinistra(d.codicearticolo[n], 14) + sinistra(d.descrizione[n], 31);
    r += numeroOVuoto(d.quantita[n], "#####0.00", 9);
    r += numeroOVuoto(d.prezzo[n], "########0.00", 12);
    r += QLatin1Char(' ');
    for (std::int16_t s : {d.sconto1[n], d.sconto2[n], d.sconto3[n]})
        r += destra(testoSconto(s), 3);
    r += numeroOVuoto(d.importo[n], "##########0.00", 14);
    return r;
}

TotaliVista totaliVista(const RecDocumenti& d)
{
    TotaliVista t;
    const Money merce = Money::fromDouble(d.totalemerce);
    t.merce = formatta(merce, kPatternTotale);
    t.trasporto = formatta(d.spesetrasporto, kPatternSpesa);
    t.imballo = formatta(d.speseimballo, kPatternSpesa);
    t.varie = formatta(d.spesevarie, kPatternSpesa);
    t.bollo = formatta(d.spesebollo, kPatternSpesa);
    t.scontocassa = formatta(d.scontocassa * d.totalemerce / 100, kPatternTotale);
    Money imponibile, iva;
    for (std::size_t s = 0; s < d.riepilogoimponibile.size(); ++s) {
        imponibile += Money::fromDouble(d.riepilogoimponibile[s]);
        iva += Money::fromDouble(d.riepilogoimportoiva[s]);
    }
    if (d.regimeiva == 1)
        iva = Money();
    t.imponibile = formatta(imponibile, kPatternTotale);
    t.iva = formatta(iva, kPatternTotale);
    t.totale = formatta(imponibile + iva, kPatternTotale);
    return t;
}

SpedizioneVista spedizioneVista(const RecDocumenti& d)
{
    SpedizioneVista s;
    if (d.porto == 1 || d.porto == 2)
        s.porto = d.porto == 1 ? QStringLiteral("Franco") : QStringLiteral("Assegnato");
    const char* mezzi[] = {"Mittente", "Vettore", "Destinatario"};
    if (d.trasportoamezzo >= 1 && d.trasportoamezzo <= 3)
        s.mezzo = QString::fromLatin1(mezzi[d.trasportoamezzo - 1]);
    if (d.trasportoamezzo == kTrasportoVettore)
        s.vettore = d.nomevettore;
    s.colli = formatta(d.numerocolli, QStringLiteral("####"));
    s.pesonetto = peso(d.pesonetto);
    s.pesolordo = peso(d.pesolordo);
    s.data = dataVista(d.datatrasporto);
    s.ora = d.oratrasporto == QLatin1String(kOraVuota) ? QString() : d.oratrasporto;
    return s;
}

ContenutoDocumento contenutoDocumento(const RecDocumenti& d)
{
    ContenutoDocumento c;
    for (int i = 1; i < int(d.codicearticolo.size()); ++i)
        if (!d.codicearticolo[std::size_t(i)].isEmpty())
            c.righe << rigaVista(d, i);
    c.totali = totaliVista(d);
    c.spedizione = spedizioneVista(d);
    return c;
}

int leggiDocumentoVista(const QString& chiave, RecDocumenti& letto)
{
    ArchivioAperto xx;
    int s = xx.apri(nomeArchivio(contesto().sessione.cartelladati, QStringLiteral("xx"), contesto().sessione.annolavoro,
                                 contesto().sessione.codiceazienda));
    if (s == VmxOk) {
        QString iv, pk;
        s = VmxGet(xx.h, 0, VmxFind, chiave, iv, pk, letto);
    }
    return s;
}

// ---- The twelve kinds --------------------------------------------------------------------

namespace {

const OpzioneDocumento kOpzioni[kOpzioniDocumento + 1] = {
    {"", "", 0, false},
    {"Offerta", "of", 1, false},
    {"Conferma ordine", "co", 2, false},
    {"Bolla proforma", "bp", 3, false},
    {"Bolla vendita", "bv", 4, false},
    {"Bolla reso", "br", 7, false},
    {"Bolla non vendita", "bb", 8, false},
    {"Fattura proforma", "fp", 5, false},
    {"Fattura vendita", "fv", 6, true},
    {"Nota credito", "nc", 9, true},
    {"Ordine fornitore", "or", 10, false},
    {"Bolla carico", "bc", 11, false},
    {"Corrispettivo", "rr", 12, true},
};

}  // namespace

const OpzioneDocumento& opzioneDocumento(int opzione)
{
    return opzione >= 1 && opzione <= kOpzioniDocumento ? kOpzioni[opzione] : kOpzioni[0];
}

QString chiaveOpzione(int opzione, const QString& registro, std::int64_t numero)
{
    return opzioneDocumento(opzione).conRegistro ? numeroConRegistro(registro, numero) : numeroDocumento(numero);
}

// ---- The view --------------------------------------------------------------------------------

VistaTrovata cercaVista(int opzione, const QString& registro, const QString& numeroTesto)
{
    VistaTrovata v;
    const OpzioneDocumento& o = opzioneDocumento(opzione);
    if (o.indice == 0)
        return v;
    const QString chiave = chiaveOpzione(opzione, registro, numeroTesto.trimmed().toLongLong());
    v.stato = leggidocumento(chiave, o.indice, v.record, &v.chiave);
    if (!v.trovato())
        return v;
    RecDocumenti& r = v.record;
    v.data = mostradata(*campoDataDocumento(r, o.indice));
    v.registro = r.registro;
    v.ordine = r.numeroordine;
    QString cifre = mostradata(r.dataordine);
    v.dataordine = cifre.remove(QLatin1Char('/')).trimmed().toLongLong() == 0 ? QString() : mostradata(r.dataordine);
    v.didascaliaParte = QStringLiteral("Cliente:");
    if (!r.cliente.isEmpty()) {
        RecPianoConti conto;
        if (leggiConto(r.cliente, 0, conto) == VmxOk) {
            v.nome = conto.descrizione.left(29);
            if (conto.tipo == QLatin1String("f"))
                v.didascaliaParte = QStringLiteral("Fornitore:");
            else if (conto.tipo == QLatin1String("ag"))
                v.didascaliaParte = QStringLiteral("Agente:");
        } else {
            v.parteMancante = true;
        }
    }
    return v;
}

void segnalaParteMancante()
{
    ui().beep();
    ui().message(QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente"),
                 QStringLiteral("Errore"), Icon::Exclamation);
}

DidascalieOrdine didascalieOrdine(int opzione)
{
    return opzione == 9 ? DidascalieOrdine{"Rif. fatt..", "Data:"} : DidascalieOrdine{"Ordine:", "Data ord:"};
}

// ---- Open documents ------------------------------------------------------------------------------

namespace {

const TipoSospesi kSospesi[kTipiSospesi + 1] = {
    {"", "", 0},
    {"Offerta", "of", 1},
    {"Conferma ordine", "co", 2},
    {"Bolla proforma", "bp", 3},
    {"Bolla vendita", "bv", 4},
    {"Fattura proforma", "fp", 5},
    {"Ordine fornitore", "or", 10},
};

bool pieno(const QString& s) { return !s.isEmpty(); }
bool aperto(const QString& s) { return !s.isEmpty() && s != QLatin1String("riep."); }

}  // namespace

const TipoSospesi& tipoSospesi(int k) { return k >= 1 && k <= kTipiSospesi ? kSospesi[k] : kSospesi[0]; }

bool sospeso(int k, const StadiSospesi& s)
{
    switch (k) {
    case 1:
        return pieno(s.offerta) && !pieno(s.conferma) && !pieno(s.bollaproforma) && !pieno(s.bollavendita) &&
               !pieno(s.fattura);
    case 2:
        return aperto(s.conferma) && !pieno(s.bollaproforma) && !pieno(s.bollavendita) && !pieno(s.fattura);
    case 3:
        return aperto(s.bollaproforma) && !pieno(s.bollavendita) && !pieno(s.fattura);
    case 4:
        return bollaAperta(s.bollavendita, s.fattura);
    case 5:
        return pieno(s.fatturaproforma) && !pieno(s.bollavendita) && !pieno(s.fattura);
    case 6:
        return pieno(s.ordinefornitore) && !pieno(s.bollacarico);
    default:
        return false;
    }
}

QString intestazioneSospesi(int k)
{
    return k == 6 ? QStringLiteral(" N. e data        Fornitore                           Importo")
                  : QStringLiteral(" N. e data        Cliente                             Importo");
}

namespace {

QString testoImporto(Money importo, Edition edizione)
{
    return formatta(importo, profiloEdizione(edizione).maschera(QStringLiteral("###,###,##0.00")));
}

// The names of the counterparts in `nomi` (by key; "" for a key not in the
// chart): a few read by key, many in one walk of the chart's names.
void leggiNomi(std::map<QString, QString>& nomi, VmxHandle pc)
{
    constexpr std::size_t kPerChiave = 64;
    if (nomi.size() <= kPerChiave) {
        for (auto& [chiave, nome] : nomi) {
            RecPianoConti conto;
            if (leggiConto(chiave, 0, conto, pc) == VmxOk)
                nome = conto.descrizione;
        }
        return;
    }
    std::size_t trovati = 0;
    vmxLeggiCampi(pc, 0, QString(), {QStringLiteral("descrizione")}, [&](const VmxCampiLetti& r) {
        const auto n = nomi.find(r.primaryKey());
        if (n != nomi.end()) {
            n->second = r.text(0);
            ++trovati;
        }
        return trovati < nomi.size();
    });
}

}  // namespace

QString rigaSospeso(const QString& numero, const QString& data, const QString& nome, Money importo,
                    const QString& chiave, Edition edizione)
{
    return destra(formatta(numero.toLongLong(), QStringLiteral("#####")), 5) + QLatin1Char(' ') + data +
           QLatin1Char(' ') + sinistra(nome, 30) + destra(testoImporto(importo, edizione), 14) + QStringLiteral("    ") +
           chiave;
}

QString testoTotaleSospesi(Money totale, Edition edizione)
{
    return testoImporto(totale, edizione);
}

ElencoSospesi elencoSospesi(int k, Edition edizione)
{
    ElencoSospesi e;
    const TipoSospesi& t = tipoSospesi(k);
    if (t.indice == 0)
        return e;
    RecDocumenti campi;
    const QString campoData = [&] {
        // The date field of the kind's stage, by its name in the record.
        const char* nomi[] = {"",
                              "dataofferta",
                              "dataconferma",
                              "databollaproforma",
                              "databollavendita",
                              "datafatturaproforma",
                              "datafattura",
                              "databollareso",
                              "databollanonvendita",
                              "datanotacredito",
                              "dataordinefornitore",
                              "databollacarico",
                              "datacorrispettivo"};
        return QString::fromLatin1(nomi[t.indice]);
    }();
    const QStringList nomi{QStringLiteral("numeroofferta"),         QStringLiteral("numeroconferma"),
                           QStringLiteral("numerobollaproforma"),   QStringLiteral("numerobollavendita"),
                           QStringLiteral("numerofatturaproforma"), QStringLiteral("numerofattura"),
                           QStringLiteral("numeroordinefornitore"), QStringLiteral("numerobollacarico"),
                           campoData,                               QStringLiteral("cliente"),
                           QStringLiteral("totalemerce"),           QStringLiteral("valutaestera"),
                           QStringLiteral("cambio")};
    // The number field of the kind among the eight above.
    const int numero = t.indice == 10 ? 6 : t.indice - 1;
    ArchivioAperto xx;
    int s = apriAnnoCorrente(xx, QStringLiteral("xx"), kArchivioXx, 2700);
    if (s != VmxOk) {
        e.stato = s;
        return e;
    }
    struct Letta {
        QString numero, data, cliente, chiave;
        Money importo;
    };
    std::vector<Letta> lette;
    std::map<QString, QString> nomiParti;  // each counterpart read once, after the walk
    s = vmxLeggiCampi(xx.h, t.indice, QString(), nomi, [&](const VmxCampiLetti& r) {
        const StadiSospesi st{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7)};
        if (!sospeso(k, st))
            return true;
        Money importo = Money::fromDouble(r.number(10));
        if (r.number(11) == 1)
            importo = multiplyDoubleRound(importo, r.number(12), profiloEdizione(edizione).daValutaEstera);
        e.totale += importo;
        lette.push_back({r.text(numero), formattadata(datadiritta(r.text(8))), r.text(9), r.primaryKey(), importo});
        if (!lette.back().cliente.isEmpty())
            nomiParti.emplace(lette.back().cliente, QString());
        return true;
    });
    if (!nomiParti.empty())
        leggiNomi(nomiParti, archivioPianoConti());
    for (const Letta& l : lette)
        e.righe << rigaSospeso(l.numero, l.data, l.cliente.isEmpty() ? QString() : nomiParti[l.cliente], l.importo,
                               l.chiave, edizione);
    if (s != VmxOk && s != VmxNotFound)
        e.stato = controlla(s, 5, kArchivioXx, 2701);
    return e;
}

// ---- Print hand-over ------------------------------------------------------------------------------

Spedizione spedizioneDaRecord(const RecDocumenti& d)
{
    Spedizione s;
    const char* mezzi[] = {"Mittente", "Vettore", "Destinatario"};
    if (d.trasportoamezzo >= 1 && d.trasportoamezzo <= 3)
        s.spedizione = QString::fromLatin1(mezzi[d.trasportoamezzo - 1]);
    if (d.porto == 1 || d.porto == 2)
        s.porto = d.porto == 1 ? QStringLiteral("Porto franco") : QStringLiteral("Porto assegnato");
    s.causale = d.causaletrasporto;
    if (d.trasportoamezzo == kTrasportoVettore) {
        s.vettore = d.nomevettore;
        s.viavettore = d.indirizzovettore;
    }
    s.aspetto = d.aspettoesteriore.left(20);
    s.colli = QString::number(d.numerocolli);
    s.pesonetto = Str(d.pesonetto).trimmed();
    s.pesolordo = Str(d.pesolordo).trimmed();
    s.datatrasporto = dataVista(d.datatrasporto);
    s.oratrasporto = d.oratrasporto;
    return s;
}

ConsegnaStampa consegnaDaRecord(const QString& chiave, const RecDocumenti& d, const QString& codice)
{
    ConsegnaStampa c;
    c.chiavedocumento = chiave;
    c.stampatipo = d.tipofattura == 1 && codice == QLatin1String("fv") ? QStringLiteral("fa") : codice;
    c.stampaestera = d.valutaestera == 1 ? 1 : 0;
    c.stampaanteprima = 0;
    c.spedizione = spedizioneDaRecord(d);
    return c;
}

// ---- Next document ---------------------------------------------------------------------------------

Successivo documentoSuccessivo(const QString& riga, int k, bool emissioneAbilitata)
{
    Successivo s;
    s.documentoscelto = riga.right(8);
    if (s.documentoscelto.trimmed().isEmpty() || !emissioneAbilitata)
        return s;
    s.tipoprecedente = QString::fromLatin1(tipoSospesi(k).codice);
    s.numeroprecedente = riga.left(5);
    s.apri = s.numeroprecedente.trimmed().toLongLong() != 0;
    return s;
}

}  // namespace lumera
