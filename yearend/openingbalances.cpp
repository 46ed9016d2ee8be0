#include "yearend/openingbalances.h"

#include "core/archives.h"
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

// Record "1" of a "ct" open under `h`; false when it cannot be read (reported).
bool leggiCt(VmxHandle h, RecCt& r)
{
    QString iv, pk;
    return controlla(VmxGet(h, 0, VmxFind, QStringLiteral("1"), iv, pk, r), 5, kArchivioCt, kPosLetturaCt) == VmxOk;
}

int leggiCtAnnoCorrente(RecCt& r)
{
    ArchivioAperto ct;
    const int s = apriAnnoCorrente(ct, QStringLiteral("ct"), kArchivioCt, kPosLetturaCt);
    if (s != VmxOk)
        return s;
    return leggiCt(ct.h, r) ? VmxOk : contesto().archivi.statoarchivio;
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
    ArchivioAperto precedente;
    s = controlla(precedente.apri(nomeArchivioAnnoPrecedente(QStringLiteral("pc"))), 2, kArchivioPc, kPosAperturaPc);
    if (s != VmxOk)
        return s;
    const VmxHandle pc = archivioPianoConti();
    const double fattore = contesto().sessione.fattorecambio;
    RecPianoConti vecchio;
    VmxBOF(precedente.h, kIndiceDescrizione);
    int errore = VmxOk;
    s = scorri(
        precedente.h, kIndiceDescrizione, vecchio,
        [&](const QString&, const QString& chiave) {
            Money importo = Money::fromDouble(vecchio.saldo);
            if (converti)
                importo = euroDaLire(importo, fattore);
            RecPianoConti nuovo;
            QString iv, pk;
            const int t = VmxGet(pc, 0, VmxFind, chiave, iv, pk, nuovo);
            if (t == VmxNotFound) {
                ui().beep();
                ui().message(QStringLiteral("Il conto ") + vecchio.descrizione + QStringLiteral(" non è registrato"),
                             QStringLiteral("ATTENZIONE"), Icon::Information);
                return true;
            }
            errore = controlla(t, 5, kArchivioPc, kPosLetturaConto);
            if (errore != VmxOk)
                return false;
            nuovo.saldoiniziale = importo.toDouble();
            if (!importo.inRange() || !calcolasaldo(nuovo)) {
                errore = controlla(VmxBadValue, 4, kArchivioPc, kPosScritturaConto);
                return false;
            }
            errore = controlla(VmxPut(pc, chiave, nuovo, VmxRewrite), 4, kArchivioPc, kPosScritturaConto);
            return errore == VmxOk;
        },
        kArchivioPc, kPosLetturaConto);
    if (errore != VmxOk)
        return errore;
    if (s != VmxNotFound && s != VmxOk)
        return s;
    // The mastri and conti sum their entries' opening balances, those of
    // entries the previous year did not have included.
    s = allineaSaldiInizialiDiRiepilogo(pc, kPosLetturaConto, kPosScritturaConto);
    if (s != VmxOk)
        return s;
    return controlla(precedente.chiudi(), 3, kArchivioPc, kPosChiusuraPc);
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
    if (!leggiCt(ctPrecedente.h, precedente))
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
