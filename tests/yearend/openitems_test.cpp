#include "yearend/openitems.h"

#include "core/engine/testhooks.h"
#include "ledger/rebuild.h"
#include "support/engine_support.h"
#include "support/ogni_scrittura.h"
#include "yearend/transfers_fixture.h"

#include <QThread>
#include <map>
#include <tuple>
#include <cstdlib>

namespace yearendtest {
namespace {

class PartiteAperte : public Trasferimenti {
protected:
    int prossima = 1;
    void SetUp() override
    {
        Trasferimenti::SetUp();
        contatore(500);
        voce("00051", "c", "Rossi S.r.l.");
        voce("00052", "c", "Verdi S.p.A.");
        voce("00060", "f", "Bianchi S.p.A.");
        voce("00070", "ag", "Agente Neri");
        voce("00100", "s", "Banca Alfa");
    }
    void voce(const QString& chiave, const QString& tipo, const QString& descrizione)
    {
        RecPianoConti r;
        r.tipo = tipo;
        r.descrizione = descrizione;
        r.natura = "p";
        ASSERT_EQ(VmxPut(pc(), chiave, r, VmxWrite), VmxOk);
    }
    // A previous-year journal line; returns its key.
    QString riga(const QString& conto, const QString& chiavePartita, double dare, double avere,
                 const QString& data = "20240310")
    {
        RecMovContabili l;
        l.dataregistrazione = data;
        l.numerodocumento = "000012";
        l.datadocumento = "20240301";
        l.sottoconto = conto;
        l.dare = dare;
        l.avere = avere;
        l.numeroregistrazione = QString::number(prossima);
        l.descrizione = "Fattura";
        l.partita = chiavePartita;
        l.sottocontodata = conto + data;
        l.datanumero = data + "000012";
        l.tiporegistrazione = "fv";
        l.registroiva = "1";
        l.emissionedocumenti = 1;
        l.campo16 = "x";
        const QString k = chiaveNumerata(prossima++);
        precedenteRecord("mc", k, l);
        return k;
    }
    std::vector<std::pair<QString, RecMovContabili>> nuove() { return linee(); }
};

TEST_F(PartiteAperte, CarriesTheLinesOfOpenItemsOnly)
{
    const QString rossi = partita("00051", "20240301", "000012");
    const QString verdi = partita("00052", "20240301", "000013");
    const QString zeta = partita("00060", "20240401", "000099");  // last in key order
    riga("00051", rossi, 100, 0);
    riga("00051", rossi, 0, 100, "20240320");
    riga("00052", verdi, 100, 0, "20240311");
    riga("00100", verdi, 0, 70, "20240311");  // a sub-account sharing the key
    riga("00052", verdi, 0, 40, "20240412");
    riga("00052", "", 55, 0);                 // outside the open items
    riga("00060", zeta, 0, 0.10);
    riga("00060", zeta, 0.10, 0);

    EXPECT_EQ(trasferisciPartiteAperte(false, false), EsitoTrasferimento::Trasferito);
    const auto l = nuove();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].first, "00000501");
    EXPECT_EQ(l[1].first, "00000502");
    EXPECT_EQ(l[0].second.numeroregistrazione, "501");
    EXPECT_EQ(l[1].second.numeroregistrazione, "502");
    EXPECT_EQ(l[0].second.dataregistrazione, "20240311");
    EXPECT_EQ(l[1].second.dataregistrazione, "20240412");
    EXPECT_EQ(l[0].second.dare, 100.0);
    EXPECT_EQ(l[1].second.avere, 40.0);
    for (const auto& [k, r] : l) {
        EXPECT_EQ(r.partita, verdi);
        EXPECT_EQ(r.sottoconto, "00052");
        EXPECT_EQ(r.tiporegistrazione, "fv");
        EXPECT_EQ(r.descrizione, "Fattura");
        EXPECT_EQ(r.registroiva, "");
        EXPECT_EQ(r.emissionedocumenti, 0);
        EXPECT_EQ(r.campo16, "");
    }
    EXPECT_EQ(valoreContatore("mc"), 502);
    EXPECT_EQ(ct().trasferimentopartite, "n");
    EXPECT_TRUE(fake.messages().empty());

    // Nothing carried was posted: a rebuild leaves every balance as it was.
    const Stato dopo = stato();
    EXPECT_EQ(ricostruisciprogressivi().stato, 0);
    EXPECT_EQ(stato().conti, dopo.conti);

    fake.events.clear();
    const StatoTrasferimento fatto = statoTrasferimento();
    EXPECT_EQ(trasferisciPartiteAperte(true, false), EsitoTrasferimento::GiaEffettuato);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Operazione già effettuata"});
    EXPECT_EQ(statoTrasferimento(), fatto);
}

// Open or settled by whole cents (whole Lire in the Lire edition), never by
// a double's residue; the last item follows the same rule.
TEST_F(PartiteAperte, AnItemIsOpenByTheStatementsRule)
{
    struct Caso {
        Edition edizione;
        std::vector<std::pair<double, double>> righe;
        bool aperta;
    };
    const Caso casi[] = {
        {Edition::Euro, {{0.10, 0}, {0.20, 0}, {0, 0.30}}, false},
        {Edition::Euro, {{100, 0}, {0, 99.99}}, true},
        {Edition::Euro, {{100.004, 0}, {0, 100}}, false},
        {Edition::Lire, {{1001, 0}, {0, 1001}}, false},
        {Edition::Lire, {{1000.4, 0}, {0, 1000}}, false},
        {Edition::Lire, {{1001, 0}, {0, 1000}}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(&c - casi));
        contesto().sessione.edizione = c.edizione;
        scriviCt({});
        {
            ArchivioAperto a;
            ASSERT_EQ(a.apri(nomeArchivioAnnoPrecedente("mc")), VmxOk);
            for (const auto& [k, r] : tutti<RecMovContabili>(a.h))
                ASSERT_EQ(VmxDelete(a.h, k), VmxOk);
            for (const auto& [k, r] : linee())
                ASSERT_EQ(VmxDelete(mc, k), VmxOk);
        }
        for (const auto& [dare, avere] : c.righe)
            riga("00051", partita("00051", "20240301", "000012"), dare, avere);
        EXPECT_EQ(trasferisciPartiteAperte(false, false), EsitoTrasferimento::Trasferito);
        EXPECT_EQ(linee().size(), c.aperta ? c.righe.size() : 0u);
    }
}

// Many items on every kind of account (one missing from the chart), their
// lines spread over the journal: the lines carried are those a plain
// grouping of the lines gives, item by item in key order, each item's in
// key order.
TEST_F(PartiteAperte, TheLinesOfAPlainGrouping)
{
    const QStringList conti{"00051", "00052", "00060", "00070", "00100", "00059"};
    std::map<QString, QString> contoDi;  // item key -> its account
    std::vector<std::tuple<QString, QString, QString, double, double>> righe;  // key, account, item, dare, avere
    for (int i = 0; i < 600; ++i) {
        const QString conto = conti[(i * 7) % conti.size()];
        const int n = (i * 37) % 160;
        QString chiave = n % 50 == 49 ? QString() : partita(conto, "20240301", QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
        const double importo = double((i * 7919) % 50000) / 100;
        const bool dare = (i * 13) % 3 != 0;
        // A line in three met by one that balances it.
        righe.emplace_back(riga(conto, chiave, dare ? importo : 0, dare ? 0 : importo), conto, chiave,
                           dare ? importo : 0, dare ? 0 : importo);
        if ((i / 6) % 3 != 0 && !chiave.isEmpty())
            righe.emplace_back(riga(conto, chiave, dare ? 0 : importo, dare ? importo : 0), conto, chiave,
                               dare ? 0 : importo, dare ? importo : 0);
    }
    // The plain grouping: lines on customers, suppliers and agents of the chart.
    std::map<QString, std::pair<Money, std::vector<QString>>> perPartita;
    for (const auto& [k, conto, chiave, dare, avere] : righe) {
        if (chiave.isEmpty() || conto == "00100" || conto == "00059")
            continue;
        auto& p = perPartita[chiave];
        p.first += roundMoney(Money::fromDouble(dare), Rounding::CentHalfUp) - roundMoney(Money::fromDouble(avere), Rounding::CentHalfUp);
        p.second.push_back(k);
    }
    std::vector<QString> attese;
    for (const auto& [chiave, p] : perPartita)
        if (!p.first.isZero())
            attese.insert(attese.end(), p.second.begin(), p.second.end());
    ASSERT_GT(attese.size(), 100u);

    ArchivioAperto a;
    ASSERT_EQ(a.apri(nomeArchivioAnnoPrecedente("mc")), VmxOk);
    std::vector<QString> trovate;
    EXPECT_EQ(righePartiteAperte(a.h, trovate), VmxOk);
    EXPECT_EQ(trovate, attese);
    EXPECT_EQ(fake.messages().size(), 1u);  // the missing account, once
}

// A customer missing from the working year's chart: told once, with its
// first line's key; its lines neither count nor move.
TEST_F(PartiteAperte, AMissingAccountIsToldOnce)
{
    const QString k = partita("00051", "20240301", "000012");
    const QString primo = riga("00059", k, 30, 0);
    riga("00059", partita("00059", "20240301", "000014"), 10, 0);
    riga("00051", k, 100, 0);
    riga("00051", k, 0, 100);
    EXPECT_EQ(trasferisciPartiteAperte(false, false), EsitoTrasferimento::Trasferito);
    EXPECT_TRUE(linee().empty());
    const auto m = fake.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].startsWith("Nell'archivio del piano dei conti del nuovo anno contabile"));
    EXPECT_TRUE(m[0].endsWith("registrazione. " + primo));
    EXPECT_EQ(fake.events.back().title, "Attenzione");
    EXPECT_EQ(fake.events.back().icon, Icon::Information);
    EXPECT_EQ(fake.beeps(), 0);
}

// Factor 2000: each amount converted by itself, the item judged in Lire.
TEST_F(PartiteAperte, ConversionTakesEachAmountOnItsOwn)
{
    contesto().sessione.fattorecambio = 2000;
    riga("00052", partita("00052", "20240301", "000013"), 1011, 0);
    riga("00052", partita("00052", "20240301", "000013"), 1001, 0);
    riga("00051", partita("00051", "20240301", "000012"), 1001, 0);
    riga("00051", partita("00051", "20240301", "000012"), 0, 1001);
    RecScadClientiRd sd;
    sd.cliente = "00052";
    sd.importo = 1011;
    precedenteRecord("sd", "00000001", sd);
    RecScadFornitori sf;
    sf.fornitore = "00060";
    sf.importo = 1001;
    precedenteRecord("sf", "00000001", sf);
    RecAgente ag;
    ag.agente = "00070";
    ag.provvigione = -1011;
    precedenteRecord("ag", "00000001", ag);
    const StatoTrasferimento prima = statoTrasferimento();

    fake.answers = {Answer::No};
    EXPECT_EQ(trasferisciPartiteAperte(true, true), EsitoTrasferimento::NonConfermato);
    EXPECT_EQ(fake.events.back().defaultAnswer, Answer::No);
    EXPECT_EQ(fake.events.back().title, "Attenzione");
    EXPECT_EQ(statoTrasferimento(), prima);

    fake.answers = {Answer::Yes};
    EXPECT_EQ(trasferisciPartiteAperte(true, true), EsitoTrasferimento::Trasferito);
    const auto l = linee();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].second.dare, 0.51);
    EXPECT_EQ(l[1].second.dare, 0.50);
    EXPECT_EQ(correnti<RecScadClientiRd>("sd").at(0).second.importo, 0.51);
    EXPECT_EQ(correnti<RecScadFornitori>("sf").at(0).second.importo, 0.50);
    EXPECT_EQ(correnti<RecAgente>("ag").at(0).second.provvigione, -0.51);
}

// Open due dates and unpaid commissions move under their counters; settled
// ones, bank receipts and (unticked) commissions stay.
TEST_F(PartiteAperte, DueDatesAndCommissions)
{
    contatoreDi("scaclird", 40);
    contatoreDi("scafornrd", 70);
    contatoreDi("agente", 9);
    RecScadClientiRd aperta, incassata;
    aperta.cliente = "00051";
    aperta.importo = 120;
    aperta.datascadenza = "20250131";
    aperta.campo9 = "nove";
    aperta.campo12 = 3;
    incassata = aperta;
    incassata.dataincasso = "20241231";
    precedenteRecord("sd", "00000001", incassata);
    precedenteRecord("sd", "00000002", aperta);
    RecScadFornitori daPagare, pagata;
    daPagare.fornitore = "00060";
    daPagare.importo = 80;
    daPagare.tipopagamento = "rb";
    pagata = daPagare;
    pagata.datapagamento = "20241130";
    precedenteRecord("sf", "00000005", daPagare);
    precedenteRecord("sf", "00000006", pagata);
    RecScadClientiRb ricevuta;
    ricevuta.cliente = "00051";
    precedenteRecord("st", "00000001", ricevuta);
    RecAgente dovuta, pagataAgente, futura;
    dovuta.agente = "00070";
    dovuta.provvigione = 12;
    futura = dovuta;
    futura.datascadenza = "20250630";
    pagataAgente = dovuta;
    pagataAgente.pagata = "p";
    precedenteRecord("ag", "00000001", dovuta);
    precedenteRecord("ag", "00000002", pagataAgente);
    precedenteRecord("ag", "00000003", futura);

    EXPECT_EQ(trasferisciPartiteAperte(false, false), EsitoTrasferimento::Trasferito);
    const auto sd = correnti<RecScadClientiRd>("sd");
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].first, "00000041");
    EXPECT_TRUE(RecScadClientiRd::type().equal(sd[0].second, aperta));
    const auto sf = correnti<RecScadFornitori>("sf");
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf[0].first, "00000071");
    EXPECT_TRUE(RecScadFornitori::type().equal(sf[0].second, daPagare));
    EXPECT_TRUE(correnti<RecScadClientiRb>("st").empty());
    EXPECT_TRUE(correnti<RecAgente>("ag").empty());
    EXPECT_EQ(valoreContatore("agente"), 9);

    // Ticked: every entry not marked paid, due or not.
    scriviCt({});
    {
        ArchivioAperto a;
        for (const char* c : {"sd", "sf"}) {
            ASSERT_EQ(apriAnnoCorrente(a, c, 0, 0), VmxOk);
            for (const char* k : {"00000041", "00000071"})
                VmxDelete(a.h, k);
            a.chiudi();
        }
    }
    EXPECT_EQ(trasferisciPartiteAperte(true, false), EsitoTrasferimento::Trasferito);
    const auto ag = correnti<RecAgente>("ag");
    ASSERT_EQ(ag.size(), 2u);
    EXPECT_EQ(ag[0].first, "00000010");
    EXPECT_EQ(ag[1].first, "00000011");
    EXPECT_TRUE(RecAgente::type().equal(ag[0].second, dovuta));
    EXPECT_TRUE(RecAgente::type().equal(ag[1].second, futura));
}

// An item of 3,000 lines moves whole.
TEST_F(PartiteAperte, ALongItemMovesWhole)
{
    const QString k = partita("00051", "20240301", "000012");
    {
        ArchivioAperto a;
        ASSERT_EQ(a.apri(nomeArchivioAnnoPrecedente("mc")), VmxOk);
        Unit u;
        RecMovContabili l;
        l.sottoconto = "00051";
        l.partita = k;
        l.dare = 1;
        for (int i = 1; i <= 3000; ++i)
            ASSERT_EQ(VmxPut(a.h, chiaveNumerata(i), l, VmxWrite), VmxOk);
        ASSERT_EQ(u.commit(), 0);
    }
    EXPECT_EQ(trasferisciPartiteAperte(false, false), EsitoTrasferimento::Trasferito);
    const auto l = linee();
    ASSERT_EQ(l.size(), 3000u);
    EXPECT_EQ(l.back().first, "00003500");
    EXPECT_EQ(l.back().second.numeroregistrazione, "3500");
}

TEST_F(PartiteAperte, NoPreviousYear)
{
    riga("00052", partita("00052", "20240301", "000013"), 100, 0);
    const StatoTrasferimento prima = statoTrasferimento();
    vmxReleaseIdle();
    QFile::remove(vmxFileName(nomeArchivioAnnoPrecedente("ct")));
    EXPECT_EQ(trasferisciPartiteAperte(true, false), EsitoTrasferimento::AnnoPrecedenteAssente);
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Archivi anno precedente non presenti"});
    EXPECT_EQ(statoTrasferimento(), prima);
}

// A failure at any write (a carried line, a counter, a due date, a
// commission, the flag) carries nothing anywhere; a later run carries every
// item once. A previous archive that does not open is such a failure.
TEST_F(PartiteAperte, AFailureAnywhereCarriesNothing)
{
    for (int i = 0; i < 6; ++i)
        riga("00052", partita("00052", "20240301", QString("%1").arg(i, 6, 10, QChar('0'))), 100 + i, 0);
    RecScadClientiRd sd;
    sd.cliente = "00052";
    precedenteRecord("sd", "00000001", sd);
    RecScadFornitori sf;
    sf.fornitore = "00060";
    precedenteRecord("sf", "00000001", sf);
    RecAgente ag;
    ag.agente = "00070";
    precedenteRecord("ag", "00000001", ag);
    const StatoTrasferimento prima = statoTrasferimento();
    const int fallite = test::ogniScrittura(
        [&] {
            fake.events.clear();
            return trasferisciPartiteAperte(true, false);
        },
        [&](EsitoTrasferimento e, bool fallita) {
            if (!fallita)
                return;
            EXPECT_EQ(e, EsitoTrasferimento::Fallito);
            EXPECT_FALSE(fake.messages().empty());
            EXPECT_EQ(statoTrasferimento(), prima);
        });
    EXPECT_GE(fallite, 10);
    EXPECT_EQ(linee().size(), 6u);
    EXPECT_EQ(correnti<RecScadClientiRd>("sd").size(), 1u);
    EXPECT_EQ(correnti<RecScadFornitori>("sf").size(), 1u);
    EXPECT_EQ(correnti<RecAgente>("ag").size(), 1u);

    scriviCt({});
    contatore(500);
    for (const auto& [k, r] : linee())
        ASSERT_EQ(VmxDelete(mc, k), VmxOk);
    const StatoTrasferimento senzaRighe = statoTrasferimento();
    fake.events.clear();
    vmxReleaseIdle();
    QFile::remove(vmxFileName(nomeArchivioAnnoPrecedente("sf")));
    EXPECT_EQ(trasferisciPartiteAperte(true, false), EsitoTrasferimento::Fallito);
    ASSERT_FALSE(fake.messages().empty());
    EXPECT_TRUE(fake.messages()[0].contains("2226"));
    EXPECT_EQ(statoTrasferimento(), senzaRighe);
}

// The other workstation presses "OK" while the first transfers.
int partiteNelFiglio(const enginetest::Args& a)
{
    test::FakeUi silenzioso;
    if (!annoNelFiglio(a.at(0), "2025"))
        return 2;
    enginetest::tellParent(std::to_string(int(trasferisciPartiteAperte(true, false))));
    return 0;
}
const enginetest::ChildRole partiteFiglio("partitenelfiglio", partiteNelFiglio);

TEST_F(PartiteAperte, TwoWorkstationsAtOnceTransferOnce)
{
    riga("00052", partita("00052", "20240301", "000013"), 100, 0);
    enginetest::Child altro("partitenelfiglio", {contesto().sessione.cartelladati.toStdString()});
    ASSERT_EQ(altro.readLine(), "pronto");
    viaAllaPrimaScrittura(altro);
    EXPECT_EQ(trasferisciPartiteAperte(true, false), EsitoTrasferimento::Trasferito);
    testhooks::setHook({});
    EXPECT_EQ(altro.readLine(), std::to_string(int(EsitoTrasferimento::GiaEffettuato)));
    EXPECT_EQ(altro.wait(), 0);
    EXPECT_EQ(linee().size(), 1u);
}

// A transfer killed in the middle leaves nothing carried; the next run
// carries every item once.
int partiteUccise(const enginetest::Args& a)
{
    test::FakeUi silenzioso;
    if (!annoNelFiglio(a.at(0), "2025"))
        return 2;
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        if (p == testhooks::Point::UnitWrite && ++scritture == 5)
            std::_Exit(9);
        return 0;
    });
    trasferisciPartiteAperte(false, false);
    return 1;
}
const enginetest::ChildRole partiteUccisa("partiteuccise", partiteUccise);

TEST_F(PartiteAperte, AKilledRunCarriesNothing)
{
    for (int i = 0; i < 4; ++i)
        riga("00052", partita("00052", "20240301", QString("%1").arg(i, 6, 10, QChar('0'))), 10, 0);
    const StatoTrasferimento prima = statoTrasferimento();
    vmxReleaseIdle();
    {
        enginetest::Child ucciso("partiteuccise", {contesto().sessione.cartelladati.toStdString()});
        ASSERT_EQ(ucciso.readLine(), "pronto");
        ucciso.writeLine("via");
        EXPECT_EQ(ucciso.wait(), 9);
    }
    EXPECT_EQ(statoTrasferimento(), prima);
    EXPECT_EQ(trasferisciPartiteAperte(false, false), EsitoTrasferimento::Trasferito);
    EXPECT_EQ(linee().size(), 4u);
}

}  // namespace
}  // namespace yearendtest
