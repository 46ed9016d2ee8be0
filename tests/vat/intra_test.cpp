#include "vat/intra.h"

#include "core/engine/testhooks.h"
#include "vat/registers_fixture.h"

namespace vattest {
namespace {

using bookstest::shown;

const QString kRegola = QString(92, QChar(0x00AF));

class Intra : public Registri {
protected:
    void SetUp() override
    {
        Registri::SetUp();
        anagrafica(QStringLiteral("00080"), QStringLiteral("f"), QStringLiteral("Lieferant GmbH"),
                   QStringLiteral("Hauptstrasse 5"), QStringLiteral("Berlin"), {}, QStringLiteral("Abteilung Verkauf"),
                   QStringLiteral("DE123456789"));
        anagrafica(QStringLiteral("00081"), QStringLiteral("c"), QStringLiteral("Client SARL"),
                   QStringLiteral("Rue de Paris 9"), QStringLiteral("Lyon"), {}, {}, QStringLiteral("FR99123456789"));
    }

    EsitoIntra stampa(int mese, const QString& acquisti, const QString& vendite, int righePagina = 65,
                      bool lire = false, bool anteprima = false)
    {
        RichiestaIntra r;
        r.mese = mese;
        r.codiceAcquisti = acquisti;
        r.codiceVendite = vendite;
        r.nomeAzienda = QStringLiteral("Dichiarante S.p.A.");
        r.dataStampa = QStringLiteral("15/04/2002");
        r.nomeMese = nomeMese(mese);
        r.righePagina = righePagina;
        r.lire = lire;
        r.anteprima = anteprima;
        const VmxHandle ia = bookstest::openArchive(QStringLiteral("ia"));
        const VmxHandle iv = bookstest::openArchive(QStringLiteral("iv"));
        const EsitoIntra e = stampaIntra(r, ia, iv, contesto().archivi.archivio[kArchivioPc], superficie);
        VmxClose(ia);
        VmxClose(iv);
        return e;
    }

    static QStringList testa(const QString& mese)
    {
        return {kRegola,
                QStringLiteral("Data: 15/04/2002") + b(13) + QStringLiteral("RIEPILOGO DATI MODELLO INTRA  Mese: ") + mese,
                QStringLiteral("Dichiarante S.p.A."), kRegola};
    }
    static QStringList fornitore(const char* importo)
    {
        return {QStringLiteral("Lieferant GmbH                 Abteilung Verkauf"),
                sx("Hauptstrasse 5", 31) + sx("Berlin", 31) + sx("DE123456789", 16) + dx(QString::fromUtf8(importo), 14)};
    }
    static QStringList cliente(const char* importo)
    {
        return {sx("Client SARL", 31),
                sx("Rue de Paris 9", 31) + sx("Lyon", 31) + sx("FR99123456789", 16) + dx(QString::fromUtf8(importo), 14)};
    }

    SuperficieStampa superficie;
};

TEST_F(Intra, TheMonthsLinesOfTheTwoCodes)
{
    acquisto("00080", "000001", "01/03/2002", "CE", " 0", 1234.5, 0, "03");
    acquisto("00080", "000002", "02/03/2002", "20", " 20", 99, 19.8, "03");   // another code
    acquisto("00080", "000003", "02/02/2002", "CE", " 0", 77, 0, "02");       // another month
    acquisto("00080", "000004", "05/03/2002", "ce", " 0", 55, 0, "03");       // the case counts
    vendita("00081", "00001", "10/03/2002", "CV", " 0", 500, 0, "03", "1");
    vendita("00081", "00002", "11/03/2002", "CV", " 0", -300, 0, "03", "7");  // credit note of register 7
    vendita("00081", "00003", "11/03/2002", "CE", " 0", 40, 0, "03");         // the purchase code

    const EsitoIntra e = stampa(3, QStringLiteral("CE"), QStringLiteral("CV"));
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.acquisti, 1);
    EXPECT_EQ(e.vendite, 2);
    QStringList atteso = testa(QStringLiteral("Marzo"));
    atteso << QStringLiteral("Acquisti:") << fornitore("1.234,50") << kRegola << QStringLiteral("Vendite:")
           << cliente("500,00") << cliente("-300,00");
    EXPECT_EQ(righe(), atteso);
    EXPECT_EQ(atteso[6].size(), 92);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(Intra, ChoicesThatSelectNothing)
{
    acquisto("00080", "000001", "01/03/2002", "CE", " 0", 100, 0, "03");
    vendita("00081", "00001", "10/03/2002", "CV", " 0", 500, 0, "03");
    struct Caso {
        int mese;
        const char* acquisti;
        const char* vendite;
    } casi[] = {{3, "ce", "cv"}, {4, "CE", "CV"}, {3, "", ""}, {3, "CE ", "CV "}};
    for (const Caso& c : casi) {
        stampa(c.mese, QString::fromUtf8(c.acquisti), QString::fromUtf8(c.vendite));
        QStringList atteso = testa(nomeMese(c.mese));
        atteso << QStringLiteral("Acquisti:") << kRegola << QStringLiteral("Vendite:");
        EXPECT_EQ(righe(), atteso) << c.mese << c.acquisti;
    }
    // An empty choice takes the lines without code.
    acquisto("00080", "000002", "01/03/2002", "", " 0", 10, 0, "03");
    EXPECT_EQ(stampa(3, QString(), QStringLiteral("X")).acquisti, 1);
}

// With 10 lines a page the third purchase takes the counter to 11: the page
// turns after it, and the next starts with the heading alone.
TEST_F(Intra, ThePageTurnsAfterTheEntryPastTheLimit)
{
    for (int i = 1; i <= 4; ++i)
        acquisto("00080", "00000" + QString::number(i), "01/03/2002", "CE", " 0", i * 100, 0, "03");
    vendita("00081", "00001", "10/03/2002", "CV", " 0", 500, 0, "03");
    stampa(3, QStringLiteral("CE"), QStringLiteral("CV"), 10);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    QStringList prima = testa(QStringLiteral("Marzo"));
    prima << QStringLiteral("Acquisti:") << fornitore("100,00") << fornitore("200,00") << fornitore("300,00") << kRegola;
    EXPECT_EQ(p[0], prima);
    QStringList seconda = testa(QStringLiteral("Marzo"));
    // Counter 4 + 2 + 2 ("Vendite:" does not turn at 8) + 2.
    seconda << fornitore("400,00") << kRegola << QStringLiteral("Vendite:") << cliente("500,00");
    EXPECT_EQ(p[1], seconda);
}

TEST_F(Intra, VenditeMayStandAloneAtTheFootOfAPage)
{
    // 5 + 2 + 2 = 9; the rule and "Vendite:" take it to 11: the page turns there.
    acquisto("00080", "000001", "01/03/2002", "CE", " 0", 100, 0, "03");
    acquisto("00080", "000002", "01/03/2002", "CE", " 0", 200, 0, "03");
    vendita("00081", "00001", "10/03/2002", "CV", " 0", 500, 0, "03");
    stampa(3, QStringLiteral("CE"), QStringLiteral("CV"), 10);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].mid(p[0].size() - 3), (QStringList{kRegola, QStringLiteral("Vendite:"), kRegola}));
    QStringList seconda = testa(QStringLiteral("Marzo"));
    seconda << cliente("500,00");
    EXPECT_EQ(p[1], seconda);
}

// An account missing from the chart: reported, the entry stands with empty
// name fields, and the walk goes on with the rest of the month.
TEST_F(Intra, AMissingAccountLeavesItsEntryEmptyAndTheWalkGoesOn)
{
    acquisto("00099", "000001", "01/03/2002", "CE", " 0", 100, 0, "03");
    acquisto("00080", "000002", "01/03/2002", "CE", " 0", 200, 0, "03");
    const EsitoIntra e = stampa(3, QStringLiteral("CE"), QStringLiteral("CV"));
    EXPECT_EQ(e.acquisti, 2);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 4 + 1 + 4 + 2);
    EXPECT_EQ(r[5], b(31));
    EXPECT_EQ(r[6], b(31 + 31 + 16) + dx(QStringLiteral("100,00"), 14));
    EXPECT_EQ(r.mid(7, 2), fornitore("200,00"));
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_TRUE(fake->messages()[0].contains(QStringLiteral("Posizione:  832")));
}

TEST_F(Intra, LireAmountsAreWholeAndZeroIsBlank)
{
    EXPECT_EQ(secondaRigaIntra("A", "B", "C", 1234567, true).right(14), dx(QStringLiteral("1.234.567"), 14));
    EXPECT_EQ(secondaRigaIntra("A", "B", "C", 0, true).right(14), b(14));
    EXPECT_EQ(secondaRigaIntra("A", "B", "C", 0, false).right(14), dx(QStringLiteral("0,00"), 14));
    // Texts are cut to their columns.
    EXPECT_EQ(secondaRigaIntra(QString(40, 'i'), "B", "C", 1, false).left(32), QString(31, 'i') + "B");
}

TEST_F(Intra, EmptyMonthThroughThePreview)
{
    const EsitoIntra e = stampa(2, QStringLiteral("CE"), QStringLiteral("CV"), 65, false, true);
    EXPECT_EQ(uscita.anteprime, 1);
    EXPECT_TRUE(uscita.stampati.empty());
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    QStringList atteso = testa(QStringLiteral("Febbraio"));
    atteso << QStringLiteral("Acquisti:") << kRegola << QStringLiteral("Vendite:");
    EXPECT_EQ(uscita.mostrati[0].pagine[0].righe(), atteso);
    EXPECT_EQ(e.esito, EsitoStampa::Annullato);
}

TEST_F(Intra, AFailedReadPrintsNothing)
{
    for (int i = 1; i <= 3; ++i) {
        acquisto("00080", "00000" + QString::number(i), "01/03/2002", "CE", " 0", 100, 0, "03");
        vendita("00081", "0000" + QString::number(i), "10/03/2002", "CV", " 0", 500, 0, "03");
    }
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        if (p == testhooks::Point::Read)
            ++letture;
        return 0;
    });
    ASSERT_EQ(stampa(3, QStringLiteral("CE"), QStringLiteral("CV")).vendite, 3);
    const int tutte = letture;
    ASSERT_GE(tutte, 2 + 6 + 6);
    for (bool anteprima : {false, true}) {
        for (int n = 1; n <= tutte; ++n) {
            uscita.stampati.clear();
            uscita.mostrati.clear();
            fake->clear();
            letture = 0;
            testhooks::setHook([&](testhooks::Point p, int) {
                return p == testhooks::Point::Read && ++letture == n ? int(VmxIoError) : 0;
            });
            const EsitoIntra e = stampa(3, QStringLiteral("CE"), QStringLiteral("CV"), 65, false, anteprima);
            testhooks::setHook({});
            EXPECT_TRUE(e.letturaFallita) << n;
            EXPECT_EQ(e.esito, EsitoStampa::Fallito) << n;
            EXPECT_TRUE(uscita.stampati.empty()) << n;
            EXPECT_TRUE(uscita.mostrati.empty()) << n;
            EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14"))) << n;
        }
    }
}

}  // namespace
}  // namespace vattest
