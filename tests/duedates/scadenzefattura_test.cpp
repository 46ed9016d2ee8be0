#include "duedates/duedates.h"

#include "core/engine/testhooks.h"
#include "support/books_fixture.h"

#include <algorithm>

using namespace lumera;
using bookstest::Books;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// One item as the schedules hold it.
struct Voce {
    const char* chiave;
    const char* conto;
    const char* riferimento;
    const char* data;
    double importo;
    const char* scadenza;
    const char* saldata = "";  // "sd" collection or "sf" payment date
};

// The finder of an invoice's due dates among many items of the same
// account: other invoices', settled ones, the same number of another date,
// the neighbouring accounts' on either side of the index.
class ScadenzeDellaFattura : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        // Many items of the account around the invoice's, in key order
        // before and after them, every third one settled.
        for (int n = 0; n < 120; ++n) {
            const QString chiave = QStringLiteral("%1").arg(n < 60 ? 100 + n : 940 + n, 8, 10, QLatin1Char('0'));
            const bool saldata = n % 3 == 0;
            const QString riferimento = QStringLiteral("1%1").arg(n % 50 + 1, 5, 10, QLatin1Char('0'));
            if (riferimento == q("100012"))
                continue;
            scrivi("sd", {nullptr, "00101", nullptr, "20050315", 1, "20050430", saldata ? "20050420" : ""},
                   chiave, riferimento);
            scrivi("st", {nullptr, "00101", nullptr, "20050315", 1, "20050430"}, chiave, riferimento);
            scrivi("sf", {nullptr, "00052", nullptr, "20050315", 1, "20050430", saldata ? "20050420" : ""},
                   chiave, riferimento);
        }
    }

    void scrivi(const char* archivio, const Voce& v, const QString& chiave = {}, const QString& riferimento = {})
    {
        const QString k = chiave.isEmpty() ? q(v.chiave) : chiave;
        const QString rif = riferimento.isEmpty() ? q(v.riferimento) : riferimento;
        const QString codice = q(archivio);
        auto comuni = [&](auto& r) {
            r.numerodocumento = rif;
            r.datadocumento = q(v.data);
            r.importo = v.importo;
            r.datascadenza = q(v.scadenza);
        };
        if (codice == q("sd")) {
            RecScadClientiRd r;
            comuni(r);
            r.cliente = q(v.conto);
            r.dataincasso = q(v.saldata);
            r.clientescadenza = r.cliente + r.datascadenza;
            put(codice, k, r);
        } else if (codice == q("st")) {
            RecScadClientiRb r;
            comuni(r);
            r.cliente = q(v.conto);
            put(codice, k, r);
        } else {
            RecScadFornitori r;
            comuni(r);
            r.fornitore = q(v.conto);
            r.datapagamento = q(v.saldata);
            r.fornitorescadenza = r.fornitore + r.datascadenza;
            put(codice, k, r);
        }
    }

    static ScadenzeFattura fattura(bool cliente, const char* conto)
    {
        ScadenzeFattura f;
        f.cliente = cliente;
        f.conto = q(conto);
        f.riferimento = q("100012");
        f.datadocumento = q("20050315");
        f.posizioni[0] = 101;
        f.posizioni[1] = 102;
        return f;
    }

    static std::vector<QString> chiavi(std::initializer_list<const char*> l)
    {
        std::vector<QString> out;
        for (const char* c : l)
            out.push_back(q(c));
        return out;
    }
    static std::vector<std::pair<double, QString>> rate(const std::vector<Rata>& r)
    {
        std::vector<std::pair<double, QString>> out;
        for (const Rata& x : r)
            out.emplace_back(x.importo.toDouble(), x.datascadenza);
        return out;
    }
};

// The invoice's own items, and those that look like them.
const Voce kCliente[] = {
    {"00000003", "00101", "100012", "20050315", 10, "20050430"},                // the invoice's
    {"00000001", "00101", "100012", "20040315", 77, "20040430"},                // the same number, the year before
    {"00000007", "00101", "100013", "20050315", 55, "20050430"},                // the next invoice
    {"00000002", "00101", "100012", "20050315", 20, "20050531"},                // the invoice's, first by key
    {"00000009", "00101", "100011", "20050315", 30, "20050430", "20050401"},    // another invoice's, collected
    {"00000005", "00100", "100012", "20050315", 40, "20050430"},                // the account before
    {"00000004", "00102", "100012", "20050315", 50, "20050430"},                // the account after
    {"00000999", "00101", "100012", "20050315", 30, "20050630"},                // the invoice's, after many others
};

}  // namespace

TEST_F(ScadenzeDellaFattura, ACustomersItemsInIndexOrderOfBothSchedules)
{
    for (const Voce& v : kCliente)
        scrivi("sd", v);
    scrivi("st", {"00000011", "00101", "100012", "20050315", 60, "20050731"});
    scrivi("st", {"00000010", "00101", "100012", "20050316", 70, "20050731"});
    scrivi("st", {"00000012", "00103", "100012", "20050315", 80, "20050731"});
    ScadenzeTrovate t;
    ASSERT_EQ(trovaScadenzeFattura(fattura(true, "00101"), t), VmxOk);
    EXPECT_EQ(t.chiavi[0], chiavi({"00000002", "00000003", "00000999"}));
    EXPECT_EQ(rate(t.rate[0]), (std::vector<std::pair<double, QString>>{
                                   {20, q("20050531")}, {10, q("20050430")}, {30, q("20050630")}}));
    EXPECT_EQ(t.chiavi[1], chiavi({"00000011"}));
    EXPECT_EQ(rate(t.rate[1]), (std::vector<std::pair<double, QString>>{{60, q("20050731")}}));
    EXPECT_FALSE(t.saldata);  // only other invoices' items are collected
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(ScadenzeDellaFattura, OneCollectedItemOfTheInvoiceMarksItSettled)
{
    for (Voce v : kCliente) {
        if (q(v.chiave) == q("00000999"))
            v.saldata = "20050701";
        scrivi("sd", v);
    }
    ScadenzeTrovate t;
    ASSERT_EQ(trovaScadenzeFattura(fattura(true, "00101"), t), VmxOk);
    EXPECT_EQ(t.chiavi[0], chiavi({"00000002", "00000003", "00000999"}));
    EXPECT_TRUE(t.saldata);
    // The delete keeps every item then.
    const auto prima = keysOf(q("sd"));
    bool saldata = false;
    int tolte = -1;
    ASSERT_EQ(togliScadenzeTrovate(fattura(true, "00101"), t, saldata, tolte), VmxOk);
    EXPECT_TRUE(saldata);
    EXPECT_EQ(tolte, 0);
    EXPECT_EQ(keysOf(q("sd")), prima);
}

TEST_F(ScadenzeDellaFattura, ASuppliersItemsAndTheirPayment)
{
    scrivi("sf", {"00000003", "00052", "100012", "20050315", 10, "20050430"});
    scrivi("sf", {"00000001", "00052", "100012", "20040315", 77, "20040430"});
    scrivi("sf", {"00000002", "00053", "100012", "20050315", 20, "20050430"});
    scrivi("sf", {"00000004", "00052", "100013", "20050315", 30, "20050430", "20050401"});
    ScadenzeTrovate t;
    ASSERT_EQ(trovaScadenzeFattura(fattura(false, "00052"), t), VmxOk);
    EXPECT_EQ(t.chiavi[0], chiavi({"00000003"}));
    EXPECT_TRUE(t.chiavi[1].empty());
    EXPECT_FALSE(t.saldata);
    scrivi("sf", {"00000008", "00052", "100012", "20050315", 40, "20050531", "20050520"});
    ASSERT_EQ(trovaScadenzeFattura(fattura(false, "00052"), t), VmxOk);
    EXPECT_EQ(t.chiavi[0], chiavi({"00000003", "00000008"}));
    EXPECT_TRUE(t.saldata);
}

TEST_F(ScadenzeDellaFattura, AnAccountWithNoItemsAndTheLastAccountOfTheIndex)
{
    for (const Voce& v : kCliente)
        scrivi("sd", v);
    ScadenzeTrovate t;
    ASSERT_EQ(trovaScadenzeFattura(fattura(true, "00099"), t), VmxOk);
    EXPECT_TRUE(t.chiavi[0].empty());
    EXPECT_TRUE(t.chiavi[1].empty());
    // The account after every other: the walk ends with the index.
    ASSERT_EQ(trovaScadenzeFattura(fattura(true, "00102"), t), VmxOk);
    EXPECT_EQ(t.chiavi[0], chiavi({"00000004"}));
    ASSERT_EQ(trovaScadenzeFattura(fattura(true, "00200"), t), VmxOk);
    EXPECT_TRUE(t.chiavi[0].empty());
}

TEST_F(ScadenzeDellaFattura, AFailedReadIsToldOnceAndStopsTheFind)
{
    for (const Voce& v : kCliente)
        scrivi("sd", v);
    for (int guasto : {1, 2, 5, 100, 160}) {
        fake->clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == guasto ? int(VmxIoError) : 0;
        });
        ScadenzeTrovate t;
        const int s = trovaScadenzeFattura(fattura(true, "00101"), t);
        testhooks::setHook({});
        EXPECT_EQ(s, VmxIoError) << guasto;
        const auto m = fake->messages();
        EXPECT_EQ(std::count_if(m.begin(), m.end(), [](const QString& x) { return x.contains(q("Errore:  14")); }), 1)
            << guasto;
    }
}
