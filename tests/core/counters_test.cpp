#include "core/counters.h"

#include "support/books_fixture.h"
#include "company/workarchive.h"
#include "support/engine_support.h"
#include "duedates/duedates.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/catalogue.h"

#include <functional>

using namespace lumera;
using bookstest::Books;

namespace {

class Counters : public Books {};

// One record of each numbered writer, inserted under its counter.
struct Writer {
    const char* name;
    const char* counter;
    const char* archive;
    std::function<int(QString&)> write;
};

std::vector<Writer> writers()
{
    return {
        {"stock movement", "mm", "mm",
         [](QString& key) {
             RecMovimMagazzino m;
             m.codicearticolo = QStringLiteral("ART1");
             m.quantita = 3;
             return registramovimento(m, key);
         }},
        {"commission", "agente", "ag",
         [](QString& key) {
             RecAgente a;
             a.agente = QStringLiteral("00054");
             a.provvigione = 12.5;
             return registraprovvigione(a, &key);
         }},
        {"due date", "scaclird", "sd",
         [](QString& key) {
             QString conto = QStringLiteral("Rossi");
             const int s = generascadenze(conto, 100.0, QStringLiteral("100001"), QStringLiteral("20050115"));
             key.clear();
             return s;
         }},
    };
}

}  // namespace

TEST_F(Counters, AnExistingKeyTakesTheNextNumberForEveryWriter)
{
    standardChart();
    putAccount(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005"),
               QStringLiteral("Rossi"), QStringLiteral("Rimessa diretta"));
    putCondition(QStringLiteral("0001"), QStringLiteral("Rimessa diretta"), QStringLiteral("rd"), 0, 0);
    for (const Writer& w : writers()) {
        fake->clear();
        const QString ctr = QString::fromLatin1(w.counter), archive = QString::fromLatin1(w.archive);
        putCounter(ctr, 41);
        putCounter(QStringLiteral("altro"), 7);
        // Records already under 00000042 and 00000043: the counter lags behind.
        const std::unique_ptr<Record> blank = blankRecord(archive);
        put(archive, QStringLiteral("00000042"), *blank);
        put(archive, QStringLiteral("00000043"), *blank);
        QString key;
        EXPECT_EQ(w.write(key), 0) << w.name;
        EXPECT_EQ(counter(ctr).numero, 44) << w.name;
        EXPECT_EQ(counter(QStringLiteral("altro")).numero, 7) << w.name;
        const auto keys = keysOf(archive);
        EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("00000042"), QStringLiteral("00000043"),
                                               QStringLiteral("00000044")}))
            << w.name;
        if (!key.isEmpty()) {
            EXPECT_EQ(key, QStringLiteral("00000044")) << w.name;
        }
        EXPECT_TRUE(fake->messages().empty()) << w.name;
    }
    EXPECT_EQ(contesto().consegne.chiave, QStringLiteral("00000044")) << "the stock writer hands its key over";
}

TEST_F(Counters, NumbersFollowTheCounterAndTheArticleCodeIsTrimmed)
{
    putCounter(QStringLiteral("mm"), 41, QStringLiteral("20050101"));
    RecMovimMagazzino m;
    m.codicearticolo = QStringLiteral("ART1   ");
    QString key;
    ASSERT_EQ(registramovimento(m, key), 0);
    EXPECT_EQ(key, QStringLiteral("00000042"));
    EXPECT_EQ(counter(QStringLiteral("mm")).numero, 42);
    EXPECT_EQ(counter(QStringLiteral("mm")).data, QStringLiteral("20050101")) << "the counter keeps its date";
    const auto rows = all<RecMovimMagazzino>(QStringLiteral("mm"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second.codicearticolo, QStringLiteral("ART1"));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Counters, AMissingCounterAndAnIoErrorStopWithDifferentMessages)
{
    putCounter(QStringLiteral("altro"), 7);
    // Counter "agente" does not exist.
    RecAgente a;
    a.agente = QStringLiteral("00054");
    QString key;
    int commit = 0;
    {
        Unit unit;
        EXPECT_EQ(registraprovvigione(a, &key), VmxNotFound);
        EXPECT_TRUE(unit.failed());
        commit = unit.commit();
    }
    EXPECT_NE(commit, 0);
    EXPECT_TRUE(keysOf(QStringLiteral("ag")).empty()) << "nothing written";
    EXPECT_FALSE(hasCounter(QStringLiteral("agente")));
    EXPECT_EQ(counter(QStringLiteral("altro")).numero, 7) << "no other counter's number is used";
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("il progressivo \"agente\" non risulta registrato")));
    EXPECT_FALSE(bookstest::shown(*fake, QStringLiteral("Errore:"))) << "a missing counter is no engine error";

    // An I/O error on the read of counter "mm": the status check, then the message naming it.
    fake->clear();
    putCounter(QStringLiteral("mm"), 5);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    RecMovimMagazzino m;
    const int s = registramovimento(m, key);
    testhooks::setHook(nullptr);
    EXPECT_EQ(s, VmxIoError);
    EXPECT_EQ(counter(QStringLiteral("mm")).numero, 5);
    EXPECT_TRUE(keysOf(QStringLiteral("mm")).empty());
    const auto io = fake->messages();
    ASSERT_GE(io.size(), 3u);
    EXPECT_EQ(io[0], QStringLiteral("ERRORE DISCO"));
    EXPECT_TRUE(io[1].startsWith(QStringLiteral("Errore:  14"))) << "through the status check";
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Errore di lettura: il progressivo \"mm\" non è stato letto")));
    EXPECT_FALSE(bookstest::shown(*fake, QStringLiteral("non risulta registrato")));
}

TEST_F(Counters, AdvanceUnderTheLockAndKeepTheDate)
{
    putCounter(QStringLiteral("xx"), 99, QStringLiteral("20041231"));
    std::int32_t n = 0;
    RecProgressivi letto;
    ASSERT_EQ(avanzaprogressivo(QStringLiteral("xx"), 1, 2, n, &letto), 0);
    EXPECT_EQ(n, 100);
    EXPECT_EQ(letto.numero, 100);
    EXPECT_EQ(counter(QStringLiteral("xx")).numero, 100);
    EXPECT_EQ(counter(QStringLiteral("xx")).data, QStringLiteral("20041231"));
    // The last number an eight-digit key holds.
    putCounter(QStringLiteral("pieno"), 99999999);
    EXPECT_NE(avanzaprogressivo(QStringLiteral("pieno"), 1, 2, n), 0);
    EXPECT_EQ(counter(QStringLiteral("pieno")).numero, 99999999);
    RecProgressivi a, b;
    a.numero = 5;
    a.data = QStringLiteral("x");
    b.data = QStringLiteral("y");
    copiaprogressivo(a, b);
    EXPECT_EQ(b.numero, 5);
    EXPECT_EQ(b.data, QStringLiteral("y"));
}

TEST_F(Counters, DocumentWriterAndLookup)
{
    RecDocumenti d;
    d.numerofattura = QStringLiteral("100012");
    ASSERT_EQ(registradocumento(d, QStringLiteral("00000007")), 0);
    RecDocumenti letto;
    EXPECT_EQ(leggidocumento(QStringLiteral("100012"), 6, letto), 0);
    EXPECT_EQ(contesto().consegne.statodocumento, 0);
    EXPECT_EQ(letto.numerofattura, QStringLiteral("100012"));
    EXPECT_NE(leggidocumento(QStringLiteral("100013"), 6, letto), 0);
    EXPECT_NE(contesto().consegne.statodocumento, 0);
    EXPECT_TRUE(fake->events.empty()) << "a lookup shows nothing";
    // No second attempt: a key that exists is reported and nothing is replaced.
    RecDocumenti altro;
    altro.numerofattura = QStringLiteral("100099");
    EXPECT_EQ(registradocumento(altro, QStringLiteral("00000007")), VmxDuplicate);
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_EQ(all<RecDocumenti>(QStringLiteral("xx")).at(0).second.numerofattura, QStringLiteral("100012"));
}

TEST_F(Counters, ACancelledLockWaitWritesNothing)
{
    putCounter(QStringLiteral("mm"), 41);
    enginetest::Child other("holdlock", bookstest::bloccoNellAnno(QStringLiteral("pr"), QStringLiteral("mm")));
    ASSERT_EQ(other.readLine(), "locked");
    fake->cancelWaits = true;
    RecMovimMagazzino m;
    QString key;
    EXPECT_EQ(registramovimento(m, key), VmxCancelled);
    EXPECT_EQ(counter(QStringLiteral("mm")).numero, 41);
    EXPECT_TRUE(keysOf(QStringLiteral("mm")).empty());
    bool waited = false;
    for (const auto& e : fake->events)
        waited = waited || e.kind == test::UiEvent::Wait;
    EXPECT_TRUE(waited);
    other.writeLine("unlock");
    EXPECT_EQ(other.readLine(), "unlocked");
    // Once free, the same write goes through.
    fake->cancelWaits = false;
    EXPECT_EQ(registramovimento(m, key), 0);
    EXPECT_EQ(key, QStringLiteral("00000042"));
}

// A unit holding the counter's lock: the same numbers as one writer per
// record (taken keys passed over), the counter written once with its date;
// the unit's rollback takes every number back.
TEST_F(Counters, ABlockOfNumbersUnderOneLock)
{
    putCounter(QStringLiteral("agente"), 41, QStringLiteral("20041231"));
    put(QStringLiteral("ag"), QStringLiteral("00000043"), RecAgente{});
    for (const bool conferma : {false, true}) {
        SCOPED_TRACE(conferma);
        fake->clear();
        const VmxHandle ag = bookstest::openArchive(QStringLiteral("ag"));
        int scritturePr = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            scritturePr += p == testhooks::Point::UnitWrite;
            return 0;
        });
        std::vector<QString> chiavi;
        {
            Unit u;
            const VmxHandle pr = contesto().archivi.archivio[kArchivioPr];
            ASSERT_EQ(bloccaperaggiornare(pr, QStringLiteral("agente"), kArchivioPr, 1, QStringLiteral("agente")), 0);
            NumeratoreInBlocco n({QStringLiteral("agente"), kArchivioAg, 1, 2, 3});
            std::int64_t prossimo = 0;
            ASSERT_EQ(n.prossimo(prossimo), 0);
            EXPECT_EQ(prossimo, 42);
            for (int i = 0; i < 3; ++i) {
                QString k;
                ASSERT_EQ(n.inserisci(ag, RecAgente{}, k), 0);
                chiavi.push_back(k);
            }
            EXPECT_EQ(n.chiudi(), 0);
            VmxUnlock(pr, QStringLiteral("agente"));
            if (conferma) {
                EXPECT_EQ(u.commit(), 0);
            }
        }
        testhooks::setHook({});
        VmxClose(ag);
        EXPECT_EQ(chiavi, (std::vector<QString>{"00000042", "00000044", "00000045"}));
        EXPECT_EQ(scritturePr, 5);  // three records, the refused try on 43, one counter write
        EXPECT_EQ(counter(QStringLiteral("agente")).numero, conferma ? 45 : 41);
        EXPECT_EQ(counter(QStringLiteral("agente")).data, QStringLiteral("20041231"));
        EXPECT_EQ(keysOf(QStringLiteral("ag")).size(), conferma ? 4u : 1u);
        EXPECT_EQ(fake->messages().size(), conferma ? 0u : 1u);  // a rollback says nothing was recorded
    }
}
