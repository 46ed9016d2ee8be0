#include "documents/schemi.h"

#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;

TEST(RigaSchemaTesto, ColumnsAndWhatIsStored)
{
    const QString t = testoRigaSchema({q("A1"), q("Viti"), 12.5});
    EXPECT_EQ(t, q("A1") + QString(13, u' ') + q("Viti") + QString(28, u' ') + q("    12,50"));
    EXPECT_EQ(t.size(), 56);
    EXPECT_EQ(intestazioneSchema().indexOf(q("Descrizione")), 15);
    EXPECT_EQ(intestazioneSchema().indexOf(q("Quantità")), 48);

    struct Caso {
        RigaSchema riga;
        RigaSchema memorizzata;
        const char* quantita;  // the row's last 9 characters
    };
    const QString stella = q("*") + QString(12, u' ');
    const Caso casi[] = {
        {{q("A1"), q("Viti"), 12.5}, {q("A1") + QString(11, u' '), q("Viti"), 12.5}, "    12,50"},
        {{q("B1"), q("Dadi"), 0}, {q("B1") + QString(11, u' '), q("Dadi"), 0}, "         "},
        {{q("C1"), q("Resi"), -2.5}, {q("C1") + QString(11, u' '), q("Resi"), -2.5}, "    -2,50"},
        {{q("*"), q("Nota libera"), 1}, {stella, q("Nota libera"), 1}, "     1,00"},
        {{q("ABCDEFGHIJKLM"), QString(30, u'x'), 999999.99},
         {q("ABCDEFGHIJKLM"), QString(30, u'x'), 999999.99}, "999999,99"},
        {{q("D1"), q("Tre decimali"), 1.235}, {q("D1") + QString(11, u' '), q("Tre decimali"), 1.24}, "     1,24"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga.codice.toStdString());
        const QString testo = testoRigaSchema(c.riga);
        EXPECT_EQ(testo.right(9), q(c.quantita));
        EXPECT_EQ(rigaDalTesto(testo), c.memorizzata);
    }
    // A negative quantity of six digits runs past the column and stays whole.
    EXPECT_DOUBLE_EQ(rigaDalTesto(testoRigaSchema({q("E1"), q("x"), -123456.5})).quantita, -123456.5);
}

// Articles A1 (list 3 at 7,50, code 22, account 00060) and B1 in warehouse
// 01; customer Rossi Mario with list 3 and automatic discounts.
class Schemi : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma", "sh"});
        contesto().sessione.codicemagazzino = q("01");
        articolo("A1", "Viti zincate", 7.5);
        articolo("B1", "Bulloni", 2);
    }
    void articolo(const char* codice, const char* descrizione, double listino3)
    {
        RecMagazzino a;
        a.codice = q(codice);
        a.descrizione = q(descrizione);
        a.codiva = q("22");
        a.contropartita = q("00060");
        a.listino[1] = 99;
        a.listino[3] = listino3;
        put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
    }
    static Documento documento()
    {
        Documento d;
        d.tipo = 4;
        d.codiciivaslot[0] = q("22");
        d.aliquoteslot[0] = Money::fromUnits(22);
        d.conto.listino = 3;
        d.conto.scontoautomatico = 1;
        d.conto.sconto1 = -10;
        d.conto.sconto2 = 5;
        d.conto.sconto3 = -2;
        return d;
    }
    std::vector<std::pair<QString, RecSchemaDocumento>> schemi() { return all<RecSchemaDocumento>(q("sh")); }
};

TEST_F(Schemi, RegisteredListedReadAndReplaced)
{
    const std::vector<RigaSchema> righe = {{q("A1"), q("Viti"), 12.5}, {q("*"), q("Nota"), 0}, {q("C1"), q("x"), -2.5}};
    ASSERT_EQ(registraSchema(q("Cantiere"), righe), 0);
    ASSERT_EQ(registraSchema(q("Vuoto"), {}), 0);
    ASSERT_EQ(registraSchema(q("Banco"), {righe[0]}), 0);
    int stato = 0;
    EXPECT_EQ(nomiSchemi(&stato), (QStringList{q("Banco"), q("Cantiere"), q("Vuoto")}));
    EXPECT_EQ(stato, VmxNotFound);

    RecSchemaDocumento s;
    ASSERT_EQ(leggiSchema(q("Cantiere"), s), 0);
    EXPECT_EQ(s.codicearticolo[1], q("A1") + QString(11, u' '));
    EXPECT_EQ(s.codicearticolo[2], q("*") + QString(12, u' '));
    EXPECT_EQ(s.descrizione[2], q("Nota"));
    EXPECT_DOUBLE_EQ(s.quantita[3], -2.5);
    EXPECT_TRUE(s.codicearticolo[4].isEmpty());
    EXPECT_EQ(righeSchema(s).size(), 3u);
    ASSERT_EQ(leggiSchema(q("Vuoto"), s), 0);
    EXPECT_TRUE(righeSchema(s).empty());
    EXPECT_EQ(leggiSchema(q("Nessuno"), s), VmxNotFound);
    EXPECT_TRUE(fake->events.empty());

    // The same name again replaces the template.
    ASSERT_EQ(registraSchema(q("Cantiere"), {righe[2]}), 0);
    ASSERT_EQ(leggiSchema(q("Cantiere"), s), 0);
    EXPECT_EQ(righeSchema(s).size(), 1u);
    EXPECT_EQ(s.codicearticolo[1], q("C1") + QString(11, u' '));
    EXPECT_EQ(schemi().size(), 3u);

    // A name of more than 30 characters is stored under its first 30.
    ASSERT_EQ(registraSchema(QString(35, u'N'), righe), 0);
    EXPECT_TRUE(nomiSchemi().contains(QString(30, u'N')));
}

TEST_F(Schemi, AnEmptyNameWritesNothing)
{
    EXPECT_EQ(registraSchema(QString(), {{q("A1"), q("Viti"), 1}}), -1);
    ASSERT_EQ(fake->events.size(), 2u);
    EXPECT_EQ(fake->events[0].kind, test::UiEvent::Beep);
    EXPECT_EQ(fake->events[1].text, q("Non è stato inserito il nome dello schema"));
    EXPECT_EQ(fake->events[1].title, q("Errore"));
    EXPECT_EQ(fake->events[1].icon, Icon::Exclamation);
    EXPECT_TRUE(schemi().empty());
}

TEST_F(Schemi, AFailedWriteStoresNothingAndIsReported)
{
    const int fallite = test::ogniScrittura([] { return registraSchema(q("Cantiere"), {{q("A1"), q("Viti"), 1}}); },
                                            [&](int s, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_NE(s, 0);
                                                EXPECT_TRUE(schemi().empty());
                                                EXPECT_TRUE(bookstest::shown(*fake, q("2004")));
                                            });
    EXPECT_EQ(fallite, 1);
}

TEST_F(Schemi, AFailingWalkEndsTheListReported)
{
    for (const char* n : {"A", "B", "C"})
        ASSERT_EQ(registraSchema(q(n), {}), 0);
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0;
    });
    int stato = 0;
    const QStringList nomi = nomiSchemi(&stato);
    testhooks::setHook({});
    EXPECT_EQ(nomi, QStringList{q("A")});
    EXPECT_EQ(stato, int(VmxIoError));
    EXPECT_TRUE(bookstest::shown(*fake, q("1956")));
}

TEST_F(Schemi, LoadReplacesEveryLine)
{
    RecSchemaDocumento s;
    const char* codici[] = {"A1", "*", "X9", "**", "B1"};
    for (int n = 1; n <= 5; ++n) {
        s.codicearticolo[std::size_t(n)] = rigaDalTesto(testoRigaSchema({q(codici[n - 1]), q("tmpl"), 2})).codice;
        s.descrizione[std::size_t(n)] = q("riga %1").arg(n);
        s.quantita[std::size_t(n)] = 2;
    }
    s.quantita[2] = 0;
    s.quantita[4] = 1.5;
    Documento d = documento();
    // What was typed goes without a question, text lines and far lines too.
    d.codici[1] = q("*");
    d.descrizioni[1] = q("vecchia");
    d.codici[400] = q("B1");
    d.importi[400] = 50;
    d.movimenti[400] = q("00000009");
    const CaricamentoSchema e = caricaSchema(d, s, RegoleTotali{});
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Il codice X9") + QString(11, u' ') + q(" non è registrato")});
    EXPECT_EQ(fake->beeps(), 1);

    EXPECT_EQ(d.codici[1], q("A1"));
    EXPECT_EQ(d.descrizioni[1], q("Viti zincate"));
    EXPECT_EQ(d.prezzi[1], 7.5);  // list 3
    EXPECT_EQ(d.codiciiva[1], q("22"));
    EXPECT_EQ(d.contropartite[1], q("00060"));
    EXPECT_EQ(d.sconti1[1], -10);
    EXPECT_EQ(d.sconti2[1], 5);
    EXPECT_EQ(d.sconti3[1], -2);
    EXPECT_EQ(d.quantitarighe[1], 2);
    EXPECT_NE(d.importi[1], 0);
    // Text lines keep description and quantity, get no price.
    EXPECT_EQ(d.codici[2], q("*"));
    EXPECT_EQ(d.descrizioni[2], q("riga 2"));
    EXPECT_EQ(d.codici[4], q("**"));
    EXPECT_EQ(d.quantitarighe[4], 1.5);
    EXPECT_EQ(d.prezzi[4], 0);
    EXPECT_EQ(d.importi[4], 0);
    // The deleted article leaves its line empty between the others.
    EXPECT_TRUE(d.codici[3].isEmpty());
    EXPECT_TRUE(d.descrizioni[3].isEmpty());
    EXPECT_EQ(d.quantitarighe[3], 0);
    EXPECT_EQ(d.codici[5], q("B1"));
    EXPECT_EQ(d.prezzi[5], 2);
    EXPECT_TRUE(d.codici[400].isEmpty());
    EXPECT_EQ(d.importi[400], 0);
    EXPECT_TRUE(d.movimenti[400].isEmpty());
    // The totals are those of the loaded lines: 2 x 7,50 and 2 x 2,00 with -10 +5 -2.
    EXPECT_EQ(e.righeCalcolate, 2);
    EXPECT_EQ(e.totali.totalemerce, Money::fromDouble(d.importi[1] + d.importi[5]));
    EXPECT_EQ(e.totali.totalemerce, totaleMerce(d));
    EXPECT_EQ(Money::fromDouble(d.importi[1]), Money::fromDouble(13.89));  // 15 -10% +5% -2%: 13,5 14,175 13,8915
}

TEST_F(Schemi, LoadWithoutAutomaticDiscountsAndOfTextOnly)
{
    RecSchemaDocumento s;
    s.codicearticolo[1] = q("A1") + QString(11, u' ');
    s.quantita[1] = 4;
    Documento d = documento();
    d.conto.scontoautomatico = 0;
    CaricamentoSchema e = caricaSchema(d, s, RegoleTotali{});
    EXPECT_EQ(d.sconti1[1], 0);
    EXPECT_EQ(d.importi[1], 30);
    EXPECT_EQ(e.totali.totalemerce, Money::fromUnits(30));

    RecSchemaDocumento testo;
    testo.codicearticolo[1] = q("*") + QString(12, u' ');
    testo.descrizione[1] = q("Solo testo");
    e = caricaSchema(d, testo, RegoleTotali{});
    EXPECT_EQ(e.righeCalcolate, 0);
    EXPECT_EQ(d.codici[1], q("*"));
    EXPECT_EQ(d.descrizioni[1], q("Solo testo"));

    // An empty template empties the document.
    caricaSchema(d, RecSchemaDocumento{}, RegoleTotali{});
    for (int k = 1; k <= kRigheDocumento; ++k)
        ASSERT_TRUE(d.codici[std::size_t(k)].isEmpty()) << k;
}

}  // namespace
