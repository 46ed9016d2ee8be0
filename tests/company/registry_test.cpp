#include "company_fixture.h"

#include "company/staging.h"
#include "support/engine_support.h"

#include <QElapsedTimer>
#include <QThread>

#include <QProcess>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace lumera::test {
namespace {

TEST(CodiciRegistro, TrecentottantaCodiciConLeLettereAmmesse)
{
    const QStringList& c = codiciRegistro();
    EXPECT_EQ(c.size(), 380);
    EXPECT_EQ(c.first(), "AB");
    EXPECT_EQ(c.last(), "ZZ");
    QStringList ordinati = c;
    ordinati.sort();
    EXPECT_EQ(ordinati, c) << "written in key order";
    for (const char* assente : {"AA", "BA", "OB", "VB", "JB", "AJ", "KB", "AW", "XX", "YB"})
        EXPECT_FALSE(c.contains(QString::fromLatin1(assente))) << assente;
    for (const char* presente : {"AO", "AV", "ZZ", "CC", "AD", "ZB"})
        EXPECT_TRUE(c.contains(QString::fromLatin1(presente))) << presente;
}

TEST(CodiciRegistro, AnnoMagazziniENomiPerFile)
{
    const struct { const char* anno; bool valido; } anni[] = {
        {"1990", true}, {"2030", true}, {"2031", true}, {"2099", true}, {"2002", true}, {"1989", false}, {"2100", false},
        {"", false},
        {"0", false},   {"02", false},  {"20021", false}, {"20a2", false}, {" 2002", false}, {"-199", false},
    };
    for (const auto& a : anni)
        EXPECT_EQ(annoValido(QString::fromLatin1(a.anno)), a.valido) << a.anno;

    EXPECT_EQ(codiciMagazzino(0), QStringList{"01"}) << "a count of 0 still gives a warehouse";
    EXPECT_EQ(codiciMagazzino(-3), QStringList{"01"});
    EXPECT_EQ(codiciMagazzino(3), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(codiciMagazzino(10).last(), "10");

    const struct { const char* nome; const char* atteso; } nomi[] = {
        {"Esempio S.r.l.", "Esempio S.r.l."}, {"../../etc/passwd", "_._.._etc_passwd"}, {"a/b\\c:d", "a_b_c_d"},
        {"..", "_."}, {"", "_"}, {"  ", "_"},
    };
    for (const auto& n : nomi) {
        const QString s = nomePerFile(QString::fromUtf8(n.nome));
        EXPECT_EQ(s, QString::fromUtf8(n.atteso)) << n.nome;
        EXPECT_FALSE(s.contains(QLatin1Char('/')));
        EXPECT_FALSE(s.startsWith(QLatin1Char('.')));
    }
}

class Registro : public CartellaDati {};

TEST_F(Registro, RicostruzioneScriveTrecentottantaSlotEDueAziende)
{
    ASSERT_EQ(ricostruisciRegistro(cartella), 0);
    const auto slot = leggiTutti<RecAzienda>(nome("dataz"));
    ASSERT_EQ(slot.size(), 380u);
    for (const char* assente : {"AA", "BA", "OB", "VB", "JB"})
        EXPECT_EQ(slot.count(QString::fromLatin1(assente)), 0u) << assente;
    for (const char* presente : {"AO", "AV", "ZZ", "CC"})
        EXPECT_EQ(slot.count(QString::fromLatin1(presente)), 1u) << presente;
    EXPECT_EQ(slot.at("AB").ragionesociale, "Azienda di prova");
    EXPECT_EQ(slot.at("AC").ragionesociale, "Azienda AAAAAAAAA");
    EXPECT_EQ(slot.at("AB").usato, 1);
    EXPECT_EQ(slot.at("AB").attivo, 1);
    EXPECT_EQ(slot.at("AD").usato, 0);
    EXPECT_EQ(slot.at("AD").attivo, 0);

    ArchivioAperto dataz;
    ASSERT_EQ(dataz.apri(nome("dataz")), 0);
    EXPECT_EQ(elencoAziende(dataz.h), (QStringList{"Azienda AAAAAAAAA", "Azienda di prova"}));
    QString codice;
    ASSERT_EQ(cercaSlotLibero(dataz.h, codice), 0);
    EXPECT_EQ(codice, "AD");
    RecAzienda r;
    ASSERT_EQ(trovaAzienda(dataz.h, "Azienda di prova", codice, r), 0);
    EXPECT_EQ(codice, "AB");
    EXPECT_EQ(trovaAzienda(dataz.h, "Azienda di", codice, r), VmxNotFound) << "only the exact name";
}

TEST_F(Registro, UnRegistroEsistenteNonVieneMaiRicostruito)
{
    registro({{"AF", inUso("Esempio S.r.l.")}});
    EXPECT_EQ(ricostruisciRegistro(cartella), VmxExists);
    const auto slot = leggiTutti<RecAzienda>(nome("dataz"));
    EXPECT_EQ(slot.at("AF").ragionesociale, "Esempio S.r.l.");
    EXPECT_EQ(slot.at("AB").ragionesociale, "");
}

TEST_F(Registro, RicercaDelloSlotLibero)
{
    const QStringList& c = codiciRegistro();
    auto usati = [&](int n) {
        std::map<QString, RecAzienda> m;
        for (int i = 0; i < n; ++i)
            m[c[i]] = inUso(QStringLiteral("Azienda %1").arg(i));
        return m;
    };
    struct Caso {
        const char* nome;
        std::map<QString, RecAzienda> slot;
        int stato;
        QString codice;
    };
    std::vector<Caso> casi;
    casi.push_back({"vuoto", {}, 0, "AB"});
    casi.push_back({"98 in uso: il 99esimo", usati(98), 0, c[98]});
    casi.push_back({"99 in uso: il centesimo non si dà", usati(99), VmxNotFound, ""});
    {
        auto m = usati(3);
        m[c[1]] = liberato();
        casi.push_back({"un liberato prima dei mai usati resta", m, 0, c[3]});
    }
    {
        std::map<QString, RecAzienda> m;
        for (int i = 0; i < 380; ++i)
            m[c[i]] = i == 200 ? liberato() : inUso(QStringLiteral("Azienda %1").arg(i));
        casi.push_back({"nessun mai usato: il primo liberato", m, 0, c[200]});
    }
    {
        std::map<QString, RecAzienda> m;
        for (int i = 0; i < 380; ++i)
            m[c[i]] = inUso(QStringLiteral("Azienda %1").arg(i));
        casi.push_back({"tutto pieno", m, VmxNotFound, ""});
    }
    for (const Caso& k : casi) {
        QDir(cartella).removeRecursively();
        QDir().mkpath(cartella);
        registro(k.slot);
        ArchivioAperto dataz;
        ASSERT_EQ(dataz.apri(nome("dataz")), 0);
        QString codice;
        EXPECT_EQ(cercaSlotLibero(dataz.h, codice), k.stato) << k.nome;
        EXPECT_EQ(codice, k.codice) << k.nome;
    }
}

TEST_F(Registro, IlBloccoEsclusivoMuoreConIlProcesso)
{
    {
        BloccoRegistro a(cartella), b(cartella);
        ASSERT_EQ(a.prova(), 0);
        EXPECT_EQ(b.prova(), VmxBusy) << "two holders in one process exclude each other";
        a.rilascia();
        EXPECT_EQ(b.prova(), 0);
    }
    int canale[2];
    ASSERT_EQ(::pipe(canale), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        BloccoRegistro c(cartella);
        const char esito = c.prova() == 0 ? 'y' : 'n';
        (void)!::write(canale[1], &esito, 1);
        ::pause();
        ::_exit(0);
    }
    char esito = 0;
    ASSERT_EQ(::read(canale[0], &esito, 1), 1);
    ASSERT_EQ(esito, 'y');
    BloccoRegistro d(cartella);
    EXPECT_EQ(d.prova(), VmxBusy) << "held by the child";
    ::kill(figlio, SIGKILL);
    ::waitpid(figlio, nullptr, 0);
    EXPECT_EQ(d.prova(), 0) << "released when the child died";
    ::close(canale[0]);
    ::close(canale[1]);
}

TEST_F(Registro, LaSceltaRecuperaILavoriInterrottiSoloARegistroLibero)
{
    // A run killed before its delivery left a staging folder: it goes once no
    // other workstation holds the registry, and the lock is free afterwards.
    ASSERT_TRUE(QDir(cartella).mkpath(".cantiere-azienda-2002AB"));
    QFile resto(cartella + ".cantiere-azienda-2002AB/2002ABct.isd");
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.close();
    {
        BloccoRegistro altro(cartella);
        ASSERT_EQ(altro.prova(), 0);
        EXPECT_EQ(recuperaSeLibero(cartella), VmxBusy);
        EXPECT_EQ(cantieri(), QStringList{".cantiere-azienda-2002AB"}) << "left to the workstation at work";
    }
    EXPECT_EQ(recuperaSeLibero(cartella), 0);
    EXPECT_TRUE(cantieri().isEmpty());
    BloccoRegistro dopo(cartella);
    EXPECT_EQ(dopo.prova(), 0) << "released again";
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(Registro, AttesaDelBloccoAnnullabile)
{
    BloccoRegistro altro(cartella);
    ASSERT_EQ(altro.prova(), 0);
    ui.cancelWaits = true;
    BloccoRegistro mio(cartella);
    EXPECT_EQ(mio.acquisisci(), VmxCancelled);
    EXPECT_FALSE(mio.preso());
}

// Another workstation on the same server: holds the registry lock of its
// own data folder (argument) until the parent says so.
int tieniRegistro(const enginetest::Args& a)
{
    BloccoRegistro b(QString::fromStdString(a.at(0)));
    enginetest::tellParent(std::to_string(b.prova()));
    enginetest::fromParent();
    return 0;
}
const enginetest::ChildRole tieni("tieniregistro", tieniRegistro);

TEST(RegistroSulServer, UnaPostazioneAllaVoltaAncheDaCartelleDiverse)
{
    if (!enginetest::onServer())
        GTEST_SKIP() << "archives on a server only";
    // Two workstations: each its own folder, both on the same server schema.
    QTemporaryDir primaDir, secondaDir;
    const QString prima = primaDir.path() + '/', seconda = secondaDir.path() + '/';
    ASSERT_TRUE(enginetest::pointAtTestServer(prima));
    ASSERT_TRUE(QFile::copy(prima + "server", seconda + "server"));
    BloccoRegistro mio(prima);
    auto liberoEntro5s = [&] {
        QElapsedTimer t;
        t.start();
        int st = VmxBusy;
        while ((st = mio.prova()) == VmxBusy && t.elapsed() < 5000)
            QThread::msleep(20);
        return st;
    };
    {
        enginetest::Child altra("tieniregistro", {seconda.toStdString()});
        ASSERT_EQ(altra.readLine(), "0");
        EXPECT_EQ(mio.prova(), VmxBusy) << "held by the other workstation";
        EXPECT_FALSE(mio.preso());
        altra.writeLine("libera");
        EXPECT_EQ(altra.wait(), 0);
        EXPECT_EQ(liberoEntro5s(), 0);
        mio.rilascia();
    }
    {
        // Its lock dies with it.
        enginetest::Child uccisa("tieniregistro", {seconda.toStdString()});
        ASSERT_EQ(uccisa.readLine(), "0");
        EXPECT_EQ(mio.prova(), VmxBusy);
        uccisa.kill();
        EXPECT_EQ(liberoEntro5s(), 0);
    }
}

}  // namespace
}  // namespace lumera::test
