// Deletion of a company year without a window: the set deleted, the slot
// freed only with the company's last year, the refusal while another
// process has an archive open, and the completion of a run cut short.

#include "company/cancellazione.h"

#include "company/install.h"
#include "company/registry.h"
#include "core/archives.h"
#include "core/engine/textlog.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

const QStringList kAnno = {"ct", "pc", "pr", "mc", "tt", "ia", "iv", "ic", "si", "xx", "ma",
                           "mm", "fa", "ag", "sd", "st", "sf", "lf", "pf", "cp", "mp", "ff"};
const QStringList kAzienda = {"ax", "ssmod", "sh", "ce"};
const QString kNome = "Azienda di prova";  // AB

class Cancellazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + "/dati/";
        QDir().mkpath(cartella);
        ASSERT_EQ(installaCartella(cartella, "2001"), 0);
        vmxCloseAll();
        // A second year of AB, and a left "lf" of a year long gone.
        for (const QString& c : kAnno)
            ASSERT_TRUE(QFile::copy(cartella + "2001AB" + c + ".isd", cartella + "2002AB" + c + ".isd"));
        ASSERT_TRUE(QFile::copy(cartella + "2001ABlf.isd", cartella + "1995ABlf.isd"));
        ASSERT_EQ(vmxAppendLog(cartella + "2001AB--.isx", "voce\r\n"), 0);
    }
    void TearDown() override { vmxCloseAll(); }
    bool c(const QString& nome) const { return QFile::exists(cartella + nome + ".isd"); }
    RecAzienda slot(const QString& codice)
    {
        RecAzienda r;
        EXPECT_EQ(test::leggiRecord(cartella + "dataz", codice, r), 0);
        return r;
    }

    test::ContestoProtetto protetto;
    test::FakeUi ui;
    QTemporaryDir dir;
    QString cartella;
};

TEST_F(Cancellazione, AYearGoesAloneAndTheLastYearTakesTheCompanyAndFreesItsSlot)
{
    RisultatoCancellazione r = cancellaAnno(cartella, kNome, "2001");
    EXPECT_EQ(r.esito, EsitoCancellazione::Cancellato);
    EXPECT_FALSE(r.slotLiberato);
    for (const QString& a : kAnno) {
        EXPECT_FALSE(c("2001AB" + a)) << a.toStdString();
        EXPECT_TRUE(c("2002AB" + a)) << a.toStdString();
    }
    for (const QString& a : kAzienda)
        EXPECT_TRUE(c("AB" + a)) << a.toStdString();
    EXPECT_TRUE(c("1995ABlf"));
    EXPECT_EQ(anniAzienda(cartella, "AB"), QStringList{"2002"});
    EXPECT_EQ(slot("AB").ragionesociale, kNome);
    EXPECT_TRUE(QFile::exists(cartella + "2001AB--.isx")) << "the year's log stays";
    EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage().toStdString();

    r = cancellaAnno(cartella, kNome, "2002");
    EXPECT_EQ(r.esito, EsitoCancellazione::Cancellato);
    EXPECT_TRUE(r.slotLiberato);
    for (const QString& a : kAzienda)
        EXPECT_FALSE(c("AB" + a)) << a.toStdString();
    EXPECT_FALSE(c("1995ABlf"));
    EXPECT_FALSE(c("2002ABct"));
    const RecAzienda s = slot("AB");
    EXPECT_EQ(s.ragionesociale, "");
    EXPECT_EQ(s.indirizzo, "");
    EXPECT_EQ(s.usato, 1);
    EXPECT_EQ(s.attivo, 0);
    EXPECT_EQ(slot("AC").attivo, 1) << "another company untouched";
    EXPECT_TRUE(c("2001ACct"));
    EXPECT_TRUE(QDir(cartella).entryList({".cancellazione-*"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage().toStdString();
}

TEST_F(Cancellazione, AMissingArchiveIsOneStatusCheckAndTheOthersGo)
{
    ASSERT_TRUE(QFile::remove(cartella + "2001ABff.isd"));
    const RisultatoCancellazione r = cancellaAnno(cartella, kNome, "2001");
    EXPECT_EQ(r.esito, EsitoCancellazione::Cancellato);
    EXPECT_EQ(ui.messages().size(), 1u);
    for (const QString& a : kAnno)
        EXPECT_FALSE(c("2001AB" + a)) << a.toStdString();
}

TEST_F(Cancellazione, AnArchiveOpenElsewhereRefusesTheWholeSet)
{
    enginetest::Child other("holdopen", {(cartella + "2001ABmm").toStdString()});
    ASSERT_EQ(other.readLine(), "open");
    const RisultatoCancellazione r = cancellaAnno(cartella, kNome, "2001");
    EXPECT_EQ(r.esito, EsitoCancellazione::InUso);
    EXPECT_EQ(ui.lastMessage(), "Archivi in uso su un'altra postazione: 2001ABmm");
    for (const QString& a : kAnno)
        EXPECT_TRUE(c("2001AB" + a)) << a.toStdString();
    EXPECT_EQ(anniAzienda(cartella, "AB"), (QStringList{"2001", "2002"}));
    other.writeLine("");
    other.wait();
    EXPECT_EQ(cancellaAnno(cartella, kNome, "2001").esito, EsitoCancellazione::Cancellato);
    EXPECT_FALSE(c("2001ABmm"));
}

// A run cut after "ct" and its record: the next recovery finishes it, and
// frees the slot only when nothing of the company is left.
TEST_F(Cancellazione, ARecordLeftByACutRunIsFinishedByTheRecovery)
{
    const struct {
        const char* anno;
        bool libera;
        bool slotLibero;
    } casi[] = {{"2001", false, false}, {"2002", true, true}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.anno);
        const QStringList nomi = archiviDaCancellare(k.anno, "AB", k.libera);
        QFile rec(cartella + ".cancellazione-" + k.anno + "AB");
        ASSERT_TRUE(rec.open(QIODevice::WriteOnly));
        rec.write(QByteArray("AB\n") + (k.libera ? "1\n" : "0\n") + nomi.join("\n").toUtf8() + "\n");
        rec.close();
        ASSERT_EQ(VmxKill(cartella + nomi[0]), 0);
        EXPECT_FALSE(anniAzienda(cartella, "AB").contains(k.anno)) << "no longer listed from the first delete";
        // Cut between "ct" and the files SQLite kept beside it.
        for (const char* accanto : {".isd-wal", ".isd-shm"}) {
            QFile f(cartella + nomi[0] + accanto);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\x22'));
        }

        enginetest::Child other("holdopen", {(cartella + nomi[3]).toStdString()});
        ASSERT_EQ(other.readLine(), "open");
        {
            BloccoRegistro b(cartella);
            ASSERT_EQ(b.acquisisci(), 0);
            EXPECT_NE(recuperaLavoriInterrotti(cartella), 0);
        }
        EXPECT_TRUE(rec.exists()) << "kept while an archive is open";
        EXPECT_TRUE(c(nomi[3]));
        other.writeLine("");
        other.wait();
        {
            BloccoRegistro b(cartella);
            ASSERT_EQ(b.acquisisci(), 0);
            EXPECT_EQ(recuperaLavoriInterrotti(cartella), 0);
        }
        EXPECT_FALSE(rec.exists());
        for (const QString& n : nomi)
            EXPECT_FALSE(c(n)) << n.toStdString();
        EXPECT_EQ(test::lasciatiInCartella(cartella), QStringList());
        EXPECT_EQ(slot("AB").attivo, k.slotLibero ? 0 : 1);
    }
}

TEST_F(Cancellazione, TheSetIsTheYearCtFirstAndWithTheLastYearTheCompany)
{
    const QStringList anno = archiviDaCancellare("2001", "AB", false);
    ASSERT_EQ(anno.size(), 22);
    EXPECT_EQ(anno.front(), "2001ABct");
    EXPECT_EQ(anno.back(), "2001ABff");
    const QStringList tutto = archiviDaCancellare("2001", "AB", true);
    EXPECT_EQ(tutto.size(), 22 + 4 + (kUltimoAnno - kPrimoAnno));
    EXPECT_TRUE(tutto.contains("ABssmod"));
    EXPECT_TRUE(tutto.contains("2099ABlf"));
    EXPECT_EQ(tutto.count("2001ABlf"), 1);
}

}  // namespace
