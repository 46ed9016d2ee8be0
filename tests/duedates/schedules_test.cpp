#include "duedates/schedules.h"

#include "core/archives.h"
#include "core/archivi/archivio.h"
#include "core/dates.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "ledger/chart.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

#include <type_traits>

namespace bookstest {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }

class Scadenzari : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        for (const char* c : {"scaclird", "scaclitr", "scafornrd"})
            putCounter(QString::fromLatin1(c), 0);
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }

    ScadenzaManuale manuale(bool fornitori = false, bool rb = false)
    {
        ScadenzaManuale s;
        s.fornitori = fornitori;
        s.ricevuteBancarie = rb;
        s.nome = fornitori ? QStringLiteral("Bianchi") : QStringLiteral("Rossi");
        s.serie = QStringLiteral("2");
        s.numero = 45;
        s.datafattura = QStringLiteral("10/03/2005");
        s.importo = Money::fromCents(12345);
        s.datascadenza = QStringLiteral("30/04/2005");
        s.mascheradata = QStringLiteral("__/__/2005");
        return s;
    }

    // Items straight into a schedule: (key, due date, amount in cents, settled/paid).
    struct Voce {
        int n;
        const char* scadenza;
        std::int64_t centesimi;
        bool chiusa = false;
        const char* conto = nullptr;
        const char* riferimento = "100012";
        const char* tipo = "rd";
    };
    void metti(const char* codice, std::initializer_list<Voce> voci) { metti(codice, std::vector<Voce>(voci)); }
    void metti(const char* codice, const std::vector<Voce>& voci)
    {
        const VmxHandle h = openArchive(QString::fromLatin1(codice));
        const QString archivio = QString::fromLatin1(codice);
        for (const Voce& v : voci) {
            const QString scad = QString::fromLatin1(v.scadenza);
            const QString chiave = chiaveNumerata(v.n);
            const double importo = Money::fromCents(v.centesimi).toDouble();
            if (archivio == QLatin1String("sd")) {
                RecScadClientiRd r;
                r.numerodocumento = QString::fromLatin1(v.riferimento);
                r.datadocumento = QStringLiteral("20050110");
                r.cliente = v.conto ? QString::fromLatin1(v.conto) : QStringLiteral("00051");
                r.importo = importo;
                r.datascadenza = scad;
                r.dataincasso = v.chiusa ? QStringLiteral("20050301") : QString();
                r.clientescadenza = clientescadenza(r.cliente, scad);
                ASSERT_EQ(VmxPut(h, chiave, r, VmxWrite), VmxOk);
            } else if (archivio == QLatin1String("st")) {
                RecScadClientiRb r;
                r.numerodocumento = QString::fromLatin1(v.riferimento);
                r.datadocumento = QStringLiteral("20050110");
                r.cliente = v.conto ? QString::fromLatin1(v.conto) : QStringLiteral("00051");
                r.importo = importo;
                r.datascadenza = scad;
                ASSERT_EQ(VmxPut(h, chiave, r, VmxWrite), VmxOk);
            } else {
                RecScadFornitori r;
                r.numerodocumento = QString::fromLatin1(v.riferimento);
                r.datadocumento = QStringLiteral("20050110");
                r.fornitore = v.conto ? QString::fromLatin1(v.conto) : QStringLiteral("00052");
                r.importo = importo;
                r.datascadenza = scad;
                r.datapagamento = v.chiusa ? QStringLiteral("20050301") : QString();
                r.fornitorescadenza = clientescadenza(r.fornitore, scad);
                r.tipopagamento = QString::fromLatin1(v.tipo);
                ASSERT_EQ(VmxPut(h, chiave, r, VmxWrite), VmxOk);
            }
        }
        VmxClose(h);
    }
    // Items 1..n all due on one day.
    static std::vector<Voce> stessoGiorno(int n, const char* scadenza)
    {
        std::vector<Voce> voci;
        for (int i = 1; i <= n; ++i)
            voci.push_back({i, scadenza, 100});
        return voci;
    }
    std::vector<QString> chiavi(const Scorrimento& s)
    {
        std::vector<QString> out;
        for (const auto& v : s.voci)
            out.push_back(v.chiave);
        return out;
    }
    QStringList righeStampate() const
    {
        QStringList out;
        if (!uscita.stampati.empty())
            for (const auto& p : uscita.stampati.back().pagine)
                out << p.righe();
        return out;
    }
    std::vector<QStringList> pagine() const
    {
        std::vector<QStringList> out;
        if (!uscita.stampati.empty())
            for (const auto& p : uscita.stampati.back().pagine)
                out.push_back(p.righe());
        return out;
    }

    test::UscitaProva uscita;
    SuperficieStampa superficie;
};

// ---- Manual items ------------------------------------------------------------------

TEST_F(Scadenzari, ManualItemsGoToTheirScheduleUnderTheNextNumber)
{
    putCounter(QStringLiteral("scaclird"), 41);
    QString chiave;
    ASSERT_EQ(registrascadenza(manuale(), chiave), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral("00000042"));
    EXPECT_EQ(counter(QStringLiteral("scaclird")).numero, 42);
    const auto sd = all<RecScadClientiRd>(QStringLiteral("sd"));
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].first, QStringLiteral("00000042"));
    EXPECT_EQ(sd[0].second.numerodocumento, QStringLiteral("200045"));
    EXPECT_EQ(sd[0].second.datadocumento, QStringLiteral("20050310"));
    EXPECT_EQ(sd[0].second.cliente, QStringLiteral("00051"));
    EXPECT_EQ(sd[0].second.importo, 123.45);
    EXPECT_EQ(sd[0].second.clientescadenza, QStringLiteral("0005120050430"));

    ASSERT_EQ(registrascadenza(manuale(false, true), chiave), VmxOk);
    const auto st = all<RecScadClientiRb>(QStringLiteral("st"));
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].second.numerodocumento, QStringLiteral("200045"));
    EXPECT_EQ(counter(QStringLiteral("scaclitr")).numero, 1);

    ScadenzaManuale agente = manuale(true, true);
    agente.nome = QStringLiteral("Verdi");
    agente.serie.clear();
    ASSERT_EQ(registrascadenza(manuale(true, true), chiave), VmxOk);
    ASSERT_EQ(registrascadenza(agente, chiave), VmxOk);
    const auto sf = all<RecScadFornitori>(QStringLiteral("sf"));
    ASSERT_EQ(sf.size(), 2u);
    EXPECT_EQ(sf[0].second.numerodocumento, QStringLiteral("45"));
    EXPECT_EQ(sf[0].second.tipopagamento, QStringLiteral("rb"));
    EXPECT_EQ(sf[0].second.fornitorescadenza, QStringLiteral("0005220050430"));
    EXPECT_EQ(sf[1].second.fornitore, QStringLiteral("00054"));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Scadenzari, AnExistingKeyTakesTheNextNumber)
{
    metti("sd", {{1, "20050101", 100}});
    QString chiave;
    ASSERT_EQ(registrascadenza(manuale(), chiave), VmxOk);
    EXPECT_EQ(chiave, QStringLiteral("00000002"));
    EXPECT_EQ(keysOf(QStringLiteral("sd")), (std::vector<QString>{"00000001", "00000002"}));
}

TEST_F(Scadenzari, ManualRefusalsInTheirOrder)
{
    struct Caso {
        const char* nome;
        std::function<void(ScadenzaManuale&)> cambia;
        CasellaScadenza casella;
        const char* messaggio;
    } casi[] = {
        {"number too big beeps only, before the name",
         [](auto& s) { s.numero = 100000; s.nome.clear(); }, CasellaScadenza::Numero, ""},
        {"empty name, suppliers too",
         [](auto& s) { s.fornitori = true; s.nome.clear(); s.numero = 0; }, CasellaScadenza::Nome,
         "NON E' STATO INSERITO IL CLIENTE"},
        {"number 0 before the date", [](auto& s) { s.numero = 0; s.datafattura.clear(); }, CasellaScadenza::Numero,
         "NON E' STATO INSERITO IL NUMERO DELLA FATTURA"},
        {"the mask is an empty invoice date",
         [](auto& s) { s.datafattura = s.mascheradata; s.importo = Money(); }, CasellaScadenza::DataFattura,
         "NON E' STATA INSERITA LA DATA DELLA FATTURA"},
        {"\"__/__/____\" too", [](auto& s) { s.datafattura = QStringLiteral("__/__/____"); },
         CasellaScadenza::DataFattura, "NON E' STATA INSERITA LA DATA DELLA FATTURA"},
        {"amount 0", [](auto& s) { s.importo = Money(); s.datascadenza.clear(); }, CasellaScadenza::Importo,
         "NON E' STATO INSERITO L'IMPORTO"},
        {"empty due date", [](auto& s) { s.datascadenza = QStringLiteral("__/__/2005"); }, CasellaScadenza::Scadenza,
         "NON E' STATA INSERITA LA DATA DELLA SCADENZA"},
        {"unknown name beeps only", [](auto& s) { s.nome = QStringLiteral("Nessuno"); }, CasellaScadenza::Nome, ""},
        {"a supplier under Clienti", [](auto& s) { s.nome = QStringLiteral("Bianchi"); }, CasellaScadenza::Nome, ""},
        {"a customer under Fornitori", [](auto& s) { s.fornitori = true; }, CasellaScadenza::Nome, ""},
    };
    for (const Caso& c : casi) {
        fake->events.clear();
        ScadenzaManuale s = manuale();
        c.cambia(s);
        QString chiave;
        RifiutoScadenza r;
        EXPECT_NE(registrascadenza(s, chiave, &r), VmxOk) << c.nome;
        EXPECT_EQ(r.casella, c.casella) << c.nome;
        EXPECT_EQ(fake->beeps(), 1) << c.nome;
        const QString atteso = QString::fromLatin1(c.messaggio);
        EXPECT_EQ(fake->messages(), atteso.isEmpty() ? std::vector<QString>{} : std::vector<QString>{atteso})
            << c.nome;
    }
    EXPECT_TRUE(keysOf(QStringLiteral("sd")).empty());
    EXPECT_TRUE(keysOf(QStringLiteral("sf")).empty());
    EXPECT_EQ(counter(QStringLiteral("scaclird")).numero, 0);
}

TEST_F(Scadenzari, ManualOddButAccepted)
{
    ScadenzaManuale s = manuale();
    s.importo = Money::fromCents(-5000);
    s.datascadenza = QStringLiteral("01/01/2004");
    s.serie.clear();
    QString chiave;
    ASSERT_EQ(registrascadenza(s, chiave), VmxOk);
    const auto sd = all<RecScadClientiRd>(QStringLiteral("sd"));
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].second.importo, -50.0);
    EXPECT_EQ(sd[0].second.datascadenza, QStringLiteral("20040101"));
    EXPECT_EQ(sd[0].second.numerodocumento, QStringLiteral("100045"));
}

// One rule for a typed date: the core's silent check, the box's check and the
// schedules' own check at "&Registra" (invoice date, due date, change) agree.
TEST_F(Scadenzari, OneDateRuleForTheCoreAndTheSchedules)
{
    struct Caso {
        const char* data;
        bool valida;
    } casi[] = {
        {"01/02/2004", true},   {"29/02/2004", true},   {"1_/02/2004", false}, {"01/02/200_", false},
        {"1a/02/2004", false},  {" 1/02/2004", false},  {"01/02/1900", false}, {"30/02/2004", false},
        {"1/02/2004", false},   {"01/02/04", false},    {"31/04/2004", false}, {"00/02/2004", false},
    };
    const QString annoDelleScadenze = contesto().sessione.annolavoro;
    for (const Caso& c : casi) {
        const QString data = QString::fromLatin1(c.data);
        EXPECT_EQ(dataValida(data), c.valida) << c.data;
        EXPECT_EQ(dataValida(data, QStringLiteral("2004")), c.valida) << c.data;
        contesto().sessione.annolavoro = QStringLiteral("2004");
        QString casella = data;
        EXPECT_EQ(controlladata(casella), c.valida) << c.data;
        contesto().sessione.annolavoro = annoDelleScadenze;

        ScadenzaManuale fattura = manuale();
        fattura.datafattura = data;
        QString chiave;
        RifiutoScadenza r;
        registrascadenza(fattura, chiave, &r);
        EXPECT_EQ(r.casella, c.valida ? CasellaScadenza::Nessuna : CasellaScadenza::DataFattura) << c.data;

        ScadenzaManuale scadenza = manuale();
        scadenza.datascadenza = data;
        registrascadenza(scadenza, chiave, &r);
        EXPECT_EQ(r.casella, c.valida ? CasellaScadenza::Nessuna : CasellaScadenza::Scadenza) << c.data;

        r = controllavariazione(true, Money::fromCents(100), data, QStringLiteral("__/__/2004"));
        EXPECT_EQ(r.casella, c.valida ? CasellaScadenza::Nessuna : CasellaScadenza::Scadenza) << c.data;
        EXPECT_EQ(r.messaggio, c.valida ? QString() : QStringLiteral("La data inserita non è valida")) << c.data;
    }
    // Only the valid dates were stored: twice each.
    EXPECT_EQ(keysOf(QStringLiteral("sd")).size(), 4u);
}

// ---- The walk and its rows ---------------------------------------------------------

TEST_F(Scadenzari, TheViewStopsAfterFiveHundredPastTheStartDate)
{
    std::vector<Voce> voci;
    for (int i = 1; i <= 600; ++i)
        voci.push_back({i, i % 2 ? "20050401" : "20050402", 100});
    metti("sd", voci);
    EXPECT_EQ(scorriscadenzario(Scadenzario::RimesseDirette, QStringLiteral("20050331"), kLimiteVista).voci.size(),
              500u);
    metti("sd", {{601, "20050331", 100}, {602, "20050331", 100, true}});
    const Scorrimento s = scorriscadenzario(Scadenzario::RimesseDirette, QStringLiteral("20050331"), kLimiteVista);
    EXPECT_EQ(s.voci.size(), 501u);
    EXPECT_EQ(s.voci.front().chiave, QStringLiteral("00000601"));
    EXPECT_EQ(scorriscadenzario(Scadenzario::RimesseDirette, QStringLiteral("20050331"), kLimiteVariazione)
                  .voci.size(),
              601u);
}

TEST_F(Scadenzari, SettledAndPaidItemsNeverShowBankReceiptsAlways)
{
    const std::initializer_list<Voce> voci{{1, "20050401", 100, true}, {2, "20050402", 200}, {3, "20050403", 300, true}};
    metti("sd", voci);
    metti("st", voci);
    metti("sf", voci);
    EXPECT_EQ(chiavi(scorriscadenzario(Scadenzario::RimesseDirette, QStringLiteral("20050101"), kLimiteVista)),
              (std::vector<QString>{"00000002"}));
    EXPECT_EQ(chiavi(scorriscadenzario(Scadenzario::Fornitori, QStringLiteral("20050101"), kLimiteVista)),
              (std::vector<QString>{"00000002"}));
    EXPECT_EQ(chiavi(scorriscadenzario(Scadenzario::RicevuteBancarie, QStringLiteral("20050101"), kLimiteVista)),
              (std::vector<QString>{"00000001", "00000002", "00000003"}));
}

TEST_F(Scadenzari, RowsOfTheViewAndTheChangeList)
{
    metti("sf", {{7, "20050415", 123456, false, nullptr, "000123", "rb"}, {8, "20050416", -500, false, "00099", "A-7"}});
    metti("sd", {{9, "20050415", 100000000, false, nullptr, "200045"}});
    const Scorrimento f = scorriscadenzario(Scadenzario::Fornitori, QStringLiteral("20050101"), kLimiteVista);
    ASSERT_EQ(f.voci.size(), 2u);
    const QString nome = QStringLiteral("Bianchi") + b(23);
    EXPECT_EQ(rigaVista(f.voci[0], Scadenzario::Fornitori, Edition::Euro),
              QStringLiteral("123    10/01/2005 ") + nome + QStringLiteral("      1.234,56 15/04/2005 rb"));
    // The name of a missing account is blank, not the row before's.
    EXPECT_EQ(rigaVista(f.voci[1], Scadenzario::Fornitori, Edition::Euro),
              QStringLiteral("A-7    10/01/2005 ") + b(30) + QStringLiteral("         -5,00 16/04/2005 rd"));
    const QString v = rigaVariazione(f.voci[0], Scadenzario::Fornitori, Edition::Euro);
    EXPECT_EQ(v, QStringLiteral("123      10/01/2005 ") + nome +
                     QStringLiteral("      1.234,56 15/04/2005 rb       00000007"));
    EXPECT_EQ(v.mid(50, 14).trimmed(), QStringLiteral("1.234,56"));
    EXPECT_EQ(v.mid(65, 10), QStringLiteral("15/04/2005"));

    const Scorrimento d = scorriscadenzario(Scadenzario::RimesseDirette, QStringLiteral("20050101"), kLimiteVista);
    ASSERT_EQ(d.voci.size(), 1u);
    const QString rossi = QStringLiteral("Rossi") + b(25);
    EXPECT_EQ(rigaVariazione(d.voci[0], Scadenzario::RimesseDirette, Edition::Euro),
              QStringLiteral("200045   10/01/2005 ") + rossi + QStringLiteral("  1.000.000,00 15/04/2005") + b(9) +
                  QStringLiteral("00000009"));
    EXPECT_EQ(rigaVista(d.voci[0], Scadenzario::RimesseDirette, Edition::Lire),
              QStringLiteral("200045 10/01/2005 ") + rossi + QStringLiteral("     1.000.000 15/04/2005"));
}

// Each account's name read once, by key or (past `perChiave` accounts) in one
// pass of the chart: the same text a find by key gives, for every kind of key.
TEST_F(Scadenzari, NamesReadOnceAreWhatAFindGives)
{
    putAccount(QStringLiteral("00061"), QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005"),
               QStringLiteral("Gialli   "));
    putAccount(QStringLiteral("00062"), QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005"),
               QStringLiteral("  Blu"));
    const QStringList chiavi{"00051", "00052", "00061", "00062", "00099", "00051 ", "000521", "0005", "", "00061",
                             "00099", "00053", "00054"};
    for (const int perChiave : {0, 1, 3, 2000}) {
        DescrizioniConti nomi(archivioPianoConti(), perChiave);
        for (const QString& k : chiavi)
            EXPECT_EQ(nomi.nome(k), nomeConto(k)) << perChiave << " [" << k.toStdString() << "]";
    }
    EXPECT_EQ(DescrizioniConti().nome(QStringLiteral("00061")), QStringLiteral("Gialli"));
}

// ---- Change and deletion -------------------------------------------------------------

TEST_F(Scadenzari, ChangeChecks)
{
    struct Caso {
        const char* nome;
        bool selezionata;
        std::int64_t centesimi;
        const char* data;
        CasellaScadenza casella;
        const char* messaggio;
    } casi[] = {
        {"no row beeps only", false, 0, "", CasellaScadenza::Nome, ""},
        {"amount first", true, 0, "", CasellaScadenza::Importo, "Non è stato inserito l'importo"},
        {"empty date", true, 100, "__/__/____", CasellaScadenza::Scadenza, "Non è stata inserita la data"},
        {"the mask is empty", true, 100, "__/__/2005", CasellaScadenza::Scadenza, "Non è stata inserita la data"},
        {"a negative amount passes", true, -100, "01/01/2006", CasellaScadenza::Nessuna, ""},
    };
    for (const Caso& c : casi) {
        const RifiutoScadenza r = controllavariazione(c.selezionata, Money::fromCents(c.centesimi), QString::fromLatin1(c.data),
                                              QStringLiteral("__/__/2005"));
        EXPECT_EQ(r.casella, c.casella) << c.nome;
        EXPECT_EQ(r.messaggio, QString::fromUtf8(c.messaggio)) << c.nome;
    }
}

TEST_F(Scadenzari, AChangeRewritesTheDateFieldsAndMovesTheItem)
{
    metti("sd", {{1, "20050401", 100}, {2, "20050405", 200}, {3, "20050410", 300}});
    metti("sf", {{1, "20050401", 100, false, nullptr, "9", "rb"}});
    ASSERT_EQ(variascadenza(Scadenzario::RimesseDirette, QStringLiteral("00000001"), Money::fromCents(150),
                            QStringLiteral("20050420")),
              VmxOk);
    const auto sd = all<RecScadClientiRd>(QStringLiteral("sd"));
    EXPECT_EQ(sd[0].second.importo, 1.5);
    EXPECT_EQ(sd[0].second.numerodocumento, QStringLiteral("100012"));
    EXPECT_EQ(sd[0].second.clientescadenza, QStringLiteral("0005120050420"));
    EXPECT_EQ(chiavi(scorriscadenzario(Scadenzario::RimesseDirette, QStringLiteral("20050401"), kLimiteVariazione)),
              (std::vector<QString>{"00000002", "00000003", "00000001"}));
    ASSERT_EQ(variascadenza(Scadenzario::RimesseDirette, QStringLiteral("00000003"), Money::fromCents(300),
                            QStringLiteral("20050301")),
              VmxOk);
    EXPECT_EQ(chiavi(scorriscadenzario(Scadenzario::RimesseDirette, QStringLiteral("20050401"), kLimiteVariazione)),
              (std::vector<QString>{"00000002", "00000001"}));

    ASSERT_EQ(variascadenza(Scadenzario::Fornitori, QStringLiteral("00000001"), Money::fromCents(700),
                            QStringLiteral("20050510")),
              VmxOk);
    const auto sf = all<RecScadFornitori>(QStringLiteral("sf"));
    EXPECT_EQ(sf[0].second.tipopagamento, QStringLiteral("rb"));
    EXPECT_EQ(sf[0].second.fornitorescadenza, QStringLiteral("0005220050510"));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Scadenzari, AChangeOfAMissingItemStopsAndWritesNothing)
{
    metti("sd", {{1, "20050401", 100}});
    EXPECT_NE(variascadenza(Scadenzario::RimesseDirette, QStringLiteral("00000009"), Money::fromCents(150),
                            QStringLiteral("20050420")),
              VmxOk);
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_EQ(keysOf(QStringLiteral("sd")), (std::vector<QString>{"00000001"}));
    EXPECT_EQ(all<RecScadClientiRd>(QStringLiteral("sd"))[0].second.importo, 1.0);
}

TEST_F(Scadenzari, ADeletionRemovesThatItemOnly)
{
    metti("st", {{1, "20050401", 100}, {2, "20050405", 200}});
    EXPECT_EQ(eliminascadenza(Scadenzario::RicevuteBancarie, QStringLiteral("00000001")), VmxOk);
    EXPECT_EQ(keysOf(QStringLiteral("st")), (std::vector<QString>{"00000002"}));
    EXPECT_TRUE(fake->events.empty());
    EXPECT_NE(eliminascadenza(Scadenzario::RicevuteBancarie, QStringLiteral("00000001")), VmxOk);
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("L'operazione non è stata effettuata")}));
    EXPECT_EQ(keysOf(QStringLiteral("st")), (std::vector<QString>{"00000002"}));
}

// ---- The print -------------------------------------------------------------------------

RichiestaStampaScadenzario richiesta(Scadenzario sc, const char* dal, const char* al)
{
    RichiestaStampaScadenzario r;
    r.scadenzario = sc;
    r.dal = QString::fromLatin1(dal);
    r.al = QString::fromLatin1(al);
    r.azienda = QStringLiteral("Ditta Rossi");
    r.data = QStringLiteral("15/03/2005");
    return r;
}

TEST_F(Scadenzari, PrintPagesAndHeaders)
{
    std::vector<Voce> voci;
    for (int i = 1; i <= 62; ++i)
        voci.push_back({i, "20050401", 100});
    metti("sd", voci);
    const EsitoStampaScadenzario e =
        stampascadenzario(richiesta(Scadenzario::RimesseDirette, "20050401", "20050401"), superficie);
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.totale, Money::fromCents(6200));
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    const QString regola85(85, QChar(0x00AF));
    ASSERT_EQ(p[0].size(), 5 + 61 + 1);
    EXPECT_EQ(p[0][0], regola85);
    EXPECT_EQ(p[0][1], QStringLiteral("Data: 15/03/2005") + b(8) + QStringLiteral("SCADENZARIO CLIENTI RIMESSE DIRETTE") +
                           b(15) + QStringLiteral("Pag.  1"));
    EXPECT_EQ(p[0][2], QStringLiteral("Ditta Rossi"));
    EXPECT_EQ(p[0][4], QStringLiteral(" N. e data fatt.   Cliente                              Importo  Scadenza "));
    EXPECT_EQ(p[0][5], QStringLiteral("100012 10/01/2005  Rossi") + b(25) + QStringLiteral("          1,00  01/04/2005"));
    EXPECT_EQ(p[0].back(), regola85);
    EXPECT_EQ(p[1][1], QStringLiteral("Data: 15/03/2005") + b(10) + QStringLiteral("SCADENZARIO CLIENTI RIMESSE DIRETTE") +
                           b(15) + QStringLiteral("Pag.  2"));
    EXPECT_EQ(p[1].size(), 5 + 1 + 2);
    EXPECT_EQ(p[1].back(), QStringLiteral("Totale importo: 62,00"));
}

TEST_F(Scadenzari, PrintRangeAndTotals)
{
    metti("sf", {{1, "20050331", 100}, {2, "20050401", 200, false, nullptr, "7", "rb"}, {3, "20050410", -50},
                 {4, "20050410", 1000, true}, {5, "20050430", 300}, {6, "20050501", 400}});
    struct Caso {
        const char* dal;
        const char* al;
        std::vector<QString> chiusura;
        int voci;
    } casi[] = {
        {"20050401", "20050430", {QStringLiteral("Totale importo: 4,50")}, 3},
        {"20050401", "", {QStringLiteral("Totale importo: 2,00")}, 1},
        {"20050402", "20050409", {QStringLiteral("Totale importo: 0,00")}, 0},
    };
    for (const Caso& c : casi) {
        const EsitoStampaScadenzario e = stampascadenzario(richiesta(Scadenzario::Fornitori, c.dal, c.al), superficie);
        EXPECT_EQ(e.voci, c.voci) << c.dal << c.al;
        const QStringList r = righeStampate();
        EXPECT_EQ(r.size(), 5 + c.voci + 2) << c.dal << c.al;
        EXPECT_EQ(r.back(), c.chiusura[0]);
    }
    stampascadenzario(richiesta(Scadenzario::Fornitori, "20050401", "20050401"), superficie);
    EXPECT_TRUE(righeStampate()[5].endsWith(QStringLiteral("01/04/2005 rb")));
    EXPECT_EQ(righeStampate()[1], QStringLiteral("Data: 15/03/2005") + b(10) + QStringLiteral("SCADENZARIO FORNITORI") +
                                       b(20) + QStringLiteral("Pag.  1"));
    EXPECT_EQ(controllaintervallo(QStringLiteral("20050401"), QStringLiteral("20050331")),
              QStringLiteral("La data finale è minore della data iniziale"));
    EXPECT_EQ(controllaintervallo(QStringLiteral("20050401"), QStringLiteral("20050401")), QString());
}

// Many items on many accounts (some missing from the chart), a third
// settled or paid, over a few days: the walk and the print give what the
// items read one by one along the due dates, with a find of each name,
// give.
TEST_F(Scadenzari, AWalkGivesWhatTheItemsAndTheirNamesGive)
{
    for (int c = 0; c < 30; ++c)
        putAccount(chiaveConto(100 + c), c % 2 ? QStringLiteral("f") : QStringLiteral("c"), QStringLiteral("00001"),
                   QStringLiteral("00005"), QStringLiteral("Conto %1 ").arg(c));
    std::vector<QByteArray> conti, date, riferimenti;
    std::vector<Voce> voci;
    for (int i = 1; i <= 400; ++i) {
        conti.push_back(chiaveConto(100 + (i * 7) % 36).toLatin1());  // 00130..00135: no account
        date.push_back(QStringLiteral("200504%1").arg(1 + (i * 13) % 9, 2, 10, QLatin1Char('0')).toLatin1());
        riferimenti.push_back(QByteArray::number(i * 31 % 997));
    }
    for (int i = 1; i <= 400; ++i)
        voci.push_back({i, date[size_t(i - 1)].constData(), (i * 7919) % 100000 - 20000, i % 3 == 0,
                        conti[size_t(i - 1)].constData(), riferimenti[size_t(i - 1)].constData(), i % 2 ? "rb" : "rd"});
    metti("sd", voci);
    metti("st", voci);
    metti("sf", voci);

    // The items from `dal` as the typed archive walks its due-date index.
    auto attese = [](Scadenzario sc, const QString& dal, int limite, const QString& al) {
        std::vector<VoceScadenzario> out;
        auto scorri = [&](auto archivio) {
            int contati = 0;
            auto l = archivio.trova(5, dal);
            const bool primo = l.trovato();
            if (!primo)
                l = archivio.successivo(5);
            for (bool suDal = primo; l.trovato(); l = archivio.successivo(5), suDal = false) {
                const auto& r = l.record;
                if (!al.isEmpty() && r.datascadenza > al)
                    break;
                VoceScadenzario v;
                QString chiusa;
                if constexpr (std::is_same_v<std::decay_t<decltype(r)>, RecScadFornitori>) {
                    v.conto = r.fornitore;
                    v.tipopagamento = r.tipopagamento;
                    chiusa = r.datapagamento;
                } else {
                    v.conto = r.cliente;
                    if constexpr (std::is_same_v<std::decay_t<decltype(r)>, RecScadClientiRd>)
                        chiusa = r.dataincasso;
                }
                if (!chiusa.isEmpty())
                    continue;
                v.chiave = l.chiave;
                v.numerodocumento = r.numerodocumento;
                v.datadocumento = r.datadocumento;
                v.importo = Money::fromDouble(r.importo);
                v.datascadenza = r.datascadenza;
                v.nome = nomeConto(v.conto);
                out.push_back(v);
                if (!suDal && limite > 0 && ++contati >= limite)
                    break;
            }
        };
        const VmxHandle h = contesto().archivi.archivio[sc == Scadenzario::RimesseDirette     ? kArchivioSd
                                                        : sc == Scadenzario::RicevuteBancarie ? kArchivioSt
                                                                                              : kArchivioSf];
        if (sc == Scadenzario::RimesseDirette)
            scorri(Archivio<RecScadClientiRd>(h));
        else if (sc == Scadenzario::RicevuteBancarie)
            scorri(Archivio<RecScadClientiRb>(h));
        else
            scorri(Archivio<RecScadFornitori>(h));
        return out;
    };
    const struct {
        const char* dal;
        int limite;
        const char* al;
    } casi[] = {{"20050401", 0, ""},           {"20050401", 50, ""},         {"20050331", 50, ""},
                {"20050405", 0, "20050407"},   {"20050405", 1, ""},          {"20050410", 0, ""},
                {"", 10, ""},                  {"20050403", 0, "20050403"},  {"20050331", 0, "20050410"}};
    for (const Scadenzario sc : {Scadenzario::RimesseDirette, Scadenzario::RicevuteBancarie, Scadenzario::Fornitori})
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.dal) + " " + std::to_string(c.limite) + " " + c.al + " " +
                         std::to_string(int(sc)));
            const QString dal = QString::fromLatin1(c.dal), al = QString::fromLatin1(c.al);
            using Apertura = void (*)();
            const auto [apri, chiudi] = sc == Scadenzario::RimesseDirette ? std::pair<Apertura, Apertura>{aprisd, chiudisd}
                                        : sc == Scadenzario::RicevuteBancarie ? std::pair<Apertura, Apertura>{aprist, chiudist}
                                                                              : std::pair<Apertura, Apertura>{aprisf, chiudisf};
            apri();
            const std::vector<VoceScadenzario> a = attese(sc, dal, c.limite, al);
            chiudi();
            const Scorrimento s = scorriscadenzario(sc, dal, c.limite, al);
            EXPECT_FALSE(s.interrotto());
            ASSERT_EQ(s.voci.size(), a.size());
            for (size_t i = 0; i < a.size(); ++i)
                EXPECT_EQ(rigaVariazione(s.voci[i], sc, Edition::Euro) + s.voci[i].conto,
                          rigaVariazione(a[i], sc, Edition::Euro) + a[i].conto)
                    << i;
            if (c.limite > 0 || al.isEmpty())  // the print's range: `al` given
                continue;
            RichiestaStampaScadenzario r = richiesta(sc, c.dal, c.al);
            const EsitoStampaScadenzario e = stampascadenzario(r, superficie);
            ASSERT_EQ(e.esito, EsitoStampa::Stampato);
            ASSERT_EQ(e.voci, int(a.size()));
            Money totale;
            QStringList righe;
            for (const VoceScadenzario& v : a) {
                totale += v.importo;
                righe << rigaStampaScadenzario(v, sc, Edition::Euro);
            }
            EXPECT_EQ(e.totale, totale);
            QStringList stampate = righeStampate();
            stampate.removeIf([](const QString& t) { return !t.contains(u'/') || t.startsWith(u"Data: "); });
            EXPECT_EQ(stampate, righe);
        }
}

// ---- A read failing in the middle of a walk ----------------------------------------------

// Fails the read of the n-th item of a walk that meets no item on its start
// date, its items all on one account: the walk's start is read 1, each item
// one read, and after the first item its account's name two (the find's
// start and its entry), the name kept for the items after.
struct LetturaFallita {
    explicit LetturaFallita(int n)
    {
        const int lettura = n == 1 ? 2 : n + 3;
        testhooks::setHook([lettura, letture = 0](testhooks::Point p, int) mutable {
            return p == testhooks::Point::Read && ++letture == lettura ? int(VmxIoError) : 0;
        });
    }
    ~LetturaFallita() { testhooks::setHook({}); }
};

TEST_F(Scadenzari, AFailedReadEndsTheListAndSaysSo)
{
    metti("st", stessoGiorno(10, "20050401"));
    Scorrimento s;
    {
        LetturaFallita guasto(4);  // the fourth item
        s = scorriscadenzario(Scadenzario::RicevuteBancarie, QStringLiteral("20050301"), kLimiteVista);
    }
    EXPECT_TRUE(s.interrotto());
    EXPECT_EQ(s.stato, int(VmxIoError));
    EXPECT_EQ(chiavi(s), (std::vector<QString>{"00000001", "00000002", "00000003"}));
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));
}

TEST_F(Scadenzari, APrintThatMetAFailedReadIsGivenUp)
{
    metti("sd", stessoGiorno(70, "20050401"));
    EsitoStampaScadenzario e;
    {
        LetturaFallita guasto(65);  // on the second page
        e = stampascadenzario(richiesta(Scadenzario::RimesseDirette, "20050301", "20050430"), superficie);
    }
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_EQ(e.esito, EsitoStampa::Fallito);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));

    // The same print without the fault comes out whole.
    fake->clear();
    e = stampascadenzario(richiesta(Scadenzario::RimesseDirette, "20050301", "20050430"), superficie);
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.voci, 70);
    EXPECT_TRUE(fake->messages().empty());
}

// The whole-Lire patterns of the view, the change list and the print.
TEST_F(Scadenzari, LireColumns)
{
    metti("sf", {{1, "20050401", 123456700, false, nullptr, "7", "rb"}, {2, "20050402", -150000, false, nullptr, "8"}});
    const Scorrimento s = scorriscadenzario(Scadenzario::Fornitori, QStringLiteral("20050301"), kLimiteVista);
    ASSERT_EQ(s.voci.size(), 2u);
    const QString bianchi = QStringLiteral("Bianchi") + b(23);
    EXPECT_EQ(rigaVista(s.voci[0], Scadenzario::Fornitori, Edition::Lire),
              QStringLiteral("7      10/01/2005 ") + bianchi + QStringLiteral("     1.234.567 01/04/2005 rb"));
    const QString v = rigaVariazione(s.voci[1], Scadenzario::Fornitori, Edition::Lire);
    EXPECT_EQ(v.mid(50, 14), QStringLiteral("        -1.500"));
    EXPECT_TRUE(v.endsWith(QStringLiteral("02/04/2005 rd       00000002")));

    RichiestaStampaScadenzario r = richiesta(Scadenzario::Fornitori, "20050401", "20050402");
    r.edizione = Edition::Lire;
    ASSERT_EQ(stampascadenzario(r, superficie).esito, EsitoStampa::Stampato);
    const QStringList righe = righeStampate();
    ASSERT_EQ(righe.size(), 5 + 2 + 2);
    EXPECT_EQ(righe[5], QStringLiteral("7      10/01/2005  ") + bianchi + QStringLiteral("     1.234.567  01/04/2005 rb"));
    EXPECT_EQ(righe.back(), QStringLiteral("Totale importo: 1.233.067"));
}

}  // namespace
}  // namespace bookstest
