#include "shell/startup.h"

#include "company/choice.h"
#include "company/install.h"
#include "core/records.h"
#include "core/archives.h"
#include "company/datafolder.h"
#include "company/parameters.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumera;
using namespace lumera::shell;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

class FakeAvvio : public AvvioHost {
public:
    QStringList log;
    int toolbar = -1, stato = -1;
    std::int32_t colore = -1;
    QStringList fonts = {"DejaVu Sans", "Liberation Mono"};
    bool fontsOk = true;
    bool alias = true;
    int scelta = 1;
    int agenda = 0;
    bool busyAtChoice = false;
    FakeUi* ui = nullptr;

    void mostraPrincipale() override { log << "main"; }
    void applicaParametri(int t, int s, std::int32_t c) override
    {
        toolbar = t;
        stato = s;
        colore = c;
        log << "params";
    }
    void precaricaEmissione() override { log << "preload"; }
    QStringList caratteriInstallati(bool* ok) override
    {
        *ok = fontsOk;
        return fonts;
    }
    bool aliasCarattere(const QString& n) override { return alias && n == "Courier New"; }
    int sceltaAzienda() override
    {
        busyAtChoice = ui && ui->busy;
        log << "choice";
        return scelta;
    }
    int mostraAgenda() override
    {
        log << "agenda";
        return agenda;
    }
};

void closeAll()
{
    for (auto& h : contesto().archivi.archivio) {
        if (h)
            VmxClose(h);
        h = 0;
    }
}

// A program folder of its own and a per-user folder, "rr" as given.
struct Folders {
    test::ContestoProtetto contestoProtetto;
    QTemporaryDir prog, user, net;
    Folders()
    {
        impostaCartelleUtente({user.path() + "/config/", user.path() + "/data/"});
        QDir().mkpath(user.path() + "/data");
        QDir().mkpath(user.path() + "/config");
    }
    ~Folders()
    {
        impostaCartelleUtente({});
        impostaProvaScrittura(nullptr);
        closeAll();
    }
    void rr(const QByteArray* content)
    {
        QFile::remove(prog.path() + "/rr");
        if (!content)
            return;
        QFile f(prog.path() + "/rr");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*content);
    }
};

bool readOnlyProbe(const QString&) { return false; }

TEST(Startup, DataFolderFromRrAndNoRegistryEndsWithTheMessage)
{
    const QByteArray mono = "mono\r\n", empty = "", net = "NET";
    struct Case {
        const char* name;
        const QByteArray* rr;
        bool readOnly;
        const char* expect;  // "prog", "user" or "net"
    };
    const Case cases[] = {
        {"missing", nullptr, false, "prog"}, {"empty", &empty, false, "prog"},  {"mono", &mono, false, "prog"},
        {"mono read-only", &mono, true, "user"}, {"missing read-only", nullptr, true, "user"},
        {"folder", &net, false, "net"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        const QString netFolder = f.net.path() + "/";
        if (c.rr == &net) {
            const QByteArray line = netFolder.toUtf8() + ",altro\n";
            f.rr(&line);
        } else {
            f.rr(c.rr);
        }
        if (c.readOnly) {
            // An installed program: "rr" lives in the configuration folder.
            if (c.rr) {
                QFile cfg(f.user.path() + "/config/rr");
                ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
                cfg.write(*c.rr);
            }
            impostaProvaScrittura(&readOnlyProbe);
        }
        FakeUi ui;
        ui.answers = {Answer::No};
        FakeAvvio host;
        AmbienteAvvio env = ambienteReale(f.prog.path());
        QStringList installs;
        env.installa = [&](const QString& folder, const QString&, QString*) {
            installs << folder;
            return 0;
        };
        EXPECT_EQ(avvia(env, host), EsitoAvvio::Fine);
        const QString expected = QString(c.expect) == "prog"   ? f.prog.path() + "/"
                                 : QString(c.expect) == "user" ? f.user.path() + "/data/"
                                                               : netFolder;
        EXPECT_EQ(contesto().sessione.cartelladati, expected);
        // The install is asked, naming the folder, with No as default, and No installs nothing.
        ASSERT_FALSE(ui.events.empty());
        const auto q = std::find_if(ui.events.begin(), ui.events.end(),
                                    [](const UiEvent& e) { return e.kind == UiEvent::Question; });
        ASSERT_NE(q, ui.events.end());
        EXPECT_TRUE(q->text.contains(QDir::toNativeSeparators(expected)));
        EXPECT_TRUE(installs.isEmpty());
        EXPECT_EQ(ui.messages().back(), testoRegistroMancante());
        EXPECT_EQ(ui.events.back().icon, Icon::Critical);
        EXPECT_FALSE(host.log.contains("choice"));
    }
}

// An "rr" whose line holds a control character ends the start with the
// file named: no folder is taken from it, nothing is offered for install.
TEST(Startup, AnRrWithControlCharactersEndsTheStartNamingTheFile)
{
    Folders f;
    const QByteArray line = f.net.path().toUtf8() + QByteArray("/\0x/\r\n", 6);
    f.rr(&line);
    FakeUi ui;
    FakeAvvio host;
    AmbienteAvvio env = ambienteReale(f.prog.path());
    bool installAsked = false;
    env.registroPresente = [&](const QString&) {
        installAsked = true;
        return false;
    };
    EXPECT_EQ(avvia(env, host), EsitoAvvio::Fine);
    EXPECT_FALSE(installAsked);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages().front().contains(QDir::toNativeSeparators(f.prog.path() + "/rr")))
        << ui.messages().front().toStdString();
    EXPECT_EQ(ui.events.back().icon, Icon::Critical);
    EXPECT_FALSE(host.log.contains("choice"));
}

TEST(Startup, PrintFontCheck)
{
    const std::function<bool(const QString&)> withAlias = [](const QString& n) { return n == "Courier New"; };
    const std::function<bool(const QString&)> none = [](const QString&) { return false; };
    struct Case {
        const char* configured;
        QStringList fonts;
        bool alias;
        const char* expect;
        bool warns;
    };
    const Case cases[] = {
        {"Arial", {"Arial", "Courier New"}, false, "Arial", false},
        {"courier new", {"Courier New"}, false, "Courier New", false},
        {"courier new", {"Liberation Mono"}, true, "Courier New", false},
        {"", {"Arial"}, false, "", true},
        {"", {"Liberation Mono"}, true, "Courier New", false},
        {"Arial", {"arial"}, false, "Arial", true},
        {"Courier New", {}, true, "Courier New", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        bool warn = false;
        EXPECT_EQ(controllaCarattere(c.configured, c.fonts, c.alias ? withAlias : none, &warn), c.expect);
        EXPECT_EQ(warn, c.warns);
    }
}

// A data folder made by the first install, shared by the tests below.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        QFile rr(dir->path() + "/rr");
        ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
        rr.write("mono\n");
        rr.close();
        QString err;
        ASSERT_EQ(installaCartella(dir->path() + "/", QString::number(QDate::currentDate().year()), &err), 0)
            << err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    void TearDown() override { closeAll(); }

    test::ContestoProtetto contestoProtetto;

    // Rewrites record "1" of "param" with a change.
    static void param(const std::function<void(RecParametri&)>& change)
    {
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(dir->path() + "/param", 0, 3, h, passwordArchivi()), 0);
        RecParametri p;
        QString iv, pk;
        ASSERT_EQ(VmxGet(h, 0, VmxFind, "1", iv, pk, p), 0);
        change(p);
        ASSERT_EQ(VmxPut(h, "1", p, VmxWrite), 0);
        VmxClose(h);
    }

    static QTemporaryDir* dir;
};
QTemporaryDir* Installed::dir = nullptr;

TEST_F(Installed, AppliesTheParametersInOrder)
{
    FakeUi ui;
    FakeAvvio host;
    host.ui = &ui;
    contesto().stampa.caratterestampa.clear();
    EXPECT_EQ(avvia(ambienteReale(dir->path()), host), EsitoAvvio::Pronto);
    const Contesto& c = contesto();
    EXPECT_EQ(c.sessione.cartelladati, dir->path() + "/");
    EXPECT_NE(c.archivi.archivio[kArchivioAzienda], 0);  // "dataz"
    EXPECT_NE(c.archivi.archivio[kArchivioCiva], 0);  // "civa"
    EXPECT_EQ(host.toolbar, 1);
    EXPECT_EQ(host.stato, 1);
    EXPECT_EQ(host.colore, 0x00808000);  // RGB(0,128,128) in its stored form
    EXPECT_EQ(c.stampa.caratterestampa, "Courier New");
    EXPECT_EQ(c.sessione.utente, "amministratore");
    EXPECT_EQ(c.sessione.nomimesi[1], "Gennaio");
    EXPECT_EQ(c.sessione.nomimesi[12], "Dicembre");
    EXPECT_EQ(c.consegne.cellainiziale, "A1:");
    EXPECT_EQ(c.sessione.dataoggi, QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(fileRiferimento(), dir->path() + "/LumeraEuro.exe");
    EXPECT_EQ(host.log, QStringList({"main", "params", "choice"}));
    EXPECT_FALSE(host.busyAtChoice);
    EXPECT_FALSE(ui.busy);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().toStdString();
}

TEST_F(Installed, ParameterValuesAndTheirEdgeCases)
{
    struct Case {
        const char* name;
        std::function<void(RecParametri&)> change;
        std::function<void(const FakeAvvio&)> check;
    };
    const Case cases[] = {
        {"toolbar 2 hides it", [](RecParametri& p) { p.mostratoolbar = 2; },
         [](const FakeAvvio& h) { EXPECT_EQ(h.toolbar, 2); }},
        {"factor 0 is 1", [](RecParametri& p) { p.fattorecambio = 0; },
         [](const FakeAvvio&) { EXPECT_EQ(contesto().sessione.fattorecambio, 1.0); }},
        {"negative factor stays", [](RecParametri& p) { p.fattorecambio = -2.5; },
         [](const FakeAvvio&) { EXPECT_EQ(contesto().sessione.fattorecambio, -2.5); }},
        {"search lists 0 are 50", [](RecParametri& p) { p.maxdescrizioni = 0; },
         [](const FakeAvvio&) { EXPECT_EQ(parametri().maxdescrizioni, 50); }},
        {"negative search lists stay", [](RecParametri& p) { p.maxdescrizioni = -3; },
         [](const FakeAvvio&) { EXPECT_EQ(parametri().maxdescrizioni, -3); }},
        {"preload", [](RecParametri& p) { p.precaricaemissione = 1; },
         [](const FakeAvvio& h) { EXPECT_EQ(h.log, QStringList({"main", "params", "preload", "choice"})); }},
        {"agenda after the choice", [](RecParametri& p) { p.mostraagenda = 1; },
         [](const FakeAvvio& h) { EXPECT_EQ(h.log, QStringList({"main", "params", "choice", "agenda"})); }},
        {"font kept", [](RecParametri& p) { p.caratterestampa = "DejaVu Sans"; },
         [](const FakeAvvio&) { EXPECT_EQ(contesto().stampa.caratterestampa, "DejaVu Sans"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecParametri saved;
        param([&](RecParametri& p) { RecParametri::type().copy(p, saved); });
        param(c.change);
        FakeUi ui;
        FakeAvvio host;
        EXPECT_EQ(avvia(ambienteReale(dir->path()), host), EsitoAvvio::Pronto);
        c.check(host);
        closeAll();
        param([&](RecParametri& p) { RecParametri::type().copy(saved, p); });
    }
}

TEST_F(Installed, FailuresAfterTheFontCheckAreToldAsWhatTheyAre)
{
    struct Case {
        const char* name;
        int scelta;
        int agenda;
        bool fontsOk;
        QStringList fonts;
        bool alias;
        EsitoAvvio esito;
        QString message;  // "" for none
    };
    const Case cases[] = {
        {"choice closed", 0, 0, true, {"Courier New"}, false, EsitoAvvio::Fine, ""},
        {"choice cannot load", -7, 0, true, {"Courier New"}, false, EsitoAvvio::Fine,
         "Impossibile caricare il modulo.  7"},
        {"no font", 1, 0, true, {"DejaVu Sans"}, false, EsitoAvvio::Pronto, testoCarattereMancante()},
        {"font list unreadable", 1, 0, false, {}, false, EsitoAvvio::Pronto,
         "Non è stato possibile leggere l'elenco dei caratteri installati. " + testoCarattereMancante()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUi ui;
        FakeAvvio host;
        host.scelta = c.scelta;
        host.agenda = c.agenda;
        host.fontsOk = c.fontsOk;
        host.fonts = c.fonts;
        host.alias = c.alias;
        EXPECT_EQ(avvia(ambienteReale(dir->path()), host), c.esito);
        const auto msgs = ui.messages();
        for (const auto& m : msgs)
            EXPECT_FALSE(m.contains("Stampante non collegata"));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.empty());
        } else {
            ASSERT_EQ(msgs.size(), 1u);
            EXPECT_EQ(msgs[0], c.message);
        }
        closeAll();
    }
}

TEST_F(Installed, ChangeOfCompanyClosesTheYearArchivesOnly)
{
    FakeUi ui;
    FakeAvvio host;
    ASSERT_EQ(avvia(ambienteReale(dir->path()), host), EsitoAvvio::Pronto);
    // Stand-ins for the year's archives the choice would have opened.
    Contesto& c = contesto();
    for (int n : {1, 2, 4})
        ASSERT_EQ(VmxOpen(dir->path() + "/civa", 0, 3, c.archivi.archivio[size_t(n)], passwordArchivi()), 0);
    QFile::remove(dir->path() + "/www");
    chiudiArchiviAzienda();
    EXPECT_EQ(c.archivi.archivio[kArchivioPc], 0);
    EXPECT_EQ(c.archivi.archivio[kArchivioCt], 0);
    EXPECT_EQ(c.archivi.archivio[kArchivioPr], 0);
    EXPECT_NE(c.archivi.archivio[kArchivioAzienda], 0);
    EXPECT_NE(c.archivi.archivio[kArchivioCiva], 0);
    EXPECT_FALSE(QFile::exists(dir->path() + "/www"));
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace

namespace {

TEST(Startup, AServerThatCannotBeUsedIsToldAndNeverTakenForAnEmptyFolder)
{
    const struct {
        const char* name;
        QByteArray server;  // the folder's "server" file
        const char* words;  // in the message
    } cases[] = {
        {"nobody listening", "host=127.0.0.1 port=1 dbname=x user=x connect_timeout=2\n", "127.0.0.1"},
        {"blank first line", "\n", "non contiene una stringa di connessione"},
        {"garbage", "non un server\n", "Server degli archivi non raggiungibile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        const QString netFolder = f.net.path() + "/";
        const QByteArray line = netFolder.toUtf8() + ",altro\n";
        f.rr(&line);
        QFile server(netFolder + "server");
        ASSERT_TRUE(server.open(QIODevice::WriteOnly));
        server.write(c.server);
        server.close();
        FakeUi ui;
        ui.answers = {Answer::Yes};
        FakeAvvio host;
        AmbienteAvvio env = ambienteReale(f.prog.path());
        QStringList installs;
        env.installa = [&](const QString& folder, const QString&, QString*) {
            installs << folder;
            return 0;
        };
        EXPECT_EQ(avvia(env, host), EsitoAvvio::Fine);
        EXPECT_TRUE(std::none_of(ui.events.begin(), ui.events.end(),
                                 [](const UiEvent& e) { return e.kind == UiEvent::Question; }));
        EXPECT_TRUE(installs.isEmpty());
        ASSERT_FALSE(ui.messages().empty());
        const QString shown = ui.messages().back();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.words))) << shown.toStdString();
        EXPECT_TRUE(shown.contains("Rete")) << shown.toStdString();
        EXPECT_FALSE(host.log.contains("choice"));
    }
}

TEST(Startup, YesToTheInstallQuestionMakesTheFolderAndGoesOn)
{
    test::ContestoProtetto contestoProtetto;
    QTemporaryDir prog;
    FakeUi ui;
    ui.answers = {Answer::Yes};
    FakeAvvio host;
    EXPECT_EQ(avvia(ambienteReale(prog.path()), host), EsitoAvvio::Pronto);
    EXPECT_TRUE(QFile::exists(prog.path() + "/dataz.isd"));
    EXPECT_EQ(host.log, QStringList({"main", "params", "choice"}));
    int questions = 0;
    for (const auto& e : ui.events)
        questions += e.kind == UiEvent::Question;
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(ui.messages().empty());
    closeAll();
}

}  // namespace
