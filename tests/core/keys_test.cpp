// Keys and composite values, with the worked examples the archives rely on.

#include "core/keys.h"

#include "core/records/ledger.h"

#include <gtest/gtest.h>


using namespace lumera;

TEST(Keys, ChartEntriesByKind)
{
    struct Row {
        const char* tipo;
        const char* mastroScelto;  // what the form put there before the keys
        const char* contoScelto;
        const char* chiave;
        const char* mastro, *conto, *codice, *chiavetipo, *chiavegruppo;
    };
    const Row rows[] = {
        {"m", "", "", "00003", "00003", "", "000030000000000", "xAttività", "ssAttività"},
        {"cc", "00003", "", "00055", "00003", "00055", "000030005500000", "xAttività", "ssAttività"},
        {"s", "00003", "00055", "00060", "00003", "00055", "000030005500060", "sAttività", "ssAttività"},
        {"c", "", "", "00051", "00001", "00005", "000010000500051", "cAttività", "cfAttività"},
        {"f", "", "", "00052", "00002", "00006", "000020000600052", "fAttività", "cfAttività"},
        {"ag", "", "", "00053", "00002", "00007", "000020000700053", "fAttività", "cfAttività"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tipo);
        RecPianoConti c;
        c.tipo = QString::fromUtf8(r.tipo);
        c.mastro = QString::fromUtf8(r.mastroScelto);
        c.conto = QString::fromUtf8(r.contoScelto);
        c.descrizione = QStringLiteral("Attività");
        impostaChiaviConto(c, QString::fromUtf8(r.chiave));
        EXPECT_EQ(c.mastro, QString::fromUtf8(r.mastro));
        EXPECT_EQ(c.conto, QString::fromUtf8(r.conto));
        EXPECT_EQ(c.codicecompleto, QString::fromUtf8(r.codice));
        EXPECT_EQ(c.codicecompleto.size(), 15);
        EXPECT_EQ(c.chiavetipo, QString::fromUtf8(r.chiavetipo));
        EXPECT_EQ(c.chiavegruppo, QString::fromUtf8(r.chiavegruppo));
    }

    // The first customer of a new company: the counter "conto" starts at 50.
    RecPianoConti cliente;
    cliente.tipo = QStringLiteral("c");
    cliente.descrizione = QStringLiteral("Rossi S.p.A.");
    impostaChiaviConto(cliente, chiaveConto(50 + 1));
    EXPECT_EQ(cliente.codicecompleto, QStringLiteral("000010000500051"));
    EXPECT_EQ(cliente.natura, QStringLiteral("p"));
    EXPECT_EQ(codicecompleto(QStringLiteral("cc"), QStringLiteral("00003"), QString(), QStringLiteral("00055")),
              QStringLiteral("000030005500000"));
    EXPECT_EQ(letteraTipo(QStringLiteral("zz")), QString());
}

TEST(Keys, PrimaryKeyForms)
{
    struct Row { QString got; const char* want; };
    const Row rows[] = {
        {chiaveNumerata(101), "00000101"},
        {chiaveConto(51), "00051"},
        {chiaveRegistro(9), " 9"},
        {chiaveRegistro(10), " 10"},
        {chiaveArticolo(3, QStringLiteral("AB12")), "03AB12"},
        {chiaveArticolo(3, QStringLiteral("AB12         ")), "03AB12"},
        {chiaveArticolo(QStringLiteral("03"), QStringLiteral("AB12  ")), "03AB12"},
        {chiaveArticolo(12, QStringLiteral(" X")), "12 X"},
        {codiceMagazzino(1), "01"},
        {chiaveSlotIva(0), "0"},
        {chiaveSlotIva(1), "01"},
        {chiaveSlotIva(24), "24"},
        {chiaveSlotIva(25), ""},
        {chiaveSlotIva(-1), ""},
        {chiaveCondizionePagamento(1), "0001"},
        {chiaveCondizionePagamento(2000), "2000"},
        {chiaveBilancioCee(7), "007"},
        {chiaveBilancioCee(170), "170"},
        {chiaveAgenda(QDate(2002, 1, 1), QStringLiteral("amministratore")), "00037257amministratore"},
        {chiaveRegistro(0), " 0"},
        {chiaveRegistro(9999999), " 9999999"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, QString::fromUtf8(r.want));

    EXPECT_EQ(chiaveAgenda(QDate(2002, 1, 1), QStringLiteral("amministratore")).size(), 22);
    EXPECT_EQ(chiaveRegistro(kMassimaChiaveRegistro).size(), 8);
    EXPECT_GT(chiaveRegistro(kMassimaChiaveRegistro + 1).size(), 8);

    struct RowN { const char* chiave; std::int64_t n; };
    const RowN numeri[] = {{" 10", 10}, {" 9  ", 9}, {"00000101", 101}, {"", -1}, {"  ", -1}, {"1a", -1}, {"-3", -1}};
    for (const RowN& r : numeri)
        EXPECT_EQ(numeroDaChiave(QString::fromLatin1(r.chiave)), r.n) << r.chiave;
}

TEST(Keys, CompositeIndexValues)
{
    struct Row { QString got; const char* want; int size; };
    const Row rows[] = {
        // "sd"/"sf" index 7: customer 00123, due 31 March 2002.
        {clientescadenza(QStringLiteral("00123"), QStringLiteral("20020331")), "0012320020331", 13},
        {partita(QStringLiteral("00051"), QStringLiteral("20020115"), QStringLiteral("000123")),
         "0005120020115000123", 19},
        {sottocontodata(QStringLiteral("00051"), QStringLiteral("20020115")), "0005120020115", 13},
        {datanumero(QStringLiteral("20020115"), QStringLiteral("000123")), "20020115000123", 14},
        {numeroRegistrazione(101), "101", 3},
        {registronumero(QStringLiteral("1"), QStringLiteral("00042")), "100042", 6},
        {numeroDocumento(42), "00042", 5},
        {numeroConRegistro(QStringLiteral("2"), 42), "200042", 6},
        {chiaveFatt(QStringLiteral("2"), QStringLiteral("00042")), "200042", 6},
        {chiaveFatt(QStringLiteral("2"), QStringLiteral("100042")), "200042", 6},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.got, QString::fromUtf8(r.want));
        EXPECT_EQ(r.got.size(), r.size) << r.want;
    }
    // Widths count characters, not bytes.
    EXPECT_EQ(chiavetipo(QStringLiteral("c"), QStringLiteral("Società perché €")).size(), 17);
    // The open-item key from stored bytes, after what a line already holds.
    std::string chiave = "prima";
    accodaPartita(chiave, "00051", "20020115", "n°12");
    EXPECT_EQ(chiave, "prima" + partita(QStringLiteral("00051"), QStringLiteral("20020115"), QStringLiteral("n°12"))
                                    .toStdString());
}
