#include "company/workarchive.h"

#include "core/catalogue.h"
#include "core/records.h"
#include "core/context.h"
#include "core/status.h"

namespace lumera {

int creaArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda,
                 int posizione)
{
    const ArchiveInfo* a = archiveByCode(codice);
    if (!a)
        return controlla(VmxBadSchema, Operazione::creazione, NumeroArchivio(0), posizione);
    const int st = VmxCreate(archiveName(*a, cartella, anno, azienda), a->keyLength, a->flags, 0, 0, a->schema,
                             a->recordType());
    return controlla(st, Operazione::creazione, NumeroArchivio(a->number), posizione);
}

namespace {

int scriviRecordUno(const QString& nome, const Record& r, int archivio, PosizioniRecordUno p)
{
    ArchivioAperto a;
    if (int st = controlla(a.apri(nome), Operazione::apertura, NumeroArchivio(archivio), p.apri))
        return st;
    if (int st = controlla(VmxPut(a.h, QStringLiteral("1"), r, VmxWrite), Operazione::scrittura,
                           NumeroArchivio(archivio), p.scrivi))
        return st;
    return controlla(a.chiudi(), Operazione::chiusura, NumeroArchivio(archivio), p.chiudi);
}

}  // namespace

int creaArchiviAnno(const QString& cartella, std::span<const Creazione> elenco, const QString& anno,
                    const QString& azienda, PosizioniRecordUno ct, PosizioniRecordUno si)
{
    for (const Creazione& c : elenco) {
        const QString code = QString::fromLatin1(c.codice);
        if (int st = creaArchivio(cartella, code, anno, azienda, c.posizione))
            return st;
        if (code == QLatin1String("ct")) {
            RecCt r;
            if (int st = scriviRecordUno(nomeArchivio(cartella, code, anno, azienda), r, 2, ct))
                return st;
        } else if (code == QLatin1String("si")) {
            RecSaldiIva r;
            if (int st = scriviRecordUno(nomeArchivio(cartella, code, anno, azienda), r, 11, si))
                return st;
        }
    }
    return 0;
}

bool qualcunoEsiste(const QString& cartella, std::span<const Creazione> elenco, const QString& anno,
                    const QString& azienda)
{
    for (const Creazione& c : elenco)
        if (vmxExists(nomeArchivio(cartella, QString::fromLatin1(c.codice), anno, azienda)))
            return true;
    return false;
}

}  // namespace lumera
