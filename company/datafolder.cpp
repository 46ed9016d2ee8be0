#include "company/datafolder.h"

#include "core/edition.h"
#include "core/filelimitato.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace lumera {
namespace {

QString conBarra(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

CartelleUtente& cartelleImpostate()
{
    static CartelleUtente c;
    return c;
}

bool provaReale(const QString& folder)
{
    QFileInfo fi(folder);
    if (folder.isEmpty() || !fi.isDir())
        return false;
    QTemporaryFile probe(conBarra(folder) + QStringLiteral(".lumera-XXXXXX"));
    return probe.open();
}

bool (*prova)(const QString&) = &provaReale;

VoceRr leggiFile(const QString& name)
{
    VoceRr r;
    // A FIFO or a device named "rr" is as unreadable as a missing file: never waited on.
    QByteArray inizio;
    if (leggiInizioFile(name, 64 * 1024, inizio) != EsitoFile::Letto)
        return r;
    const qsizetype fine = inizio.indexOf('\n');
    QString line = QString::fromUtf8(fine < 0 ? inizio : inizio.left(fine));
    while (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // A folder's name holds no control character: a NUL or a CR inside the
    // line would name another folder than the one shown.
    for (const QChar c : line)
        if (c.category() == QChar::Other_Control) {
            r.errore = QStringLiteral("Il file %1 non è valido: la sua riga contiene caratteri di controllo. "
                                      "Correggerlo o cancellarlo (senza il file i dati sono nella cartella del "
                                      "programma).")
                           .arg(QDir::toNativeSeparators(name));
            return r;
        }
    QString item = line;
    const qsizetype comma = item.indexOf(QLatin1Char(','));
    if (comma >= 0)
        item.truncate(comma);
    r.letto = true;
    r.voce = item;
    return r;
}

}  // namespace

CartelleUtente cartelleUtente()
{
    CartelleUtente c = cartelleImpostate();
    if (c.configurazione.isEmpty())
        c.configurazione = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Lumera/");
    if (c.dati.isEmpty())
        c.dati = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lumera/");
    c.configurazione = conBarra(c.configurazione);
    c.dati = conBarra(c.dati);
    return c;
}

void impostaCartelleUtente(const CartelleUtente& c) { cartelleImpostate() = c; }

bool cartellaScrivibile(const QString& folder) { return prova(folder); }

void impostaProvaScrittura(bool (*probe)(const QString&)) { prova = probe ? probe : &provaReale; }

QString fileRr(const QString& programFolder)
{
    if (cartellaScrivibile(programFolder))
        return conBarra(programFolder) + QStringLiteral("rr");
    return cartelleUtente().configurazione + QStringLiteral("rr");
}

VoceRr leggiRr(const QString& programFolder)
{
    const QString name = fileRr(programFolder);
    const QString shipped = conBarra(programFolder) + QStringLiteral("rr");
    if (name != shipped && !QFileInfo::exists(name))
        return leggiFile(shipped);  // the user has not chosen yet: what came with the program
    return leggiFile(name);
}

QString cartellaMonoutente(const QString& programFolder)
{
    if (cartellaScrivibile(programFolder))
        return conBarra(programFolder);
    const QString dati = cartelleUtente().dati;
    QDir().mkpath(dati);
    return dati;
}

QString leggiCartellaDati(const QString& programFolder, QString* errore)
{
    const VoceRr r = leggiRr(programFolder);
    if (errore)
        *errore = r.errore;
    if (r.rete())
        return conBarra(r.voce);
    return cartellaMonoutente(programFolder);
}

QString controllaCartellaRete(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return QStringLiteral("Non è stato inserito il percorso di rete");
    if (folder.contains(QLatin1Char(',')))
        return QStringLiteral("Il percorso della cartella non può contenere virgole");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("La cartella scelta non esiste");
    if (!cartellaScrivibile(folder))
        return QStringLiteral("Nella cartella scelta non è possibile scrivere");
    return QString();
}

bool scriviRr(const QString& programFolder, const QString& voce, QString* errore)
{
    QString line;
    if (voce.isEmpty() || voce == QLatin1String("mono")) {
        line = QStringLiteral("mono");
    } else {
        const QString msg = controllaCartellaRete(voce);
        if (!msg.isEmpty()) {
            if (errore)
                *errore = msg;
            return false;
        }
        line = conBarra(voce);
    }
    const QString name = fileRr(programFolder);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QSaveFile f(name);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = line.toUtf8() + "\r\n";
        ok = f.write(bytes) == bytes.size() && f.commit();
    }
    if (!ok && errore)
        *errore = QStringLiteral("Non è stato possibile scrivere il file %1: %2").arg(name, f.errorString());
    return ok;
}

namespace {
QString& riferimento()
{
    static QString s;
    return s;
}
}  // namespace

QString fileRiferimento() { return riferimento(); }
void impostaFileRiferimento(const QString& file) { riferimento() = file; }

QString versioneProgramma(Edition edizione)
{
    return profiloEdizione(edizione).etichettaVersione;
}

}  // namespace lumera
