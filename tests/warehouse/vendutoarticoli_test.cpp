// The articles sold per customer, agent, province, zone or period: net sums
// per article kept in memory, nothing written.

#include "warehouse/vendutoarticoli.h"

#include "core/archives.h"
#include "core/context.h"
#include "reports_fixture.h"

#include <QDate>
#include <QFile>

#include <random>

namespace reporttest {
namespace {

using P = VendutoPer;

class VendutoArticoli : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        contesto().sessione.mascheradata = q("__/__/2005");
        putAccount(q("00051"), q("c"), q("00001"), q("00005"), q("Rossi Mario"));
        putAccount(q("00053"), q("c"), q("00001"), q("00005"), q("Verdi Anna"));
        putAccount(q("00054"), q("ag"), q("00002"), q("00007"), q("Agente Uno"));
        articolo(1, q("A1"), [](RecMagazzino& r) { r.descrizione = q("Bullone"); });
        articolo(1, q("A2"), [](RecMagazzino& r) { r.descrizione = q("Dado"); });
        articolo(1, q("A3"), [](RecMagazzino& r) {
            r.descrizione = q("Segreto");
            r.categoria = q("**********");
        });
    }
    int n = 0;
    void movimento(const char* tipo, const char* articolo, double quantita, double valore,
                   const std::function<void(RecMovimMagazzino&)>& cambia = {}, const char* data = "20050315")
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.datamovimento = q(data);
        m.codicearticolo = q(articolo);
        m.codicecliente = q("00051");
        m.quantita = quantita;
        m.valore = valore;
        m.magazzino = q("01");
        if (cambia)
            cambia(m);
        put(q("mm"), QString::asprintf("%08d", ++n), m);
    }
    EsitoVenduto stampa(P per, const char* selezione = "Rossi Mario", const char* dal = "01/03/2005",
                        const char* al = "31/03/2005")
    {
        RichiestaVenduto r{per, q(selezione), q(dal), q(al)};
        return stampaVenduto(r, false);
    }
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.size() < 9 ? QStringList() : r.mid(5, r.size() - 9);
    }
    static QString riga(const char* codice, const char* descrizione, const char* q1, const char* v)
    {
        return sx(q(codice), 14) + sx(q(descrizione), 30) + dx(q(q1), 14) + dx(q(v), 14);
    }
};

TEST_F(VendutoArticoli, NetSumsPerArticleOfOneCustomer)
{
    movimento("sc", "A1", 5, 75);
    movimento("rc", "A1", 2, 30, [](RecMovimMagazzino& m) { m.magazzino = q("02"); });
    for (const char* t : {"ca", "sg", "ts", "tc", "rf"})
        movimento(t, "A1", 7, 70);
    movimento("sc", "A1", 9, 90, [](RecMovimMagazzino& m) { m.codicecliente = q("00053"); });  // another customer
    movimento("rc", "A2", 1, 10);                                                               // only a return
    const EsitoVenduto e = stampa(P::Cliente);
    EXPECT_EQ(e.esito, EsitoVenduto::Stampato);
    EXPECT_EQ(corpo(), (QStringList{q("A1            Bullone                                 3,00         45,00"),
                                    riga("A2", "Dado", "-1,00", "-10,00")}));
    const QStringList r = righe();
    EXPECT_EQ(r[0], QString(90, QChar(0x00AF)));
    EXPECT_EQ(r[1], q("Data: ") + oggi() + q("   VENDUTO CLIENTE: Rossi Mario                     Dalla data: 01/03/2005"));
    EXPECT_EQ(r[1].indexOf(q("01/03/2005")), 80);
    EXPECT_EQ(r[2], sx(q("Ditta Prova S.r.l."), 40) + b(26) + q("   Alla data: 31/03/2005"));
    EXPECT_EQ(r[4], q("Codice        Descrizione                         Quantità        Valore"));
    EXPECT_EQ(r[r.size() - 3], q("Totale quantità:") + dx(q("2,00"), 15));
    EXPECT_EQ(r[r.size() - 2], q("Totale valore:  ") + dx(q("35,00"), 15));
}

TEST_F(VendutoArticoli, SalesAndReturnsThatCancelPrintNothing)
{
    movimento("sc", "A1", 0.1, 0.1);
    movimento("sc", "A1", 0.2, 0.2);
    movimento("rc", "A1", 0.3, 0.3);
    movimento("sc", "A3", 4, 40);  // the excluded category: summed, never printed
    const EsitoVenduto e = stampa(P::Periodo);
    EXPECT_EQ(e.righe, 0);
    EXPECT_EQ(righe().size(), 5 + 4);
    EXPECT_EQ(righe()[6], q("Totale quantità:           0,00"));
}

TEST_F(VendutoArticoli, ProvinceZoneAndAgentFromTheMovement)
{
    auto con = [](const char* provincia, const char* zona, const char* ag1, const char* ag2) {
        return [=](RecMovimMagazzino& m) {
            m.provincia = q(provincia);
            m.zona = q(zona);
            m.codiceagente1 = q(ag1);
            m.codiceagente2 = q(ag2);
        };
    };
    movimento("sc", "A1", 1, 1, con("MI", "NORD", "00054", "00054"));
    movimento("sc", "A1", 2, 2, con("Mi", "nord", "", "00054"));
    movimento("sc", "A1", 4, 4, con("TO", "OVEST", "00099", ""));
    const struct {
        P per;
        const char* testo;
        const char* quantita;  // "" none
    } casi[] = {
        {P::Provincia, "mi", "3,00"},  {P::Provincia, "MI ", ""}, {P::Provincia, "to", "4,00"},
        {P::Zona, "NORD", "3,00"},     {P::Zona, "Nord ", ""},    {P::Agente, "Agente Uno", "3,00"},
        {P::Periodo, "", "7,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(definizioneVenduto(c.per).codice) + " " + c.testo);
        uscita.stampati.clear();
        const EsitoVenduto e = stampa(c.per, c.testo);
        ASSERT_EQ(e.esito, EsitoVenduto::Stampato);
        if (*c.quantita)
            EXPECT_EQ(corpo(), QStringList{riga("A1", "Bullone", c.quantita, c.quantita)});
        else
            EXPECT_TRUE(corpo().isEmpty());
    }
}

// A generated year against a plain tally: for each selection the sales less
// returns in the range per article, the articles that net to nothing and
// those of the excluded category left out; more than 2,000 articles, so the
// descriptions come in one pass of warehouse 01.
TEST_F(VendutoArticoli, AGeneratedYearMatchesAPlainTally)
{
    std::mt19937 caso(126);
    auto uno = [&](int n) { return int(caso() % unsigned(n)); };
    const int kArticoli = 2100;
    auto codice = [](int i) { return QStringLiteral("G%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < kArticoli; ++i)
        articolo(1, codice(i), [&](RecMagazzino& r) {
            r.descrizione = q("Articolo ") + codice(i);
            if (i % 97 == 5)
                r.categoria = q("**********");
        });
    const char* tipi[] = {"sc", "sc", "sc", "rc", "ca", "rf", "sg"};
    const char* clienti[] = {"00051", "00053"};
    const char* agenti[] = {"", "00054", "00099"};
    const char* province[] = {"MI", "mi", "TO"};
    const char* zone[] = {"NORD", "nord", "SUD"};
    std::vector<RecMovimMagazzino> movimenti;
    for (int i = 0; i < 2600; ++i) {
        RecMovimMagazzino m;
        m.tipo = q(tipi[uno(7)]);
        const QDate d = QDate(2005, 1, 1).addDays(uno(365));
        m.datamovimento = d.toString(QStringLiteral("yyyyMMdd"));
        // Every article sold at least once, then at random (some not in warehouse 01).
        m.codicearticolo = i < kArticoli ? codice(i) : codice(uno(kArticoli + 20));
        m.quantita = (uno(4000) - 500) / 100.0;
        m.valore = (uno(90000) - 10000) / 100.0;
        m.codicecliente = q(clienti[uno(2)]);
        m.codiceagente1 = q(agenti[uno(3)]);
        m.codiceagente2 = q(agenti[uno(3)]);
        m.provincia = q(province[uno(3)]);
        m.zona = q(zone[uno(3)]);
        m.magazzino = q("01");
        put(q("mm"), QString::asprintf("%08d", ++n), m);
        movimenti.push_back(m);
    }
    const struct {
        P per;
        const char* selezione;
        const char *dal, *al;
        std::function<bool(const RecMovimMagazzino&)> scelto;
    } casi[] = {
        {P::Periodo, "", "01/01/2005", "31/12/2005", [](const RecMovimMagazzino&) { return true; }},
        {P::Periodo, "", "10/03/2005", "20/04/2005", [](const RecMovimMagazzino&) { return true; }},
        {P::Agente, "Agente Uno", "01/01/2005", "31/12/2005",
         [](const RecMovimMagazzino& m) { return m.codiceagente1 == q("00054") || m.codiceagente2 == q("00054"); }},
        {P::Provincia, "mi", "01/02/2005", "30/11/2005", [](const RecMovimMagazzino& m) { return m.provincia.toUpper() == q("MI"); }},
        {P::Zona, "Nord", "01/01/2005", "31/12/2005", [](const RecMovimMagazzino& m) { return m.zona.toUpper() == q("NORD"); }},
        {P::Cliente, "Verdi Anna", "01/01/2005", "30/06/2005", [](const RecMovimMagazzino& m) { return m.codicecliente == q("00053"); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(definizioneVenduto(c.per).codice) + " " + c.dal + " " + c.al);
        const QString dal = QDate::fromString(q(c.dal), q("dd/MM/yyyy")).toString(q("yyyyMMdd")),
                      al = QDate::fromString(q(c.al), q("dd/MM/yyyy")).toString(q("yyyyMMdd"));
        std::map<QString, SommeVenduto> attese;
        for (const RecMovimMagazzino& m : movimenti) {
            if ((m.tipo != q("sc") && m.tipo != q("rc")) || m.datamovimento < dal || m.datamovimento > al || !c.scelto(m))
                continue;
            const int segno = m.tipo == q("sc") ? 1 : -1;
            attese[m.codicearticolo].quantita += Money::fromDouble(segno * m.quantita);
            attese[m.codicearticolo].valore += Money::fromDouble(segno * m.valore);
        }
        int righeAttese = 0;
        Money quantita, valore;
        for (const auto& [k, t] : attese) {
            const int i = k.mid(1).toInt();
            if ((t.quantita.isZero() && t.valore.isZero()) || (i < kArticoli && i % 97 == 5))
                continue;
            ++righeAttese;
            quantita += t.quantita;
            valore += t.valore;
        }
        ASSERT_GT(righeAttese, 100);
        uscita.stampati.clear();
        const EsitoVenduto e = stampa(c.per, c.selezione, c.dal, c.al);
        ASSERT_EQ(e.esito, EsitoVenduto::Stampato);
        EXPECT_EQ(e.righe, righeAttese);
        EXPECT_EQ(e.quantita, quantita);
        EXPECT_EQ(e.valore, valore);
    }
}

TEST_F(VendutoArticoli, HeaderColumnsOfEachWindow)
{
    const struct {
        P per;
        int colonna;  // where the dates start, from 1
    } casi[] = {{P::Cliente, 81}, {P::Agente, 77}, {P::Provincia, 79}, {P::Zona, 78}, {P::Periodo, 81}};
    for (const auto& c : casi) {
        const QStringList h = intestazioneVenduto(c.per, q("15/03/2005"), q("X"), q("01/03/2005"), q("31/03/2005"),
                                                  q("Ditta"));
        EXPECT_EQ(h[0].indexOf(q("01/03/2005")) + 1, c.colonna) << definizioneVenduto(c.per).codice;
        EXPECT_EQ(h[1].indexOf(q("31/03/2005")) + 1, c.colonna) << definizioneVenduto(c.per).codice;
    }
    // A long name is cut to its width, the dates stay in their columns.
    const QStringList h = intestazioneVenduto(P::Provincia, q("15/03/2005"), QString(40, u'x'), q("01/03/2005"),
                                              q("31/03/2005"), QString(50, u'y'));
    EXPECT_EQ(h[0].indexOf(q("01/03/2005")) + 1, 79);
    EXPECT_EQ(h[1].indexOf(q("31/03/2005")) + 1, 79);
}

TEST_F(VendutoArticoli, DatesAndSelection)
{
    movimento("sc", "A1", 1, 1, {}, "20050315");
    movimento("sc", "A1", 2, 2, {}, "20050316");
    const char* maschera = "__/__/2005";
    const struct {
        const char *dal, *al;
        EsitoVenduto::Esito esito;
        const char* quantita;
    } casi[] = {
        {maschera, maschera, EsitoVenduto::Stampato, "1,00"},       // today: 15/03/2005
        {"16/03/2005", "", EsitoVenduto::Stampato, "2,00"},
        {"16/03/2005", "__/__/____", EsitoVenduto::Stampato, "2,00"},
        {"", "31/03/2005", EsitoVenduto::DataDal, ""},
        {"01/03/2004", "31/03/2005", EsitoVenduto::DataDal, ""},
        {"01/03/2005", "01/01/2006", EsitoVenduto::DataAl, ""},
        {"31/03/2005", "01/03/2005", EsitoVenduto::Stampato, ""},  // after: no line
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.dal) + " / " + c.al);
        uscita.stampati.clear();
        fake->clear();
        const EsitoVenduto e = stampa(P::Periodo, "", c.dal, c.al);
        EXPECT_EQ(e.esito, c.esito);
        if (c.esito != EsitoVenduto::Stampato) {
            EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
            EXPECT_TRUE(uscita.stampati.empty());
        } else if (*c.quantita) {
            EXPECT_EQ(corpo(), QStringList{riga("A1", "Bullone", c.quantita, c.quantita)});
        } else {
            EXPECT_TRUE(corpo().isEmpty());
        }
    }
    for (P per : {P::Cliente, P::Agente, P::Provincia, P::Zona}) {
        fake->clear();
        EXPECT_EQ(stampa(per, "").esito, EsitoVenduto::SelezioneVuota);
        EXPECT_EQ(fake->beeps(), 1);
    }
    fake->clear();
    EXPECT_EQ(stampa(P::Agente, "Rossi Mario").esito, EsitoVenduto::NonTrovato);
    EXPECT_EQ(stampa(P::Cliente, "Nessuno").esito, EsitoVenduto::NonTrovato);
    EXPECT_EQ(fake->beeps(), 2);
}

TEST_F(VendutoArticoli, PagesArchiveUnchangedAndLire)
{
    contesto().stampa.righepagina = 65;
    for (int i = 0; i < 62; ++i) {
        articolo(1, QString::asprintf("B%02d", i));
        movimento("sc", QString::asprintf("B%02d", i).toLatin1().constData(), 1, 1);
    }
    const auto prima = all<RecMagazzino>(q("ma"));
    stampa(P::Periodo);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), 5 + 61 + 1);
    const auto dopo = all<RecMagazzino>(q("ma"));
    ASSERT_EQ(dopo.size(), prima.size());
    for (size_t i = 0; i < dopo.size(); ++i) {
        EXPECT_EQ(dopo[i].second.vendutoquantita, prima[i].second.vendutoquantita);
        EXPECT_EQ(dopo[i].second.vendutovalore, prima[i].second.vendutovalore);
    }

    contesto().sessione.edizione = Edition::Lire;
    uscita.stampati.clear();
    movimento("sc", "A2", 1.25, 1500, [](RecMovimMagazzino& m) { m.codicecliente = q("00053"); });
    movimento("sc", "A2", 1.25, 0, [](RecMovimMagazzino& m) { m.codicecliente = q("00053"); });
    stampa(P::Cliente, "Verdi Anna");
    EXPECT_EQ(corpo(), QStringList{riga("A2", "Dado", "2,50", "1.500")});
    const QStringList r = righe();
    EXPECT_EQ(r[r.size() - 3], q("Totale quantità:") + dx(q("2,50"), 15));
    EXPECT_EQ(r[r.size() - 2], q("Totale valore:  ") + dx(q("1.500"), 15));
}

TEST_F(VendutoArticoli, AFailedReadPrintsNothing)
{
    for (int i = 0; i < 5; ++i)
        movimento("sc", "A1", 1, 1);
    for (int quale : {1, 2}) {
        fake->clear();
        uscita = test::UscitaProva();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == quale + 1 ? int(VmxIoError) : 0;
        });
        const EsitoVenduto e = stampa(P::Periodo);
        testhooks::setHook(nullptr);
        EXPECT_EQ(e.esito, EsitoVenduto::LetturaFallita) << quale;
        EXPECT_TRUE(uscita.stampati.empty());
        EXPECT_TRUE(uscita.mostrati.empty());
        EXPECT_TRUE(bookstest::shown(*fake, q("1831")) || bookstest::shown(*fake, q("1832"))) << quale;
    }
}

// The other workstation's side: the articles sold to "Verdi Anna" in March,
// summed while the parent prints Rossi Mario's. 0 when its sums are its own.
// Arguments: data folder.
int vendutoNelFiglio(const enginetest::Args& a)
{
    return bookstest::altraPostazione(a, [] {
        const Contesto& c = contesto();
        VmxHandle mm = 0;
        if (VmxOpen(nomeArchivio(c.sessione.cartelladati, q("mm"), c.sessione.annolavoro, c.sessione.codiceazienda), 0,
                    3, mm, passwordArchivi()) != VmxOk)
            return 3;
        std::map<QString, SommeVenduto> somme;
        const int s = sommeVenduto(mm, VendutoPer::Cliente, q("00053"), q("Verdi Anna"), q("20050301"), q("20050331"), somme);
        VmxClose(mm);
        if (s != VmxNotFound)
            return 4;
        const bool proprie = somme.size() == 1 && somme.count(q("A2")) &&
                             somme.at(q("A2")).quantita == Money::fromUnits(9) &&
                             somme.at(q("A2")).valore == Money::fromUnits(90);
        return proprie ? 0 : 1;
    });
}
const enginetest::ChildRole vendutoFiglio("vendutoaltrapostazione", vendutoNelFiglio);

TEST_F(VendutoArticoli, TwoWorkstationsAtOnceEachGetTheirOwnFigures)
{
    movimento("sc", "A1", 5, 75);
    movimento("sc", "A2", 9, 90, [](RecMovimMagazzino& m) { m.codicecliente = q("00053"); });
    const auto prima = all<RecMagazzino>(q("ma"));
    const Contesto& c = contesto();
    const QString fileMa =
        vmxFileName(nomeArchivio(c.sessione.cartelladati, q("ma"), c.sessione.annolavoro, c.sessione.codiceazienda));
    const auto contenuto = [&fileMa] {
        QFile f(fileMa);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray byte = contenuto();
    ASSERT_FALSE(byte.isEmpty());
    enginetest::Child altra("vendutoaltrapostazione", {contesto().sessione.cartelladati.toStdString()});
    ASSERT_EQ(altra.readLine(), "pronto");
    altra.writeLine("via");
    const EsitoVenduto e = stampa(P::Cliente);
    const std::string esito = altra.readLine();
    EXPECT_EQ(esito.substr(esito.find(' ') + 1), "0") << esito;
    EXPECT_EQ(altra.wait(), 0);
    EXPECT_EQ(e.esito, EsitoVenduto::Stampato);
    EXPECT_EQ(corpo(), (QStringList{riga("A1", "Bullone", "5,00", "75,00")}));
    // Nothing written: the article archive byte for byte, and its sum fields.
    EXPECT_EQ(contenuto(), byte);
    const auto dopo = all<RecMagazzino>(q("ma"));
    ASSERT_EQ(dopo.size(), prima.size());
    for (std::size_t i = 0; i < dopo.size(); ++i) {
        EXPECT_EQ(dopo[i].second.vendutoquantita, prima[i].second.vendutoquantita);
        EXPECT_EQ(dopo[i].second.vendutovalore, prima[i].second.vendutovalore);
    }
}

}  // namespace
}  // namespace reporttest
