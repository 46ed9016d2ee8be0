// The LIFO computation: the layer rules on the worked values, exactly, and
// the run over "ma" in one unit.

#include "warehouse/lifo/calcololifo.h"
#include "warehouse/lifo/datilifo.h"
#include "warehouse/lifo/stampalifo.h"

#include "core/archives.h"
#include "support/ogni_scrittura.h"
#include "warehouse/reports_fixture.h"

#include <QFile>

#include <map>
#include <random>

namespace reporttest {
namespace {

Money m(double v) { return Money::fromDouble(v); }

TEST(CalcolaLifo, TheWorkedValuesExactly)
{
    Righe dieci;
    for (int i = 1; i <= 10; ++i)
        dieci.push_back({10, double(i)});
    Righe dieciDopo;
    for (int i = 2; i <= 10; ++i)
        dieciDopo.push_back({10, double(i)});
    dieciDopo.push_back({40, 12});
    struct Caso {
        const char* what;
        double esistenza, carico, valore;
        std::optional<Righe> precedenti;
        Righe attesi;
        double valoreTotale;
        int posizione;
    };
    const Caso casi[] = {
        {"no previous record", 30, 40, 100, std::nullopt, {{30, 2.5}}, 75, kPosNuovoStrato},
        {"no previous record, no loads", 30, 0, 0, std::nullopt, {{30, 0}}, 0, kPosNuovoStrato},
        {"a rise: a newest layer", 180, 200, 700, Righe{{100, 2}, {50, 3}}, {{100, 2}, {50, 3}, {30, 3.5}}, 455,
         kPosAggiungiStrato},
        {"a fall into layer 2", 120, 200, 700, Righe{{100, 2}, {50, 3}}, {{100, 2}, {20, 3}}, 260, kPosRiduciStrati},
        {"a fall to layer 1 exactly", 100, 200, 700, Righe{{100, 2}, {50, 3}}, {{100, 2}}, 200, kPosRiduciStrati},
        {"a fall into layer 1", 80, 200, 700, Righe{{100, 2}, {50, 3}}, {{80, 2}}, 160, kPosRiduciStrati},
        {"unchanged, whatever the loads", 150, 1, 999, Righe{{100, 2}, {50, 3}}, {{100, 2}, {50, 3}}, 350,
         kPosCopiaStrati},
        {"ten layers and a rise", 130, 1, 12, dieci, dieciDopo, 1020, kPosAggiungiStratoPieno},
        {"a gap is closed, its layers kept", 20, 1, 3, Righe{{10, 1}, {0, 0}, {5, 2}}, {{10, 1}, {5, 2}, {5, 3}}, 35,
         kPosAggiungiStrato},
        {"a gap and a fall", 12, 1, 3, Righe{{10, 1}, {0, 0}, {5, 2}}, {{10, 1}, {2, 2}}, 14, kPosRiduciStrati},
        {"exactness: an equal stock keeps the layers", 0.6, 0, 0, Righe{{0.1, 1}, {0.2, 2}, {0.3, 3}},
         {{0.1, 1}, {0.2, 2}, {0.3, 3}}, 1.4, kPosCopiaStrati},
        {"exactness: a rise of exactly 0,1", 0.7, 200, 700, Righe{{0.1, 1}, {0.2, 2}, {0.3, 3}},
         {{0.1, 1}, {0.2, 2}, {0.3, 3}, {0.1, 3.5}}, 1.75, kPosAggiungiStrato},
        {"loads 3 for 10,00", 5, 3, 10, std::nullopt, {{5, 10.0 / 3.0}}, 16.6667, kPosNuovoStrato},
        {"a previous record of empty layers", 4, 2, 5, Righe{{0, 9}}, {{4, 2.5}}, 10, kPosAggiungiStrato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.what);
        std::optional<StratiLifo> prima;
        if (c.precedenti)
            prima = strati(*c.precedenti);
        // The stock summed in fixed point over two warehouses, as the run does.
        const Money esistenza = m(c.esistenza / 2) + (m(c.esistenza) - m(c.esistenza / 2));
        const StratiCalcolati r = calcolalifo(esistenza, m(c.carico), m(c.valore), prima);
        EXPECT_EQ(r.strati, strati(c.attesi));
        EXPECT_EQ(r.strati.quantitaTotale(), m(c.esistenza));
        EXPECT_EQ(r.strati.valoreTotale(), m(c.valoreTotale));
        EXPECT_EQ(r.posizione, c.posizione);
    }
    // The Part's rule left a total of 20 over 10 @ 1 and 5 @ 3: the layers count.
    StratiLifo parte = strati({{10, 1}, {0, 0}, {0, 0}, {5, 3}});
    const StratiCalcolati r = calcolalifo(m(18), m(1), m(4), parte);
    EXPECT_EQ(r.strati, strati({{10, 1}, {5, 3}, {3, 4}}));
    EXPECT_EQ(r.strati.valoreTotale(), m(37));
    // The stock of 0,25 and 0,35 is exactly 0,6: in doubles it falls below.
    EXPECT_LT(0.25 + 0.35, 0.1 + 0.2 + 0.3);
    EXPECT_EQ(calcolalifo(m(0.25) + m(0.35), Money(), Money(), strati({{0.1, 1}, {0.2, 2}, {0.3, 3}})).posizione,
              kPosCopiaStrati);
    EXPECT_EQ(prezzoCaricoLifo(m(3), m(10)), 10.0 / 3.0);
}

class CalcoloLifo : public ConLifo {
protected:
    void stock(int magazzino, const char* codice, double esistenza, double carico = 0, double valore = 0,
               const char* categoria = "")
    {
        articolo(magazzino, q(codice), [=](RecMagazzino& r) {
            r.esistenza = esistenza;
            r.carico = carico;
            r.valorecarico = valore;
            r.categoria = q(categoria);
        });
    }
    static bool uguali(const std::map<QString, RecLifo>& a, const std::map<QString, RecLifo>& b)
    {
        if (a.size() != b.size())
            return false;
        for (const auto& [k, r] : a)
            if (!b.count(k) || !RecLifo::type().equal(r, b.at(k)))
                return false;
        return true;
    }
};

TEST_F(CalcoloLifo, TheRunWithoutAPreviousYear)
{
    stock(1, "A", 20, 30, 75);
    stock(2, "A", 10, 10, 25);
    stock(1, "B", 5, 3, 10);
    stock(3, "Z", 1, 0, 0, "**********");  // the last code, another warehouse
    stock(1, "N", 5);
    stock(2, "N", -5);  // no stock over all warehouses
    scriviLifo(nomeCorrente(), q("N"), recordLifo(strati({{7, 7}})));
    ASSERT_FALSE(vmxExists(nomeLifoPrecedente()));
    const EsitoCalcoloLifo e = calcolaLifoAnno();
    EXPECT_EQ(e.stato, VmxOk);
    EXPECT_EQ(e.scritti, 3);
    EXPECT_EQ(e.svuotati, 1);
    EXPECT_EQ(fake->messages().size(), 0u);
    const auto r = lifo(nomeCorrente());
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(stratiDi(r.at(q("A"))), strati({{30, 2.5}}));
    EXPECT_EQ(r.at(q("A")).valoretotale, 75);
    EXPECT_EQ(r.at(q("B")).prezzostrato[1], 10.0 / 3.0);
    EXPECT_EQ(r.at(q("B")).valoretotale, 16.6667);
    EXPECT_EQ(stratiDi(r.at(q("Z"))), strati({{1, 0}}));
    EXPECT_EQ(r.at(q("N")).quantitatotale, 0);
    EXPECT_EQ(stratiDi(r.at(q("N"))), StratiLifo());

    // LIFO3 prints B's total at two decimals and skips N.
    stampaLifoInUso(QString(), false);
    const QStringList righe = uscita.righeStampate();
    EXPECT_TRUE(righe.contains(b(82) + q("      16,67")));
    for (const QString& l : righe)
        EXPECT_FALSE(l.startsWith(q("N ")));

    // Again on the same data: the same records.
    const auto prima = lifo(nomeCorrente());
    EXPECT_EQ(calcolaLifoAnno().stato, VmxOk);
    EXPECT_TRUE(uguali(prima, lifo(nomeCorrente())));
}

TEST_F(CalcoloLifo, FromLastYearsLayers)
{
    ASSERT_EQ(assicuraLifoPrecedente(), VmxOk);
    scriviLifo(nomeLifoPrecedente(), q("A"), recordLifo(strati({{100, 2}, {50, 3}})));
    stock(1, "A", 100, 100, 350);
    stock(2, "A", 80, 100, 350);
    stock(1, "C", 4, 2, 5);  // no record last year
    EXPECT_EQ(calcolaLifoAnno().stato, VmxOk);
    const auto r = lifo(nomeCorrente());
    EXPECT_EQ(stratiDi(r.at(q("A"))), strati({{100, 2}, {50, 3}, {30, 3.5}}));
    EXPECT_EQ(r.at(q("A")).valoretotale, 455);
    EXPECT_EQ(stratiDi(r.at(q("C"))), strati({{4, 2.5}}));
}

// A generated year against a plain computation: the stock summed per code
// over the warehouses, last year's layers and the rule give each record; an
// article without stock keeps no layers; the print's data pass gives the
// warehouse-01 articles of the selection with layers, and their values.
TEST_F(CalcoloLifo, AGeneratedYearMatchesAPlainComputation)
{
    std::mt19937 caso(126);
    auto tra = [&](int da, int a) { return da + int(caso() % unsigned(a - da + 1)); };
    auto stratiACaso = [&] {
        StratiLifo s;
        const int n = tra(0, kStratiLifo);
        for (int k = 1; k <= n; ++k)
            if (tra(0, 6) > 0)  // now and then an empty layer between
                s.strato[size_t(k)] = {Money::fromCents(tra(1, 4000)), tra(1, 99999) / 100.0};
        return s;
    };
    const char* categorie[] = {"VITI", "viti", "DADI", "**********", ""};
    struct Somme {
        Money esistenza, carico, valore;
    };
    std::map<QString, Somme> somme;
    std::map<QString, QString> categoria01;  // the warehouse-01 articles
    std::map<QString, StratiLifo> precedenti;
    std::map<QString, RecLifo> correnti;
    ASSERT_EQ(assicuraLifoPrecedente(), VmxOk);
    for (int i = 0; i < 120; ++i) {
        const QString codice = QStringLiteral("L%1").arg(tra(0, 999), 3, 10, QLatin1Char('0')) + QString::number(i);
        const char* categoria = categorie[tra(0, 4)];
        for (int magazzino = 1; magazzino <= 3; ++magazzino) {
            if (magazzino > 1 && tra(0, 2) == 0)
                continue;
            const Money e = Money::fromCents(tra(-2000, 6000) / 50 * 50), c = Money::fromCents(tra(0, 9000)),
                        v = Money::fromCents(tra(0, 90000));
            stock(magazzino, codice.toUtf8().constData(), e.toDouble(), c.toDouble(), v.toDouble(), categoria);
            somme[codice].esistenza += e;
            somme[codice].carico += c;
            somme[codice].valore += v;
            if (magazzino == 1)
                categoria01[codice] = q(categoria);
        }
        if (tra(0, 2) > 0) {
            precedenti[codice] = stratiACaso();
            scriviLifo(nomeLifoPrecedente(), codice, recordLifo(precedenti[codice]));
        }
        if (tra(0, 1) == 0) {
            correnti[codice] = recordLifo(stratiACaso());
            scriviLifo(nomeCorrente(), codice, correnti[codice]);
        }
    }
    // A record of a code no warehouse holds stays as it is.
    correnti[q("ZZ")] = recordLifo(strati({{3, 4}}));
    scriviLifo(nomeCorrente(), q("ZZ"), correnti[q("ZZ")]);

    std::map<QString, RecLifo> attesi = correnti;
    int conStock = 0, svuotati = 0;
    for (const auto& [codice, t] : somme) {
        if (t.esistenza > Money()) {
            std::optional<StratiLifo> prima;
            if (precedenti.count(codice))
                prima = precedenti[codice];
            attesi[codice] = recordLifo(calcolalifo(t.esistenza, t.carico, t.valore, prima).strati);
            ++conStock;
        } else if (attesi.count(codice)) {
            svuotati += RecLifo::type().equal(attesi[codice], RecLifo()) ? 0 : 1;
            attesi[codice] = RecLifo();
        }
    }
    ASSERT_GT(svuotati, 0);
    const EsitoCalcoloLifo e = calcolaLifoAnno();
    EXPECT_EQ(e.stato, VmxOk);
    EXPECT_EQ(e.scritti, conStock);
    EXPECT_EQ(e.svuotati, svuotati);
    const auto letti = lifo(nomeCorrente());
    EXPECT_TRUE(uguali(letti, attesi));
    for (const auto& [codice, r] : attesi)
        EXPECT_TRUE(letti.count(codice) && RecLifo::type().equal(letti.at(codice), r)) << codice.toStdString();

    // Again: nothing to empty, the same records.
    const EsitoCalcoloLifo ancora = calcolaLifoAnno();
    EXPECT_EQ(ancora.scritti, conStock);
    EXPECT_EQ(ancora.svuotati, 0);
    EXPECT_TRUE(uguali(lifo(nomeCorrente()), attesi));

    // The print's data pass, whole and for one category.
    for (const QString& scelta : {QString(), q("viti")}) {
        std::vector<QString> codici;
        Money totale;
        for (const auto& [codice, r] : attesi) {
            const auto a = categoria01.find(codice);
            if (a == categoria01.end() || a->second == q("**********") || r.quantitatotale == 0
                || (!scelta.isEmpty() && a->second.toUpper() != scelta.toUpper()))
                continue;
            codici.push_back(codice);
            totale += stratiDi(r).valoreTotale();
        }
        std::vector<QString> stampati;
        Money stampato;
        ArchivioAperto lf, ma;
        ASSERT_EQ(lf.apri(nomeCorrente()), VmxOk);
        ASSERT_TRUE(apriMagazzinoPerLista(ma));
        ErroreLetturaLifo errore;
        EXPECT_EQ(scorriLifo(scelta, lf.h, ma.h, [&](const ArticoloLifo& a) {
            stampati.push_back(a.codice);
            stampato += valoreArticoloLifo(a);
            EXPECT_EQ(a.descrizione, q("Articolo ") + a.codice);
            EXPECT_EQ(a.strati, stratiDi(attesi[a.codice]));
        }, errore), VmxNotFound);
        EXPECT_EQ(stampati, codici) << scelta.toStdString();
        EXPECT_EQ(stampato, totale) << scelta.toStdString();
        EXPECT_FALSE(codici.empty());
    }
}

TEST_F(CalcoloLifo, AnEmptyArchiveWritesNothing)
{
    EXPECT_EQ(calcolaLifoAnno().stato, VmxOk);
    EXPECT_TRUE(lifo(nomeCorrente()).empty());
}

TEST_F(CalcoloLifo, AForeignPreviousYearsFileStopsTheRun)
{
    stock(1, "A", 1);
    const QString file = vmxFileName(nomeLifoPrecedente());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("niente");
    f.close();
    const EsitoCalcoloLifo e = calcolaLifoAnno();
    EXPECT_NE(e.stato, VmxOk);
    EXPECT_TRUE(bookstest::shown(*fake, q("apertura file")));
    EXPECT_TRUE(bookstest::shown(*fake, q("lifo")));
    EXPECT_TRUE(lifo(nomeCorrente()).empty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("niente"));
}

TEST_F(CalcoloLifo, AFailedWriteLeavesTheYearAsItWas)
{
    for (int i = 0; i < 6; ++i)
        stock(1, QString::asprintf("A%d", i).toUtf8().constData(), i + 1, 1, 2);
    scriviLifo(nomeCorrente(), q("A0"), recordLifo(strati({{9, 9}})));
    const auto prima = lifo(nomeCorrente());
    const int fallite = test::ogniScrittura([&] { return calcolaLifoAnno(); },
                                            [&](const EsitoCalcoloLifo& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_NE(e.stato, VmxOk);
                                                EXPECT_TRUE(uguali(prima, lifo(nomeCorrente())));
                                                EXPECT_FALSE(fake->messages().empty());
                                                fake->clear();
                                            });
    EXPECT_EQ(fallite, 6);
}

TEST_F(CalcoloLifo, AFailedReadOfMaWritesNothing)
{
    stock(1, "A", 1);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    const EsitoCalcoloLifo e = calcolaLifoAnno();
    testhooks::setHook(nullptr);
    EXPECT_NE(e.stato, VmxOk);
    EXPECT_TRUE(lifo(nomeCorrente()).empty());
    EXPECT_FALSE(fake->messages().empty());
}

// The child's side: "Modifica dati Lifo" of "A" on another workstation.
// Arguments: data folder.
int modificaNelFiglio(const enginetest::Args& a)
{
    return bookstest::altraPostazione(a, [] {
        contesto().sessione.codicemagazzino = QStringLiteral("01");
        StratiLifo s;
        s.strato[1] = {Money::fromUnits(7), 7};
        return registraLifo(AnnoLifo::Corrente, QStringLiteral("A"), s).stato;
    });
}
const enginetest::ChildRole modificaFiglio("modificadurantecalcololifo", modificaNelFiglio);

TEST_F(CalcoloLifo, AChangeOnAnotherWorkstationWaitsForTheRun)
{
    stock(1, "A", 3, 1, 2);
    stock(1, "B", 4, 1, 2);
    enginetest::Child altro("modificadurantecalcololifo", {contesto().sessione.cartelladati.toStdString()});
    bookstest::attesaDellAltraPostazione(altro, [&](const std::function<void()>& via) {
        const EsitoCalcoloLifo e = calcolaLifoAnno([&](int fatti, int) {
            if (fatti == 1)
                via();
        });
        EXPECT_EQ(e.stato, VmxOk);
    });
    EXPECT_EQ(stratiDi(lifo(nomeCorrente()).at(q("A"))), strati({{7, 7}}));
    EXPECT_EQ(lifo(nomeCorrente()).at(q("B")).quantitatotale, 4);
}

}  // namespace
}  // namespace reporttest
