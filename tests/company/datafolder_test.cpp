#include "company/datafolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lumera;

namespace {

QString g_readOnly;  // the folder the probe treats as not writable
bool probe(const QString& folder)
{
    QString f = folder;
    if (!f.endsWith('/'))
        f += '/';
    return QDir(f).exists() && f != g_readOnly;
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        program = tmp.path() + "/prog/";
        config = tmp.path() + "/config/";
        userData = tmp.path() + "/data/";
        QDir().mkpath(program);
        impostaCartelleUtente({config, userData});
        impostaProvaScrittura(&probe);
        g_readOnly.clear();
    }
    void TearDown() override
    {
        impostaCartelleUtente({});
        impostaProvaScrittura(nullptr);
    }
    void writeRr(const QString& folder, const QByteArray& content)
    {
        QDir().mkpath(folder);
        QFile f(folder + "rr");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray readRr(const QString& folder)
    {
        QFile f(folder + "rr");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir tmp;
    QString program, config, userData;
};

}  // namespace

TEST_F(DataFolder, SingleUserItemsGiveTheProgramFolderOrThePerUserFolder)
{
    struct Case {
        const char* content;  // nullptr: no file
        bool programWritable;
        bool rete;
    } cases[] = {
        {nullptr, true, false},   {"", true, false},       {"mono\r\n", true, false},
        {"\r\n", true, false},    {",x\r\n", true, false}, {nullptr, false, false},
        {"mono\r\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "<none>");
        QFile::remove(program + "rr");
        QFile::remove(config + "rr");
        g_readOnly = c.programWritable ? QString() : program;
        if (c.content)
            writeRr(c.programWritable ? program : config, c.content);
        EXPECT_EQ(leggiRr(program).rete(), c.rete);
        EXPECT_EQ(leggiCartellaDati(program), c.programWritable ? program : userData);
    }
    EXPECT_TRUE(QDir(userData).exists());
}

TEST_F(DataFolder, NetworkFolderIsUsedAsWrittenAndStopsAtTheFirstComma)
{
    struct Case {
        QByteArray content;
        QString folder;
    } cases[] = {
        {"/srv/lumera/\r\n", "/srv/lumera/"},
        {"/srv/lumera/\n", "/srv/lumera/"},
        {"/srv/lumera/", "/srv/lumera/"},
        {"/srv/lu,mera/\r\n", "/srv/lu/"},     // readers stop at the comma
        {"/srv/lumera\r\n", "/srv/lumera/"},   // a hand-written path without its final "/"
        {"/srv/Società/\r\nmore\r\n", "/srv/Società/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.constData());
        writeRr(program, c.content);
        EXPECT_TRUE(leggiRr(program).rete());
        EXPECT_EQ(leggiCartellaDati(program), c.folder);
    }
}

TEST_F(DataFolder, WrittenFolderReadsBackWithItsTrailingSeparator)
{
    const QString shared = tmp.path() + "/shared";
    QDir().mkpath(shared);
    QString err;
    ASSERT_TRUE(scriviRr(program, shared, &err)) << err.toStdString();
    EXPECT_EQ(readRr(program), (shared + "/\r\n").toUtf8());
    EXPECT_EQ(leggiCartellaDati(program), shared + "/");

    ASSERT_TRUE(scriviRr(program, "mono", &err));
    EXPECT_EQ(readRr(program), QByteArray("mono\r\n"));
    EXPECT_EQ(leggiCartellaDati(program), program);
    ASSERT_TRUE(scriviRr(program, "", &err));
    EXPECT_EQ(readRr(program), QByteArray("mono\r\n"));
}

TEST_F(DataFolder, BadNetworkFoldersAreRefusedAndNothingIsWritten)
{
    const QString comma = tmp.path() + "/a,b";
    const QString locked = tmp.path() + "/locked/";
    QDir().mkpath(comma);
    QDir().mkpath(locked);
    g_readOnly = locked;
    struct Case {
        QString folder;
        const char* message;
    } cases[] = {
        {comma, "Il percorso della cartella non può contenere virgole"},
        {tmp.path() + "/missing", "La cartella scelta non esiste"},
        {locked, "Nella cartella scelta non è possibile scrivere"},
        {"  ", "Non è stato inserito il percorso di rete"},
    };
    writeRr(program, "mono\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(controllaCartellaRete(c.folder), QString::fromUtf8(c.message));
        QString err;
        EXPECT_FALSE(scriviRr(program, c.folder, &err));
        EXPECT_EQ(err, QString::fromUtf8(c.message));
        EXPECT_EQ(readRr(program), QByteArray("mono\r\n"));
    }
}

TEST_F(DataFolder, ReadOnlyProgramFolderKeepsRrInTheUserConfiguration)
{
    g_readOnly = program;
    writeRr(program, "/srv/installed/\r\n");  // shipped with the program
    EXPECT_EQ(fileRr(program), config + "rr");
    EXPECT_EQ(leggiCartellaDati(program), "/srv/installed/");  // no choice of the user yet

    const QString shared = tmp.path() + "/shared/";
    QDir().mkpath(shared);
    ASSERT_TRUE(scriviRr(program, shared));
    EXPECT_EQ(readRr(config), (shared + "\r\n").toUtf8());
    EXPECT_EQ(readRr(program), QByteArray("/srv/installed/\r\n"));
    EXPECT_EQ(leggiCartellaDati(program), shared);

    ASSERT_TRUE(scriviRr(program, "mono"));
    EXPECT_EQ(leggiCartellaDati(program), userData);
}

TEST_F(DataFolder, UnwritableRrIsReported)
{
    // "rr" is a folder here, so the file cannot be replaced.
    QDir().mkpath(program + "rr");
    QDir().mkpath(program + "rr/x");
    QString err;
    EXPECT_FALSE(scriviRr(program, "mono", &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(leggiRr(program).letto);
    EXPECT_EQ(leggiCartellaDati(program), program);
}

// A control character in the line would name another folder than the one
// shown: the file is refused, named, and no folder is taken from it.
TEST_F(DataFolder, ALineWithControlCharactersIsRefusedNamingTheFile)
{
    const struct {
        const char* name;
        QByteArray content;
    } refused[] = {
        {"NUL inside", QByteArray("/srv/lu\0mera/\r\n", 15)},
        {"CR inside", "/srv/lu\rmera/\r\n"},
        {"tab", "/srv/\tlumera/\n"},
        {"escape", "/srv/\x1b[2Jlumera/\n"},
        {"DEL", "/srv/lumera\x7f/\n"},
        {"C1 control", "/srv/lumera\xc2\x85/\n"},
        {"after the comma", "/srv/lumera/,x\x01y\r\n"},
        {"mono with a NUL", QByteArray("mono\0\r\n", 7)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        writeRr(program, c.content);
        const VoceRr r = leggiRr(program);
        EXPECT_FALSE(r.letto);
        EXPECT_FALSE(r.rete());
        EXPECT_TRUE(r.errore.contains(program + "rr")) << r.errore.toStdString();
        EXPECT_TRUE(r.errore.contains("non è valido")) << r.errore.toStdString();
        QString errore;
        leggiCartellaDati(program, &errore);
        EXPECT_EQ(errore, r.errore);
    }
    // Line ends and later lines are no part of the item.
    for (const QByteArray& sound : {QByteArray("/srv/lumera/\r\r\n\x01\n"), QByteArray("/srv/lumera/")}) {
        writeRr(program, sound);
        const VoceRr r = leggiRr(program);
        EXPECT_TRUE(r.errore.isEmpty());
        EXPECT_EQ(r.voce, "/srv/lumera/");
    }
}

// What cannot be read is single use, as a missing file: a FIFO named "rr"
// never holds the start up.
TEST_F(DataFolder, AnRrThatIsNoRegularFileReadsAsMissingAtOnce)
{
    const QByteArray fifo = QFile::encodeName(program + "rr");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QElapsedTimer t;
    t.start();
    const VoceRr r = leggiRr(program);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_FALSE(r.letto);
    EXPECT_TRUE(r.errore.isEmpty());
    EXPECT_EQ(leggiCartellaDati(program), program);
}

TEST(DataFolderReal, ProbeTriesToWrite)
{
    QTemporaryDir tmp;
    EXPECT_TRUE(cartellaScrivibile(tmp.path()));
    EXPECT_FALSE(cartellaScrivibile(tmp.path() + "/none"));
    EXPECT_FALSE(cartellaScrivibile(QString()));
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
