// The price-list prints: the stored list and the list through the price rule.

#include "warehouse/reports/listino.h"

#include "reports_fixture.h"

namespace reporttest {
namespace {

const QString kRegola65 = QString(65, QChar(0x00AF));
const QString kColonne = QStringLiteral("Codice        Descrizione                            Prezzo");

class Listino : public Liste {
protected:
    EsitoListino stampa(const RichiestaListino& r, bool anteprima = false) { return stampaListinoInUso(r, anteprima); }
    void prezzo(int magazzino, const char* codice, const char* descrizione, int n, double valore,
                const char* categoria = "")
    {
        articolo(magazzino, q(codice), [=](RecMagazzino& a) {
            a.descrizione = q(descrizione);
            a.listino[size_t(n)] = valore;
            a.categoria = q(categoria);
        });
    }
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.mid(5, r.size() - 6);
    }
    static QString riga(const char* codice, const char* descrizione, const char* prezzo)
    {
        return sx(q(codice), 14) + sx(q(descrizione), 31) + dx(q(prezzo), 14);
    }
};

TEST_F(Listino, StoredListOfACategory)
{
    prezzo(1, "A1", "Bullone", 3, 1234.5, "viti");
    prezzo(2, "A1", "Bullone", 3, 999, "VITI");  // another warehouse: never printed
    prezzo(3, "A1", "Bullone", 3, 999, "VITI");
    prezzo(1, "A2", "Dado", 3, 0, "Viti");
    prezzo(1, "A3", "Rondella", 3, 5, "VITI ");  // a trailing blank: another category
    prezzo(1, "A4", "Vite", 2, 5, "BULLONI");
    RichiestaListino r;
    r.listino = 3;
    r.selezione.categoria = q("VITI");
    const EsitoListino e = stampa(r);
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    const QStringList l = righe();
    ASSERT_EQ(l.size(), 5 + 2 + 1);
    EXPECT_EQ(l[0], kRegola65);
    EXPECT_EQ(l[1], q("Data: ") + oggi() + q("        LISTINO PREZZI3  VITI  "));
    EXPECT_EQ(l[2], q("Ditta Prova S.r.l."));
    EXPECT_EQ(l[3], kRegola65);
    EXPECT_EQ(l[4], kColonne);
    EXPECT_EQ(l[5], q("A1            Bullone                              1.234,50"));
    EXPECT_EQ(l[5].size(), 59);
    EXPECT_EQ(l[6], riga("A2", "Dado", "0,00"));
    EXPECT_EQ(l[7], kRegola65);
}

TEST_F(Listino, TheExcludedCategoryIsNeverPrinted)
{
    prezzo(1, "A1", "Bullone", 1, 10, "**********");
    prezzo(1, "A2", "Dado", 1, 20);
    RichiestaListino r;
    stampa(r);
    EXPECT_EQ(corpo(), QStringList{riga("A2", "Dado", "20,00")});
    uscita.stampati.clear();
    r.selezione.categoria = q("**********");
    stampa(r);
    EXPECT_EQ(corpo(), QStringList());
    EXPECT_EQ(righe().size(), 6);
}

TEST_F(Listino, DescriptionsAndOrder)
{
    articolo(1, q("B"), [](RecMagazzino& a) {
        a.descrizione = q("Zeta");
        a.descrizionealt1 = q("Alternativa B");
        a.listino[1] = 1;
    });
    articolo(1, q("C"), [](RecMagazzino& a) {
        a.descrizione = q("Alfa");
        a.descrizionealt2 = q("Seconda C");
        a.listino[1] = 2;
    });
    articolo(1, q("A"), [](RecMagazzino& a) {
        a.descrizione = q("Alfa");
        a.listino[1] = 3;
    });
    articolo(2, q("0"), [](RecMagazzino& a) { a.descrizione = q("Aaa"); });  // warehouse 02
    const struct {
        DescrizioneListino d;
        bool perDescrizione;
        QStringList righe;
    } casi[] = {
        {DescrizioneListino::Principale, false, {riga("A", "Alfa", "3,00"), riga("B", "Zeta", "1,00"), riga("C", "Alfa", "2,00")}},
        // Equal descriptions in code order.
        {DescrizioneListino::Principale, true, {riga("A", "Alfa", "3,00"), riga("C", "Alfa", "2,00"), riga("B", "Zeta", "1,00")}},
        {DescrizioneListino::Alternativa1, false, {riga("A", "", "3,00"), riga("B", "Alternativa B", "1,00"), riga("C", "", "2,00")}},
        {DescrizioneListino::Alternativa2, false, {riga("A", "", "3,00"), riga("B", "", "1,00"), riga("C", "Seconda C", "2,00")}},
    };
    for (const auto& c : casi) {
        uscita.stampati.clear();
        RichiestaListino r;
        r.descrizione = c.d;
        r.perDescrizione = c.perDescrizione;
        stampa(r);
        EXPECT_EQ(corpo(), c.righe) << int(c.d) << c.perDescrizione;
    }
    // An empty alternative description: 31 blanks.
    EXPECT_EQ(riga("A", "", "3,00").mid(14, 31), b(31));
}

TEST_F(Listino, ComputedListUnderItsHeading)
{
    prezzo(1, "A1", "Bullone", 2, 1.13);
    prezzo(1, "A2", "Dado", 2, 2.30);
    prezzo(2, "A2", "Dado", 2, 7);
    const auto prima = all<RecMagazzino>(q("ma"));
    const struct {
        const char* intestazione;
        int spazi;
    } titoli[] = {{"ABCDE", 5 + 12}, {"ABCDEFG", 5 + 12}, {"", 5 + 15}, {"123456789012345678901234567890", 5},
                  {"ABCD", 5 + 13}, {"ABC", 5 + 14}};
    for (const auto& t : titoli) {
        uscita.stampati.clear();
        RichiestaListino r;
        r.listino = 2;
        r.calcolato = true;
        r.intestazione = q(t.intestazione);
        r.parametri.percentuali = {10, 0, 0};
        r.parametri.arrotondamento = Arrotondamento::Cinquecent;
        stampa(r);
        const QStringList l = righe();
        ASSERT_EQ(l.size(), 5 + 2 + 1);
        EXPECT_EQ(l[1], q("Data: ") + oggi() + b(t.spazi) + q(t.intestazione)) << t.intestazione;
        // 1,13 + 10% = 1,243 -> 1,25; 2,30 + 10% = 2,53 -> 2,55
        EXPECT_EQ(l[5], riga("A1", "Bullone", "1,25"));
        EXPECT_EQ(l[6], riga("A2", "Dado", "2,55"));
    }
    const auto dopo = all<RecMagazzino>(q("ma"));
    ASSERT_EQ(dopo.size(), prima.size());
    for (size_t i = 0; i < dopo.size(); ++i) {
        EXPECT_EQ(dopo[i].first, prima[i].first);
        EXPECT_EQ(dopo[i].second.listino, prima[i].second.listino);
    }
}

TEST_F(Listino, PagesOfRighePaginaLessFour)
{
    contesto().stampa.righepagina = 7;
    for (const char* c : {"A", "B", "C"})
        prezzo(1, c, "X", 1, 1);
    RichiestaListino r;
    stampa(r);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].size(), 5 + 3 + 1);
    EXPECT_EQ(p[0][7], riga("C", "X", "1,00"));
    EXPECT_EQ(p[0][8], kRegola65);
    EXPECT_EQ(p[1], p[0].mid(0, 5) + QStringList{kRegola65});

    // Nothing selected: the header and the closing rule.
    uscita.stampati.clear();
    r.selezione.campolibero1 = q("nessuno");
    stampa(r);
    ASSERT_EQ(pagine().size(), 1u);
    ASSERT_EQ(pagine()[0].size(), 6);
    EXPECT_EQ(pagine()[0][4], kColonne);
    EXPECT_EQ(pagine()[0][5], kRegola65);
}

TEST_F(Listino, LireEditionAndWidePrices)
{
    prezzo(1, "A1", "Bullone", 1, 1500);
    prezzo(1, "A2", "Dado", 1, 1234567890.5);
    contesto().sessione.edizione = Edition::Lire;
    RichiestaListino r;
    stampa(r);
    EXPECT_EQ(corpo(), (QStringList{riga("A1", "Bullone", "1.500,00"), sx(q("A2"), 14) + sx(q("Dado"), 31) + q("1.234.567.890,50")}));
}

TEST_F(Listino, AFailedReadPrintsNothing)
{
    for (int i = 0; i < 5; ++i)
        prezzo(1, QString::asprintf("C%02d", i).toLatin1().constData(), "X", 1, 1);
    for (bool anteprima : {false, true})
        for (int n : {1, 3}) {
            SCOPED_TRACE(n);
            fake->clear();
            uscita = test::UscitaProva();
            int letture = 0;
            testhooks::setHook([&](testhooks::Point p, int) {
                return p == testhooks::Point::Read && ++letture == n ? int(VmxIoError) : 0;
            });
            RichiestaListino r;
            r.perDescrizione = n == 3;
            const EsitoListino e = stampa(r, anteprima);
            testhooks::setHook(nullptr);
            EXPECT_TRUE(e.letturaFallita);
            EXPECT_EQ(e.esito, EsitoStampa::Fallito);
            EXPECT_TRUE(uscita.stampati.empty());
            EXPECT_TRUE(uscita.mostrati.empty());
            EXPECT_TRUE(uscita.pdf.empty());
            EXPECT_TRUE(bookstest::shown(*fake, q("lettura dati")));
            EXPECT_TRUE(bookstest::shown(*fake, q("1825")));
        }
}

}  // namespace
}  // namespace reporttest
