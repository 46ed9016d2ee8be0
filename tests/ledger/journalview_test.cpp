#include "ledger/journalview.h"
#include "ledger/openitems.h"

#include "company/workarchive.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/books_fixture.h"

using namespace lumera;
using bookstest::Books;

namespace {

class Giornale : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QStringLiteral("mc"), c.sessione.annolavoro,
                               c.sessione.codiceazienda, 0),
                  VmxOk);
        mc = bookstest::openArchive(QStringLiteral("mc"));
    }
    void TearDown() override
    {
        VmxClose(mc);
        Books::TearDown();
    }
    // A journal line written straight into "mc".
    void linea(int n, const char* data, const char* reg, const char* conto, double dare, double avere,
               const char* tipo = "mg", const char* partitaRiga = nullptr, const char* numero = "000012")
    {
        RecMovContabili l;
        l.dataregistrazione = QString::fromLatin1(data);
        l.numerodocumento = QString::fromLatin1(numero);
        l.datadocumento = QString::fromLatin1(data);
        l.sottoconto = QString::fromLatin1(conto);
        l.dare = dare;
        l.avere = avere;
        l.numeroregistrazione = QString::fromLatin1(reg);
        l.descrizione = QStringLiteral("Riga %1").arg(n);
        l.partita = partitaRiga ? QString::fromLatin1(partitaRiga) : partita(l.sottoconto, l.datadocumento, l.numerodocumento);
        l.datanumero = datanumero(l.dataregistrazione, l.numerodocumento);
        l.sottocontodata = sottocontodata(l.sottoconto, l.dataregistrazione);
        l.tiporegistrazione = QString::fromLatin1(tipo);
        ASSERT_EQ(VmxPut(mc, chiaveNumerata(n), l, VmxWrite), VmxOk);
    }
    RecMovContabili lineaLetta(int n)
    {
        RecMovContabili l;
        QString iv, pk;
        EXPECT_EQ(VmxGet(mc, 0, VmxFind, chiaveNumerata(n), iv, pk, l), VmxOk);
        return l;
    }
    std::vector<QString> elenco(const char* dal, const char* al, const char* tipo = "tt", int massimo = kRighePrimaNota)
    {
        RichiestaPrimaNota q;
        q.dallaData = QString::fromLatin1(dal);
        q.allaData = QString::fromLatin1(al);
        q.tipo = QString::fromLatin1(tipo);
        q.massimo = massimo;
        return righePrimaNota(mc, contesto().archivi.archivio[kArchivioPc], q);
    }
    VmxHandle mc = 0;
};

TEST(RigaPrimaNota, Columns)
{
    RecMovContabili l;
    l.dataregistrazione = QStringLiteral("20050315");
    l.numerodocumento = QStringLiteral("000012");
    l.datadocumento = QStringLiteral("20050310");
    l.protocollo = QStringLiteral("00045");
    l.descrizione = QStringLiteral("Una descrizione lunga più di ventisette caratteri");
    l.sottoconto = QStringLiteral("00053");
    l.dare = 1234.5;
    const QString r = rigaPrimaNota(l, QStringLiteral("Spese"), Edition::Euro);
    ASSERT_EQ(r.size(), 127);
    EXPECT_EQ(r.mid(0, 5), QStringLiteral("15/03"));
    EXPECT_EQ(r.mid(5, 7), QStringLiteral("     12"));
    EXPECT_EQ(r.mid(12, 1), QStringLiteral(" "));
    EXPECT_EQ(r.mid(13, 10), QStringLiteral("10/03/2005"));
    EXPECT_EQ(r.mid(23, 6), QStringLiteral(" 45   "));
    EXPECT_EQ(r.mid(30, 27), QStringLiteral("Una descrizione lunga più d"));
    EXPECT_EQ(r.mid(58, 28), QStringLiteral("Spese").leftJustified(28));
    EXPECT_EQ(r.mid(86, 11), QStringLiteral("    1234,50"));
    EXPECT_EQ(r.mid(97, 11), QString(11, u' '));
    EXPECT_EQ(r.mid(108, 14), QString(14, u' '));
    EXPECT_EQ(r.mid(122, 5), QStringLiteral("00053"));
    EXPECT_EQ(contoDellaRiga(r), QStringLiteral("00053"));
    EXPECT_EQ(contoDellaRiga(QStringLiteral(" ")), QString());

    struct Case {
        const char* numero;
        const char* protocollo;
        double avere;
        Edition edizione;
        const char* colonnaNumero;
        const char* colonnaProtocollo;
        const char* colonnaAvere;
    };
    const Case cases[] = {
        {"", "", 0.01, Edition::Euro, "      0", "      ", "       0,01"},
        {"000000", "0", 150000, Edition::Lire, "      0", "      ", "     150000"},
        {"12A", "7", 1e12, Edition::Euro, "     12", " 7    ", "***********"},
    };
    for (const Case& c : cases) {
        l.numerodocumento = QString::fromLatin1(c.numero);
        l.protocollo = QString::fromLatin1(c.protocollo);
        l.dare = 0;
        l.avere = c.avere;
        const QString s = rigaPrimaNota(l, QString(), c.edizione);
        ASSERT_EQ(s.size(), 127) << c.numero;
        EXPECT_EQ(s.mid(5, 7), QString::fromLatin1(c.colonnaNumero));
        EXPECT_EQ(s.mid(23, 6), QString::fromLatin1(c.colonnaProtocollo));
        EXPECT_EQ(s.mid(86, 11), QString(11, u' '));
        EXPECT_EQ(s.mid(97, 11), QString::fromLatin1(c.colonnaAvere));
    }
}

TEST_F(Giornale, ListsByTypeWithSeparators)
{
    linea(1, "20050310", "1", "00053", 10, 0, "mg");
    linea(2, "20050310", "1", "00051", 0, 10, "mg");
    linea(3, "20050311", "3", "00051", 5, 0, "fv", nullptr, "000001");
    linea(4, "20050312", "4", "00053", 1, 0, "ce");
    linea(5, "20050312", "5", "00053", 1, 0, "cp", nullptr, "000013");
    linea(6, "20050313", "6", "00053", 1, 0, "ap");
    linea(7, "20050320", "7", "00053", 1, 0, "mg");  // after the range
    linea(8, "20050309", "8", "00053", 1, 0, "mg");  // before it
    struct Case {
        const char* tipo;
        std::vector<QString> conti;  // the rows' keys, "" for a separator
    };
    const QString s, sp = QStringLiteral("00053"), cl = QStringLiteral("00051");
    const Case cases[] = {
        {"tt", {s, sp, cl, s, cl, s, sp, s, sp, s, sp}},
        {"mg", {s, sp, cl}},
        {"fv", {s, cl}},
        {"co", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        const auto righe = elenco("20050310", "20050313", c.tipo);
        std::vector<QString> conti;
        for (const QString& r : righe) {
            conti.push_back(contoDellaRiga(r));
            if (conti.back().isEmpty())
                EXPECT_EQ(r, QStringLiteral(" "));
            else
                EXPECT_EQ(r.size(), 127);
        }
        EXPECT_EQ(conti, c.conti);
    }
    // The year-end lines (4, 5, 6) come under "Tutti" only.
    for (const OpzionePrimaNota& o : kOpzioniPrimaNota) {
        if (std::string_view(o.tipo) == "tt")
            continue;
        const auto righe = elenco("20050312", "20050313", o.tipo);
        EXPECT_TRUE(righe.empty()) << o.tipo;
    }
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Giornale, StopsAtTheLineBound)
{
    for (int n = 1; n <= 501; ++n)
        linea(n, "20050310", "1", "00053", 1, 0);
    auto righe = elenco("20050310", "20050310");
    EXPECT_EQ(righe.size(), 501u) << "one separator and 500 lines";
    EXPECT_EQ(righe.back().mid(30, 8), QStringLiteral("Riga 500"));
    righe = elenco("20050310", "20050310", "tt", 2);
    EXPECT_EQ(righe.size(), 3u);
}

TEST_F(Giornale, AMissingAccountShowsABlankNameAndIsReported)
{
    linea(1, "20050310", "1", "00099", 1, 0);
    const auto righe = elenco("20050310", "20050310");
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[1].mid(58, 28), QString(28, u' '));
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Posizione:  364")));
}

TEST_F(Giornale, DatesOfTheView)
{
    struct Case {
        const char* dalla;
        const char* alla;
        int esito;
        const char* dallaDopo;
        const char* allaDopo;
    };
    const Case cases[] = {
        {"__/__/2005", "__/__/2005", 0, "15/03/2005", "15/03/2005"},
        {"10/03/2005", "__/__/2005", 0, "10/03/2005", "10/03/2005"},
        {"10/03/2005", "01/03/2005", 0, "10/03/2005", "10/03/2005"},
        {"10/03/2005", "31/12/2004", 0, "10/03/2005", "10/03/2005"},
        {"10/03/2005", "12/04/2005", 0, "10/03/2005", "12/04/2005"},
        {"10/03/2005", "10/01/2006", 2, "10/03/2005", "10/01/2006"},
        {"31/02/2005", "__/__/2005", 1, "31/02/2005", "__/__/2005"},
    };
    for (const Case& c : cases) {
        QString dalla = QString::fromLatin1(c.dalla), alla = QString::fromLatin1(c.alla);
        EXPECT_EQ(dateVistaPrimaNota(dalla, alla, QStringLiteral("__/__/2005"), QStringLiteral("15/03/2005")), c.esito)
            << c.dalla << " " << c.alla;
        EXPECT_EQ(dalla, QString::fromLatin1(c.dallaDopo));
        EXPECT_EQ(alla, QString::fromLatin1(c.allaDopo));
    }
}

TEST_F(Giornale, CheckFindsEveryUnbalancedDayInOrder)
{
    struct Linea {
        const char* data;
        double dare, avere;
    };
    struct Case {
        const char* name;
        std::vector<Linea> linee;
        std::vector<QString> messaggi;
        int giorni;          // days read
        std::int64_t dare;   // their debits, in 0,0001
    };
    const std::vector<Case> cases = {
        {"empty journal", {}, {}, 0, 0},
        {"balanced across registrations of a day",
         {{"20050310", 10, 0}, {"20050310", 0, 4}, {"20050310", 0, 6}, {"20050311", 0.1, 0}, {"20050311", 0.2, 0},
          {"20050311", 0, 0.3}},
         {}, 2, 103000},
        {"debits over by a cent", {{"20050310", 100, 0}, {"20050310", 0, 99.99}},
         {QStringLiteral("Sbilancio di 0,01 il giorno 10/03/2005")}, 1, 1000000},
        {"credits over, then balanced, then an unbalanced last day",
         {{"20050310", 0, 12.5}, {"20050311", 1, 1}, {"20050315", 3, 0}},
         {QStringLiteral("Sbilancio di -12,50 il giorno 10/03/2005"), QStringLiteral("Sbilancio di 3,00 il giorno 15/03/2005")},
         3, 40000},
        {"no tolerance", {{"20050310", 0.0001, 0}}, {QStringLiteral("Sbilancio di 0,00 il giorno 10/03/2005")}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& k : keysOf(QStringLiteral("mc")))
            ASSERT_EQ(VmxDelete(mc, k), VmxOk);
        int n = 0;
        for (const Linea& l : c.linee)
            linea(++n, l.data, "1", "00053", l.dare, l.avere);
        linea(++n, "20040101", "9", "00053", 5, 0);  // before the year: not read
        const EsitoVerifica e = verificaPrimaNota(mc, QStringLiteral("2005"));
        EXPECT_EQ(e.stato, 0);
        std::vector<QString> messaggi;
        for (const SbilancioGiorno& g : e.giorni)
            messaggi.push_back(messaggioSbilancio(g, Edition::Euro));
        EXPECT_EQ(messaggi, c.messaggi);
        EXPECT_EQ(e.giorniLetti, c.giorni);
        EXPECT_EQ(e.dare.raw(), c.dare);
    }
    EXPECT_EQ(messaggioSbilancio({QStringLiteral("20050310"), Money::fromUnits(-1500)}, Edition::Lire),
              QStringLiteral("Sbilancio di -1500 il giorno 10/03/2005"));
}

TEST_F(Giornale, CheckStopsAtAFailedRead)
{
    linea(1, "20050310", "1", "00053", 1, 0);
    linea(2, "20050311", "1", "00053", 0, 1);
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0; });
    const EsitoVerifica e = verificaPrimaNota(mc, QStringLiteral("2005"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.stato, int(VmxIoError));
    EXPECT_TRUE(e.giorni.empty());
    EXPECT_EQ(e.giorniLetti, 0);
    EXPECT_TRUE(e.dare.isZero());
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("Errore:  14")));
}

TEST(RigaPartita, Columns)
{
    RecMovContabili l;
    l.numerodocumento = QStringLiteral("000012");
    l.datadocumento = QStringLiteral("20050310");
    l.descrizione = QStringLiteral("Fattura");
    l.dare = 1234567.89;
    const QString r = rigaPartita(l, Edition::Euro);
    ASSERT_EQ(r.size(), 83);
    EXPECT_EQ(r.mid(0, 7), QStringLiteral("     12"));
    EXPECT_EQ(r.mid(8, 10), QStringLiteral("10/03/2005"));
    EXPECT_EQ(r.mid(19, 36), QStringLiteral("Fattura").leftJustified(36));
    EXPECT_EQ(r.mid(55, 14), QStringLiteral("  1.234.567,89"));
    EXPECT_EQ(r.mid(69, 14), QString(14, u' '));
    l.dare = 0;
    l.avere = 1500000;
    EXPECT_EQ(rigaPartita(l, Edition::Lire).mid(69, 14), QStringLiteral("     1.500.000"));
}

TEST_F(Giornale, OpenItemsAreListedRegroupedAndCleared)
{
    linea(1, "20050310", "1", "00051", 100, 0, "fv", "0005120050310000001");
    linea(2, "20050311", "2", "00053", 0, 100, "mg", "0005120050310000001");  // another account's line
    linea(3, "20050312", "3", "00051", 0, 40, "if", "0005120050310000001");
    linea(4, "20050315", "4", "00051", 200, 0, "fv", "0005120050315000002");
    linea(5, "20050316", "5", "00051", 0, 50, "if", "0005120050315000002");
    linea(6, "20050317", "6", "00051", 0, 0, "mg", "");
    linea(7, "20050318", "7", "00052", 0, 5, "mg", "0005220050318000003");

    auto chiavi = [](const std::vector<RigaPartita>& righe) {
        std::vector<QString> k;
        for (const RigaPartita& r : righe)
            k.push_back(r.chiave);
        return k;
    };
    const QString sep;
    auto righe = righePartite(mc, QStringLiteral("00051"), Edition::Euro);
    EXPECT_EQ(chiavi(righe), (std::vector<QString>{sep, chiaveNumerata(1), chiaveNumerata(3), sep, chiaveNumerata(4),
                                                   chiaveNumerata(5)}));
    EXPECT_EQ(righe[0].testo, QStringLiteral(" "));

    // The topmost selected line gives the reference; a separator and a line
    // gone meanwhile are passed over.
    const std::vector<QString> scelte{sep, chiaveNumerata(99), chiaveNumerata(4), chiaveNumerata(3)};
    ASSERT_EQ(raggruppapartite(mc, scelte), 0);
    EXPECT_EQ(lineaLetta(3).partita, QStringLiteral("0005120050315000002"));
    EXPECT_EQ(lineaLetta(1).partita, QStringLiteral("0005120050310000001"));
    const RecMovContabili quarta = lineaLetta(4);
    EXPECT_EQ(quarta.dare, 200.0) << "only the reference changes";
    EXPECT_EQ(quarta.numeroregistrazione, QStringLiteral("4"));
    righe = righePartite(mc, QStringLiteral("00051"), Edition::Euro);
    EXPECT_EQ(chiavi(righe), (std::vector<QString>{sep, chiaveNumerata(1), sep, chiaveNumerata(3), chiaveNumerata(4),
                                                   chiaveNumerata(5)}));

    const std::vector<QString> daTogliere{chiaveNumerata(1), chiaveNumerata(5)};
    ASSERT_EQ(eliminapartite(mc, daTogliere), 0);
    EXPECT_EQ(lineaLetta(1).partita, QString());
    EXPECT_EQ(lineaLetta(5).partita, QString());
    righe = righePartite(mc, QStringLiteral("00051"), Edition::Euro);
    EXPECT_EQ(chiavi(righe), (std::vector<QString>{sep, chiaveNumerata(3), chiaveNumerata(4)}));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Giornale, AFailedReadOrRewriteChangesNoReference)
{
    linea(1, "20050310", "1", "00051", 100, 0, "fv", "0005120050310000001");
    linea(2, "20050315", "2", "00051", 0, 40, "if", "0005120050315000002");
    linea(3, "20050316", "3", "00051", 0, 60, "if", "0005120050316000003");
    const std::vector<QString> scelte{chiaveNumerata(1), chiaveNumerata(2), chiaveNumerata(3)};
    const struct {
        const char* nome;
        testhooks::Point punto;
        int volta;  // the failing one
        const char* posizione;
    } casi[] = {
        {"the third rewrite", testhooks::Point::UnitWrite, 3, "Posizione:  299"},
        // A read that fails is no line gone meanwhile.
        {"the third read", testhooks::Point::Read, 3, "Posizione:  298"},
    };
    for (const auto& c : casi) {
        for (bool raggruppa : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (raggruppa ? " regrouping" : " clearing"));
            fake->clear();
            int volte = 0;
            testhooks::setHook([&](testhooks::Point p, int) {
                return p == c.punto && ++volte == c.volta ? int(VmxIoError) : 0;
            });
            const int s = raggruppa ? raggruppapartite(mc, scelte) : eliminapartite(mc, scelte);
            testhooks::setHook(nullptr);
            EXPECT_NE(s, 0);
            EXPECT_EQ(lineaLetta(1).partita, QStringLiteral("0005120050310000001"));
            EXPECT_EQ(lineaLetta(2).partita, QStringLiteral("0005120050315000002"));
            EXPECT_EQ(lineaLetta(3).partita, QStringLiteral("0005120050316000003"));
            EXPECT_TRUE(bookstest::shown(*fake, QString::fromUtf8(c.posizione)));
        }
    }
}

}  // namespace
