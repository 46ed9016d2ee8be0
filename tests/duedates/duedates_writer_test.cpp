#include "duedates/duedates.h"

#include "core/catalogue.h"
#include "support/books_fixture.h"
#include "core/engine/unit.h"

using namespace lumera;
using bookstest::Books;

namespace {

class DueDateWriter : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        for (const char* c : {"scaclird", "scaclitr", "scafornrd"})
            putCounter(QString::fromLatin1(c), 0);
        putCondition(QStringLiteral("0001"), QStringLiteral("RD 3 rate"), QStringLiteral("rd"), 3, 1);
        putCondition(QStringLiteral("0002"), QStringLiteral("RB 2 rate fine mese"), QStringLiteral("rb"), 2, 1, 30);
        putCondition(QStringLiteral("0003"), QStringLiteral("RB 3 rate"), QStringLiteral("rb"), 3, 1, 15);
        putCondition(QStringLiteral("0004"), QStringLiteral("A vista"), QStringLiteral("rd"), 0, 0, 30, 1);
        putCondition(QStringLiteral("0005"), QStringLiteral("Descrittiva"), QString(), 2, 1);
        putCondition(QStringLiteral("0006"), QStringLiteral("RD 2 rate"), QStringLiteral("rd"), 2, 1);
        contesto().consegne.datescadenze = {};
        contesto().consegne.importiscadenze = {};
    }
    void withCondition(const QString& key, const QString& condition)
    {
        RecPianoConti r = account(key);
        r.condizionepagamento = condition;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], key, r, VmxWrite), VmxOk);
    }
    std::vector<double> handedAmounts() const
    {
        const auto& a = contesto().consegne.importiscadenze;
        return {a[1], a[2], a[3], a[4]};
    }
};

}  // namespace

TEST_F(DueDateWriter, CustomerDirectRemittanceInstalments)
{
    withCondition(QStringLiteral("00051"), QStringLiteral("RD 3 rate"));
    QString conto = QStringLiteral("Rossi");
    ASSERT_EQ(generascadenze(conto, 100.0, QStringLiteral("100001"), QStringLiteral("20050131")), 0);
    const auto rows = all<RecScadClientiRd>(QStringLiteral("sd"));
    ASSERT_EQ(rows.size(), 3u);
    const char* due[] = {"20050228", "20050331", "20050430"};
    const double amounts[] = {33.34, 33.33, 33.33};
    for (std::size_t i = 0; i < 3; ++i) {
        const RecScadClientiRd& r = rows[i].second;
        EXPECT_EQ(rows[i].first, QStringLiteral("0000000%1").arg(i + 1));
        EXPECT_EQ(r.numerodocumento, QStringLiteral("100001"));
        EXPECT_EQ(r.datadocumento, QStringLiteral("20050131"));
        EXPECT_EQ(r.cliente, QStringLiteral("00051"));
        EXPECT_EQ(r.importo, amounts[i]);
        EXPECT_EQ(r.datascadenza, QString::fromLatin1(due[i]));
        EXPECT_EQ(r.dataincasso, QString());
        EXPECT_EQ(r.clientescadenza, QStringLiteral("00051") + QString::fromLatin1(due[i]));
    }
    EXPECT_EQ(counter(QStringLiteral("scaclird")).numero, 3);
    EXPECT_EQ(handedAmounts(), (std::vector<double>{33.34, 33.33, 33.33, 0}));
    EXPECT_TRUE(contesto().consegne.datescadenze[1].isEmpty()) << "only bank receipts hand their dates over";
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(DueDateWriter, BankReceiptsHandTheirDatesOver)
{
    contesto().consegne.pagamentodocumento = QStringLiteral("RB 2 rate fine mese");
    QString conto = QStringLiteral("Rossi");
    CondizioneScadenze applied;
    ASSERT_EQ(generascadenzedoc(conto, 50.01, QStringLiteral("100002"), QStringLiteral("20050115"), &applied), 0);
    EXPECT_EQ(applied.tipopagamento, QStringLiteral("rb"));
    EXPECT_EQ(applied.numerorate, 2);
    const auto rows = all<RecScadClientiRb>(QStringLiteral("st"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].second.datascadenza, QStringLiteral("20050228"));
    EXPECT_EQ(rows[1].second.datascadenza, QStringLiteral("20050331"));
    EXPECT_EQ(rows[0].second.importo, 25.01);
    EXPECT_EQ(rows[1].second.importo, 25.00);
    EXPECT_EQ(contesto().consegne.datescadenze[1], QStringLiteral("28/02/2005"));
    EXPECT_EQ(contesto().consegne.datescadenze[2], QStringLiteral("31/03/2005"));
    EXPECT_EQ(handedAmounts(), (std::vector<double>{25.01, 25.00, 0, 0}));
    EXPECT_TRUE(keysOf(QStringLiteral("sd")).empty());
}

TEST_F(DueDateWriter, SuppliersAndAgentsKeepTheConditionType)
{
    withCondition(QStringLiteral("00052"), QStringLiteral("RB 3 rate"));
    withCondition(QStringLiteral("00054"), QStringLiteral("RD 2 rate"));
    QString fornitore = QStringLiteral("Bianchi"), agente = QStringLiteral("Verdi");
    ASSERT_EQ(generascadenze(fornitore, 300.0, QStringLiteral("A-12"), QStringLiteral("20050120")), 0);
    ASSERT_EQ(generascadenze(agente, 10.0, QStringLiteral("A-13"), QStringLiteral("20050120")), 0);
    const auto rows = all<RecScadFornitori>(QStringLiteral("sf"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].second.fornitore, QStringLiteral("00052"));
    EXPECT_EQ(rows[0].second.tipopagamento, QStringLiteral("rb"));
    EXPECT_EQ(rows[0].second.datascadenza, QStringLiteral("20050315"));
    EXPECT_EQ(rows[0].second.fornitorescadenza, QStringLiteral("0005220050315"));
    EXPECT_EQ(rows[2].second.datascadenza, QStringLiteral("20050515"));
    EXPECT_EQ(rows[3].second.fornitore, QStringLiteral("00054"));
    EXPECT_EQ(rows[3].second.tipopagamento, QStringLiteral("rd"));
    EXPECT_EQ(counter(QStringLiteral("scafornrd")).numero, 5);
    EXPECT_TRUE(contesto().consegne.datescadenze[1].isEmpty());
}

TEST_F(DueDateWriter, CreditNoteIsOneDirectRemittanceItem)
{
    withCondition(QStringLiteral("00051"), QStringLiteral("RB 3 rate"));
    contesto().consegne.datescadenze[1] = QStringLiteral("untouched");
    QString conto = QStringLiteral("Rossi");
    CondizioneScadenze applied;
    ASSERT_EQ(generascadenze(conto, -120.0, QStringLiteral("100003"), QStringLiteral("20050120"), &applied), 0);
    EXPECT_EQ(applied.tipopagamento, QStringLiteral("rd"));
    EXPECT_EQ(applied.numerorate, 0);
    const auto rows = all<RecScadClientiRd>(QStringLiteral("sd"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second.importo, -120.0);
    EXPECT_EQ(rows[0].second.datascadenza, QStringLiteral("20050120"));
    EXPECT_TRUE(keysOf(QStringLiteral("st")).empty());
    EXPECT_EQ(contesto().consegne.datescadenze[1], QStringLiteral("untouched"));
    EXPECT_EQ(handedAmounts(), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(DueDateWriter, AVistaAndAccountsWithoutItems)
{
    // "A vista": one item on the document date, hand-over amounts all 0.
    withCondition(QStringLiteral("00051"), QStringLiteral("A vista"));
    contesto().consegne.importiscadenze = {0, 9, 9, 9, 9};
    QString conto = QStringLiteral("Rossi");
    ASSERT_EQ(generascadenze(conto, 80.0, QStringLiteral("1"), QStringLiteral("20050810")), 0);
    auto rows = all<RecScadClientiRd>(QStringLiteral("sd"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second.datascadenza, QStringLiteral("20050810"));
    EXPECT_EQ(rows[0].second.clientescadenza, QStringLiteral("0005120050810"));
    EXPECT_EQ(handedAmounts(), (std::vector<double>{0, 0, 0, 0}));

    // A sottoconto gets no items but still hands the amounts over.
    withCondition(QStringLiteral("00053"), QStringLiteral("RD 2 rate"));
    conto = QStringLiteral("Spese");
    ASSERT_EQ(generascadenze(conto, 10.0, QStringLiteral("2"), QStringLiteral("20050110")), 0);
    EXPECT_EQ(handedAmounts(), (std::vector<double>{5, 5, 0, 0}));

    // No condition, or a description-only condition: nothing, no message.
    contesto().consegne.importiscadenze = {0, 9, 9, 9, 9};
    withCondition(QStringLiteral("00051"), QString());
    conto = QStringLiteral("Rossi");
    ASSERT_EQ(generascadenze(conto, 10.0, QStringLiteral("3"), QStringLiteral("20050110")), 0);
    withCondition(QStringLiteral("00051"), QStringLiteral("Descrittiva"));
    ASSERT_EQ(generascadenze(conto, 10.0, QStringLiteral("3"), QStringLiteral("20050110")), 0);
    EXPECT_EQ(all<RecScadClientiRd>(QStringLiteral("sd")).size(), 1u);
    EXPECT_EQ(handedAmounts(), (std::vector<double>{9, 9, 9, 9}));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(DueDateWriter, MissingConditionOrAccount)
{
    withCondition(QStringLiteral("00051"), QStringLiteral("Sparita"));
    QString conto = QStringLiteral("Rossi");
    EXPECT_EQ(generascadenze(conto, 10.0, QStringLiteral("3"), QStringLiteral("20050110")), 0);
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->messages()[0], QStringLiteral("La condizione di pagamento Sparita non risulta più registrata"));
    EXPECT_EQ(fake->events.back().title, QStringLiteral("Errore"));

    // An account that cannot be read stops everything: no items for anyone else.
    fake->clear();
    withCondition(QStringLiteral("00051"), QStringLiteral("RD 3 rate"));
    QString sconosciuto = QStringLiteral("Nessuno");
    int commit = 0;
    {
        Unit unit;
        EXPECT_EQ(generascadenze(sconosciuto, 10.0, QStringLiteral("4"), QStringLiteral("20050110")), VmxNotFound);
        commit = unit.commit();
    }
    EXPECT_NE(commit, 0);
    EXPECT_TRUE(keysOf(QStringLiteral("sd")).empty());
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("il conto \"Nessuno\" non risulta registrato")));
}

TEST_F(DueDateWriter, AnAmountBeyondTheRangeWritesNoItem)
{
    withCondition(QStringLiteral("00051"), QStringLiteral("RD 3 rate"));
    QString conto = QStringLiteral("Rossi");
    contesto().consegne.importiscadenze = {0, 9, 9, 9, 9};
    int commit = 0;
    {
        Unit unit;
        EXPECT_EQ(generascadenze(conto, 1e16, QStringLiteral("5"), QStringLiteral("20050110")), VmxBadValue);
        commit = unit.commit();
    }
    EXPECT_NE(commit, 0);
    EXPECT_TRUE(keysOf(QStringLiteral("sd")).empty());
    ASSERT_FALSE(fake->messages().empty());
    EXPECT_EQ(fake->messages()[0],
              QStringLiteral("L'importo del documento supera il massimo gestibile: scadenze non registrate."));
    EXPECT_EQ(handedAmounts(), (std::vector<double>{9, 9, 9, 9})) << "nothing handed over";
}
