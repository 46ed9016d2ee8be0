#include "core/engine/copy_folder.h"
#include "core/engine/server.h"
#include "core/engine/vmx.h"
#include "shell/forms/programma.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void scrivi(const QString& testo) { std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData()); }

// Moving a company between ".isd" files and a server: `folder` keeps its
// name on the server (its schema is named after it), so a temporary folder
// of the same name holding the connection string stands for the server side.
int copiaServer(bool suServer, QString folder, const QString& connessione)
{
    using namespace lumera;
    folder = QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
    if (!QDir(folder).exists()) {
        scrivi(QStringLiteral("Cartella inesistente: %1").arg(folder));
        return 1;
    }
    if (!vmxServerOf(folder).isEmpty()) {
        // Its archives are on a server already: the files would be hidden by it.
        scrivi(QStringLiteral("La cartella %1 usa già un server (file \"server\")").arg(folder));
        return 1;
    }
    QTemporaryDir tmp;
    const QString nome = QDir(folder).dirName();
    const QString lato = tmp.path() + u'/' + nome + u'/';
    if (!tmp.isValid() || !QDir().mkpath(lato)) {
        scrivi(QStringLiteral("Impossibile creare una cartella temporanea"));
        return 1;
    }
    if (vmxSetServer(lato, connessione) != VmxOk || connessione.trimmed().isEmpty()) {
        scrivi(QStringLiteral("Stringa di connessione non valida (la password va in ~/.pgpass o in PGPASSWORD)"));
        return 1;
    }
    const QString da = suServer ? folder : lato;
    const QString a = suServer ? lato : folder;
    std::vector<QString> archivi;
    if (vmxListArchives(da, archivi) == VmxOk && archivi.empty()) {
        scrivi(QStringLiteral("Nessun archivio da copiare"));
        return 1;
    }
    bool ripresa = false;
    const int st = vmxCopyFolder(
        da, a,
        [&ripresa](int fatti, int totale, const QString& archivio) {
            if (ripresa && fatti == 1)
                scrivi(QStringLiteral("Copia precedente incompleta: si copiano gli archivi mancanti"));
            scrivi(QStringLiteral("%1/%2 %3").arg(fatti).arg(totale).arg(archivio));
        },
        &ripresa);
    vmxCloseAll();
    if (st == VmxExists) {
        scrivi(QStringLiteral("Archivi già presenti nella destinazione: nulla è stato copiato"));
        return 1;
    }
    if (st != VmxOk) {
        // Each archive is copied whole or not at all; those done stay.
        scrivi(QStringLiteral("Copia non completata (stato %1): gli archivi già copiati restano nella destinazione; "
                              "ripetere il comando per completarla")
                   .arg(st));
        return 1;
    }
    scrivi(QStringLiteral("Copia completata"));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--copia-su-server" || a == "--copia-da-server") {
            QCoreApplication app(argc, argv);
            if (argc != i + 3) {
                scrivi(QStringLiteral("Uso: %1 %2 <cartella> <connessione>")
                           .arg(QString::fromLocal8Bit(argv[0]), QString::fromLatin1(a)));
                return 2;
            }
            return copiaServer(a == "--copia-su-server", QString::fromLocal8Bit(argv[i + 1]),
                               QString::fromLocal8Bit(argv[i + 2]));
        }
    }
    QApplication app(argc, argv);
#ifdef LUMERA_EDITION_Lire
    const lumera::Edition edizione = lumera::Edition::Lire;
#else
    const lumera::Edition edizione = lumera::Edition::Euro;
#endif
    const int esito = lumera::avviaProgramma(app, edizione, QCoreApplication::arguments());
    // Every connection closed, also after an install or a quit from any
    // window: each archive whole in its own file, no side files left.
    lumera::vmxCloseAll();
    return esito;
}
