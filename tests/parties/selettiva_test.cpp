#include "parties/selettiva.h"

#include "core/engine/testhooks.h"
#include "parties/selettiva_fixture.h"
#include "spreadsheet/tabella.h"

namespace selettivatest {
namespace {

const QString kRegola88 = QString(88, QChar(0x00AF));

class ListaClienti : public Selettive {
protected:
    void SetUp() override
    {
        Selettive::SetUp();
        elenco = elencoClienti(QStringLiteral("2004"));
    }
    RichiestaSelettiva richiesta(std::vector<int> caselle = {0})
    {
        RichiestaSelettiva r;
        r.elenco = &elenco;
        r.caselle = std::move(caselle);
        r.filtri.resize(elenco.filtri.size());
        return r;
    }
    // The names the selection passes, in order.
    QStringList nomi(const RichiestaSelettiva& r)
    {
        QStringList out;
        RichiestaSelettiva q = r;
        q.caselle = {0};
        EXPECT_TRUE(scorriSelezione(q, [&](const VoceSelettiva& v) { out << v.valori[0].testo; }));
        return out;
    }
    EsitoSelettiva stampa(const RichiestaSelettiva& r) { return stampaSelettiva(r, superficie); }

    ElencoSelettivo elenco;
    SuperficieStampa superficie;
};

// Filters by their place in the customer list.
enum { Citta, Provincia, Tipo, Zona, Libero1, Libero2, Agente, Listino, Saldo, Fatturato, FatturatoPrec, Data };

TEST_F(ListaClienti, TheFiltersPassTheCustomersTheyName)
{
    clienti();
    struct Caso {
        int filtro;
        const char* operatore;
        const char* testo;
        double importo;
        QStringList attesi;
    } casi[] = {
        {-1, "", "", 0, {"Bianchi Mario", "Neri", "Rossi S.r.l.", "Verdi Spa"}},
        // Whole value, any case: no trailing blank, no longer name.
        {Citta, "", "milano", 0, {"Bianchi Mario", "Rossi S.r.l."}},
        {Provincia, "", "mi", 0, {"Bianchi Mario"}},
        {Agente, "", "Agente Uno", 0, {"Bianchi Mario", "Rossi S.r.l."}},
        {Listino, "", " 2", 0, {"Bianchi Mario"}},
        {Listino, "", " 0", 0, {"Rossi S.r.l.", "Verdi Spa"}},
        {Saldo, "<", "0,00", 0, {"Rossi S.r.l."}},
        {Saldo, "=", "0,00", 0, {"Verdi Spa"}},
        {Saldo, ">", "0,00", 0, {"Bianchi Mario", "Neri"}},
        {Saldo, "", "100,00", 100, {"Bianchi Mario", "Neri", "Rossi S.r.l.", "Verdi Spa"}},
        {Saldo, " ", "100,00", 100, {"Bianchi Mario", "Neri", "Rossi S.r.l.", "Verdi Spa"}},
        {Saldo, ">", "1.234,49", 1234.49, {"Bianchi Mario"}},
        {Saldo, "=", "1.234,50", 1234.5, {"Bianchi Mario"}},
        {Fatturato, ">", "999,99", 999.99, {"Bianchi Mario"}},
        {FatturatoPrec, "=", "500,00", 500, {"Bianchi Mario"}},
        {Data, "<", "01/03/2004", 0, {"Neri", "Rossi S.r.l.", "Verdi Spa"}},
        {Data, ">", "01/03/2004", 0, {"Bianchi Mario"}},
        {Data, "=", "15/03/2004", 0, {"Bianchi Mario"}},
        {Data, ">", "", 0, {"Bianchi Mario"}},
        {Data, "=", "", 0, {"Neri", "Rossi S.r.l.", "Verdi Spa"}},
        {Data, "<", "", 0, {}},
    };
    for (const Caso& c : casi) {
        RichiestaSelettiva r = richiesta();
        if (c.filtro >= 0)
            r.filtri[std::size_t(c.filtro)] = {QString::fromUtf8(c.testo), QString::fromUtf8(c.operatore), c.importo};
        EXPECT_EQ(nomi(r), c.attesi) << c.filtro << " " << c.operatore << " " << c.testo;
    }
}

TEST_F(ListaClienti, FiltersTogetherAndAnAgentNameOfNoEntry)
{
    clienti();
    RichiestaSelettiva r = richiesta();
    r.filtri[Citta].testo = QStringLiteral("MILANO");
    r.filtri[Saldo] = {QStringLiteral("0,00"), QStringLiteral(">"), 0};
    EXPECT_EQ(nomi(r), QStringList{QStringLiteral("Bianchi Mario")});
    // A name that finds nothing lets nobody through, not those without agents.
    RichiestaSelettiva n = richiesta();
    n.filtri[Agente].testo = QStringLiteral("Nessuno");
    EXPECT_EQ(nomi(n), QStringList{});
}

TEST_F(ListaClienti, WidthsAndLineOrderOfTheColumns)
{
    std::vector<int> tutte;
    for (int i = 0; i < 28; ++i)
        tutte.push_back(i);
    EXPECT_EQ(larghezzaRiga(elenco, tutte), 490);
    EXPECT_EQ(larghezzaRiga(elenco, {0, 21, 24, 18}), 88);
    const auto c = colonneScelte(elenco, tutte);
    ASSERT_EQ(c.size(), 28u);
    std::vector<int> ordine;
    for (const ColonnaSelettiva* x : c)
        ordine.push_back(x->casella);
    const std::vector<int> atteso{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                  20, 21, 22, 23, 24, 25, 26, 27, 18, 19};
    EXPECT_EQ(ordine, atteso);
}

TEST_F(ListaClienti, ThePrintedListOfMilan)
{
    clienti();
    RichiestaSelettiva r = richiesta({0, 21, 24, 18});
    r.filtri[Citta].testo = QStringLiteral("milano");
    const EsitoSelettiva e = stampa(r);
    EXPECT_FALSE(e.letturaFallita);
    EXPECT_EQ(e.voci, 2);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 1u);
    const QStringList atteso{
        kRegola88,
        QStringLiteral("Data: 15/03/2004                  STAMPA CLIENTI                                Pag. 1"),
        QStringLiteral("Rossi Mario S.r.l."),
        kRegola88,
        QStringLiteral("Selezione:"),
        QStringLiteral("Città:             milano"),
        kRegola88,
        QStringLiteral("Ragione sociale                Sconto              Saldo Agente 1°                      "),
        QStringLiteral("Bianchi Mario                  +10+5            1.234,50 Agente Uno                     "),
        QStringLiteral("Rossi S.r.l.                   -3                 -10,00                                "),
        kRegola88,
        b(41) + QStringLiteral("       1.224,50 "),
    };
    EXPECT_EQ(p[0], atteso);
    EXPECT_EQ(rigaTitoloSelettiva(elenco, 88, QStringLiteral("15/03/2004"), 2),
              QStringLiteral("Data: 15/03/2004                    STAMPA CLIENTI                                Pag. 2"));
}

TEST_F(ListaClienti, EveryCellKindAndTheTotalsOfTheThreeAmounts)
{
    clienti();
    RichiestaSelettiva r = richiesta({22, 23, 24, 25, 26, 27, 19});
    r.filtri[Citta].testo = QStringLiteral("milano");
    stampa(r);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l[7], QStringLiteral("L            Fido           Saldo      Fatt. 2004      Fatt. 2003 Data u.f.  Agente 2°") + b(21));
    EXPECT_EQ(l[8], QStringLiteral("2        5.000,00        1.234,50        1.000,00          500,00 15/03/2004 ") + b(30));
    EXPECT_EQ(l[9], QStringLiteral("0            0,00          -10,00            0,00            0,00            Agente Uno") + b(20));
    // Blanks under price list and credit limit; date and agent add nothing.
    EXPECT_EQ(l.last(), b(18) + QStringLiteral("       1.224,50        1.000,00          500,00 "));
}

TEST_F(ListaClienti, RulesOfSeventyAtLeastAndAgentsLast)
{
    clienti();
    stampa(richiesta({3}));
    auto p = pagine();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][0], QString(70, QChar(0x00AF)));
    EXPECT_EQ(p[0][1].size(), 68);

    // Only the agent columns: a blank totals line.
    stampa(richiesta({18, 19}));
    p = pagine();
    EXPECT_EQ(p[0].last(), QString());
    EXPECT_EQ(p[0][7], QStringLiteral("Agente Uno") + b(21) + b(30));
    EXPECT_EQ(p[0][9], b(31) + QStringLiteral("Agente Uno") + b(20));
}

TEST_F(ListaClienti, FilterLinesOfTheSelection)
{
    RichiestaSelettiva r = richiesta();
    r.filtri[Listino].testo = QStringLiteral(" 2");
    r.filtri[Fatturato] = {QStringLiteral("1.000,00"), QStringLiteral(">"), 1000};
    r.filtri[FatturatoPrec] = {QString(), QStringLiteral("<"), 0};
    r.filtri[Saldo] = {QStringLiteral("5,00"), QStringLiteral(" "), 5};  // no operator: no line
    r.filtri[Data] = {QStringLiteral("01/03/2004"), QStringLiteral("="), 0};
    r.filtri[Agente].testo = QStringLiteral("Agente Uno");
    EXPECT_EQ(righeSelezione(elenco, r.filtri),
              (QStringList{QStringLiteral("Agente:            Agente Uno"), QStringLiteral("Listino:            2"),
                           QStringLiteral("Fatturato 2004:    > 1.000,00"), QStringLiteral("Fatturato 2003:    < "),
                           QStringLiteral("Data ultima fatt.: = 01/03/2004")}));
}

TEST_F(ListaClienti, PagesOfSixtyFiveLinesWithTwoFilterLines)
{
    for (int n : {130, 119}) {
        for (int i = 0; i < n; ++i) {
            RecPianoConti c = entry(QStringLiteral("c"), QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("ROMA"));
            c.provincia = QStringLiteral("RM");
            c.saldo = 1;
            put(QStringLiteral("%1").arg(1000 + i, 5, 10, QLatin1Char('0')), c);
        }
        RichiestaSelettiva r = richiesta({0, 24});
        r.filtri[Citta].testo = QStringLiteral("roma");
        r.filtri[Provincia].testo = QStringLiteral("rm");
        const EsitoSelettiva e = stampa(r);
        ASSERT_EQ(e.voci, n);
        const auto p = pagine();
        std::vector<int> perPagina;
        for (const QStringList& pg : p)
            perPagina.push_back(int(std::count_if(pg.begin(), pg.end(), [](const QString& l) { return l.startsWith(u"Cliente "); })));
        const QString regola = QString(70, QChar(0x00AF));
        if (n == 130) {
            EXPECT_EQ(perPagina, (std::vector<int>{58, 61, 11}));
            // Later pages: rule, heading with 20 blanks, company, rule, column headings.
            EXPECT_EQ(p[1][1], QStringLiteral("Data: 15/03/2004                    STAMPA CLIENTI              Pag. 2"));
            EXPECT_EQ(p[1][4].left(15), QStringLiteral("Ragione sociale"));
            EXPECT_EQ(p[0].last(), regola);
        } else {
            // The last customer fills page 2: the closing rule and the totals under page 3's heading.
            EXPECT_EQ(perPagina, (std::vector<int>{58, 61, 0}));
            ASSERT_EQ(p.size(), 3u);
            EXPECT_EQ(p[2].size(), 7);
            EXPECT_EQ(p[2][5], regola);
            EXPECT_EQ(p[2][6], b(31) + QStringLiteral("         119,00 "));
        }
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(VmxDelete(pc(), QStringLiteral("%1").arg(1000 + i, 5, 10, QLatin1Char('0'))), VmxOk);
    }
}

TEST_F(ListaClienti, AllTwentyEightColumnsEndWithTheAgents)
{
    clienti();
    std::vector<int> tutte;
    for (int i = 0; i < 28; ++i)
        tutte.push_back(i);
    RichiestaSelettiva r = richiesta(tutte);
    r.filtri[Citta].testo = QStringLiteral("milano");
    stampa(r);
    const auto p = pagine();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][0].size(), 490);
    const QString bianchi = p[0][8];
    EXPECT_EQ(bianchi.size(), 490);
    EXPECT_EQ(bianchi.right(61), QStringLiteral("Agente Uno") + b(21) + b(30));
}

TEST_F(ListaClienti, AReadFailingMidwayPrintsNothing)
{
    clienti();
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 3 ? int(VmxIoError) : 0; });
    const EsitoSelettiva e = stampa(richiesta({0, 24}));
    testhooks::setHook(nullptr);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_EQ(uscita.anteprime, 0);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(uscita.pdf.empty());
    ASSERT_FALSE(fake->messages().empty());
    const QString m = fake->lastMessage();
    EXPECT_TRUE(m.contains(QStringLiteral("2260"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("lettura dati"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("piano conti"))) << qPrintable(m);
}

TEST_F(ListaClienti, LireAmountsAreWholeLire)
{
    contesto().sessione.edizione = Edition::Lire;
    RecPianoConti c = entry(QStringLiteral("c"), QStringLiteral("Lire"), QStringLiteral("X"));
    c.saldo = 1234500;
    put(QStringLiteral("00110"), c);
    stampa(richiesta({24}));
    const auto p = pagine();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][7], QStringLiteral("      1.234.500 "));
    TabellaFoglio t;
    ASSERT_TRUE(tabellaSelettiva(richiesta({24}), t));
    EXPECT_EQ(t.formatoNumero, QStringLiteral("#.##0"));
}

// ---- The table for the sheet ------------------------------------------------

TEST_F(ListaClienti, TheTableOfMilan)
{
    clienti();
    RichiestaSelettiva r = richiesta({0, 21, 22, 24, 27, 18});
    r.filtri[Citta].testo = QStringLiteral("milano");
    TabellaFoglio t;
    ASSERT_TRUE(tabellaSelettiva(r, t));
    EXPECT_EQ(t.intestazioni, (QStringList{QStringLiteral("Ragione sociale"), QStringLiteral("Sconto"), QStringLiteral("L"),
                                           QStringLiteral("Saldo"), QStringLiteral("Data u.f."), QStringLiteral("Agente 1°")}));
    using C = CellaTabella;
    const std::vector<std::vector<CellaTabella>> righe{
        {C::di(QStringLiteral("Bianchi Mario")), C::di(QStringLiteral("+10+5")), C::di(QStringLiteral("2")), C::di(1234.5),
         C::di(QStringLiteral("15/03/2004")), C::di(QStringLiteral("Agente Uno"))},
        {C::di(QStringLiteral("Rossi S.r.l.")), C::di(QStringLiteral("-3")), C::di(QStringLiteral("0")), C::di(-10.0),
         C::di(QString()), C::di(QString())},
    };
    EXPECT_EQ(t.righe, righe);
    EXPECT_EQ(t.formatoNumero, QStringLiteral("#.##0,00"));
    EXPECT_EQ(t.ultimaColonnaFormato, 7);
}

TEST_F(ListaClienti, SheetHeadingsOfTheYearsAndAMissingAgent)
{
    clienti();
    TabellaFoglio t;
    ASSERT_TRUE(tabellaSelettiva(richiesta({25, 26, 1}), t));
    EXPECT_EQ(t.intestazioni, (QStringList{QString(), QStringLiteral("Fatt. 2004"), QStringLiteral("Fatt. 2003")}));

    // Only the agent boxes: columns A and B; a key of no entry gives an empty
    // cell and the customers after it are listed as without the columns.
    RecPianoConti verdi;
    QString iv, pk;
    ASSERT_EQ(VmxGet(pc(), 0, VmxFind, QStringLiteral("00104"), iv, pk, verdi), VmxOk);
    verdi.agente1 = QStringLiteral("00999");
    put(QStringLiteral("00104"), verdi);
    put(QStringLiteral("00106"), entry(QStringLiteral("c"), QStringLiteral("Zeta"), QString()));
    ASSERT_TRUE(tabellaSelettiva(richiesta({19, 18, 0}), t));
    EXPECT_EQ(t.intestazioni, (QStringList{QStringLiteral("Ragione sociale"), QStringLiteral("Agente 1°"), QStringLiteral("Agente 2°")}));
    ASSERT_EQ(t.righe.size(), 5u);
    EXPECT_EQ(t.righe[3][0].testo, QStringLiteral("Verdi Spa"));
    EXPECT_EQ(t.righe[3][1], CellaTabella::di(QString()));
    EXPECT_EQ(t.righe[4][0].testo, QStringLiteral("Zeta"));
}

// ---- Suppliers and agents ---------------------------------------------------

class ListaFornitori : public Selettive {
protected:
    EsitoSelettiva stampa(int tipo, std::vector<int> caselle, const QString& citta = {}, const QString& op = {},
                          double saldo = 0, const QString& testoSaldo = {})
    {
        elenco = elencoFornitori(tipo);
        RichiestaSelettiva r;
        r.elenco = &elenco;
        r.caselle = std::move(caselle);
        r.filtri.resize(elenco.filtri.size());
        r.filtri[0].testo = citta;
        r.filtri[4] = {testoSaldo, op, saldo};
        return stampaSelettiva(r, superficie);
    }
    QStringList nomi()
    {
        QStringList out;
        for (const QStringList& p : pagine())
            for (const QString& l : p)
                if (l.startsWith(u"Fornitore ") || l.startsWith(u"Agente ") || l.startsWith(u"Bianchi"))
                    out << l.left(14);
        return out;
    }
    ElencoSelettivo elenco;
    SuperficieStampa superficie;
};

TEST_F(ListaFornitori, SuppliersOfMilan)
{
    fornitori();
    stampa(1, {0, 17}, QStringLiteral("milano"));
    const auto p = pagine();
    ASSERT_EQ(p.size(), 1u);
    const QString r70 = QString(70, QChar(0x00AF));
    const QStringList atteso{
        r70,
        QStringLiteral("Data: 15/03/2004                  STAMPA FORNITORI            Pag. 1"),
        QStringLiteral("Rossi Mario S.r.l."),
        r70,
        QStringLiteral("Selezione:"),
        QStringLiteral("Città:             milano"),
        r70,
        QStringLiteral("Ragione sociale                          Saldo"),
        QStringLiteral("Fornitore Alfa                         -300,00 "),
        r70,
        b(31) + QStringLiteral("        -300,00 "),
    };
    EXPECT_EQ(p[0], atteso);
    EXPECT_EQ(larghezzaRiga(elenco, {0, 17}), 46);
}

TEST_F(ListaFornitori, AgentsUnderTheSupplierTitleAndTheBalanceFilter)
{
    fornitori();
    stampa(2, {0, 17}, QStringLiteral("milano"));
    auto p = pagine();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0][1].contains(u"STAMPA FORNITORI"));
    EXPECT_EQ(p[0][8], QStringLiteral("Agente Uno                             -120,00 "));
    EXPECT_EQ(nomi(), QStringList{QStringLiteral("Agente Uno    ")});

    struct Caso {
        const char* op;
        QStringList attesi;
    } casi[] = {
        {"<", {"Fornitore Alfa"}}, {">", {"Fornitore Beta"}}, {"=", {}}, {" ", {"Fornitore Alfa", "Fornitore Beta"}}};
    for (const Caso& c : casi) {
        stampa(1, {0}, {}, QString::fromUtf8(c.op), 0, QStringLiteral("0,00"));
        QStringList n = nomi();
        for (QString& x : n)
            x = x.trimmed();
        EXPECT_EQ(n, c.attesi) << c.op;
        const bool riga = pagine()[0].contains(QStringLiteral("Saldo contabile:   ") + QString::fromUtf8(c.op) + QStringLiteral(" 0,00"));
        EXPECT_EQ(riga, QString::fromUtf8(c.op) != u" ") << c.op;
    }
}

TEST_F(ListaFornitori, PagesAndTheWidthOfAllEighteen)
{
    for (int i = 0; i < 150; ++i) {
        RecPianoConti f = entry(QStringLiteral("f"), QStringLiteral("Fornitore %1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("ROMA"));
        put(QStringLiteral("%1").arg(1000 + i, 5, 10, QLatin1Char('0')), f);
    }
    stampa(1, {0}, QStringLiteral("roma"));
    std::vector<int> perPagina;
    for (const QStringList& pg : pagine())
        perPagina.push_back(int(std::count_if(pg.begin(), pg.end(), [](const QString& l) { return l.startsWith(u"Fornitore "); })));
    EXPECT_EQ(perPagina, (std::vector<int>{59, 61, 30}));

    std::vector<int> tutte;
    for (int i = 0; i < 18; ++i)
        tutte.push_back(i);
    EXPECT_EQ(larghezzaRiga(elencoFornitori(1), tutte), 335);
    stampa(1, tutte, QStringLiteral("nessuna"));
    EXPECT_EQ(pagine()[0][0].size(), 335);
}

TEST_F(ListaFornitori, TheSupplierTable)
{
    fornitori();
    elenco = elencoFornitori(1);
    RichiestaSelettiva r;
    r.elenco = &elenco;
    r.caselle = {0, 5, 15, 17};
    r.filtri.resize(elenco.filtri.size());
    r.filtri[0].testo = QStringLiteral("milano");
    TabellaFoglio t;
    ASSERT_TRUE(tabellaSelettiva(r, t));
    EXPECT_EQ(t.intestazioni, (QStringList{QStringLiteral("Ragione sociale"), QStringLiteral("Prov."), QStringLiteral("Libero 1"),
                                           QStringLiteral("Saldo")}));
    ASSERT_EQ(t.righe.size(), 1u);
    EXPECT_EQ(t.righe[0], (std::vector<CellaTabella>{CellaTabella::di(QStringLiteral("Fornitore Alfa")), CellaTabella::di(QStringLiteral("MI")),
                                                      CellaTabella::di(QStringLiteral("libero alfa")), CellaTabella::di(-300.0)}));
    EXPECT_EQ(t.ultimaColonnaFormato, 5);
}

TEST_F(ListaFornitori, AReadFailureIsReportedAtItsOwnPosition)
{
    fornitori();
    elenco = elencoFornitori(1);
    RichiestaSelettiva r;
    r.elenco = &elenco;
    r.caselle = {0};
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0; });
    TabellaFoglio t;
    const bool ok = tabellaSelettiva(r, t);
    testhooks::setHook(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(fake->lastMessage().contains(QStringLiteral("2261"))) << qPrintable(fake->lastMessage());
}

}  // namespace
}  // namespace selettivatest
