#include "spreadsheet/stampafoglio.h"

#include "printing/print_fixture.h"

#include <map>

namespace lumera {
namespace {

using StampaFoglio = test::ProvaStampa;

std::vector<const TestoStampa*> testi(const PaginaStampa& p)
{
    std::vector<const TestoStampa*> v;
    for (const auto& e : p.elementi)
        if (const auto* t = std::get_if<TestoStampa>(&e))
            v.push_back(t);
    return v;
}

int linee(const PaginaStampa& p)
{
    int n = 0;
    for (const auto& e : p.elementi)
        n += std::holds_alternative<LineaStampa>(e);
    return n;
}

ModelloFoglio tabella(int righe)
{
    ModelloFoglio f;
    for (int r = 1; r <= righe; ++r)
        for (int c = 1; c <= 3; ++c)
            f.CellText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    f.PageHeaderText("Intestazione");
    f.PageFooterText("Piè di pagina");
    return f;
}

TEST_F(StampaFoglio, RowsStayWholeAndInOrderWithHeaderAndFooterOnEveryPage)
{
    const ModelloFoglio f = tabella(150);
    ASSERT_TRUE(componiFoglio(f, s, true));
    const DocumentoStampa& d = s.documento();
    ASSERT_GE(d.pagine.size(), 2u);
    std::map<int, size_t> paginaDellaRiga;
    int ultima = 0;
    for (size_t i = 0; i < d.pagine.size(); ++i) {
        const QStringList r = d.pagine[i].righe();
        EXPECT_TRUE(r.join('\n').contains("Intestazione")) << i;
        EXPECT_TRUE(r.join('\n').contains("Piè di pagina")) << i;
        for (const TestoStampa* t : testi(d.pagine[i])) {
            if (!t->testo.startsWith('r'))
                continue;
            const int riga = t->testo.mid(1, t->testo.indexOf('c') - 1).toInt();
            auto [it, nuovo] = paginaDellaRiga.emplace(riga, i);
            EXPECT_EQ(it->second, i) << "row " << riga << " split over pages";
            if (nuovo) {
                EXPECT_GT(riga, ultima);
                ultima = riga;
            }
            // Within the body, between header and footer.
            EXPECT_GT(t->y, d.geometria.margineSuperiore + 10);
            EXPECT_LT(t->y + t->altezzaBox, d.geometria.fondo() - 10);
        }
    }
    EXPECT_EQ(paginaDellaRiga.size(), 150u);
    EXPECT_EQ(ultima, 150);
    EXPECT_LT(d.geometria.larghezza, d.geometria.altezza);
}

TEST_F(StampaFoglio, WideSheetsGoAcrossFirstAndBreakBetweenColumns)
{
    ModelloFoglio f;
    for (int c = 1; c <= 12; ++c) {
        f.CellText(1, c, ModelloFoglio::nomeColonna(c));
        f.CellText(100, c, ModelloFoglio::nomeColonna(c) + "100");
    }
    ASSERT_TRUE(componiFoglio(f, s, true));
    const DocumentoStampa& d = s.documento();
    // Twelve columns of 75 pixels do not fit across one A4 page: two across, two down.
    ASSERT_EQ(d.pagine.size(), 4u);
    EXPECT_TRUE(d.pagine[0].righe().join(' ').contains("A"));
    EXPECT_FALSE(d.pagine[0].righe().join(' ').contains("L"));
    EXPECT_TRUE(d.pagine[1].righe().join(' ').contains("L"));
    EXPECT_TRUE(d.pagine[3].righe().join(' ').contains("L100"));
    for (const auto& p : d.pagine)
        for (const TestoStampa* t : testi(p))
            EXPECT_LE(t->x + t->larghezzaBox, d.geometria.larghezza - d.geometria.margineDestro + 1e-6);
}

TEST_F(StampaFoglio, GridLinesOnlyWhenAskedAndLandscapePages)
{
    ModelloFoglio f = tabella(5);
    ASSERT_TRUE(componiFoglio(f, s, true));
    EXPECT_EQ(linee(s.documento().pagine[0]), 0);
    f.GridOnPaper(true);
    f.LandscapePages(true);
    ASSERT_TRUE(componiFoglio(f, s, true));
    // 4 column edges and 6 row edges.
    EXPECT_EQ(linee(s.documento().pagine[0]), 10);
    EXPECT_GT(s.documento().geometria.larghezza, s.documento().geometria.altezza);
    // The surface keeps its own paper for the reports that follow.
    EXPECT_LT(s.geometria().larghezza, s.geometria().altezza);
}

TEST_F(StampaFoglio, FillsBordersAndShownTexts)
{
    ModelloFoglio f;
    f.CellNumber(2, 2, 1234.5);
    f.GoToCell(2, 2);
    f.SelectionNumberFormat("#.##0,00");
    f.ApplyFill(1, 8454143, 0);
    f.ApplyBorder(-1, -1, -1, -1, 2, 0, -1, 4, 4, 4, 4);
    f.ApplyFont("Arial", 10, true, true, false, false, 16711680, false, false);
    f.CellFormula(3, 2, "b2*2");
    ASSERT_TRUE(componiFoglio(f, s, true));
    const PaginaStampa& p = s.documento().pagine.at(0);
    const RettangoloStampa* r = nullptr;
    for (const auto& e : p.elementi)
        if (const auto* x = std::get_if<RettangoloStampa>(&e))
            r = x;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->colore, 8454143);
    const double l = puntiColonna(2560), h = puntiRiga(255);
    EXPECT_NEAR(r->x, s.documento().geometria.margineSinistro + l, 1e-6);
    EXPECT_NEAR(r->larghezza, l, 1e-6);
    EXPECT_NEAR(r->altezza, h, 1e-6);
    std::map<QString, const TestoStampa*> perTesto;
    for (const TestoStampa* t : testi(p))
        perTesto[t->testo] = t;
    ASSERT_TRUE(perTesto.count("1.234,50"));
    ASSERT_TRUE(perTesto.count("2469"));
    const TestoStampa& t = *perTesto["1.234,50"];
    EXPECT_TRUE(t.grassetto);
    EXPECT_TRUE(t.corsivo);
    EXPECT_EQ(t.colore, 16711680);
    EXPECT_EQ(t.allineamentoBox, 2);  // numbers right
    EXPECT_LE(t.larghezzaBox, l);
    EXPECT_EQ(linee(p), 1);  // the thick bottom border
    EXPECT_TRUE(contieneStiliGrafici(p));
}

TEST_F(StampaFoglio, ThePrintCommandShowsThePreview)
{
    const ModelloFoglio f = tabella(3);
    stampaFoglio(f);
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    EXPECT_TRUE(uscita.mostrati[0].pagine.at(0).righe().join(' ').contains("r3c3"));
}

}  // namespace
}  // namespace lumera
