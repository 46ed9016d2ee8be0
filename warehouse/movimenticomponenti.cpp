#include "warehouse/movimenticomponenti.h"

#include "core/archivi/archivio.h"
#include "core/copy.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/records.h"
#include "core/ui.h"
#include "printing/report_frame.h"
#include "warehouse/componenti.h"
#include "warehouse/stock.h"

#include <map>

namespace lumera {
namespace {

constexpr int kPosAperturaMp = 3005;
constexpr int kPosLetturaMovimento = 3620;
constexpr int kPosCancellazioneMovimento = 3621;
constexpr int kPosLetturaComponente = 3622;
constexpr int kPosRiscritturaComponente = 3623;
constexpr int kPosElenco = 3624;

const QString kFormato = QStringLiteral("###,###,##0.00");

Money m(double x) { return Money::fromDouble(x); }
void aggiungi(double& totale, Money delta) { totale = (m(totale) + delta).toDouble(); }

int apriMovimenti(ArchivioProprio<RecMovimentoComponenti>& mp) { return mp.apri(kPosAperturaMp); }

QString colonna(double q) { return m(q).isZero() ? QString(14, u' ') : aDestra(formatta(m(q), kFormato), 14); }

}  // namespace

Money valoreCaricoComponente(double prezzo, double quantita)
{
    return multiplyRound(m(prezzo), m(quantita), profiloEdizione().valoreCarico);
}

int registramovimentocomponente(VmxHandle cp, VmxHandle mp, const QString& codice, const QString& data,
                                TipoMovimentoComponente tipo, double quantita, double prezzo,
                                PosizioniMovimentoComponente posizioni, QString* chiave)
{
    Unit unit;
    // Held until the unit ends, with the counter's lock.
    RecComponente letto;
    QString pk;
    int s = bloccaComponente(cp, codice, posizioni.riscrittura, letto, &pk, true);
    if (s == VmxNotFound) {
        unit.commit();  // the caller decides (a beep, or a row passed over); its unit goes on
        return s;
    }
    if (s != VmxOk)
        return s;
    RecMovimentoComponenti movimento;
    movimento.codicecomponente = pk;
    movimento.datamovimento = datainversa(data);
    if (tipo == TipoMovimentoComponente::Carico) {
        const Money valore = valoreCaricoComponente(prezzo, quantita);
        aggiungi(letto.carico, m(quantita));
        aggiungi(letto.valorecarico, valore);
        letto.prezzo = prezzo;
        movimento.carico = quantita;
        movimento.valorecarico = valore.toDouble();
    } else {
        aggiungi(letto.scarico, m(quantita));
        movimento.scarico = quantita;
    }
    ricalcolacomponente(letto);
    RecComponente scrittura;
    copiacomponente(letto, scrittura);
    s = Archivio<RecComponente>(cp).riscrivi(pk, scrittura, posizioni.riscrittura);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    QString k;
    s = registranumerato({QStringLiteral("mp"), kArchivioMp, posizioni.letturaContatore,
                          posizioni.scritturaContatore, posizioni.inserimento},
                         mp, movimento, k);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    s = unit.commit();
    if (s == VmxOk && chiave)
        *chiave = k;
    return s;
}

int registramovimentocomponente(const QString& codice, const QString& data, TipoMovimentoComponente tipo,
                                double quantita, double prezzo, PosizioniMovimentoComponente posizioni,
                                QString* chiave)
{
    Unit unit;
    ArchivioProprio<RecComponente> cp;
    ArchivioProprio<RecMovimentoComponenti> mp;
    int s = apriArchivioComponenti(cp);
    if (s == VmxOk)
        s = apriMovimenti(mp);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    s = registramovimentocomponente(cp.handle(), mp.handle(), codice, data, tipo, quantita, prezzo, posizioni, chiave);
    if (s != VmxOk && s != VmxNotFound)
        return s;
    const int c = unit.commit();
    return c != VmxOk ? c : s;
}

EsitoMovimentoComponente registraMovimentoComponenteManuale(const MovimentoComponenteManuale& mov)
{
    EsitoMovimentoComponente e;
    QString data = mov.data;
    if (!controlladata(data)) {
        e.esito = EsitoMovimentoComponente::DataRifiutata;
        return e;
    }
    if (mov.codice.isEmpty() || !mov.quantita || m(*mov.quantita).isZero()) {
        rifiutoConMotivo(mov.codice.isEmpty() ? QStringLiteral("Inserire il codice del componente")
                                     : QStringLiteral("Inserire la quantità"));
        e.esito = EsitoMovimentoComponente::Rifiutato;
        return e;
    }
    const bool carico = mov.tipo == TipoMovimentoComponente::Carico;
    e.stato = registramovimentocomponente(mov.codice, data, mov.tipo, *mov.quantita, carico ? mov.prezzo : 0,
                                          carico ? kPosizioniCarico : kPosizioniScarico, &e.chiave);
    if (e.stato == VmxNotFound) {
        rifiutoConMotivo(QStringLiteral("Componente \"%1\" non trovato: F5 per cercare").arg(mov.codice));
        e.esito = EsitoMovimentoComponente::Rifiutato;
    } else {
        e.esito = e.stato == VmxOk ? EsitoMovimentoComponente::Fatto : EsitoMovimentoComponente::Errore;
    }
    return e;
}

ElencoMovimentiComponenti elencaMovimentiComponenti(const QString& data)
{
    ElencoMovimentiComponenti e;
    ArchivioProprio<RecMovimentoComponenti> mp;
    ArchivioProprio<RecComponente> cp;
    if ((e.stato = apriMovimenti(mp)) != VmxOk || (e.stato = apriArchivioComponenti(cp)) != VmxOk)
        return e;
    const QString giorno = datainversa(data);
    std::map<QString, QString> descrizioni;  // each component read once
    auto aggiungiRiga = [&](const RecMovimentoComponenti& r, const QString& chiave) {
        auto it = descrizioni.find(r.codicecomponente);
        if (it == descrizioni.end())
            it = descrizioni
                     .emplace(r.codicecomponente, leggiComponente(r.codicecomponente, cp.handle()).componente.descrizione)
                     .first;
        const QString spazi(e.righe.empty() ? 5 : 4, u' ');
        e.righe.push_back({chiave, formattadata(datadiritta(r.datamovimento)) + u' '
                                       + aSinistra(r.codicecomponente, 14) + aSinistra(it->second, 30)
                                       + colonna(r.carico) + colonna(r.scarico) + spazi + chiave});
    };
    // The first movement of the day is the one the find lands on.
    const int s = mp.scorri({2, giorno}, kPosElenco, [&](const Letto<RecMovimentoComponenti>& l) {
        if (l.record.datamovimento != giorno)
            return false;
        aggiungiRiga(l.record, l.chiave);
        return true;
    });
    if (s != VmxOk && s != VmxNotFound) {
        e.stato = s;
        e.righe.clear();
    }
    return e;
}

int annullaMovimentiComponenti(const std::vector<QString>& chiavi)
{
    return inUnita([&] {
        ArchivioProprio<RecMovimentoComponenti> mp;
        ArchivioProprio<RecComponente> cp;
        int s = apriMovimenti(mp);
        if (s == VmxOk)
            s = apriArchivioComponenti(cp);
        if (s != VmxOk)
            return s;
        for (const QString& chiave : chiavi) {
            const Letto<RecMovimentoComponenti> letto = mp.leggi(chiave);
            if (letto.mancante())
                continue;  // deleted meanwhile elsewhere
            if ((s = controlla(letto.stato, Operazione::lettura, mp.numero(), kPosLetturaMovimento)) != VmxOk)
                return s;
            if ((s = mp.cancella(chiave, kPosCancellazioneMovimento)) != VmxOk)
                return s;
            const RecMovimentoComponenti& movimento = letto.record;
            RecComponente c;
            QString pk;
            s = bloccaComponente(cp.handle(), movimento.codicecomponente, kPosLetturaComponente, c, &pk, true);
            if (s == VmxNotFound)
                continue;  // its component is gone: no totals to take back
            if (s != VmxOk)
                return s;
            aggiungi(c.carico, -m(movimento.carico));
            aggiungi(c.scarico, -m(movimento.scarico));
            aggiungi(c.valorecarico, -m(movimento.valorecarico));
            ricalcolacomponente(c);
            RecComponente scrittura;
            copiacomponente(c, scrittura);
            if ((s = cp.riscrivi(pk, scrittura, kPosRiscritturaComponente)) != VmxOk)
                return s;
        }
        return int(VmxOk);
    });
}

}  // namespace lumera
