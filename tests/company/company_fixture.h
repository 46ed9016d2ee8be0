#pragma once
// A data folder of its own per test, with helpers to read archives back.

#include "core/catalogue.h"
#include "core/records.h"
#include "company/registry.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/engine/copy_folder.h"
#include "core/engine/textlog.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace lumera::test {

// Every record of an archive by primary key (empty map when it cannot be opened).
template <class R>
std::map<QString, R> leggiTutti(const QString& nome)
{
    std::map<QString, R> out;
    ArchivioAperto a;
    if (a.apri(nome) != 0)
        return out;
    if (VmxBOF(a.h, 0) != 0)
        return out;
    R r;
    QString iv, pk;
    while (VmxGet(a.h, 0, VmxNext, {}, iv, pk, r) == 0)
        out[pk] = r;
    return out;
}

template <class R>
int scrivi(const QString& nome, const QString& chiave, const R& r)
{
    ArchivioAperto a;
    if (int st = a.apri(nome))
        return st;
    return VmxPut(a.h, chiave, r, VmxWrite);
}

class CartellaDati : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + QLatin1Char('/');
        Contesto& c = contesto();
        c.sessione.cartelladati = cartella;
        c.sessione.codiceazienda.clear();
        c.sessione.annolavoro.clear();
        c.sessione.ragionesocialeInUso.clear();
        c.archivi.archivio.fill(0);
        c.sessione.dataoggi = QStringLiteral("15/03/2002");
        // The server run: the folder keeps its archives on the test server.
        if (enginetest::onServer()) {
            ASSERT_TRUE(enginetest::pointAtTestServer(cartella));
        }
    }
    void TearDown() override
    {
        for (VmxHandle& h : contesto().archivi.archivio)
            if (h) {
                VmxClose(h);
                h = 0;
            }
    }

    QString nome(const QString& codice, const QString& anno = {}, const QString& azienda = {}) const
    {
        return nomeArchivio(cartella, codice, anno, azienda);
    }
    // The archives of the folder, wherever it keeps them, and "www" (logs,
    // lock files and the engine's companion files left out).
    QStringList files() const
    {
        std::vector<QString> archivi;
        EXPECT_EQ(vmxListArchives(cartella, archivi), 0);
        QStringList out;
        for (const QString& a : archivi)
            out << a + QStringLiteral(".isd");
        if (QFile::exists(cartella + QStringLiteral("www")))
            out << QStringLiteral("www");
        out.sort();
        return out;
    }
    // The archive files in the folder itself: none when it is on a server.
    QStringList fileIsd() const { return QDir(cartella).entryList({QStringLiteral("*.isd")}, QDir::Files); }
    // The folder's log "--.isx" of a company and year, wherever it is kept.
    QString logAzienda(const QString& anno, const QString& codice) const
    {
        QByteArray voci;
        EXPECT_EQ(vmxReadLog(cartella + anno + codice + QStringLiteral("--.isx"), voci), 0);
        return QString::fromUtf8(voci);
    }
    QStringList cantieri() const
    {
        return QDir(cartella).entryList({QStringLiteral(".cantiere-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A registry whose slots are all never used, except those given in use.
    void registro(const std::map<QString, RecAzienda>& slot = {})
    {
        ASSERT_EQ(ricostruisciRegistro(cartella), 0);
        Unit unit;
        for (const QString& c : {QStringLiteral("AB"), QStringLiteral("AC")})
            ASSERT_EQ(scrivi(nome(QStringLiteral("dataz")), c, RecAzienda{}), 0);
        for (const auto& [codice, r] : slot)
            ASSERT_EQ(scrivi(nome(QStringLiteral("dataz")), codice, r), 0);
        ASSERT_EQ(unit.commit(), 0);
    }
    static RecAzienda inUso(const QString& n)
    {
        RecAzienda r;
        r.ragionesociale = n;
        r.usato = 1;
        r.attivo = 1;
        return r;
    }
    static RecAzienda liberato()
    {
        RecAzienda r;
        r.usato = 1;
        return r;
    }

    ContestoProtetto contestoProtetto;
    QTemporaryDir dir;
    QString cartella;
    FakeUi ui;
};

}  // namespace lumera::test
