#include "warehouse/magazzini.h"

#include "core/archivi/archivio.h"
#include "core/copy.h"
#include "core/dates.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/money.h"
#include "core/ui.h"
#include "warehouse/articles.h"
#include "warehouse/stock.h"

namespace lumera {
namespace {

const QString kMagaz = QStringLiteral("magaz");
const QString kNomeMagaz = QStringLiteral("il progressivo \"magaz\"");

// Counter "magaz": read, copy, write.
constexpr int kPosLetturaMagaz = 1167;
constexpr int kPosScritturaMagaz = 1166;
constexpr int kPosLetturaCopia = 1937;
constexpr int kPosInserimentoCopia = 1938;
// Transfer: source read and rewrite, destination read and rewrite.
constexpr PosizioniArticolo kPosSorgente{1921, 1922};
constexpr PosizioniArticolo kPosDestinazione{1923, 1924};

EsitoMagazzini esito(EsitoMagazzini::Esito e, int stato = 0, int numero = 0)
{
    EsitoMagazzini r;
    r.esito = e;
    r.stato = stato;
    r.numero = numero;
    return r;
}

// The fresh start of an article in a new warehouse.
void azzera(RecMagazzino& a)
{
    for (double* d : {&a.esistenzainiziale, &a.carico, &a.valorecarico, &a.scarico, &a.valorescarico, &a.esistenza,
                      &a.impegnato, &a.ordinato, &a.disponibilita, &a.resoclienti, &a.valoreresoclienti,
                      &a.resofornitori, &a.valoreresofornitori, &a.scortaminima, &a.ultimoprezzoacquisto})
        *d = 0;
    a.dataultimoacquisto.clear();
    a.dataultimavendita.clear();
}

}  // namespace

int prossimoMagazzino()
{
    RecProgressivi magaz;
    if (leggiprogressivo(kMagaz, kPosLetturaMagaz, magaz) != VmxOk)
        return 0;
    return magaz.numero + 1;
}

EsitoMagazzini apriMagazzino()
{
    int numero = 0;
    bool pieno = false;
    const int st = inUnita([&] {
        const Archivio<RecProgressivi> pr = Archivio<RecProgressivi>::inUso();
        int s = pr.bloccaPerAggiornare(kMagaz, kPosLetturaMagaz, kNomeMagaz);
        RecProgressivi magaz;
        if (s == VmxOk)
            s = leggiprogressivo(kMagaz, kPosLetturaMagaz, magaz);
        if (s != VmxOk)
            return s;
        if (magaz.numero >= kMassimoMagazzini) {
            pieno = true;
            return -1;
        }
        numero = magaz.numero + 1;
        // One handle reads warehouse 01 in key order, the other inserts.
        ArchivioProprio<RecMagazzino> lettura, scrittura;
        if ((s = apriArchivioArticoli(lettura)) != VmxOk || (s = apriArchivioArticoli(scrittura)) != VmxOk)
            return s;
        if ((s = lettura.inizio(0, kPosLetturaCopia)) != VmxOk)
            return s;
        const QString primo = codiceMagazzino(1);
        int inserimento = VmxOk;
        s = lettura.scorri({}, kPosLetturaCopia, [&](const Letto<RecMagazzino>& letto) {
            if (!letto.chiave.startsWith(primo))
                return false;
            RecMagazzino nuovo;
            copiaarticolo(letto.record, nuovo);
            azzera(nuovo);
            const int i = scrittura.inserisci(chiaveArticolo(numero, letto.record.codice), nuovo);
            // A record already there stays as it is.
            if (i != VmxOk && i != VmxDuplicate) {
                inserimento = controlla(i, Operazione::scrittura, scrittura.numero(), kPosInserimentoCopia);
                return false;
            }
            return true;
        });
        if (inserimento != VmxOk)
            return inserimento;
        if (s != VmxOk && s != VmxNotFound)
            return s;
        magaz.numero = numero;
        if ((s = pr.scrivi(kMagaz, magaz, kPosScritturaMagaz)) != VmxOk)
            return s;
        pr.sblocca(kMagaz);
        afterCommit([numero] { contesto().sessione.numeromagazzini = std::int16_t(numero); });
        return int(VmxOk);
    });
    if (pieno) {
        ui().beep();
        ui().message(QStringLiteral("Raggiunto il numero massimo di magazzini (%1)").arg(kMassimoMagazzini),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return esito(EsitoMagazzini::Rifiutato);
    }
    return st == VmxOk ? esito(EsitoMagazzini::Fatto, st, numero) : esito(EsitoMagazzini::Errore, st);
}

double valoreTrasferimento(double quantita, double carico, double valorecarico)
{
    if (Money::fromDouble(carico).isZero())
        return 0;
    return multiplyDivideRound(Money::fromDouble(quantita), Money::fromDouble(valorecarico), Money::fromDouble(carico),
                               Rounding::Nearest)
        .toDouble();
}

EsitoMagazzini trasferisci(const Trasferimento& t)
{
    if (t.da < 1 || t.a < 1 || t.da == t.a || t.quantita == 0 || t.codice.isEmpty()) {
        rifiutoConMotivo(t.codice.isEmpty()  ? QStringLiteral("Inserire il codice dell'articolo")
                : t.quantita == 0   ? QStringLiteral("Inserire la quantità da trasferire")
                : t.da == t.a       ? QStringLiteral("Il magazzino di arrivo è quello di partenza")
                                    : QStringLiteral("Scegliere i due magazzini"));
        return esito(EsitoMagazzini::Rifiutato);
    }
    const QString oggi = datainversa(contesto().sessione.dataoggi);
    const int st = inUnita([&] {
        ArchivioProprio<RecMagazzino> ma;
        int s = apriArchivioArticoli(ma);
        if (s != VmxOk)
            return s;
        // Units run one at a time: the source read here is the one the
        // update below rewrites.
        const Letto<RecMagazzino> l = leggiArticolo(ma, t.da, t.codice);
        s = l.stato;
        contesto().archivi.statoarchivio = s;
        if (s != VmxOk) {
            segnalaletturafallita(s, ma.numero(), kPosSorgente.lettura, nomeRecordArticolo(chiaveArticolo(t.da, t.codice)));
            return s;
        }
        const RecMagazzino& letto = l.record;
        RecMovimMagazzino m;
        m.tipo = QStringLiteral("ts");
        m.datamovimento = oggi;
        m.codicearticolo = t.codice;
        m.quantita = t.quantita;
        m.valore = valoreTrasferimento(t.quantita, letto.carico, letto.valorecarico);
        m.magazzino = codiceMagazzino(t.da);
        if ((s = registraMovimentoArticolo(m, kPosSorgente)) != VmxOk)
            return s;
        m.tipo = QStringLiteral("tc");
        m.magazzino = codiceMagazzino(t.a);
        return registraMovimentoArticolo(m, kPosDestinazione);
    });
    return st == VmxOk ? esito(EsitoMagazzini::Fatto) : esito(EsitoMagazzini::Errore, st);
}

}  // namespace lumera
