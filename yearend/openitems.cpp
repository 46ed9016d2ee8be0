#include "yearend/openitems.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/currency.h"
#include "core/indicecodici.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/journalentry.h"
#include "ledger/statement.h"
#include "yearend/openingbalances.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace lumera {
namespace {
constexpr int kPosAperturaMc = 1078;
constexpr int kPosConto = 1079;
constexpr int kPosRilettura = 1080;
constexpr int kPosContatoreMc = 1081;
constexpr int kPosScritturaContatoreMc = 1082;
constexpr int kPosInserimentoMc = 1083;
constexpr int kPosChiusuraMc = 1084;

// Each part: the previous year's archive opened at `posizione`, the counter
// read and written at the two after it, the insert, the close.
struct Parte {
    const char* codice;
    int archivio;
    const char* contatore;
    int posizione;
    int posizioneAnnoCorrente;  // the working year's open
};
const Parte kScadenzeClienti{"sd", kArchivioSd, "scaclird", 2221, 32};
const Parte kScadenzeFornitori{"sf", kArchivioSf, "scafornrd", 2226, 33};
const Parte kProvvigioni{"ag", kArchivioAg, "agente", 2231, 19};

QString nomeContatore(const char* c)
{
    return QStringLiteral("il progressivo \"%1\"").arg(QLatin1String(c));
}

// The amount as carried: converted from Lire when asked (out of range fails).
int importoRiportato(double& importo, bool converti)
{
    int s = VmxOk;
    if (converti)
        convertieuro(importo, &s);
    return s;
}

}  // namespace

int righePartiteAperte(VmxHandle mcPrecedente, std::vector<QString>& righe)
{
    // Account key (as stored) -> customer, supplier or agent (1), another kind (0).
    IndiceCodici conti;
    std::vector<char> partecipa;
    int s = vmxLeggiCampi(archivioPianoConti(), 0, QString(), {QStringLiteral("tipo")}, [&](const VmxCampiLetti& r) {
        const QByteArrayView t = r.bytes(0).trimmed();
        const auto [i, nuovo] = conti.inserisci(r.primaryKeyBytes());
        if (nuovo)
            partecipa.push_back(0);
        partecipa[i] = t == "c" || t == "f" || t == "ag";
        return true;
    });
    if (s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioPc, kPosConto);

    // The journal read once in key order, grouped by open-item key: the
    // largest archive of the year, read as bytes and along its primary key
    // (a walk of the open-item index costs three times as much). Each item
    // gets the next place in `partite` and its balance there; each line
    // taken is kept as its item's place and its number, in key order.
    struct Riga {
        std::uint32_t partita;
        std::int64_t numero;
    };
    IndiceCodici partite;
    std::vector<Money> saldi;
    std::vector<Riga> prese;
    const Edition edizione = contesto().sessione.edizione;
    QHash<QByteArray, bool> mancanti;
    // The account of the line before: a view into `conti` or `mancante`.
    QByteArrayView conto;
    QByteArray mancante;
    char tipoConto = 0;
    bool contoTrovato = false;
    s = vmxLeggiCampi(mcPrecedente, 0, QString(),
                      {QStringLiteral("partita"), QStringLiteral("sottoconto"), QStringLiteral("dare"),
                       QStringLiteral("avere")},
                      [&](const VmxCampiLetti& r) {
                          const QByteArrayView p = r.bytes(0);
                          if (p.trimmed().isEmpty())
                              return true;
                          const QByteArrayView c = r.bytes(1);
                          if (c != conto) {
                              const std::size_t i = conti.trova(c);
                              contoTrovato = i != IndiceCodici::npos;
                              if (contoTrovato) {
                                  conto = conti.codice(i);
                                  tipoConto = partecipa[i];
                              } else {
                                  mancante = c.toByteArray();
                                  conto = mancante;
                                  tipoConto = 0;
                              }
                          }
                          if (!contoTrovato) {
                              const QByteArray chiaveConto = conto.toByteArray();
                              if (!mancanti.contains(chiaveConto)) {
                                  mancanti.insert(chiaveConto, true);
                                  ui().message(
                                      QStringLiteral("Nell'archivio del piano dei conti del nuovo anno contabile non è "
                                                     "stato trovato un sottoconto registrato nell'archivio del piano dei "
                                                     "conti del vecchio anno contabile. La partita relativa non può "
                                                     "essere trasferita. Per risalire alla registrazione si effettui la "
                                                     "stampa di controllo prima nota (del vecchio anno) dal numero di "
                                                     "seguito indicato che corrisponde alla registrazione. ")
                                          + r.primaryKey(),
                                      QStringLiteral("Attenzione"), Icon::Information);
                              }
                              return true;
                          }
                          if (!tipoConto)
                              return true;
                          const auto [posto, nuova] = partite.inserisci(p);
                          if (nuova)
                              saldi.emplace_back();
                          Money& saldo = saldi[posto];
                          // One of the two is 0 on a line.
                          if (const double d = r.number(2); d != 0)
                              saldo += unitaPartita(d, edizione);
                          if (const double a = r.number(3); a != 0)
                              saldo -= unitaPartita(a, edizione);
                          std::int64_t numero = 0;
                          for (const char d : r.primaryKeyBytes())
                              numero = numero * 10 + (d - '0');
                          prese.push_back({std::uint32_t(posto), numero});
                          return true;
                      });
    if (s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioMc, kPosAperturaMc);
    // The open items in the order of their keys.
    std::vector<std::uint32_t> aperte;
    for (std::size_t i = 0; i < saldi.size(); ++i) {
        if (!saldi[i].inRange())
            return controlla(VmxBadValue, Operazione::lettura, kArchivioMc, kPosAperturaMc);
        if (!saldi[i].isZero())
            aperte.push_back(std::uint32_t(i));
    }
    std::sort(aperte.begin(), aperte.end(),
              [&](std::uint32_t a, std::uint32_t b) { return partite.codice(a) < partite.codice(b); });
    // Each open item's lines, in key order, where its place among the open
    // ones puts them: counted, then laid out in one pass over the lines.
    constexpr std::uint32_t kChiusa = std::uint32_t(-1);
    std::vector<std::uint32_t> ordine(saldi.size(), kChiusa);
    for (std::size_t n = 0; n < aperte.size(); ++n)
        ordine[aperte[n]] = std::uint32_t(n);
    std::vector<std::size_t> inizio(aperte.size() + 1, 0);
    for (const Riga& l : prese)
        if (ordine[l.partita] != kChiusa)
            ++inizio[ordine[l.partita] + 1];
    for (std::size_t n = 0; n < aperte.size(); ++n)
        inizio[n + 1] += inizio[n];
    std::vector<std::int64_t> numeri(inizio.back());
    for (const Riga& l : prese)
        if (ordine[l.partita] != kChiusa)
            numeri[inizio[ordine[l.partita]]++] = l.numero;
    righe.reserve(righe.size() + numeri.size());
    for (const std::int64_t k : numeri)
        righe.push_back(chiaveNumerata(k));
    return VmxOk;
}

namespace {

// Step B and C: every line a registration of its own, never posted.
int riportaGiornale(VmxHandle mc, bool converti)
{
    ArchivioProprio<RecMovContabili> precedente;
    int s = precedente.apri(nomeArchivioAnnoPrecedente(QStringLiteral("mc")), kPosAperturaMc);
    if (s != VmxOk)
        return s;
    std::vector<QString> righe;
    s = righePartiteAperte(precedente.handle(), righe);
    if (s != VmxOk)
        return s;
    // The counter's lock is held for the whole unit: it is written once.
    NumeratoreInBlocco numeratore({QStringLiteral("mc"), kArchivioMc, kPosContatoreMc, kPosScritturaContatoreMc,
                                   kPosInserimentoMc});
    for (const QString& chiave : righe) {
        const Letto<RecMovContabili> letta = precedente.leggi(chiave);
        if (!letta.trovato()) {
            segnalaletturafallita(letta.stato, precedente.numero(), kPosRilettura,
                                  QStringLiteral("la riga %1 dell'anno precedente").arg(chiave));
            return letta.stato;
        }
        RecMovContabili nuova = letta.record;
        // Neither a VAT registration nor written by document issue.
        nuova.registroiva.clear();
        nuova.emissionedocumenti = 0;
        nuova.campo16.clear();
        s = importoRiportato(nuova.dare, converti);
        if (s == VmxOk)
            s = importoRiportato(nuova.avere, converti);
        std::int64_t prossimo = 0;
        if (s == VmxOk)
            s = numeratore.prossimo(prossimo);
        if (s != VmxOk)
            return s;
        nuova.numeroregistrazione = numeroRegistrazione(prossimo);
        QString scritta;
        s = numeratore.inserisci(mc, nuova, scritta);
        if (s != VmxOk)
            return s;
        const std::int64_t numero = scritta.toLongLong();
        if (numero != prossimo) {
            // The writer took the next free number: the line's own.
            nuova.numeroregistrazione = numeroRegistrazione(numero);
            s = Archivio<RecMovContabili>(mc).riscrivi(scritta, nuova, kPosInserimentoMc);
            if (s != VmxOk)
                return s;
        }
    }
    s = numeratore.chiudi();
    if (s != VmxOk)
        return s;
    return precedente.chiudi(kPosChiusuraMc);
}

// Steps D, E, F: the previous year's records in key order, each still open
// copied whole under the next number of the part's counter.
template <class R>
int riportaAperti(const Parte& p, bool (*aperto)(const R&), void (*copia)(const R&, R&), double R::*importo,
                  bool converti)
{
    const QString codice = QLatin1String(p.codice);
    ArchivioProprio<R> corrente, precedente;
    int s = corrente.apri(p.posizioneAnnoCorrente);
    if (s != VmxOk)
        return s;
    s = precedente.apri(nomeArchivioAnnoPrecedente(codice), p.posizione);
    if (s != VmxOk)
        return s;
    NumeratoreInBlocco numeratore({QLatin1String(p.contatore), p.archivio, p.posizione + 1, p.posizione + 2,
                                   p.posizione + 3});
    int errore = VmxOk;
    s = precedente.scorri({}, p.posizione, [&](const Letto<R>& letto) {
        if (!aperto(letto.record))
            return true;
        R nuovo;
        copia(letto.record, nuovo);
        errore = importoRiportato(nuovo.*importo, converti);
        QString chiave;
        if (errore == VmxOk)
            errore = numeratore.inserisci(corrente.handle(), nuovo, chiave);
        return errore == VmxOk;
    });
    if (errore != VmxOk)
        return errore;
    if (s != VmxNotFound)
        return s;
    s = numeratore.chiudi();
    if (s != VmxOk)
        return s;
    return precedente.chiudi(p.posizione + 4);
}

bool scadenzaClienteAperta(const RecScadClientiRd& r) { return r.dataincasso.isEmpty(); }
bool scadenzaFornitoreAperta(const RecScadFornitori& r) { return r.datapagamento.isEmpty(); }
bool provvigioneNonPagata(const RecAgente& r) { return r.pagata != u"p"; }

}  // namespace

EsitoTrasferimento trasferisciPartiteAperte(bool provvigioni, bool converti)
{
    EsitoTrasferimento controlli;
    if (!controlliTrasferimento(&RecCt::trasferimentopartite, controlli))
        return controlli;
    if (converti
        && ui().question(QStringLiteral("E' stata scelta l'opzione di conversione in Euro delle partite dell'anno "
                                        "contabile precedente che devono essere in Lire. Si vuole continuare?"),
                         QStringLiteral("Attenzione"), Buttons::YesNo, Answer::No, Icon::Question)
               != Answer::Yes)
        return EsitoTrasferimento::NonConfermato;

    BusyScope attesa;
    const int s = sottoBloccoMc(kPosAperturaMc, [&](VmxHandle mc) {
        // No writer of due dates or commissions of any workstation runs meanwhile.
        const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
        std::vector<const Parte*> parti{&kScadenzeClienti, &kScadenzeFornitori};
        if (provvigioni)
            parti.push_back(&kProvvigioni);
        std::vector<QString> bloccati;
        int t = VmxOk;
        for (const Parte* p : parti) {
            const QString c = QLatin1String(p->contatore);
            t = pr.bloccaPerAggiornare(c, p->posizione + 1, nomeContatore(p->contatore));
            if (t != VmxOk)
                break;
            bloccati.push_back(c);
        }
        if (t == VmxOk)
            t = sottoFlagAnno(&RecCt::trasferimentopartite, [&] {
                int u = riportaGiornale(mc, converti);
                if (u == VmxOk)
                    u = riportaAperti<RecScadClientiRd>(kScadenzeClienti, scadenzaClienteAperta, copiascadenzacliente,
                                                        &RecScadClientiRd::importo, converti);
                if (u == VmxOk)
                    u = riportaAperti<RecScadFornitori>(kScadenzeFornitori, scadenzaFornitoreAperta,
                                                        copiascadenzafornitore, &RecScadFornitori::importo, converti);
                if (u == VmxOk && provvigioni)
                    u = riportaAperti<RecAgente>(kProvvigioni, provvigioneNonPagata, copiaagente,
                                                 &RecAgente::provvigione, converti);
                return u;
            });
        for (const QString& c : bloccati)
            pr.sblocca(c);
        return t;
    });
    return esitoTrasferimento(s);
}

}  // namespace lumera
