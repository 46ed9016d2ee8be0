// Both programs start on a freshly installed data folder, choose the company
// named in "www" and show their main window; each saves a picture of it next
// to the programs (schermata-<program>.png, and schermata-<program>-PARGES.png
// with the parameters window open). The data folder stays tidy.

#include <QDir>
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
