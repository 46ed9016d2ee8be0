// A registration and a year-end closing on a server folder whose server
// stops answering: each ends within the unit's one bound, however many
// statements, connections and lock tries it makes, and leaves nothing half
// written; once the server answers again the next call connects anew.
// Run by ctest on its throw-away server (server.yearend); skipped elsewhere.

#include "ledger/journalentry.h"
#include "support/books_fixture.h"
#include "support/tcp_proxy.h"
#include "yearend/closing.h"
#include "yearend/closing_fixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <iostream>
#include <memory>

namespace yearendtest {
namespace {

int serverPort(const QByteArray& conninfo)
{
    const QRegularExpressionMatch m = QRegularExpression("port=(\\d+)").match(QString::fromUtf8(conninfo));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The company-year of the closing tests on the test server, reached through
// a relay the test can stop as a frozen server or a dead network would.
class SulServer : public Chiusure {
protected:
    void SetUp() override
    {
        if (!enginetest::onServer()) {
            saltato = true;
            GTEST_SKIP() << "archives on a server only";
        }
        QByteArray conninfo = enginetest::testServerConninfo().trimmed();
        const int porta = serverPort(conninfo);
        ASSERT_NE(porta, 0);
        relay = std::make_unique<enginetest::TcpProxy>("127.0.0.1", porta);
        conninfo.replace("port=" + QByteArray::number(porta), "port=" + QByteArray::number(relay->port()));
        QFile f(dir.path() + "/server");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conninfo + "\nt_attesa_" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "\n");
        f.close();
        Chiusure::SetUp();
        Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, "tt", c.sessione.annolavoro, c.sessione.codiceazienda, 0), VmxOk);
        RecProgressivi immagini;  // the journal's row images are numbered from it
        immagini.numero = 10;
        ASSERT_EQ(VmxPut(c.archivi.archivio[kArchivioPr], "dati", immagini, VmxWrite), VmxOk);
    }
    void TearDown() override
    {
        if (!saltato)
            Chiusure::TearDown();
    }

    bool saltato = false;
    std::unique_ptr<enginetest::TcpProxy> relay;
};

TEST_F(SulServer, AStoppedServerEndsARegistrationAndAClosingWithinTheBound)
{
    economici();
    const Stato prima = stato();
    TestataMovimento t;
    t.dataregistrazione = QStringLiteral("30/12/2024");
    t.descrizione = QStringLiteral("Giroconto");
    t.annolavoro = QStringLiteral("2024");
    std::vector<RigaMovimento> righe(2);
    righe[0] = {QStringLiteral("Merci c/acquisti"), QString(), 10, 0};
    righe[1] = {QStringLiteral("Banca Alfa"), QString(), 0, 10};

    auto registrazione = [&] { return registramovimentogenerico(t, righe).registrato(); };
    auto chiusura = [&] {
        return registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito ==
               EsitoChiusura::Registrata;
    };
    // The relay holds every byte from the start, or from a write inside the
    // unit on (its statements before answered); it lets go only once the
    // call is back, each case on a server still frozen.
    const struct {
        const char* nome;
        int allaScrittura;  // 0: stopped before the call
        std::function<bool()> esegui;  // true: it landed
    } casi[] = {
        {"a journal registration, stopped before", 0, registrazione},
        {"the closing of income accounts, stopped before", 0, chiusura},
        {"a journal registration, stopped inside its unit", 2, registrazione},
        {"the closing of income accounts, stopped inside its unit", 3, chiusura},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        fake.clear();
        int scritture = 0;
        if (c.allaScrittura == 0)
            relay->stop(true);
        else
            testhooks::setHook([&](testhooks::Point p, int) {
                if (p == testhooks::Point::UnitWrite && ++scritture == c.allaScrittura)
                    relay->stop(true);
                return 0;
            });
        QElapsedTimer durata;
        durata.start();
        EXPECT_FALSE(c.esegui());
        const qint64 ms = durata.elapsed();
        testhooks::setHook({});
        relay->stop(false);
        std::cout << c.nome << ": " << ms << " ms\n";
        EXPECT_LT(ms, 31000);
        if (c.allaScrittura != 0) {
            EXPECT_GE(scritture, c.allaScrittura) << "the server was never stopped";
        }
        EXPECT_TRUE(bookstest::shown(fake, "SERVER NON RAGGIUNGIBILE") || bookstest::shown(fake, "non è noto"))
            << (fake.messages().empty() ? std::string("no message") : fake.messages().back().toStdString());
        // Nothing of it landed; the next call connects anew.
        EXPECT_EQ(stato(), prima);
    }

    // Once the server answers, both land.
    fake.clear();
    EXPECT_TRUE(registramovimentogenerico(t, righe).registrato())
        << (fake.messages().empty() ? std::string("no message") : fake.messages().back().toStdString());
    EXPECT_EQ(registraChiusura(kChiusuraEconomici, "31/12/2024", "", "Profitti e perdite").esito,
              EsitoChiusura::Registrata);
}

}  // namespace
}  // namespace yearendtest
