#include "printing/layout_render.h"
#include "print_fixture.h"

#include <map>

namespace lumera {
namespace {

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

class LayoutRender : public test::ProvaStampa {
protected:
    // Head: page number and the running quantity; centre: the description;
    // tail: "FINE" and the running quantity.
    static RecModulo modulo(int centrali)
    {
        RecModulo m;
        m.colonne = 20;
        m.righetesta = 2;
        m.righecentrali = std::int16_t(centrali);
        m.righecoda = 2;
        m.testa[1] = QStringLiteral("[010]");
        m.testa[2] = QStringLiteral("Q[172]");
        m.rigacentro = QStringLiteral("[185]");
        m.coda[1] = QStringLiteral("FINE");
        m.coda[2] = QStringLiteral("Q[172]");
        return m;
    }

    StatoStampa documento(const QString& tipo, const QStringList& codici)
    {
        StatoStampa st;
        st.tipo = tipo;
        for (int i = 0; i < codici.size(); ++i) {
            st.documento.codicearticolo[std::size_t(i + 1)] = codici[i];
            st.documento.descrizione[std::size_t(i + 1)] = QStringLiteral("riga %1").arg(i + 1);
            st.documento.quantita[std::size_t(i + 1)] = codici[i].startsWith(QLatin1Char('*')) ? 0 : 1;
        }
        return st;
    }

    CercaArticolo articoli()
    {
        return [this](const QString& codice) -> const RecMagazzino* {
            const auto it = magazzino.find(codice);
            return it == magazzino.end() ? nullptr : &it->second;
        };
    }

    std::vector<QStringList> pagine() const
    {
        std::vector<QStringList> out;
        for (const auto& p : s.documento().pagine)
            out.push_back(p.righe());
        return out;
    }

    static QString riga(int n) { return QStringLiteral("riga %1").arg(n).leftJustified(20); }

    std::map<QString, RecMagazzino> magazzino;
};

TEST_F(LayoutRender, PagesHeadCentreFillAndTail)
{
    const QString q0 = QStringLiteral("Q") + sp(6);
    struct Caso {
        const char* nome;
        QString tipo;
        QStringList codici;
        std::vector<QStringList> attese;
    };
    const QStringList a3{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    const Caso casi[] = {
        {"three lines fill the page", QStringLiteral("fv"), a3,
         {{QStringLiteral(" 1   "), q0, riga(1), riga(2), riga(3), QStringLiteral("FINE"), QStringLiteral("Q     3")}}},
        {"four lines", QStringLiteral("fv"), a3 + QStringList{QStringLiteral("A4")},
         {{QStringLiteral(" 1   "), q0, riga(1), riga(2), riga(3)},
          {QStringLiteral(" 2   "), QStringLiteral("Q     3"), riga(4), QString(), QString(), QStringLiteral("FINE"),
           QStringLiteral("Q     4")}}},
        {"no lines", QStringLiteral("fv"), {},
         {{QStringLiteral(" 1   "), q0, QString(), QString(), QString(), QStringLiteral("FINE"), q0}}},
        {"free text of an invoice takes no row", QStringLiteral("fv"),
         {QStringLiteral("A1"), QStringLiteral("*"), QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("*"),
          QStringLiteral("*")},
         {{QStringLiteral(" 1   "), q0, riga(1), riga(3), riga(4), QStringLiteral("FINE"), QStringLiteral("Q     3")}}},
        {"free text of an offer prints", QStringLiteral("of"),
         {QStringLiteral("A1"), QStringLiteral("*"), QStringLiteral("**")},
         {{QStringLiteral(" 1   "), q0, riga(1), riga(2), riga(3), QStringLiteral("FINE"), QStringLiteral("Q     1")}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StatoStampa st = documento(c.tipo, c.codici);
        EXPECT_EQ(stampamodulo2(modulo(3), st, articoli(), s, true), EsitoStampa::InAttesa);
        EXPECT_EQ(pagine(), c.attese);
    }
}

TEST_F(LayoutRender, LinesEndAtTheFirstEmptyCode)
{
    StatoStampa st = documento(QStringLiteral("fv"), {QStringLiteral("A1"), QStringLiteral("A2"), QString(),
                                                      QStringLiteral("A4")});
    stampamodulo2(modulo(3), st, articoli(), s, true);
    ASSERT_EQ(s.numeropagine(), 1);
    EXPECT_EQ(s.documento().pagine[0].righe().mid(2, 3), (QStringList{riga(1), riga(2), QString()}));
}

TEST_F(LayoutRender, RunningWeightAndQuantity)
{
    RecMagazzino a, b;
    a.peso = 1.25;
    b.peso = 0.5;
    magazzino[QStringLiteral("A")] = a;
    magazzino[QStringLiteral("B")] = b;
    RecModulo m = modulo(5);
    m.colonne = 40;
    m.testa[2] = QStringLiteral("[166]     [172]");
    m.rigacentro = QStringLiteral("[166]     [172]");
    m.coda[2] = QStringLiteral("[166]     [172]");
    StatoStampa st = documento(QStringLiteral("of"), {QStringLiteral("A"), QStringLiteral("*"), QStringLiteral("B"),
                                                      QStringLiteral("X")});
    st.documento.quantita[1] = 3;
    st.documento.quantita[3] = 2;
    st.documento.quantita[4] = 0.5;  // an article not found adds its quantity, no weight
    st.pesocalcolato = Money::fromUnits(99);  // left from an earlier print
    stampamodulo2(m, st, articoli(), s, false);
    const QStringList r = s.documento().pagine[0].righe();
    EXPECT_EQ(r[1], sp(6) + QStringLiteral("0,00") + sp(6));
    EXPECT_EQ(r[2], sp(6) + QStringLiteral("3,75     3"));
    EXPECT_EQ(r[3], sp(6) + QStringLiteral("3,75     3"));
    EXPECT_EQ(r[4], sp(6) + QStringLiteral("4,75     5"));
    EXPECT_EQ(r[5], sp(6) + QStringLiteral("4,75     6"));  // 5,5 rounds up
    EXPECT_EQ(r.last(), sp(6) + QStringLiteral("4,75     6"));
    EXPECT_EQ(st.quantitatotale, Money::fromRaw(55000));
    ASSERT_EQ(uscita.stampati.size(), 1u);  // straight to the printer
}

// An article that is not there prints blank article fields, never those
// of the line before.
TEST_F(LayoutRender, MissingArticlePrintsBlankFields)
{
    RecMagazzino a;
    a.descrizionealt1 = QStringLiteral("Alfa");
    magazzino[QStringLiteral("A")] = a;
    RecModulo m = modulo(3);
    m.rigacentro = QStringLiteral("[049]");
    m.colonne = 30;
    StatoStampa st = documento(QStringLiteral("fv"), {QStringLiteral("A"), QStringLiteral("X")});
    stampamodulo2(m, st, articoli(), s, true);
    const QStringList r = s.documento().pagine[0].righe();
    EXPECT_EQ(r[2], QStringLiteral("Alfa") + sp(26));
    EXPECT_EQ(r[3], sp(30));
}

// Head rows after a page break show the sums of the earlier pages.
TEST_F(LayoutRender, HeadOfPageTwoShowsPageOneSums)
{
    RecMagazzino a;
    a.peso = 2;
    magazzino[QStringLiteral("A")] = a;
    RecModulo m = modulo(2);
    m.testa[2] = QStringLiteral("[166]");
    StatoStampa st = documento(QStringLiteral("fv"), {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")});
    stampamodulo2(m, st, articoli(), s, true);
    ASSERT_EQ(s.numeropagine(), 2);
    EXPECT_EQ(s.documento().pagine[0].righe()[1], sp(6) + QStringLiteral("0,00"));
    EXPECT_EQ(s.documento().pagine[1].righe()[1], sp(6) + QStringLiteral("4,00"));
    EXPECT_EQ(st.numeropagina, 2);
}

TEST_F(LayoutRender, RowFontsAndPicture)
{
    RecModulo m = modulo(1);
    m.righetesta = 3;
    m.testa[3] = QStringLiteral("terza");
    m.dimensionetesta[1] = 14;
    m.grassettotesta[1] = 1;
    m.dimensionetesta[2] = 12;
    m.grassettotesta[2] = 2;
    m.dimensionetesta[3] = 0;  // no size stored: the print font's
    m.dimensionecentro = 9;
    m.grassettocentro = 1;
    m.immagine = QStringLiteral("/percorso/carta intestata.bmp");
    StatoStampa st = documento(QStringLiteral("of"), {QStringLiteral("A"), QStringLiteral("B")});
    stampamodulo2(m, st, articoli(), s, true);
    ASSERT_EQ(s.numeropagine(), 2);
    for (const auto& p : s.documento().pagine) {
        int immagini = 0;
        for (const auto& e : p.elementi)
            if (const auto* i = std::get_if<ImmagineStampa>(&e)) {
                ++immagini;
                EXPECT_EQ(i->percorso, m.immagine);
                EXPECT_EQ(i->x, s.geometria().margineSinistro);
                EXPECT_EQ(i->y, s.geometria().margineSuperiore);
                EXPECT_EQ(i->larghezza, 0);
                EXPECT_DOUBLE_EQ(i->larghezzaMassima, s.geometria().larghezzaUtile());
            }
        EXPECT_EQ(immagini, 1);
        EXPECT_TRUE(std::holds_alternative<ImmagineStampa>(p.elementi.front()));  // behind the rows
    }
    const auto& e = s.documento().pagine[0].elementi;
    const auto& t1 = std::get<TestoStampa>(e[1]);
    const auto& t2 = std::get<TestoStampa>(e[2]);
    const auto& t3 = std::get<TestoStampa>(e[3]);
    const auto& centro = std::get<TestoStampa>(e[4]);
    EXPECT_EQ(t1.corpo, 14);
    EXPECT_TRUE(t1.grassetto);
    EXPECT_EQ(t2.corpo, 12);
    EXPECT_FALSE(t2.grassetto);
    EXPECT_EQ(t3.corpo, 10);
    EXPECT_EQ(centro.corpo, 9);
    EXPECT_TRUE(centro.grassetto);
    EXPECT_EQ(s.documento().scala(), 1.0);
    EXPECT_FALSE(s.documento().adattaLarghezza);

    m.immagine.clear();
    stampamodulo2(m, st, articoli(), s, true);
    for (const auto& p : s.documento().pagine)
        for (const auto& x : p.elementi)
            EXPECT_FALSE(std::holds_alternative<ImmagineStampa>(x));
}

// A layout page taller than the sheet stays one page, drawn smaller.
TEST_F(LayoutRender, TallPagesAreDrawnSmallerNeverSplit)
{
    RecModulo m = modulo(80);
    m.righetesta = 50;
    m.righecoda = 50;
    for (int r = 1; r <= 50; ++r) {
        m.testa[std::size_t(r)] = QStringLiteral("T%1").arg(r);
        m.coda[std::size_t(r)] = QStringLiteral("C%1").arg(r);
        m.dimensionetesta[std::size_t(r)] = 12;
        m.dimensionecoda[std::size_t(r)] = 12;
    }
    m.dimensionecentro = 12;
    QStringList codici;
    for (int i = 0; i < 100; ++i)
        codici << QStringLiteral("A");
    StatoStampa st = documento(QStringLiteral("fv"), codici);
    stampamodulo2(m, st, articoli(), s, true);
    ASSERT_EQ(s.numeropagine(), 2);
    EXPECT_EQ(s.documento().pagine[0].righe().size(), 130);
    EXPECT_EQ(s.documento().pagine[1].righe().size(), 180);
    const double altezza = 180 * 12 * MetricheFisse::interlinea;
    EXPECT_NEAR(s.documento().scala(), s.documento().altezzaUtile() / altezza, 1e-9);
}

}  // namespace
}  // namespace lumera
