#pragma once
// A newly created company (the 22 predefined entries, counter "conto" at 50,
// an empty "ff") in a temporary data folder, with "pc" and "pr" open as the
// company choice leaves them. Header only: the headless and the window tests
// of the chart both use it.

#include "company/newcompany.h"
#include "company/parameters.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/keys.h"
#include "core/records.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace charttest {

using namespace lumera;

class NuovoPiano : public ::testing::Test {
protected:
    // The company is created once per test program and its chart archives
    // copied for every test: creating all its archives takes a while.
    static bool copiaModello(const QString& cartella)
    {
        static QTemporaryDir modello;
        static bool pronto = [] {
            const QString m = modello.path() + QLatin1Char('/');
            if (creaArchiviAzienda(m, QStringLiteral("AB"), QStringLiteral("2005")) != 0)
                return false;
            for (const char* a : kArchiviCopiati)
                vmxCheckpoint(m + QStringLiteral("2005AB") + QLatin1String(a));
            vmxReleaseIdle();
            return true;
        }();
        if (!pronto)
            return false;
        for (const char* a : kArchiviCopiati) {
            const QString nome = QStringLiteral("2005AB") + QLatin1String(a);
            if (!QFile::copy(vmxFileName(modello.path() + QLatin1Char('/') + nome), vmxFileName(cartella + nome)))
                return false;
        }
        return true;
    }
    static constexpr const char* kArchiviCopiati[] = {"pc", "pr", "ff"};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        salvatiParametri = parametri();
        Contesto& c = contesto();
        c = Contesto{};
        c.sessione.cartelladati = dir.path() + QLatin1Char('/');
        c.sessione.annolavoro = QStringLiteral("2005");
        c.sessione.codiceazienda = QStringLiteral("AB");
        c.sessione.dataoggi = QStringLiteral("15/03/2005");
        c.sessione.ragionesocialeInUso = QStringLiteral("Rossi Mario S.r.l.");
        c.sessione.impostaNomiMesi();
        ASSERT_TRUE(copiaModello(c.sessione.cartelladati));
        apriarchivio(QStringLiteral("pc"));
        ASSERT_EQ(c.archivi.statoarchivio, VmxOk);
        apriarchivio(QStringLiteral("pr"));
        ASSERT_EQ(c.archivi.statoarchivio, VmxOk);
        parametri().maxdescrizioni = 50;
        parametri().descrizioniprecedenti = 1;
        fake->clear();
    }

    void TearDown() override
    {
        chiudiarchivio(QStringLiteral("pc"));
        chiudiarchivio(QStringLiteral("pr"));
        parametri() = salvatiParametri;
    }

    VmxHandle pc() const { return contesto().archivi.archivio[kArchivioPc]; }

    // Writes an entry straight into "pc" by the chart's rules.
    RecPianoConti scriviVoce(const QString& chiave, const QString& tipo, const QString& descrizione,
                             const QString& mastro = {}, const QString& conto = {}, const QString& natura = QStringLiteral("p"),
                             const QString& citta = {})
    {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = descrizione;
        r.mastro = mastro;
        r.conto = conto;
        r.natura = natura;
        r.citta = citta;
        impostaChiaviConto(r, chiave);
        EXPECT_EQ(VmxPut(pc(), chiave, r, VmxWrite), VmxOk) << qPrintable(chiave);
        return r;
    }

    RecPianoConti voce(const QString& chiave)
    {
        RecPianoConti r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(pc(), 0, VmxFind, chiave, iv, pk, r), VmxOk) << qPrintable(chiave);
        return r;
    }

    bool esiste(const QString& chiave)
    {
        RecPianoConti r;
        QString iv, pk;
        return VmxGet(pc(), 0, VmxFind, chiave, iv, pk, r) == VmxOk;
    }

    int contatoreConti()
    {
        RecProgressivi r;
        QString iv, pk;
        EXPECT_EQ(VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, QStringLiteral("conto"), iv, pk, r), VmxOk);
        return r.numero;
    }

    void impostaContatoreConti(int n)
    {
        RecProgressivi r;
        r.numero = n;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPr], QStringLiteral("conto"), r, VmxWrite), VmxOk);
    }

    QString nomeFf() const
    {
        const Contesto& c = contesto();
        return nomeArchivio(c.sessione.cartelladati, QStringLiteral("ff"), c.sessione.annolavoro, c.sessione.codiceazienda);
    }

    void scriviUsato(const QString& chiave, double utilizzi)
    {
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(nomeFf(), 0, 3, h, passwordArchivi()), VmxOk);
        RecFileFf f;
        f.utilizzi = utilizzi;
        EXPECT_EQ(VmxPut(h, chiave, f, VmxWrite), VmxOk);
        VmxClose(h);
    }

    // Every record of "ff": key and count, in key order.
    std::vector<std::pair<QString, double>> usati()
    {
        std::vector<std::pair<QString, double>> out;
        VmxHandle h = 0;
        EXPECT_EQ(VmxOpen(nomeFf(), 0, 3, h, passwordArchivi()), VmxOk);
        RecFileFf f;
        QString iv, pk;
        while (VmxGet(h, 0, VmxNext, QString(), iv, pk, f) == VmxOk)
            out.emplace_back(pk, f.utilizzi);
        VmxClose(h);
        return out;
    }

    // The company-year operations log.
    QString log() const
    {
        const Contesto& c = contesto();
        QFile f(c.sessione.cartelladati + c.sessione.annolavoro + c.sessione.codiceazienda + QStringLiteral("--.isx"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    bool mostrato(const QString& testo) const
    {
        for (const QString& m : fake->messages())
            if (m.contains(testo))
                return true;
        return false;
    }

    test::ContestoProtetto contestoProtetto;
    std::unique_ptr<test::FakeUi> fake = std::make_unique<test::FakeUi>();
    QTemporaryDir dir;
    RecParametri salvatiParametri;
};

}  // namespace charttest
