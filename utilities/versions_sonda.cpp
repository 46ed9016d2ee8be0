// The real workstation for the version check: the objects loaded into this
// process, their files on disk and the folders the loader searches.
#include "core/context.h"
#include "core/edition.h"
#include "core/engine/librerie.h"
#include "utilities/versions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtGlobal>

#include <link.h>
#include <sys/stat.h>
#include <zip.h>

namespace lumera {

namespace {

QString dataFile(const QFileInfo& fi) { return fi.lastModified().date().toString(QStringLiteral("dd/MM/yyyy")); }

struct Caricato {
    QString percorso;
    quintptr indirizzo = 0;  // an address inside its first loaded segment
};

QList<Caricato> oggettiCaricati()
{
    QList<Caricato> l;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dati) {
            auto* lista = static_cast<QList<Caricato>*>(dati);
            if (!info->dlpi_name || !*info->dlpi_name)
                return 0;
            quintptr a = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    a = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
                    break;
                }
            lista->push_back({QString::fromLocal8Bit(info->dlpi_name), a});
            return 0;
        },
        &l);
    return l;
}

// The inode the mapping at `indirizzo` was made from, and whether the file
// mapped has since been deleted or replaced.
bool mappaturaSostituita(quintptr indirizzo, const QString& percorso)
{
    QFile f(QStringLiteral("/proc/self/maps"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    struct stat st {};
    const bool esiste = ::stat(QFile::encodeName(percorso).constData(), &st) == 0;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        const QList<QByteArray> c = riga.simplified().split(' ');
        if (c.size() < 6)
            continue;
        const QList<QByteArray> range = c[0].split('-');
        const quintptr da = range.value(0).toULongLong(nullptr, 16), a = range.value(1).toULongLong(nullptr, 16);
        if (indirizzo < da || indirizzo >= a)
            continue;
        if (riga.endsWith("(deleted)") || !esiste)
            return true;
        return c[4].toULongLong() != quint64(st.st_ino);
    }
    return false;
}

// The folders the loader searches: LD_LIBRARY_PATH, /etc/ld.so.conf and its
// includes, then the standard ones.
void leggiConf(const QString& file, QStringList& cartelle, int profondita)
{
    QFile f(file);
    if (profondita > 8 || !f.open(QIODevice::ReadOnly))
        return;
    for (QString riga : QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'))) {
        riga = riga.section(QLatin1Char('#'), 0, 0).trimmed();
        if (riga.isEmpty())
            continue;
        if (riga.startsWith(QLatin1String("include "))) {
            const QFileInfo schema(riga.mid(8).trimmed());
            const QDir dir(schema.isAbsolute() ? schema.absolutePath() : QFileInfo(file).absolutePath());
            for (const QString& n : dir.entryList({schema.fileName()}, QDir::Files, QDir::Name))
                leggiConf(dir.filePath(n), cartelle, profondita + 1);
        } else {
            cartelle << riga;
        }
    }
}

QStringList cartelleLoader()
{
    QStringList c = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    leggiConf(QStringLiteral("/etc/ld.so.conf"), c, 0);
    c << QStringLiteral("/lib") << QStringLiteral("/usr/lib") << QStringLiteral("/lib64") << QStringLiteral("/usr/lib64");
    return c;
}

QString versioneInEsecuzione(const QString& file)
{
    if (file.startsWith(QLatin1String("libQt6Core")))
        return QString::fromLatin1(qVersion());
    if (file.startsWith(QLatin1String("libsqlite3")))
        return engine::versioneSqlite();
    if (file.startsWith(QLatin1String("libzip")))
        return QString::fromLatin1(zip_libzip_version());
    if (file.startsWith(QLatin1String("libpq")))
        return engine::versioneLibpq();
    return {};
}

// A copy not loaded: its version from the name of the file it stands for.
CopiaFile copia(const QString& percorso)
{
    const QFileInfo fi(percorso);
    const QString reale = fi.canonicalFilePath();
    const QString nome = QFileInfo(reale).fileName();
    const qsizetype so = nome.indexOf(QLatin1String(".so."));
    return {percorso, so < 0 ? QString() : nome.mid(so + 4), dataFile(QFileInfo(reale)), QFileInfo(reale).size(), 0};
}

bool lire() { return profiloEdizione().lire(); }

class SondaReale : public SondaVersioni {
public:
    ElencoRiferimento elencoProprio() override
    {
        ElencoRiferimento e = elencoCompilato(lire());
        // Its own size and date cannot be known before it is built.
        const QFileInfo fi(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
        e.voci[0].dimensione = fi.size();
        e.voci[0].data = dataFile(fi);
        return e;
    }

    StatoComponente esamina(const VoceRiferimento& voce, bool programma) override
    {
        StatoComponente s;
        if (programma) {
            const ElencoRiferimento proprio = elencoCompilato(lire());
            const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
            const QString percorso = link.endsWith(QLatin1String(" (deleted)")) ? link.chopped(10) : link;
            const QFileInfo fi(percorso);
            s.trovato = true;
            s.caricata = {percorso, profiloEdizione().versione, dataFile(fi), fi.size(), proprio.voci[0].attributi};
            s.sostituito = link != percorso || !fi.exists();
            s.formato = proprio.formato;
            s.schemi = proprio.schemi;
            return s;
        }
        QSet<QPair<quint64, quint64>> visti;
        auto chiave = [](const QString& p) {
            struct stat st {};
            if (::stat(QFile::encodeName(p).constData(), &st) != 0)
                return QPair<quint64, quint64>(0, 0);
            return QPair<quint64, quint64>(st.st_dev, st.st_ino);
        };
        for (const Caricato& c : oggettiCaricati()) {
            if (QFileInfo(c.percorso).fileName() != voce.file)
                continue;
            const QString reale = QFileInfo(c.percorso).canonicalFilePath();
            const QFileInfo fi(reale.isEmpty() ? c.percorso : reale);
            s.trovato = true;
            s.caricata = {c.percorso, versioneInEsecuzione(voce.file), dataFile(fi), fi.size(), 0};
            s.versioneNota = !s.caricata.versione.isEmpty();
            s.sostituito = mappaturaSostituita(c.indirizzo, fi.filePath());
            visti.insert(chiave(c.percorso));
            break;
        }
        if (!s.trovato)
            return s;
        for (const QString& cartella : cartelleLoader()) {
            const QString p = QDir(cartella).filePath(voce.file);
            if (!QFileInfo::exists(p))
                continue;
            const auto k = chiave(p);
            if (visti.contains(k))
                continue;
            visti.insert(k);
            s.altreCopie << copia(p);
        }
        return s;
    }
};

}  // namespace

SondaVersioni& sondaReale()
{
    static SondaReale s;
    return s;
}

}  // namespace lumera
