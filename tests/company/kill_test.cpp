// Kills a new company, a new year and a first install at random moments and
// at each step of moving the archives into place, then checks that the next
// attempt finds either nothing or the whole set, and that a retry works.

#include "company_fixture.h"
#include "support/archive_support.h"
#include "support/engine_support.h"

#include "company/cancellazione.h"
#include "company/install.h"
#include "company/newcompany.h"
#include "company/newyear.h"
#include "company/staging.h"
#include "core/engine/testhooks.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

namespace lumera::test {
namespace {

int g_uccidiAl = 0;  // the child dies at this staging step (0: never)
int g_passi = 0;

void sonda(const char*)
{
    if (++g_passi == g_uccidiAl)
        ::raise(SIGKILL);
}

// The child's side, in a test program started again for the role
// "uccisione": runs one operation on a folder and exits 0 when it is done.
// Arguments: operation ("azienda", "anno", "installa", "cancella" + year),
// folder, the staging step (for a deletion the archive deleted) to die at
// (0: never), company name.
int eseguiNelFiglio(const enginetest::Args& a)
{
    FakeUi silenzioso;
    const std::string& op = a.at(0);
    const QString cartella = QString::fromStdString(a.at(1));
    contesto().sessione.cartelladati = cartella;
    g_uccidiAl = std::stoi(a.at(2));
    impostaSondaCantiere(sonda);
    const QString nomeAzienda = QString::fromStdString(a.at(3));
    if (op == "azienda")
        return nuovaAzienda(cartella, {nomeAzienda, "Via Roma 1", "", ""}, "2002").esito == EsitoNuovaAzienda::Creata ? 0 : 1;
    if (op == "anno")
        return nuovoAnno(cartella, "AB", "2002", "2003").esito == EsitoNuovoAnno::Creato ? 0 : 1;
    if (op == "installa")
        return installaCartella(cartella, "2024") == 0 ? 0 : 1;
    if (op.rfind("cancella", 0) == 0) {
        // The step is the n-th archive the deletion deletes.
        testhooks::setHook([](testhooks::Point p, int) {
            if (p == testhooks::Point::KillSetDelete)
                sonda(nullptr);
            return 0;
        });
        const QString anno = QString::fromStdString(op.substr(8));
        return cancellaAnno(cartella, nomeAzienda, anno).esito == EsitoCancellazione::Cancellato ? 0 : 1;
    }
    return 2;
}
const enginetest::ChildRole figlio("uccisione", eseguiNelFiglio);

class Uccisione : public CartellaDati {
protected:
    // Starts a child running `op`.
    std::unique_ptr<enginetest::Child> avvia(const char* op, int passo = 0,
                                             const QString& nomeAzienda = QStringLiteral("Uccisa S.r.l."))
    {
        return std::make_unique<enginetest::Child>(
            "uccisione", enginetest::Args{op, cartella.toStdString(), std::to_string(passo),
                                          nomeAzienda.toStdString()});
    }

    // Starts the child; kills it after `ritardoUs` (negative: lets it finish).
    // Returns true when it was killed before finishing.
    bool esegui(const char* op, int ritardoUs, int passo = 0)
    {
        const auto figlio = avvia(op, passo, nomeFiglio);
        if (ritardoUs >= 0) {
            QThread::usleep(ritardoUs);
            ::kill(figlio->pid(), SIGKILL);
        }
        return figlio->wait() == 128 + SIGKILL;
    }

    // After a kill: the recovery at the next attempt leaves nothing or all.
    void recupera()
    {
        BloccoRegistro b(cartella);
        // A server frees a dead session's locks a moment after it died.
        QElapsedTimer t;
        t.start();
        int st = VmxBusy;
        while ((st = b.prova()) == VmxBusy && t.elapsed() < 5000)
            QThread::msleep(20);
        ASSERT_EQ(st, 0) << "the lock died with the child";
        EXPECT_EQ(recuperaLavoriInterrotti(cartella), 0);
        EXPECT_TRUE(cantieri().isEmpty());
        vmxReleaseIdle();
        EXPECT_EQ(lasciatiInCartella(cartella), QStringList()) << "no staged file, no stale side file";
    }

    QString nomeFiglio = QStringLiteral("Uccisa S.r.l.");
    std::function<void()> primaDelRecupero;  // what a kill leaves, before the next start

    static QStringList archiviAnno(const QString& anno, const QString& az)
    {
        QStringList l;
        for (const char* a : {"ct", "pc", "iv", "ia", "ic", "tt", "mc", "si", "xx", "fa", "ma",
                              "mm", "ag", "sd", "st", "sf", "lf", "pf", "cp", "mp", "ff", "pr"})
            l << anno + az + a + ".isd";
        return l;
    }
    static QStringList archiviAzienda(const QString& az)
    {
        QStringList l;
        for (const char* a : {"ax", "ssmod", "sh", "ce"})
            l << az + a + ".isd";
        return l;
    }
    // How many of the archives ("….isd") exist in the folder, or on its server.
    int presenti(const QStringList& nomi) const
    {
        int n = 0;
        for (const QString& f : nomi)
            n += vmxExists(cartella + f.chopped(4));
        return n;
    }

    // An empty folder again, its archives gone wherever they are; a server
    // folder stays on its server.
    void svuota()
    {
        vmxReleaseIdle();
        std::vector<QString> archivi;
        ASSERT_EQ(vmxListArchives(cartella, archivi), 0);
        for (const QString& a : archivi)
            ASSERT_EQ(VmxKill(cartella + a), 0) << a.toStdString();
        QByteArray server;
        if (QFile f(cartella + "server"); f.open(QIODevice::ReadOnly))
            server = f.readAll();
        QDir(cartella).removeRecursively();
        QDir().mkpath(cartella);
        if (!server.isEmpty()) {
            QFile f(cartella + "server");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(server);
        }
    }

    // Random moments within about the time the operation takes, then every
    // step of the move into place.
    template <class Prepara, class Verifica>
    void prova(const char* op, Prepara prepara, Verifica verifica)
    {
        prepara();
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(esegui(op, -1));
        const qint64 durata = std::max<qint64>(t.nsecsElapsed() / 1000, 1000);
        const quint32 seme = QRandomGenerator::global()->generate();
        QRandomGenerator rnd(seme);
        std::vector<std::pair<int, int>> prove;  // delay, step
        for (int i = 0; i < 6; ++i)
            prove.push_back({int(rnd.bounded(quint32(durata * 11 / 10))), 0});
        // Early ones too: on a server the copies after the run is marked
        // finished take most of its time.
        for (int decimi : {1, 3})
            prove.push_back({int(durata * decimi / 10), 0});
        // Step 1 is right after the run was marked finished, before any move;
        // each later step moves one file (the archives alone: their side
        // files are gone with their connections before the move).
        for (int passo : {1, 2, 5, 15, 20})
            prove.push_back({-1, passo});
        int nulla = 0, tutto = 0;
        for (const auto& [ritardo, passo] : prove) {
            SCOPED_TRACE(QStringLiteral("%1 seme %2 ritardo %3us passo %4")
                             .arg(QString::fromLatin1(op)).arg(seme).arg(ritardo).arg(passo).toStdString());
            svuota();
            prepara();
            const bool ucciso = esegui(op, ritardo, passo);
            if (passo > 0) {
                EXPECT_TRUE(ucciso) << "killed while moving into place";
            }
            if (primaDelRecupero)
                primaDelRecupero();
            recupera();
            (verifica(false) ? tutto : nulla) += 1;
            // A retry ends with the complete set.
            ui.clear();
            esegui(op, -1);
            EXPECT_TRUE(verifica(true));
        }
        EXPECT_GT(nulla, 0) << "some kills landed before the run was finished";
        EXPECT_GT(tutto, 0) << "some kills were finished by the recovery";
    }
};

TEST_F(Uccisione, NuovaAzienda)
{
    const QStringList tutti = archiviAnno("2002", "AB") + archiviAzienda("AB");
    prova(
        "azienda", [&] { registro(); },
        [&](bool finito) {
            const auto slot = leggiTutti<RecAzienda>(nome("dataz"));
            EXPECT_EQ(slot.size(), 380u);
            if (slot.size() != 380u)
                return false;
            const bool registrata = slot.at("AB").ragionesociale == "Uccisa S.r.l.";
            const int n = presenti(tutti);
            if (!registrata) {
                EXPECT_FALSE(finito) << "a retry registers the company";
                EXPECT_EQ(n, 0) << "no trace";
                EXPECT_EQ(slot.at("AB").usato, 0);
                return false;
            }
            EXPECT_EQ(n, 26) << "a registered company has all its archives";
            EXPECT_EQ(slot.at("AB").usato, 1);
            EXPECT_EQ(leggiTutti<RecPianoConti>(nome("pc", "2002", "AB")).size(), 22u);
            EXPECT_EQ(leggiTutti<RecProgressivi>(nome("pr", "2002", "AB")).size(), 71u);
            EXPECT_EQ(leggiTutti<RecCt>(nome("ct", "2002", "AB")).size(), 1u);
            EXPECT_EQ(slot.at("AC").ragionesociale, "") << "one slot only";
            return true;
        });
}

TEST_F(Uccisione, DuePostazioniInsieme)
{
    registro();
    // Different names at the same moment: two slots.
    auto a = avvia("azienda", 0, "Prima S.r.l.");
    auto b = avvia("azienda", 0, "Seconda S.r.l.");
    EXPECT_EQ(a->wait(), 0);
    EXPECT_EQ(b->wait(), 0);
    auto slot = leggiTutti<RecAzienda>(nome("dataz"));
    QStringList nomi{slot.at("AB").ragionesociale, slot.at("AC").ragionesociale};
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{"Prima S.r.l.", "Seconda S.r.l."}));
    EXPECT_EQ(presenti(archiviAnno("2002", "AB") + archiviAnno("2002", "AC")), 44);

    // The same name at the same moment: one company.
    a = avvia("azienda", 0, "Terza S.r.l.");
    b = avvia("azienda", 0, "Terza S.r.l.");
    EXPECT_EQ(a->wait() + b->wait(), 1) << "one creates it, the other is refused";
    slot = leggiTutti<RecAzienda>(nome("dataz"));
    EXPECT_EQ(slot.at("AD").ragionesociale, "Terza S.r.l.");
    EXPECT_EQ(slot.at("AE").ragionesociale, "");
    EXPECT_FALSE(vmxExists(nome("ct", "2002", "AE")));
}

TEST_F(Uccisione, NuovoAnno)
{
    const QStringList nuovi = archiviAnno("2003", "AB");
    prova(
        "anno",
        [&] {
            registro({{"AB", inUso("Esempio S.r.l.")}});
            ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2002"), 0);
            Unit unit;
            for (int i = 51; i < 251; ++i) {
                RecPianoConti c;
                c.descrizione = QStringLiteral("Conto %1").arg(i);
                c.natura = "p";
                c.saldo = i;
                ASSERT_EQ(scrivi(nome("pc", "2002", "AB"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), c), 0);
            }
            ASSERT_EQ(unit.commit(), 0);
        },
        [&](bool finito) {
            const int n = presenti(nuovi);
            if (n == 0) {
                EXPECT_FALSE(finito);
                return false;
            }
            EXPECT_EQ(n, 22) << "all or nothing";
            const auto pc = leggiTutti<RecPianoConti>(nome("pc", "2003", "AB"));
            EXPECT_EQ(pc.size(), 222u);
            if (pc.count("00250")) {
                EXPECT_EQ(pc.at("00250").saldoiniziale, 250);
            }
            EXPECT_EQ(leggiTutti<RecProgressivi>(nome("pr", "2003", "AB")).size(), 70u);
            EXPECT_EQ(leggiTutti<RecPianoConti>(nome("pc", "2002", "AB")).size(), 222u) << "the working year stays";
            return true;
        });
}

TEST_F(Uccisione, PrimaInstallazione)
{
    prova(
        "installa", [] {},
        [&](bool finito) {
            if (!registroPresente(cartella)) {
                EXPECT_FALSE(finito);
                EXPECT_EQ(files(), QStringList{}) << "no trace";
                return false;
            }
            EXPECT_EQ(leggiTutti<RecAzienda>(nome("dataz")).size(), 380u);
            EXPECT_EQ(leggiTutti<RecCodiciIva>(nome("civa")).size(), 25u);
            EXPECT_EQ(leggiTutti<RecParametri>(nome("param")).size(), 1u);
            EXPECT_EQ(presenti(archiviAnno("2024", "AB") + archiviAnno("2024", "AC")), 44);
            EXPECT_TRUE(QFile::exists(cartella + "www"));
            return true;
        });
}

// A deletion killed at any moment: the year is listed whole or no longer
// listed; after the next start none of its archives is left and a new year
// of that number opens. The company and its other year stay.
TEST_F(Uccisione, CancellazioneAnno)
{
    nomeFiglio = QStringLiteral("Esempio S.r.l.");
    const QStringList anno = archiviAnno("2003", "AB");
    const QStringList resto = archiviAnno("2002", "AB") + archiviAzienda("AB");
    primaDelRecupero = [&] {
        if (anniAzienda(cartella, "AB").contains("2003")) {
            EXPECT_EQ(presenti(anno), 22) << "a listed year is whole";
        }
        EXPECT_EQ(presenti(resto), 26);
    };
    prova(
        "cancella2003",
        [&] {
            registro({{"AB", inUso("Esempio S.r.l.")}});
            ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2002"), 0);
            for (const QString& f : archiviAnno("2002", "AB"))
                ASSERT_EQ(vmxCopyArchive(cartella + f.chopped(4), cartella + "2003" + f.mid(4).chopped(4)), 0);
            vmxReleaseIdle();
        },
        [&](bool finito) {
            EXPECT_EQ(presenti(resto), 26) << "the company and its other year stay";
            EXPECT_EQ(leggiTutti<RecAzienda>(nome("dataz")).at("AB").attivo, 1);
            if (anniAzienda(cartella, "AB").contains("2003")) {
                EXPECT_FALSE(finito) << "a retry deletes it";
                EXPECT_EQ(presenti(anno), 22);
                return false;
            }
            EXPECT_EQ(presenti(anno), 0) << "nothing of the year left after the next start";
            if (!finito) {
                const RisultatoNuovoAnno r = nuovoAnno(cartella, "AB", "2002", "2003");
                EXPECT_EQ(r.esito, EsitoNuovoAnno::Creato);
                EXPECT_EQ(presenti(anno), 22) << "a new year of that number";
                vmxReleaseIdle();
            }
            return true;
        });
}

// The company's only year: the slot is freed only once no archive of the
// company is left.
TEST_F(Uccisione, CancellazioneUltimoAnno)
{
    nomeFiglio = QStringLiteral("Esempio S.r.l.");
    const QStringList tutti = archiviAnno("2002", "AB") + archiviAzienda("AB");
    auto slot = [&] { return leggiTutti<RecAzienda>(nome("dataz")).at("AB"); };
    primaDelRecupero = [&] {
        if (slot().attivo == 0) {
            EXPECT_EQ(presenti(tutti), 0) << "a freed slot has no archive left";
        }
        if (anniAzienda(cartella, "AB").contains("2002")) {
            EXPECT_EQ(presenti(tutti), 26) << "a listed year is whole";
        }
    };
    prova(
        "cancella2002",
        [&] {
            registro({{"AB", inUso("Esempio S.r.l.")}});
            ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2002"), 0);
            vmxReleaseIdle();
        },
        [&](bool finito) {
            if (anniAzienda(cartella, "AB").contains("2002")) {
                EXPECT_FALSE(finito);
                EXPECT_EQ(presenti(tutti), 26);
                EXPECT_EQ(slot().ragionesociale, "Esempio S.r.l.");
                return false;
            }
            EXPECT_EQ(presenti(tutti), 0);
            EXPECT_EQ(slot().attivo, 0);
            EXPECT_EQ(slot().usato, 1);
            EXPECT_EQ(slot().ragionesociale, "");
            return true;
        });
}

}  // namespace
}  // namespace lumera::test
