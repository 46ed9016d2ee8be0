#include "yearend/closing.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/journalentry.h"

#include <vector>

namespace lumera {

const VarianteChiusura kChiusuraEconomici{
    .finestra = "CHE",
    .titolo = "Chiusura conti economici",
    .messaggioApertura = "",
    .titoloApertura = "",
    .transitoIniziale = "Profitti e perdite",
    .natura = "e",
    .saldoIniziale = false,
    .flag = &RecCt::chiusuraeconomici,
    .dataApertura = false,
    .tipo = "ce",
    .descrizioneConto = "Chiusura a profitti e perdite",
    .oggiSeVuota = true,
    .messaggioFine = "L'operazione successiva è la registrazione dell'articolo: "
                     "Profitti e perdite a utile/perdita d'esercizio",
    .posizione = 1041,
};

const VarianteChiusura kChiusuraPatrimoniali{
    .finestra = "CHP",
    .titolo = "Chiusura conti patrimoniali",
    .messaggioApertura = "Solo dopo essere sicuri di avere i saldi iniziali del nuovo anno contabile aggiornati, "
                         "confermare l'operazione. ",
    .titoloApertura = "CHIUSURA CONTI PATRIMONIALI",
    .transitoIniziale = "Bilancio di chiusura",
    .natura = "p",
    .saldoIniziale = false,
    .flag = &RecCt::chiusurapatrimoniali,
    .dataApertura = false,
    .tipo = "cp",
    .descrizioneConto = "Chiusura conto",
    .oggiSeVuota = true,
    .messaggioFine = "",
    .posizione = 1053,
};

const VarianteChiusura kBilancioApertura{
    .finestra = "BAP",
    .titolo = "Bilancio apertura conti patrimoniali",
    .messaggioApertura = "",
    .titoloApertura = "",
    .transitoIniziale = "",
    .natura = "p",
    .saldoIniziale = true,
    .flag = &RecCt::bilancioapertura,
    .dataApertura = true,
    .tipo = "ap",
    .descrizioneConto = "Bilancio apertura",
    .oggiSeVuota = false,
    .messaggioFine = "",
    .posizione = 1065,
};

namespace {
// Offsets from the variant's first position, step by step.
enum Passo {
    kLetturaCt = 0,
    kContatore = 1,
    kConto = 2,
    kLetturaRigaConto = 3,
    kScritturaRigaConto = 4,
    kInserimentoConto = 5,
    kLetturaRigaTransito = 6,
    kScritturaRigaTransito = 7,
    kTransito = 8,
    kInserimentoTransito = 9,
    kSblocco = 10,
    kScritturaCt = 11,
};
constexpr int kIndiceDescrizione = 1;
constexpr int kRifiuto = -1;  // a refusal or an end already told: rolls back quietly

struct DaChiudere {
    QString chiave, descrizione;
    Money importo;
};

// The accounts to close, in description order: every one that takes postings
// of the variant's nature whose amount is not exactly zero. Read under the
// registration's locks, so only its own pairs can move an amount meanwhile:
// the transit account, when listed, takes what the pairs before it move onto it.
int contiDaChiudere(const VarianteChiusura& v, const QString& transito, std::vector<DaChiudere>& lista)
{
    Money spostato;  // onto the transit account by the pairs listed so far
    const int s = Archivio<RecPianoConti>::inUso().scorri(
        {kIndiceDescrizione}, v.posizione + kConto, [&](const Letto<RecPianoConti>& l) {
            const RecPianoConti& r = l.record;
            const QString& chiave = l.chiave;
            if (r.tipo == u"m" || r.tipo == u"cc" || r.natura != QLatin1String(v.natura))
                return true;
            Money importo = Money::fromDouble(v.saldoIniziale ? r.saldoiniziale : r.saldo);
            if (importo.isZero())
                return true;
            // A closing moves the amount itself onto the transit account; an
            // opening posts the transit lines only, never its opening balance.
            if (!v.saldoIniziale) {
                if (chiave == transito)
                    importo += spostato;
                else
                    spostato += importo;
            }
            if (!importo.isZero())
                lista.push_back({chiave, r.descrizione, importo});
            return true;
        });
    return s == VmxNotFound ? VmxOk : s;
}

// Sides: a closing takes the balance off the account (a debit balance is
// credited) onto the transit; an opening restates the balance on the account.
LineaFinita linea(const VarianteChiusura& v, const QString& conto, Money importo, bool suConto, const QString& data,
                  const QString& numero, const QString& descrizione, const QString& transito)
{
    const bool dareSulConto = v.saldoIniziale ? !importo.isNegative() : importo.isNegative();
    const bool dare = suConto ? dareSulConto : !dareSulConto;
    RecMovContabili l;
    l.dataregistrazione = data;
    l.numerodocumento = numero;
    l.datadocumento = data;
    l.sottoconto = conto;
    (dare ? l.dare : l.avere) = importo.abs().toDouble();
    l.descrizione = descrizione;
    l.partita = suConto ? QString() : partita(transito, data, numero);
    l.sottocontodata = sottocontodata(conto, data);
    l.datanumero = datanumero(data, numero);
    l.tiporegistrazione = QString::fromLatin1(v.tipo);
    LineaFinita f;
    f.linea = l;
    const int p = v.posizione;
    f.posLettura = p + (suConto ? kLetturaRigaConto : kLetturaRigaTransito);
    f.posScrittura = p + (suConto ? kScritturaRigaConto : kScritturaRigaTransito);
    f.posInserimento = p + (suConto ? kInserimentoConto : kInserimentoTransito);
    f.contabilizzata = suConto ? !v.saldoIniziale : true;
    return f;
}

}  // namespace

EsitoChiusura registraChiusura(const VarianteChiusura& v, const QString& dataTesto, const QString& numeroDocumento,
                               const QString& transitoTesto)
{
    EsitoChiusura esito;
    // The date again: one refused on leaving its field may still be there.
    QString d = dataTesto;
    if (!controlladata(d)) {
        esito.esito = EsitoChiusura::DataRifiutata;
        return esito;
    }
    const RicercaConto transito = transitoTesto.isEmpty() ? RicercaConto{} : cercaConto(transitoTesto, kSottoconto);
    if (transito.stato != VmxOk && transito.stato != VmxNotFound) {
        // The archive could not be read (a server that does not answer): said, never taken for a wrong name.
        segnalaletturafallita(transito.stato, kArchivioPc, v.posizione + kTransito,
                              QStringLiteral("il conto \"%1\"").arg(transitoTesto));
        return esito;
    }
    if (!transito.accettata()) {
        rifiutoConMotivo(transitoTesto.isEmpty()
                    ? QStringLiteral("Inserire il conto di chiusura")
                    : QStringLiteral("Conto \"%1\" non trovato tra i sottoconti del piano dei conti: F5 per cercare")
                          .arg(transitoTesto));
        esito.esito = EsitoChiusura::TransitoRifiutato;
        return esito;
    }
    const QString data = datainversa(d);
    const QString numero = numeroDocumentoRegistrato(numeroDocumento);
    const int p = v.posizione;

    bool giaEffettuata = false, niente = false;
    const int s = sottoBloccoMc(p + kContatore, [&](VmxHandle mc) {
        // The flag, tested and set under the lock of record "1".
        ArchivioProprio<RecCt> ct;
        int t = ct.apri(p + kLetturaCt);
        if (t != VmxOk)
            return t;
        const QString uno = QStringLiteral("1");
        t = ct.bloccaPerAggiornare(uno, p + kLetturaCt, QStringLiteral("lo stato dell'anno"));
        if (t != VmxOk)
            return t;
        auto lavoro = [&]() -> int {
            const Letto<RecCt> letto = ct.leggi(uno);
            if (!letto.trovato()) {
                segnalaletturafallita(letto.stato, ct.numero(), p + kLetturaCt, QStringLiteral("lo stato dell'anno"));
                return letto.stato;
            }
            RecCt stato = letto.record;
            int u = VmxOk;
            if (stato.*v.flag == u"n") {
                giaEffettuata = true;
                return kRifiuto;
            }
            // The transit account again, under the locks.
            const RicercaConto transito = cercaConto(transitoTesto, kSottoconto);
            if (!transito.accettata()) {
                u = transito.trovata() ? VmxNotFound : transito.stato;
                segnalaletturafallita(u, kArchivioPc, p + kTransito, QStringLiteral("il conto transitorio"));
                return u;
            }
            std::vector<DaChiudere> lista;
            u = contiDaChiudere(v, transito.chiave, lista);
            if (u != VmxOk)
                return u;
            if (lista.empty()) {
                niente = true;
                return kRifiuto;
            }
            std::vector<LineaFinita> linee;
            linee.reserve(lista.size() * 2);
            for (const DaChiudere& c : lista) {
                linee.push_back(linea(v, c.chiave, c.importo, true, data, numero, QString::fromUtf8(v.descrizioneConto),
                                      transito.chiave));
                linee.push_back(linea(v, transito.chiave, c.importo, false, data, numero, c.descrizione, transito.chiave));
            }
            PosizioniScrittura pos;
            pos.blocco = p + kContatore;
            pos.operazioneSblocco = 1;
            pos.archivioSblocco = 1;
            pos.sblocco = p + kSblocco;
            EsitoMovimento scritte;
            u = scrivilineefinite(mc, 0, linee, {}, pos, scritte);
            if (u != VmxOk)
                return u;
            esito.numeroRegistrazione = scritte.numeroregistrazione;
            esito.righe = int(scritte.righe.size());

            stato.*v.flag = QStringLiteral("n");
            if (v.dataApertura)
                stato.dataapertura = data;
            return ct.riscrivi(uno, stato, p + kScritturaCt);
        };
        t = lavoro();
        const int sblocco = ct.sblocca(uno);
        return t == VmxOk ? controlla(sblocco, Operazione::scrittura, ct.numero(), p + kScritturaCt) : t;
    });

    if (giaEffettuata) {
        ui().beep();
        ui().message(QStringLiteral("Operazione già effettuata"), QStringLiteral("Errore"), Icon::Exclamation);
        esito.esito = EsitoChiusura::GiaEffettuata;
        return esito;
    }
    if (niente) {
        esito.esito = EsitoChiusura::NienteDaChiudere;
        return esito;
    }
    if (s != VmxOk) {
        esito = {};
        return esito;
    }
    esito.esito = EsitoChiusura::Registrata;
    if (*v.messaggioFine)
        ui().message(QString::fromUtf8(v.messaggioFine), QStringLiteral("Lumera"), Icon::Information);
    return esito;
}

}  // namespace lumera
