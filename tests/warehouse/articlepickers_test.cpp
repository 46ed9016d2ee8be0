// The two article search lists: rows around the text, the selected row, the
// code a row hands back.

#include "warehouse/articlepickers.h"

#include "company/parameters.h"
#include "core/keys.h"
#include "support/books_fixture.h"

namespace {

using namespace lumera;
using bookstest::openArchive;

QString q(const char* s) { return QString::fromUtf8(s); }

class ListeArticoli : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma"});
        const char* descrizioni[] = {"Bullone", "Chiodo", "Dado", "Rondella", "Vite", "Zeppa"};
        // Written warehouse by warehouse, as the three warehouses' copies.
        for (int m = 1; m <= 3; ++m)
            for (int i = 0; i < 6; ++i) {
                RecMagazzino r;
                r.codice = QStringLiteral("A%1").arg(i + 1);
                r.descrizione = q(descrizioni[i]);
                put(q("ma"), chiaveArticolo(m, r.codice), r);
            }
        ma = openArchive(q("ma"));
    }
    void TearDown() override
    {
        VmxClose(ma);
        Books::TearDown();
    }

    // Each row's description (by description) or code (by code), trimmed.
    static std::vector<QString> prime(ListaArticoli l, const ElencoRicerca& e)
    {
        std::vector<QString> out;
        for (const QString& r : e.righe)
            out.push_back(r.left(membroArticoli(l).colonna).trimmed());
        return out;
    }

    VmxHandle ma = 0;
};

TEST_F(ListeArticoli, RowsAroundTheTextAndTheSelectedOne)
{
    using V = std::vector<QString>;
    const auto D = ListaArticoli::PerDescrizione;
    const auto C = ListaArticoli::PerCodice;
    struct Caso {
        ListaArticoli lista;
        const char* testo;
        bool precedenti;
        V righe;
        int selezionata;
    } casi[] = {
        {D, "Dado", true, {q("Bullone"), q("Chiodo"), q("Dado"), q("Rondella"), q("Vite")}, 2},
        {D, "E", true, {q("Chiodo"), q("Dado"), q("Rondella"), q("Vite")}, 2},
        {D, "Dado", false, {q("Dado"), q("Rondella"), q("Vite")}, 0},
        {D, "", false, {q("Bullone"), q("Chiodo")}, 0},
        {D, "", true, {q("Bullone"), q("Chiodo")}, 0},
        {D, "Zeppa", true, {q("Rondella"), q("Vite"), q("Zeppa")}, 2},
        {D, "Zz", true, {q("Vite"), q("Zeppa")}, -1},
        {C, "Z", false, {}, -1},
        {C, "Z", true, {q("A5"), q("A6")}, -1},
        {C, "A3", true, {q("A1"), q("A2"), q("A3"), q("A4"), q("A5")}, 2},
        {C, "A3", false, {q("A3"), q("A4"), q("A5")}, 0},
        {C, "", false, {q("A1"), q("A2")}, 0},
        {C, "A6", false, {q("A6")}, 0},  // the forward read meets warehouse 02 and ends
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\" %3")
                         .arg(c.lista == D ? q("by description") : q("by code"), q(c.testo),
                              c.precedenti ? q("with previous") : QString())
                         .toStdString());
        const ElencoRicerca e = elencaArticoli(c.lista, q(c.testo), 2, c.precedenti, ma);
        EXPECT_EQ(prime(c.lista, e), c.righe);
        EXPECT_EQ(e.selezionata, c.selezionata);
    }
}

TEST_F(ListeArticoli, ARowHoldsDescriptionAndCodeInTheirColumns)
{
    const ElencoRicerca d = elencaArticoli(ListaArticoli::PerDescrizione, q("Dado"), 2, false, ma);
    ASSERT_FALSE(d.righe.empty());
    EXPECT_EQ(d.righe[0], q("Dado") + QString(27, u' ') + q("A3"));
    EXPECT_EQ(codiceScelto(ListaArticoli::PerDescrizione, d.righe[0]), q("A3"));

    const ElencoRicerca c = elencaArticoli(ListaArticoli::PerCodice, q("A3"), 2, false, ma);
    ASSERT_FALSE(c.righe.empty());
    EXPECT_EQ(c.righe[0], q("A3") + QString(12, u' ') + q("Dado"));
    EXPECT_EQ(codiceScelto(ListaArticoli::PerCodice, c.righe[0]), q("A3"));

    EXPECT_EQ(codiceScelto(ListaArticoli::PerDescrizione, QString()), QString());
    EXPECT_EQ(codiceScelto(ListaArticoli::PerCodice, QString()), QString());
}

TEST_F(ListeArticoli, ALongDescriptionShowsAsItsIndexHoldsItAndTheCodeStaysInItsColumn)
{
    RecMagazzino r;
    r.codice = q("LONG1234567AB");
    r.descrizione = q("Descrizione lunghissima che supera i trenta caratteri");
    put(q("ma"), chiaveArticolo(1, r.codice), r);
    const ElencoRicerca d = elencaArticoli(ListaArticoli::PerDescrizione, q("Descrizione"), 1, false, ma);
    ASSERT_EQ(d.righe.size(), 1u);
    EXPECT_EQ(d.righe[0], r.descrizione.left(30) + q(" ") + r.codice);
    EXPECT_EQ(codiceScelto(ListaArticoli::PerDescrizione, d.righe[0]), r.codice);
    const ElencoRicerca c = elencaArticoli(ListaArticoli::PerCodice, r.codice, 1, false, ma);
    ASSERT_EQ(c.righe.size(), 1u);
    EXPECT_EQ(c.righe[0], r.codice + q(" ") + r.descrizione);  // the whole description
    EXPECT_EQ(codiceScelto(ListaArticoli::PerCodice, c.righe[0]), r.codice);
}

TEST_F(ListeArticoli, TheParametersGiveNAndThePreviousRows)
{
    const RecParametri salvati = parametri();
    parametri().maxdescrizioni = 0;  // read as 50
    parametri().descrizioniprecedenti = 1;
    const ElencoRicerca e = elencaArticoli(ListaArticoli::PerDescrizione, q("Dado"));
    parametri() = salvati;
    EXPECT_EQ(e.righe.size(), 6u);
    EXPECT_EQ(e.selezionata, 2);
}

}  // namespace
