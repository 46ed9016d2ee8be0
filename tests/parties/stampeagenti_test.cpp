#include "parties/stampeagenti.h"

#include "agenti_fixture.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "support/ogni_scrittura.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <random>

namespace {

using namespace lumera;
using namespace agentitest;

class StampeAgenti : public Agenti {
protected:
    void provvigione(const QString& chiave, const QString& agente, const QString& data, const QString& numero,
                     const QString& cliente, double importo, const QString& tipo = QStringLiteral("rd"),
                     const QString& scadenza = {}, const QString& pagata = {})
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
        put(QStringLiteral("ag"), chiave, r);
    }
    void movimento(const QString& chiave, const QString& partita, double dare, double avere,
                   const QString& registrazione = QStringLiteral("20040301"))
    {
        RecMovContabili m;
        m.dataregistrazione = registrazione;
        m.sottoconto = partita.left(5);
        m.partita = partita;
        m.dare = dare;
        m.avere = avere;
        put(QStringLiteral("mc"), chiave, m);
    }
    // The commissions of the range print's acceptance.
    void commissioniDiMarzo()
    {
        provvigione("00000001", "00200", "20040301", "000003", "00100", 10.00);
        provvigione("00000002", "00200", "20040315", "000042", "00101", 61.73);
        provvigione("00000003", "00200", "20040320", "000015", "00101", -1.09);
        provvigione("00000004", "00200", "20040331", "000050", "00100", 2.50);
        provvigione("00000005", "00200", "20040229", "000001", "00100", 7.00);
        provvigione("00000006", "00200", "20040401", "000060", "00100", 8.00);
        provvigione("00000007", "00201", "20040315", "000043", "00101", 9.00);
    }
    // The commissions on collection's table.
    void commissioniDaIncassare()
    {
        provvigione("00000011", "00200", "20040115", "000005", "00100", 30.00, "rb", "20040331");  // A
        provvigione("00000012", "00200", "20040116", "000006", "00100", 4.00, "rb", "20040401");   // B
        provvigione("00000013", "00200", "20040210", "000009", "00100", 5.00);                     // E
        provvigione("00000014", "00200", "20040301", "000011", "00101", 5.01);                     // I
        provvigione("00000015", "00200", "20040315", "000012", "00101", 12.20);                    // C
        provvigione("00000016", "00200", "20040316", "000013", "00101", 3.00);                     // D
        provvigione("00000017", "00200", "20040320", "000015", "00101", -1.09);                    // F
        provvigione("00000018", "00200", "20040110", "000002", "00100", 6.00, "rb", "20040131", "p");  // G
        provvigione("00000019", "00200", "20040405", "000020", "00100", 7.00);                     // H
        const QString i = partita("00101", "20040301", "000011");
        movimento("00000001", i, 100.30, 0);
        movimento("00000002", i, 0, 33.43);
        movimento("00000003", i, 0, 33.43);
        movimento("00000004", i, 0, 33.44);
        const QString c = partita("00101", "20040315", "000012");
        movimento("00000005", c, 244.00, 0);
        movimento("00000006", c, 0, 244.00);
        const QString d = partita("00101", "20040316", "000013");
        movimento("00000007", d, 244.00, 0);
        movimento("00000008", d, 0, 100.00);
        // H is collected, yet invoiced after the end date.
        const QString h = partita("00100", "20040405", "000020");
        movimento("00000009", h, 10.00, 0);
        movimento("00000010", h, 0, 10.00);
    }
    std::map<QString, QString> marche()
    {
        std::map<QString, QString> out;
        for (const auto& [k, r] : all<RecAgente>(QStringLiteral("ag")))
            out[k] = r.pagata;
        return out;
    }
    static QString riga(const char* numero, const char* data, const char* cliente, const char* importo)
    {
        return QString::fromLatin1(numero).rightJustified(5) + u' ' + QString::fromLatin1(data) + b(3)
               + QString::fromLatin1(cliente).leftJustified(30) + QString::fromUtf8(importo).rightJustified(14);
    }
};

TEST_F(StampeAgenti, TheCommissionPrintListsTheAgentsEntriesOfTheRange)
{
    commissioniDiMarzo();
    const EsitoStampaAgenti e = stampaProvvigioni(richiesta());
    EXPECT_EQ(e.righe, 4);
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 1u);
    const QStringList attese{
        regola(92),
        QStringLiteral("Data: 10/04/2004   PROVVIGIONI AGENTE: Agente Uno                     Dalla data: 01/03/2004"),
        QStringLiteral("Alfa S.p.A.") + b(29) + b(30) + QStringLiteral("Alla data:  31/03/2004"),
        regola(92),
        QStringLiteral(" N. e data fatt.   Cliente                          Provvigione"),
        QStringLiteral("    3 01/03/2004   Bianchi Mario                          10,00"),
        QStringLiteral("   42 15/03/2004   Rossi S.r.l.                           61,73"),
        QStringLiteral("   15 20/03/2004   Rossi S.r.l.                           -1,09"),
        QStringLiteral("   50 31/03/2004   Bianchi Mario                           2,50"),
        regola(92),
        QStringLiteral("Totale provvigioni: 73,14"),
    };
    EXPECT_EQ(pagine[0], attese);
    EXPECT_EQ(attese[1].size(), 92);
    EXPECT_EQ(attese[2].size(), 92);
}

TEST_F(StampeAgenti, EachAgentHasItsOwnPagesInListOrderAndAnAgentWithoutCommissionsItsZeroTotal)
{
    commissioniDiMarzo();
    provvigione("00000008", "00201", "20040316", "000044", "00102", 1.00);
    putAccount("00202", "ag", "", "", "Agente Tre");
    stampaProvvigioni(richiesta({uno(), due(), {QStringLiteral("00202"), QStringLiteral("Agente Tre")}}));
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 3u);  // no blank page after the last section
    EXPECT_TRUE(pagine[0][1].contains(u"Agente Uno"));
    EXPECT_EQ(pagine[0].last(), QStringLiteral("Totale provvigioni: 73,14"));
    EXPECT_TRUE(pagine[1][1].contains(u"Agente Due"));
    EXPECT_EQ(pagine[1].mid(5), (QStringList{riga("43", "15/03/2004", "Rossi S.r.l.", "9,00"),
                                             riga("44", "16/03/2004", "Verdi Spa", "1,00"), regola(92),
                                             QStringLiteral("Totale provvigioni: 10,00")}));
    EXPECT_EQ(pagine[2].size(), 7);
    EXPECT_TRUE(pagine[2][1].contains(u"Agente Tre"));
    EXPECT_EQ(pagine[2].mid(5), (QStringList{regola(92), QStringLiteral("Totale provvigioni: 0,00")}));
}

TEST_F(StampeAgenti, APageHoldsTheLinesPerPageLessFourThenTheRuleAndTheHeadingAgain)
{
    for (int n = 1; n <= 70; ++n)
        provvigione(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), "00200", "20040310",
                    QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), "00100", 1.00);
    stampaProvvigioni(richiesta());
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_EQ(pagine[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pagine[0].last(), regola(92));
    EXPECT_EQ(pagine[0][5], riga("1", "10/03/2004", "Bianchi Mario", "1,00"));
    EXPECT_EQ(pagine[1].size(), 5 + 9 + 2);
    EXPECT_TRUE(pagine[1][1].contains(u"PROVVIGIONI AGENTE: Agente Uno"));
    EXPECT_EQ(pagine[1][5], riga("62", "10/03/2004", "Bianchi Mario", "1,00"));
    EXPECT_EQ(pagine[1].last(), QStringLiteral("Totale provvigioni: 70,00"));
}

// Amounts in cents as the detail and total masks show them.
QString euro(long long centesimi)
{
    const long long a = centesimi < 0 ? -centesimi : centesimi;
    QString intero = QString::number(a / 100);
    for (qsizetype i = intero.size() - 3; i > 0; i -= 3)
        intero.insert(i, u'.');
    return (centesimi < 0 ? QStringLiteral("-") : QString()) + intero + u','
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The detail lines and the totals of all pages, in order.
std::pair<QStringList, QStringList> dettagliETotali(const std::vector<QStringList>& pagine)
{
    QStringList righe, totali;
    for (const QStringList& p : pagine)
        for (const QString& r : p.mid(5)) {
            if (r.startsWith(u"Totale provvigioni: "))
                totali << r;
            else if (r != regola(92))
                righe << r;
        }
    return {righe, totali};
}

TEST_F(StampeAgenti, GeneratedCommissionsPrintInDateThenKeyOrderPerAgentAsAPlainSortGivesThem)
{
    // Keys in read order, dates shuffled across February to April, some
    // empty; a third agent not chosen; a customer without an entry.
    struct Voce {
        QString chiave, agente, data, cliente;
        long long numero, centesimi;
    };
    const char* agenti[] = {"00200", "00201", "00202"};
    const char* clienti[] = {"00100", "00101", "00102", "00103", "00999"};
    const QString nomi[] = {"Bianchi Mario", "Rossi S.r.l.", "Verdi Spa", "Neri", ""};
    std::mt19937 caso(20040301);
    std::vector<Voce> voci;
    for (int n = 1; n <= 400; ++n) {
        Voce v;
        v.chiave = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        v.agente = QString::fromLatin1(agenti[caso() % 3]);
        const QDate giorno = QDate(2004, 2, 1).addDays(int(caso() % 89));
        v.data = caso() % 20 == 0 ? QString() : giorno.toString(QStringLiteral("yyyyMMdd"));
        v.cliente = QString::fromLatin1(clienti[caso() % 5]);
        v.numero = 1 + caso() % 99999;
        v.centesimi = static_cast<long long>(caso() % 20000) - 500;
        provvigione(v.chiave, v.agente, v.data, QStringLiteral("%1").arg(v.numero, 6, 10, QLatin1Char('0')), v.cliente,
                    double(v.centesimi) / 100);
        voci.push_back(v);
    }
    const EsitoStampaAgenti e = stampaProvvigioni(richiesta({uno(), due()}));
    ASSERT_FALSE(e.letturaFallita);

    QStringList attese, totali;
    int quante = 0;
    for (const char* agente : {"00200", "00201"}) {
        std::vector<Voce> sue;
        for (const Voce& v : voci)
            if (v.agente == QLatin1String(agente) && !v.data.isEmpty() && v.data >= u"20040301" && v.data <= u"20040331")
                sue.push_back(v);
        std::stable_sort(sue.begin(), sue.end(), [](const Voce& a, const Voce& b) { return a.data < b.data; });
        long long totale = 0;
        for (const Voce& v : sue) {
            const QString mostrata = v.data.mid(6, 2) + u'/' + v.data.mid(4, 2) + u'/' + v.data.left(4);
            const int c = int(std::find(std::begin(clienti), std::end(clienti), v.cliente.toLatin1()) - std::begin(clienti));
            attese << riga(QByteArray::number(v.numero).constData(), mostrata.toLatin1().constData(),
                           nomi[c].toLatin1().constData(), euro(v.centesimi).toLatin1().constData());
            totale += v.centesimi;
        }
        totali << QStringLiteral("Totale provvigioni: ") + euro(totale);
        quante += int(sue.size());
    }
    ASSERT_GT(quante, 60);  // the pages turn
    const auto [righe, stampati] = dettagliETotali(pagineMostrate());
    EXPECT_EQ(righe, attese);
    EXPECT_EQ(stampati, totali);
    EXPECT_EQ(e.righe, quante);
}

TEST_F(StampeAgenti, ADateOfAnotherFormSortsTheRangeByTheDatesTexts)
{
    // "2004031" lies between "20040301" and "20040331" as a text, before
    // "20040310"; trailing blanks do not count.
    provvigione("00000001", "00200", "20040320", "000001", "00100", 1.00);
    provvigione("00000002", "00200", "20040310", "000002", "00100", 1.00);
    provvigione("00000003", "00200", "2004031", "000003", "00100", 1.00);
    provvigione("00000004", "00200", "20040305", "000004", "00100", 1.00);
    provvigione("00000005", "00200", "20040310", "000005", "00100", 1.00);
    stampaProvvigioni(richiesta());
    QStringList numeri;
    for (const QString& r : dettagliETotali(pagineMostrate()).first)
        numeri << r.left(5).trimmed();
    EXPECT_EQ(numeri, (QStringList{"4", "3", "2", "5", "1"}));
}

TEST_F(StampeAgenti, OkChecksTheAgentAndTheDatesInOrder)
{
    const struct {
        bool agente;
        const char *dalla, *alla;
        ControlloStampaAgenti atteso;
        const char* messaggio;  // "" : none
        int beep;
    } casi[] = {
        {false, "01/03/2004", "2005", ControlloStampaAgenti::NessunAgente, "", 1},
        {true, "01/03/2004", "31/03/2005", ControlloStampaAgenti::AllaNonValida, "La data inserita non è valida", 1},
        {true, "01/03/2004", "__/__/2004", ControlloStampaAgenti::AllaNonValida, "La data inserita non è valida", 1},
        {true, "01/03/2004", "", ControlloStampaAgenti::AllaNonValida, "La data inserita non è valida", 1},
        {true, "15/03/2004", "14/03/2004", ControlloStampaAgenti::AllaPrimaDiDalla,
         "La data finale è minore della data iniziale", 1},
        {true, "15/03/2004", "15/03/2004", ControlloStampaAgenti::Valide, "", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.alla);
        fake->clear();
        QString alla = QString::fromLatin1(c.alla);
        EXPECT_EQ(controllaStampaAgenti(c.agente, QString::fromLatin1(c.dalla), alla), c.atteso);
        EXPECT_EQ(fake->beeps(), c.beep);
        EXPECT_EQ(fake->lastMessage(), QString::fromUtf8(c.messaggio));
    }
    fake->clear();
    QString alla = QStringLiteral("14/03/2004");
    controllaStampaAgenti(true, QStringLiteral("15/03/2004"), alla);
    ASSERT_EQ(fake->events.size(), 2u);
    EXPECT_EQ(fake->events[1].title, QStringLiteral("Errore"));
    EXPECT_EQ(fake->events[1].icon, Icon::Exclamation);
}

TEST_F(StampeAgenti, EqualDatesPrintThatDaysCommissions)
{
    commissioniDiMarzo();
    stampaProvvigioni(richiesta({uno()}, "15/03/2004", "15/03/2004"));
    EXPECT_EQ(tutte().mid(5), (QStringList{riga("42", "15/03/2004", "Rossi S.r.l.", "61,73"), regola(92),
                                          QStringLiteral("Totale provvigioni: 61,73")}));
}

TEST_F(StampeAgenti, TheLireEditionPrintsWholeLire)
{
    contesto().sessione.edizione = Edition::Lire;
    provvigione("00000001", "00200", "20040310", "000003", "00100", 119524);
    stampaProvvigioni(richiesta());
    EXPECT_EQ(tutte().mid(5), (QStringList{riga("3", "10/03/2004", "Bianchi Mario", "119.524"), regola(92),
                                          QStringLiteral("Totale provvigioni: 119.524")}));
    EXPECT_TRUE(tutte()[5].endsWith(QStringLiteral("       119.524")));
}

TEST_F(StampeAgenti, ACustomerWithoutAnEntryPrintsAnEmptyName)
{
    provvigione("00000001", "00200", "20040310", "000003", "00999", 1.00);
    stampaProvvigioni(richiesta());
    EXPECT_EQ(tutte()[5], riga("3", "10/03/2004", "", "1,00"));
}

TEST_F(StampeAgenti, CommissionsOnCollectionAreTheMaturedOnesUpToTheEndDate)
{
    commissioniDaIncassare();
    const EsitoStampaAgenti e = stampaProvvigioniBuonFine(richiesta());
    ASSERT_FALSE(e.letturaFallita);
    const QStringList righe = tutte();
    EXPECT_EQ(righe[1],
              QStringLiteral("Data: 10/04/2004 PROVVIG. A BUON FINE: Agente Uno                     Dalla data: 01/03/2004"));
    EXPECT_EQ(righe.mid(5), (QStringList{riga("5", "15/01/2004", "Bianchi Mario", "30,00"),   // A: "rb" due by then
                                         riga("9", "10/02/2004", "Bianchi Mario", "5,00"),    // E: no journal line
                                         riga("11", "01/03/2004", "Rossi S.r.l.", "5,01"),    // I: collected in thirds
                                         riga("12", "15/03/2004", "Rossi S.r.l.", "12,20"),   // C: collected
                                         riga("15", "20/03/2004", "Rossi S.r.l.", "-1,09"),   // F: credit note
                                         regola(92), QStringLiteral("Totale provvigioni: 51,12")}));
}

// Many commissions on collection, generated: what the print shows against
// the rule worked out plainly on the same entries and journal lines.
struct IncassoGenerato {
    QString chiave, agente, data, numero, cliente, tipo, scadenza, pagata;
    long long centesimi = 0;
    long long saldo = 0;  // of its open item's lines, in cents
};

std::vector<IncassoGenerato> generaIncassi(std::mt19937& caso, int quante)
{
    const char* agenti[] = {"00200", "00201", "00202"};
    // "0099977" (no entry in the chart) makes a key longer than the
    // journal's index holds.
    const char* clienti[] = {"00100", "00101", "00102", "00103", "0099977"};
    std::vector<IncassoGenerato> voci;
    for (int n = 1; n <= quante; ++n) {
        IncassoGenerato v;
        v.chiave = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        v.agente = QString::fromLatin1(agenti[caso() % 3]);
        v.data = QDate(2004, 1, 1).addDays(int(caso() % 110)).toString(QStringLiteral("yyyyMMdd"));
        v.numero = QStringLiteral("%1").arg(1 + caso() % 99999, 6, 10, QLatin1Char('0'));
        v.cliente = QString::fromLatin1(clienti[caso() % 5]);
        v.centesimi = static_cast<long long>(caso() % 5000) - 400;
        v.tipo = caso() % 4 == 0 ? QStringLiteral("rb") : QStringLiteral("rd");
        if (v.tipo == u"rb")
            v.scadenza = QDate(2004, 2, 1).addDays(int(caso() % 90)).toString(QStringLiteral("yyyyMMdd"));
        v.pagata = caso() % 10 == 0 ? QStringLiteral("p") : QString();
        voci.push_back(v);
    }
    return voci;
}

TEST_F(StampeAgenti, GeneratedCommissionsOnCollectionAreThoseAPlainReadingOfTheirItemsGives)
{
    std::mt19937 caso(20040331);
    std::vector<IncassoGenerato> voci = generaIncassi(caso, 300);
    int movimenti = 0;
    const auto linea = [&](const QString& k, long long dare, long long avere) {
        movimento(QStringLiteral("%1").arg(++movimenti, 8, 10, QLatin1Char('0')), k, double(dare) / 100,
                  double(avere) / 100);
    };
    for (IncassoGenerato& v : voci) {
        provvigione(v.chiave, v.agente, v.data, v.numero, v.cliente, double(v.centesimi) / 100, v.tipo, v.scadenza,
                    v.pagata);
        const QString k = partita(v.cliente, v.data, v.numero);
        switch (caso() % 4) {
        case 0:  // no line: nothing open
            break;
        case 1:  // collected in two
            linea(k, 12000, 0);
            linea(k, 0, 7000);
            linea(k, 0, 5000);
            break;
        case 2:  // a cent still open
            linea(k, 12000, 0);
            linea(k, 0, 11999);
            v.saldo = 1;
            break;
        default:  // a run of other items' lines sorting after it, the same day
            for (int n = 0; n < 40; ++n)
                linea(partita(v.cliente, v.data, QStringLiteral("F%1").arg(n, 5, 10, QLatin1Char('0'))), 100, 0);
            linea(k, 500, 500);
            break;
        }
    }
    const EsitoStampaAgenti e = stampaProvvigioniBuonFine(richiesta({uno(), due()}));
    ASSERT_FALSE(e.letturaFallita);

    const std::map<QString, QString> nomi{{"00100", "Bianchi Mario"}, {"00101", "Rossi S.r.l."},
                                          {"00102", "Verdi Spa"},     {"00103", "Neri"}};
    QStringList attese, totali;
    int quante = 0, lunghe = 0;
    for (const char* agente : {"00200", "00201"}) {
        std::vector<IncassoGenerato> sue;
        for (const IncassoGenerato& v : voci) {
            const bool dovuta = v.tipo == u"rb" || (v.tipo == u"rd" && v.saldo == 0) || v.centesimi < 0;
            if (v.agente == QLatin1String(agente) && v.data <= u"20040331" && v.pagata.isEmpty()
                && v.scadenza <= u"20040331" && dovuta)
                sue.push_back(v);
        }
        std::stable_sort(sue.begin(), sue.end(),
                         [](const IncassoGenerato& a, const IncassoGenerato& b) { return a.data < b.data; });
        long long totale = 0;
        for (const IncassoGenerato& v : sue) {
            const QString mostrata = v.data.mid(6, 2) + u'/' + v.data.mid(4, 2) + u'/' + v.data.left(4);
            const auto n = nomi.find(v.cliente);
            attese << StampeAgenti::riga(QByteArray::number(v.numero.toLongLong()).constData(),
                                         mostrata.toLatin1().constData(),
                                         n == nomi.end() ? "" : n->second.toLatin1().constData(),
                                         euro(v.centesimi).toLatin1().constData());
            totale += v.centesimi;
            lunghe += v.cliente.size() > 5 && v.tipo == u"rd";
        }
        totali << QStringLiteral("Totale provvigioni: ") + euro(totale);
        quante += int(sue.size());
    }
    ASSERT_GT(quante, 64);  // more open items than are read one by one
    ASSERT_GT(lunghe, 0);
    const auto [righe, stampati] = dettagliETotali(pagineMostrate());
    EXPECT_EQ(righe, attese);
    EXPECT_EQ(stampati, totali);
    EXPECT_EQ(e.righe, quante);
}

TEST_F(StampeAgenti, AFailedReadAmongManyOpenItemsPrintsNothing)
{
    std::mt19937 caso(20040401);
    const std::vector<IncassoGenerato> voci = generaIncassi(caso, 200);
    int movimenti = 0;
    for (const IncassoGenerato& v : voci) {
        provvigione(v.chiave, v.agente, v.data, v.numero, v.cliente, double(v.centesimi) / 100, v.tipo, v.scadenza,
                    v.pagata);
        movimento(QStringLiteral("%1").arg(++movimenti, 8, 10, QLatin1Char('0')), partita(v.cliente, v.data, v.numero),
                  1.00, 0);
    }
    // The read of "ag" (a call and a row per entry) comes first.
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == int(voci.size()) + 20 ? int(VmxIoError) : 0;
    });
    const EsitoStampaAgenti e = stampaProvvigioniBuonFine(richiesta({uno(), due()}));
    testhooks::setHook(nullptr);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_EQ(uscita.anteprime, 0);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("2217")));
}

TEST_F(StampeAgenti, ACarriedItemCountsLikeAnyOtherLineOfTheKey)
{
    provvigione("00000001", "00200", "20031220", "000007", "00100", 3.00);
    const QString k = partita("00100", "20031220", "000007");
    movimento("00000001", k, 80.00, 0, QStringLiteral("20040101"));  // carried from the year before
    movimento("00000002", k, 0, 80.00);
    stampaProvvigioniBuonFine(richiesta());
    EXPECT_EQ(tutte().mid(5, 1), QStringList{riga("7", "20/12/2003", "Bianchi Mario", "3,00")});
    movimento("00000003", k, 0.01, 0);
    stampaProvvigioniBuonFine(richiesta());
    EXPECT_EQ(tutte().mid(5), (QStringList{regola(92), QStringLiteral("Totale provvigioni: 0,00")}));
}

TEST_F(StampeAgenti, ADefinitivePrintMarksWhatCameOutAndOnlyThat)
{
    commissioniDaIncassare();
    const auto prima = marche();
    const struct {
        const char* caso;
        bool anteprima;
        EsitoStampa esito;  // of the preview or of the printer
        bool marcate;
    } casi[] = {
        {"preview closed", true, EsitoStampa::Annullato, false},
        {"printer failing", false, EsitoStampa::Fallito, false},
        {"printer dialog cancelled", false, EsitoStampa::Annullato, false},
        {"printed from the preview", true, EsitoStampa::Stampato, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        uscita.dopoAnteprima = c.anteprima ? c.esito : EsitoStampa::Annullato;
        uscita.esitoStampa = c.anteprima ? EsitoStampa::Stampato : c.esito;
        RichiestaStampaAgenti r = richiesta();
        r.anteprima = c.anteprima;
        r.definitiva = true;
        const EsitoStampaAgenti e = stampaProvvigioniBuonFine(r);
        EXPECT_EQ(e.esito, c.esito);
        EXPECT_EQ(e.marcate, c.marcate ? 5 : 0);
        if (!c.marcate) {
            EXPECT_EQ(marche(), prima);
        }
    }
    auto dopo = prima;
    for (const char* k : {"00000011", "00000013", "00000014", "00000015", "00000017"})
        dopo[QString::fromLatin1(k)] = QStringLiteral("p");
    EXPECT_EQ(marche(), dopo);

    // Printed once: a second definitive print finds nothing; then D collected.
    uscita.dopoAnteprima = EsitoStampa::Stampato;
    RichiestaStampaAgenti r = richiesta();
    r.definitiva = true;
    stampaProvvigioniBuonFine(r);
    EXPECT_EQ(tutte().mid(5), (QStringList{regola(92), QStringLiteral("Totale provvigioni: 0,00")}));
    movimento("00000020", partita("00101", "20040316", "000013"), 0, 144.00);
    stampaProvvigioniBuonFine(r);
    EXPECT_EQ(tutte().mid(5), (QStringList{riga("13", "16/03/2004", "Rossi S.r.l.", "3,00"), regola(92),
                                          QStringLiteral("Totale provvigioni: 3,00")}));
    EXPECT_EQ(marche()[QStringLiteral("00000016")], QStringLiteral("p"));
}

TEST_F(StampeAgenti, ADefinitivePrintSavedAsPdfIsMarked)
{
    commissioniDaIncassare();
    uscita.stampante = false;
    uscita.percorso = dir.filePath(QStringLiteral("provvigioni.pdf"));
    fake->answers.push_back(Answer::Yes);
    RichiestaStampaAgenti r = richiesta();
    r.anteprima = false;
    r.definitiva = true;
    const EsitoStampaAgenti e = stampaProvvigioniBuonFine(r);
    ASSERT_EQ(e.esito, EsitoStampa::SalvatoPdf);
    EXPECT_EQ(e.marcate, 5);
    EXPECT_EQ(marche()[QStringLiteral("00000011")], QStringLiteral("p"));
}

TEST_F(StampeAgenti, WithoutTheDefinitiveBoxRepeatedPrintsAreTheSameAndWriteNothing)
{
    commissioniDaIncassare();
    uscita.dopoAnteprima = EsitoStampa::Stampato;
    const auto prima = marche();
    stampaProvvigioniBuonFine(richiesta());
    const QStringList primaStampa = tutte();
    stampaProvvigioniBuonFine(richiesta());
    EXPECT_EQ(tutte(), primaStampa);
    EXPECT_EQ(marche(), prima);
}

TEST_F(StampeAgenti, AnEntryChangedSincePrintingStaysUnmarkedAndIsNamed)
{
    commissioniDaIncassare();
    uscita.dopoAnteprima = EsitoStampa::Stampato;
    // Another workstation while the preview is open: one amount changed, one
    // entry deleted.
    uscita.allAnteprima = [this] {
        const VmxHandle ag = bookstest::openArchive(QStringLiteral("ag"));
        RecAgente r;
        QString iv, pk;
        ASSERT_EQ(VmxGet(ag, 0, VmxFind, QStringLiteral("00000015"), iv, pk, r), VmxOk);
        r.provvigione = 12.30;
        ASSERT_EQ(VmxPut(ag, QStringLiteral("00000015"), r, VmxRewrite), VmxOk);
        ASSERT_EQ(VmxDelete(ag, QStringLiteral("00000013")), VmxOk);
        VmxClose(ag);
    };
    RichiestaStampaAgenti r = richiesta();
    r.definitiva = true;
    const EsitoStampaAgenti e = stampaProvvigioniBuonFine(r);
    EXPECT_EQ(e.marcate, 3);
    EXPECT_EQ(e.cambiate, (QStringList{QStringLiteral("9 del 10/02/2004"), QStringLiteral("12 del 15/03/2004")}));
    const auto m = marche();
    EXPECT_EQ(m.at(QStringLiteral("00000015")), QString());
    EXPECT_EQ(m.count(QStringLiteral("00000013")), 0u);
    for (const char* k : {"00000011", "00000014", "00000017"})
        EXPECT_EQ(m.at(QString::fromLatin1(k)), QStringLiteral("p")) << k;
    EXPECT_TRUE(fake->lastMessage().contains(QStringLiteral("12 del 15/03/2004")));
}

TEST_F(StampeAgenti, AFailedWriteOfTheMarkingMarksNothing)
{
    commissioniDaIncassare();
    uscita.dopoAnteprima = EsitoStampa::Stampato;
    const auto prima = marche();
    RichiestaStampaAgenti r = richiesta();
    r.definitiva = true;
    const int fallite = test::ogniScrittura([&] { return stampaProvvigioniBuonFine(r); },
                                            [&](const EsitoStampaAgenti& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_NE(e.statoMarcatura, 0);
                                                EXPECT_EQ(e.marcate, 0);
                                                EXPECT_EQ(marche(), prima);
                                                EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("agente")));
                                            });
    EXPECT_EQ(fallite, 5);
}

TEST_F(StampeAgenti, AFailedReadOfAnOpenItemPrintsAndMarksNothing)
{
    commissioniDaIncassare();
    uscita.dopoAnteprima = EsitoStampa::Stampato;
    const auto prima = marche();
    RichiestaStampaAgenti r = richiesta();
    r.definitiva = true;
    // The read of "ag" is the first; the open items' reads follow.
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 25 ? int(VmxIoError) : 0;
    });
    const EsitoStampaAgenti e = stampaProvvigioniBuonFine(r);
    testhooks::setHook(nullptr);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_EQ(uscita.anteprime, 0);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_EQ(marche(), prima);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("mov. contabili")));
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("2217")));
}

TEST_F(StampeAgenti, AFailedReadOfTheCommissionsPrintsNothing)
{
    commissioniDiMarzo();
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    const EsitoStampaAgenti e = stampaProvvigioni(richiesta());
    testhooks::setHook(nullptr);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_EQ(uscita.anteprime, 0);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("2216")));
}

}  // namespace
