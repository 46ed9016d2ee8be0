// Both programs start on a freshly installed data folder, choose the company
// named in "www" and show their main window; each saves a picture of it next
// to the programs (schermata-<program>.png, and schermata-<program>-PARGES.png
// with the parameters window open). The data folder stays tidy.

#include "core/records/vat.h"
#include "support/archive_support.h"
#include "support/engine_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Esito {
    int code = -1;
    QString out;
};

Esito run(const QString& exe, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(exe, args);
    Esito r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The side files an archive left behind: none when every connection closed.
QStringList sideFiles(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {"*-wal", "*-shm", "*-journal"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// Opened read-write, so the check's own connection leaves nothing either.
bool integrityOk(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    const bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW &&
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

TEST(Programs, BothEditionsStartAndShowTheirMainWindow)
{
    // The programs' folder: LUMERA_TEST_BIN, else the folder the build put them in.
    QString bin = qEnvironmentVariable("LUMERA_TEST_BIN");
    if (bin.isEmpty())
        bin = QStringLiteral(LUMERA_TEST_BIN_DIR);
    struct Case {
        const char* exe;
        const char* caption;
    };
    const Case cases[] = {{"LumeraEuro", " Lumera IV Euro"}, {"LUMERA", " Lumera IV "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exe);
        const QString source = bin + "/" + c.exe;
        ASSERT_TRUE(QFile::exists(source)) << source.toStdString();
        // A program folder of its own, so its "rr" is the test's.
        QTemporaryDir dir;
        const QString exe = dir.path() + "/" + c.exe;
        ASSERT_TRUE(QFile::copy(source, exe));
        QFile::setPermissions(exe, QFile::permissions(source));
        const QString data = dir.path() + "/dati/";

        Esito inst = run(exe, {"--installa", data});
        ASSERT_EQ(inst.code, 0) << inst.out.toStdString();
        EXPECT_TRUE(QFile::exists(data + "dataz.isd"));
        EXPECT_EQ(sideFiles(data), QStringList()) << "after --installa";
        // Installing twice never wipes a registry.
        EXPECT_NE(run(exe, {"--installa", data}).code, 0);

        QFile rr(dir.path() + "/rr");
        ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
        rr.write(data.toUtf8() + "\n");
        rr.close();

        const QString png = bin + "/schermata-" + c.exe + ".png";
        QFile::remove(png);
        Esito shot = run(exe, {"--schermata", png});
        ASSERT_EQ(shot.code, 0) << shot.out.toStdString();
        EXPECT_TRUE(shot.out.contains(QString("Finestra principale: [%1]").arg(c.caption))) << shot.out.toStdString();
        QImage img(png);
        ASSERT_FALSE(img.isNull());
        // The client area shows the installed background, RGB(0,128,128).
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(0, 128, 128));
        // The exit wrote the company in use.
        QFile www(data + "www");
        ASSERT_TRUE(www.open(QIODevice::ReadOnly));
        EXPECT_FALSE(www.readAll().trimmed().isEmpty());

        // With the parameters window open.
        const QString conParametri = bin + "/schermata-" + c.exe + "-PARGES.png";
        QFile::remove(conParametri);
        Esito parges = run(exe, {"--schermata", conParametri, "--finestra", "PARGES"});
        ASSERT_EQ(parges.code, 0) << parges.out.toStdString();
        EXPECT_FALSE(QImage(conParametri).isNull());

        // A start and an exit leave every archive whole and no side file.
        EXPECT_EQ(sideFiles(data), QStringList()) << "after a start and exit";
        QDirIterator archivi(data, {"*.isd"}, QDir::Files, QDirIterator::Subdirectories);
        int controllati = 0;
        while (archivi.hasNext()) {
            const QString a = archivi.next();
            EXPECT_TRUE(integrityOk(a)) << a.toStdString();
            ++controllati;
        }
        EXPECT_GT(controllati, 0);
    }
}

}  // namespace

namespace {

QString programma()
{
    QString bin = qEnvironmentVariable("LUMERA_TEST_BIN");
    if (bin.isEmpty())
        bin = QStringLiteral(LUMERA_TEST_BIN_DIR);
    return bin + "/LumeraEuro";
}

}  // namespace

// Moving a company to a server and back is refused, before anything is
// copied, where it cannot be done whole.
TEST(Programs, CopyToOrFromAServerRefusesWhatItCannotDo)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString files = tmp.path() + "/ditta/";
    const QString onServer = tmp.path() + "/remota/";
    QDir().mkpath(files);
    QDir().mkpath(onServer);
    ASSERT_FALSE(lumera::test::creaArchivioCatalogo("civa", files).isEmpty());
    lumera::vmxCloseAll();
    const QStringList before = QDir(files).entryList({"*.isd"}, QDir::Files);
    QFile f(onServer + "server");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("host=127.0.0.1 port=1 dbname=x user=x\n");
    f.close();
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {{"--copia-su-server", files}, 2, "Uso:"},
        {{"--copia-da-server"}, 2, "Uso:"},
        {{"--copia-su-server", files, "host=db dbname=x user=x", "altro"}, 2, "Uso:"},
        {{"--copia-su-server", files, "host=db dbname=x user=x password=segreto"}, 1, "password"},
        {{"--copia-su-server", files, ""}, 1, "non valida"},
        {{"--copia-su-server", tmp.path() + "/manca", "host=db dbname=x user=x"}, 1, "inesistente"},
        {{"--copia-da-server", onServer, "host=db dbname=x user=x"}, 1, "usa già un server"},
        {{"--copia-su-server", tmp.path(), "host=db dbname=x user=x"}, 1, "Nessun archivio"},
        {{"--copia-su-server", files, "host=127.0.0.1 port=1 dbname=x user=x"}, 1, "non completata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Esito e = run(programma(), c.args);
        EXPECT_EQ(e.code, c.code) << e.out.toStdString();
        EXPECT_TRUE(e.out.contains(QString::fromUtf8(c.says))) << e.out.toStdString();
        EXPECT_FALSE(e.out.contains("segreto"));
    }
    EXPECT_EQ(QDir(files).entryList({"*.isd"}, QDir::Files), before);
}

// Run by ctest with its throw-away server (LUMERA_TEST_SERVER names the file
// holding the connection string).
TEST(Programs, CopyToTheServerAndBackKeepsEveryRecord)
{
    if (!enginetest::onServer())
        GTEST_SKIP() << "run with the test server by ctest (server.shell_forms)";
    const QString conninfo = QString::fromUtf8(enginetest::testServerConninfo());
    ASSERT_FALSE(conninfo.isEmpty());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString name = QStringLiteral("ditta%1").arg(QCoreApplication::applicationPid());
    const QString from = tmp.path() + "/a/" + name + "/";
    const QString back = tmp.path() + "/b/" + name + "/";  // same name: same schema
    QDir().mkpath(from);
    QDir().mkpath(back);
    const QString civa = lumera::test::creaArchivioCatalogo("civa", from);
    ASSERT_FALSE(civa.isEmpty());
    const QString codici[] = {"20", "10", "4"};
    for (const QString& codice : codici) {
        lumera::RecCodiciIva r;
        r.codice = codice;
        r.descrizione = "Aliquota " + codice;
        lumera::test::scriviRecord(civa, codice, r);
    }
    lumera::vmxCloseAll();

    Esito e = run(programma(), {"--copia-su-server", from, conninfo});
    ASSERT_EQ(e.code, 0) << e.out.toStdString();
    EXPECT_TRUE(e.out.contains("1/1")) << e.out.toStdString();
    e = run(programma(), {"--copia-su-server", from, conninfo});
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(e.out.contains("già presenti")) << e.out.toStdString();

    e = run(programma(), {"--copia-da-server", back, conninfo});
    ASSERT_EQ(e.code, 0) << e.out.toStdString();
    const QString copia = back + QFileInfo(civa).fileName();
    const auto had = lumera::test::recordPerChiave<lumera::RecCodiciIva>(civa);
    const auto got = lumera::test::recordPerChiave<lumera::RecCodiciIva>(copia);
    ASSERT_EQ(got.size(), 3u);
    for (const auto& [key, r] : had) {
        ASSERT_TRUE(got.count(key)) << key.toStdString();
        EXPECT_EQ(got.at(key).codice, r.codice);
        EXPECT_EQ(got.at(key).descrizione, r.descrizione);
    }
    lumera::vmxCloseAll();
}
