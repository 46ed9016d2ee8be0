#include "parties/vista.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "support/books_fixture.h"

namespace {

using namespace lumera;
using bookstest::Books;
using bookstest::openArchive;

const FormatiVista kEuro = {QStringLiteral("###,###,##0.00"), QStringLiteral("###,###,##0.00"), 1000};

class Viste : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"fa"});
    }
    void documento(const QString& chiave, const QString& cliente, const std::function<void(RecDocumenti&)>& fn)
    {
        auto d = std::make_unique<RecDocumenti>();
        d->cliente = cliente;
        fn(*d);
        put(QStringLiteral("xx"), chiave, *d);
    }
    void fattura(const QString& anno, const QString& chiave, const QString& cliente, const QString& data, double importo)
    {
        RecFatt f;
        f.cliente = cliente;
        f.datadocumento = data;
        f.totalemerce = importo;
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(nomeArchivio(contesto().sessione.cartelladati, QStringLiteral("fa"), anno, QStringLiteral("AB")), 0,
                          3, h, passwordArchivi()),
                  VmxOk);
        EXPECT_EQ(VmxPut(h, chiave, f, VmxWrite), VmxOk);
        VmxClose(h);
    }
    template <class F>
    auto con(const char* codice, F fn)
    {
        const VmxHandle h = openArchive(QString::fromLatin1(codice));
        auto r = fn(h);
        VmxClose(h);
        return r;
    }
};

TEST_F(Viste, ADocumentThroughItsStagesShowsTwoRowsAndARule)
{
    documento(QStringLiteral("00000007"), QStringLiteral("00051"), [](RecDocumenti& d) {
        d.numeroordine = QStringLiteral("ORD/1");
        d.dataordine = QStringLiteral("20050102");
        d.numeroconferma = QStringLiteral("00012");
        d.dataconferma = QStringLiteral("20050110");
        d.numerobollavendita = QStringLiteral("00034");
        d.databollavendita = QStringLiteral("20050115");
        d.numerofattura = QStringLiteral("100056");
        d.datafattura = QStringLiteral("20050131");
    });
    documento(QStringLiteral("00000008"), QStringLiteral("00051"), [](RecDocumenti& d) {
        d.numerobollavendita = QStringLiteral("00035");
        d.numerofattura = QStringLiteral("riep.");
    });
    documento(QStringLiteral("00000009"), QStringLiteral("00051"), [](RecDocumenti& d) {
        d.numeronotacredito = QStringLiteral("00001");
    });
    documento(QStringLiteral("00000010"), QStringLiteral("00060"), [](RecDocumenti& d) {
        d.numerofattura = QStringLiteral("100099");
    });
    const std::vector<QString> righe = con("xx", [](VmxHandle h) { return righeDocumenti(h, QStringLiteral("00051")); });
    ASSERT_EQ(righe.size(), 6u);
    EXPECT_EQ(righe[0], QStringLiteral("ORD/1    ") + QString(6, ' ') + "   " + "    12" + "   " + QString(6, ' ') + "   " +
                            QString(6, ' ') + "   " + QString(6, ' ') + "   " + "    34" + "   " + "    56" +
                            QString(10, ' ') + "00000007");
    EXPECT_EQ(righe[0].size(), 87);
    EXPECT_EQ(righe[1], QStringLiteral("02/01/05 ") + QString(9, ' ') + "10/01/05 " + QString(27, ' ') + "15/01/05 31/01/05" +
                            QString(10, ' ') + "00000007");
    EXPECT_EQ(righe[1].size(), 89);
    EXPECT_EQ(righe[2], QString(71, '-'));
    EXPECT_TRUE(righe[3].contains(QStringLiteral("    35    riep.")));
    // The popup reads the key back from either row; the rule opens nothing.
    EXPECT_EQ(chiaveDiRiga(righe[0]), QStringLiteral("00000007"));
    EXPECT_EQ(chiaveDiRiga(righe[1]), QStringLiteral("00000007"));
    EXPECT_EQ(chiaveDiRiga(righe[2]), QString());
}

TEST_F(Viste, ALongOrderReferenceStaysWholeAndTheKeyLast)
{
    documento(QStringLiteral("00000003"), QStringLiteral("00051"),
              [](RecDocumenti& d) { d.numeroordine = QStringLiteral("ORDINE-2005/123"); });
    const auto righe = con("xx", [](VmxHandle h) { return righeDocumenti(h, QStringLiteral("00051")); });
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("ORDINE-2005/123")));
    EXPECT_EQ(chiaveDiRiga(righe[0]), QStringLiteral("00000003"));
}

TEST_F(Viste, StageNumbers)
{
    struct {
        const char* numero;
        const char* atteso;
    } casi[] = {{"00012", "12"}, {"", ""}, {"riep.", "riep."}, {"00000", ""}, {" 7 ", "7"}};
    for (const auto& c : casi)
        EXPECT_EQ(numeroFase(QString::fromLatin1(c.numero)), QString::fromLatin1(c.atteso)) << c.numero;
}

TEST_F(Viste, OpenItemsOfTheCustomer)
{
    auto rd = [&](const char* k, const char* cliente, double importo, const char* scad, const char* incasso) {
        RecScadClientiRd r;
        r.numerodocumento = QStringLiteral("100012");
        r.datadocumento = QStringLiteral("20050110");
        r.cliente = QString::fromLatin1(cliente);
        r.importo = importo;
        r.datascadenza = QString::fromLatin1(scad);
        r.dataincasso = QString::fromLatin1(incasso);
        r.clientescadenza = r.cliente + r.datascadenza;
        put(QStringLiteral("sd"), QString::fromLatin1(k), r);
    };
    rd("00000001", "00051", 100.10, "20050210", "20050210");  // collected
    rd("00000002", "00051", 200.20, "20050310", "");
    rd("00000003", "00052", 999, "20050310", "");
    ElencoScadenze sd = con("sd", [](VmxHandle h) { return scadenzeRimesse(h, QStringLiteral("00051"), kEuro); });
    ASSERT_EQ(sd.righe.size(), 1u);
    EXPECT_EQ(sd.righe[0], QStringLiteral("100012  10/01/2005         200,20 10/03/2005"));
    EXPECT_EQ(sd.testoTotale, QStringLiteral("200,20"));

    auto rb = [&](const char* k, const char* scad) {
        RecScadClientiRb r;
        r.numerodocumento = QStringLiteral("100012");
        r.cliente = QStringLiteral("00051");
        r.importo = 50;
        r.datascadenza = QString::fromLatin1(scad);
        put(QStringLiteral("st"), QString::fromLatin1(k), r);
    };
    rb("00000001", "20050314");  // yesterday
    rb("00000002", "20050315");  // today
    ElencoScadenze st =
        con("st", [](VmxHandle h) { return scadenzeRicevute(h, QStringLiteral("00051"), QStringLiteral("20050315"), kEuro); });
    ASSERT_EQ(st.righe.size(), 1u);
    EXPECT_TRUE(st.righe[0].endsWith(QStringLiteral("15/03/2005")));

    ElencoScadenze nulla = con("sd", [](VmxHandle h) { return scadenzeRimesse(h, QStringLiteral("00077"), kEuro); });
    EXPECT_TRUE(nulla.righe.empty());
    EXPECT_EQ(nulla.testoTotale, QStringLiteral("0,00"));
}

TEST_F(Viste, LabelsOfTheCard)
{
    RecPianoConti v;
    v.descrizione = QStringLiteral("Rossi");
    v.sconto1 = 5;
    v.sconto2 = 0;
    v.sconto3 = -3;
    v.scontocassa = 1.5;
    v.provvigione1 = 2.5;
    v.saldo = 1234.5;
    v.listino = 3;
    v.dataultimafattura = QStringLiteral("20050131");
    v.agente1 = QStringLiteral("00054");
    const auto agente = [](const QString& k) { return k == u"00054" ? QStringLiteral("Verdi") : QString(); };
    VistaCliente e = etichetteCliente(v, kEuro, agente, {});
    EXPECT_EQ(e.sconti, (std::array<QString, 3>{"+5", "0", "-3"}));
    EXPECT_EQ(e.scontocassa, QStringLiteral("1,5"));
    EXPECT_EQ(e.provvigioni[0], QStringLiteral("2,5"));
    EXPECT_EQ(e.saldo, QStringLiteral("1.234,50"));
    EXPECT_EQ(e.listino, QStringLiteral("Listino prezzi 3"));
    EXPECT_EQ(e.dataultimafattura, QStringLiteral("31/01/2005"));
    EXPECT_EQ(e.agenti, (std::array<QString, 2>{"Verdi", ""}));
    // A customer without agents: both blank.
    v.agente1.clear();
    EXPECT_EQ(etichetteCliente(v, kEuro, agente, {}).agenti, (std::array<QString, 2>{"", ""}));
    // Lire: whole amounts.
    EXPECT_EQ(etichetteCliente(v, FormatiVista::per(Edition::Lire), agente, {}).saldo, QStringLiteral("1.235"));
}

TEST_F(Viste, VatLabel)
{
    const auto civa = [](const QString& c) { return c == u"E8" ? QStringLiteral("Esente art. 8") : QString(); };
    struct {
        int esente, sospensione;
        const char* codice;
        const char* atteso;
    } casi[] = {
        {0, 0, "", " Iva normale"},
        {1, 0, "E8", "Esente art. 8"},
        {1, 0, "X9", "X9"},  // a code no longer in the table
        {1, 1, "E8", " Iva in sospensione"},
        {0, 1, "", " Iva in sospensione"},
    };
    for (const auto& c : casi) {
        RecPianoConti v;
        v.esenteiva = std::int16_t(c.esente);
        v.sospensioneiva = std::int16_t(c.sospensione);
        v.codiva = QString::fromLatin1(c.codice);
        EXPECT_EQ(etichettaIva(v, civa), QString::fromLatin1(c.atteso)) << c.codice << c.sospensione;
    }
}

TEST_F(Viste, TurnoverSumsExactlyAndSkipsAMissingYear)
{
    fattura(QStringLiteral("2005"), QStringLiteral("100001"), QStringLiteral("00051"), QStringLiteral("20050115"), 12345.67);
    fattura(QStringLiteral("2005"), QStringLiteral("100002"), QStringLiteral("00051"), QStringLiteral("20050220"), 100.10);
    fattura(QStringLiteral("2005"), QStringLiteral("200001"), QStringLiteral("00051"), QStringLiteral("20050221"), -100.10);
    fattura(QStringLiteral("2005"), QStringLiteral("100003"), QStringLiteral("00052"), QStringLiteral("20050115"), 7);
    // Many small sums that doubles would not bring back to zero.
    for (int i = 0; i < 10; ++i)
        fattura(QStringLiteral("2005"), QStringLiteral("1001%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("00051"),
                QStringLiteral("20050310"), 0.1);
    fattura(QStringLiteral("2005"), QStringLiteral("200002"), QStringLiteral("00051"), QStringLiteral("20050311"), -1.0);
    ASSERT_EQ(creaArchivio(contesto().sessione.cartelladati, QStringLiteral("fa"), QStringLiteral("2003"),
                           QStringLiteral("AB"), 0),
              VmxOk);
    fattura(QStringLiteral("2003"), QStringLiteral("100001"), QStringLiteral("00051"), QStringLiteral("20031201"), 10);

    const auto anni = fatturatoTreAnni(contesto().sessione.cartelladati, QStringLiteral("AB"), QStringLiteral("2005"),
                                       QStringLiteral("00051"), kEuro);
    EXPECT_EQ(anni[0].anno, QStringLiteral("2005"));
    EXPECT_EQ(anni[0].etichette[0], QStringLiteral("12.345,67"));
    EXPECT_DOUBLE_EQ(anni[0].grafico[0], 12.34567);
    EXPECT_EQ(anni[0].etichette[1], QString());
    EXPECT_EQ(anni[0].grafico[1], 0.0);
    EXPECT_EQ(anni[0].etichette[2], QString());
    EXPECT_EQ(anni[0].etichette[12], QStringLiteral("12.345,67"));
    EXPECT_FALSE(anni[1].presente);  // 2004 does not exist
    EXPECT_EQ(anni[1].anno, QStringLiteral("2004"));
    EXPECT_EQ(anni[1].etichette[12], QString());
    EXPECT_TRUE(anni[2].presente);
    EXPECT_EQ(anni[2].etichette[11], QStringLiteral("10,00"));
    EXPECT_DOUBLE_EQ(anni[2].grafico[11], 0.01);
    // Lire: millions.
    EXPECT_DOUBLE_EQ(annoFatturato(QStringLiteral("2005"), Mesi{Money::fromUnits(2500000)}, FormatiVista::per(Edition::Lire))
                         .grafico[0],
                     2.5);
}

TEST_F(Viste, SupplierItemsAndOrders)
{
    auto sf = [&](const char* k, const char* forn, const char* scad, const char* pagata) {
        RecScadFornitori r;
        r.numerodocumento = QStringLiteral("A/77");
        r.datadocumento = QStringLiteral("20040501");
        r.fornitore = QString::fromLatin1(forn);
        r.importo = 10;
        r.datascadenza = QString::fromLatin1(scad);
        r.datapagamento = QString::fromLatin1(pagata);
        r.fornitorescadenza = r.fornitore + r.datascadenza;
        put(QStringLiteral("sf"), QString::fromLatin1(k), r);
    };
    sf("00000001", "00052", "20040601", "20040601");  // paid
    sf("00000002", "00052", "20041201", "");          // unpaid, due last year
    sf("00000003", "00053", "20050101", "");
    ElencoScadenze e = con("sf", [](VmxHandle h) { return scadenzeFornitore(h, QStringLiteral("00052"), kEuro); });
    ASSERT_EQ(e.righe.size(), 1u);
    EXPECT_EQ(e.righe[0], QStringLiteral("0      01/05/2004          10,00 01/12/2004"));
    EXPECT_EQ(e.righe[0].size(), 43);

    documento(QStringLiteral("00000001"), QStringLiteral("00052"), [](RecDocumenti& d) {
        d.numeroordinefornitore = QStringLiteral("00004");
        d.dataordinefornitore = QStringLiteral("20050102");
        d.numerobollacarico = QStringLiteral("00009");
        d.databollacarico = QStringLiteral("20050105");
        d.totalemerce = 1000;
        d.valutaestera = 1;
        d.cambio = 2;
    });
    documento(QStringLiteral("00000002"), QStringLiteral("00052"), [](RecDocumenti& d) { d.totalemerce = 5; });
    documento(QStringLiteral("00000003"), QStringLiteral("00053"),
              [](RecDocumenti& d) { d.numeroordinefornitore = QStringLiteral("00001"); });
    const auto righe = con("xx", [](VmxHandle h) { return righeOrdini(h, QStringLiteral("00052"), kEuro); });
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0], QStringLiteral("    4 02/01/05     9 05/01/05      2.000,00     9         4          00000001"));
    EXPECT_EQ(righe[0].size(), 77);
    EXPECT_TRUE(con("xx", [](VmxHandle h) { return righeOrdini(h, QString(), kEuro); }).empty());
}

TEST(Modelli, ClassicWildcards)
{
    struct {
        const char* testo;
        const char* modello;
        bool atteso;
    } casi[] = {
        {"ROSSI", "ROSSI", true},     {"ROSSI MARIO", "ROSSI", false}, {"ROSSI MARIO", "ROSSI*", true},
        {"MARIO ROSSI SPA", "*ROSSI*", true}, {"ROSSO", "ROSS?", true}, {"ROSS", "ROSS?", false},
        {"VIA 5", "VIA #", true},     {"VIA X", "VIA #", false},      {"BIANCHI", "[A-C]*", true},
        {"DELTA", "[A-C]*", false},   {"ALFA", "[!A]*", false},        {"BETA", "[!A]*", true},
        {"XYZ", "[XQ]YZ", true},      {"A*B", "A[*]B", true},          {"AB", "A[B", false},
        {"A[B", "A[B", true},         {"", "*", true},                 {"ABC", "A*C*", true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(corrispondeModello(QString::fromLatin1(c.testo), QString::fromLatin1(c.modello)), c.atteso)
            << c.testo << " ~ " << c.modello;
}

TEST_F(Viste, TheFinderListsEachEntryOnceInTypeOrder)
{
    standardChart();
    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    auto voce = [&](const char* k, const char* tipo, const char* nome, const char* nome2, const char* via, const char* citta) {
        RecPianoConti v = account(QStringLiteral("00051"));
        v.tipo = QString::fromLatin1(tipo);
        v.descrizione = QString::fromLatin1(nome);
        v.descrizione2 = QString::fromLatin1(nome2);
        v.indirizzo = QString::fromLatin1(via);
        v.citta = QString::fromUtf8(citta);
        ASSERT_EQ(VmxPut(pc, QString::fromLatin1(k), v, VmxWrite), VmxOk);
    };
    voce("00051", "c", "Rossi", "", "Via Roma", "Rossi");  // two fields match
    voce("00062", "c", "Bianchi & C.", "ROSSI", "Via Po", "Torino");
    voce("00063", "f", "Rossi Forniture", "", "", "");
    voce("00064", "ag", "Rossi", "", "", "");
    voce("00065", "c", "Un nome molto lungo che supera le colonne", "", "Via", "Milano");
    auto nomi = [&](const char* tipo, const char* testo) {
        std::vector<QString> n;
        for (const QString& r : cercaAnagrafiche(pc, QString::fromLatin1(tipo), QString::fromLatin1(testo)))
            n.push_back(nomeDaRiga(r).trimmed());
        return n;
    };
    EXPECT_EQ(nomi("c", "rossi"), (std::vector<QString>{"Rossi", "Bianchi & C."}));
    EXPECT_EQ(nomi("f", "rossi*"), (std::vector<QString>{"Rossi Forniture"}));
    EXPECT_TRUE(nomi("f", "").empty());
    const auto lunghe = cercaAnagrafiche(pc, QStringLiteral("c"), QStringLiteral("*"));
    ASSERT_FALSE(lunghe.empty());
    EXPECT_EQ(lunghe.back(), QStringLiteral("Un nome molto lungo che supera le colonne") + QStringLiteral("Via").leftJustified(31) +
                                 QStringLiteral("Milano").leftJustified(26));
    const auto righe = cercaAnagrafiche(pc, QStringLiteral("c"), QStringLiteral("Rossi"));
    EXPECT_EQ(righe[0].size(), 88);
    EXPECT_EQ(nomeDaRiga(righe[0]), QStringLiteral("Rossi").leftJustified(30));
}

}  // namespace
