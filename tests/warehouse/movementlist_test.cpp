// The stock movement list: rows, pages from a date by type, "&>>", read
// failures.

#include "warehouse/movementlist.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/books_fixture.h"

#include <map>

namespace {

using namespace lumera;
using bookstest::openArchive;

QString q(const char* s) { return QString::fromUtf8(s); }

RecMovimMagazzino movimento(const char* tipo, const char* data, const char* articolo = "A1", const char* magazzino = "01",
                            double quantita = 1, double valore = 10, const char* conto = "", const char* documento = "")
{
    RecMovimMagazzino m;
    m.tipo = q(tipo);
    m.datamovimento = q(data);
    m.codicearticolo = q(articolo);
    m.magazzino = q(magazzino);
    m.quantita = quantita;
    m.valore = valore;
    m.codicecliente = q(conto);
    m.numerodocumento = q(documento);
    return m;
}

TEST(RigaMovimento, HoldsItsColumnsInTheirPlaces)
{
    test::ContestoProtetto guard;
    contesto().sessione.edizione = Edition::Euro;
    const RecMovimMagazzino m = movimento("sc", "20240315", "A1", "01", 2, 1234.5, "00051", "000123");
    const QString riga = rigaMovimento(m, q("Rossi Mario"));
    EXPECT_EQ(riga, q("sc 15/03/2024   123 Rossi Mario                    A1            01          2,00      1.234,50"));
    EXPECT_EQ(riga.size(), 95);
    const QString annullamento = rigaAnnullamento(m, q("Rossi Mario"), q("00000042"));
    EXPECT_EQ(annullamento, riga + q("      00000042"));
    EXPECT_EQ(annullamento.size(), 109);

    struct Caso {
        const char* what;
        const char* documento;
        const char* nome;
        double quantita, valore;
        Edition edizione;
        // columns 14-19, 21-51, 68-81, 82-95
        const char *colDocumento, *colNome, *colQuantita, *colValore;
    };
    const QString trentuno(31, u' ');
    const Caso casi[] = {
        {"document 0 blank", "0", "", 1, 0, Edition::Euro, "      ", "", "          1,00", "          0,00"},
        {"empty document blank", "", "", 1, 0, Edition::Euro, "      ", "", "          1,00", "          0,00"},
        {"a document that is no number stays", "12/A", "", 1, 0, Edition::Euro, "  12/A", "", "          1,00",
         "          0,00"},
        {"a long document keeps its leftmost", "B-1234567", "", 1, 0, Edition::Euro, "B-1234", "", "          1,00",
         "          0,00"},
        {"a long name is cut to 31", "7", "Costruzioni Meccaniche Rossi e Figli", -3.5, -12.25, Edition::Euro,
         "     7", "Costruzioni Meccaniche Rossi e ", "         -3,50", "        -12,25"},
        {"Lire value", "", "", 1, 1500, Edition::Lire, "      ", "", "          1,00", "         1.500"},
        {"Lire zero: 14 blanks", "", "", 1, 0, Edition::Lire, "      ", "", "          1,00", "              "},
        {"a value wider than its column keeps its leftmost", "", "", 1, 1234567890123.0, Edition::Euro, "      ", "",
         "          1,00", "1.234.567.890."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.what);
        contesto().sessione.edizione = c.edizione;
        const QString r = rigaMovimento(movimento("ts", "20240102", "B7", "02", c.quantita, c.valore, "", c.documento),
                                        q(c.nome));
        ASSERT_EQ(r.size(), 95);
        EXPECT_EQ(r.mid(13, 6), q(c.colDocumento));
        EXPECT_EQ(r.mid(20, 31), (q(c.nome) + trentuno).left(31));
        EXPECT_EQ(r.mid(51, 16), q("B7            02"));
        EXPECT_EQ(r.mid(67, 14), q(c.colQuantita));
        EXPECT_EQ(r.mid(81, 14), q(c.colValore));
    }
}

class ElencoMovimenti : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        if (mm)
            VmxClose(mm);
        Books::TearDown();
    }

    void scrivi(int numero, const RecMovimMagazzino& m) { put(q("mm"), chiaveNumerata(numero), m); }

    PaginaMovimenti pagina(const char* data, const char* tipo, const FineElenco& dopo = {},
                           int limite = kRigheDallaData)
    {
        if (!mm)
            mm = openArchive(q("mm"));
        return paginaMovimenti(mm, q(data), q(tipo), limite, dopo, kPosLetturaVismovm);
    }
    static std::vector<QString> chiavi(const PaginaMovimenti& p)
    {
        std::vector<QString> k;
        for (const RigaElenco& r : p.righe)
            k.push_back(r.chiave);
        return k;
    }

    VmxHandle mm = 0;
};

TEST_F(ElencoMovimenti, ListsFromTheDateInDateOrderByTypeOrAll)
{
    // Keys against dates: registration order is not date order.
    const char* tipi[] = {"ca", "sc", "rc", "rf", "sg", "tc", "ts", "cp"};
    const char* date[] = {"20240310", "20240301", "20240305", "20240305", "20240320", "20240302", "20240302", "20240401"};
    const char* magazzini[] = {"01", "02", "03", "01", "02", "03", "01", "02"};
    for (int i = 0; i < 8; ++i)
        scrivi(i + 1, movimento(tipi[i], date[i], "A1", magazzini[i], 1, 10, i == 0 ? "00052" : ""));

    struct Caso {
        const char* what;
        const char* data;
        const char* tipo;
        std::vector<QString> chiavi;
    };
    const Caso casi[] = {
        {"every type of every warehouse, by date then key", "20240301", "",
         {"00000002", "00000006", "00000007", "00000003", "00000004", "00000001", "00000005", "00000008"}},
        {"a date without movements starts at the next that has some", "20240303", "",
         {"00000003", "00000004", "00000001", "00000005", "00000008"}},
        {"one type", "20240301", "ts", {"00000007"}},
        {"production loads", "20240101", "cp", {"00000008"}},
        {"a type with none after the date", "20240306", "rc", {}},
        {"after the last date", "20240402", "", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.what);
        const PaginaMovimenti p = pagina(c.data, c.tipo);
        EXPECT_EQ(p.stato, VmxOk);
        EXPECT_EQ(chiavi(p), c.chiavi);
    }
    const PaginaMovimenti p = pagina("20240310", "ca");
    ASSERT_EQ(p.righe.size(), 1u);
    EXPECT_EQ(p.righe[0].testo.mid(20, 31).trimmed(), q("Bianchi"));
    EXPECT_EQ(p.righe[0].testo, rigaMovimento(p.righe[0].movimento, q("Bianchi")));
}

TEST_F(ElencoMovimenti, AMissingAccountOrNoneShowsABlankName)
{
    scrivi(1, movimento("sc", "20240105", "A1", "01", 1, 1, "00099"));  // never in "pc"
    scrivi(2, movimento("tc", "20240105"));
    scrivi(3, movimento("sc", "20240105", "A1", "01", 1, 1, "00051"));
    const PaginaMovimenti p = pagina("20240101", "");
    ASSERT_EQ(p.righe.size(), 3u);
    EXPECT_EQ(p.righe[0].testo.mid(20, 31), QString(31, u' '));
    EXPECT_EQ(p.righe[1].testo.mid(20, 31), QString(31, u' '));
    EXPECT_EQ(p.righe[2].testo.mid(20, 31).trimmed(), q("Rossi"));
}

TEST_F(ElencoMovimenti, FiveHundredAndOneRowsOnlyWhenTheFirstMatchLiesOnTheDate)
{
    // 600 "sc" from 2 January, one "ca" first on 1 January, one "rc" on 2
    // January before all of them.
    scrivi(1, movimento("ca", "20240101"));
    scrivi(2, movimento("rc", "20240102"));
    for (int i = 0; i < 600; ++i)
        scrivi(10 + i, movimento("sc", i < 300 ? "20240102" : "20240103"));
    struct Caso {
        const char* what;
        const char* data;
        const char* tipo;
        size_t righe;
        const char* prima;
    };
    const Caso casi[] = {
        {"all, the first on the date", "20240102", "", 501, "00000002"},
        {"all, none on the date", "20231231", "", 500, "00000001"},
        {"a type, another type first on the date", "20240102", "sc", 500, "00000010"},
        {"a type, its first on the date", "20240103", "sc", 300, "00000310"},
        {"a type from before", "20240101", "sc", 500, "00000010"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.what);
        const PaginaMovimenti p = pagina(c.data, c.tipo);
        ASSERT_EQ(p.righe.size(), c.righe);
        EXPECT_EQ(p.righe.front().chiave, q(c.prima));
    }
    scrivi(3, movimento("sc", "20240103"));
    // Now the first movement of 3 January is an "sc": 501 would fit, 301 are there.
    EXPECT_EQ(pagina("20240103", "sc").righe.size(), 301u);
}

TEST_F(ElencoMovimenti, TheNextPageGoesOnWhereThePageStopped)
{
    // 1,200 movements over 4 days, every third an "sc".
    std::vector<QString> scarichi, tutti;
    for (int i = 0; i < 1200; ++i) {
        const bool sc = i % 3 == 0;
        scrivi(i + 1, movimento(sc ? "sc" : "ca", i < 600 ? "20240201" : i < 900 ? "20240202" : "20240204"));
        tutti.push_back(chiaveNumerata(i + 1));
        if (sc)
            scarichi.push_back(chiaveNumerata(i + 1));
    }
    PaginaMovimenti p = pagina("20240201", "");
    std::vector<QString> letti = chiavi(p);
    ASSERT_EQ(letti.size(), 501u);
    EXPECT_FALSE(p.fine.finito);
    int pagine = 1;
    while (!p.fine.finito) {
        p = pagina("", "", p.fine, kRigheSeguenti);
        ASSERT_LE(p.righe.size(), 500u);
        for (const QString& k : chiavi(p))
            letti.push_back(k);
        ASSERT_LT(++pagine, 10);
    }
    EXPECT_EQ(letti, tutti);
    EXPECT_TRUE(pagina("", "", p.fine, kRigheSeguenti).righe.empty()) << "the end stays the end";

    // By type: 400 "sc" give 400 on the first page, then nothing.
    p = pagina("20240101", "sc");
    EXPECT_EQ(chiavi(p), scarichi);
    EXPECT_TRUE(p.fine.finito);

    // The type read again at "&>>": the next 500 of another type after the page.
    p = pagina("20240201", "", {}, kRigheDallaData);
    const PaginaMovimenti dopo = pagina("", "sc", p.fine, kRigheSeguenti);
    std::vector<QString> attesi;
    for (const QString& k : scarichi)
        if (k > p.righe.back().chiave)
            attesi.push_back(k);
    EXPECT_EQ(chiavi(dopo), attesi);
}

TEST_F(ElencoMovimenti, AReadFailureMidwayIsReportedAndShowsNoPage)
{
    for (int i = 0; i < 50; ++i)
        scrivi(i + 1, movimento("sc", "20240301"));
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 20 ? int(VmxIoError) : 0; });
    const PaginaMovimenti p = pagina("20240301", "");
    testhooks::setHook(nullptr);
    EXPECT_EQ(p.stato, VmxIoError);
    EXPECT_TRUE(p.righe.empty());
    ASSERT_FALSE(fake->messages().empty());
    EXPECT_TRUE(fake->lastMessage().contains(q("1939"))) << qPrintable(fake->lastMessage());
    EXPECT_EQ(contesto().archivi.statoarchivio, VmxIoError);
}

}  // namespace
