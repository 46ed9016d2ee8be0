#include "duedates/bankreceipts.h"

#include "core/archives.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

namespace bookstest {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }

// ---- The template line --------------------------------------------------------------

RicevutaBancaria ricevuta()
{
    RicevutaBancaria r;
    r.chiave = QStringLiteral("00000001");
    r.numerodocumento = QStringLiteral("100007");
    r.datadocumento = QStringLiteral("20040315");
    r.cliente = QStringLiteral("00051");
    r.importo = Money::fromCents(123450);
    r.datascadenza = QStringLiteral("20040515");
    r.voce.descrizione = QStringLiteral("Rossi");
    r.voce.citta = QStringLiteral("Milano");
    r.voce.provincia = QStringLiteral("MI");
    r.voce.partitaiva = QStringLiteral("01234567890");
    return r;
}

DatiStampaRicevute dati()
{
    DatiStampaRicevute d;
    d.azienda.ragionesociale = QStringLiteral("Acme Srl");
    d.azienda.partitaiva = QStringLiteral("09876543210");
    d.bancaVersamento = QStringLiteral("Banca Popolare");
    d.dataEmissione = QStringLiteral("15/03/2005");
    return d;
}

TEST(RigaRicevuta, CodesPrintAtTheirWidthAndSkipTheirColumns)
{
    const RicevutaBancaria r = ricevuta();
    DatiStampaRicevute d = dati();
    DatiStampaRicevute senzaData = d;
    senzaData.dataEmissione.clear();
    DatiStampaRicevute lire = d;
    lire.edizione = Edition::Lire;
    RicevutaBancaria lunga = r;
    lunga.voce.descrizione = QString(35, QLatin1Char('N'));
    lunga.importo = Money::fromCents(123456789012);
    RicevutaBancaria lireImporto = r;
    lireImporto.importo = Money::fromUnits(1234567);
    struct Caso {
        QString modello;
        const RicevutaBancaria* r;
        const DatiStampaRicevute* d;
        QString atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("[05]") + b(26) + QStringLiteral("[11]") + b(10), &r, &d,
         QStringLiteral("Rossi") + b(25) + QStringLiteral("      1.234,50")},
        // The ten-character date, and the "X" in the field's eleventh column.
        {QStringLiteral("[14]    X"), &r, &d, QStringLiteral("15/03/2004X")},
        {QStringLiteral("[17]    X"), &r, &d, QStringLiteral("15/05/2004X")},
        // Five columns consumed, four printed: the "X" is not printed.
        {QStringLiteral("[10]XY"), &r, &d, QStringLiteral("MI  Y")},
        {QStringLiteral("[99]"), &r, &d, QStringLiteral("99]")},
        {QStringLiteral("A[16]    B"), &r, &senzaData, QStringLiteral("A") + b(8) + QStringLiteral("B")},
        {QStringLiteral("A[16]    B"), &r, &d, QStringLiteral("A15/03/2005B")},
        {QStringLiteral("[13] X"), &r, &d, QStringLiteral("7    X")},
        {QStringLiteral("[04]") + b(12) + QStringLiteral("X"), &r, &d,
         QStringLiteral("09876543210") + b(29) + QStringLiteral("X")},
        {QStringLiteral("[09]") + b(21) + QStringLiteral("X"), &r, &d,
         QStringLiteral("Milano") + b(24) + QStringLiteral("X")},
        {QStringLiteral("[15]") + b(26) + QStringLiteral("|"), &r, &d,
         QStringLiteral("Banca Popolare") + b(16) + QStringLiteral("|")},
        {QStringLiteral("[21]") + b(7) + QStringLiteral("|"), &r, &d, QStringLiteral("01234567890|")},
        // The words fill the reserved area; its remaining blanks follow.
        {QStringLiteral(" [12]") + b(66) + QStringLiteral("|"), &r, &d,
         QStringLiteral(" milleduecentotrentaquattro,50") + b(70 - 29) + QStringLiteral("|")},
        // A name is cut to its box; a figure never is.
        {QStringLiteral("[05]") + b(26) + QStringLiteral("[11]") + b(10), &lunga, &d,
         QString(30, QLatin1Char('N')) + QStringLiteral("1.234.567.890,12")},
        {QStringLiteral("[11]") + b(10), &lireImporto, &lire, QStringLiteral("     1.234.567")},
        {QStringLiteral("[12]"), &lireImporto, &lire, QStringLiteral("unmilioneduecentotrentaquattromila/567")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(rigaricevuta(c.modello, *c.r, *c.d), c.atteso) << qPrintable(c.modello);
}

TEST(RigaRicevuta, OnlyTheFirstHundredColumnsAreReadButTheWordsRunOn)
{
    const RicevutaBancaria r = ricevuta();
    const QString modello = b(95) + QStringLiteral("[12]") + b(20) + QStringLiteral("Z");
    EXPECT_EQ(rigaricevuta(modello, r, dati()), b(95) + QStringLiteral("milleduecentotrentaquattro,50"));
    EXPECT_EQ(rigaricevuta(b(99) + QStringLiteral("AB"), r, dati()), b(99) + QStringLiteral("A"));
}

// ---- The editor's helpers ------------------------------------------------------------

TEST(ModuloRicevuta, ListRowsAndInsertedCodes)
{
    const QString cap = rigaElencoCodici(*codiceModulo(QStringLiteral("08")));
    EXPECT_EQ(cap, QStringLiteral("Cap") + b(43) + QStringLiteral("[08] (05)"));
    EXPECT_EQ(rigaElencoCodici(*codiceModulo(QStringLiteral("03"))),
              QStringLiteral("Città (propria azienda)") + b(23) + QStringLiteral("[03] (40)"));
    EXPECT_EQ(codiceModulo(QStringLiteral("22")), nullptr);
    EXPECT_EQ(codiceModulo(QStringLiteral("00")), nullptr);

    struct Caso { QString riga; const char* codice; QString attesa; };
    const Caso casi[] = {
        {QStringLiteral(" "), "12", QStringLiteral(" [12]") + b(66)},
        {QString(), "01", QStringLiteral("[01]") + b(36)},
        {QStringLiteral("AB"), "10", QStringLiteral("AB[10]")},
        {QString(), "08", QStringLiteral("[08] ")},
        {b(90), "05", b(90) + QStringLiteral("[05]") + b(6)},  // never beyond the line box
    };
    for (const Caso& c : casi)
        EXPECT_EQ(accodacodice(c.riga, rigaElencoCodici(*codiceModulo(QString::fromLatin1(c.codice)))), c.attesa)
            << c.codice;
}

TEST(ModuloRicevuta, TheChecksOfRegistraAndTheChooserBound)
{
    test::ContestoProtetto guardia;
    test::FakeUi fake;
    struct Caso { int cm, righe; CasellaModulo casella; };
    const Caso casi[] = {
        {0, 12, CasellaModulo::Lunghezza},
        {10, 0, CasellaModulo::NumeroRighe},
        {10, 51, CasellaModulo::NumeroRighe},
        {10, 50, CasellaModulo::Nessuna},
        {10, 1, CasellaModulo::Nessuna},
    };
    for (const Caso& c : casi) {
        fake.clear();
        EXPECT_EQ(controllamodulo(c.cm, c.righe), c.casella) << c.cm << " " << c.righe;
        EXPECT_EQ(fake.beeps(), c.casella == CasellaModulo::Nessuna ? 0 : 1);
    }
    EXPECT_EQ(ultimaRigaScelta(12), 12);
    EXPECT_EQ(ultimaRigaScelta(0), 1);
    EXPECT_EQ(ultimaRigaScelta(51), 50);
}

// ---- The archives --------------------------------------------------------------------

class Ricevute : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"modrb"});
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
        cliente(QStringLiteral("00051"), QStringLiteral("Rossi"), QStringLiteral("01234567890"));
        cliente(QStringLiteral("00052"), QStringLiteral("Bianchi"), QString());
    }
    void TearDown() override
    {
        testhooks::setHook({});
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }
    void cliente(const QString& k, const QString& nome, const QString& piva)
    {
        putAccount(k, QStringLiteral("c"), QString(), QString(), nome);
        RecPianoConti r = account(k);
        r.citta = QStringLiteral("Milano");
        r.partitaiva = piva;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], k, r, VmxWrite), VmxOk);
    }
    struct Voce { int chiave; const char* numero; const char* cliente; std::int64_t centesimi; const char* scadenza; };
    void voci(const std::vector<Voce>& v)
    {
        const VmxHandle h = openArchive(QStringLiteral("st"));
        for (const Voce& x : v) {
            RecScadClientiRb r;
            r.numerodocumento = QString::fromLatin1(x.numero);
            r.datadocumento = QStringLiteral("20050110");
            r.cliente = QString::fromLatin1(x.cliente);
            r.importo = Money::fromCents(x.centesimi).toDouble();
            r.datascadenza = QString::fromLatin1(x.scadenza);
            ASSERT_EQ(VmxPut(h, chiaveNumerata(x.chiave), r, VmxWrite), VmxOk);
        }
        VmxClose(h);
    }
    // A template of n lines: line l holds "L<l> " and the customer's name.
    void modulo(int n)
    {
        ModuloRicevuta m;
        m.lunghezzacm = 12;
        m.numerorighe = n;
        for (int l = 1; l <= n; ++l)
            m.righe[std::size_t(l)] = QStringLiteral("L%1 [05]").arg(l);
        ASSERT_EQ(registramodulo(m), 0);
    }
    RichiestaRicevute richiesta(const char* serie, long long dal, long long al)
    {
        RichiestaRicevute r;
        r.serie = QString::fromLatin1(serie);
        r.dal = dal;
        r.al = al;
        r.oggi = QStringLiteral("15/03/2005");
        r.righepagina = 65;
        r.azienda.ragionesociale = QStringLiteral("Acme Srl");
        return r;
    }
    std::vector<QString> chiavi(const SelezioneRicevute& s)
    {
        std::vector<QString> out;
        for (const RicevutaBancaria& r : s.ricevute)
            out.push_back(r.chiave);
        return out;
    }
    int domande() const
    {
        int n = 0;
        for (const test::UiEvent& e : fake->events)
            n += e.kind == test::UiEvent::Question && e.text == QLatin1String("Stampa distinta ");
        return n;
    }

    test::UscitaProva uscita;
};

TEST_F(Ricevute, AFreshInstallHasNoTemplateAndASavedOneComesBackWhole)
{
    ModuloRicevuta m;
    EXPECT_EQ(leggimodulo(m, 1), VmxNotFound);
    EXPECT_EQ(m.numerorighe, 0);
    EXPECT_EQ(m.righe[1], QStringLiteral(" "));
    EXPECT_TRUE(fake->messages().empty());

    m.lunghezzacm = 12;
    m.numerorighe = 12;
    m.righe[1] = QStringLiteral("[05]");
    m.righe[30] = QStringLiteral("oltre le righe stampate");
    m.righe[2] = QString();  // cleared
    ASSERT_EQ(registramodulo(m), 0);
    ModuloRicevuta letto;
    ASSERT_EQ(leggimodulo(letto, 1), 0);
    EXPECT_EQ(letto.lunghezzacm, 12);
    EXPECT_EQ(letto.numerorighe, 12);
    EXPECT_EQ(letto.righe[1], QStringLiteral("[05]"));
    EXPECT_EQ(letto.righe[30], QStringLiteral("oltre le righe stampate"));
    EXPECT_EQ(letto.righe[2], QStringLiteral(" "));
    const auto record = all<RecModuloRb>(QStringLiteral("modrb"));
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].first, QStringLiteral("1"));
    EXPECT_EQ(record[0].second.righe[2], QStringLiteral(" "));
}

TEST_F(Ricevute, AFailedWriteOfTheTemplateIsReportedAndLeavesTheOldOne)
{
    modulo(3);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? 14 : 0; });
    ModuloRicevuta m;
    m.lunghezzacm = 20;
    m.numerorighe = 5;
    EXPECT_NE(registramodulo(m), 0);
    testhooks::setHook({});
    EXPECT_FALSE(fake->messages().empty());
    ModuloRicevuta letto;
    ASSERT_EQ(leggimodulo(letto, 1), 0);
    EXPECT_EQ(letto.numerorighe, 3);
}

TEST_F(Ricevute, TheSelectionTakesTheSeriesAndRangeInDueDateOrder)
{
    voci({
        {1, "100012", "00051", 1000, "20050420"},
        {2, "200012", "00051", 1000, "20050401"},  // series 2
        {3, "100005", "00052", 1000, "20050410"},
        {4, "100013", "00052", 1000, "20050410"},  // same due date as 3: key order
        {5, "100099", "00051", 1000, "20050301"},  // out of range
        {6, "100004", "00051", 1000, "20050301"},  // out of range
    });
    const VmxHandle st = openArchive(QStringLiteral("st"));
    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    SelezioneRicevute s = selezionaricevute(st, pc, QStringLiteral("1"), 5, 20, 1);
    EXPECT_TRUE(s.accettata());
    EXPECT_EQ(chiavi(s), (std::vector<QString>{"00000003", "00000004", "00000001"}));
    EXPECT_EQ(s.ricevute[0].voce.descrizione, QStringLiteral("Bianchi"));
    EXPECT_EQ(s.ricevute[2].voce.descrizione, QStringLiteral("Rossi"));

    s = selezionaricevute(st, pc, QStringLiteral("2"), 1, 99999, 1);
    EXPECT_EQ(chiavi(s), (std::vector<QString>{"00000002"}));
    s = selezionaricevute(st, pc, QStringLiteral("3"), 1, 99999, 1);
    EXPECT_TRUE(s.accettata());
    EXPECT_TRUE(s.ricevute.empty());
    VmxClose(st);
}

TEST_F(Ricevute, AReceiptThatCannotGoOutStopsTheRunBeforeAnythingIsPrinted)
{
    modulo(2);
    struct Caso { const char* cliente; std::int64_t centesimi; const char* motivo; };
    const Caso casi[] = {
        {"00077", 1000, "il cliente 00077 non esiste"},
        {"", 1000, "la ricevuta non ha cliente"},
        {"00051", 0, "l'importo non è maggiore di zero"},
        {"00051", -500, "l'importo non è maggiore di zero"},
        {"00051", 10000000000000, "l'importo ha più di 11 cifre intere"},
    };
    for (const Caso& c : casi) {
        fake->clear();
        uscita.stampati.clear();
        voci({{1, "100001", "00051", 1000, "20050401"}, {2, "100002", c.cliente, c.centesimi, "20050402"}});
        const EsitoRicevute e = stamparicevute(richiesta("1", 1, 2));
        EXPECT_TRUE(e.fermata) << c.motivo;
        EXPECT_FALSE(e.distintaChiesta);
        EXPECT_TRUE(uscita.stampati.empty()) << c.motivo;
        const auto m = fake->messages();
        ASSERT_EQ(m.size(), 1u) << c.motivo;
        EXPECT_EQ(m[0], QStringLiteral("Ricevuta della fattura 100002 con scadenza 02/04/2005:\n") +
                            QString::fromUtf8(c.motivo));
        EXPECT_EQ(domande(), 0);
    }
}

TEST_F(Ricevute, TheRangeIsCheckedFirstAndAnEmptyRangeStillOffersTheList)
{
    modulo(2);
    voci({{1, "100001", "00051", 1000, "20050401"}});
    struct Caso { long long dal, al; CasellaRicevute casella; };
    const Caso casi[] = {
        {5, 3, CasellaRicevute::Al},
        {0, 3, CasellaRicevute::Dal},
        {5, 0, CasellaRicevute::Al},
    };
    for (const Caso& c : casi) {
        fake->clear();
        EXPECT_EQ(stamparicevute(richiesta("1", c.dal, c.al)).casella, c.casella);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_TRUE(fake->messages().empty());
        EXPECT_EQ(domande(), 0);
    }
    EXPECT_TRUE(uscita.stampati.empty());

    fake->clear();
    fake->answers = {Answer::No};
    const EsitoRicevute e = stamparicevute(richiesta("1", 2, 99999));
    EXPECT_EQ(e.ricevute, 0);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_EQ(domande(), 1);
    ASSERT_FALSE(fake->events.empty());
    EXPECT_EQ(fake->events.back().defaultAnswer, Answer::Yes);
    EXPECT_EQ(fake->events.back().title, QStringLiteral("Lumera"));
}

TEST_F(Ricevute, AMissingTemplateIsSaidAndNothingIsPrinted)
{
    voci({{1, "100001", "00051", 1000, "20050401"}});
    const EsitoRicevute e = stamparicevute(richiesta("1", 1, 9));
    EXPECT_TRUE(e.fermata);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_EQ(fake->messages(), std::vector<QString>{QStringLiteral("Il modulo della ricevuta bancaria non è stato registrato")});
}

TEST_F(Ricevute, AnIssueDateOutsideTheWorkingYearIsRefused)
{
    modulo(2);
    voci({{1, "100001", "00051", 1000, "20050401"}});
    RichiestaRicevute r = richiesta("1", 1, 9);
    r.dataEmissione = QStringLiteral("15/03/2004");
    EXPECT_EQ(stamparicevute(r).casella, CasellaRicevute::DataEmissione);
    EXPECT_TRUE(uscita.stampati.empty());
    r.dataEmissione = QStringLiteral("15/03/2005");
    fake->answers = {Answer::No};
    EXPECT_EQ(stamparicevute(r).ricevute, 1);
    EXPECT_EQ(uscita.stampati.size(), 1u);
}

TEST_F(Ricevute, EachReceiptTakesExactlyItsLinesWithNothingBetween)
{
    modulo(12);
    voci({
        {1, "100001", "00051", 1000, "20050403"},
        {2, "100002", "00052", 1000, "20050401"},
        {3, "100003", "00051", 1000, "20050402"},
    });
    fake->answers = {Answer::No};
    const EsitoRicevute e = stamparicevute(richiesta("1", 1, 3));
    EXPECT_EQ(e.ricevute, 3);
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    ASSERT_EQ(uscita.stampati.size(), 1u);
    const auto pagine = uscita.pagineStampate();
    ASSERT_EQ(pagine.size(), 1u);
    const QStringList righe = pagine[0];
    ASSERT_EQ(righe.size(), 36);
    // Due-date order: Bianchi (1 April), Rossi, Rossi.
    EXPECT_EQ(righe[0], QStringLiteral("L1 Bianchi") + b(23));
    EXPECT_EQ(righe[11], QStringLiteral("L12 Bianchi") + b(23));
    EXPECT_EQ(righe[12], QStringLiteral("L1 Rossi") + b(25));
    EXPECT_EQ(righe[35], QStringLiteral("L12 Rossi") + b(25));
    EXPECT_EQ(domande(), 1);
}

TEST_F(Ricevute, APageTurnsOnlyBeforeAReceiptThatWouldNotFitWhole)
{
    modulo(40);
    voci({
        {1, "100001", "00051", 1000, "20050401"},
        {2, "100002", "00052", 1000, "20050402"},
        {3, "100003", "00051", 1000, "20050403"},
    });
    fake->answers = {Answer::No};
    stamparicevute(richiesta("1", 1, 3));
    const auto pagine = uscita.pagineStampate();
    ASSERT_EQ(pagine.size(), 3u);
    for (const QStringList& p : pagine) {
        ASSERT_EQ(p.size(), 40);
        EXPECT_TRUE(p[0].startsWith(QStringLiteral("L1 ")));
        EXPECT_TRUE(p[39].startsWith(QStringLiteral("L40 ")));
    }
}

TEST_F(Ricevute, YesPrintsTheListOfTheSameReceipts)
{
    modulo(2);
    voci({{1, "100001", "00051", 123450, "20050402"}, {2, "100002", "00052", 123450, "20050401"}});
    const EsitoRicevute e = stamparicevute(richiesta("1", 1, 2));
    EXPECT_EQ(e.esitoDistinta, EsitoStampa::Stampato);
    ASSERT_EQ(uscita.stampati.size(), 2u);
    const QStringList righe = uscita.righeStampate();
    ASSERT_EQ(righe.size(), 7);
    EXPECT_EQ(righe[0], QStringLiteral("Data: 15/03/2005") + b(10) + QStringLiteral("DISTINTA RICEVUTE BANCARIE"));
    EXPECT_EQ(righe[1], QString());
    EXPECT_EQ(righe[3], QStringLiteral("  1       1.234,50 Milano") + b(20) + QStringLiteral("Bianchi") + b(24) +
                            b(12) + QStringLiteral("01/04/2005"));
    EXPECT_EQ(righe[4], QStringLiteral("  2       1.234,50 Milano") + b(20) + QStringLiteral("Rossi") + b(26) +
                            QStringLiteral("01234567890 02/04/2005"));
    EXPECT_EQ(righe[5], QString());
    EXPECT_EQ(righe[6], QStringLiteral("Totale: 2.469,00"));
}

// ---- The list ---------------------------------------------------------------------------

std::vector<RicevutaBancaria> ricevute(int n)
{
    std::vector<RicevutaBancaria> v;
    for (int i = 0; i < n; ++i) {
        RicevutaBancaria r = ricevuta();
        r.importo = Money::fromCents(100 * (i + 1));
        v.push_back(r);
    }
    return v;
}

TEST(DistintaRicevute, ANewPageWithTheHeadingWhenTheCounterPassesTheLinesPerPage)
{
    const auto pagine = paginedistinta(ricevute(64), distintaRicevuteCarta(), QStringLiteral("15/03/2005"), 65,
                                       Edition::Euro);
    ASSERT_EQ(pagine.size(), 2u);
    ASSERT_EQ(pagine[0].size(), 3 + 63);
    EXPECT_TRUE(pagine[0][65].startsWith(QStringLiteral(" 63 ")));
    ASSERT_EQ(pagine[1].size(), 3 + 1 + 2);
    EXPECT_EQ(pagine[1][0], pagine[0][0]);
    EXPECT_EQ(pagine[1][2], pagine[0][2]);
    EXPECT_TRUE(pagine[1][3].startsWith(QStringLiteral(" 64 ")));
    // 1 + 2 + ... + 64 euro.
    EXPECT_EQ(pagine[1][5], QStringLiteral("Totale: 2.080,00"));
}

TEST(DistintaRicevute, TheTwoVariantsAndTheLireEditionDifferOnlyInTheirTotals)
{
    std::vector<RicevutaBancaria> v = ricevute(1);
    v[0].importo = Money::fromCents(1234567890123);
    v[0].voce.citta = QString(30, QLatin1Char('C'));  // longer values stay whole
    const QString oggi = QStringLiteral("15/03/2005");
    const QStringList carta = paginedistinta(v, distintaRicevuteCarta(), oggi, 65, Edition::Euro)[0];
    const QStringList file = paginedistinta(v, distintaRicevuteFile(), oggi, 65, Edition::Euro)[0];
    const QString riga = QStringLiteral("  1 12.345.678.901,23 ") + QString(30, QLatin1Char('C')) +
                         QStringLiteral(" Rossi") + b(26) + QStringLiteral("01234567890 15/05/2004");
    EXPECT_EQ(carta[3], riga);
    EXPECT_EQ(file[3], riga);
    EXPECT_EQ(carta.back(), QStringLiteral("Totale: 12.345.678.901,23"));
    EXPECT_EQ(file.back(), QStringLiteral("Totale: 12.345.678.901,23"));

    v[0].importo = Money::fromUnits(1234567);
    const QStringList lire = paginedistinta(v, distintaRicevuteFile(), oggi, 65, Edition::Lire)[0];
    EXPECT_TRUE(lire[3].startsWith(QStringLiteral("  1      1.234.567 ")));
    EXPECT_EQ(lire.back(), QStringLiteral("Totale: 1.234.567"));
}

// Every column at its widest value keeps a blank before the next, and the
// heading stands over its columns.
TEST(DistintaRicevute, ColumnsAtTheirWidestNeverRunTogether)
{
    RicevutaBancaria r = ricevuta();
    r.importo = Money::fromCents(99999999999);  // 999.999.999,99
    r.voce.citta = QString(25, QLatin1Char('C'));
    r.voce.descrizione = QString(30, QLatin1Char('N'));
    r.voce.partitaiva = QStringLiteral("12345678903");
    std::vector<RicevutaBancaria> v(999, r);
    const QString oggi = QStringLiteral("15/03/2005");
    const QStringList p = paginedistinta(v, distintaRicevuteCarta(), oggi, 2000, Edition::Euro)[0];
    const QString atteso = QStringLiteral("999 999.999.999,99 ") + QString(25, QLatin1Char('C')) + QLatin1Char(' ') +
                           QString(30, QLatin1Char('N')) + QStringLiteral(" 12345678903 15/05/2004");
    EXPECT_EQ(p[3 + 998], atteso);
    EXPECT_EQ(p[2], QStringLiteral(" N.        Importo Piazza") + b(20) + QStringLiteral("Trassato") + b(23) +
                        QStringLiteral("P.Iva") + b(7) + QStringLiteral("Scadenza "));
    // Each heading word ends or begins where its column does.
    EXPECT_EQ(p[2].indexOf(QStringLiteral("Importo")) + 7, atteso.indexOf(QStringLiteral("999,99")) + 6);
    EXPECT_EQ(p[2].indexOf(QStringLiteral("Piazza")), atteso.indexOf(QLatin1Char('C')));
    EXPECT_EQ(p[2].indexOf(QStringLiteral("Trassato")), atteso.indexOf(QLatin1Char('N')));
    EXPECT_EQ(p[2].indexOf(QStringLiteral("P.Iva")), atteso.indexOf(QStringLiteral("12345678903")));
    EXPECT_EQ(p[2].indexOf(QStringLiteral("Scadenza")), atteso.indexOf(QStringLiteral("15/05/2004")));
}

TEST(DistintaRicevute, NoReceiptsGiveTheHeadingAndAZeroTotal)
{
    const auto pagine = paginedistinta({}, distintaRicevuteCarta(), QStringLiteral("15/03/2005"), 65, Edition::Euro);
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_EQ(pagine[0].size(), 5);
    EXPECT_EQ(pagine[0].back(), QStringLiteral("Totale: 0,00"));
}

}  // namespace
}  // namespace bookstest
