#include "chart_fixture.h"

#include "ledger/pickers.h"

namespace charttest {
namespace {

const QString kTrenta = QStringLiteral("Abcdefghijklmnopqrstuvwxyz1234");

class Ricerche : public NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        scriviVoce("00051", "c", "Bianchi", {}, {}, "p", "Roma");
        scriviVoce("00052", "c", "Rossi", {}, {}, "p", "Milano");
        scriviVoce("00053", "c", "Verdi", {}, {}, "p", "Napoli");
        scriviVoce("00054", "c", kTrenta, {}, {}, "p", "Torino");
        scriviVoce("00055", "f", "Alfa S.p.A.", {}, {}, "p", "Bari");
        scriviVoce("00056", "f", "Gamma S.r.l.", {}, {}, "p", "Pisa");
        scriviVoce("00058", "ag", "Delta agente", {}, {}, "p", "Lecce");
        scriviVoce("00057", "ag", "Beta agente", {}, {}, "p", "Como");
    }
};

// Description, blanks up to 40 characters, key.
QString riga40(const QString& descrizione, const QString& chiave)
{
    return descrizione + QString(40 - int(descrizione.size()), QLatin1Char(' ')) + chiave;
}

QString conCitta(const QString& nome, const QString& citta)
{
    return nome + QString(std::max<int>(1, 31 - int(nome.size())), QLatin1Char(' ')) + citta;
}

TEST_F(Ricerche, TheMembersAroundTheFilter)
{
    struct Caso {
        int membro;
        QString filtro;
        int n;
        bool precedenti;
        std::vector<QString> righe;
        int selezionata;
    };
    const QString bianchi = conCitta("Bianchi", "Roma"), rossi = conCitta("Rossi", "Milano"),
                  verdi = conCitta("Verdi", "Napoli"), trenta = conCitta(kTrenta, "Torino"),
                  alfa = conCitta("Alfa S.p.A.", "Bari"), gamma = conCitta("Gamma S.r.l.", "Pisa"),
                  beta = conCitta("Beta agente", "Como"), delta = conCitta("Delta agente", "Lecce");
    const Caso casi[] = {
        // The beginning of a name selects it, its predecessors above.
        {2, "Ros", 2, true, {trenta, bianchi, rossi, verdi}, 2},
        {2, "Rossi", 2, true, {trenta, bianchi, rossi, verdi}, 2},
        {2, "Rossi", 1, true, {bianchi, rossi, verdi}, 1},
        {2, "Ros", 2, false, {rossi, verdi}, 0},
        // An empty field starts at the first of the run.
        {2, "", 2, true, {trenta, bianchi}, 0},
        // After the last name: nothing, or the last N with none selected.
        {2, "Zeta", 2, false, {}, -1},
        {2, "Zeta", 2, true, {rossi, verdi}, -1},
        // Suppliers and agents, and suppliers only: an agent's name lists no
        // agent and selects the next supplier.
        {3, "Beta agente", 5, true, {alfa, beta, delta, gamma}, 1},
        {8, "Beta agente", 5, true, {alfa, gamma}, 1},
        {8, "Beta agente", 1, false, {gamma}, 0},
        // Customers, suppliers and agents together.
        {7, "B", 2, true, {trenta, alfa, beta, bianchi}, 2},
        // Sottoconti only.
        {5, "Iva", 2, false, {"Iva acquisti", "Iva corrispettivi"}, 0},
        // Every agent, whatever the field holds, none selected.
        {4, "Rossi", 1, true, {"Beta agente", "Delta agente"}, -1},
        // Sottoconti and partners: mastri and conti passed over, not counted.
        {6, "Crediti", 2, false, {"Crediti clienti ric. bancarie", "Delta agente"}, 0},
        {6, "Crediti clienti", 2, true, {"Beta agente", "Bianchi", "Crediti clienti ric. bancarie", "Delta agente"}, 2},
        // The whole chart: N + 1 each way.
        {1, "Iva v", 2, true, {"Iva acquisti", "Iva corrispettivi", "Iva indetraibile", "Iva vendite",
                               "Portafoglio effetti", "Ricavi"}, 3},
        {1, "Iva vendite", 1, true, {"Iva corrispettivi", "Iva indetraibile", "Iva vendite", "Portafoglio effetti",
                                     "Ricavi"}, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << "ricerca" << c.membro << " '" << c.filtro.toStdString() << "' N=" << c.n
                                          << (c.precedenti ? " prev" : ""));
        const ElencoRicerca e = elencaRicerca(c.membro, c.filtro, c.n, c.precedenti, pc());
        EXPECT_EQ(e.righe, c.righe);
        EXPECT_EQ(e.selezionata, c.selezionata);
    }
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Ricerche, TheChosenTextOfEachMember)
{
    const ElencoRicerca e = elencaRicerca(2, kTrenta, 50, false, pc());
    ASSERT_GE(e.selezionata, 0);
    const QString riga = e.righe[size_t(e.selezionata)];
    EXPECT_EQ(riga, kTrenta + QStringLiteral(" Torino")) << "one blank before the city";
    EXPECT_EQ(testoScelto(2, riga), kTrenta) << "no blank after the name";
    EXPECT_EQ(testoScelto(8, conCitta("Gamma S.r.l.", "Pisa")), QStringLiteral("Gamma S.r.l.").leftJustified(30));
    EXPECT_EQ(testoScelto(1, "Iva vendite"), "Iva vendite");
    EXPECT_EQ(testoScelto(5, "Iva vendite"), "Iva vendite");
    EXPECT_EQ(testoScelto(6, QString()), QString());
}

TEST_F(NuovoPiano, FiftyEachWayGiveAtMost101Or103Rows)
{
    for (int i = 0; i < 120; ++i)
        scriviVoce(chiaveConto(51 + i), "c", QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')));
    const ElencoRicerca clienti = elencaRicerca(2, "Cliente 060", 50, true, pc());
    EXPECT_EQ(clienti.righe.size(), 101u);
    EXPECT_EQ(clienti.selezionata, 50);
    EXPECT_TRUE(clienti.righe[50].startsWith("Cliente 060 "));
    const ElencoRicerca tutti = elencaRicerca(1, "Cliente 060", 50, true, pc());
    EXPECT_EQ(tutti.righe.size(), 103u);
    EXPECT_EQ(tutti.righe[51], "Cliente 060");
    // N and "previous" from the parameters.
    parametri().maxdescrizioni = 3;
    parametri().descrizioniprecedenti = 0;
    const ElencoRicerca dai = elencaRicerca(2, "Cliente 060");
    EXPECT_EQ(dai.righe.size(), 4u);
    EXPECT_EQ(dai.selezionata, 0);
}

// ---------------------------------------------------------------- F9

TEST_F(NuovoPiano, F9SelectsTheMostUsedAndOnATieTheLowerKey)
{
    scriviUsato("00013", 1);
    scriviUsato("00012", 3);
    scriviUsato("00011", 3);
    scriviUsato("00099", 10);  // no longer in the chart
    const ElencoUsati e = elencaPiuUsati();
    const std::vector<QString> attese = {riga40("Iva acquisti", "00011"), riga40("Iva corrispettivi", "00013"),
                                         riga40("Iva vendite", "00012")};
    EXPECT_EQ(e.righe, attese);
    EXPECT_EQ(e.selezionata, 0);
    EXPECT_EQ(e.righe[0].size(), 45);
}

TEST_F(NuovoPiano, F9WithAllCountsZeroSelectsNothing)
{
    EXPECT_EQ(elencaPiuUsati().righe.size(), 0u);
    scriviUsato("00012", 0);
    scriviUsato("00011", 0);
    const ElencoUsati e = elencaPiuUsati();
    EXPECT_EQ(e.righe.size(), 2u);
    EXPECT_EQ(e.selezionata, -1);
}

TEST_F(NuovoPiano, AChoiceCountsOneAndADeletedAccountKeepsItsRecord)
{
    scriviUsato("00012", 3);
    scriviUsato("00013", 1);
    EXPECT_EQ(contaScelta(riga40("Iva vendite", "00012")), VmxOk);
    ASSERT_EQ(VmxDelete(pc(), "00013"), VmxOk);
    const std::vector<std::pair<QString, double>> attesi = {{"00012", 4.0}, {"00013", 1.0}};
    EXPECT_EQ(usati(), attesi);
    EXPECT_EQ(elencaPiuUsati().righe, std::vector<QString>{riga40("Iva vendite", "00012")});
    EXPECT_EQ(descrizioniPiuUsati(pc()), std::vector<QString>{"Iva vendite"});
}

TEST_F(NuovoPiano, TheMaintenanceOfTheList)
{
    scriviUsato("00012", 3);
    const InserimentoUsato nuovo = inserisciPiuUsato("Rivalsa spese varie", pc());
    EXPECT_EQ(nuovo.esito, InserimentoUsato::Inserito);
    EXPECT_EQ(nuovo.descrizione, "Rivalsa spese varie");
    EXPECT_EQ(inserisciPiuUsato("Iva vendite", pc()).esito, InserimentoUsato::GiaInElenco) << "no second row";
    EXPECT_EQ(inserisciPiuUsato("Crediti", pc()).esito, InserimentoUsato::NonAccettato) << "a mastro takes no postings";
    EXPECT_EQ(inserisciPiuUsato("Nessuno", pc()).esito, InserimentoUsato::NonAccettato);
    const std::vector<std::pair<QString, double>> attesi = {{"00012", 3.0}, {"00018", 0.0}};
    EXPECT_EQ(usati(), attesi);
    EXPECT_EQ(descrizioniPiuUsati(pc()), (std::vector<QString>{"Iva vendite", "Rivalsa spese varie"}));

    EXPECT_TRUE(eliminaPiuUsato("Iva vendite", pc()));
    EXPECT_FALSE(eliminaPiuUsato("Nessuno", pc()));
    EXPECT_EQ(usati(), (std::vector<std::pair<QString, double>>{{"00018", 0.0}}));
    EXPECT_TRUE(fake->events.empty());
}

}  // namespace
}  // namespace charttest
