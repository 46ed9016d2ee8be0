#pragma once
// The floor between the engine and the areas: one typed archive per row of
// the catalogue. An area names the record type once and the archive follows
// from it: its code, its number in the status messages, the slot of its
// standing handle. No `QString iv, pk` to declare, no archive named twice,
// no bare operation number.
//
// Reading. `leggi` finds a record by primary key and gives the status and
// the record together. Without a position nothing is shown and the status
// is the caller's to judge; with one, a status other than 0 goes through the
// status check (the message, the log, the failed unit) at that position,
// numbered by the caller as the program always has. `mancanteAmmesso(p)`
// takes a missing record as an answer: 0 and 1 come back unreported with the
// working status left alone, any other failure is reported at p.
//
//   Archivio<RecPianoConti> pc = Archivio<RecPianoConti>::inUso();   // the standing handle
//   const Letto<RecPianoConti> voce = pc.leggi(chiave, kPosLettura);
//   if (!voce.trovato()) return voce.stato;                           // told already
//   ... voce.record.descrizione ...
//
//   ArchivioProprio<RecMagazzino> ma;                                 // a handle of its own
//   if (ma.apri(kPosApertura) != VmxOk) return;                       // working year and company
//   const auto a = leggiArticolo(ma, codicemagazzino, codice, mancanteAmmesso(kPosArticolo));
//   if (a.mancante()) ... "Il codice ... non è registrato" ...
//
// Writing. `scrivi` (insert or replace), `inserisci` (2 on an existing key),
// `riscrivi` (23 on a missing one), `cancella`, `riscriviCampi` and
// `scriviSuDisco` (the flush) check their status at the position given, as
// writes; inside a Unit they land with its commit.
//
//   if (int s = ma.riscrivi(chiave, articolo, kPosRiscrittura)) return s;
//
// Scanning. `scorri` walks an index over a stretch (`Tratto`: from a value,
// up to a value, or the whole index) and hands each record on; the callback
// returns false to stop. It ends at the first status other than 0, so a
// failure can never make it run forever; with a position, a failure other
// than the end (1) is reported there. `trova`, `successivo`, `precedente`
// and `inizio` are the single steps of the pickers.
//
//   mm.scorri({2, dal, al}, kPosScansione, [&](const Letto<RecMovimMagazzino>& m) {
//       totale += m.record.quantita;
//       return true;
//   });
//
// Locking. `blocca` waits (bounded, cancellable), `provaBlocco` tries once,
// `sblocca` frees; `bloccaPerAggiornare` reports as a failed read of the
// record it names.
//
// Checking. Every status check the floor makes is `controlla` with a named
// `Operazione` (lettura, scrittura, cancellazione, apertura, chiusura) and the
// archive's number from its record type; the statuses, messages and
// positions are those of the raw calls, so moving an area onto the floor
// changes nothing a user or a log sees. Whole-archive reads of a few fields
// stay with the engine's bulk reads (vmxLeggiCampi).

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/counters.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "core/status.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

namespace lumera {

// Where in the program a status is checked: the "Posizione:" line of its
// message. A read may take a missing record as an answer.
struct Posizione {
    constexpr Posizione(int n) : numero(n) {}
    int numero = 0;
    bool segnalaMancante = true;
};

// A position at which a read's missing record (status 1) is an answer, not
// a failure: only a status other than 0 and 1 goes through the status check
// (as `if (s != VmxOk && s != VmxNotFound) controlla(...)`), so 0 and 1
// leave the working status as it was.
constexpr Posizione mancanteAmmesso(int numero)
{
    Posizione p(numero);
    p.segnalaMancante = false;
    return p;
}

// A record read, with its status. On a status other than 0 the record is
// as the engine left it and the keys are empty.
template <class R>
struct Letto {
    int stato = VmxNotFound;
    R record;
    QString chiave;        // the record's primary key
    QString valoreIndice;  // its value on the index read (the key on index 0)

    bool trovato() const { return stato == VmxOk; }
    bool mancante() const { return stato == VmxNotFound; }
};

// A stretch of an index: from the first entry at or after `da` ("" the
// first of the index) to the last whose index value, cut to the length of
// `a`, is not beyond `a` ("" to the end of the index).
//
//   {}                      the whole primary key
//   {4}                     the whole of index 4
//   {2, "20240301"}         index 2 from a value on
//   {2, "202403", "202403"} index 2, the values beginning "202403"
struct Tratto {
    Tratto(int indice = 0, QString da = {}, QString a = {}) : indice(indice), da(std::move(da)), a(std::move(a)) {}
    int indice = 0;  // 0 the primary key
    QString da;
    QString a;
};

namespace archivi {

// The archive number of a record type's catalogue row; 0 for a type the
// catalogue does not hold.
NumeroArchivio numeroDi(const RecordType& tipo);

// The status check of a typed call at `p`: controlla, but for 0 and 1 at a
// position that admits a missing record. Returns the status.
int controllaEsito(int stato, Operazione operazione, NumeroArchivio archivio, const Posizione& p);

// The walk of a stretch behind every typed scan. onRecord sees `record`,
// `valoreIndice` and `chiave` filled; `p` null: nothing reported or stored.
int scorriTratto(VmxHandle h, NumeroArchivio archivio, const Tratto& tratto, const Posizione* p, Record& record,
                 QString& valoreIndice, QString& chiave, const std::function<bool()>& onRecord);

}  // namespace archivi

// An archive of records R over a handle held elsewhere: the standing one of
// the working context (inUso), or one the caller opened. A view: copying it
// copies the handle, never the archive.
template <class R>
class Archivio {
public:
    explicit Archivio(VmxHandle h) : h_(h) {}

    // The standing handle contesto().archivi.archivio[number], read at each
    // call: the view follows a reopen.
    static Archivio inUso()
    {
        Archivio a(VmxHandle(0));
        a.inUso_ = true;
        return a;
    }

    static NumeroArchivio numero()
    {
        static const NumeroArchivio n = archivi::numeroDi(R::type());
        return n;
    }
    static QString codice() { return R::type().code; }

    VmxHandle handle() const { return inUso_ ? contesto().archivi.archivio[std::size_t(numero())] : h_; }

    // ---- Reads --------------------------------------------------------

    Letto<R> leggi(const QString& chiave) const { return trova(0, chiave); }
    Letto<R> leggi(const QString& chiave, Posizione p) const { return trova(0, chiave, p); }
    // Into the caller's record, checked like leggi: a large record (a
    // document's 401 lines) is neither built nor moved once more.
    int leggiIn(const QString& chiave, R& r, Posizione p) const
    {
        QString valore, chiavePrimaria;
        return archivi::controllaEsito(VmxGet(handle(), 0, VmxFind, chiave, valore, chiavePrimaria, r),
                                       Operazione::lettura, numero(), p);
    }

    // The first entry of `valore` on `indice`; a miss places the index where
    // the value would stand, for successivo and precedente. Checked like leggi.
    Letto<R> trova(int indice, const QString& valore) const { return passo(indice, VmxFind, valore); }
    Letto<R> trova(int indice, const QString& valore, Posizione p) const
    {
        return controllato(passo(indice, VmxFind, valore), p);
    }
    Letto<R> successivo(int indice) const { return passo(indice, VmxNext, {}); }
    Letto<R> successivo(int indice, Posizione p) const { return controllato(passo(indice, VmxNext, {}), p); }
    Letto<R> precedente(int indice) const { return passo(indice, VmxPrevious, {}); }
    Letto<R> precedente(int indice, Posizione p) const { return controllato(passo(indice, VmxPrevious, {}), p); }
    // Back before the first entry of `indice`.
    int inizio(int indice) const { return VmxBOF(handle(), indice); }
    int inizio(int indice, Posizione p) const
    {
        return archivi::controllaEsito(inizio(indice), Operazione::lettura, numero(), p);
    }

    int scorri(const Tratto& tratto, const std::function<bool(const Letto<R>&)>& onRecord) const
    {
        return scorri(tratto, nullptr, onRecord);
    }
    int scorri(const Tratto& tratto, Posizione p, const std::function<bool(const Letto<R>&)>& onRecord) const
    {
        return scorri(tratto, &p, onRecord);
    }

    // ---- Writes -------------------------------------------------------

    int scrivi(const QString& chiave, const R& r) const { return VmxPut(handle(), chiave, r, VmxWrite); }
    int scrivi(const QString& chiave, const R& r, Posizione p) const { return scritto(scrivi(chiave, r), p); }
    int inserisci(const QString& chiave, const R& r) const { return VmxPut(handle(), chiave, r, VmxInsert); }
    int inserisci(const QString& chiave, const R& r, Posizione p) const { return scritto(inserisci(chiave, r), p); }
    int riscrivi(const QString& chiave, const R& r) const { return VmxPut(handle(), chiave, r, VmxRewrite); }
    int riscrivi(const QString& chiave, const R& r, Posizione p) const { return scritto(riscrivi(chiave, r), p); }
    // Only the fields named take their values from `r` (vmxRiscriviCampi).
    int riscriviCampi(const QString& chiave, const R& r, const QStringList& campi) const
    {
        return vmxRiscriviCampi(handle(), chiave, r, campi);
    }
    int riscriviCampi(const QString& chiave, const R& r, const QStringList& campi, Posizione p) const
    {
        return scritto(riscriviCampi(chiave, r, campi), p);
    }
    int cancella(const QString& chiave) const { return VmxDelete(handle(), chiave); }
    int cancella(const QString& chiave, Posizione p) const
    {
        return archivi::controllaEsito(cancella(chiave), Operazione::cancellazione, numero(), p);
    }
    int scriviSuDisco() const { return VmxFlush(handle()); }
    int scriviSuDisco(Posizione p) const { return scritto(scriviSuDisco(), p); }

    // ---- Locks --------------------------------------------------------

    int blocca(const QString& chiave) const { return lockWithWait(handle(), chiave); }
    int provaBlocco(const QString& chiave) const { return VmxLock(handle(), chiave); }
    int sblocca(const QString& chiave) const { return VmxUnlock(handle(), chiave); }
    // Locked to be updated (bloccaperaggiornare): a cancelled wait fails the
    // unit, any other failure is reported as a failed read of `record`.
    int bloccaPerAggiornare(const QString& chiave, Posizione p, const QString& record) const;

protected:
    VmxHandle h_ = 0;

private:
    bool inUso_ = false;

    Letto<R> passo(int indice, int operazione, const QString& valore) const
    {
        Letto<R> l;
        l.stato = VmxGet(handle(), indice, operazione, valore, l.valoreIndice, l.chiave, l.record);
        return l;
    }
    static Letto<R> controllato(Letto<R> l, const Posizione& p)
    {
        archivi::controllaEsito(l.stato, Operazione::lettura, numero(), p);
        return l;
    }
    static int scritto(int stato, const Posizione& p)
    {
        return archivi::controllaEsito(stato, Operazione::scrittura, numero(), p);
    }
    int scorri(const Tratto& tratto, const Posizione* p, const std::function<bool(const Letto<R>&)>& onRecord) const
    {
        Letto<R> l;
        l.stato = VmxOk;
        return archivi::scorriTratto(handle(), numero(), tratto, p, l.record, l.valoreIndice, l.chiave,
                                     [&] { return onRecord(l); });
    }
};

template <class R>
int Archivio<R>::bloccaPerAggiornare(const QString& chiave, Posizione p, const QString& record) const
{
    return bloccaperaggiornare(handle(), chiave, numero(), p.numero, record);
}

// An archive of records R under a handle of the caller's own, closed when it
// goes out of scope.
template <class R>
class ArchivioProprio : public Archivio<R> {
public:
    ArchivioProprio() : Archivio<R>(VmxHandle(0)) {}
    ArchivioProprio(const ArchivioProprio&) = delete;
    ArchivioProprio& operator=(const ArchivioProprio&) = delete;

    // The archive of the working year and company, the open checked at `p`
    // (apriAnnoCorrente).
    int apri(Posizione p) { return aperto(apriAnnoCorrente(a_, Archivio<R>::numero(), p.numero)); }
    // A named archive (another folder or year): unchecked, or checked at `p`.
    int apri(const QString& nome) { return aperto(a_.apri(nome)); }
    int apri(const QString& nome, Posizione p)
    {
        return archivi::controllaEsito(apri(nome), Operazione::apertura, Archivio<R>::numero(), p);
    }
    int chiudi()
    {
        this->h_ = 0;
        return a_.chiudi();
    }
    int chiudi(Posizione p)
    {
        return archivi::controllaEsito(chiudi(), Operazione::chiusura, Archivio<R>::numero(), p);
    }
    bool aperto() const { return a_.h != 0; }

private:
    ArchivioAperto a_;

    int aperto(int stato)
    {
        this->h_ = a_.h;
        return stato;
    }
};

// ---- The records read by key everywhere ---------------------------------------

// An article of warehouse `codicemagazzino` ("01".."nn") or number
// `magazzino`, by its code: the key chiaveArticolo builds (the code
// right-trimmed).
Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, const QString& codicemagazzino,
                                  const QString& codice);
Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, const QString& codicemagazzino,
                                  const QString& codice, Posizione p);
Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, int magazzino, const QString& codice);
Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, int magazzino, const QString& codice,
                                  Posizione p);

// The card of a customer, supplier or agent: its chart entry ("pc") by the
// five-digit key a document or a due date holds. The standing "pc" unless
// another is given.
Letto<RecPianoConti> leggiAnagrafica(const QString& chiave,
                                     const Archivio<RecPianoConti>& pc = Archivio<RecPianoConti>::inUso());
Letto<RecPianoConti> leggiAnagrafica(const QString& chiave, Posizione p,
                                     const Archivio<RecPianoConti>& pc = Archivio<RecPianoConti>::inUso());

// A document ("xx") by its key, "00000057" for number 57 (chiaveNumerata).
Letto<RecDocumenti> leggiDocumento(const Archivio<RecDocumenti>& xx, const QString& chiave);
Letto<RecDocumenti> leggiDocumento(const Archivio<RecDocumenti>& xx, const QString& chiave, Posizione p);
Letto<RecDocumenti> leggiDocumento(const Archivio<RecDocumenti>& xx, std::int64_t numero, Posizione p);

}  // namespace lumera
