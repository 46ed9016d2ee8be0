#include "company/workarchive.h"

#include "company/catalogue.h"
#include "core/context.h"
#include "core/status.h"
#include "core/ui.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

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

LetturaStabile::LetturaStabile(const QString& cartella) : file_(cartella + QStringLiteral("lumera.lck")) {}

LetturaStabile::~LetturaStabile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int LetturaStabile::acquisisci()
{
    if (fd_ >= 0)
        return 0;
    const int fd = ::open(QFile::encodeName(file_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return VmxIoError;
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    QElapsedTimer t;
    t.start();
    std::unique_ptr<WaitNotice> attesa;
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        if (errno != EACCES && errno != EAGAIN) {
            ::close(fd);
            return VmxIoError;
        }
        if (!attesa && t.elapsed() > 2000)
            attesa = ui().beginWait(QStringLiteral("Archivi in aggiornamento da un'altra postazione: attendere"));
        if ((attesa && attesa->cancelled()) || t.elapsed() > 120000) {
            ::close(fd);
            return attesa && attesa->cancelled() ? VmxCancelled : VmxBusy;
        }
        QThread::msleep(20);
    }
    fd_ = fd;
    return 0;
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
