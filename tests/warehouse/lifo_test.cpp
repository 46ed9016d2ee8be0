// The LIFO layers: the layer rule, the previous year's file, the lookup and
// "&Registra" of LIFO4 and LIFO2, and the print LIFO3.

#include "warehouse/lifo/datilifo.h"
#include "warehouse/lifo/stampalifo.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "warehouse/reports_fixture.h"

#include <QFile>
#include <QRegularExpression>

namespace reporttest {
namespace {

Money m(double v) { return Money::fromDouble(v); }

TEST(StratiLifo, TheLayerRule)
{
    const RecLifo r = recordLifo(strati({{10, 2.5}, {5, 3}}));
    EXPECT_EQ(r.quantitatotale, 15);
    EXPECT_EQ(r.valoretotale, 40);
    EXPECT_EQ(r.quantitastrato[1], 10);
    EXPECT_EQ(r.prezzostrato[2], 3);
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(r.quantitastrato[size_t(i)], 0) << i;
    EXPECT_EQ(r.quantitastrato[0], 0);

    // A row left empty between two: a zero layer in its place.
    const RecLifo g = recordLifo(strati({{10, 1}, {0, 0}, {5, 2}}));
    EXPECT_EQ(g.quantitastrato[2], 0);
    EXPECT_EQ(g.quantitastrato[3], 5);
    EXPECT_EQ(g.valoretotale, 20);

    // The price the computation stores: the double nearest 10/3.
    const Strato s{m(3), 10.0 / 3.0};
    EXPECT_EQ(valoreStrato(s), Money::fromUnits(10));
    StratiLifo t = strati({{3, 10.0 / 3.0}, {0.1, 0.1}, {7, 1.15}});
    const RecLifo rt = recordLifo(t);
    ArticoloLifo a{q("A"), q("B"), q("PZ"), t.quantitaTotale(), stratiDi(rt)};
    EXPECT_EQ(m(rt.valoretotale), valoreArticoloLifo(a));
    EXPECT_EQ(stratiDi(rt), t);
}

class Lifo : public ConLifo {
protected:
    void SetUp() override
    {
        ConLifo::SetUp();
        articolo(1, q("A1"), [](RecMagazzino& r) {
            r.descrizione = q("Vite");
            r.unitamisura = q("PZ");
            r.categoria = q("ABC");
        });
    }
};

TEST_F(Lifo, ThePreviousYearsFileIsCreatedOnlyWhenAbsent)
{
    EXPECT_EQ(annoPrecedente(), q("2004"));
    EXPECT_TRUE(nomeLifoPrecedente().endsWith(q("2004ABlf")));
    EXPECT_TRUE(nomeCorrente().endsWith(q("2005ABlf")));
    ASSERT_FALSE(vmxExists(nomeLifoPrecedente()));
    EXPECT_EQ(assicuraLifoPrecedente(), VmxOk);
    ASSERT_TRUE(vmxExists(nomeLifoPrecedente()));
    EXPECT_TRUE(lifo(nomeLifoPrecedente()).empty());
    scriviLifo(nomeLifoPrecedente(), q("A1"), recordLifo(strati({{1, 1}})));
    EXPECT_EQ(assicuraLifoPrecedente(), VmxOk);
    EXPECT_EQ(lifo(nomeLifoPrecedente()).size(), 1u);
    EXPECT_EQ(fake->messages().size(), 0u);
}

TEST_F(Lifo, AForeignPreviousYearsFileIsLeftAlone)
{
    const QString file = vmxFileName(nomeLifoPrecedente());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray contenuto("questo non è un archivio\n", 26);
    f.write(contenuto);
    f.close();
    EXPECT_NE(assicuraLifoPrecedente(), VmxOk);
    EXPECT_TRUE(bookstest::shown(*fake, q("2375")));
    EXPECT_TRUE(bookstest::shown(*fake, q("lifo")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), contenuto);
}

TEST_F(Lifo, EachWindowItsYear)
{
    ASSERT_EQ(assicuraLifoPrecedente(), VmxOk);
    EXPECT_TRUE(registraLifo(AnnoLifo::Precedente, q("A1"), strati({{10, 2.5}, {5, 3}})).fatto());
    const auto precedente = lifo(nomeLifoPrecedente());
    ASSERT_EQ(precedente.size(), 1u);
    EXPECT_EQ(precedente.at(q("A1")).valoretotale, 40);
    EXPECT_TRUE(lifo(nomeCorrente()).empty());

    EXPECT_TRUE(registraLifo(AnnoLifo::Corrente, q("A1"), strati({{1, 7}})).fatto());
    EXPECT_EQ(lifo(nomeCorrente()).at(q("A1")).valoretotale, 7);

    LetturaLifo l = cercaLifo(AnnoLifo::Precedente, q("A1"));
    ASSERT_TRUE(l.articoloTrovato());
    EXPECT_EQ(l.articolo.descrizione, q("Vite"));
    ASSERT_TRUE(l.conRecord);
    EXPECT_EQ(l.lifo.quantitatotale, 15);
    l = cercaLifo(AnnoLifo::Corrente, q("A1"));
    ASSERT_TRUE(l.conRecord);
    EXPECT_EQ(l.lifo.quantitatotale, 1);

    // An article without layers: found, no record, nothing said.
    articolo(1, q("A2"));
    l = cercaLifo(AnnoLifo::Corrente, q("A2"));
    EXPECT_TRUE(l.articoloTrovato());
    EXPECT_FALSE(l.conRecord);
    EXPECT_EQ(fake->messages().size(), 0u);
}

TEST_F(Lifo, RegistraRefusesAnEmptyOrUnknownCode)
{
    articolo(2, q("B2"));  // only in another warehouse
    for (const char* codice : {"", "ZZ", "B2", "a1"}) {
        const LetturaLifo l = cercaLifo(AnnoLifo::Corrente, q(codice));
        EXPECT_FALSE(l.articoloTrovato()) << codice;
        const EsitoRegistrazioneLifo e = registraLifo(AnnoLifo::Corrente, q(codice), strati({{1, 1}}));
        EXPECT_EQ(e.esito, EsitoRegistrazioneLifo::Rifiutato) << codice;
    }
    EXPECT_TRUE(lifo(nomeCorrente()).empty());
    EXPECT_EQ(fake->messages().size(), 0u);
}

TEST_F(Lifo, AFailedWriteWritesNothing)
{
    scriviLifo(nomeCorrente(), q("A1"), recordLifo(strati({{1, 1}})));
    testhooks::setHook([](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0;
    });
    const EsitoRegistrazioneLifo e = registraLifo(AnnoLifo::Corrente, q("A1"), strati({{9, 9}}));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoRegistrazioneLifo::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("2355")));
    EXPECT_EQ(lifo(nomeCorrente()).at(q("A1")).quantitatotale, 1);
}

class StampaLifo : public Lifo {
protected:
    EsitoStampaLifo stampa(const char* categoria = "", bool anteprima = false)
    {
        return stampaLifoInUso(q(categoria), anteprima);
    }
    void lifoDi(const char* codice, const Righe& righe, double totale = -1)
    {
        RecLifo r = recordLifo(strati(righe));
        if (totale >= 0 || totale < -1)
            r.quantitatotale = totale;
        scriviLifo(nomeCorrente(), q(codice), r);
    }
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.mid(5, r.size() - 7);
    }
    QString titolo(int pagina) const
    {
        return q("Data: ") + oggi() + b(18) + q("MAGAZZINO LIFO 2005") + b(30) + q("Pag. ") + QString::number(pagina);
    }
};

TEST_F(StampaLifo, TheArticlesLinesFromItsLayers)
{
    RecLifo r = recordLifo(strati({{100, 2}, {50, 3}}));
    r.valoretotale = 999;  // unused: the values come from the layers
    scriviLifo(nomeCorrente(), q("A1"), r);
    const EsitoStampaLifo e = stampa();
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    const QStringList atteso{
        q("A1            Vite                           PZ      150,00      100,00        2,00    200,00"),
        b(59) + q("       50,00        3,00    150,00"),
        b(83) + q("----------"),
        b(82) + q("     350,00"),
        QString(),
    };
    EXPECT_EQ(corpo(), atteso);
    EXPECT_EQ(atteso[0].size(), 93);
    EXPECT_EQ(righe().last(), q("Valore totale:350,00"));
    EXPECT_EQ(righe()[righe().size() - 2], QString(93, QChar(0x00AF)));
    EXPECT_EQ(e.totale, Money::fromUnits(350));
}

TEST_F(StampaLifo, WhatIsLeftOut)
{
    for (const char* c : {"B0", "B1", "B2", "B3", "B4", "B5"})
        articolo(1, q(c), [](RecMagazzino& r) { r.categoria = q("ABC"); });
    articolo(2, q("C9"), [](RecMagazzino& r) { r.categoria = q("ABC"); });  // not in warehouse 01
    articolo(1, q("D1"), [](RecMagazzino& r) { r.categoria = q("**********"); });
    articolo(1, q("D2"), [](RecMagazzino& r) { r.categoria = q("XYZ"); });
    lifoDi("B0", {{1, 1}}, 0);            // total quantity 0
    lifoDi("B1", {{-5, 2}});              // negative: printed
    lifoDi("B2", {{0, 0}, {4, 2}});       // layer 1 empty
    lifoDi("B3", {{1, 1}, {0, 0}, {2, 2}});  // a gap: no line
    lifoDi("C9", {{1, 1}});
    lifoDi("D1", {{1, 1}});
    lifoDi("D2", {{1, 1}});
    lifoDi("B4", {{1, 12345678}});        // a value wider than its column: whole

    stampa("abc");
    const QStringList r = corpo();
    QStringList primi;
    for (const QString& l : r)
        if (!l.isEmpty() && l[0] != u' ')
            primi << l.left(2);
    EXPECT_EQ(primi, (QStringList{q("B1"), q("B2"), q("B3"), q("B4")}));
    EXPECT_TRUE(r.contains(sx(q("B1"), 14) + sx(q("Articolo B1"), 31) + b(2) + dx(q("-5,00"), 12) + dx(q("-5,00"), 12)
                           + dx(q("2,00"), 12) + dx(q("-10,00"), 10)));
    EXPECT_TRUE(r.contains(sx(q("B2"), 14) + sx(q("Articolo B2"), 31) + b(2) + dx(q("4,00"), 12) + dx(q("0,00"), 12)
                           + dx(q("0,00"), 12) + dx(q("0,00"), 10)));
    EXPECT_TRUE(r.contains(b(59) + dx(q("4,00"), 12) + dx(q("2,00"), 12) + dx(q("8,00"), 10)));
    EXPECT_TRUE(r.contains(b(59) + dx(q("2,00"), 12) + dx(q("2,00"), 12) + dx(q("4,00"), 10)));
    // B3: its first line, one layer line, the three closing lines.
    const int b3 = int(r.indexOf(QRegularExpression(q("^B3 "))));
    EXPECT_EQ(r[b3 + 2], b(83) + q("----------"));
    EXPECT_TRUE(r.contains(sx(q("B4"), 14) + sx(q("Articolo B4"), 31) + b(2) + dx(q("1,00"), 12) + dx(q("1,00"), 12)
                           + dx(q("12345678,00"), 12) + q(" 12345678,00")));  // whole, a blank before it

    uscita.stampati.clear();
    stampa("**********");
    EXPECT_TRUE(corpo().isEmpty());
    EXPECT_EQ(righe().last(), q("Valore totale:0,00"));
}

TEST_F(StampaLifo, PagesNumbered)
{
    for (int i = 0; i < 16; ++i) {
        const QString c = QString::asprintf("C%02d", i);
        articolo(1, c);
        scriviLifo(nomeCorrente(), c, recordLifo(strati({{1, 1}})));
    }
    stampa();
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0][0], QString(93, QChar(0x00AF)));
    EXPECT_EQ(p[0][1], titolo(1));
    EXPECT_EQ(p[0][4], q("Codice        Descrizione                    UM   Esistenza    Quantità      Prezzo    Valore"));
    ASSERT_EQ(p[0].size(), 5 + 15 * 4 + 1 + 1);
    EXPECT_TRUE(p[0][65].startsWith(q("C15 ")));
    EXPECT_EQ(p[0][66], QString(93, QChar(0x00AF)));
    EXPECT_EQ(p[1][1], titolo(2));
    EXPECT_EQ(p[1][5], b(83) + q("----------"));
    EXPECT_EQ(p[1].last(), q("Valore totale:16,00"));
}

TEST_F(StampaLifo, EmptyAndLire)
{
    stampa();
    ASSERT_EQ(righe().size(), 7);
    EXPECT_EQ(righe()[1], titolo(1));
    EXPECT_EQ(righe()[6], q("Valore totale:0,00"));

    uscita.stampati.clear();
    contesto().sessione.edizione = Edition::Lire;
    lifoDi("A1", {{100, 2000}, {50, 3000}});
    stampa();
    const QStringList r = corpo();
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].right(10), q("    200000"));
    EXPECT_EQ(r[1].right(10), q("    150000"));
    EXPECT_EQ(r[3], b(82) + q("     350000"));
    EXPECT_EQ(righe().last(), q("Valore totale:350.000"));
}

TEST_F(StampaLifo, AFailedReadPrintsNothing)
{
    for (int i = 0; i < 3; ++i) {
        const QString c = QString::asprintf("C%02d", i);
        articolo(1, c);
        scriviLifo(nomeCorrente(), c, recordLifo(strati({{1, 1}})));
    }
    for (bool anteprima : {false, true}) {
        uscita = test::UscitaProva();
        fake->clear();
        int letture = 0;
        // The bulk read of "ma" passes; the third read of "lf" fails.
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 6 ? int(VmxIoError) : 0;
        });
        const EsitoStampaLifo e = stampa("", anteprima);
        testhooks::setHook(nullptr);
        EXPECT_TRUE(e.letturaFallita);
        EXPECT_TRUE(uscita.stampati.empty());
        EXPECT_TRUE(uscita.mostrati.empty());
        EXPECT_TRUE(uscita.pdf.empty());
        EXPECT_TRUE(bookstest::shown(*fake, q("lettura dati")));
        EXPECT_TRUE(bookstest::shown(*fake, q("lifo")) || bookstest::shown(*fake, q("magazzino")));
    }
}

}  // namespace
}  // namespace reporttest
