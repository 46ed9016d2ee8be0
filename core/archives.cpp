#include "core/archives.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/status.h"

#include <QSettings>

namespace lumera {

QString passwordArchivi()
{
    const QByteArray env = qgetenv("LUMERA_ARCHIVE_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    // Read once: every archive opened asks for it, and a settings file read
    // per open cost more than the open itself.
    static const QString impostata = QSettings(QStringLiteral("Lumera"), QStringLiteral("LumeraEuro"))
                                         .value(QStringLiteral("archivi/password"))
                                         .toString();
    return impostata;
}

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
    contesto().archivi.statoarchivio = stato;
    controllaerrore(operazione, archivio, posizione);
    return stato;
}

int controlla(int stato, Operazione operazione, NumeroArchivio archivio, int posizione)
{
    return controlla(stato, int(operazione), int(archivio), posizione);
}

int apriAnnoCorrente(ArchivioAperto& archivio, const QString& codice, int numero, int posizione)
{
    const Sessione& s = contesto().sessione;
    return controlla(archivio.apri(nomeArchivio(s.cartelladati, codice, s.annolavoro, s.codiceazienda)),
                     Operazione::apertura, NumeroArchivio(numero), posizione);
}

int apriAnnoCorrente(ArchivioAperto& archivio, NumeroArchivio numero, int posizione)
{
    const ArchiveInfo* a = archiveByNumber(numero);
    return apriAnnoCorrente(archivio, a ? a->code : QString(), numero, posizione);
}

QString nomeArchivio(const QString& cartella, const QString& codice, const QString& anno, const QString& azienda)
{
    const ArchiveInfo* a = archiveByCode(codice);
    if (!a)
        return {};
    return archiveName(*a, cartella, anno, azienda);
}

void apriarchivio(const QString& code)
{
    Contesto& c = contesto();
    const ArchiveInfo* a = archiveByCode(code);
    if (!a)
        return;
    const QString name = archiveName(*a, c.sessione.cartelladati, c.sessione.annolavoro, c.sessione.codiceazienda);
    c.archivi.statoarchivio = VmxOpen(name, 0, 3, c.archivi.archivio[size_t(a->number)], passwordArchivi());
    controllaerrore(Operazione::apertura, a->number, a->openPosition);
}

void chiudiarchivio(const QString& code)
{
    Contesto& c = contesto();
    const ArchiveInfo* a = archiveByCode(code);
    if (!a)
        return;
    c.archivi.statoarchivio = VmxClose(c.archivi.archivio[size_t(a->number)]);
    controllaerrore(Operazione::chiusura, a->number, a->closePosition);
}

#define LUMERA_PAIR(code)                                       \
    void apri##code() { apriarchivio(QStringLiteral(#code)); } \
    void chiudi##code() { chiudiarchivio(QStringLiteral(#code)); }

LUMERA_PAIR(ag)
LUMERA_PAIR(ax)
LUMERA_PAIR(ce)
LUMERA_PAIR(cp)
LUMERA_PAIR(cpag)
LUMERA_PAIR(fa)
LUMERA_PAIR(ff)
LUMERA_PAIR(ia)
LUMERA_PAIR(ic)
LUMERA_PAIR(iv)
LUMERA_PAIR(lf)
LUMERA_PAIR(ma)
LUMERA_PAIR(mc)
LUMERA_PAIR(mm)
LUMERA_PAIR(modrb)
LUMERA_PAIR(modulo)
LUMERA_PAIR(mp)
LUMERA_PAIR(param)
LUMERA_PAIR(pf)
LUMERA_PAIR(sd)
LUMERA_PAIR(sf)
LUMERA_PAIR(sh)
LUMERA_PAIR(si)
LUMERA_PAIR(ssmod)
LUMERA_PAIR(st)
LUMERA_PAIR(tt)
LUMERA_PAIR(xx)

#undef LUMERA_PAIR

int scorri(VmxHandle handle, int index, Record& record,
           const std::function<bool(const QString&, const QString&)>& onRecord, int archivio, int posizione,
           int operation)
{
    Contesto& c = contesto();
    QString indexValue, primaryKey;
    for (;;) {
        const int st = VmxGet(handle, index, operation, QString(), indexValue, primaryKey, record);
        c.archivi.statoarchivio = st;
        if (st != VmxOk) {
            if (st != VmxNotFound && posizione != 0)
                controllaerrore(Operazione::lettura, archivio, posizione);
            return st;
        }
        if (!onRecord(indexValue, primaryKey))
            return VmxOk;
    }
}

int scorriDa(VmxHandle handle, int index, const QString& key, Record& record,
             const std::function<bool(const QString&, const QString&)>& onRecord, int archivio, int posizione)
{
    QString indexValue, primaryKey;
    const int st = VmxGet(handle, index, VmxFind, key, indexValue, primaryKey, record);
    contesto().archivi.statoarchivio = st;
    if (st != VmxOk && st != VmxNotFound) {
        if (posizione != 0)
            controllaerrore(Operazione::lettura, archivio, posizione);
        return st;
    }
    return scorri(handle, index, record, onRecord, archivio, posizione);
}

}  // namespace lumera
