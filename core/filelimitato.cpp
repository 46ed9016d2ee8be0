#include "core/filelimitato.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumera {

namespace {

EsitoFile leggi(const QString& percorso, qint64 limite, bool soloInizio, QByteArray& dati)
{
    dati.clear();
    if (percorso.isEmpty())
        return EsitoFile::Mancante;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? EsitoFile::Mancante : EsitoFile::Illeggibile;
    struct stat sb {};
    EsitoFile esito = EsitoFile::Letto;
    if (::fstat(fd, &sb) != 0)
        esito = EsitoFile::Illeggibile;
    else if (!S_ISREG(sb.st_mode))
        esito = EsitoFile::NonRegolare;
    else if (sb.st_size > limite && !soloInizio)
        esito = EsitoFile::TroppoGrande;
    QByteArray letti;
    if (esito == EsitoFile::Letto) {
        // To its end, but never past the bound: a file still growing stops there.
        letti.reserve(qsizetype(std::min<qint64>(sb.st_size, limite)));
        char blocco[65536];
        for (;;) {
            const ssize_t r = ::read(fd, blocco, sizeof blocco);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                esito = EsitoFile::Illeggibile;
                break;
            }
            if (r == 0)
                break;
            if (letti.size() + r > limite) {
                if (soloInizio)
                    letti.append(blocco, qsizetype(limite - letti.size()));
                else
                    esito = EsitoFile::TroppoGrande;
                break;
            }
            letti.append(blocco, qsizetype(r));
        }
    }
    ::close(fd);
    if (esito == EsitoFile::Letto)
        dati = std::move(letti);
    return esito;
}

}  // namespace

EsitoFile leggiFileLimitato(const QString& percorso, qint64 limite, QByteArray& dati)
{
    return leggi(percorso, limite, false, dati);
}

EsitoFile leggiInizioFile(const QString& percorso, qint64 quanti, QByteArray& dati)
{
    return leggi(percorso, quanti, true, dati);
}

}  // namespace lumera
