// The EEC balance sheet: the statutory lines, the mapping's load, check and
// save (one unit), and the sheet built from the mapped balances.

#include "yearend/bilanciocee.h"

#include "spreadsheet/foglio.h"
#include "yearend/bilanciocee_fixture.h"

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(VociCee, TheStatutoryLines)
{
    int titoli = 0;
    for (int n = 1; n <= kRigheBilancioCee; ++n)
        titoli += voceCee(n).titolo ? 1 : 0;
    EXPECT_EQ(titoli, 59);
    EXPECT_EQ(testoVoceCee(1), q("A)         Crediti v/soci per. vers. ancora dovuti"));
    EXPECT_EQ(testoVoceCee(47), q("           meno: sfondo svalutazione crediti      "));
    EXPECT_EQ(testoVoceCee(47).size(), 50);
    EXPECT_EQ(testoVoceCee(164), q("Risultato prima delle imposte (A-B+C+D+E)"));
    EXPECT_EQ(testoVoceCee(11), QString());
    for (int n : {143, 151, 4, 5, 89})
        EXPECT_FALSE(voceCee(n).titolo) << n;
    for (int n : {24, 29, 81, 82, 155, 165, 166, 167, 168, 169, 170, 2, 11})
        EXPECT_TRUE(voceCee(n).titolo) << n;
}

class BilancioCee : public yearendtest::BilancioCeeProva {
protected:
    // The fixture of the sheet: a small company mapped on ten lines.
    void aziendaMappata(double banca = -150, double capitale = -8000)
    {
        const struct {
            int riga;
            const char* chiave;
            const char* nome;
            double saldo;
        } voci[] = {{4, "10001", "Impianto", 10000},         {5, "10002", "F.do amm. impianto", -2000},
                    {46, "10003", "Clienti", 2100},          {61, "10004", "Banca Alfa", banca},
                    {63, "10005", "Cassa contanti", 400},    {74, "10006", "Capitale sociale", capitale},
                    {97, "10007", "Fornitori", -450},        {115, "10008", "Merci c/vendite", -5000},
                    {122, "10009", "Merci c/acquisti", 3000}, {148, "10010", "Interessi passivi", 100}};
        for (const auto& v : voci) {
            conto(v.chiave, v.nome, v.saldo);
            mappa(v.riga, v.nome);
        }
    }
};

TEST_F(BilancioCee, AnEmptyMappingIsSavedWhole)
{
    const MappaturaCee m = leggiMappaturaCee();
    for (const QString& t : m)
        EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(primaVoceSconosciuta(m), 0);
    ASSERT_TRUE(registraMappaturaCee(m));
    const auto tutti = all<RecBilancioCee>(q("ce"));
    ASSERT_EQ(tutti.size(), 170u);
    EXPECT_EQ(tutti.front().first, q("001"));
    EXPECT_EQ(tutti.back().first, q("170"));
    for (const auto& [chiave, r] : tutti) {
        EXPECT_TRUE(r.descrizioneconto.isEmpty());
        EXPECT_EQ(r.voce, testoVoceCee(chiave.toInt()));
    }
}

TEST_F(BilancioCee, TheCheckFindsTheFirstUnknownName)
{
    conto("10001", "Impianto", 0);
    struct Caso {
        std::vector<std::pair<int, const char*>> righe;
        int attesa;
    } casi[] = {
        {{{4, "Impianto"}, {5, "Sconosciuto"}, {100, "Altro ignoto"}}, 5},
        {{{4, "Impianto"}, {15, "Impianto"}}, 0},  // one account on two lines
        {{{7, "   "}}, 7},                         // blanks must name an account too
        {{{170, "Manca"}}, 170},
        {{}, 0},
    };
    for (const Caso& c : casi) {
        MappaturaCee m;
        for (const auto& [riga, testo] : c.righe)
            m[size_t(riga - 1)] = q(testo);
        EXPECT_EQ(primaVoceSconosciuta(m), c.attesa);
    }
}

TEST_F(BilancioCee, SavedLinesGetTheCurrentHeadingsAndReadBack)
{
    conto("10001", "Impianto", 0);
    mappa(4, "Vecchio", "un'altra intestazione");
    mappa(9, "Avviamento");
    MappaturaCee m = leggiMappaturaCee();
    EXPECT_EQ(m[3], q("Vecchio"));
    EXPECT_EQ(m[8], q("Avviamento"));
    m[3] = q("Impianto");
    m[8].clear();
    ASSERT_TRUE(registraMappaturaCee(m));
    const auto r4 = record<RecBilancioCee>(q("ce"), q("004"));
    EXPECT_EQ(r4.voce, testoVoceCee(4));
    EXPECT_EQ(r4.descrizioneconto, q("Impianto"));
    EXPECT_EQ(record<RecBilancioCee>(q("ce"), q("009")).descrizioneconto, QString());
    EXPECT_EQ(leggiMappaturaCee(), m);
}

TEST_F(BilancioCee, AFailedWriteChangesNoRecord)
{
    mappa(4, "Prima");
    MappaturaCee m;
    m[3] = q("Dopo");
    m[150] = q("Anche");
    testhooks::setHook([](testhooks::Point p, int n) {
        return p == testhooks::Point::UnitWrite && n == 100 ? int(VmxIoError) : 0;
    });
    EXPECT_FALSE(registraMappaturaCee(m));
    testhooks::setHook(nullptr);
    EXPECT_TRUE(bookstest::shown(*fake, q("2325")));
    const auto tutti = all<RecBilancioCee>(q("ce"));
    ASSERT_EQ(tutti.size(), 1u);
    EXPECT_EQ(tutti[0].second.descrizioneconto, q("Prima"));
}

std::vector<QString> testi(const ModelloFoglio& f, const std::vector<const char*>& celle)
{
    std::vector<QString> v;
    for (const char* c : celle) {
        AreaCelle a;
        ModelloFoglio::leggiRiferimento(QString::fromLatin1(c), a);
        v.push_back(f.CellText(a.primaRiga, a.primaColonna));
    }
    return v;
}

double numero(const ModelloFoglio& f, const char* cella)
{
    AreaCelle a;
    ModelloFoglio::leggiRiferimento(QString::fromLatin1(cella), a);
    return f.CellNumber(a.primaRiga, a.primaColonna);
}

QString formula(const ModelloFoglio& f, const char* cella)
{
    AreaCelle a;
    ModelloFoglio::leggiRiferimento(QString::fromLatin1(cella), a);
    return f.CellFormula(a.primaRiga, a.primaColonna);
}

TEST_F(BilancioCee, TheSheetOfAMappedYear)
{
    aziendaMappata();
    ModelloFoglio f;
    costruisciBilancioCee(f);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(f.WorkbookTitle(), q("Bilancio 2024"));
    EXPECT_EQ(f.SheetLabel(1), q("Bilancio 2024"));
    struct Valore {
        const char* cella;
        double numero;
        const char* formula;
    } valori[] = {
        {"C6", 10000, ""},      {"C7", 2000, ""},      {"D7", 8000, "c6-c7"},     {"E13", 8000, "sum(d3:d12)"},
        {"C53", 2100, ""},      {"D54", 2100, "c53-c54"}, {"E59", 2100, "sum(d53:d58)"}, {"D70", 150, ""},
        {"D72", 400, ""},       {"E73", 550, "sum(d70:d72)"}, {"E39", 0, "sum(d29:d39)"}, {"E40", 8000, "e13+e25+e39"},
        {"E80", 10650, "e3+e40+e50+e59+e67+e73+e78"}, {"D84", 8000, ""}, {"E93", 8000, "sum(d84:d92)"},
        {"D109", 450, ""},      {"E117", 450, "sum(d104:d116)"}, {"E124", 8450, "sum(e84:e122)"}, {"D129", 5000, ""},
        {"E134", 5000, "sum(d129:d133)"}, {"D137", 3000, ""}, {"E155", 3000, "sum(d137:d154)"},
        {"E157", 2000, "e134-e155"}, {"D166", -100, ""}, {"E167", -100, "sum(d160:d166)"},
        {"E185", 1900, "e134-e155+e167+e178+e183"}, {"E189", 1900, "e185-e187"}, {"E193", 1900, "e189+e190+e191"},
        {"D3", 0, ""},          {"E3", 0, ""},         {"D101", 0, ""},           {"E101", 0, ""},
    };
    for (const Valore& v : valori) {
        EXPECT_NEAR(numero(f, v.cella), v.numero, 1e-9) << v.cella;
        EXPECT_EQ(formula(f, v.cella), q(v.formula)) << v.cella;
    }
    EXPECT_EQ(testi(f, {"D70", "E80", "E124", "E193", "E13"}),
              (std::vector<QString>{q("150,00"), q("10.650,00"), q("8.450,00"), q("1.900,00"), q("8.000,00")}));
    // Headings and accounts on their rows, moved down by the added rows.
    EXPECT_EQ(f.CellText(6, 1), testoVoceCee(4));
    EXPECT_EQ(f.CellText(6, 2), q("Impianto"));
    EXPECT_EQ(f.CellText(84, 2), q("Capitale sociale"));
    EXPECT_EQ(f.CellText(166, 2), q("Interessi passivi"));
    int r = 0, c = 0;
    f.GetCurrentCell(r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(1, 2));
}

TEST_F(BilancioCee, ABalancedCompanyBalancesItsSheet)
{
    aziendaMappata(150, -8300);
    ModelloFoglio f;
    costruisciBilancioCee(f);
    EXPECT_NEAR(numero(f, "E80"), numero(f, "E124") + numero(f, "E193"), 1e-9);
    EXPECT_NEAR(numero(f, "E80"), 10650, 1e-9);
}

TEST_F(BilancioCee, TheLayout)
{
    ModelloFoglio f;
    costruisciBilancioCee(f);
    EXPECT_TRUE(fake->events.empty());  // no mapping: no message
    EXPECT_EQ(f.CellText(1, 1), q("STATO PATRIMONIALE"));
    EXPECT_EQ(f.CellText(127, 1), q("CONTO ECONOMICO"));
    for (int riga : {1, 127}) {
        const FormatoCella t = f.formato(riga, 1);
        EXPECT_EQ(t.carattere, q("Arial"));
        EXPECT_EQ(t.corpo, 10);
        EXPECT_TRUE(t.grassetto);
        EXPECT_EQ(t.coloreTesto, 16711680);
    }
    EXPECT_EQ(f.CellText(2, 4), q("Tot. intermedio"));
    EXPECT_EQ(f.CellText(2, 5), q("      Totale"));
    EXPECT_EQ(f.CellText(157, 1), q("Diff. tra valore e costi della produzione (A-B)"));
    EXPECT_EQ(f.formato(49, 1).carattere, q("Courier New"));
    EXPECT_EQ(f.formato(49, 1).corpo, 9);
    EXPECT_EQ(f.ColumnWidthOf(1), 13535);
    EXPECT_EQ(f.ColumnWidthOf(2), 7865);
    EXPECT_EQ(f.ColumnWidthOf(5), 3915);
    for (int riga : {12, 24, 39, 49, 58, 66, 72, 77, 92, 98, 116, 121, 133, 154, 166, 177, 182})
        for (int c : {4, 5})
            EXPECT_EQ(f.formato(riga, c).sotto.stile, 2) << riga << " " << c;
    for (int riga : {80, 124, 193})
        EXPECT_EQ(f.formato(riga, 5).sotto.stile, 6) << riga;
    EXPECT_EQ(f.formato(13, 4).sotto.stile, 0);
    const std::pair<int, int> gialle[] = {{91, 4}, {92, 4}, {187, 5}, {190, 5}, {191, 5}};
    for (const auto& [riga, c] : gialle) {
        const FormatoCella g = f.formato(riga, c);
        EXPECT_EQ(g.motivo, 1);
        EXPECT_EQ(g.primoPiano, 8454143);
    }
    // The added rows' totals show like every other.
    for (int riga : {13, 25, 50, 59, 157})
        EXPECT_EQ(f.formato(riga, 5).formatoNumero, q("#.##0,00")) << riga;
    EXPECT_EQ(f.CellText(13, 5), q("0,00"));
    EXPECT_EQ(f.CellText(193, 5), q("0,00"));
    EXPECT_EQ(f.LastUsedRow(), 193);
}

TEST_F(BilancioCee, AnAccountGoneFromTheChartIsToldOnce)
{
    mappa(46, "Clienti spariti");
    mappa(61, "Banca");
    conto("10004", "Banca", 70);
    ModelloFoglio f;
    costruisciBilancioCee(f);
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->lastMessage(), q("La voce Clienti spariti non è registrata nel piano dei conti"));
    EXPECT_EQ(fake->events.back().title, q("Attenzione"));
    EXPECT_EQ(fake->events.back().icon, Icon::Exclamation);
    EXPECT_EQ(f.CellText(53, 2), q("Clienti spariti"));
    EXPECT_EQ(f.CellText(53, 3), q("0,00"));
    EXPECT_EQ(f.CellNumber(70, 4), 70.0);
}

TEST_F(BilancioCee, LireFormat)
{
    contesto().sessione.edizione = Edition::Lire;
    aziendaMappata();
    ModelloFoglio f;
    costruisciBilancioCee(f);
    EXPECT_EQ(f.formato(6, 3).formatoNumero, q("#.###"));
    EXPECT_EQ(f.CellText(80, 5), q("10.650"));
}

}  // namespace
