#include "warehouse/movimenticomponenti.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/counters.h"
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

int apriMovimenti(ArchivioAperto& mp)
{
    return apriAnnoCorrente(mp, QStringLiteral("mp"), kArchivioMp, kPosAperturaMp);
}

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
    s = controlla(VmxPut(cp, pk, scrittura, VmxRewrite), 4, kArchivioCp, posizioni.riscrittura);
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
    ArchivioAperto cp, mp;
    int s = apriArchivioComponenti(cp);
    if (s == VmxOk)
        s = apriMovimenti(mp);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    s = registramovimentocomponente(cp.h, mp.h, codice, data, tipo, quantita, prezzo, posizioni, chiave);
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
    ArchivioAperto mp, cp;
    if ((e.stato = apriMovimenti(mp)) != VmxOk || (e.stato = apriArchivioComponenti(cp)) != VmxOk)
        return e;
    const QString giorno = datainversa(data);
    std::map<QString, QString> descrizioni;  // each component read once
    RecMovimentoComponenti r;
    auto aggiungiRiga = [&](const QString& chiave) {
        auto it = descrizioni.find(r.codicecomponente);
        if (it == descrizioni.end())
            it = descrizioni.emplace(r.codicecomponente, leggiComponente(r.codicecomponente, cp.h).componente.descrizione)
                     .first;
        const QString spazi(e.righe.empty() ? 5 : 4, u' ');
        e.righe.push_back({chiave, formattadata(datadiritta(r.datamovimento)) + u' '
                                       + aSinistra(r.codicecomponente, 14) + aSinistra(it->second, 30)
                                       + colonna(r.carico) + colonna(r.scarico) + spazi + chiave});
    };
    // The first movement of the day is the one the find lands on.
    QString iv, pk;
    int s = VmxGet(mp.h, 2, VmxFind, giorno, iv, pk, r);
    contesto().archivi.statoarchivio = s;
    if (s == VmxOk)
        aggiungiRiga(pk);
    if (s == VmxOk || s == VmxNotFound)
        s = scorri(
            mp.h, 2, r,
            [&](const QString&, const QString& chiave) {
                if (r.datamovimento != giorno)
                    return false;
                aggiungiRiga(chiave);
                return true;
            },
            kArchivioMp, kPosElenco);
    else
        controlla(s, 5, kArchivioMp, kPosElenco);
    if (s != VmxOk && s != VmxNotFound) {
        e.stato = s;
        e.righe.clear();
    }
    return e;
}

int annullaMovimentiComponenti(const std::vector<QString>& chiavi)
{
    return inUnita([&] {
        ArchivioAperto mp, cp;
        int s = apriMovimenti(mp);
        if (s == VmxOk)
            s = apriArchivioComponenti(cp);
        if (s != VmxOk)
            return s;
        for (const QString& chiave : chiavi) {
            RecMovimentoComponenti movimento;
            QString iv, pk;
            s = VmxGet(mp.h, 0, VmxFind, chiave, iv, pk, movimento);
            if (s == VmxNotFound)
                continue;  // deleted meanwhile elsewhere
            if ((s = controlla(s, 5, kArchivioMp, kPosLetturaMovimento)) != VmxOk)
                return s;
            if ((s = controlla(VmxDelete(mp.h, chiave), 6, kArchivioMp, kPosCancellazioneMovimento)) != VmxOk)
                return s;
            RecComponente c;
            s = bloccaComponente(cp.h, movimento.codicecomponente, kPosLetturaComponente, c, &pk, true);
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
            if ((s = controlla(VmxPut(cp.h, pk, scrittura, VmxRewrite), 4, kArchivioCp, kPosRiscritturaComponente))
                != VmxOk)
                return s;
        }
        return int(VmxOk);
    });
}

}  // namespace lumera
