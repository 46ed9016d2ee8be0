#include "core/archivi/archivio.h"

#include "core/keys.h"

namespace lumera {

namespace archivi {

NumeroArchivio numeroDi(const RecordType& tipo)
{
    const ArchiveInfo* a = archiveByType(tipo);
    return a ? NumeroArchivio(a->number) : NumeroArchivio(0);
}

int controllaEsito(int stato, Operazione operazione, NumeroArchivio archivio, const Posizione& p)
{
    if (!p.segnalaMancante && (stato == VmxOk || stato == VmxNotFound))
        return stato;
    return controlla(stato, operazione, archivio, p.numero);
}

int scorriTratto(VmxHandle h, NumeroArchivio archivio, const Tratto& tratto, const Posizione* p, Record& record,
                 QString& valoreIndice, QString& chiave, const std::function<bool()>& onRecord)
{
    // The stretch's end: the index value cut to the length of `a`.
    auto oltre = [&] { return !tratto.a.isEmpty() && QStringView(valoreIndice).left(tratto.a.size()) > tratto.a; };
    auto fine = [&](int s) {
        if (p) {
            contesto().archivi.statoarchivio = s;
            if (s != VmxOk && s != VmxNotFound)
                controllaerrore(Operazione::lettura, archivio, p->numero);
        }
        return s;
    };
    int s;
    if (tratto.da.isEmpty()) {
        s = VmxBOF(h, tratto.indice);
        if (s != VmxOk)
            return fine(s);
    } else {
        // A find lands on the first entry of the value, or places the index
        // where it would stand: the next entry is then the first after it.
        s = VmxGet(h, tratto.indice, VmxFind, tratto.da, valoreIndice, chiave, record);
        if (s == VmxOk) {
            if (oltre())
                return fine(VmxNotFound);
            if (!onRecord())
                return fine(VmxOk);
        } else if (s != VmxNotFound) {
            return fine(s);
        }
    }
    for (;;) {
        s = VmxGet(h, tratto.indice, VmxNext, QString(), valoreIndice, chiave, record);
        if (s != VmxOk)
            return fine(s);
        if (oltre())
            return fine(VmxNotFound);
        if (!onRecord())
            return fine(VmxOk);
    }
}

}  // namespace archivi

Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, const QString& codicemagazzino,
                                  const QString& codice)
{
    return ma.leggi(chiaveArticolo(codicemagazzino, codice));
}

Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, const QString& codicemagazzino,
                                  const QString& codice, Posizione p)
{
    return ma.leggi(chiaveArticolo(codicemagazzino, codice), p);
}

Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, int magazzino, const QString& codice)
{
    return ma.leggi(chiaveArticolo(magazzino, codice));
}

Letto<RecMagazzino> leggiArticolo(const Archivio<RecMagazzino>& ma, int magazzino, const QString& codice, Posizione p)
{
    return ma.leggi(chiaveArticolo(magazzino, codice), p);
}

Letto<RecPianoConti> leggiAnagrafica(const QString& chiave, const Archivio<RecPianoConti>& pc)
{
    return pc.leggi(chiave);
}

Letto<RecPianoConti> leggiAnagrafica(const QString& chiave, Posizione p, const Archivio<RecPianoConti>& pc)
{
    return pc.leggi(chiave, p);
}

Letto<RecDocumenti> leggiDocumento(const Archivio<RecDocumenti>& xx, const QString& chiave)
{
    return xx.leggi(chiave);
}

Letto<RecDocumenti> leggiDocumento(const Archivio<RecDocumenti>& xx, const QString& chiave, Posizione p)
{
    return xx.leggi(chiave, p);
}

Letto<RecDocumenti> leggiDocumento(const Archivio<RecDocumenti>& xx, std::int64_t numero, Posizione p)
{
    return xx.leggi(chiaveNumerata(numero), p);
}

}  // namespace lumera
