#include "warehouse/componenti.h"

#include "core/archivi/archivio.h"
#include "core/copy.h"
#include "core/edition.h"
#include "core/engine/unit.h"
#include "core/format.h"
#include "core/ui.h"
#include "warehouse/stock.h"

namespace lumera {
namespace {

constexpr int kPosApertura = 3003;
constexpr int kPosInserimento = 3010;
constexpr int kPosRiscrittura = 3011;
constexpr int kPosCancellazione = 3012;
constexpr int kPosLetturaVariazione = 3013;
constexpr int kPosLetturaCancellazione = 3014;

const QString kFormato = QStringLiteral("###,###,##0.00");

Money m(double x) { return Money::fromDouble(x); }

EsitoComponente esitoDa(int stato)
{
    EsitoComponente e;
    e.stato = stato;
    e.esito = stato == VmxOk ? EsitoComponente::Fatto : EsitoComponente::Errore;
    return e;
}

}  // namespace

int apriArchivioComponenti(ArchivioAperto& cp)
{
    return apriAnnoCorrente(cp, Archivio<RecComponente>::numero(), kPosApertura);
}

int apriArchivioComponenti(ArchivioProprio<RecComponente>& cp) { return cp.apri(kPosApertura); }

int bloccaComponente(VmxHandle handle, const QString& codice, int posizione, RecComponente& letto, QString* chiave,
                     bool mancante)
{
    const Archivio<RecComponente> cp(handle);
    const QString nome = nomeRecordComponente(codice);
    int s = cp.bloccaPerAggiornare(codice, Posizione(posizione), nome);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    Letto<RecComponente> l = cp.leggi(codice);
    letto = std::move(l.record);
    s = l.stato;
    contesto().archivi.statoarchivio = s;
    if (s == VmxNotFound && mancante) {
        cp.sblocca(codice);
        return s;
    }
    if (s != VmxOk)
        segnalaletturafallita(s, cp.numero(), posizione, nome);
    else if (chiave)
        *chiave = l.chiave;
    return s;
}

QString nomeRecordComponente(const QString& codice)
{
    return QStringLiteral("il componente \"%1\"").arg(codice);
}

LetturaComponente leggiComponente(const QString& codice, VmxHandle cp)
{
    LetturaComponente l;
    if (codice.isEmpty())
        return l;
    Letto<RecComponente> letto = Archivio<RecComponente>(cp).leggi(codice);
    l.stato = letto.stato;
    l.codice = std::move(letto.chiave);
    l.componente = std::move(letto.record);
    contesto().archivi.statoarchivio = l.stato;
    if (l.codice.isEmpty())
        l.codice = codice;
    return l;
}

LetturaComponente leggiComponente(const QString& codice)
{
    if (codice.isEmpty())
        return {};
    ArchivioProprio<RecComponente> cp;
    const int s = apriArchivioComponenti(cp);
    if (s != VmxOk) {
        LetturaComponente l;
        l.stato = s;
        return l;
    }
    return leggiComponente(codice, cp.handle());
}

SchedaComponente schedaDaComponente(const QString& codice, const RecComponente& c)
{
    SchedaComponente s;
    s.codice = codice;
    s.descrizione = c.descrizione;
    s.categoria = c.categoria;
    s.unitamisura = c.unitamisura;
    s.prezzo = c.prezzo;
    s.esistenzainiziale = c.esistenzainiziale;
    s.scortaminima = c.scortaminima;
    return s;
}

RecComponente componenteNuovo(const SchedaComponente& s)
{
    RecComponente c;
    c.descrizione = s.descrizione;
    c.categoria = s.categoria;
    c.unitamisura = s.unitamisura;
    c.prezzo = s.prezzo;
    c.esistenzainiziale = s.esistenzainiziale;
    c.scortaminima = s.scortaminima;
    ricalcolacomponente(c);
    return c;
}

bool componenteEsistente(const QString& codice)
{
    return !codice.isEmpty() && leggiComponente(codice).trovato();
}

EsitoComponente registraComponente(const SchedaComponente& s)
{
    if (s.codice.isEmpty()) {
        rifiutoConMotivo(QStringLiteral("Inserire il codice del componente"));
        EsitoComponente e;
        e.esito = EsitoComponente::Rifiutato;
        return e;
    }
    const RecComponente c = componenteNuovo(s);
    return esitoDa(inUnita([&] {
        ArchivioProprio<RecComponente> cp;
        int st = apriArchivioComponenti(cp);
        if (st != VmxOk)
            return st;
        return cp.inserisci(s.codice, c, kPosInserimento);
    }));
}

EsitoComponente variaComponente(const QString& codice, const SchedaComponente& s)
{
    if (codice.isEmpty())
        return {};
    return esitoDa(inUnita([&] {
        ArchivioProprio<RecComponente> cp;
        int st = apriArchivioComponenti(cp);
        if (st != VmxOk)
            return st;
        RecComponente letto;
        st = bloccaComponente(cp.handle(), codice, kPosLetturaVariazione, letto);
        if (st != VmxOk)
            return st;
        // The totals stay as the movements left them at this moment.
        letto.descrizione = s.descrizione;
        letto.categoria = s.categoria;
        letto.unitamisura = s.unitamisura;
        letto.prezzo = s.prezzo;
        letto.esistenzainiziale = s.esistenzainiziale;
        letto.scortaminima = s.scortaminima;
        ricalcolacomponente(letto);
        RecComponente scrittura;
        copiacomponente(letto, scrittura);
        st = cp.riscrivi(codice, scrittura, kPosRiscrittura);
        if (st == VmxOk)
            cp.sblocca(codice);
        return st;
    }));
}

EsitoComponente eliminaComponente(const QString& codice)
{
    EsitoComponente e;
    if (codice.isEmpty())
        return e;
    bool manca = false, bloccato = false;
    const int stato = inUnita([&] {
        ArchivioProprio<RecComponente> cp;
        int st = apriArchivioComponenti(cp);
        if (st != VmxOk)
            return st;
        const LetturaComponente l = leggiComponente(codice, cp.handle());
        if (l.stato == VmxNotFound) {
            manca = true;
            return -1;
        }
        RecComponente letto;
        st = bloccaComponente(cp.handle(), codice, kPosLetturaCancellazione, letto);
        if (st != VmxOk)
            return st;
        // Tested on the record read under the lock: a load registered
        // meanwhile elsewhere keeps its component.
        if (!m(letto.esistenzainiziale).isZero() || !m(letto.carico).isZero() || !m(letto.scarico).isZero()) {
            bloccato = true;
            return -1;
        }
        return cp.cancella(codice, kPosCancellazione);
    });
    if (manca) {
        rifiutoConMotivo(QStringLiteral("Componente \"%1\" non trovato").arg(codice));
        e.esito = EsitoComponente::Rifiutato;
        return e;
    }
    if (bloccato) {
        ui().beep();
        ui().message(QStringLiteral("Codice non annullabile"), QStringLiteral("Attenzione"), Icon::Exclamation);
        e.esito = EsitoComponente::Rifiutato;
        return e;
    }
    return esitoDa(stato);
}

Money prezzoMedioAcquisto(const RecComponente& c)
{
    const Money carico = m(c.carico);
    if (carico.isZero())
        return Money();
    return divideRound(m(c.valorecarico), carico, Rounding::Nearest);
}

CartellinoComponente cartellinoComponente(const RecComponente& c)
{
    CartellinoComponente k;
    k.descrizione = c.descrizione;
    k.categoria = c.categoria;
    k.unitamisura = c.unitamisura;
    k.prezzo = formatta(m(c.prezzo), kFormato);
    k.prezzomedio = formatta(prezzoMedioAcquisto(c), kFormato);
    k.esistenzainiziale = formatta(m(c.esistenzainiziale), kFormato);
    k.carico = formatta(m(c.carico), kFormato);
    k.valorecarico = formatta(m(c.valorecarico), profiloEdizione().mascheraStretta(kFormato));
    k.scarico = formatta(m(c.scarico), kFormato);
    k.esistenzafinale = formatta(m(c.esistenzafinale), kFormato);
    k.scortaminima = formatta(m(c.scortaminima), kFormato);
    return k;
}

}  // namespace lumera
