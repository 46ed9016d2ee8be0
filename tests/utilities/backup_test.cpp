// Backup and restore of archives without a window: the items taken, the zip
// written and read back, the checks of a zip before anything is replaced.

#include "utilities/backup.h"

#include "company/install.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/engine/archive_files.h"
#include "core/engine/textlog.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"
#include "support/power_cut.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

using namespace lumera;

namespace {

std::set<QString> asSet(const QStringList& l) { return {l.begin(), l.end()}; }

QStringList prefixed(const QString& prefix, const QStringList& codes, const QString& ext = ".isd")
{
    QStringList out;
    for (const QString& c : codes)
        out << prefix + c + ext;
    return out;
}

const QStringList kYear = {"pc", "ct", "pr", "iv", "ia", "ic", "mc", "si", "xx", "fa", "ma",
                           "mm", "ag", "sd", "st", "sf", "tt", "lf", "pf", "cp", "mp", "ff"};
const QStringList kCompany = {"ax", "sh", "ce", "ssmod"};
const QStringList kCommon = {"gg", "civa", "cpag", "param", "modulo", "dataz", "modrb"};

// Every file of a folder (hidden ones too) with its bytes.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> m;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (f.startsWith("lumera"))
            continue;  // the engine's lock file and log: every unit lock moves a counter in them
        QFile file(folder + f);
        m[f] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
    }
    return m;
}

// A zip of its own making: entries (name, bytes), a link when the bytes say "->".
void makeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : entries) {
        const bool link = bytes.startsWith("->");
        auto* copy = static_cast<char*>(malloc(size_t(bytes.size()) + 1));
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* s = zip_source_buffer(z, copy, zip_uint64_t(bytes.size()), 1);
        const zip_int64_t i = zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(i, 0) << name.toStdString();
        if (link)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QStringList zipNames(const QString& path)
{
    QStringList out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return out;
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + "/dati/";
        QDir().mkpath(cartella);
        ASSERT_EQ(installaCartella(cartella, "2002"), 0);
        ASSERT_EQ(vmxAppendLog(cartella + "2002AB--.isx", "voce 1\r\n"), 0);
        ASSERT_EQ(vmxAppendLog(cartella + "2002AC--.isx", "voce AC\r\n"), 0);
        vmxCloseAll();
        destinazione = dir.path() + "/copie/";
        QDir().mkpath(destinazione);
    }
    void TearDown() override
    {
        impostaGuastoZip({});
        vmxCloseAll();
    }
    RecPianoConti conto(const QString& archivio, const QString& chiave)
    {
        RecPianoConti r;
        test::leggiRecord(archivio, chiave, r);
        return r;
    }
    QString firstKey(const QString& archivio)
    {
        const auto all = test::recordPerChiave<RecPianoConti>(archivio);
        return all.empty() ? QString() : all.begin()->first;
    }

    test::ContestoProtetto protetto;
    test::FakeUi ui;
    QTemporaryDir dir;
    QString cartella, destinazione;
};

TEST_F(Backup, TheItemsAreTheCompanyYearTheCompanyAndOnlyWhenAskedTheCommonOnes)
{
    // Files that are never taken.
    QFile(cartella + "2002ABxy.txt").open(QIODevice::WriteOnly);
    QFile(cartella + "2002ABpc.isd-wal").open(QIODevice::WriteOnly);
    QDir().mkpath(cartella + ".cantiere-vecchio");
    QFile(cartella + ".cantiere-vecchio/2002ABpc.isd").open(QIODevice::WriteOnly);
    QFile(cartella + "lumera-unit.jrn").open(QIODevice::WriteOnly);
    QFile(cartella + "lumera.lck").open(QIODevice::WriteOnly);
    const QStringList own = prefixed("2002AB", kYear) + QStringList{"2002AB--.isx"} + prefixed("AB", kCompany);
    QStringList every;
    for (const QString& c : {QString("AB"), QString("AC")})
        every += prefixed("2002" + c, kYear) + QStringList{"2002" + c + "--.isx"} + prefixed(c, kCompany);
    every += prefixed("", kCommon);
    const struct {
        bool comuni, tutti;
        QStringList want;
    } cases[] = {{false, false, own}, {true, false, own + prefixed("", kCommon)}, {false, true, every},
                 {true, true, every}};
    for (const auto& c : cases) {
        QStringList nomi;
        ASSERT_EQ(elementiBackup({cartella, "2002", "AB", c.comuni, c.tutti}, nomi), 0);
        EXPECT_EQ(asSet(nomi), asSet(c.want)) << c.comuni << c.tutti;
        EXPECT_EQ(nomi.size(), c.want.size());
    }
    QStringList nomi;
    ASSERT_EQ(elementiBackup({cartella, "2003", "AB", false, false}, nomi), 0);
    EXPECT_EQ(asSet(nomi), asSet(prefixed("AB", kCompany)));  // a year it has not: nothing of it
}

TEST_F(Backup, TheZipHoldsWholeArchivesNamedByTheirPathAndAnyUnzipTestsIt)
{
    const QString zip = destinazione + "backup archivi ALFA SNC 2002.zip";
    std::vector<int> steps;
    const EsitoZip e = eseguiBackup({cartella, "2002", "AB", true, false}, zip, {[&](int p) { steps.push_back(p); }, {}});
    ASSERT_EQ(e.stato, 0) << e.messaggio.toStdString();
    const QString prefix = cartella.mid(1);
    QStringList nomi;
    elementiBackup({cartella, "2002", "AB", true, false}, nomi);
    QStringList want;
    for (const QString& n : nomi)
        want << prefix + n;
    EXPECT_EQ(asSet(zipNames(zip)), asSet(want));
    EXPECT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 100);
    QProcess unzip;
    unzip.start("unzip", {"-t", "-q", zip});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
    // Deflated at zip's own default level, not at the slow maximum.
    QProcess info;
    info.start("zipinfo", {"-v", zip});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString dettagli = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_EQ(dettagli.count(QRegularExpression("compression sub-type \\(deflation\\): +normal")), want.size())
        << dettagli.toStdString();
    // Nothing left beside it, and no staging folder in the data folder.
    EXPECT_EQ(QDir(destinazione).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(zip).fileName()});
    EXPECT_TRUE(QDir(cartella).entryList({".cantiere-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    // Each archive opens from the zip with the records it had.
    const QString prova = dir.path() + "/prova";
    QDir().mkpath(prova);
    const EsitoZip r = eseguiRipristino(cartella, zip, prova, {});
    ASSERT_EQ(r.stato, 0) << r.messaggio.toStdString();
    const auto before = test::recordPerChiave<RecPianoConti>(cartella + "2002ABpc");
    const auto after = test::recordPerChiave<RecPianoConti>(prova + "/2002ABpc");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after.size(), before.size());
    QByteArray log;
    ASSERT_EQ(vmxReadLog(prova + "/2002AB--.isx", log), 0);
    EXPECT_EQ(log, "voce 1\r\n");
}

TEST_F(Backup, AnExistingZipIsReplacedOnlyByAWholeNewOne)
{
    const QString zip = destinazione + "copia.zip";
    QFile old(zip);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("il backup di ieri");
    old.close();
    // A write that fails half way, and one the user cancels.
    int calls = 0;
    impostaGuastoZip([&] { return ++calls > 3; });
    EsitoZip e = eseguiBackup({cartella, "2002", "AB", true, false}, zip, {});
    EXPECT_EQ(e.messaggio, "Non è possibile scrivere il file");
    impostaGuastoZip({});
    calls = 0;
    e = eseguiBackup({cartella, "2002", "AB", true, false}, zip, {{}, [&] { return ++calls > 3; }});
    EXPECT_EQ(e.stato, VmxCancelled);
    EXPECT_EQ(e.messaggio, "Il backup è stato annullato");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "il backup di ieri");
    old.close();
    EXPECT_EQ(QDir(destinazione).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.zip"});
    EXPECT_TRUE(QDir(cartella).entryList({".cantiere-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    // A folder that is not there.
    e = eseguiBackup({cartella, "2002", "AB", true, false}, dir.path() + "/manca/copia.zip", {});
    EXPECT_EQ(e.messaggio, "Non è possibile scrivere il file");
    // Done: the new one in its place.
    e = eseguiBackup({cartella, "2002", "AB", false, false}, zip, {});
    ASSERT_EQ(e.stato, 0);
    EXPECT_TRUE(zipNames(zip).contains(cartella.mid(1) + "2002ABpc.isd"));
}

TEST_F(Backup, ARestoreToTheOriginalPlaceBringsBackTheBackupsRecords)
{
    const QString zip = destinazione + "copia.zip";
    ASSERT_EQ(eseguiBackup({cartella, "2002", "AB", false, false}, zip, {}).stato, 0);
    const QString pc = cartella + "2002ABpc";
    const QString chiave = firstKey(pc);
    ASSERT_FALSE(chiave.isEmpty());
    const auto before = test::recordPerChiave<RecPianoConti>(pc);
    RecPianoConti changed = before.at(chiave);
    changed.descrizione = "CAMBIATO DOPO";
    test::scriviRecord(pc, "99999", changed);
    ASSERT_EQ(vmxAppendLog(cartella + "2002AB--.isx", "voce 2\r\n"), 0);
    vmxCloseAll();
    const EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
    ASSERT_EQ(r.stato, 0) << r.messaggio.toStdString();
    const auto after = test::recordPerChiave<RecPianoConti>(pc);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.count("99999"), 0u);
    QByteArray log;
    ASSERT_EQ(vmxReadLog(cartella + "2002AB--.isx", log), 0);
    EXPECT_EQ(log, "voce 1\r\n");  // the log comes back too; entries go after it
    EXPECT_TRUE(QDir(cartella).entryList({".cantiere-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(cartella + "lumera-replace.jrn"));
}

TEST_F(Backup, AZipOfAnotherFolderRestoresNothingAndSaysSo)
{
    const QString zip = destinazione + "altra.zip";
    makeZip(zip, {{"altra/cartella/2002ABpc.isd", "x"}});
    const auto before = snapshot(cartella);
    const EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
    EXPECT_NE(r.stato, 0);
    EXPECT_EQ(r.messaggio, "Il file di backup non contiene archivi della cartella dati");
    EXPECT_EQ(snapshot(cartella), before);
    const EsitoZip m = eseguiRipristino(cartella, destinazione + "manca.zip", QString(), {});
    EXPECT_EQ(m.messaggio, "Non è possibile aprire il file");
}

TEST_F(Backup, UnsafeEntryNamesAreRefusedBeforeAnythingIsWritten)
{
    const QString prova = dir.path() + "/prova/";
    QDir().mkpath(prova);
    const QString zip = destinazione + "cattivo.zip";
    const QString good = cartella.mid(1) + "2002ABpc.isd";
    const struct {
        std::vector<std::pair<QString, QByteArray>> entries;
        bool alternativa;
        QString refused;
    } cases[] = {
        {{{good, "x"}, {"../x.isd", "x"}}, false, "../x.isd"},
        {{{good, "x"}, {"/x.isd", "x"}}, false, "/x.isd"},
        {{{good, "x"}, {"a/../../x.isd", "x"}}, true, "a/../../x.isd"},
        {{{good, "x"}, {"C:x.isd", "x"}}, true, "C:x.isd"},
        {{{good, "x"}, {"a\\x.isd", "x"}}, true, "a\\x.isd"},
        {{{good, "x"}, {cartella.mid(1) + "2002ABmc.isd", "->/etc/passwd"}}, false, cartella.mid(1) + "2002ABmc.isd"},
        {{{"a/x.isd", "x"}, {"b/x.isd", "y"}}, true, "b/x.isd"},
    };
    for (const auto& c : cases) {
        makeZip(zip, c.entries);
        const auto data = snapshot(cartella);
        const auto alt = snapshot(prova);
        const auto up = snapshot(dir.path() + "/");
        const EsitoZip r = eseguiRipristino(cartella, zip, c.alternativa ? prova : QString(), {});
        EXPECT_EQ(r.messaggio, "Il file di backup contiene un nome non ammesso: " + c.refused);
        EXPECT_EQ(snapshot(cartella), data) << c.refused.toStdString();
        EXPECT_EQ(snapshot(prova), alt);
        EXPECT_EQ(snapshot(dir.path() + "/"), up);
    }
}

TEST_F(Backup, AnArchiveThatIsNotWholeOrNotOursReplacesNothing)
{
    const QString zip = destinazione + "copia.zip";
    ASSERT_EQ(eseguiBackup({cartella, "2002", "AB", false, false}, zip, {}).stato, 0);
    const QString pc = cartella.mid(1) + "2002ABpc.isd";
    // The good zip with its "pc" swapped for a text file.
    const QString bad = destinazione + "testo.zip";
    QFile::copy(zip, bad);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(bad).constData(), 0, &err);
    ASSERT_NE(z, nullptr);
    static const char text[] = "2002ABpc non è un archivio";
    zip_file_add(z, pc.toUtf8().constData(), zip_source_buffer(z, text, sizeof text - 1, 0),
                 ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    ASSERT_EQ(zip_close(z), 0);
    const auto before = snapshot(cartella);
    const EsitoZip r = eseguiRipristino(cartella, bad, QString(), {});
    EXPECT_EQ(r.messaggio, "Archivio non valido nel file di backup: " + pc);
    EXPECT_EQ(snapshot(cartella), before);
}

TEST_F(Backup, AnArchiveOpenOnAnotherWorkstationReplacesNothing)
{
    const QString zip = destinazione + "copia.zip";
    ASSERT_EQ(eseguiBackup({cartella, "2002", "AB", false, false}, zip, {}).stato, 0);
    vmxCloseAll();
    enginetest::Child other("holdopen", {(cartella + "2002ABmm").toStdString()});
    ASSERT_EQ(other.readLine(), "open");
    const auto before = snapshot(cartella);
    const EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
    EXPECT_EQ(r.stato, VmxInUse);
    EXPECT_EQ(r.messaggio, "Archivi in uso su un'altra postazione: 2002ABmm");
    EXPECT_EQ(snapshot(cartella), before);
    other.writeLine("");
    other.wait();
}

}  // namespace

namespace {

// ---- a backup while another workstation posts ----

using enginetest::RecT;

QString chiave(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Child: registrations of three lines without pause in folder a[0]: the
// lines in "jj", their running total in "ss", the count of registrations in
// "pp", each registration one unit.
int registraSenzaSosta(const enginetest::Args& a)
{
    const QString cartella = QString::fromStdString(a.at(0));
    VmxHandle jj = 0, ss = 0, pp = 0;
    if (VmxOpen(cartella + "jj", 0, 3, jj, QString()) || VmxOpen(cartella + "ss", 0, 3, ss, QString()) ||
        VmxOpen(cartella + "pp", 0, 3, pp, QString()))
        return 1;
    enginetest::tellParent("running");
    for (int u = 1;; ++u) {
        Unit unit;
        double somma = 0;
        for (int i = 0; i < 3; ++i) {
            const double importo = u * 10 + i;
            if (VmxPut(jj, chiave(u * 3 + i), enginetest::makeT("riga", "20020101", "AA", importo), VmxInsert))
                return 2;
            somma += importo;
        }
        RecT totale, conta;
        QString iv, pk;
        VmxGet(ss, 0, VmxFind, "00000", iv, pk, totale);
        totale.importo += somma;
        conta.n = std::int16_t(u % 30000);
        conta.l = u;
        if (VmxPut(ss, "00000", totale, VmxWrite) || VmxPut(pp, "00000", conta, VmxWrite))
            return 3;
        if (unit.commit())
            return 4;
    }
}
const enginetest::ChildRole registra("registrasenzasosta", registraSenzaSosta);

bool integra(const QString& file)
{
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            ok = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return ok;
}

TEST(BackupWhilePosting, EveryRegistrationIsInTheZipWholeOrNotAtAll)
{
    test::ContestoProtetto protetto;
    test::FakeUi ui;
    QTemporaryDir dir;
    const QString cartella = dir.path() + "/dati/";
    QDir().mkpath(cartella);
    for (const char* c : {"jj", "ss", "pp"})
        ASSERT_EQ(enginetest::createT(cartella + c), 0);
    enginetest::Child altro("registrasenzasosta", {cartella.toStdString()});
    ASSERT_EQ(altro.readLine(), "running");
    for (int giro = 0; giro < 2; ++giro) {
        const QString zip = dir.path() + QStringLiteral("/copia%1.zip").arg(giro);
        const EsitoZip e = eseguiBackup({cartella, "2002", "AB", false, true}, zip, {});
        ASSERT_EQ(e.stato, 0) << e.messaggio.toStdString();
        const QString prova = dir.path() + QStringLiteral("/prova%1/").arg(giro);
        QDir().mkpath(prova);
        const EsitoZip r = eseguiRipristino(cartella, zip, prova, {});
        ASSERT_EQ(r.stato, 0) << r.messaggio.toStdString();
        for (const char* c : {"jj", "ss", "pp"})
            EXPECT_TRUE(integra(prova + c + ".isd")) << c;
        const auto righe = test::recordPerChiave<RecT>(prova + "jj");
        const auto totale = test::recordPerChiave<RecT>(prova + "ss");
        const auto conta = test::recordPerChiave<RecT>(prova + "pp");
        const int registrazioni = conta.empty() ? 0 : conta.begin()->second.l;
        EXPECT_EQ(int(righe.size()), 3 * registrazioni);
        double somma = 0;
        for (const auto& [k, r] : righe)
            somma += r.importo;
        EXPECT_EQ(totale.empty() ? 0.0 : totale.begin()->second.importo, somma);
        vmxCloseAll();
        if (giro == 1) {
            EXPECT_GT(registrazioni, 0);  // the other workstation was at work meanwhile
        }
    }
    altro.kill();
}

// ---- a backup right after a unit ----

// One registration of the child above, number u, as one unit.
int registraUna(VmxHandle jj, VmxHandle ss, VmxHandle pp, int u)
{
    Unit unit;
    double somma = 0;
    for (int i = 0; i < 3; ++i) {
        const double importo = u * 10 + i;
        if (VmxPut(jj, chiave(u * 3 + i), enginetest::makeT("riga", "20020101", "AA", importo), VmxInsert))
            return 2;
        somma += importo;
    }
    RecT totale, conta;
    QString iv, pk;
    VmxGet(ss, 0, VmxFind, "00000", iv, pk, totale);
    totale.importo += somma;
    conta.l = u;
    if (VmxPut(ss, "00000", totale, VmxWrite) || VmxPut(pp, "00000", conta, VmxWrite))
        return 3;
    return unit.commit() ? 4 : 0;
}

SceltaBackup sceltaProva(const QString& cartella) { return {cartella, "2002", "AB", false, true}; }

// Child: one registration in folder a[0], its archives kept open; then, with
// a[1] "backup", a backup into the folder's "copia.zip" and the end (the
// power goes with it under the cut), else "done" and a wait for the kill.
int registraPoiBackup(const enginetest::Args& a)
{
    test::ContestoProtetto protetto;
    test::FakeUi ui;
    const QString cartella = QString::fromStdString(a.at(0));
    const bool backup = a.size() > 1 && a[1] == "backup";
    VmxHandle jj = 0, ss = 0, pp = 0;
    if (VmxOpen(cartella + "jj", 0, 3, jj, QString()) || VmxOpen(cartella + "ss", 0, 3, ss, QString()) ||
        VmxOpen(cartella + "pp", 0, 3, pp, QString()))
        return 1;
    if (backup)
        enginetest::cutStart(cartella);
    if (int st = registraUna(jj, ss, pp, 1))
        return st;
    if (!backup) {
        enginetest::tellParent("done");
        for (;;)
            ::pause();
    }
    enginetest::cutUnitDone(cartella);
    if (eseguiBackup(sceltaProva(cartella), cartella + "copia.zip", {}).stato != 0)
        return 5;
    enginetest::tellParent("backup");
    return 0;
}
const enginetest::ChildRole registraBackup("registrapoibackup", registraPoiBackup);

// The registrations a zip of "jj", "ss", "pp" holds, restored into a folder
// of its own, each whole: -1 when any is there in part.
int registrazioniNelloZip(const QString& cartella, const QString& zip, const QString& prova)
{
    QDir().mkpath(prova);
    const EsitoZip r = eseguiRipristino(cartella, zip, prova, {});
    EXPECT_EQ(r.stato, 0) << r.messaggio.toStdString();
    const auto righe = test::recordPerChiave<RecT>(prova + "jj");
    const auto totale = test::recordPerChiave<RecT>(prova + "ss");
    const auto conta = test::recordPerChiave<RecT>(prova + "pp");
    vmxCloseAll();
    const int registrazioni = conta.empty() ? 0 : conta.begin()->second.l;
    double somma = 0;
    for (const auto& [k, riga] : righe)
        somma += riga.importo;
    const bool intere = int(righe.size()) == 3 * registrazioni &&
                        (totale.empty() ? 0.0 : totale.begin()->second.importo) == somma;
    return intere ? registrazioni : -1;
}

struct DopoUnaUnita : ::testing::Test {
    test::ContestoProtetto protetto;
    test::FakeUi ui;
    QTemporaryDir dir;
    QString cartella = dir.path() + "/dati/";
    QString log = cartella + "lumera-unit.jrn";
    void SetUp() override
    {
        QDir().mkpath(cartella);
        for (const char* c : {"jj", "ss", "pp"})
            ASSERT_EQ(enginetest::createT(cartella + c), 0);
    }
    void TearDown() override { vmxCloseAll(); }
};

// The unit is in the commit log until a checkpoint: the backup takes one
// before it copies, while this process keeps its archives open.
TEST_F(DopoUnaUnita, ABackupTakenRightAfterAUnitHoldsItAndEmptiesTheCommitLog)
{
    VmxHandle jj = 0, ss = 0, pp = 0;
    ASSERT_EQ(VmxOpen(cartella + "jj", 0, 3, jj, QString()), 0);
    ASSERT_EQ(VmxOpen(cartella + "ss", 0, 3, ss, QString()), 0);
    ASSERT_EQ(VmxOpen(cartella + "pp", 0, 3, pp, QString()), 0);
    ASSERT_EQ(registraUna(jj, ss, pp, 1), 0);
    ASSERT_GT(QFileInfo(log).size(), 0);
    const QString zip = dir.path() + "/copia.zip";
    const EsitoZip e = eseguiBackup(sceltaProva(cartella), zip, {});
    ASSERT_EQ(e.stato, 0) << e.messaggio.toStdString();
    EXPECT_EQ(QFileInfo(log).size(), 0);
    EXPECT_EQ(registrazioniNelloZip(cartella, zip, dir.path() + "/prova/"), 1);
}

// The process that made the unit is killed right after it, its log not
// checkpointed: the backup of another completes and holds it.
TEST_F(DopoUnaUnita, AUnitOfAProcessKilledRightAfterItIsInTheBackup)
{
    enginetest::Child figlio("registrapoibackup", {cartella.toStdString()});
    ASSERT_EQ(figlio.readLine(), "done");
    figlio.kill();
    ASSERT_GT(QFileInfo(log).size(), 0);
    const QString zip = dir.path() + "/copia.zip";
    const EsitoZip e = eseguiBackup(sceltaProva(cartella), zip, {});
    ASSERT_EQ(e.stato, 0) << e.messaggio.toStdString();
    EXPECT_EQ(QFileInfo(log).size(), 0);
    EXPECT_EQ(registrazioniNelloZip(cartella, zip, dir.path() + "/prova/"), 1);
}

// The process that made the unit and the backup loses the power right
// after: only what was synced survives, and the backup holds the unit.
TEST_F(DopoUnaUnita, ABackupRightAfterAUnitHoldsItWhenThePowerGoesRightAfter)
{
    vmxCloseAll();
    const enginetest::PowerCut cut = enginetest::cutPower(cartella, "registrapoibackup", {"backup"}, 0);
    ASSERT_TRUE(cut.imaged);
    ASSERT_FALSE(cut.told.empty());
    EXPECT_EQ(cut.told.back(), "backup");
    ASSERT_TRUE(QFile::exists(cartella + "copia.zip"));
    EXPECT_EQ(registrazioniNelloZip(cartella, cartella + "copia.zip", dir.path() + "/prova/"), 1);
    ASSERT_EQ(enginetest::openAsAtStart(cartella), 0);
    const auto conta = test::recordPerChiave<RecT>(cartella + "pp");
    ASSERT_EQ(conta.size(), 1u);
    EXPECT_EQ(conta.begin()->second.l, 1);
}

}  // namespace

namespace {

TEST(BackupTarget, TheDefaultTargetsAndTheCharacterCheck)
{
    EXPECT_EQ(bersaglioBackup("/home/u", "ALFA SNC", "2002", false), "/home/u/backup archivi ALFA SNC 2002");
    EXPECT_EQ(bersaglioBackup("/home/u/", "ALFA SNC", "2002", true), "/home/u/backup archivi directory Lumera");
    EXPECT_EQ(bersaglioBackup("/home/u", "ALFA SNC", "2002", false, false), "/home/u/backup ALFA SNC 2002");
    // A name that would lead out of the folder is made safe.
    EXPECT_FALSE(bersaglioBackup("/home/u", "A/../B", "2002", false).section('/', 0, -2).contains(".."));
    const struct {
        const char* target;
        bool ok;
    } cases[] = {{"/home/u/backup archivi ALFA S.R.L. 2002", false},
                 {"/home/u.d/copia", true},  // a dot in a folder is no part of the name
                 {"/home/u/copia*", false},   {"/home/u/copia?", false}, {"/home/u/a<b", false},
                 {"/home/u/a>b", false},      {"/home/u/a|b", false},    {"/home/u/a\"b", false},
                 {"/home/u/a:b\\c", true}};
    for (const auto& c : cases)
        EXPECT_EQ(nomeBackupAmmesso(QString::fromUtf8(c.target)), c.ok) << c.target;
    EXPECT_EQ(messaggioCaratteriBackup(),
              QString::fromUtf8("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""));
}

}  // namespace

namespace {

TEST_F(Backup, ADamagedCommitLogIsSetAsideOnlyOnYes)
{
    const QString zip = destinazione + "copia.zip";
    ASSERT_EQ(eseguiBackup({cartella, "2002", "AB", false, false}, zip, {}).stato, 0);
    vmxCloseAll();
    QFile log(cartella + "lumera-unit.jrn");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(QByteArray("LUMU") + QByteArray(60, '\x7f'));
    log.close();
    const EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
    ASSERT_EQ(r.stato, 0) << r.messaggio.toStdString();
    EXPECT_TRUE(r.registroDanneggiato);  // the restore landed all the same
    const QString domanda = QString::fromUtf8(
        "Il registro delle operazioni in corso è danneggiato: l'ultima registrazione potrebbe essere incompleta. "
        "Metterlo da parte e riprendere le registrazioni?");
    QString nome;
    ui.clear();
    EXPECT_FALSE(proponiRegistroDanneggiato(cartella, nome));  // No, the default
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].text, domanda);
    EXPECT_EQ(ui.events[0].defaultAnswer, Answer::No);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.read(4) == "LUMU");  // kept, writes still refused
    log.close();
    ui.answers.push_back(Answer::Yes);
    EXPECT_TRUE(proponiRegistroDanneggiato(cartella, nome));
    EXPECT_EQ(nome, "lumera-unit.jrn.danneggiato");
    EXPECT_TRUE(QFile::exists(cartella + nome));
    // A registration afterwards lands.
    RecPianoConti conto;
    conto.descrizione = "DOPO";
    test::scriviRecord(cartella + "2002ABpc", "99999", conto);
    EXPECT_EQ(test::recordPerChiave<RecPianoConti>(cartella + "2002ABpc").count("99999"), 1u);
}

}  // namespace

namespace {

// A standalone copy of an archive, as bytes.
QByteArray esportato(const QString& archivio, const QString& cartella)
{
    const QString file = cartella + QFileInfo(archivio).fileName() + ".isd";
    QFile::remove(file);
    EXPECT_EQ(vmxExportArchive(archivio, file), 0);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The size every header of entry `nome` declares for it unpacked, set to `dimensione`.
void dichiaraDimensione(const QString& zip, const QString& nome, quint32 dimensione)
{
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b = f.readAll();
    const QByteArray n = nome.toUtf8();
    auto le32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xff);
    };
    auto le16 = [&](qsizetype at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; };
    int patched = 0;
    for (qsizetype at = 0; (at = b.indexOf("PK", at)) >= 0; at += 2) {
        if (b.mid(at, 4) == QByteArray("PK\x03\x04", 4) && b.mid(at + 30, le16(at + 26)) == n)
            le32(at + 22, dimensione), ++patched;
        if (b.mid(at, 4) == QByteArray("PK\x01\x02", 4) && b.mid(at + 46, le16(at + 28)) == n)
            le32(at + 24, dimensione), ++patched;
    }
    ASSERT_EQ(patched, 2);
    f.seek(0);
    f.write(b);
}

// Bytes of every file under a folder, its hidden ones and subfolders too.
qint64 occupato(const QString& cartella)
{
    qint64 n = 0;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        n += QFileInfo(it.next()).size();
    return n;
}

// Each archive of a backup is checked against the archive its name stands
// for before anything is replaced: another archive, another version of its
// field table, an archive under the log's name refuse the whole restore.
TEST_F(Backup, AnArchiveUnderAnotherArchivesNameReplacesNothing)
{
    const QString altrove = dir.path() + "/altrove/";
    QDir().mkpath(altrove);
    const QByteArray mc = esportato(cartella + "2002ABmc", altrove);
    const QByteArray civa = esportato(cartella + "civa", altrove);
    const QByteArray pc = esportato(cartella + "2002ABpc", altrove);
    // "pc" of another version: its first index one character wider.
    const ArchiveInfo& info = *archiveByCode("pc");
    QString schema = info.schema;
    schema.replace(0, 4, "x31$");
    const QString nuova = dir.path() + "/versione/";
    QDir().mkpath(nuova);
    ASSERT_EQ(VmxCreate(nuova + "versione", info.keyLength, 0, 0, 0, schema, info.recordType()), 0);
    const QByteArray versione = esportato(nuova + "versione", altrove);
    const QString base = cartella.mid(1);
    const struct {
        const char* caso;
        QString voce;
        QByteArray contenuto;
    } casi[] = {
        {"il giornale come piano dei conti", base + "2002ABpc.isd", mc},
        {"i codici IVA come ct", base + "2002ABct.isd", civa},
        {"un archivio come registro", base + "2002AB--.isx", pc},
        {"un'altra versione del piano dei conti", base + "2002ABpc.isd", versione},
    };
    const QString zip = destinazione + "scambiato.zip";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        makeZip(zip, {{base + "2002ABpr.isd", esportato(cartella + "2002ABpr", altrove)}, {c.voce, c.contenuto}});
        vmxCloseAll();
        const auto prima = snapshot(cartella);
        const EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
        EXPECT_NE(r.stato, 0);
        EXPECT_EQ(r.messaggio, "Archivio non valido nel file di backup: " + c.voce);
        vmxCloseAll();
        EXPECT_EQ(snapshot(cartella), prima);
    }
    // The same entries under their own names restore.
    makeZip(zip, {{base + "2002ABpc.isd", pc}, {base + "2002ABmc.isd", mc}, {base + "civa.isd", civa}});
    const EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
    EXPECT_EQ(r.stato, 0) << r.messaggio.toStdString();
}

// Archives of a company or a year the registry does not hold are restored
// only when the user says so (No the default).
TEST_F(Backup, ArchivesOfACompanyOrYearNotRegisteredAreRestoredOnlyOnYes)
{
    const QString altrove = dir.path() + "/altrove/";
    QDir().mkpath(altrove);
    const QByteArray pc = esportato(cartella + "2002ABpc", altrove);
    const QByteArray ct = esportato(cartella + "2002ABct", altrove);
    const QString base = cartella.mid(1);
    const QString domanda =
        "Il file di backup contiene archivi di un'azienda o di un anno non registrati: ripristinarli comunque?";
    const struct {
        const char* caso;
        std::vector<std::pair<QString, QByteArray>> voci;
        QString nuovo;  // the archive the restore would add; "" when it asks nothing
    } casi[] = {
        {"un'azienda senza nome nel registro", {{base + "2002ZZpc.isd", pc}}, "2002ZZpc.isd"},
        {"un anno senza ct", {{base + "2001ABpc.isd", pc}}, "2001ABpc.isd"},
        {"un anno il cui ct è nello zip", {{base + "2001ABpc.isd", pc}, {base + "2001ABct.isd", ct}}, ""},
    };
    const QString zip = destinazione + "altri.zip";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        makeZip(zip, c.voci);
        vmxCloseAll();
        const auto prima = snapshot(cartella);
        ui.clear();
        ui.answers = {Answer::No};
        EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
        if (c.nuovo.isEmpty()) {
            EXPECT_EQ(r.stato, 0) << r.messaggio.toStdString();
            EXPECT_TRUE(ui.events.empty());
            continue;
        }
        ASSERT_EQ(ui.events.size(), 1u);
        EXPECT_EQ(ui.events[0].text, domanda);
        EXPECT_EQ(ui.events[0].defaultAnswer, Answer::No);
        EXPECT_EQ(r.stato, VmxCancelled);
        EXPECT_EQ(r.messaggio, "Il ripristino è stato annullato");
        vmxCloseAll();
        EXPECT_EQ(snapshot(cartella), prima);
        ui.answers = {Answer::Yes};
        r = eseguiRipristino(cartella, zip, QString(), {});
        EXPECT_EQ(r.stato, 0) << r.messaggio.toStdString();
        EXPECT_TRUE(QFile::exists(cartella + c.nuovo));
    }
}

// Sizes are checked before a byte is extracted: an entry that declares far
// more than it can hold, or entries that do not fit the disk, are refused
// with the data folder as it was; an entry is never written past the size
// it declares.
TEST_F(Backup, ARestoreThatWouldFillTheDiskIsRefusedBeforeItWrites)
{
    const QString altrove = dir.path() + "/altrove/";
    QDir().mkpath(altrove);
    const QByteArray pc = esportato(cartella + "2002ABpc", altrove);
    const QByteArray mc = esportato(cartella + "2002ABmc", altrove);
    const QString base = cartella.mid(1);
    const QString voce = base + "2002ABpc.isd";
    const struct {
        const char* caso;
        quint32 dichiarata;  // 0: as written
        qint64 liberi;       // -1: the disk's own
        QString messaggio;
    } casi[] = {
        {"3 GB dichiarati", 3000000000u, -1, "Archivio non valido nel file di backup: " + voce},
        {"più del disco libero", 0, qint64(pc.size() + mc.size()) + (qint64(64) << 20) - 1,
         "Spazio su disco insufficiente per il ripristino"},
        {"meno di quanto contiene", 4096, -1, ""},
    };
    const QString zip = destinazione + "grande.zip";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        makeZip(zip, {{voce, pc}, {base + "2002ABmc.isd", mc}});
        if (c.dichiarata)
            dichiaraDimensione(zip, voce, c.dichiarata);
        qint64 chiesto = 0;
        impostaSpazioLibero([&](const QString&) { return ++chiesto, c.liberi < 0 ? qint64(1) << 50 : c.liberi; });
        vmxCloseAll();
        const auto prima = snapshot(cartella);
        const qint64 occupatoPrima = occupato(cartella);
        const EsitoZip r = eseguiRipristino(cartella, zip, QString(), {});
        impostaSpazioLibero({});
        EXPECT_NE(r.stato, 0);
        if (!c.messaggio.isEmpty()) {
            EXPECT_EQ(r.messaggio, c.messaggio);
            EXPECT_LE(occupato(cartella) - occupatoPrima, 16 * 1024);  // nothing extracted
        }
        if (c.liberi >= 0) {
            EXPECT_GT(chiesto, 0);
        }
        vmxCloseAll();
        EXPECT_EQ(snapshot(cartella), prima);
        EXPECT_EQ(test::lasciatiInCartella(cartella), QStringList());
    }
    makeZip(zip, {{voce, pc}, {base + "2002ABmc.isd", mc}});
    EXPECT_EQ(eseguiRipristino(cartella, zip, QString(), {}).stato, 0);
}

}  // namespace
