#include "yearend/openingbalances.h"

#include "core/archivi/archivio.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/currency.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/journalentry.h"
#include "ledger/posting.h"
#include "ledger/rebuild.h"

namespace lumera {
namespace {
constexpr int kPosLetturaCt = 968;
constexpr int kPosAperturaPc = 969;
constexpr int kPosChiusuraPc = 970;
constexpr int kPosLetturaConto = 972;   // the working year's account, the previous year's scan
constexpr int kPosScritturaConto = 973;
constexpr int kIndiceDescrizione = 1;

// Record "1" of a "ct" (a failure reported).
int leggiCt(const Archivio<RecCt>& ct, RecCt& r)
{
    const Letto<RecCt> letto = ct.leggi(QStringLiteral("1"), kPosLetturaCt);
    if (letto.trovato())
        r = letto.record;
    return letto.stato;
}

int leggiCtAnnoCorrente(RecCt& r)
{
    ArchivioProprio<RecCt> ct;
    const int s = ct.apri(kPosLetturaCt);
    if (s != VmxOk)
        return s;
    return leggiCt(ct, r);
}

// The carry-over itself, inside the caller's unit.
int riporta(bool converti)
{
    // The flag again, under the lock every posting waits for.
    RecCt ct;
    int s = leggiCtAnnoCorrente(ct);
    if (s != VmxOk)
        return s;
    if (ct.bilancioapertura == u"n")
        return -1;
    ArchivioProprio<RecPianoConti> precedente;
    s = precedente.apri(nomeArchivioAnnoPrecedente(QStringLiteral("pc")), kPosAperturaPc);
    if (s != VmxOk)
        return s;
    const Archivio<RecPianoConti> pc = Archivio<RecPianoConti>::inUso();
    const double fattore = contesto().sessione.fattorecambio;
    int errore = VmxOk;
    s = precedente.scorri({kIndiceDescrizione}, kPosLetturaConto, [&](const Letto<RecPianoConti>& vecchio) {
        Money importo = Money::fromDouble(vecchio.record.saldo);
        if (converti)
            importo = euroDaLire(importo, fattore);
        const Letto<RecPianoConti> letto = pc.leggi(vecchio.chiave, mancanteAmmesso(kPosLetturaConto));
        if (letto.mancante()) {
            ui().beep();
            ui().message(QStringLiteral("Il conto ") + vecchio.record.descrizione + QStringLiteral(" non è registrato"),
                         QStringLiteral("ATTENZIONE"), Icon::Information);
            return true;
        }
        errore = letto.stato;
        if (errore != VmxOk)
            return false;
        RecPianoConti nuovo = letto.record;
        nuovo.saldoiniziale = importo.toDouble();
        if (!importo.inRange() || !calcolasaldo(nuovo)) {
            errore = controlla(VmxBadValue, Operazione::scrittura, pc.numero(), kPosScritturaConto);
            return false;
        }
        errore = pc.riscrivi(vecchio.chiave, nuovo, kPosScritturaConto);
        return errore == VmxOk;
    });
    if (errore != VmxOk)
        return errore;
    if (s != VmxNotFound && s != VmxOk)
        return s;
    // The mastri and conti sum their entries' opening balances, those of
    // entries the previous year did not have included.
    s = allineaSaldiInizialiDiRiepilogo(pc.handle(), kPosLetturaConto, kPosScritturaConto);
    if (s != VmxOk)
        return s;
    return precedente.chiudi(kPosChiusuraPc);
}

}  // namespace

QString impostaAnnoPrecedente()
{
    QString& altro = contesto().consegne.altroanno;
    altro = QString::number(contesto().sessione.annolavoro.toInt() - 1).right(4).rightJustified(4, u'0');
    return altro;
}

QString nomeArchivioAnnoPrecedente(const QString& codice)
{
    const Sessione& s = contesto().sessione;
    return nomeArchivio(s.cartelladati, codice, contesto().consegne.altroanno, s.codiceazienda);
}

bool annoPrecedentePresente()
{
    ArchivioAperto ct;
    if (ct.apri(nomeArchivioAnnoPrecedente(QStringLiteral("ct"))) == VmxOk)
        return true;
    avvisaErrore(QStringLiteral("Archivi anno precedente non presenti"));
    return false;
}

EsitoAggiornamentoSaldi aggiornaSaldiIniziali(bool converti)
{
    if (contesto().consegne.altroanno.isEmpty())
        impostaAnnoPrecedente();
    ArchivioAperto ctPrecedente;
    if (ctPrecedente.apri(nomeArchivioAnnoPrecedente(QStringLiteral("ct"))) != VmxOk) {
        avvisaErrore(QStringLiteral("Archivi anno precedente non presenti"));
        return EsitoAggiornamentoSaldi::AnnoPrecedenteAssente;
    }
    RecCt ct;
    if (leggiCtAnnoCorrente(ct) != VmxOk)
        return EsitoAggiornamentoSaldi::Fallito;
    if (ct.bilancioapertura == u"n") {
        avvisaErrore(QStringLiteral("Operazione non effettuabile. Bilancio apertura già effettuato."));
        return EsitoAggiornamentoSaldi::AperturaGiaRegistrata;
    }
    // After the previous year's balance-sheet closing its accounts stand at 0:
    // taking them over would wipe the opening balances.
    RecCt precedente;
    if (leggiCt(Archivio<RecCt>(ctPrecedente.h), precedente) != VmxOk)
        return EsitoAggiornamentoSaldi::Fallito;
    ctPrecedente.chiudi();
    if (precedente.chiusurapatrimoniali == u"n") {
        avvisaErrore(QStringLiteral("Operazione non effettuabile. Chiusura conti patrimoniali dell'anno precedente già "
                              "effettuata."));
        return EsitoAggiornamentoSaldi::ChiusuraPrecedente;
    }
    if (converti
        && ui().question(QStringLiteral("E' stata scelta l'opzione di conversione in Euro dei saldi dell'anno contabile "
                                        "precedente che devono essere in Lire. Si vuole continuare?"),
                         QStringLiteral("Attenzione"), Buttons::YesNo, Answer::No, Icon::Question)
               != Answer::Yes)
        return EsitoAggiornamentoSaldi::NonConfermato;

    BusyScope attesa;
    const int s = sottoBloccoMc(kPosAperturaPc, [&](VmxHandle) { return riporta(converti); });
    if (s == -1) {
        avvisaErrore(QStringLiteral("Operazione non effettuabile. Bilancio apertura già effettuato."));
        return EsitoAggiornamentoSaldi::AperturaGiaRegistrata;
    }
    return s == VmxOk ? EsitoAggiornamentoSaldi::Aggiornato : EsitoAggiornamentoSaldi::Fallito;
}

}  // namespace lumera
