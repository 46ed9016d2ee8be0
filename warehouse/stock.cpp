#include "warehouse/stock.h"

#include "core/archivi/archivio.h"
#include "core/copy.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/money.h"
#include "warehouse/articles.h"

namespace lumera {
namespace {

Money m(double x) { return Money::fromDouble(x); }

// counter += delta, exactly to 0,0001.
void aggiungi(double& contatore, Money delta) { contatore = (m(contatore) + delta).toDouble(); }

}  // namespace

void ricalcolagiacenza(RecMagazzino& a)
{
    const Money esistenza = m(a.esistenzainiziale) + m(a.carico) + m(a.resoclienti) - m(a.scarico) - m(a.resofornitori);
    a.esistenza = esistenza.toDouble();
    a.disponibilita = (esistenza - m(a.impegnato) + m(a.ordinato)).toDouble();
}

void ricalcolacomponente(RecComponente& c)
{
    c.esistenzafinale = (m(c.esistenzainiziale) + m(c.carico) - m(c.scarico)).toDouble();
}

bool applicamovimento(RecMagazzino& a, const QString& tipo, double quantita, double valore, int segno)
{
    double* q = nullptr;
    double* v = nullptr;
    bool togli = segno < 0;
    if (tipo == u"ca" || tipo == u"tc" || tipo == u"cp" || tipo == u"ts") {
        q = &a.carico;
        v = &a.valorecarico;
        if (tipo == u"ts")
            togli = !togli;
    } else if (tipo == u"sc" || tipo == u"sg") {
        q = &a.scarico;
        v = &a.valorescarico;
    } else if (tipo == u"rc") {
        q = &a.resoclienti;
        v = &a.valoreresoclienti;
    } else if (tipo == u"rf") {
        q = &a.resofornitori;
        v = &a.valoreresofornitori;
    }
    if (q) {
        aggiungi(*q, togli ? -m(quantita) : m(quantita));
        aggiungi(*v, togli ? -m(valore) : m(valore));
    }
    // A record that disagreed with its counters is put right all the same.
    ricalcolagiacenza(a);
    return q != nullptr;
}

int aggiornaArticolo(VmxHandle handle, const QString& chiave, PosizioniArticolo posizioni,
                     const std::function<void(RecMagazzino&)>& cambia, bool ricalcola, const RecMagazzino* giaLetto)
{
    Unit unit;
    const Archivio<RecMagazzino> ma(handle);
    const QString nome = nomeRecordArticolo(chiave);
    int s = ma.bloccaPerAggiornare(chiave, posizioni.lettura, nome);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    // No one else writes while the unit holds the folder: a record it has
    // just read is the one stored.
    Letto<RecMagazzino> l;
    if (giaLetto) {
        l.stato = VmxOk;
        l.record = *giaLetto;
    } else {
        l = ma.leggi(chiave);
    }
    s = l.stato;
    contesto().archivi.statoarchivio = s;
    if (s != VmxOk) {
        segnalaletturafallita(s, ma.numero(), posizioni.lettura, nome);
        failUnit(s);
        return s;
    }
    RecMagazzino& letto = l.record;
    if (cambia)
        cambia(letto);
    if (ricalcola)
        ricalcolagiacenza(letto);
    RecMagazzino scrittura;
    copiaarticolo(letto, scrittura);
    s = ma.riscrivi(chiave, scrittura, posizioni.riscrittura);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    ma.sblocca(chiave);
    return unit.commit();
}

int registraMovimentoArticolo(RecMovimMagazzino& movimento, PosizioniArticolo posizioni, QString* chiave,
                              std::optional<double> valoreContatori,
                              const std::function<void(RecMagazzino&)>& cambia)
{
    Unit unit;
    ArchivioProprio<RecMagazzino> ma;
    int s = apriArchivioArticoli(ma);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    s = registraMovimentoArticolo(ma.handle(), movimento, posizioni, chiave, valoreContatori, cambia);
    if (s != VmxOk)
        return s;
    return unit.commit();
}

int registraMovimentoArticolo(VmxHandle ma, RecMovimMagazzino& movimento, PosizioniArticolo posizioni, QString* chiave,
                              std::optional<double> valoreContatori,
                              const std::function<void(RecMagazzino&)>& cambia, NumeratoreInBlocco* numeratore,
                              const RecMagazzino* articolo)
{
    Unit unit;
    QString k;
    int s = registramovimento(movimento, k, numeratore);
    if (s != VmxOk) {
        failUnit(s);
        return s;
    }
    const double valore = valoreContatori.value_or(movimento.valore);
    s = aggiornaArticolo(ma, chiaveArticolo(movimento.magazzino, movimento.codicearticolo), posizioni,
                         [&](RecMagazzino& a) {
                             applicamovimento(a, movimento.tipo, movimento.quantita, valore);
                             if (cambia)
                                 cambia(a);
                         },
                         true, articolo);
    if (s != VmxOk)
        return s;
    s = unit.commit();
    if (s == VmxOk && chiave)
        *chiave = k;
    return s;
}

}  // namespace lumera
