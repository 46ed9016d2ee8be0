// The amounts the program puts into the sheet, in both editions: each export
// run on 0, 1.234.567 and -1.234.567 Lire, then on 0, 1.234,56 and
// -1.234,56 Euro, and each amount cell's number format and shown text read
// back: the turnover analyses (with their chart's scale), the stock
// movements, the EEC balance sheet and "Aggiorna dati dal piano conti".

#include "core/catalogue.h"
#include "core/edition.h"
#include "core/keys.h"
#include "ledger/chart.h"
#include "printing/modellografico.h"
#include "spreadsheet/comandifoglio.h"
#include "spreadsheet/fatturato.h"
#include "spreadsheet/foglio.h"
#include "spreadsheet/tabella.h"
#include "support/books_fixture.h"
#include "warehouse/reports/movimenti.h"
#include "yearend/bilanciocee.h"

#include <functional>

namespace {

using namespace lumera;

constexpr Edition L = Edition::Lire, E = Edition::Euro;

QString q(const char* t) { return QString::fromUtf8(t); }

// The sweep's amounts and the figure each shows in its edition.
struct Importo {
    Edition edizione;
    double valore;
    const char* figura;  // nullptr for zero
};
const Importo kImporti[] = {{L, 1234567, "1.234.567"}, {L, -1234567, "-1.234.567"}, {L, 0, nullptr},
                            {E, 1234.56, "1.234,56"},  {E, -1234.56, "-1.234,56"},  {E, 0, nullptr}};

// How a cell shows the amount it was given.
enum class Segno { Come, Assoluto, Negato };

// An amount cell of an export: where, its format in each edition (as the
// sheet keeps it) and the sign it shows.
struct CellaImporto {
    const char* cella;
    const char *formatoEuro, *formatoLire;
    Segno segno = Segno::Come;
};

// The text a cell of format `formato` shows for the amount `i`: its figure
// with the cell's sign; a zero "0" or "0,00", or nothing when the format
// ends in "#".
QString atteso(const Importo& i, const char* formato, Segno segno)
{
    if (!i.figura)
        return q(formato).endsWith(u'#') ? QString() : i.edizione == L ? q("0") : q("0,00");
    const QString cifre = q(i.figura).remove(u'-');
    const bool negativo = segno == Segno::Negato || (segno == Segno::Come && i.valore < 0);
    return negativo ? u'-' + cifre : cifre;
}

void verificaCelle(const char* nome, const ModelloFoglio& f, const Importo& i, const std::vector<CellaImporto>& celle)
{
    for (const CellaImporto& c : celle) {
        SCOPED_TRACE(std::string(nome) + ' ' + c.cella + ' ' + std::to_string(i.valore));
        AreaCelle a;
        ASSERT_TRUE(ModelloFoglio::leggiRiferimento(q(c.cella), a));
        const char* formato = i.edizione == L ? c.formatoLire : c.formatoEuro;
        EXPECT_EQ(f.formato(a.primaRiga, a.primaColonna).formatoNumero, q(formato));
        EXPECT_EQ(f.CellText(a.primaRiga, a.primaColonna).trimmed(), atteso(i, formato, c.segno));
    }
}

class ColonneEdizioni : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma", "ce"});
        Contesto& c = contesto();
        c.sessione.codicemagazzino = q("01");
        c.sessione.numeromagazzini = 1;
    }
    // A record written over any one of the same key.
    static void scrivi(VmxHandle h, const QString& chiave, const Record& r)
    {
        if (VmxPut(h, chiave, r, VmxRewrite) != VmxOk) {
            EXPECT_EQ(VmxPut(h, chiave, r, VmxWrite), VmxOk) << qPrintable(chiave);
        }
    }
    static void conto(const char* chiave, const char* nome, double saldo)
    {
        RecPianoConti r;
        r.tipo = q("s");
        r.natura = q("p");
        r.descrizione = q(nome);
        r.saldo = saldo;
        impostaChiaviConto(r, q(chiave));
        scrivi(archivioPianoConti(), q(chiave), r);
    }
};

// The turnover analyses (CARFOGL): month amounts " ###.###.##0,00" (Lire
// " ###.##0"), the month and agent loaders' totals " ###.###" in Lire, the
// attribute loaders' total as an amount; the chart in thousands, or in
// millions of Lire, with its note.
TEST_F(ColonneEdizioni, TurnoverAnalyses)
{
    const char* importo = "###.###.##0,00";  // (the sheet keeps a format without its leading blank)
    const std::vector<CellaImporto> mesi = {{"B4", importo, "###.##0"}, {"B14", importo, "###.###"}};
    const std::vector<CellaImporto> treAnni = {{"B5", importo, "###.##0"}, {"C5", importo, "###.##0"},
                                               {"D5", importo, "###.##0"}, {"B15", importo, "###.###"},
                                               {"C15", importo, "###.###"}, {"D15", importo, "###.###"}};
    const std::vector<CellaImporto> agenti = {{"B4", importo, "###.##0"}, {"N4", importo, "###.###"},
                                              {"B5", importo, "###.###"}, {"N5", importo, "###.###"}};
    const std::vector<CellaImporto> attributo = {{"B3", importo, "###.##0"}, {"B4", importo, "###.##0"}};
    const std::vector<CellaImporto> attributoTreAnni = {
        {"B3", importo, "###.##0"}, {"C3", importo, "###.##0"}, {"D3", importo, "###.##0"}};
    for (const Importo& i : kImporti) {
        contesto().sessione.edizione = i.edizione;
        const AmbienteFatturato a = AmbienteFatturato::dalContesto();
        const Money x = Money::fromDouble(i.valore);
        MesiFatturato m{};
        m[3] = x;
        ModelloFoglio f1, f2, f3, f4, f5;
        ModelloGrafico g1, g2, g4, g5;
        scriviFatturatoMesi(f1, g1, a, m);
        verificaCelle("by month", f1, i, mesi);
        scriviFatturatoMesiTreAnni(f2, g2, a, {m, m, m});
        verificaCelle("three years by month", f2, i, treAnni);
        scriviFatturatoAgenti(f3, a, {FatturatoAgente{q("00200"), [&] {
                                         MesiFatturato g{};
                                         g[1] = x;
                                         return g;
                                     }()}},
                              {q("Agente Uno")});
        verificaCelle("by agent", f3, i, agenti);
        FatturatoValori v;
        v.valori << q("Nord");
        v.importi.push_back({x, x, x});
        scriviFatturatoAttributo(f4, g4, a, AttributoFatturato::Zona, v);
        verificaCelle("by attribute", f4, i, attributo);
        scriviFatturatoAttributoTreAnni(f5, g5, a, AttributoFatturato::Zona, v);
        verificaCelle("by attribute, three years", f5, i, attributoTreAnni);
        // The chart: thousands of Euro, millions of Lire, rounded down.
        const double scala = i.edizione == L ? 1000000 : 1000;
        for (const ModelloGrafico* g : {&g1, &g2, &g4, &g5})
            EXPECT_EQ(g->valore(0, g == &g1 || g == &g2 ? 2 : 0), std::floor(i.valore / scala)) << i.valore;
        for (const ModelloGrafico* g : {&g1, &g2, &g5})
            EXPECT_EQ(g->testo(q("note.testo")), i.edizione == L ? q("Valori in milioni") : q("Valori in migliaia"));
    }
    // The issue's case: 12.345.678 Lire is 12 millions.
    contesto().sessione.edizione = L;
    MesiFatturato m{};
    m[1] = Money::fromDouble(12345678);
    ModelloFoglio f;
    ModelloGrafico g;
    scriviFatturatoMesi(f, g, AmbienteFatturato::dalContesto(), m);
    EXPECT_EQ(g.valore(0, 0), 12.0);
    EXPECT_EQ(g.testo(q("note.testo")), q("Valori in milioni"));
}

// The stock movements into the sheet (STAMOVM2): the whole block in "#.##0,00",
// "#.##0" in Lire.
TEST_F(ColonneEdizioni, StockMovementsIntoTheSheet)
{
    for (const Importo& i : kImporti) {
        contesto().sessione.edizione = i.edizione;
        RecMovimMagazzino m;
        m.tipo = q("sc");
        m.datamovimento = q("20050315");
        m.codicearticolo = q("A1");
        m.magazzino = q("01");
        m.quantita = i.valore;
        m.valore = i.valore;
        const VmxHandle mm = bookstest::openArchive(q("mm"));
        scrivi(mm, q("00000001"), m);
        VmxClose(mm);
        SelezioneMovimenti s;
        s.dalla = q("20050101");
        s.alla = q("20051231");
        s.codicemagazzino = q("01");
        TabellaFoglio t;
        ASSERT_TRUE(tabellaMovimenti(s, profiloEdizione().lire(), t));
        ModelloFoglio f;
        caricaTabella(f, t);
        verificaCelle("STAMOVM2", f, i, {{"H3", "#.##0,00", "#.##0"}, {"I3", "#.##0,00", "#.##0"}});
    }
}

// The EEC balance sheet into the sheet: columns C to E in "#.##0,00", "#.###"
// in Lire; each heading's amount positive, the charges negated.
TEST_F(ColonneEdizioni, EecBalanceSheetIntoTheSheet)
{
    const struct {
        int riga;
        const char *chiave, *nome;
    } voci[] = {{4, "10001", "Impianto"}, {148, "10010", "Interessi passivi"}};
    for (const auto& v : voci) {
        RecBilancioCee r;
        r.voce = testoVoceCee(v.riga);
        r.descrizioneconto = q(v.nome);
        put(q("ce"), chiaveBilancioCee(v.riga), r);
    }
    // The first line, a heading: its record names no account.
    RecBilancioCee titolo;
    titolo.voce = testoVoceCee(1);
    put(q("ce"), chiaveBilancioCee(1), titolo);
    const char *euro = "#.##0,00", *lire = "#.###";
    for (const Importo& i : kImporti) {
        contesto().sessione.edizione = i.edizione;
        for (const auto& v : voci)
            conto(v.chiave, v.nome, i.valore);
        ModelloFoglio f;
        costruisciBilancioCee(f);
        verificaCelle("EEC", f, i,
                      {{"C6", euro, lire, Segno::Assoluto}, {"D7", euro, lire, Segno::Assoluto},
                       {"E13", euro, lire, Segno::Assoluto}, {"E80", euro, lire, Segno::Assoluto},
                       {"D166", euro, lire, Segno::Negato}, {"E167", euro, lire, Segno::Negato}});
        // The heading's row, without an account: zero.
        verificaCelle("EEC", f, {i.edizione, 0, nullptr}, {{"D3", euro, lire}, {"E3", euro, lire}});
    }
}

// "Aggiorna dati dal piano conti" of the sheet's popup: "###.##0,00",
// "###.##0" in Lire.
TEST_F(ColonneEdizioni, UpdateFromTheChartOfAccounts)
{
    for (const Importo& i : kImporti) {
        conto("10001", "Impianto", i.valore);
        ModelloFoglio f;
        f.CellText(1, 1, q("Impianto"));
        EXPECT_EQ(aggiornaDaPianoConti(f, saldoDalPianoConti(), i.edizione), 1);
        verificaCelle("pop3", f, i, {{"B1", "###.##0,00", "###.##0"}});
    }
}

}  // namespace
