// The sold and bought statistics by article and by party: the movements of a
// date range with their totals.

#include "warehouse/statistichemovimenti.h"

#include "core/archives.h"
#include "core/context.h"
#include "reports_fixture.h"

namespace reporttest {
namespace {

using S = StatisticaMovimenti;

const QString kRegola95 = QString(95, QChar(0x00AF));
const QString kRegola83 = QString(83, QChar(0x00AF));

class VendutoAcquistato : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        contesto().sessione.mascheradata = q("__/__/2005");
        RecPianoConti c;
        putAccount(q("00051"), q("c"), q("00001"), q("00005"), q("Rossi Mario"));
        putAccount(q("00052"), q("f"), q("00002"), q("00006"), q("Bianchi Forniture"));
        for (const char* k : {"00051", "00052"}) {
            RecPianoConti a = account(q(k));
            a.citta = q(k) == q("00051") ? q("Milano") : q("Torino");
            ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q(k), a, VmxWrite), VmxOk);
        }
        articolo(1, q("A1"), [](RecMagazzino& r) { r.descrizione = q("Bullone"); });
        articolo(2, q("A1"), [](RecMagazzino& r) { r.descrizione = q("Bullone del 2"); });
        articolo(1, q("A2"), [](RecMagazzino& r) { r.descrizione = q("Dado"); });
    }
    void movimento(const char* chiave, const char* tipo, const char* data, const char* articolo, const char* conto,
                   double quantita, double valore, const char* magazzino = "01")
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.datamovimento = q(data);
        m.codicearticolo = q(articolo);
        m.codicecliente = q(conto);
        m.quantita = quantita;
        m.valore = valore;
        m.magazzino = q(magazzino);
        put(q("mm"), q(chiave), m);
    }
    EsitoMovimenti stampa(S s, const char* selezione, const char* dal = "01/03/2005", const char* al = "31/03/2005")
    {
        RichiestaMovimenti r;
        r.statistica = s;
        r.selezione = q(selezione);
        r.dal = q(dal);
        r.al = q(al);
        return stampaMovimenti(r, false);
    }
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.size() < 9 ? QStringList() : r.mid(5, r.size() - 9);
    }
    static QString rigaArticolo(const char* data, const char* nome, const char* citta, const char* q1, const char* v)
    {
        return q(data) + b(1) + sx(q(nome), 31) + b(1) + sx(q(citta), 25) + dx(q(q1), 13) + dx(q(v), 13);
    }
    static QString rigaParte(const char* data, const char* codice, const char* descrizione, const char* q1, const char* v)
    {
        return q(data) + b(1) + sx(q(codice), 14) + sx(q(descrizione), 30) + dx(q(q1), 14) + dx(q(v), 14);
    }
};

TEST_F(VendutoAcquistato, SoldPerArticle)
{
    movimento("00000001", "rc", "20050315", "A1", "00051", 2, 30);
    movimento("00000002", "sc", "20050310", "A1", "00051", 5, 75, "02");
    movimento("00000003", "ca", "20050311", "A1", "00052", 9, 90);
    for (const char* t : {"sg", "tc", "ts", "cp"})
        movimento(QString::asprintf("0000001%d", int(t[0])).left(8).toLatin1().constData(), t, "20050312", "A1", "00051", 1, 1);
    movimento("00000004", "sc", "20050310", "A2", "00051", 1, 1);  // another article
    const EsitoMovimenti e = stampa(S::VendutoArticolo, "A1");
    EXPECT_EQ(e.esito, EsitoMovimenti::Stampato);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 5 + 2 + 4);
    EXPECT_EQ(r[0], kRegola95);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + b(18) + q("VENDUTO: A1 Bullone"));
    EXPECT_EQ(r[4], q("Data       Cliente                         Città                         Quantità       Valore"));
    EXPECT_EQ(r[5], rigaArticolo("10/03/2005", "Rossi Mario", "Milano", "5,00", "75,00"));
    EXPECT_EQ(r[6], q("15/03/2005 Rossi Mario                     Milano                           -2,00       -30,00"));
    EXPECT_EQ(r[6].size(), 94);
    EXPECT_EQ(r[7], kRegola95);
    EXPECT_EQ(r[8], q("Totale quantità:           3,00"));
    EXPECT_EQ(r[9], q("Totale valore:  ") + dx(q("45,00"), 15));
    EXPECT_EQ(r[10], kRegola95);

    // Bought: "ca" counted, "rf" negated, "sc" and "rc" never.
    uscita.stampati.clear();
    movimento("00000005", "rf", "20050320", "A1", "00052", 1, 10);
    stampa(S::AcquistatoArticolo, "A1");
    EXPECT_EQ(corpo(), (QStringList{rigaArticolo("11/03/2005", "Bianchi Forniture", "Torino", "9,00", "90,00"),
                                    rigaArticolo("20/03/2005", "Bianchi Forniture", "Torino", "-1,00", "-10,00")}));
    EXPECT_EQ(righe()[1], q("Data: ") + oggi() + b(18) + q("ACQUISTATO: A1 Bullone"));
}

TEST_F(VendutoAcquistato, SoldPerCustomerAndBoughtPerSupplier)
{
    movimento("00000001", "sc", "20050315", "A1", "00051", 5, 1234.5);
    movimento("00000002", "sc", "20050315", "A2", "00052", 5, 1);  // another account
    movimento("00000003", "ca", "20050316", "A2", "00052", 3, 6);
    stampa(S::VendutoCliente, "Rossi Mario");
    EXPECT_EQ(corpo(), QStringList{q("15/03/2005 A1            Bullone                                 5,00      1.234,50")});
    EXPECT_EQ(righe()[0], kRegola83);
    EXPECT_EQ(righe()[1], q("Data: ") + oggi() + b(13) + q("VENDUTO CLIENTE: Rossi Mario"));
    uscita.stampati.clear();
    stampa(S::AcquistatoFornitore, "Bianchi Forniture");
    EXPECT_EQ(corpo(), QStringList{rigaParte("16/03/2005", "A2", "Dado", "3,00", "6,00")});
    EXPECT_EQ(righe()[1], q("Data: ") + oggi() + b(8) + q("ACQUISTATO FORNITORE: Bianchi Forniture"));
    // The row of the most-used list: the name padded to 40 and the key.
    uscita.stampati.clear();
    stampa(S::VendutoCliente, (sx(q("Rossi Mario"), 40) + q("00051")).toLatin1().constData());
    EXPECT_EQ(corpo().size(), 1);
}

TEST_F(VendutoAcquistato, UnknownOrOtherKindBeepsAndPrintsNothing)
{
    const struct {
        S s;
        const char* selezione;
    } casi[] = {{S::VendutoArticolo, "ZZ"}, {S::VendutoCliente, "Bianchi Forniture"},
                {S::AcquistatoFornitore, "Rossi Mario"}, {S::VendutoCliente, "Nessuno"}};
    for (const auto& c : casi) {
        fake->clear();
        const EsitoMovimenti e = stampa(c.s, c.selezione);
        EXPECT_EQ(e.esito, EsitoMovimenti::NonTrovato) << c.selezione;
        EXPECT_EQ(fake->beeps(), 1) << c.selezione;
        EXPECT_TRUE(uscita.stampati.empty());
    }
    fake->clear();
    EXPECT_EQ(stampa(S::VendutoArticolo, "").esito, EsitoMovimenti::SelezioneVuota);
    EXPECT_EQ(fake->beeps(), 1);
    // No archive left open: "ma" and "mm" can be removed.
    const Sessione& s = contesto().sessione;
    EXPECT_EQ(VmxKill(nomeArchivio(s.cartelladati, q("ma"), s.annolavoro, s.codiceazienda)), VmxOk);
    EXPECT_EQ(VmxKill(nomeArchivio(s.cartelladati, q("mm"), s.annolavoro, s.codiceazienda)), VmxOk);
}

TEST_F(VendutoAcquistato, DateLimitsAndOrder)
{
    movimento("00000009", "sc", "20050301", "A1", "00051", 1, 1);
    movimento("00000003", "sc", "20050331", "A1", "00051", 2, 2);
    movimento("00000001", "sc", "20050331", "A1", "00051", 3, 3);
    movimento("00000002", "sc", "20050401", "A1", "00051", 4, 4);
    movimento("00000004", "sc", "20050228", "A1", "00051", 5, 5);
    stampa(S::VendutoArticolo, "A1");
    EXPECT_EQ(corpo(), (QStringList{rigaArticolo("01/03/2005", "Rossi Mario", "Milano", "1,00", "1,00"),
                                    rigaArticolo("31/03/2005", "Rossi Mario", "Milano", "3,00", "3,00"),
                                    rigaArticolo("31/03/2005", "Rossi Mario", "Milano", "2,00", "2,00")}));
    // A to-date before the from-date: no lines.
    uscita.stampati.clear();
    stampa(S::VendutoArticolo, "A1", "31/03/2005", "01/03/2005");
    EXPECT_EQ(righe().size(), 5 + 4);
    EXPECT_EQ(righe()[6], q("Totale quantità:           0,00"));
    EXPECT_EQ(righe()[7], q("Totale valore:             0,00"));
}

TEST_F(VendutoAcquistato, DatesAsEachWindowTakesThem)
{
    movimento("00000001", "sc", "20050315", "A1", "00051", 1, 1);
    movimento("00000002", "ca", "20050315", "A1", "00052", 1, 1);
    movimento("00000003", "sc", "20050316", "A1", "00051", 1, 1);
    movimento("00000004", "ca", "20050316", "A1", "00052", 1, 1);
    const char* maschera = "__/__/2005";
    const struct {
        S s;
        const char *dal, *al;
        EsitoMovimenti::Esito esito;
        int righe;  // dataoggi is 15/03/2005
    } casi[] = {
        {S::VendutoArticolo, maschera, maschera, EsitoMovimenti::Stampato, 1},
        {S::VendutoCliente, "", "__/__/____", EsitoMovimenti::Stampato, 1},
        {S::AcquistatoArticolo, "", "", EsitoMovimenti::Stampato, 1},
        {S::AcquistatoFornitore, maschera, "", EsitoMovimenti::Stampato, 1},
        {S::VendutoArticolo, "15/03/2005", "", EsitoMovimenti::Stampato, 1},
        {S::VendutoArticolo, "15/03/2005", "16/03/2005", EsitoMovimenti::Stampato, 2},
        {S::VendutoArticolo, "15/03/2004", "", EsitoMovimenti::DataDal, 0},
        {S::VendutoCliente, "15/03/2005", "01/01/2006", EsitoMovimenti::DataAl, 0},
        {S::AcquistatoArticolo, "__/__/____", "", EsitoMovimenti::DataDal, 0},
        {S::AcquistatoArticolo, "15/03/2005", "__/__/____", EsitoMovimenti::DataAl, 0},
        {S::AcquistatoFornitore, "", "", EsitoMovimenti::DataDal, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(definizioneMovimenti(c.s).codice) + " " + c.dal + " / " + c.al);
        fake->clear();
        uscita.stampati.clear();
        const bool articolo = definizioneMovimenti(c.s).perArticolo;
        const bool vendita = c.s == S::VendutoArticolo || c.s == S::VendutoCliente;
        const char* selezione = articolo ? "A1" : vendita ? "Rossi Mario" : "Bianchi Forniture";
        const EsitoMovimenti e = stampa(c.s, selezione, c.dal, c.al);
        EXPECT_EQ(e.esito, c.esito);
        EXPECT_EQ(e.righe, c.righe);
        if (c.esito == EsitoMovimenti::Stampato) {
            EXPECT_TRUE(fake->messages().empty());
        } else {
            EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
            EXPECT_TRUE(uscita.stampati.empty());
        }
    }
}

TEST_F(VendutoAcquistato, PagesOfSixtyLines)
{
    contesto().stampa.righepagina = 60;
    for (int i = 0; i < 60; ++i)
        movimento(QString::asprintf("%08d", i + 1).toLatin1().constData(), "sc", "20050310", "A1", "00051", 1, 1);
    stampa(S::VendutoArticolo, "A1");
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), 5 + 56 + 1);
    EXPECT_EQ(p[0][61], kRegola95);
    EXPECT_EQ(p[1].mid(0, 5), p[0].mid(0, 5));
    EXPECT_EQ(p[1].size(), 5 + 4 + 4);
}

TEST_F(VendutoAcquistato, MissingAccountOrArticleAndLire)
{
    movimento("00000001", "sc", "20050315", "A1", "00099", 1.25, 0);   // account deleted
    movimento("00000002", "sc", "20050316", "A1", "00051", 1.25, 1500);
    EsitoMovimenti e = stampa(S::VendutoArticolo, "A1");
    EXPECT_EQ(e.righe, 2);
    EXPECT_EQ(e.senzaNome, 1);
    EXPECT_EQ(corpo()[0], rigaArticolo("15/03/2005", "", "", "1,25", "0,00"));

    movimento("00000003", "sc", "20050317", "ZZ", "00051", 1, 1);  // article deleted
    uscita.stampati.clear();
    e = stampa(S::VendutoCliente, "Rossi Mario");
    EXPECT_EQ(e.senzaNome, 1);
    EXPECT_EQ(corpo().last(), rigaParte("17/03/2005", "ZZ", "", "1,00", "1,00"));

    contesto().sessione.edizione = Edition::Lire;
    uscita.stampati.clear();
    stampa(S::VendutoArticolo, "A1");
    EXPECT_EQ(corpo(), (QStringList{rigaArticolo("15/03/2005", "", "", "1,25", ""),
                                    rigaArticolo("16/03/2005", "Rossi Mario", "Milano", "1,25", "1.500")}));
    const QStringList r = righe();
    EXPECT_EQ(r[r.size() - 3], q("Totale quantità:") + dx(q("2,50"), 15));
    EXPECT_EQ(r[r.size() - 2], q("Totale valore:  ") + dx(q("1.500"), 15));
}

// By key or in one pass, the same names: warehouse 01's record of each code
// asked, at its place, none for a code warehouse 01 lacks.
TEST_F(VendutoAcquistato, ArticleNamesAreTheSameByKeyAndInOnePass)
{
    articolo(1, q("A10"), [](RecMagazzino& r) {
        r.descrizione = q("Escluso");
        r.categoria = q("**********");
    });
    articolo(2, q("B1"), [](RecMagazzino& r) { r.descrizione = q("Solo nel 2"); });
    articolo(1, q("B1 X"), [](RecMagazzino& r) { r.descrizione = q("Con spazio"); });
    const std::vector<QString> codici{q("A1"), q("A10"), q("B1"), q("A2"), q("ZZ"), q("B1 X"), q("A")};
    ArchivioAperto ma;
    ASSERT_EQ(apriAnnoCorrente(ma, kArchivioMa, 26), VmxOk);
    for (const size_t perChiave : {size_t(100), size_t(1)}) {
        SCOPED_TRACE(perChiave);
        std::vector<NomeArticolo> nomi;
        ASSERT_EQ(nomiArticoli(ma.h, codici, nomi, perChiave), VmxNotFound);
        ASSERT_EQ(nomi.size(), codici.size());
        const struct {
            bool trovato;
            const char* descrizione;
            bool esclusa;
        } attesi[] = {{true, "Bullone", false}, {true, "Escluso", true},    {false, "", false}, {true, "Dado", false},
                      {false, "", false},       {true, "Con spazio", false}, {false, "", false}};
        for (size_t i = 0; i < codici.size(); ++i) {
            SCOPED_TRACE(codici[i].toStdString());
            EXPECT_EQ(nomi[i].trovato, attesi[i].trovato);
            EXPECT_EQ(nomi[i].descrizione, q(attesi[i].descrizione));
            EXPECT_EQ(nomi[i].esclusa, attesi[i].esclusa);
            if (attesi[i].trovato) {
                EXPECT_EQ(nomi[i].codice, codici[i]);
            }
        }
    }
}

TEST_F(VendutoAcquistato, AFailedReadPrintsNothing)
{
    for (int i = 0; i < 5; ++i)
        movimento(QString::asprintf("%08d", i + 1).toLatin1().constData(), "sc", "20050310", "A1", "00051", 1, 1);
    for (bool anteprima : {false, true}) {
        fake->clear();
        uscita = test::UscitaProva();
        int letture = 0;
        // The article's find, then the bulk read of the movements.
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 3 ? int(VmxIoError) : 0;
        });
        RichiestaMovimenti r{S::VendutoArticolo, q("A1"), q("01/03/2005"), q("31/03/2005")};
        const EsitoMovimenti e = stampaMovimenti(r, anteprima);
        testhooks::setHook(nullptr);
        EXPECT_EQ(e.esito, EsitoMovimenti::LetturaFallita);
        EXPECT_TRUE(uscita.stampati.empty());
        EXPECT_TRUE(uscita.mostrati.empty());
        EXPECT_TRUE(uscita.pdf.empty());
        EXPECT_TRUE(bookstest::shown(*fake, q("1829")) || bookstest::shown(*fake, q("1830")));
    }
}

}  // namespace
}  // namespace reporttest
