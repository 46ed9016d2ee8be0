#include "core/engine/testhooks.h"
#include "ledger/cards_fixture.h"
#include "ledger/statement.h"

namespace bookstest {
namespace {

const QString kRegola = QString(87, QChar(0x00AF));

class Statement : public Cards {
protected:
    RichiestaEstratto richiesta(const QString& conto, ModoEstratto modo = ModoEstratto::PartiteAperte)
    {
        RichiestaEstratto r;
        r.conto = conto;
        r.modo = modo;
        r.ragionesociale = QStringLiteral("Ditta Rossi S.r.l.");
        r.dataStampa = QStringLiteral("15/03/2005");
        r.valuta.fattore = 1936.27;
        return r;
    }
    EsitoEstratto stampa(const RichiestaEstratto& r)
    {
        return stampaEstratto(r, account(r.conto), mc, s);
    }
    QStringList elenco(const QString& conto, ModoEstratto modo, Edition edizione = Edition::Euro)
    {
        const ElencoEstratto e = elencoEstratto(mc, conto, modo, edizione);
        EXPECT_FALSE(e.letturaFallita);
        return e.righe;
    }
};

QString riga(const QString& numero, const QString& data, const QString& descrizione, const QString& dare,
             const QString& avere)
{
    return dx(numero, 7) + b(1) + data + b(1) + pad(descrizione, 36) + dx(dare, 14) + dx(avere, 14);
}

// An invoice collected in part is open: a blank row, then both rows; a
// settled item (also 0,10 + 0,20 - 0,30) shows only in "Storico"; one number
// with two document dates makes two items; a line without key never shows.
TEST_F(Statement, ItemsOpenAndSettled)
{
    Linea fattura{QStringLiteral("00051"), QStringLiteral("20050110"), 1000, 0};
    linea(fattura);
    Linea incasso{QStringLiteral("00051"), QStringLiteral("20050210"), 0, 400};
    incasso.datadoc = QStringLiteral("20050110");
    incasso.descrizione = QStringLiteral("Incasso");
    linea(incasso);
    for (double dare : {0.10, 0.20}) {
        Linea l{QStringLiteral("00051"), QStringLiteral("20050115"), dare, 0};
        l.numdoc = QStringLiteral("000013");
        linea(l);
    }
    Linea chiusura{QStringLiteral("00051"), QStringLiteral("20050116"), 0, 0.30};
    chiusura.numdoc = QStringLiteral("000013");
    chiusura.datadoc = QStringLiteral("20050115");
    linea(chiusura);
    Linea altraData{QStringLiteral("00051"), QStringLiteral("20050120"), 0, 5};
    altraData.numdoc = QStringLiteral("000013");
    linea(altraData);
    Linea senzaPartita{QStringLiteral("00051"), QStringLiteral("20050121"), 9, 0};
    senzaPartita.partita = false;
    linea(senzaPartita);
    linea({QStringLiteral("00052"), QStringLiteral("20050101"), 0, 77});

    const QString r1 = riga("12", "10/01/2005", "Fattura", "1.000,00", "");
    const QString r2 = riga("12", "10/01/2005", "Incasso", "", "400,00");
    const QString r3 = riga("13", "15/01/2005", "Fattura", "0,10", "");
    const QString r4 = riga("13", "15/01/2005", "Fattura", "0,20", "");
    const QString r5 = riga("13", "15/01/2005", "Fattura", "", "0,30");
    const QString r6 = riga("13", "20/01/2005", "Fattura", "", "5,00");
    EXPECT_EQ(elenco(QStringLiteral("00051"), ModoEstratto::PartiteAperte),
              (QStringList{" ", r1, r2, " ", r6}));
    EXPECT_EQ(elenco(QStringLiteral("00051"), ModoEstratto::Storico),
              (QStringList{" ", r1, r2, " ", r3, r4, r5, " ", r6}));
    EXPECT_EQ(r1.size(), 83);
}

// Every line of the account is read: an open item after 1,000 settled lines
// still shows.
TEST_F(Statement, OpenItemAfterAThousandLines)
{
    for (int i = 0; i < 600; ++i) {
        Linea f{QStringLiteral("00051"), QStringLiteral("20050110"), 10, 0};
        f.numdoc = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        linea(f);
        f.dare = 0;
        f.avere = 10;
        linea(f);
    }
    Linea aperta{QStringLiteral("00051"), QStringLiteral("20051201"), 250, 0};
    aperta.numdoc = QStringLiteral("000001");
    linea(aperta);
    EXPECT_EQ(elenco(QStringLiteral("00051"), ModoEstratto::PartiteAperte),
              (QStringList{" ", riga("1", "01/12/2005", "Fattura", "250,00", "")}));
}

// The print: 7-line head with "Cliente: ", the rows, the closing block of the
// stored figures.
TEST_F(Statement, PrintOfOneCustomer)
{
    conto(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("Rossi"), 100, 1000, 400);
    linea({QStringLiteral("00051"), QStringLiteral("20050110"), 1000, 0});
    Linea incasso{QStringLiteral("00051"), QStringLiteral("20050210"), 0, 400};
    incasso.datadoc = QStringLiteral("20050110");
    linea(incasso);
    const EsitoEstratto e = stampa(richiesta(QStringLiteral("00051")));
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(tutte(),
              (QStringList{kRegola,
                           QStringLiteral("Data: 15/03/2005") + b(20) + QStringLiteral("ESTRATTO CONTO  ") + b(26)
                               + QStringLiteral("Pag. 1"),
                           QStringLiteral("Ditta Rossi S.r.l."), QStringLiteral("Cliente: Rossi"), kRegola,
                           QStringLiteral("  N. e data doc.   Descrizione movimento                         Dare         Avere"),
                           QStringLiteral(" "), QStringLiteral(" "), riga("12", "10/01/2005", "Fattura", "1.000,00", ""),
                           riga("12", "10/01/2005", "Fattura", "", "400,00"), kRegola,
                           QStringLiteral("Saldo iniz. : ") + dx("100,00", 15),
                           QStringLiteral("Prog. dare  : ") + dx("1.000,00", 15),
                           QStringLiteral("Prog. Avere : ") + dx("400,00", 15),
                           QStringLiteral("Saldo Finale: ") + dx("700,00", 15), kRegola}));
}

// Suppliers, agents and sub-accounts are printed with "Fornitore: ".
TEST_F(Statement, NameLineByKind)
{
    struct Caso { QString conto, atteso; };
    const Caso casi[] = {{QStringLiteral("00051"), QStringLiteral("Cliente: Rossi")},
                         {QStringLiteral("00052"), QStringLiteral("Fornitore: Bianchi")},
                         {QStringLiteral("00053"), QStringLiteral("Fornitore: Spese")},
                         {QStringLiteral("00054"), QStringLiteral("Fornitore: Verdi agente")}};
    for (const Caso& c : casi) {
        stampa(richiesta(c.conto));
        EXPECT_EQ(tutte()[3], c.atteso);
    }
}

// The row that brings the counter to 66 ends the page; in "Storico" the blank
// line before an item counts, in "Partite aperte" it does not; the closing
// block follows the last row.
TEST_F(Statement, PagesAndCountedLines)
{
    // 30 open items of two lines: 60 rows.
    for (int i = 0; i < 30; ++i) {
        Linea f{QStringLiteral("00051"), QStringLiteral("20050110"), 10, 0};
        f.numdoc = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        linea(f);
        f.dare = 0;
        f.avere = 1;
        linea(f);
    }
    stampa(richiesta(QStringLiteral("00051")));
    auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    // Page 1: head, 59 rows and their 30 blank lines, the rule.
    EXPECT_EQ(p[0].size(), 7 + 59 + 30 + 1);
    EXPECT_EQ(p[0].back(), kRegola);
    EXPECT_TRUE(p[1][1].endsWith(QStringLiteral("Pag. 2")));
    EXPECT_EQ(p[1].size(), 7 + 1 + 6);
    EXPECT_EQ(p[1][8], kRegola);

    stampa(richiesta(QStringLiteral("00051"), ModoEstratto::Storico));
    p = pagine();
    ASSERT_EQ(p.size(), 2u);
    // Counted blank lines: the first row of the 20th item brings 66.
    EXPECT_EQ(p[0].size(), 7 + 59 + 1);
    EXPECT_EQ(p[1].size(), 7 + 31 + 6);
}

// With "Importi in Lire" rows are converted; the item rule stays on the Euro
// amounts, so 0,02 collected by 0,01 + 0,01 stays settled although 39 is not
// 19 + 19; the closing balance from the converted pieces.
TEST_F(Statement, EuroEditionInLire)
{
    conto(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("Rossi"), 0.01, 0.01, 0);
    linea({QStringLiteral("00051"), QStringLiteral("20050110"), 0.02, 0});
    for (int i = 0; i < 2; ++i) {
        Linea l{QStringLiteral("00051"), QStringLiteral("20050111"), 0, 0.01};
        l.datadoc = QStringLiteral("20050110");
        linea(l);
    }
    Linea aperta{QStringLiteral("00051"), QStringLiteral("20050201"), 1000, 0};
    aperta.numdoc = QStringLiteral("000020");
    linea(aperta);
    RichiestaEstratto r = richiesta(QStringLiteral("00051"));
    r.valuta.convertita = true;
    stampa(r);
    const QStringList l = tutte();
    ASSERT_EQ(l.size(), 7 + 2 + 6);
    EXPECT_EQ(l[8], riga("20", "01/02/2005", "Fattura", "1.936.270", ""));
    EXPECT_EQ(l[10], QStringLiteral("Saldo iniz. : ") + dx("19", 15));
    EXPECT_EQ(l[12], QStringLiteral("Prog. Avere : ") + dx("0", 15));
    EXPECT_EQ(l[13], QStringLiteral("Saldo Finale: ") + dx("38", 15));
}

// The Lire edition: rows in whole Lire; "Importi in Euro" converts them.
TEST_F(Statement, LireEdition)
{
    conto(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("Rossi"), 1000, 1000, 0);
    linea({QStringLiteral("00051"), QStringLiteral("20050110"), 1000, 0});
    EXPECT_EQ(elenco(QStringLiteral("00051"), ModoEstratto::PartiteAperte, Edition::Lire)[1],
              riga("12", "10/01/2005", "Fattura", "1.000", ""));
    RichiestaEstratto r = richiesta(QStringLiteral("00051"));
    r.valuta.edizione = Edition::Lire;
    r.valuta.convertita = true;
    stampa(r);
    const QStringList l = tutte();
    EXPECT_EQ(l[8], riga("12", "10/01/2005", "Fattura", "0,52", ""));
    EXPECT_EQ(l[13], QStringLiteral("Saldo Finale: ") + dx("1,04", 15));
}

// A failed read is reported and gives the print and the list up.
TEST_F(Statement, FailedReadIsReported)
{
    for (int i = 0; i < 20; ++i)
        linea({QStringLiteral("00051"), QStringLiteral("20050110"), 1, 0});
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture % 9 == 0 ? int(VmxIoError) : 0;
    });
    const ElencoEstratto e = elencoEstratto(mc, QStringLiteral("00051"), ModoEstratto::Storico, Edition::Euro);
    const EsitoEstratto p = stampa(richiesta(QStringLiteral("00051")));
    testhooks::setHook({});
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_TRUE(p.letturaFallita);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));
}

}  // namespace
}  // namespace bookstest
