#include "duedates/schedules.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "ledger/chart.h"
#include "ledger/controparti.h"
#include "printing/report_frame.h"

#include <type_traits>

namespace lumera {
namespace {

struct Schedario {
    int numero;            // 17 "sd", 18 "st", 19 "sf"
    const char* contatore;
    int posManuale;        // counter read; +1 counter write, +2 insert
    int posVariazione;     // read by key; +1 rewrite
    void (*apri)();
    void (*chiudi)();
};

const Schedario& archivio(Scadenzario sc)
{
    static const Schedario sd{17, "scaclird", 1137, 1801, aprisd, chiudisd};
    static const Schedario st{18, "scaclitr", 1140, 1803, aprist, chiudist};
    static const Schedario sf{19, "scafornrd", 1143, 1805, aprisf, chiudisf};
    return sc == Scadenzario::RimesseDirette ? sd : sc == Scadenzario::RicevuteBancarie ? st : sf;
}

VmxHandle handle(const Schedario& a) { return contesto().archivi.archivio[std::size_t(a.numero)]; }

// Runs fai with the schedule over h as a typed archive.
template <class F>
int conScadenze(Scadenzario sc, VmxHandle h, F&& fai)
{
    if (sc == Scadenzario::RimesseDirette)
        return fai(Archivio<RecScadClientiRd>(h));
    if (sc == Scadenzario::RicevuteBancarie)
        return fai(Archivio<RecScadClientiRb>(h));
    return fai(Archivio<RecScadFornitori>(h));
}

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

Scadenzario ScadenzaManuale::scadenzario() const
{
    if (fornitori)
        return Scadenzario::Fornitori;
    return ricevuteBancarie ? Scadenzario::RicevuteBancarie : Scadenzario::RimesseDirette;
}

QString riferimentoManuale(const ScadenzaManuale& s)
{
    if (s.fornitori)
        return QString::number(s.numero);
    return numeroConRegistro(Val(s.serie) == 0 ? QStringLiteral("1") : s.serie, s.numero);
}

RifiutoScadenza controllascadenza(const ScadenzaManuale& s, QString* chiaveConto)
{
    if (s.numero > 99999)
        return {CasellaScadenza::Numero, {}};
    if (s.nome.isEmpty())
        return {CasellaScadenza::Nome, QStringLiteral("NON E' STATO INSERITO IL CLIENTE")};
    if (s.numero <= 0)
        return {CasellaScadenza::Numero, QStringLiteral("NON E' STATO INSERITO IL NUMERO DELLA FATTURA")};
    if (dataNonInserita(s.datafattura, s.mascheradata))
        return {CasellaScadenza::DataFattura, QStringLiteral("NON E' STATA INSERITA LA DATA DELLA FATTURA")};
    if (!dataValida(s.datafattura))
        return {CasellaScadenza::DataFattura, QStringLiteral("La data inserita non è valida")};
    if (s.importo.isZero())
        return {CasellaScadenza::Importo, QStringLiteral("NON E' STATO INSERITO L'IMPORTO")};
    if (dataNonInserita(s.datascadenza, s.mascheradata))
        return {CasellaScadenza::Scadenza, QStringLiteral("NON E' STATA INSERITA LA DATA DELLA SCADENZA")};
    if (!dataValida(s.datascadenza))
        return {CasellaScadenza::Scadenza, QStringLiteral("La data inserita non è valida")};
    const RicercaConto c = s.fornitori ? cercaFornitore(s.nome) : cercaCliente(s.nome);
    if (!c.accettata())
        return {CasellaScadenza::Nome, {}};
    if (chiaveConto)
        *chiaveConto = c.chiave;
    return {};
}

int registrascadenza(const ScadenzaManuale& s, QString& chiave, RifiutoScadenza* rifiuto)
{
    QString conto;
    const RifiutoScadenza r = controllascadenza(s, &conto);
    if (rifiuto)
        *rifiuto = r;
    if (!r.accettato()) {
        ui().beep();
        if (!r.messaggio.isEmpty())
            ui().message(r.messaggio, QStringLiteral("Errore"), Icon::Exclamation);
        return VmxBadValue;
    }
    const Schedario& a = archivio(s.scadenzario());
    const Numerazione n{QString::fromLatin1(a.contatore), a.numero, a.posManuale, a.posManuale + 1, a.posManuale + 2};
    const VoceScadenza v{riferimentoManuale(s), datainversa(s.datafattura), conto, s.importo,
                         datainversa(s.datascadenza),
                         s.fornitori ? QString::fromLatin1(s.ricevuteBancarie ? "rb" : "rd") : QString()};
    Contesto& c = contesto();
    a.apri();
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    const int stato = inUnita([&] { return scriviscadenza(a.numero, v, n, chiave); });
    a.chiudi();
    if (stato != VmxOk)
        chiave.clear();
    return stato;
}

namespace {

// The fields the walk reads of each schedule, in this order: reference,
// invoice date, account, amount, due date, then the settled or paid date
// ("sd", "sf") and the payment kind ("sf").
const QStringList& campiScorrimento(Scadenzario sc)
{
    static const QStringList sd{QStringLiteral("numerodocumento"), QStringLiteral("datadocumento"),
                                QStringLiteral("cliente"),         QStringLiteral("importo"),
                                QStringLiteral("datascadenza"),    QStringLiteral("dataincasso")};
    static const QStringList st{QStringLiteral("numerodocumento"), QStringLiteral("datadocumento"),
                                QStringLiteral("cliente"), QStringLiteral("importo"), QStringLiteral("datascadenza")};
    static const QStringList sf{QStringLiteral("numerodocumento"), QStringLiteral("datadocumento"),
                                QStringLiteral("fornitore"),       QStringLiteral("importo"),
                                QStringLiteral("datascadenza"),    QStringLiteral("datapagamento"),
                                QStringLiteral("tipopagamento")};
    return sc == Scadenzario::RimesseDirette ? sd : sc == Scadenzario::RicevuteBancarie ? st : sf;
}

// A due date as the due-date index holds it: its first eight characters
// without trailing blanks.
QString dataIndice(const QString& data)
{
    constexpr int kLarghezza = 8;
    int unita = 0;
    for (int n = 0; unita < data.size() && n < kLarghezza; ++n)
        unita += data[unita].isHighSurrogate() && unita + 1 < data.size() ? 2 : 1;
    return rtrim(data.left(unita));
}

}  // namespace

Scorrimento scorriscadenzario(Scadenzario sc, const QString& dal, int limite, const QString& al, int posizione,
                              const std::function<bool(const VoceScadenzario&)>& ogni)
{
    Scorrimento out;
    const Schedario& a = archivio(sc);
    Contesto& c = contesto();
    a.apri();
    if (c.archivi.statoarchivio != VmxOk) {
        out.stato = c.archivi.statoarchivio;
        return out;
    }
    const VmxHandle h = handle(a);
    // The item due on `dal` itself, when there is one, is not counted in
    // `limite`: the first entry read, when the index holds `dal` for it.
    const QString inizio = dataIndice(dal);
    const bool chiusura = sc != Scadenzario::RicevuteBancarie;  // a settled or paid date to skip on
    const bool tipo = sc == Scadenzario::Fornitori;
    DescrizioniConti nomi;
    int contati = 0;
    bool primo = true;
    // The items in due-date order from `dal` on, only the fields the rows
    // show; each account's name read once.
    const int s = vmxLeggiCampi(h, 5, dal, campiScorrimento(sc), [&](const VmxCampiLetti& r) {
        QString scadenza = r.text(4);
        const bool suDal = primo && dataIndice(scadenza) == inizio;
        primo = false;
        if (!al.isEmpty() && scadenza > al)
            return false;
        if (chiusura && !r.bytes(5).isEmpty())
            return true;
        VoceScadenzario v;
        v.chiave = r.primaryKey();
        v.numerodocumento = r.text(0);
        v.datadocumento = r.text(1);
        v.conto = r.text(2);
        v.importo = Money::fromDouble(r.number(3));
        v.datascadenza = std::move(scadenza);
        if (tipo)
            v.tipopagamento = r.text(6);
        v.nome = nomi.nome(v.conto);
        if (ogni) {
            if (!ogni(v))
                return false;
        } else {
            out.voci.push_back(std::move(v));
        }
        return suDal || limite <= 0 || ++contati < limite;
    });
    if (s != VmxOk && s != VmxNotFound) {
        // A list that looks complete when it is not would mislead.
        c.archivi.statoarchivio = s;
        controllaerrore(Operazione::lettura, a.numero, posizione);
        out.stato = s;
    }
    a.chiudi();
    return out;
}

QString riferimentoMostrato(const QString& n)
{
    bool cifre = !n.isEmpty();
    for (QChar ch : n)
        cifre = cifre && ch.isDigit();
    if (!cifre)
        return n;
    QString t = n;
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

namespace {

// The amount's pattern of each edition, read once: a print formats one amount a line.
const FormatoNumero& formatoImporto(Edition edizione)
{
    static const FormatoNumero euro(profiloEdizione(Edition::Euro).maschera(QStringLiteral("###,###,##0.00"))),
        lire(profiloEdizione(Edition::Lire).maschera(QStringLiteral("###,###,##0.00")));
    return edizione == Edition::Lire ? lire : euro;
}

}  // namespace

QString importoScadenza(Money importo, Edition edizione) { return aDestra(formatoImporto(edizione)(importo), 14); }

QString intestazioneVista(Scadenzario sc)
{
    return sc == Scadenzario::Fornitori
               ? QStringLiteral(" N. e data fatt.   Fornitore                           Importo  Scadenza ")
               : QStringLiteral(" N. e data fatt.   Cliente                             Importo  Scadenza ");
}

QString intestazioneVariazione(Scadenzario sc)
{
    return sc == Scadenzario::Fornitori
               ? QStringLiteral(" N. e data fatt.     Fornitore                           Importo  Scadenza ")
               : QStringLiteral(" N. e data fatt.     Cliente                             Importo  Scadenza ");
}

namespace {

// `testo` added in `n` characters, as aSinistra gives it: cut, or padded with blanks.
void accodaASinistra(QString& riga, const QString& testo, int n)
{
    if (n <= 0)
        return;
    if (testo.size() >= n) {
        riga.append(QStringView(testo).left(n));
        return;
    }
    riga += testo;
    riga.append(QString(n - testo.size(), QLatin1Char(' ')));
}

void accodaSpazi(QString& riga, int n) { riga.append(QString(n, QLatin1Char(' '))); }

// Reference, invoice date, name, amount and due date: the part every row
// shares, built in one text (a print builds one a line).
QString corpoRiga(const VoceScadenzario& v, int larghezzaRiferimento, int spaziIntorno, Edition edizione)
{
    QString r;
    r.reserve(larghezzaRiferimento + 2 * spaziIntorno + 72);
    accodaASinistra(r, riferimentoMostrato(v.numerodocumento), larghezzaRiferimento);
    r += QLatin1Char(' ');
    accodaDataMostrata(r, v.datadocumento);
    accodaSpazi(r, spaziIntorno);
    accodaASinistra(r, v.nome, 30);
    formatoImporto(edizione).accodaADestra(r, v.importo, 14);
    accodaSpazi(r, spaziIntorno);
    accodaDataMostrata(r, v.datascadenza);
    return r;
}

}  // namespace

QString rigaVista(const VoceScadenzario& v, Scadenzario sc, Edition edizione)
{
    QString r = corpoRiga(v, 6, 1, edizione);
    if (sc == Scadenzario::Fornitori)
        r += spazi(1) + v.tipopagamento;
    return r;
}

QString rigaVariazione(const VoceScadenzario& v, Scadenzario sc, Edition edizione)
{
    QString r = corpoRiga(v, 8, 1, edizione);
    if (sc == Scadenzario::Fornitori)
        r += spazi(1) + aSinistra(v.tipopagamento, 2) + spazi(7);
    else
        r += spazi(9);
    return r + v.chiave;
}

RifiutoScadenza controllavariazione(bool rigaSelezionata, Money importo, const QString& datascadenza,
                            const QString& mascheradata)
{
    if (!rigaSelezionata)
        return {CasellaScadenza::Nome, {}};
    if (importo.isZero())
        return {CasellaScadenza::Importo, QStringLiteral("Non è stato inserito l'importo")};
    if (dataNonInserita(datascadenza, mascheradata))
        return {CasellaScadenza::Scadenza, QStringLiteral("Non è stata inserita la data")};
    if (!dataValida(datascadenza))
        return {CasellaScadenza::Scadenza, QStringLiteral("La data inserita non è valida")};
    return {};
}

int variascadenza(Scadenzario sc, const QString& chiave, Money importo, const QString& datascadenza)
{
    const Schedario& a = archivio(sc);
    Contesto& c = contesto();
    a.apri();
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    const VmxHandle h = handle(a);
    // The keys of the due-date index follow the new date.
    auto aggiorna = [&](auto& r) {
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, RecScadClientiRd>)
            r.clientescadenza = clientescadenza(r.cliente, datascadenza);
        else if constexpr (std::is_same_v<std::decay_t<decltype(r)>, RecScadFornitori>)
            r.fornitorescadenza = clientescadenza(r.fornitore, datascadenza);
    };
    const int s = inUnita([&] {
        return conScadenze(sc, h, [&](const auto& scadenze) {
            scadenze.provaBlocco(chiave);
            // Read again under the lock: the fields copied are those stored now.
            auto l = scadenze.leggi(chiave, a.posVariazione);
            int s = l.stato;
            if (s == VmxOk) {  // never rewrite from another item's fields
                l.record.importo = importo.toDouble();
                l.record.datascadenza = datascadenza;
                aggiorna(l.record);
                s = scadenze.riscrivi(chiave, l.record, a.posVariazione + 1);
            }
            scadenze.sblocca(chiave);
            return s;
        });
    });
    a.chiudi();
    return s;
}

int eliminascadenza(Scadenzario sc, const QString& chiave)
{
    const Schedario& a = archivio(sc);
    Contesto& c = contesto();
    a.apri();
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    int s;
    {
        Unit unit;
        s = conScadenze(sc, handle(a), [&](const auto& scadenze) { return scadenze.cancella(chiave); });
        c.archivi.statoarchivio = s;
        if (s != VmxOk)
            unit.rollback();
        else
            s = unit.commit();
    }
    a.chiudi();
    if (s != VmxOk) {
        ui().beep();
        ui().message(QStringLiteral("L'operazione non è stata effettuata"), QStringLiteral("Errore"),
                     Icon::Exclamation);
    }
    return s;
}

QString controllaintervallo(const QString& dal, const QString& al)
{
    if (!al.isEmpty() && al < dal)
        return QStringLiteral("La data finale è minore della data iniziale");
    return {};
}

QString rigaStampaScadenzario(const VoceScadenzario& v, Scadenzario sc, Edition edizione)
{
    QString r = corpoRiga(v, 6, 2, edizione);
    if (sc == Scadenzario::Fornitori) {
        r += QLatin1Char(' ');
        r += v.tipopagamento;
    }
    return r;
}

EsitoStampaScadenzario stampascadenzario(const RichiestaStampaScadenzario& r, SuperficieStampa& superficie)
{
    EsitoStampaScadenzario e;
    const Scadenzario sc = r.scadenzario;
    CorniceStampa c(superficie);
    c.larghezza = 85;
    c.nomeAzienda = r.azienda;
    c.data = r.data;
    c.titoloReport = sc == Scadenzario::RimesseDirette     ? QStringLiteral("SCADENZARIO CLIENTI RIMESSE DIRETTE")
                     : sc == Scadenzario::RicevuteBancarie ? QStringLiteral("SCADENZARIO CLIENTI RICEVUTE BANCARIE")
                                                           : QStringLiteral("SCADENZARIO FORNITORI");
    c.spaziDopoTitolo = sc == Scadenzario::Fornitori ? 20 : 15;
    c.intestazioniColonne = {
        sc == Scadenzario::Fornitori
            ? QStringLiteral(" N. e data fatt.   Fornitore                            Importo  Scadenza ")
            : QStringLiteral(" N. e data fatt.   Cliente                              Importo  Scadenza ")};
    c.intestazione = [&c, sc](int pagina) {
        c.spaziPrimaTitolo = sc == Scadenzario::RimesseDirette && pagina == 1 ? 8 : 10;
        return c.intestazioneStandard(pagina);
    };
    if (!c.inizia(r.anteprima)) {
        e.esito = c.chiudi();
        return e;
    }
    const QString al = r.al.isEmpty() ? r.dal : r.al;
    const Scorrimento s = scorriscadenzario(sc, r.dal, 0, al, 1901, [&](const VoceScadenzario& v) {
        c.riga(rigaStampaScadenzario(v, sc, r.edizione));
        e.totale += v.importo;
        ++e.voci;
        return true;
    });
    if (s.interrotto()) {
        // A schedule missing items would pass for complete: give it up.
        superficie.scarta();
        e.letturaFallita = true;
        e.esito = EsitoStampa::Fallito;
        return e;
    }
    const QString totale = formatta(e.totale, profiloEdizione(r.edizione).maschera(QStringLiteral("###,###,##0.00")));
    e.esito = c.chiudi({c.regola(), QStringLiteral("Totale importo: ") + totale.trimmed()});
    return e;
}

}  // namespace lumera
