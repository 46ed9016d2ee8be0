#include "core/archives.h"
#include "core/context.h"
#include "core/status.h"

#include "core/catalogue.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumera;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Contesto& c = contesto();
        c.sessione.cartelladati = dir.path() + "/";
        c.sessione.annolavoro = "2002";
        c.sessione.codiceazienda = "AB";
        c.sessione.dataoggi = "16/12/2026";
    }
    QString log() const
    {
        QFile f(dir.path() + "/2002AB--.isx");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    test::ContestoProtetto contestoProtetto;
    QTemporaryDir dir;
    FakeUi ui;
};

TEST_F(StatusTest, FourLinesUnderTheTitleAndTheSameTextInTheLog)
{
    contesto().archivi.statoarchivio = 5;
    controllaerrore(2, 8, 27);
    const QString text = "Errore:  5\rOperazione: apertura file\rArchivio: mov. contabili\rPosizione:  27";
    ASSERT_EQ(ui.events.size(), 2u);
    EXPECT_EQ(ui.events[0].kind, UiEvent::Beep);
    EXPECT_EQ(ui.events[1].kind, UiEvent::Message);
    EXPECT_EQ(ui.events[1].text, text);
    EXPECT_EQ(ui.events[1].title, "Errore durante operazione sugli archivi");
    EXPECT_EQ(ui.events[1].icon, Icon::Exclamation);
    EXPECT_EQ(contesto().archivi.messaggioerrore, text);
    const QStringList lines = log().split("\r\n");
    ASSERT_EQ(lines.size(), 5);  // four lines, each ended by CR LF
    EXPECT_EQ(lines[0], "---------------");
    EXPECT_TRUE(lines[1].startsWith("16/12/2026 ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], text);
    EXPECT_EQ(lines[3], "---------------");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(contesto().archivi.statoarchivio, 5);  // left for the caller

    controllaerrore(2, 8, 27);  // appended, not replaced
    EXPECT_EQ(log().count("---------------"), 4);
}

TEST_F(StatusTest, ResourceStatusesShowTheirOwnBoxFirst)
{
    const struct {
        int status;
        const char *text, *title;
    } table[] = {{11, "DISCO PIENO", "Errore"},
                 {12, "OUT OF MEMORY", "Lumera"},
                 {13, "ERRORE DOS", "Errore"},
                 {14, "ERRORE DISCO", "Errore"},
                 {18, "TROPPI FILE APERTI", "Errore"}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.status);
        ui.clear();
        contesto().archivi.statoarchivio = t.status;
        controllaerrore(4, 1, 11);
        ASSERT_EQ(ui.events.size(), 3u);
        EXPECT_EQ(ui.events[0].kind, UiEvent::Beep);
        EXPECT_EQ(ui.events[1].text, t.text);
        EXPECT_EQ(ui.events[1].title, t.title);
        EXPECT_EQ(ui.events[1].icon, Icon::Critical);
        EXPECT_EQ(ui.events[2].title, "Errore durante operazione sugli archivi");
    }
}

TEST_F(StatusTest, TextsOfOddValues)
{
    const struct {
        int status, op, archive, position;
        const char* text;
    } table[] = {
        {-1, 5, 1, 10, "Errore: -1\rOperazione: lettura dati\rArchivio: piano conti\rPosizione:  10"},
        {2, 9, 0, -3, "Errore:  2\rOperazione: \rArchivio: \rPosizione: -3"},
        {21, 7, 33, 0, "Errore:  21\rOperazione: cancellazione archivi\rArchivio: file FF\rPosizione:  0"},
    };
    for (const auto& t : table)
        EXPECT_EQ(testoErrore(t.status, t.op, t.archive, t.position), QString::fromUtf8(t.text));
}

TEST_F(StatusTest, StatusZeroDoesNothing)
{
    contesto().archivi.statoarchivio = 0;
    controllaerrore(2, 8, 27);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/2002AB--.isx"));
}

TEST_F(StatusTest, LogBeforeTheCompanyChoiceAndNotesOfOperations)
{
    contesto().sessione.annolavoro.clear();
    contesto().sessione.codiceazienda.clear();
    contesto().archivi.messaggioerrore = "Nota di prova";
    scrivilogerrori();
    QFile f(dir.path() + "/--.isx");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\r\nNota di prova\r\n"));
    EXPECT_TRUE(ui.events.empty());
}

// ---- open and close procedures ----

TEST_F(StatusTest, OpenProceduresNameTheirFilesFromTheContext)
{
    const struct {
        void (*open)();
        void (*close)();
        const char* code;
        const char* file;
    } table[] = {{aprimc, chiudimc, "mc", "2002ABmc"}, {apriax, chiudiax, "ax", "ABax"}, {apricpag, chiudicpag, "cpag", "cpag"}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.code);
        const ArchiveInfo* a = archiveByCode(t.code);
        ASSERT_NE(a, nullptr);
        const QString name = dir.path() + "/" + t.file;
        ASSERT_EQ(VmxCreate(name, a->keyLength, a->flags, 0, 0, a->schema, a->recordType()), VmxOk);
        EXPECT_TRUE(QFile::exists(name + ".isd"));
        t.open();
        EXPECT_EQ(contesto().archivi.statoarchivio, 0);
        auto rec = a->newRecord();
        QString iv, pk;
        EXPECT_EQ(VmxGet(contesto().archivi.archivio[size_t(a->number)], 0, VmxNext, QString(), iv, pk, *rec), VmxNotFound);
        t.close();
        EXPECT_EQ(contesto().archivi.statoarchivio, 0);
    }
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(StatusTest, AFailedOpenIsReportedAndItsHandleStaysUseless)
{
    aprimc();  // no such file in the folder
    EXPECT_EQ(contesto().archivi.statoarchivio, VmxNoFile);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], testoErrore(VmxNoFile, 2, 8, 27));
    const VmxHandle h = contesto().archivi.archivio[kArchivioMc];

    // A scan over that handle ends at once, reported once, instead of
    // reading on "while the status is not 1" for ever.
    ui.clear();
    auto rec = archiveByCode("mc")->newRecord();
    int calls = 0;
    const int st = scorri(h, 0, *rec, [&](const QString&, const QString&) { return ++calls, true; }, 8, 99);
    EXPECT_EQ(st, VmxBadHandle);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(contesto().archivi.statoarchivio, VmxBadHandle);
}

TEST_F(StatusTest, ScanHelperReadsEveryRecordOnceAndStopsWhenAsked)
{
    const ArchiveInfo* a = archiveByCode("ce");
    const QString name = dir.path() + "/ABce";
    ASSERT_EQ(VmxCreate(name, a->keyLength, a->flags, 0, 0, a->schema, a->recordType()), VmxOk);
    aprice();
    const VmxHandle h = contesto().archivi.archivio[size_t(a->number)];
    auto rec = a->newRecord();
    for (const char* k : {"003", "001", "002"})
        ASSERT_EQ(VmxPut(h, k, *rec, VmxInsert), VmxOk);
    QStringList seen;
    EXPECT_EQ(scorri(h, 0, *rec, [&](const QString&, const QString& pk) { return seen << pk, true; }), VmxNotFound);
    EXPECT_EQ(seen, QStringList({"001", "002", "003"}));
    VmxBOF(h, 0);
    seen.clear();
    EXPECT_EQ(scorri(h, 0, *rec, [&](const QString&, const QString& pk) { return seen << pk, pk != "002"; }), VmxOk);
    EXPECT_EQ(seen, QStringList({"001", "002"}));
    chiudice();
    EXPECT_TRUE(ui.events.empty());
}

}  // namespace
