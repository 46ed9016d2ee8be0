#include "yearend/suspendeddocuments.h"

#include "core/engine/testhooks.h"
#include "support/engine_support.h"
#include "support/ogni_scrittura.h"
#include "yearend/transfers_fixture.h"

#include <QThread>

namespace yearendtest {
namespace {

struct Stadi {
    const char *offerta = "", *conferma = "", *bollaProforma = "", *bollaVendita = "", *fatturaProforma = "",
               *fattura = "", *ordine = "", *bollaCarico = "";
};

class DocumentiSospesi : public Trasferimenti {
protected:
    int prossimo = 1;
    void documento(const Stadi& s)
    {
        RecDocumenti d;
        d.numeroofferta = s.offerta;
        d.numeroconferma = s.conferma;
        d.numerobollaproforma = s.bollaProforma;
        d.numerobollavendita = s.bollaVendita;
        d.numerofatturaproforma = s.fatturaProforma;
        d.numerofattura = s.fattura;
        d.numeroordinefornitore = s.ordine;
        d.numerobollacarico = s.bollaCarico;
        d.cliente = QString("%1").arg(prossimo, 5, 10, QChar('0'));
        d.totalemerce = 10.5 * prossimo;
        d.codicearticolo[1] = "ART" + QString::number(prossimo);
        d.codicearticolo[400] = "ULTIMA";
        d.importo[400] = 0.01 * prossimo;
        d.riepilogoimportoiva[24] = 7;
        precedenteRecord("xx", chiaveNumerata(prossimo++), d);
    }
    // The previous year of the example, counter "xx" at 120.
    void esempioDocumenti()
    {
        contatoreDi("xx", 120);
        documento({.offerta = "00012"});
        documento({.offerta = "00015"});
        documento({.conferma = "00003"});
        documento({.conferma = "00004", .bollaVendita = "00031"});
        documento({.offerta = "00020", .conferma = "00005"});
        documento({.offerta = "00021", .fatturaProforma = "00002"});
        documento({.fatturaProforma = "00001"});
        documento({.bollaProforma = "00009", .bollaVendita = "riep."});
        documento({.ordine = "00007"});
        documento({.ordine = "00008", .bollaCarico = "00044"});
    }
    // The working year's documents: key -> the stage that moved it.
    std::vector<std::pair<QString, QString>> trasferiti()
    {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& [k, d] : correnti<RecDocumenti>("xx")) {
            QString stadio = !d.numeroordinefornitore.isEmpty() ? "ordine " + d.numeroordinefornitore
                             : !d.numeroconferma.isEmpty()      ? "conferma " + d.numeroconferma
                             : !d.numeroofferta.isEmpty()       ? "offerta " + d.numeroofferta
                             : !d.numerobollaproforma.isEmpty() ? "bolla " + d.numerobollaproforma
                                                                : "proforma " + d.numerofatturaproforma;
            out.emplace_back(k, stadio);
        }
        return out;
    }
};

TEST_F(DocumentiSospesi, EveryKindOnceUnderConsecutiveKeys)
{
    esempioDocumenti();
    const auto primaPrecedente = precedenti<RecDocumenti>("xx");
    EXPECT_EQ(trasferisciDocumentiSospesi({}), EsitoTrasferimento::Trasferito);
    const std::vector<std::pair<QString, QString>> attesi{
        {"00000121", "offerta 00012"},  {"00000122", "offerta 00015"},  {"00000123", "offerta 00021"},
        {"00000124", "conferma 00003"}, {"00000125", "conferma 00005"}, {"00000126", "proforma 00001"},
        {"00000127", "ordine 00007"}};
    EXPECT_EQ(trasferiti(), attesi);
    EXPECT_EQ(valoreContatore("xx"), 127);
    EXPECT_EQ(ct().trasferimentodocumenti, "n");
    EXPECT_TRUE(fake.messages().empty());

    // Each copy equal to its source field by field; the previous year unchanged.
    std::map<QString, RecDocumenti> perCliente;
    for (const auto& [k, d] : primaPrecedente)
        perCliente[d.cliente] = d;
    for (const auto& [k, d] : correnti<RecDocumenti>("xx"))
        EXPECT_TRUE(RecDocumenti::type().equal(d, perCliente.at(d.cliente))) << qPrintable(k);
    const auto dopoPrecedente = precedenti<RecDocumenti>("xx");
    ASSERT_EQ(dopoPrecedente.size(), primaPrecedente.size());
    for (size_t i = 0; i < dopoPrecedente.size(); ++i)
        EXPECT_TRUE(RecDocumenti::type().equal(dopoPrecedente[i].second, primaPrecedente[i].second));

    fake.events.clear();
    const StatoTrasferimento dopo = statoTrasferimento();
    EXPECT_EQ(trasferisciDocumentiSospesi({}), EsitoTrasferimento::GiaEffettuato);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Operazione già effettuata"});
    EXPECT_EQ(statoTrasferimento(), dopo);
}

// Each box alone moves its own kind only: a record belongs to one pass.
TEST_F(DocumentiSospesi, EachBoxMovesItsOwnKind)
{
    struct Caso {
        bool PassiDocumenti::*scelto;
        std::vector<QString> stadi;
    };
    const Caso casi[] = {
        {&PassiDocumenti::offerte, {"offerta 00012", "offerta 00015", "offerta 00021"}},
        {&PassiDocumenti::bolleProforma, {"bolla 00010"}},
        {&PassiDocumenti::conferme, {"conferma 00003", "conferma 00005"}},
        {&PassiDocumenti::fattureProforma, {"proforma 00001"}},
        {&PassiDocumenti::ordiniFornitori, {"ordine 00007"}},
    };
    esempioDocumenti();
    documento({.bollaProforma = "00010"});  // a pro-forma note still open
    for (const Caso& c : casi) {
        PassiDocumenti p{false, false, false, false, false};
        p.*c.scelto = true;
        scriviCt({});
        {
            ArchivioAperto xx;
            ASSERT_EQ(apriAnnoCorrente(xx, "xx", 0, 0), VmxOk);
            for (const auto& [k, d] : tutti<RecDocumenti>(xx.h))
                ASSERT_EQ(VmxDelete(xx.h, k), VmxOk);
        }
        EXPECT_EQ(trasferisciDocumentiSospesi(p), EsitoTrasferimento::Trasferito);
        std::vector<QString> stadi;
        for (const auto& [k, s] : trasferiti())
            stadi.push_back(s);
        EXPECT_EQ(stadi, c.stadi);
    }
}

// Nothing ticked: nothing written, the flag set; a second OK is refused.
TEST_F(DocumentiSospesi, NoBoxTickedSetsTheFlagOnly)
{
    esempioDocumenti();
    EXPECT_EQ(trasferisciDocumentiSospesi({false, false, false, false, false}), EsitoTrasferimento::Trasferito);
    EXPECT_TRUE(trasferiti().empty());
    EXPECT_EQ(valoreContatore("xx"), 120);
    EXPECT_EQ(ct().trasferimentodocumenti, "n");
    EXPECT_EQ(trasferisciDocumentiSospesi({}), EsitoTrasferimento::GiaEffettuato);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Operazione già effettuata"});
}

TEST_F(DocumentiSospesi, NoPreviousYearOrNoPreviousDocuments)
{
    esempioDocumenti();
    const StatoTrasferimento prima = statoTrasferimento();
    vmxReleaseIdle();
    QFile::remove(vmxFileName(nomeArchivioAnnoPrecedente("xx")));
    EXPECT_EQ(trasferisciDocumentiSospesi({}), EsitoTrasferimento::Fallito);
    ASSERT_FALSE(fake.messages().empty());
    EXPECT_TRUE(fake.messages()[0].contains("2310"));
    EXPECT_EQ(statoTrasferimento(), prima);

    // Even with the flag set, the missing year is what is told.
    fake.events.clear();
    RecCt fatto;
    fatto.trasferimentodocumenti = "n";
    scriviCt(fatto);
    vmxReleaseIdle();
    QFile::remove(vmxFileName(nomeArchivioAnnoPrecedente("ct")));
    EXPECT_EQ(trasferisciDocumentiSospesi({}), EsitoTrasferimento::AnnoPrecedenteAssente);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Archivi anno precedente non presenti"});
}

// A failure at any write of the unit: nothing carried, counter and flag as
// before, the failure reported; then a run carries everything once.
TEST_F(DocumentiSospesi, AFailureAtAnyWriteCarriesNothing)
{
    esempioDocumenti();
    const StatoTrasferimento prima = statoTrasferimento();
    const int fallite = test::ogniScrittura(
        [&] {
            fake.events.clear();
            return trasferisciDocumentiSospesi({});
        },
        [&](EsitoTrasferimento e, bool fallita) {
            if (!fallita)
                return;
            EXPECT_EQ(e, EsitoTrasferimento::Fallito);
            EXPECT_FALSE(fake.messages().empty());
            EXPECT_EQ(statoTrasferimento(), prima);
        });
    EXPECT_GE(fallite, 8);  // seven copies and the flag at least
    EXPECT_EQ(trasferiti().size(), 7u);
    EXPECT_EQ(valoreContatore("xx"), 127);
}

// The other workstation: tells "pronto", waits for "via", presses "OK".
int documentiNelFiglio(const enginetest::Args& a)
{
    test::FakeUi silenzioso;
    if (!annoNelFiglio(a.at(0), "2025"))
        return 2;
    enginetest::tellParent(std::to_string(int(trasferisciDocumentiSospesi({}))));
    return 0;
}
const enginetest::ChildRole documentiFiglio("documentinelfiglio", documentiNelFiglio);

TEST_F(DocumentiSospesi, TwoWorkstationsAtOnceTransferOnce)
{
    esempioDocumenti();
    enginetest::Child altro("documentinelfiglio", {contesto().sessione.cartelladati.toStdString()});
    ASSERT_EQ(altro.readLine(), "pronto");
    viaAllaPrimaScrittura(altro);
    EXPECT_EQ(trasferisciDocumentiSospesi({}), EsitoTrasferimento::Trasferito);
    testhooks::setHook({});
    EXPECT_EQ(altro.readLine(), std::to_string(int(EsitoTrasferimento::GiaEffettuato)));
    EXPECT_EQ(altro.wait(), 0);
    EXPECT_EQ(trasferiti().size(), 7u);
    EXPECT_EQ(valoreContatore("xx"), 127);
}

}  // namespace
}  // namespace yearendtest
