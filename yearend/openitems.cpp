#include "yearend/openitems.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
#include "core/currency.h"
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
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Account key -> customer, supplier or agent (1), another kind (0).
    QHash<QByteArray, char> partecipa;
    int s = vmxLeggiCampi(archivioPianoConti(), 0, QString(), {QStringLiteral("tipo")}, [&](const VmxCampiLetti& r) {
        const QByteArray t = r.bytes(0).toByteArray().trimmed();
        partecipa.insert(r.primaryKeyBytes().toByteArray(), t == "c" || t == "f" || t == "ag");
        return true;
    });
    if (s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioPc, kPosConto);

    // The journal read once in key order, grouped by open-item key: the
    // largest archive of the year, read as bytes and along its primary key
    // (a walk of the open-item index costs three times as much).
    struct Partita {
        Money saldo;
        std::vector<std::int64_t> righe;  // in key order, the index's order within an item
    };
    struct HashTesto {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, std::size_t, HashTesto, std::equal_to<>> posizione;
    std::vector<Partita> partite;
    std::vector<std::string> chiavi;
    const Edition edizione = contesto().sessione.edizione;
    QHash<QByteArray, bool> mancanti;
    QByteArray conto;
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
                              conto = c.toByteArray();
                              const auto t = partecipa.constFind(conto);
                              contoTrovato = t != partecipa.cend();
                              tipoConto = contoTrovato ? *t : 0;
                          }
                          if (!contoTrovato) {
                              if (!mancanti.contains(conto)) {
                                  mancanti.insert(conto, true);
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
                          const std::string_view chiave(p.data(), std::size_t(p.size()));
                          auto it = posizione.find(chiave);
                          if (it == posizione.end()) {
                              it = posizione.emplace(std::string(chiave), partite.size()).first;
                              partite.emplace_back();
                              chiavi.emplace_back(chiave);
                          }
                          Partita& x = partite[it->second];
                          // One of the two is 0 on a line.
                          if (const double d = r.number(2); d != 0)
                              x.saldo += unitaPartita(d, edizione);
                          if (const double a = r.number(3); a != 0)
                              x.saldo -= unitaPartita(a, edizione);
                          std::int64_t numero = 0;
                          for (const char d : r.primaryKeyBytes())
                              numero = numero * 10 + (d - '0');
                          x.righe.push_back(numero);
                          return true;
                      });
    if (s != VmxNotFound)
        return controlla(s, Operazione::lettura, kArchivioMc, kPosAperturaMc);
    // The open items in the order of their keys.
    std::vector<std::size_t> aperte;
    for (std::size_t i = 0; i < partite.size(); ++i) {
        if (!partite[i].saldo.inRange())
            return controlla(VmxBadValue, Operazione::lettura, kArchivioMc, kPosAperturaMc);
        if (!partite[i].saldo.isZero())
            aperte.push_back(i);
    }
    std::sort(aperte.begin(), aperte.end(), [&](std::size_t a, std::size_t b) { return chiavi[a] < chiavi[b]; });
    for (const std::size_t i : aperte)
        for (const std::int64_t k : partite[i].righe)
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
