#include "duedates/reminders.h"

#include "company/parameters.h"
#include "core/archives.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

namespace bookstest {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }

class Solleciti : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        cliente(QStringLiteral("00051"), QStringLiteral("Rossi"), QStringLiteral("Rossi & C."));
        cliente(QStringLiteral("00052"), QStringLiteral("Bianchi"));
        cliente(QStringLiteral("00053"), QStringLiteral("Azzurri"));
        putAccount(QStringLiteral("00054"), QStringLiteral("f"), QString(), QString(), QStringLiteral("Fornitore"));
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }
    void cliente(const QString& k, const QString& nome, const QString& nome2 = {})
    {
        putAccount(k, QStringLiteral("c"), QString(), QString(), nome);
        RecPianoConti r = account(k);
        r.descrizione2 = nome2;
        r.indirizzo = QStringLiteral("Via Roma 1");
        r.cap = QStringLiteral("20100");
        r.citta = QStringLiteral("Milano");
        r.provincia = QStringLiteral("MI");
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], k, r, VmxWrite), VmxOk);
    }
    // (key, customer, due date, cents, collected)
    void voci(const std::vector<std::tuple<int, const char*, const char*, std::int64_t, bool>>& v)
    {
        const VmxHandle h = openArchive(QStringLiteral("sd"));
        for (const auto& [n, cli, scad, cent, incassata] : v) {
            RecScadClientiRd r;
            r.numerodocumento = QStringLiteral("100012");
            r.datadocumento = QStringLiteral("20050110");
            r.cliente = QString::fromLatin1(cli);
            r.importo = Money::fromCents(cent).toDouble();
            r.datascadenza = QString::fromLatin1(scad);
            r.dataincasso = incassata ? QStringLiteral("20050201") : QString();
            r.clientescadenza = clientescadenza(r.cliente, r.datascadenza);
            ASSERT_EQ(VmxPut(h, chiaveNumerata(n), r, VmxWrite), VmxOk);
        }
        VmxClose(h);
    }
    RichiestaSolleciti richiesta(bool generale, const QString& nome = {})
    {
        RichiestaSolleciti r;
        r.generale = generale;
        r.cliente = nome;
        r.limite = QStringLiteral("20050315");
        r.dataLettera = QStringLiteral("15/03/2005");
        r.saltoRighe = 2;
        for (int i = 0; i < kRigheTestoSollecito; ++i)
            r.testo[std::size_t(i)] = QStringLiteral("Riga %1").arg(i + 1);
        return r;
    }
    std::vector<QStringList> pagine() const
    {
        std::vector<QStringList> out;
        if (!uscita.stampati.empty())
            for (const auto& p : uscita.stampati.back().pagine)
                out.push_back(p.righe());
        return out;
    }
    QStringList tutte() const
    {
        QStringList out;
        for (const auto& p : pagine())
            out << p;
        return out;
    }
    // The item lines of the printed letters.
    QStringList righeVoci() const
    {
        QStringList out;
        for (const QString& r : tutte())
            if (r.size() > 15 && r.mid(10, 5) == b(5) && r.contains(QLatin1Char('/')) && r.size() == 60)
                out << r;
        return out;
    }

    test::UscitaProva uscita;
    SuperficieStampa superficie;
};

TEST_F(Solleciti, TheSingleLetter)
{
    voci({{1, "00051", "20050315", 12345, false},   // due on the limit: listed
          {2, "00051", "20050316", 100, false},     // the day after: not
          {3, "00051", "20050301", 200, true},      // collected: not
          {4, "00052", "20050301", 300, false}});   // another customer
    const EsitoSolleciti e = stampasolleciti(richiesta(false, QStringLiteral("Rossi")), superficie);
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.lettere, 1);
    const QString regola = b(13) + QString(50, QChar(0x00AF));
    QStringList attese{QString(), QString(), b(10) + QStringLiteral("15/03/2005"), b(50) + QStringLiteral("Spett."),
                       b(50) + QStringLiteral("Rossi"), b(50) + QStringLiteral("Rossi & C."),
                       b(50) + QStringLiteral("Via Roma 1"), b(50) + QStringLiteral("20100 Milano  MI"),
                       QString(), QString(), QString(), QString()};
    for (int i = 1; i <= 12; ++i)
        attese << b(10) + QStringLiteral("Riga %1").arg(i);
    attese << QString() << QString() << QString() << regola
           << b(10) + QStringLiteral("     N.Fatt.  Data            Importo   Scadenza")
           << b(15) + QStringLiteral("   12   10/01/2005        123,45   15/03/2005") << regola;
    EXPECT_EQ(tutte(), attese);
}

TEST_F(Solleciti, LayoutChoices)
{
    // No date, no second name line, no items: the letter all the same.
    RichiestaSolleciti r = richiesta(false, QStringLiteral("Bianchi"));
    r.dataLettera = QStringLiteral("__/__/____");
    r.saltoRighe = 0;
    ASSERT_EQ(stampasolleciti(r, superficie).lettere, 1);
    const QStringList t = tutte();
    ASSERT_GE(t.size(), 5);
    EXPECT_EQ(t[0], b(50) + QStringLiteral("Spett."));
    EXPECT_EQ(t[1], b(50) + QStringLiteral("Bianchi"));
    EXPECT_EQ(t[2], b(50) + QStringLiteral("Via Roma 1"));
    EXPECT_EQ(t[3], b(50) + QStringLiteral("20100 Milano  MI"));
    EXPECT_TRUE(righeVoci().isEmpty());
}

TEST_F(Solleciti, TwoHundredLinesAtMost)
{
    std::vector<std::tuple<int, const char*, const char*, std::int64_t, bool>> v;
    for (int i = 1; i <= 201; ++i)
        v.emplace_back(i, "00051", "20050301", i, false);
    voci(v);
    stampasolleciti(richiesta(false, QStringLiteral("Rossi")), superficie);
    const QStringList righe = righeVoci();
    ASSERT_EQ(righe.size(), 200);
    EXPECT_TRUE(righe.back().contains(QStringLiteral("2,00")));
}

TEST_F(Solleciti, TheGeneralRunInNameOrder)
{
    voci({{1, "00051", "20050301", 100, false}, {2, "00053", "20050302", 200, false}, {3, "00052", "20050401", 300, false}});
    const EsitoSolleciti e = stampasolleciti(richiesta(true), superficie);
    EXPECT_EQ(e.lettere, 2);
    const auto p = pagine();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0][4], b(50) + QStringLiteral("Azzurri"));
    EXPECT_EQ(p[1][4], b(50) + QStringLiteral("Rossi"));
    for (const auto& pagina : p)
        EXPECT_FALSE(pagina.join(QLatin1Char('|')).contains(QStringLiteral("Bianchi")));
}

TEST_F(Solleciti, UnknownOrEmptyNamesOnlyBeep)
{
    voci({{1, "00051", "20050301", 100, false}});
    for (const QString& nome : {QString(), QStringLiteral("Nessuno"), QStringLiteral("Fornitore")}) {
        fake->events.clear();
        const EsitoSolleciti e = stampasolleciti(richiesta(false, nome), superficie);
        EXPECT_TRUE(e.rifiutato) << nome.toStdString();
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_TRUE(fake->messages().empty());
    }
    EXPECT_TRUE(uscita.stampati.empty());
}

TEST_F(Solleciti, TheTextIsKeptInTheParameters)
{
    createArchives({"param"});
    {
        const VmxHandle h = openArchive(QStringLiteral("param"));
        RecParametri p;
        p.righepagina = 60;
        ASSERT_EQ(VmxPut(h, QStringLiteral("1"), p, VmxWrite), VmxOk);
        VmxClose(h);
    }
    std::array<QString, kRigheTestoSollecito> testo;
    testo[0] = QStringLiteral("Gentile cliente,");
    testo[11] = QStringLiteral("Distinti saluti");
    ASSERT_EQ(salvatestosollecito(testo, 3), VmxOk);
    EXPECT_EQ(parametri().testosollecito[1], QStringLiteral("Gentile cliente,"));
    EXPECT_EQ(parametri().testosollecito[12], QStringLiteral("Distinti saluti"));
    EXPECT_EQ(parametri().saltorighe, 3);
    // The rest of the record is written back as stored.
    EXPECT_EQ(parametri().righepagina, 60);
    const auto stored = all<RecParametri>(QStringLiteral("param"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].second.testosollecito[12], QStringLiteral("Distinti saluti"));
}

TEST_F(Solleciti, AFailedParameterReadStoresNothing)
{
    createArchives({"param"});
    parametri().righepagina = 77;  // an older copy that must not be written back
    std::array<QString, kRigheTestoSollecito> testo;
    testo[0] = QStringLiteral("Testo");
    EXPECT_NE(salvatestosollecito(testo, 1), VmxOk);
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_TRUE(keysOf(QStringLiteral("param")).empty());
}

// A read failing in the middle of a general run: reported, and no letter
// goes out, since one of them would lack items.
TEST_F(Solleciti, AFailedReadGivesTheRunUp)
{
    std::vector<std::tuple<int, const char*, const char*, std::int64_t, bool>> v;
    for (int i = 1; i <= 6; ++i)
        v.emplace_back(i, i % 2 ? "00051" : "00053", "20050301", 100 * i, false);
    voci(v);
    for (int guasto : {4, 9}) {
        fake->clear();
        uscita.stampati.clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == guasto ? int(VmxIoError) : 0;
        });
        const EsitoSolleciti e = stampasolleciti(richiesta(true), superficie);
        testhooks::setHook({});
        EXPECT_TRUE(e.letturaFallita) << guasto;
        EXPECT_EQ(e.esito, EsitoStampa::Fallito) << guasto;
        EXPECT_TRUE(uscita.stampati.empty()) << guasto;
        EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14"))) << guasto;
    }
    // Without the fault both letters come out.
    EXPECT_EQ(stampasolleciti(richiesta(true), superficie).lettere, 2);
}

// The Lire edition's whole-Lire amounts, in single and general letters.
TEST_F(Solleciti, LireAmounts)
{
    voci({{1, "00051", "20050301", 123456700, false}, {2, "00051", "20050302", 50000, false}});
    for (bool generale : {false, true}) {
        RichiestaSolleciti r = richiesta(generale, QStringLiteral("Rossi"));
        r.edizione = Edition::Lire;
        ASSERT_EQ(stampasolleciti(r, superficie).lettere, 1);
        EXPECT_EQ(righeVoci(), (QStringList{b(15) + QStringLiteral("   12   10/01/2005     1.234.567   01/03/2005"),
                                            b(15) + QStringLiteral("   12   10/01/2005           500   02/03/2005")}))
            << generale;
    }
}

}  // namespace
}  // namespace bookstest
