#include "chart_fixture.h"

#include "ledger/charttree.h"

namespace charttest {
namespace {

using Albero = NuovoPiano;

// The tree as indented lines, children in their order.
void righe(const std::vector<NodoPiano>& nodi, int i, int livello, QStringList& out)
{
    out << QString(livello * 2, QLatin1Char(' ')) + nodi[size_t(i)].testo;
    for (int f : nodi[size_t(i)].figli) {
        EXPECT_EQ(nodi[size_t(f)].padre, i);
        righe(nodi, f, livello + 1, out);
    }
}

QStringList righe(const std::vector<NodoPiano>& nodi)
{
    QStringList out;
    if (!nodi.empty())
        righe(nodi, 0, 0, out);
    return out;
}

TEST_F(Albero, AnEmptyChartShowsTheRootAndTheTwoGroups)
{
    for (int i = 1; i <= 22; ++i)
        ASSERT_EQ(VmxDelete(pc(), chiaveConto(i)), VmxOk);
    const std::vector<NodoPiano> nodi = alberoPianoConti();
    EXPECT_EQ(righe(nodi), (QStringList{"Piano dei conti", "  Mastri patrimoniali", "  Mastri economici"}));
    EXPECT_EQ(nodi[0].chiave, "piano");
    EXPECT_EQ(nodi[1].chiave, "patrimoniale");
    EXPECT_EQ(nodi[2].chiave, "economico");
}

TEST_F(Albero, MastriContiAndSottocontiInAlphabeticalOrder)
{
    scriviVoce("00051", "cc", "Banche", "00002");                 // sorted first under "Debiti"
    scriviVoce("00052", "s", "Orfano", "00002", "00099");          // its conto is missing
    scriviVoce("00053", "c", "Rossi Mario");                       // partners never show
    scriviVoce("00054", "m", "Senza natura", {}, {}, "x");         // neither group: left out
    scriviVoce("00055", "cc", "Sotto senza natura", "00054");      // with everything below it
    scriviVoce("00056", "s", "Zeta banca", "00002", "00051");
    scriviVoce("00057", "s", "alfa banca", "00002", "00051");
    const QStringList attese = {
        "Piano dei conti",
        "  Mastri patrimoniali",
        "    Crediti",
        "      Crediti clienti",
        "      Portafoglio effetti",
        "        Crediti clienti ric. bancarie",
        "    Debiti",
        "      Agenti",
        "      Banche",
        "        alfa banca",
        "        Zeta banca",
        "      Debiti verso fornitori",
        "      Imposta Valore Aggiunto",
        "        Iva acquisti",
        "        Iva corrispettivi",
        "        Iva indetraibile",
        "        Iva vendite",
        "  Mastri economici",
        "    Costi",
        "      Costi diversi",
        "        Abbuoni su vendite",
        "    Ricavi",
        "      Ricavi diversi",
        "        Abbuoni su acquisti",
        "        Rivalsa spese bollo",
        "        Rivalsa spese imballo",
        "        Rivalsa spese trasporto",
        "        Rivalsa spese varie",
    };
    const std::vector<NodoPiano> nodi = alberoPianoConti();
    EXPECT_EQ(righe(nodi), attese);
    bool conto = false, sottoconto = false;
    for (const NodoPiano& n : nodi) {
        if (n.testo == "Banche") {
            conto = true;
            EXPECT_EQ(n.chiave, "x000020005100000");
        }
        if (n.testo == "Zeta banca") {
            sottoconto = true;
            EXPECT_EQ(n.chiave, "");
        }
        if (n.testo == "Debiti") {
            EXPECT_EQ(n.chiave, "x00002");
        }
    }
    EXPECT_TRUE(conto && sottoconto);
}

}  // namespace
}  // namespace charttest
