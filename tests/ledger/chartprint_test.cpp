#include "chart_fixture.h"

#include "core/engine/testhooks.h"
#include "ledger/chartprint.h"
#include "printing/print_fixture.h"

namespace charttest {
namespace {

const QChar kMacron(0x00AF);

class StampaPiano : public NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        NuovoPiano::TearDown();
    }

    // The pages that reached the printer.
    std::vector<QStringList> stampa(const OpzioniStampaPiano& o)
    {
        uscita.stampati.clear();
        EXPECT_EQ(stampaPianoConti(o, pc(), s), EsitoStampa::Stampato);
        std::vector<QStringList> pagine;
        if (uscita.stampati.size() == 1)
            for (const PaginaStampa& p : uscita.stampati[0].pagine)
                pagine.push_back(p.righe());
        return pagine;
    }

    RecPianoConti conImporti(const QString& chiave, double saldoiniziale, double dare, double avere)
    {
        RecPianoConti v = voce(chiave);
        v.saldoiniziale = saldoiniziale;
        v.progdare = dare;
        v.progavere = avere;
        v.saldo = saldoiniziale + dare - avere;
        EXPECT_EQ(VmxPut(pc(), chiave, v, VmxRewrite), VmxOk);
        return v;
    }

    test::UscitaProva uscita;
    SuperficieStampa s;
};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST_F(StampaPiano, TheHeaderAndThePageBreakInAlphabeticalOrder)
{
    for (int i = 0; i < 60; ++i)
        scriviVoce(chiaveConto(51 + i), "s", QStringLiteral("Voce %1").arg(i, 2, 10, QLatin1Char('0')), "00002", "00008");
    OpzioniStampaPiano o;
    o.alfabetico = true;
    const std::vector<QStringList> pagine = stampa(o);
    ASSERT_EQ(pagine.size(), 2u);
    const QStringList& p1 = pagine[0];
    EXPECT_EQ(p1[0], QString(95, kMacron));
    EXPECT_EQ(p1[1], "Data: 15/03/2005" + blanks(24) + "PIANO DEI CONTI" + blanks(31) + "Pag.  1");
    EXPECT_EQ(p1[2], "Rossi Mario S.r.l.");
    EXPECT_EQ(p1[3], QString(95, kMacron));
    EXPECT_EQ(p1[4], "Descrizione" + blanks(25) + "Saldo iniz." + blanks(4) + "Progr. dare" + blanks(3) + "Progr. avere"
                         + blanks(3) + "Saldo finale");
    // 82 entries: the 61st takes the counter to 66 and the page turns after it.
    ASSERT_EQ(p1.size(), 5 + 61 + 1);
    EXPECT_EQ(p1.last(), QString(95, kMacron));
    EXPECT_EQ(pagine[1].size(), 5 + 21 + 1);
    EXPECT_TRUE(pagine[1][1].endsWith("Pag.  2"));
    EXPECT_EQ(p1[5], " " + QStringLiteral("Abbuoni su acquisti").leftJustified(30) + (blanks(11) + "0,00").repeated(4));
    EXPECT_EQ(p1[5].size(), 91);
    bool mastro = false;
    for (const QString& r : p1)
        if (r.startsWith("*Crediti ")) {
            mastro = true;
            EXPECT_EQ(r.mid(1, 30), QStringLiteral("Crediti").leftJustified(30));
        }
    EXPECT_TRUE(mastro) << "a mastro's line begins with *";
}

TEST_F(StampaPiano, ByMastroLevelsStepInAndTheGroupsAreSpaced)
{
    scriviVoce("00051", "c", "Rossi Mario");
    conImporti("00012", -1234.5, 0, 0);
    OpzioniStampaPiano o;
    o.clienti = true;
    const std::vector<QStringList> pagine = stampa(o);
    ASSERT_EQ(pagine.size(), 1u);
    QStringList corpo = pagine[0].mid(5);
    ASSERT_FALSE(corpo.isEmpty());
    corpo.removeLast();  // closing rule
    QStringList inizi;
    for (const QString& r : corpo) {
        // "|" a blank line, ">" a column in.
        int rientro = 0;
        while (rientro < r.size() && r[rientro] == u' ')
            ++rientro;
        inizi << (r.trimmed().isEmpty() ? QStringLiteral("|") : QString(rientro, u'>') + r.left(32).trimmed());
    }
    const QStringList attese = {
        "|", "Crediti", ">Crediti clienti", ">>Rossi Mario", ">Portafoglio effetti", ">>Crediti clienti ric. bancarie",
        "|", "Debiti", ">Debiti verso fornitori", ">Agenti", ">Imposta Valore Aggiunto", ">>Iva acquisti",
        ">>Iva vendite", ">>Iva corrispettivi", ">>Iva indetraibile",
        "|", "|", "Ricavi", ">Ricavi diversi", ">>Abbuoni su acquisti", ">>Rivalsa spese trasporto", ">>Rivalsa spese imballo",
        ">>Rivalsa spese varie", ">>Rivalsa spese bollo",
        "|", "Costi", ">Costi diversi", ">>Abbuoni su vendite"};
    EXPECT_EQ(inizi, attese);
    for (const QString& r : corpo) {
        if (r.trimmed().isEmpty()) {
            EXPECT_EQ(r, " ");
        } else {
            EXPECT_EQ(r.size(), 92) << r.toStdString();
        }
        if (r.startsWith("  Iva vendite")) {
            EXPECT_EQ(r.mid(32, 15), blanks(6) + "-1.234,50");
        }
    }
}

TEST_F(StampaPiano, AgentsAlwaysCustomersAndSuppliersWhenAsked)
{
    scriviVoce("00051", "c", "Cliente uno");
    scriviVoce("00052", "f", "Fornitore uno");
    scriviVoce("00053", "ag", "Agente uno");
    struct Caso { bool alfabetico, clienti, fornitori; bool cliente, fornitore; };
    const Caso casi[] = {{true, false, false, false, false}, {true, true, false, true, false},
                         {true, false, true, false, true},   {false, false, false, false, false},
                         {false, true, true, true, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.alfabetico << c.clienti << c.fornitori);
        OpzioniStampaPiano o;
        o.alfabetico = c.alfabetico;
        o.clienti = c.clienti;
        o.fornitori = c.fornitori;
        const QString testo = stampa(o).at(0).join('\n');
        EXPECT_TRUE(testo.contains("Agente uno"));
        EXPECT_EQ(testo.contains("Cliente uno"), c.cliente);
        EXPECT_EQ(testo.contains("Fornitore uno"), c.fornitore);
    }
}

TEST_F(StampaPiano, AmountsInTheirFifteenColumns)
{
    EXPECT_EQ(importoStampaPiano(-1234.5, false), blanks(6) + "-1.234,50");
    EXPECT_EQ(importoStampaPiano(0, false), blanks(11) + "0,00");
    EXPECT_EQ(importoStampaPiano(999999999.99, false), " 999.999.999,99");
    EXPECT_EQ(importoStampaPiano(1234567, true), blanks(6) + "1.234.567");
    RecPianoConti v;
    v.tipo = "cc";
    v.descrizione = "Banche";
    v.saldoiniziale = 1;
    v.progdare = 2;
    v.progavere = 3;
    v.saldo = 0;
    EXPECT_EQ(rigaPerMastroPiano(v, false),
              " Banche" + blanks(25) + blanks(11) + "1,00" + blanks(11) + "2,00" + blanks(11) + "3,00" + blanks(11) + "0,00");
    EXPECT_EQ(rigaAlfabeticaPiano(v, false).left(31), " " + QStringLiteral("Banche").leftJustified(30));
}

TEST_F(StampaPiano, AnEmptyChartPrintsTheFrameOnly)
{
    for (int i = 1; i <= 22; ++i)
        ASSERT_EQ(VmxDelete(pc(), chiaveConto(i)), VmxOk);
    OpzioniStampaPiano o;
    o.alfabetico = true;
    EXPECT_EQ(stampa(o).at(0).size(), 6);
    o.alfabetico = false;
    const QStringList p = stampa(o).at(0);
    ASSERT_EQ(p.size(), 7);
    EXPECT_EQ(p[5], " ");
    EXPECT_EQ(p[6], QString(95, kMacron));
}

TEST_F(StampaPiano, AFailedReadStopsThePrint)
{
    for (bool alfabetico : {true, false}) {
        SCOPED_TRACE(alfabetico);
        fake->clear();
        uscita.stampati.clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 10 ? int(VmxIoError) : 0;
        });
        OpzioniStampaPiano o;
        o.alfabetico = alfabetico;
        o.anteprima = true;
        const EsitoStampa e = stampaPianoConti(o, pc(), s);
        testhooks::setHook(nullptr);
        EXPECT_EQ(e, EsitoStampa::Fallito);
        EXPECT_TRUE(mostrato(alfabetico ? "Posizione:  1114" : "Posizione:  1115"));
        EXPECT_EQ(uscita.anteprime, 0);
        EXPECT_TRUE(uscita.stampati.empty());
    }
}

}  // namespace
}  // namespace charttest
