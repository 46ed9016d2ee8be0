#include "parties/provvigioni.h"

#include "core/archives.h"
#include "core/records.h"
#include "support/books_fixture.h"
#include "support/ogni_scrittura.h"

namespace {

using namespace lumera;
using bookstest::Books;
using bookstest::openArchive;

QString q(const char* s) { return QString::fromUtf8(s); }

class Provvigioni : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        contesto().sessione.mascheradata = QStringLiteral("__/__/2005");
        putAccount("00100", "c", "", "", "Rossi S.r.l.");
        putAccount("00101", "f", "", "", "Fornitore Spa");
        putAccount("00200", "ag", "", "", "Agente Uno");
        putAccount("00201", "ag", "", "", "Agente Due");
        putCounter("agente", 6);
    }
    ProvvigioneManuale esempio() const
    {
        ProvvigioneManuale p;
        p.agente = "00200";
        p.numero = "42";
        p.data = "15/03/2005";
        p.cliente = "Rossi S.r.l.";
        p.importo = Money::fromCents(6173);
        p.ricevutaBancaria = true;
        p.scadenza = "31/05/2005";
        return p;
    }
    RecAgente voce(const char* agente, const char* data, const char* numero, const char* cliente, double importo,
                   const char* tipo, const char* scadenza, const char* pagata)
    {
        RecAgente r;
        r.agente = agente;
        r.datadocumento = data;
        r.numerofattura = numero;
        r.cliente = cliente;
        r.provvigione = importo;
        r.tipopagamento = tipo;
        r.datascadenza = scadenza;
        r.pagata = pagata;
        return r;
    }
    std::vector<QString> testi(const QString& agente, const QString& data, bool conChiave)
    {
        std::vector<RigaProvvigione> righe;
        EXPECT_EQ(elencoProvvigioni(agente, data, conChiave, righe), VmxOk);
        std::vector<QString> out;
        for (const auto& r : righe)
            out.push_back(r.testo);
        return out;
    }
};

TEST_F(Provvigioni, AgentsComeFromTheChartInTheTypeIndexOrder)
{
    const auto agenti = elencoAgenti();
    ASSERT_EQ(agenti.size(), 2u);
    EXPECT_EQ(agenti[0].chiave, "00200");
    EXPECT_EQ(agenti[0].nome, "Agente Uno");
    EXPECT_EQ(agenti[1].nome, "Agente Due");
}

TEST_F(Provvigioni, ARegistrationWritesTheEntryUnderTheNextNumber)
{
    QString chiave;
    ASSERT_EQ(registraProvvigioneManuale(esempio(), &chiave), 0);
    EXPECT_EQ(chiave, "00000007");
    auto voci = all<RecAgente>("ag");
    ASSERT_EQ(voci.size(), 1u);
    const RecAgente& r = voci[0].second;
    EXPECT_EQ(voci[0].first, "00000007");
    EXPECT_EQ(r.agente, "00200");
    EXPECT_EQ(r.datadocumento, "20050315");
    EXPECT_EQ(r.numerofattura, "000042");
    EXPECT_EQ(r.cliente, "00100");
    EXPECT_EQ(r.provvigione, 61.73);
    EXPECT_EQ(r.tipopagamento, "rb");
    EXPECT_EQ(r.datascadenza, "20050531");
    EXPECT_EQ(r.pagata, "");
    EXPECT_EQ(r.numerodocumento, "");
    EXPECT_EQ(r.campo10, "");
    EXPECT_EQ(counter("agente").numero, 7);

    // "Rimessa dir." ignores a date left in the disabled box; a negative
    // amount stays negative; the same entry again is a second entry.
    ProvvigioneManuale rd = esempio();
    rd.ricevutaBancaria = false;
    rd.importo = Money::fromCents(-1250);
    ASSERT_EQ(registraProvvigioneManuale(rd), 0);
    ASSERT_EQ(registraProvvigioneManuale(esempio()), 0);
    voci = all<RecAgente>("ag");
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[1].second.tipopagamento, "rd");
    EXPECT_EQ(voci[1].second.datascadenza, "");
    EXPECT_EQ(voci[1].second.provvigione, -12.5);
    EXPECT_EQ(voci[2].second.numerofattura, "000042");
}

TEST_F(Provvigioni, ChecksRefuseInTheWindowsOrder)
{
    using C = CampoProvvigione;
    const struct {
        const char* what;
        std::function<void(ProvvigioneManuale&)> cambia;
        C campo;
        const char* messaggio;
    } table[] = {
        {"number above 99999", [](auto& p) { p.numero = "100000"; p.agente = ""; }, C::Numero, ""},
        {"no agent, number empty too", [](auto& p) { p.agente = ""; p.numero = ""; }, C::Agente,
         "Non è stato selezionato l'agente"},
        {"number empty", [](auto& p) { p.numero = ""; }, C::Numero, "Non è stato inserito il numero di fattura"},
        {"date empty", [](auto& p) { p.data = ""; }, C::Data, "Non è stata inserita la data"},
        {"date still the mask", [](auto& p) { p.data = "__/__/2005"; }, C::Data, "Non è stata inserita la data"},
        {"date blanked", [](auto& p) { p.data = "__/__/____"; }, C::Data, "Non è stata inserita la data"},
        {"date of another year", [](auto& p) { p.data = "15/03/2006"; }, C::Data, "La data inserita non è valida"},
        {"customer empty", [](auto& p) { p.cliente = ""; }, C::Cliente, "Non è stato inserito il cliente"},
        {"amount 0", [](auto& p) { p.importo = Money(); }, C::Importo, "Non è stato inserito l'importo"},
        {"bank receipt without due date", [](auto& p) { p.scadenza = "__/__/2005"; }, C::Scadenza,
         "Non è stata inserita la scadenza"},
        {"bank receipt due next year", [](auto& p) { p.scadenza = "15/01/2006"; }, C::Scadenza,
         "La data inserita non è valida"},
        {"remittance with the due box empty", [](auto& p) { p.ricevutaBancaria = false; p.scadenza = ""; }, C::Nessuno,
         ""},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        ProvvigioneManuale p = esempio();
        t.cambia(p);
        const RifiutoProvvigione r = controllaProvvigione(p);
        EXPECT_EQ(r.campo, t.campo);
        EXPECT_EQ(r.messaggio, q(t.messaggio));
    }
}

TEST_F(Provvigioni, AnAgentGoneOrAFailedWriteWritesNothing)
{
    // The agent deleted after the list was filled.
    ProvvigioneManuale p = esempio();
    p.agente = "00999";
    EXPECT_EQ(registraProvvigioneManuale(p), -1);
    EXPECT_TRUE(bookstest::shown(*fake, "Non è stato selezionato l'agente"));
    // A customer name that is a supplier's now.
    p = esempio();
    p.cliente = "Fornitore Spa";
    EXPECT_NE(registraProvvigioneManuale(p), 0);
    EXPECT_TRUE(all<RecAgente>("ag").empty());
    EXPECT_EQ(counter("agente").numero, 6);

    const int fallite = test::ogniScrittura([&] { return registraProvvigioneManuale(esempio()); },
                                            [&](int esito, bool fallita) {
        if (!fallita)
            return;
        EXPECT_NE(esito, 0);
        EXPECT_TRUE(all<RecAgente>("ag").empty());
        EXPECT_EQ(counter("agente").numero, 6);
    });
    EXPECT_GE(fallite, 2);  // the counter and the entry
}

TEST_F(Provvigioni, TheListShowsTheAgentsEntriesFromTheDateInFixedColumns)
{
    put("ag", "00000012", voce("00200", "20050210", "000007", "00100", 5, "rd", "", "p"));
    put("ag", "00000007", voce("00200", "20050315", "000042", "00100", 61.73, "rb", "20050531", ""));
    put("ag", "00000008", voce("00201", "20050315", "000043", "00100", 9, "rd", "", ""));
    const QString riga1 = q("    7 10/02/2005 Rossi S.r.l.                             5,00  rd           p");
    const QString riga2 = q("   42 15/03/2005 Rossi S.r.l.                            61,73  rb  31/05/2005 ");
    EXPECT_EQ(testi("00200", "20050210", true),
              (std::vector<QString>{riga1 + "      00000012", riga2 + "      00000007"}));
    EXPECT_EQ((riga1 + "      00000012").size(), 92);
    EXPECT_EQ((riga2 + "      00000007").size(), 93);
    EXPECT_EQ(testi("00200", "20050210", false), (std::vector<QString>{riga1, riga2}));
    EXPECT_EQ(testi("00200", "20050211", false), (std::vector<QString>{riga2}));
    EXPECT_TRUE(testi("", "20050101", false).empty());

    // A customer missing from the chart: blank name, the key still last; a
    // long name cut so the columns stay.
    put("ag", "00000009", voce("00201", "20050401", "000001", "00777", 1, "rd", "", ""));
    putAccount("00102", "c", "", "", "Un nome di cliente ben più lungo di trentuno");
    put("ag", "00000010", voce("00201", "20050402", "000002", "00102", 1, "rd", "", ""));
    const auto due = testi("00201", "20050401", true);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].mid(17, 31), QString(31, u' '));
    EXPECT_TRUE(due[0].endsWith("00000009"));
    EXPECT_EQ(due[1].mid(48, 14).trimmed(), "1,00");
    EXPECT_EQ(due[1].size(), due[0].size());

    std::vector<RigaProvvigione> righe;
    ASSERT_EQ(elencoProvvigioni("00200", "20050101", true, righe), VmxOk);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[1].chiave, "00000007");
    EXPECT_EQ(righe[1].importo, Money::fromCents(6173));
    EXPECT_EQ(righe[1].scadenza, "20050531");
    EXPECT_EQ(righe[0].pagata, "p");
}

TEST_F(Provvigioni, TheListTakesTheFirstEntryFoundAndFiveHundredMore)
{
    const VmxHandle ag = openArchive("ag");
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(VmxPut(ag, QStringLiteral("%1").arg(100 + i, 8, 10, QLatin1Char('0')),
                         voce("00200", "20050301", "000001", "00100", 1, "rd", "", ""), VmxWrite),
                  VmxOk);
    ASSERT_EQ(VmxPut(ag, "00000001", voce("00201", "20050201", "000001", "00100", 1, "rd", "", ""), VmxWrite), VmxOk);
    VmxClose(ag);
    EXPECT_EQ(testi("00200", "20050301", false).size(), 501u);  // the first found is the agent's
    EXPECT_EQ(testi("00200", "20050201", false).size(), 500u);  // another agent's
}

TEST_F(Provvigioni, LireAmountsAreWholeInTheSameColumns)
{
    contesto().sessione.edizione = Edition::Lire;
    put("ag", "00000001", voce("00200", "20050301", "000001", "00100", 119524, "rd", "", ""));
    const auto righe = testi("00200", "20050301", false);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].mid(48, 14), "       119.524");
}

TEST_F(Provvigioni, AChangeKeepsWhatOthersWroteMeanwhileAndADeletionOfAGoneEntryIsTold)
{
    put("ag", "00000012", voce("00200", "20050210", "000007", "00100", 5, "rd", "", ""));
    // A definitive print marks it paid after the row was chosen.
    RecAgente pagata = voce("00200", "20050210", "000007", "00100", 5, "rd", "", "p");
    put("ag", "00000012", pagata);
    ASSERT_EQ(variaProvvigione("00000012", Money::fromCents(7000), true, "30/06/2005"), 0);
    RecAgente r = all<RecAgente>("ag")[0].second;
    EXPECT_EQ(r.provvigione, 70);
    EXPECT_EQ(r.tipopagamento, "rb");
    EXPECT_EQ(r.datascadenza, "20050630");
    EXPECT_EQ(r.pagata, "p");
    EXPECT_EQ(r.numerofattura, "000007");
    ASSERT_EQ(variaProvvigione("00000012", Money::fromCents(7000), false, "30/06/2005"), 0);
    r = all<RecAgente>("ag")[0].second;
    EXPECT_EQ(r.tipopagamento, "rd");
    EXPECT_EQ(r.datascadenza, "");

    EXPECT_EQ(controllaVariazione(Money(), false, "").messaggio, "Non è stato inserito l'importo");
    EXPECT_EQ(controllaVariazione(Money::fromCents(1), true, "__/__/____").messaggio, "Non è stata inserita la scadenza");
    EXPECT_EQ(controllaVariazione(Money::fromCents(1), true, "30/06/2005").campo, CampoProvvigione::Nessuno);

    // Gone meanwhile: told, nothing written.
    EXPECT_NE(variaProvvigione("00000099", Money::fromCents(100), false, ""), 0);
    EXPECT_TRUE(all<RecAgente>("ag").size() == 1u);

    ASSERT_EQ(eliminaProvvigione("00000012"), 0);
    EXPECT_TRUE(all<RecAgente>("ag").empty());
    fake->clear();
    EXPECT_NE(eliminaProvvigione("00000012"), 0);
    EXPECT_EQ(fake->lastMessage(), "L'operazione non è stata effettuata");
}

TEST_F(Provvigioni, AFailedRewriteLeavesTheEntryAsItWas)
{
    put("ag", "00000012", voce("00200", "20050210", "000007", "00100", 5, "rd", "", ""));
    test::ogniScrittura([&] { return variaProvvigione("00000012", Money::fromCents(900), false, ""); },
                        [&](int esito, bool fallita) {
        if (!fallita)
            return;
        EXPECT_NE(esito, 0);
        EXPECT_EQ(all<RecAgente>("ag")[0].second.provvigione, 5);
    });
}

}  // namespace
