#include "duedates/duedates.h"

#include "core/catalogue.h"
#include "core/edition.h"
#include "core/records.h"
#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/status.h"
#include "core/ui.h"

#include <algorithm>

namespace lumera {
namespace {

QString storedDate(int y, int m, int d)
{
    return QStringLiteral("%1%2%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

void nextMonth(int& m, int& y)
{
    if (++m > 12) {
        m = 1;
        ++y;
    }
}

}  // namespace

PianoScadenze pianoscadenze(Money importo, const QString& datadocumento, const CondizioneScadenze& cond,
                            Edition edizione)
{
    PianoScadenze p;
    p.tipopagamento = cond.tipopagamento;
    p.numerorate = std::clamp(cond.numerorate, 0, 4);
    if (p.tipopagamento.isEmpty())
        return p;
    if (importo.isNegative()) {
        // A credit note: one item for the whole amount, due on the document date.
        p.tipopagamento = QStringLiteral("rd");
        p.numerorate = 0;
    }
    const int n = p.numerorate;
    if (n == 0) {
        p.rate.push_back({importo, datadocumento});
        return p;
    }

    // Amounts.
    const Money quota = roundMoney(divideRound(importo, n, Rounding::Nearest), profiloEdizione(edizione).troncato);
    for (int i = 1; i <= n; ++i)
        p.importi[static_cast<std::size_t>(i)] = quota;
    p.importi[1] = importo - quota * n + quota;

    // Dates.
    int y = static_cast<int>(Val(datadocumento.mid(0, 4)));
    int m = static_cast<int>(Val(datadocumento.mid(4, 2)));
    int d = static_cast<int>(Val(datadocumento.mid(6, 2)));
    m += cond.primarata;
    while (m > 12) {
        m -= 12;
        ++y;
    }
    const int g = cond.giornoscadenza;
    for (int i = 1; i <= n; ++i) {
        if (cond.saltaagosto == 1 && m == 8)
            m = 9;
        if (g == 30)
            d = giorniNelMese(m, y);
        if (g == 10 || g == 15 || g == 20) {
            if (d > g)
                nextMonth(m, y);
            d = g;
        }
        // The item's own date; the running day is not touched by the August rules.
        int itemDay = d, itemMonth = m, itemYear = y;
        if (cond.regolaagosto == 1 && m == 8) {
            itemDay = 31;
        } else if (cond.regolaagosto == 2 && m == 8) {
            itemDay = 15;
            itemMonth = 9;
        } else if (cond.regolaagosto == 2 && m == 12) {
            itemDay = 15;
            itemMonth = 1;
            itemYear = y + 1;
            // The next instalment falls in January of the new year.
            y += 1;
            m = 0;
        }
        itemDay = std::min(itemDay, giorniNelMese(itemMonth, itemYear));
        p.rate.push_back({p.importi[static_cast<std::size_t>(i)], storedDate(itemYear, itemMonth, itemDay)});
        nextMonth(m, y);
    }
    return p;
}

RateStampate ratestampate(Money totale, const QString& datadocumento, const CondizioneScadenze& condizione,
                          Edition edizione)
{
    RateStampate r;
    const PianoScadenze p = pianoscadenze(totale, datainversa(datadocumento), condizione, edizione);
    if (p.rate.empty())
        return r;
    if (p.numerorate == 0) {
        r.date[1] = QStringLiteral("a vista");
        r.importi[1] = p.rate[0].importo;
        return r;
    }
    for (std::size_t i = 0; i < p.rate.size() && i < 4; ++i) {
        r.date[i + 1] = mostradata(p.rate[i].datascadenza);
        r.importi[i + 1] = p.rate[i].importo;
    }
    return r;
}

namespace {

struct Destinazione {
    int archivio = 0;           // 17 "sd", 18 "st", 19 "sf"
    const char* contatore = "";
    int posVista[3];            // counter read, counter write, insert: "a vista"
    int posRate[3];             // the same for instalments
    void (*apri)() = nullptr;
    void (*chiudi)() = nullptr;
};

const Destinazione kSd{kArchivioSd, "scaclird", {66, 67, 68}, {69, 70, 71}, aprisd, chiudisd};
const Destinazione kSt{kArchivioSt, "scaclitr", {72, 73, 74}, {75, 76, 77}, aprist, chiudist};
const Destinazione kSf{kArchivioSf, "scafornrd", {78, 79, 80}, {81, 82, 83}, aprisf, chiudisf};

const Destinazione* destinazione(const QString& tipoConto, const QString& tipoPagamento)
{
    if (tipoConto == QLatin1String("c"))
        return tipoPagamento == QLatin1String("rb") ? &kSt : &kSd;
    if (tipoConto == QLatin1String("f") || tipoConto == QLatin1String("ag"))
        return &kSf;
    return nullptr;
}

int scriviRate(const Destinazione& d, const PianoScadenze& piano, const QString& chiaveConto,
               const QString& riferimento, const QString& data)
{
    Contesto& c = contesto();
    const int* pos = piano.numerorate == 0 ? d.posVista : d.posRate;
    // The counter locked and read once, written once after the items.
    NumeratoreInBlocco numeratore({QString::fromLatin1(d.contatore), d.archivio, pos[0], pos[1], pos[2]}, true);
    d.apri();
    if (c.archivi.statoarchivio != VmxOk)
        return c.archivi.statoarchivio;
    int s = VmxOk;
    for (std::size_t i = 0; i < piano.rate.size() && s == VmxOk; ++i) {
        const Rata& r = piano.rate[i];
        QString chiave;
        const VoceScadenza voce{riferimento, data, chiaveConto, r.importo, r.datascadenza, piano.tipopagamento};
        s = scriviscadenza(d.archivio, voce, numeratore, chiave);
        if (s == VmxOk && d.archivio == kArchivioSt && piano.numerorate > 0)
            c.consegne.datescadenze[i + 1] = mostradata(r.datascadenza);
    }
    if (s == VmxOk)
        s = numeratore.chiudi();
    d.chiudi();
    return s;
}

int genera(QString& conto, double importo, const QString& riferimento, const QString& data, bool dalDocumento,
           CondizioneScadenze* condizione)
{
    Contesto& c = contesto();
    if (condizione)
        *condizione = CondizioneScadenze{};

    // The account, by its description.
    const QString descrizioneConto = conto;
    const Letto<RecPianoConti> letto = Archivio<RecPianoConti>::inUso().trova(1, conto);
    int s = letto.stato;
    c.archivi.statoarchivio = s;
    if (s != VmxOk) {
        segnalaletturafallita(s, kArchivioPc, 64, QStringLiteral("il conto \"%1\"").arg(descrizioneConto));
        return s;
    }
    const RecPianoConti& account = letto.record;
    conto = letto.valoreIndice;
    const QString chiaveConto = letto.chiave;

    // The payment condition, by its description.
    const QString descrizione = dalDocumento ? c.consegne.pagamentodocumento : account.condizionepagamento;
    if (descrizione.isEmpty())
        return VmxOk;
    const CondizioneLetta letta = leggicondizione(descrizione);
    s = letta.stato;
    if (s == VmxNotFound) {
        ui().beep();
        ui().message(QStringLiteral("La condizione di pagamento ") + descrizione +
                         QStringLiteral(" non risulta più registrata"),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return VmxOk;
    }
    if (s != VmxOk) {
        if (!letta.apertura)
            segnalaletturafallita(s, kArchivioCpag, 65,
                                  QStringLiteral("la condizione di pagamento \"%1\"").arg(descrizione));
        return s;
    }
    return generascadenzelette(chiaveConto, account.tipo, letta.condizione, importo, riferimento, data, condizione);
}

}  // namespace

int generascadenzelette(const QString& chiaveConto, const QString& tipoConto, const CondizioneScadenze& letta,
                        double importo, const QString& riferimento, const QString& data, CondizioneScadenze* condizione)
{
    Contesto& c = contesto();
    CondizioneScadenze cond = letta;
    if (condizione)
        *condizione = CondizioneScadenze{};
    if (cond.tipopagamento != QLatin1String("rd") && cond.tipopagamento != QLatin1String("rb")) {
        if (condizione) {
            *condizione = cond;
            condizione->tipopagamento.clear();
        }
        return VmxOk;
    }

    const int y = static_cast<int>(Val(data.mid(0, 4))), m = static_cast<int>(Val(data.mid(4, 2))),
              g = static_cast<int>(Val(data.mid(6, 2)));
    if (data.size() != 8 || !dataEsistente(g, m, y)) {
        ui().beep();
        ui().message(QStringLiteral("La data del documento non è valida: scadenze non registrate."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        failUnit(VmxBadValue);
        return VmxBadValue;
    }

    const Money totale = Money::fromDouble(importo);
    if (!totale.inRange()) {
        ui().beep();
        ui().message(QStringLiteral("L'importo del documento supera il massimo gestibile: scadenze non registrate."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        failUnit(VmxBadValue);
        return VmxBadValue;
    }
    const PianoScadenze piano = pianoscadenze(totale, data, cond, c.sessione.edizione);
    cond.tipopagamento = piano.tipopagamento;
    cond.numerorate = piano.numerorate;
    if (condizione)
        *condizione = cond;
    for (int i = 1; i <= 4; ++i)
        c.consegne.importiscadenze[static_cast<std::size_t>(i)] = piano.importi[static_cast<std::size_t>(i)].toDouble();

    const Destinazione* d = destinazione(tipoConto, piano.tipopagamento);
    if (!d)
        return VmxOk;
    return inUnita([&] { return scriviRate(*d, piano, chiaveConto, riferimento, data); });
}

CondizioneLetta leggicondizione(const QString& descrizione)
{
    Contesto& c = contesto();
    CondizioneLetta l;
    apricpag();
    if (c.archivi.statoarchivio != VmxOk) {
        l.stato = c.archivi.statoarchivio;
        l.apertura = true;
        return l;
    }
    const Letto<RecCodiciPag> letto = Archivio<RecCodiciPag>::inUso().trova(1, descrizione);
    const RecCodiciPag& rec = letto.record;
    l.stato = letto.stato;
    chiudicpag();
    // The read's status, not the close's, tells the caller what happened.
    c.archivi.statoarchivio = l.stato;
    if (l.stato != VmxOk)
        return l;
    CondizioneScadenze& cond = l.condizione;
    cond.tipopagamento = rec.tipopagamento;
    cond.numerorate = rec.numerorate;
    cond.primarata = rec.primarata;
    cond.giornoscadenza = rec.giornoscadenza;
    cond.regolaagosto = rec.regolaagosto;
    cond.saltaagosto = rec.saltaagosto;
    return l;
}

RateStampate calcolarate(const QString& condizione, const QString& datadocumento, Money totale, Edition edizione)
{
    if (condizione.isEmpty())
        return {};
    const CondizioneLetta letta = leggicondizione(condizione);
    if (letta.stato == VmxNotFound) {
        ui().beep();
        ui().message(QStringLiteral("La condizione di pagamento ") + condizione +
                         QStringLiteral(" non risulta più registrata"),
                     QStringLiteral("Attenzione"), Icon::Exclamation);
        return {};
    }
    if (letta.stato != VmxOk) {
        if (!letta.apertura)
            controllaerrore(Operazione::lettura, kArchivioCpag, 1505);
        return {};
    }
    const CondizioneScadenze& cond = letta.condizione;
    if (cond.tipopagamento != QLatin1String("rd") && cond.tipopagamento != QLatin1String("rb"))
        return {};
    const int g = int(Val(datadocumento.mid(0, 2))), m = int(Val(datadocumento.mid(3, 2))),
              a = int(Val(datadocumento.mid(6, 4)));
    if (datadocumento.size() != 10 || !dataEsistente(g, m, a))
        return {};
    return ratestampate(totale, datadocumento, cond, edizione);
}

int generascadenze(QString& conto, double importo, const QString& riferimento, const QString& data,
                   CondizioneScadenze* condizione)
{
    return genera(conto, importo, riferimento, data, false, condizione);
}

int generascadenzedoc(QString& conto, double importo, const QString& riferimento, const QString& data,
                      CondizioneScadenze* condizione)
{
    return genera(conto, importo, riferimento, data, true, condizione);
}

namespace {

// The item's record for its archive, handed to `inserisci`.
template <class Inserisci>
int conVoce(int archivio, const VoceScadenza& v, Inserisci inserisci)
{
    auto comuni = [&v](auto& rec) {
        rec.numerodocumento = v.numerodocumento;
        rec.datadocumento = v.datadocumento;
        rec.importo = v.importo.toDouble();
        rec.datascadenza = v.datascadenza;
    };
    if (archivio == 17) {
        RecScadClientiRd rec;
        comuni(rec);
        rec.cliente = v.conto;
        rec.clientescadenza = clientescadenza(v.conto, v.datascadenza);
        return inserisci(rec);
    }
    if (archivio == 18) {
        RecScadClientiRb rec;
        comuni(rec);
        rec.cliente = v.conto;
        return inserisci(rec);
    }
    RecScadFornitori rec;
    comuni(rec);
    rec.fornitore = v.conto;
    rec.fornitorescadenza = clientescadenza(v.conto, v.datascadenza);
    rec.tipopagamento = v.tipopagamento;
    return inserisci(rec);
}

}  // namespace

int scriviscadenza(int archivio, const VoceScadenza& v, const Numerazione& numerazione, QString& chiave)
{
    const VmxHandle h = contesto().archivi.archivio[static_cast<std::size_t>(archivio)];
    return conVoce(archivio, v, [&](const Record& rec) { return registranumerato(numerazione, h, rec, chiave); });
}

int scriviscadenza(int archivio, const VoceScadenza& v, NumeratoreInBlocco& numeratore, QString& chiave)
{
    const VmxHandle h = contesto().archivi.archivio[static_cast<std::size_t>(archivio)];
    return conVoce(archivio, v, [&](const Record& rec) { return numeratore.inserisci(h, rec, chiave); });
}

namespace {

// What the sweep reads of an item: its party and whether it is settled
// ("st" holds no collection mark).
const QString& contoVoce(const RecScadClientiRd& r) { return r.cliente; }
const QString& contoVoce(const RecScadClientiRb& r) { return r.cliente; }
const QString& contoVoce(const RecScadFornitori& r) { return r.fornitore; }
bool voceSaldata(const RecScadClientiRd& r) { return !r.dataincasso.trimmed().isEmpty(); }
bool voceSaldata(const RecScadClientiRb&) { return false; }
bool voceSaldata(const RecScadFornitori& r) { return !r.datapagamento.trimmed().isEmpty(); }

template <class R>
bool dellaFattura(const R& r, const ScadenzeFattura& f)
{
    return contoVoce(r) == f.conto && r.numerodocumento == f.riferimento && r.datadocumento == f.datadocumento;
}

// Runs `fai` with the schedule of number `archivio` over h as a typed archive.
template <class F>
int conScadenzario(int archivio, VmxHandle h, F&& fai)
{
    if (archivio == kArchivioSd)
        return fai(Archivio<RecScadClientiRd>(h));
    if (archivio == kArchivioSt)
        return fai(Archivio<RecScadClientiRb>(h));
    return fai(Archivio<RecScadFornitori>(h));
}

// What the sweep reads of each schedule's items: the party, and the date
// that marks one settled ("st" has none).
struct CampiVoce {
    QString conto;
    QString saldata;
};
CampiVoce campiVoce(int archivio)
{
    if (archivio == 17)
        return {QStringLiteral("cliente"), QStringLiteral("dataincasso")};
    if (archivio == 18)
        return {QStringLiteral("cliente"), QString()};
    return {QStringLiteral("fornitore"), QStringLiteral("datapagamento")};
}

// Whether an item met in index order is still among the account's: the
// index holds the account's key, so they are the items whose account begins
// with it (a blank key: the blank accounts).
bool delConto(QByteArrayView voce, QByteArrayView conto)
{
    return conto.isEmpty() ? voce.trimmed().isEmpty() : voce.startsWith(conto);
}

// The invoice's items of one schedule, and whether one is settled: the
// account's items through index 3 read field by field, in index order.
int scadenzeDellaFattura(VmxHandle h, int archivio, int posizione, const ScadenzeFattura& f,
                         std::vector<QString>& chiavi, std::vector<Rata>& rate, bool& saldata)
{
    const CampiVoce campi = campiVoce(archivio);
    QStringList nomi{campi.conto, QStringLiteral("numerodocumento"), QStringLiteral("datadocumento"),
                     QStringLiteral("importo"), QStringLiteral("datascadenza")};
    if (!campi.saldata.isEmpty())
        nomi << campi.saldata;
    const QByteArray conto = f.conto.toUtf8(), riferimento = f.riferimento.toUtf8(), data = f.datadocumento.toUtf8();
    const int s = vmxLeggiCampi(h, 3, f.conto, nomi, [&](const VmxCampiLetti& r) {
        const QByteArrayView voce = r.bytes(0);
        if (!delConto(voce, conto))
            return false;
        if (voce != conto || r.bytes(1) != riferimento || r.bytes(2) != data)
            return true;
        chiavi.push_back(r.primaryKey());
        rate.push_back({Money::fromDouble(r.number(3)), r.text(4)});
        saldata = saldata || (nomi.size() > 5 && !r.text(5).trimmed().isEmpty());
        return true;
    });
    if (s == VmxOk || s == VmxNotFound)
        return VmxOk;
    return controlla(s, Operazione::lettura, NumeroArchivio(archivio), posizione);
}

// The schedules of the invoice's party: "sd" and "st", or "sf".
struct Schedario {
    NumeroArchivio archivio;
};
int schedari(const ScadenzeFattura& f, std::array<Schedario, 2>& s)
{
    if (!f.cliente) {
        s[0] = {kArchivioSf};
        return 1;
    }
    s[0] = {kArchivioSd};
    s[1] = {kArchivioSt};
    return 2;
}

}  // namespace

int trovaScadenzeFattura(const ScadenzeFattura& f, ScadenzeTrovate& t)
{
    t = ScadenzeTrovate{};
    std::array<Schedario, 2> sc{};
    const int quanti = schedari(f, sc);
    for (int n = 0; n < quanti; ++n) {
        ArchivioAperto a;
        const int posizione = f.posizioni[n];
        int s = apriAnnoCorrente(a, sc[size_t(n)].archivio, posizione);
        std::vector<QString>& chiavi = t.chiavi[size_t(n)];
        if (s == VmxOk)
            s = scadenzeDellaFattura(a.h, sc[size_t(n)].archivio, posizione, f, chiavi, t.rate[size_t(n)], t.saldata);
        if (s != VmxOk) {
            failUnit(s);
            return s;
        }
    }
    return VmxOk;
}

int togliScadenzeTrovate(const ScadenzeFattura& f, const ScadenzeTrovate& t, bool& saldata, int& tolte)
{
    tolte = 0;
    saldata = t.saldata;
    std::array<Schedario, 2> sc{};
    const int quanti = schedari(f, sc);
    std::array<ArchivioAperto, 2> aperti;
    std::array<std::vector<QString>, 2> ancora;
    const int s = inUnita([&] {
        for (int n = 0; n < quanti && !saldata; ++n) {
            const size_t k = size_t(n);
            if (t.chiavi[k].empty())
                continue;
            const int archivio = sc[k].archivio, posizione = f.posizioni[n];
            int s = apriAnnoCorrente(aperti[k], NumeroArchivio(archivio), posizione);
            // Read again under the unit: a settlement or a change made since counts.
            for (size_t i = 0; s == VmxOk && i < t.chiavi[k].size(); ++i) {
                const QString& chiave = t.chiavi[k][i];
                s = conScadenzario(archivio, aperti[k].h, [&](const auto& scadenze) {
                    const auto letto = scadenze.leggi(chiave, mancanteAmmesso(posizione));
                    if (!letto.trovato())
                        return letto.mancante() ? int(VmxOk) : letto.stato;
                    if (dellaFattura(letto.record, f)) {
                        ancora[k].push_back(chiave);
                        saldata = saldata || voceSaldata(letto.record);
                    }
                    return int(VmxOk);
                });
            }
            if (s != VmxOk)
                return s;
        }
        if (!saldata)
            for (int n = 0; n < quanti; ++n) {
                const size_t k = size_t(n);
                for (const QString& chiave : ancora[k]) {
                    if (const int s = conScadenzario(sc[k].archivio, aperti[k].h,
                                                     [&](const auto& scadenze) {
                                                         return scadenze.cancella(chiave, f.posizioni[n]);
                                                     });
                        s != VmxOk)
                        return s;
                    ++tolte;
                }
            }
        return int(VmxOk);
    });
    if (s != VmxOk)
        tolte = 0;
    return s;
}

int togliScadenzeFattura(const ScadenzeFattura& f, bool& saldata, int& tolte)
{
    ScadenzeTrovate t;
    const int s = trovaScadenzeFattura(f, t);
    if (s != VmxOk) {
        saldata = false;
        tolte = 0;
        return s;
    }
    return togliScadenzeTrovate(f, t, saldata, tolte);
}

std::vector<QString> elencocondizioni()
{
    std::vector<QString> out;
    Contesto& c = contesto();
    apricpag();
    if (c.archivi.statoarchivio != VmxOk)
        return out;
    Archivio<RecCodiciPag>::inUso().scorri({1}, [&out](const Letto<RecCodiciPag>& l) {
        out.push_back(l.valoreIndice);
        return true;
    });
    chiudicpag();
    return out;
}

}  // namespace lumera
