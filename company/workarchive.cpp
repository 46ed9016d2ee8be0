#include "company/workarchive.h"

#include "company/catalogue.h"
#include "core/context.h"
#include "core/status.h"

namespace lumera {

int ArchivioAperto::apri(const QString& nome)
{
    chiudi();
    if (!vmxExists(nome))
        return VmxNoFile;
    VmxHandle handle = 0;
    const int st = VmxOpen(nome, 0, 3, handle, passwordArchivi());
    if (st == 0)
        h = handle;
    return st;
}

int ArchivioAperto::chiudi()
{
    if (h == 0)
        return 0;
    const int st = VmxClose(h);
    h = 0;
    return st;
}

int controlla(int stato, int operazione, int archivio, int posizione)
{
    contesto().statoarchivio = stato;
    controllaerrore(operazione, archivio, posizione);
    return stato;
}

QString nomeArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda)
{
    const ArchiveInfo* a = archiveByCode(codice);
    if (!a)
        return {};
    return archiveName(*a, cartella, anno, azienda);
}

int creaArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda,
                 int posizione)
{
    const ArchiveInfo* a = archiveByCode(codice);
    if (!a)
        return controlla(VmxBadSchema, 1, 0, posizione);
    const int st = VmxCreate(archiveName(*a, cartella, anno, azienda), a->keyLength, a->flags, 0, 0, a->schema,
                             a->recordType());
    return controlla(st, 1, a->number, posizione);
}

}  // namespace lumera
