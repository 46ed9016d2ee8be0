#include "lire/lifoeuro.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"

#include <QDate>
#include <QFile>
#include <array>
#include <cstdint>
#include <cstdlib>

using namespace lumera;

namespace {

// Layer prices at 1936,27, each by itself: cut to thousandths, half up.
TEST(ConversioneLifo, LayerPrices)
{
    const std::pair<double, double> casi[] = {
        {10000, 5.16}, {1000, 0.52}, {999, 0.52}, {2500, 1.29}, {1, 0}, {-10000, -5.16}, {0, 0},
    };
    for (const auto& [lire, euro] : casi) {
        RecLifo r;
        r.quantitastrato[1] = 1;
        r.prezzostrato[1] = lire;
        ASSERT_TRUE(convertiRecordLifo(r, 1936.27));
        EXPECT_EQ(r.prezzostrato[1], euro) << lire;
    }
}

// The total value by the layer rule, exact; quantities and element 0 kept.
TEST(ConversioneLifo, TheTotalIsTheExactSumOfTheLayers)
{
    RecLifo r;
    r.quantitastrato = {7, 3, 2};
    r.prezzostrato = {99, 10000, 2500};
    r.quantitatotale = 5;
    r.valoretotale = 35000;
    ASSERT_TRUE(convertiRecordLifo(r, 1936.27));
    EXPECT_EQ(r.prezzostrato[1], 5.16);
    EXPECT_EQ(r.prezzostrato[2], 1.29);
    EXPECT_EQ(r.valoretotale, 18.06);  // 15,48 + 2,58: not 18,060000000000002
    EXPECT_EQ(r.quantitastrato[1], 3);
    EXPECT_EQ(r.quantitastrato[2], 2);
    EXPECT_EQ(r.quantitatotale, 5);
    EXPECT_EQ(r.quantitastrato[0], 7);
    EXPECT_EQ(r.prezzostrato[0], 99);
    for (int i = 3; i <= 10; ++i) {
        EXPECT_EQ(r.quantitastrato[size_t(i)], 0);
        EXPECT_EQ(r.prezzostrato[size_t(i)], 0);
    }

    RecLifo mezzo;
    mezzo.quantitastrato[1] = 0.5;
    mezzo.prezzostrato[1] = 10000;
    ASSERT_TRUE(convertiRecordLifo(mezzo, 1936.27));
    EXPECT_EQ(mezzo.valoretotale, 2.58);
}

class LifoInEuro : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"lf"});
        contesto().sessione.fattorecambio = 1936.27;
        const Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, "lf", "2004", c.sessione.codiceazienda, 0), VmxOk);
    }
    void articoli(int n)
    {
        ArchivioAperto lf;
        ASSERT_EQ(lf.apri(nomeArchivio(contesto().sessione.cartelladati, "lf", "2005", "AB")), VmxOk);
        Unit u;
        for (int i = 1; i <= n; ++i) {
            RecLifo r;
            r.quantitastrato[1] = i % 7;
            r.prezzostrato[1] = 1000 * i;
            r.quantitastrato[2] = 1;
            r.prezzostrato[2] = 999;
            r.quantitatotale = i % 7 + 1;
            ASSERT_EQ(VmxPut(lf.h, QString("A%1").arg(i, 5, 10, QChar('0')), r, VmxWrite), VmxOk);
        }
        ASSERT_EQ(u.commit(), 0);
    }
    QByteArray log() const
    {
        QFile f(dir.path() + "/2005AB--.isx");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every record as text, to the last bit of each double.
    std::vector<QString> tutto(const char* anno = "2005")
    {
        std::vector<QString> out;
        ArchivioAperto lf;
        EXPECT_EQ(lf.apri(nomeArchivio(contesto().sessione.cartelladati, "lf", anno, "AB")), VmxOk);
        RecLifo r;
        scorri(lf.h, 0, r, [&](const QString&, const QString& k) {
            QString t = k;
            for (int i = 0; i <= 10; ++i)
                t += QString(" %1/%2").arg(r.quantitastrato[size_t(i)], 0, 'g', 17).arg(r.prezzostrato[size_t(i)], 0, 'g', 17);
            out.push_back(t + QString(" %1 %2").arg(r.quantitatotale, 0, 'g', 17).arg(r.valoretotale, 0, 'g', 17));
            return true;
        });
        return out;
    }
};

TEST_F(LifoInEuro, ConvertsOnceAndRefusesASecondRun)
{
    articoli(20);
    {
        ArchivioAperto prec;
        ASSERT_EQ(prec.apri(nomeArchivio(contesto().sessione.cartelladati, "lf", "2004", "AB")), VmxOk);
        RecLifo r;
        r.prezzostrato[1] = 10000;
        ASSERT_EQ(VmxPut(prec.h, "A00001", r, VmxWrite), VmxOk);
    }
    const auto precedente = tutto("2004");
    EXPECT_EQ(convertiLifoInEuro(), EsitoConversioneLifo::Convertita);
    EXPECT_TRUE(fake->messages().empty());
    const auto dopo = tutto();
    ASSERT_EQ(dopo.size(), 20u);
    EXPECT_EQ(all<RecLifo>("lf").at(0).second.prezzostrato[1], 0.52);  // 1.000 Lire
    EXPECT_TRUE(log().contains("Effettuata conversione Lifo in Euro"));
    EXPECT_EQ(counter("lifoeuro").numero, 1);
    EXPECT_EQ(counter("lifoeuro").data, QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(tutto("2004"), precedente);

    EXPECT_EQ(convertiLifoInEuro(), EsitoConversioneLifo::GiaEffettuata);
    EXPECT_EQ(fake->messages(), std::vector<QString>{"La conversione del Lifo in Euro è già stata effettuata il "
                                                     + QDate::currentDate().toString("dd/MM/yyyy")});
    EXPECT_EQ(fake->events.back().title, "Lumera");
    EXPECT_EQ(fake->events.back().icon, Icon::Exclamation);
    EXPECT_EQ(tutto(), dopo);
}

// A generated archive against a computation of its own in whole numbers:
// prices in half Lire, quantities in halves, some layers empty or negative.
// Each price to thousandths of a Euro cut, then to the cent half up; the
// total the sum of quantity x price; quantities, their total and element 0
// as they were.
TEST_F(LifoInEuro, EveryRecordAsAPlainComputationGivesIt)
{
    struct Atteso {
        QString chiave;
        std::array<double, 11> quantita{}, prezzo{};
        double quantitatotale = 0, valore = 0;
    };
    std::vector<Atteso> attesi;
    std::uint32_t x = 12345;
    auto caso = [&](std::uint32_t n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    {
        ArchivioAperto lf;
        ASSERT_EQ(lf.apri(nomeArchivio(contesto().sessione.cartelladati, "lf", "2005", "AB")), VmxOk);
        Unit u;
        for (int i = 0; i < 60; ++i) {
            RecLifo r;
            Atteso a;
            a.chiave = QString("ART%1").arg(i, 3, 10, QChar('0'));
            std::int64_t mezziCent = 0;  // the total in half cents
            for (int k = 0; k <= 10; ++k) {
                const int mezzeQ = k == 0 || caso(5) == 0 ? 0 : int(caso(40)) + 1;
                std::int64_t mezzeLire = std::int64_t(caso(2000000));
                if (caso(10) == 0)
                    mezzeLire = -mezzeLire;
                r.quantitastrato[size_t(k)] = mezzeQ / 2.0;
                r.prezzostrato[size_t(k)] = double(mezzeLire) / 2;
                a.quantita[size_t(k)] = mezzeQ / 2.0;
                if (k == 0) {  // element 0 is not a layer
                    r.quantitastrato[0] = 3;
                    a.quantita[0] = 3;
                    a.prezzo[0] = r.prezzostrato[0];
                    continue;
                }
                // 1936,27 = 193627/100: thousandths = |half Lire| x 50000 / 193627, cut.
                const std::int64_t millesimi = std::llabs(mezzeLire) * 50000 / 193627;
                std::int64_t cent = millesimi / 10 + (millesimi % 10 >= 5 ? 1 : 0);
                if (mezzeLire < 0)
                    cent = -cent;
                a.prezzo[size_t(k)] = double(cent) / 100;
                mezziCent += mezzeQ * cent;
            }
            r.quantitatotale = 12.5;
            r.valoretotale = 777;
            a.quantitatotale = 12.5;
            a.valore = double(mezziCent) / 200;
            ASSERT_EQ(VmxPut(lf.h, a.chiave, r, VmxWrite), VmxOk);
            attesi.push_back(a);
        }
        ASSERT_EQ(u.commit(), 0);
    }
    ASSERT_EQ(convertiLifoInEuro(), EsitoConversioneLifo::Convertita);
    const auto l = all<RecLifo>("lf");
    ASSERT_EQ(l.size(), attesi.size());
    for (size_t i = 0; i < l.size(); ++i) {
        const RecLifo& r = l[i].second;
        const Atteso& a = attesi[i];
        SCOPED_TRACE(a.chiave.toStdString());
        EXPECT_EQ(l[i].first, a.chiave);
        EXPECT_EQ(r.quantitastrato, a.quantita);
        EXPECT_EQ(r.prezzostrato, a.prezzo);
        EXPECT_EQ(r.quantitatotale, a.quantitatotale);
        EXPECT_EQ(r.valoretotale, a.valore);
    }
}

// The factor at 0 is taken as 1, in the working context too.
TEST_F(LifoInEuro, AFactorOfZeroRoundsOnly)
{
    contesto().sessione.fattorecambio = 0;
    RecLifo r;
    r.quantitastrato[1] = 2;
    r.prezzostrato[1] = 1234.5;
    r.prezzostrato[2] = 10.006;
    put("lf", "A1", r);
    EXPECT_EQ(convertiLifoInEuro(), EsitoConversioneLifo::Convertita);
    const auto l = all<RecLifo>("lf");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].second.prezzostrato[1], 1234.5);
    EXPECT_EQ(l[0].second.prezzostrato[2], 10.01);
    EXPECT_EQ(l[0].second.valoretotale, 2469);
    EXPECT_EQ(contesto().sessione.fattorecambio, 1.0);
}

TEST_F(LifoInEuro, AnEmptyArchiveConvertsNothingAndNotesIt)
{
    EXPECT_EQ(convertiLifoInEuro(), EsitoConversioneLifo::Convertita);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_TRUE(log().contains("Effettuata conversione Lifo in Euro"));
    EXPECT_TRUE(hasCounter("lifoeuro"));
}

// A failed rewrite (any of them, the mark's included) or a failed read
// midway: every record as before, no mark, no note, the failure reported.
TEST_F(LifoInEuro, AFailureConvertsNothing)
{
    articoli(6);
    const auto prima = tutto();
    const int fallite = test::ogniScrittura([&] { fake->clear(); return convertiLifoInEuro(); },
                                            [&](EsitoConversioneLifo e, bool fallita) {
                                                if (!fallita)
                                                    return;
                                                EXPECT_EQ(e, EsitoConversioneLifo::Fallita);
                                                EXPECT_TRUE(bookstest::shown(*fake, "2920"));
                                                EXPECT_EQ(tutto(), prima);
                                                EXPECT_FALSE(hasCounter("lifoeuro"));
                                                EXPECT_FALSE(log().contains("Effettuata conversione"));
                                            });
    EXPECT_EQ(fallite, 7);  // six records and the mark
    EXPECT_TRUE(hasCounter("lifoeuro"));

    // A read failing midway.
    putCounter("lifoeuro", 0);
    {
        ArchivioAperto pr;
        ASSERT_EQ(pr.apri(nomeArchivio(contesto().sessione.cartelladati, "pr", "2005", "AB")), VmxOk);
        ASSERT_EQ(VmxDelete(pr.h, "lifoeuro"), VmxOk);
    }
    const auto convertiti = tutto();
    fake->clear();
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 4 ? int(VmxIoError) : 0; });
    EXPECT_EQ(convertiLifoInEuro(), EsitoConversioneLifo::Fallita);
    testhooks::setHook({});
    EXPECT_TRUE(bookstest::shown(*fake, "2921"));
    EXPECT_EQ(tutto(), convertiti);
    EXPECT_FALSE(hasCounter("lifoeuro"));
}

}  // namespace
