// The article card of the working warehouse.

#include "warehouse/schedamagazzino.h"

#include "core/context.h"
#include "support/magazzino_fixture.h"

namespace {

using namespace lumera;
using magazzinotest::q;

class SchedaArticoloMagazzino : public magazzinotest::Magazzino {};

TEST_F(SchedaArticoloMagazzino, TheCaptionNamesTheWorkingWarehouse)
{
    EXPECT_EQ(titoloSchedaMagazzino(), q("Scheda articolo del magazzino 2"));
    contesto().sessione.codicemagazzino = q("12");
    EXPECT_EQ(titoloSchedaMagazzino(), q("Scheda articolo del magazzino 12"));
}

TEST_F(SchedaArticoloMagazzino, ValuesAveragesAndDatesInTheirFormats)
{
    RecMagazzino a = articolo(q("A1"));
    a.carico = 3;
    a.valorecarico = 10;
    a.provvigione = 5;
    a.peso = 1234.5;
    a.ultimoprezzoacquisto = 10.45;
    a.dataultimoacquisto = q("20240315");
    a.dataultimavendita = q("0");
    SchedaMagazzino s = schedaMagazzino(q("A1"), a, q("Spese"));
    EXPECT_EQ(s.prezzomedioacquisto, q("3,33"));
    EXPECT_EQ(s.prezzomediovendita, q("0,00"));  // no unloads
    EXPECT_EQ(s.provvigione, q("5,0"));
    EXPECT_EQ(s.peso, q("1.234,50"));
    EXPECT_EQ(s.carico, q("3,00"));
    EXPECT_EQ(s.valorecarico, q("10,00"));
    EXPECT_EQ(s.esistenzainiziale, q("100,00"));
    EXPECT_EQ(s.ultimoprezzoacquisto, q("10,45"));
    EXPECT_EQ(s.dataultimoacquisto, q("15/03/2024"));
    EXPECT_EQ(s.dataultimavendita, QString());
    EXPECT_EQ(s.contropartita, q("Spese"));
    a.dataultimavendita.clear();
    EXPECT_EQ(schedaMagazzino(q("A1"), a, {}).dataultimavendita, QString());

    // Sales average from the unloads alone, returns left out.
    a.scarico = 4;
    a.valorescarico = 50;
    a.resoclienti = 10;
    a.valoreresoclienti = 1000;
    EXPECT_EQ(schedaMagazzino(q("A1"), a, {}).prezzomediovendita, q("12,50"));

    // Lire: whole values and prices, quantities as in Euro.
    contesto().sessione.edizione = Edition::Lire;
    a.valorecarico = 1234567.8;
    a.ultimoprezzoacquisto = 1500.4;
    s = schedaMagazzino(q("A1"), a, {});
    EXPECT_EQ(s.valorecarico, q("1.234.568"));
    EXPECT_EQ(s.ultimoprezzoacquisto, q("1.500"));
    EXPECT_EQ(s.prezzomedioacquisto, q("411.523"));
    EXPECT_EQ(s.carico, q("3,00"));
}

TEST_F(SchedaArticoloMagazzino, TheLookupReadsTheWorkingWarehouseAndWarnsOfAMissingAccountEachTime)
{
    RecMagazzino a = articolo(q("A2"));
    a.carico = 9;
    scriviArticolo(q("02A2"), a);
    LetturaScheda l = leggiSchedaMagazzino(q("A2"));
    ASSERT_TRUE(l.trovato());
    EXPECT_EQ(l.scheda.carico, q("9,00"));
    EXPECT_EQ(l.scheda.contropartita, q("Spese"));
    EXPECT_TRUE(fake->messages().empty());

    EXPECT_FALSE(leggiSchedaMagazzino(q("A9")).trovato());
    EXPECT_FALSE(leggiSchedaMagazzino(QString()).trovato());
    EXPECT_EQ(fake->beeps(), 0);  // the window beeps, not the lookup

    a.contropartita = q("00099");
    scriviArticolo(q("02A2"), a);
    for (int volta = 1; volta <= 2; ++volta) {
        l = leggiSchedaMagazzino(q("A2"));
        ASSERT_TRUE(l.trovato());
        EXPECT_EQ(l.scheda.contropartita, QString());
        EXPECT_EQ(l.scheda.carico, q("9,00"));
        EXPECT_EQ(fake->messages().size(), size_t(volta));
    }
    EXPECT_EQ(fake->lastMessage(), q("La contropartita non risulta registrata nel piano dei conti"));
    EXPECT_EQ(fake->events.back().title, q("Errore"));
}

TEST_F(SchedaArticoloMagazzino, UpAndDownStepThroughTheCodesAndStopAtTheEnds)
{
    EXPECT_EQ(codiceVicino(q("A2"), true), q("A3"));
    EXPECT_EQ(codiceVicino(q("A2"), false), q("A1"));
    EXPECT_EQ(codiceVicino(q("A3"), true), QString());
    EXPECT_EQ(codiceVicino(q("A1"), false), QString());
    // A code between two steps to the one after it.
    EXPECT_EQ(codiceVicino(q("A15"), true), q("A2"));
}

}  // namespace
