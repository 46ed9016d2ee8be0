#include "core/filelimitato.h"

#include <QChar>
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

// What a raster picture starts with (BMP, PNG, JPEG, GIF): read as such
// whatever else its bytes hold.
bool raster(const QByteArray& d)
{
    return d.startsWith("BM") || d.startsWith("\x89PNG") || d.startsWith("\xFF\xD8") || d.startsWith("GIF8");
}

// An SVG draws only what it holds: references inside it ("#id") and
// pictures given in it as raster data. A name of a file outside it (which
// the SVG reader would open, a FIFO for ever), an entity (which could
// spell one), compressed content (which hides one) make it unusable.
bool svgChiuso(const QByteArray& d)
{
    if (d.startsWith("\x1F\x8B") || d.contains("<!ENTITY"))
        return false;
    const QByteArray minuscolo = d.toLower();
    for (qsizetype i = minuscolo.indexOf("href"); i >= 0; i = minuscolo.indexOf("href", i + 4)) {
        qsizetype j = i + 4;
        while (j < d.size() && QChar::isSpace(uchar(d[j])))
            ++j;
        if (j >= d.size() || d[j] != '=')
            continue;  // a text that only holds the word
        ++j;
        while (j < d.size() && QChar::isSpace(uchar(d[j])))
            ++j;
        if (j >= d.size() || (d[j] != '"' && d[j] != '\''))
            return false;
        const qsizetype fine = d.indexOf(d[j], j + 1);
        if (fine < 0)
            return false;
        const QByteArray valore = d.mid(j + 1, fine - j - 1).trimmed();
        if (valore.startsWith('#'))
            continue;
        if (!valore.toLower().startsWith("data:"))
            return false;
        const qsizetype virgola = valore.indexOf(',');
        if (virgola < 0 || !valore.left(virgola).toLower().endsWith(";base64"))
            return false;
        if (!raster(QByteArray::fromBase64(valore.mid(virgola + 1))))
            return false;
    }
    return true;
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

bool leggiImmagine(const QString& percorso, QByteArray& dati)
{
    dati.clear();
    QByteArray letti;
    if (leggiFileLimitato(percorso, qint64(64) << 20, letti) != EsitoFile::Letto || letti.isEmpty())
        return false;
    if (!raster(letti) && !svgChiuso(letti))
        return false;
    dati = std::move(letti);
    return true;
}

}  // namespace lumera
