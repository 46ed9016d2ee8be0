#include "documents/vistadocumento.h"

#include "core/archivi/archivio.h"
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

#include <QHash>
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
    return dataNonInserita(memorizzata) || dataNonInserita(t) ? QString() : t;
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
    const Sessione& sessione = contesto().sessione;
    ArchivioProprio<RecDocumenti> xx;
    int s = xx.apri(nomeArchivio(sessione.cartelladati, xx.codice(), sessione.annolavoro, sessione.codiceazienda));
    if (s == VmxOk) {
        Letto<RecDocumenti> l = leggiDocumento(xx, chiave);
        s = l.stato;
        letto = std::move(l.record);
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

// The eight stage numbers a criterion may look at, as StadiSospesi holds them.
struct Stadio {
    const char* campo;
    QString StadiSospesi::*membro;
};
const Stadio kStadi[8] = {
    {"numeroofferta", &StadiSospesi::offerta},
    {"numeroconferma", &StadiSospesi::conferma},
    {"numerobollaproforma", &StadiSospesi::bollaproforma},
    {"numerobollavendita", &StadiSospesi::bollavendita},
    {"numerofatturaproforma", &StadiSospesi::fatturaproforma},
    {"numerofattura", &StadiSospesi::fattura},
    {"numeroordinefornitore", &StadiSospesi::ordinefornitore},
    {"numerobollacarico", &StadiSospesi::bollacarico},
};
enum : unsigned { Of = 1, Co = 2, Bp = 4, Bv = 8, Fp = 16, Fa = 32, Or = 64, Bc = 128 };

// The stages a kind's criterion reads, and those it wants empty: these the
// store chooses by (an invoiced note never leaves it); sospeso() still
// decides on every row it hands.
struct Criterio {
    unsigned letti, vuoti;
};
const Criterio kCriteri[kTipiSospesi + 1] = {
    {0, 0},
    {Of | Co | Bp | Bv | Fa, Co | Bp | Bv | Fa},
    {Co | Bp | Bv | Fa, Bp | Bv | Fa},
    {Bp | Bv | Fa, Bv | Fa},
    {Bv | Fa, Fa},
    {Fp | Bv | Fa, Bv | Fa},
    {Or | Bc, Bc},
};

const char* const kCampiData[] = {"",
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

}  // namespace

// A listed row: its texts as stored, in one buffer for the whole list.
struct RigheSospesi::Dati {
    struct Pezzo {
        qsizetype da = 0, n = 0;
    };
    struct Riga {
        Pezzo numero, data, chiave;
        int parte = -1;  // in nomi; -1 for no counterpart
        Money importo;
    };
    std::vector<Riga> righe;
    QByteArray testi;
    std::vector<Pezzo> nomi;  // empty for a key not in the chart
    Edition edizione = Edition::Euro;

    Pezzo aggiungi(QByteArrayView b)
    {
        const Pezzo p{testi.size(), b.size()};
        testi.append(b);
        return p;
    }
    QString testo(Pezzo p) const { return QString::fromUtf8(testi.constData() + p.da, p.n); }
};

int RigheSospesi::size() const { return d_ ? int(d_->righe.size()) : 0; }

QString RigheSospesi::operator[](int i) const
{
    const Dati::Riga& r = d_->righe[std::size_t(i)];
    return rigaSospeso(d_->testo(r.numero), formattadata(datadiritta(d_->testo(r.data))),
                       r.parte < 0 ? QString() : d_->testo(d_->nomi[std::size_t(r.parte)]), r.importo,
                       d_->testo(r.chiave), d_->edizione);
}

namespace {

// The names of the counterparts in `parti` (keys as stored, UTF-8) into the
// rows' texts (none for a key not in the chart): a few read by key, many in
// one walk of the chart's names.
void leggiNomi(const QHash<QByteArray, int>& parti, RigheSospesi::Dati& d, VmxHandle pc)
{
    auto& nomi = d.nomi;
    constexpr qsizetype kPerChiave = 64;
    nomi.assign(std::size_t(parti.size()), {});
    if (parti.size() <= kPerChiave) {
        for (auto p = parti.cbegin(); p != parti.cend(); ++p) {
            RecPianoConti conto;
            if (leggiConto(QString::fromUtf8(p.key()), 0, conto, pc) == VmxOk)
                nomi[std::size_t(p.value())] = d.aggiungi(conto.descrizione.toUtf8());
        }
        return;
    }
    qsizetype trovati = 0;
    vmxLeggiCampi(pc, 0, QString(), {QStringLiteral("descrizione")}, [&](const VmxCampiLetti& r) {
        const QByteArrayView k = r.primaryKeyBytes();
        const auto p = parti.constFind(QByteArray::fromRawData(k.data(), k.size()));
        if (p != parti.cend()) {
            nomi[std::size_t(p.value())] = d.aggiungi(r.bytes(0));
            ++trovati;
        }
        return trovati < parti.size();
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
    const Criterio c = kCriteri[k];
    // The number field of the kind among the eight stages.
    const int numero = t.indice == 10 ? 6 : t.indice - 1;
    QStringList campi;
    QList<VmxCondizione> vuoti;
    int colonnaNumero = 0;
    for (int s = 0; s < 8; ++s) {
        if (!(c.letti & (1u << s)))
            continue;
        if (s == numero)
            colonnaNumero = int(campi.size());
        campi << QString::fromLatin1(kStadi[s].campo);
        if (c.vuoti & (1u << s))
            vuoti.append({QString::fromLatin1(kStadi[s].campo), {QStringLiteral("")}});
    }
    const int stadi = int(campi.size());
    campi << QString::fromLatin1(kCampiData[t.indice]) << QStringLiteral("cliente") << QStringLiteral("totalemerce")
          << QStringLiteral("valutaestera") << QStringLiteral("cambio");
    ArchivioProprio<RecDocumenti> xx;
    int s = xx.apri(2700);
    if (s != VmxOk) {
        e.stato = s;
        return e;
    }
    auto d = std::make_shared<RigheSospesi::Dati>();
    d->edizione = edizione;
    QHash<QByteArray, int> parti;  // each counterpart read once, after the walk
    parti.reserve(1024);
    const Rounding arrotonda = profiloEdizione(edizione).daValutaEstera;
    s = vmxLeggiCampiDove(xx.handle(), t.indice, VmxInizio(), campi, vuoti, [&](const VmxCampiLetti& r) {
        StadiSospesi st;
        for (int i = 0, col = 0; i < 8; ++i)
            if (c.letti & (1u << i))
                st.*kStadi[i].membro = r.text(col++);
        if (!sospeso(k, st))
            return true;
        Money importo = Money::fromDouble(r.number(stadi + 2));
        if (r.number(stadi + 3) == 1)
            importo = multiplyDoubleRound(importo, r.number(stadi + 4), arrotonda);
        e.totale += importo;
        RigheSospesi::Dati::Riga& riga = d->righe.emplace_back();
        riga.numero = d->aggiungi(r.bytes(colonnaNumero));
        riga.data = d->aggiungi(r.bytes(stadi));
        riga.chiave = d->aggiungi(r.primaryKeyBytes());
        riga.importo = importo;
        if (const QByteArrayView cliente = r.bytes(stadi + 1); !cliente.isEmpty()) {
            auto p = parti.constFind(QByteArray::fromRawData(cliente.data(), cliente.size()));
            if (p == parti.cend())
                p = parti.insert(cliente.toByteArray(), int(parti.size()));
            riga.parte = p.value();
        }
        return true;
    });
    if (!parti.isEmpty())
        leggiNomi(parti, *d, archivioPianoConti());
    e.righe = RigheSospesi(std::move(d));
    if (s != VmxOk && s != VmxNotFound)
        e.stato = controlla(s, Operazione::lettura, kArchivioXx, 2701);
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
    // A kind without shipping data hands none, as its print at issue.
    if (conSpedizione(c.stampatipo))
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
