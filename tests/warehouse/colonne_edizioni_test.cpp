// The amount columns of the warehouse views and prints in both editions:
// each through the procedure that builds the line, box or total, with the
// same figure as whole Lire and as Euro to the cent.

#include "core/context.h"
#include "core/format.h"
#include "support/colonne_edizioni.h"
#include "support/context_guard.h"
#include "warehouse/lifo/stampalifo.h"
#include "warehouse/movementlist.h"
#include "warehouse/reports/inventario.h"
#include "warehouse/reports/movimenti.h"
#include "warehouse/reports/parametrica.h"
#include "warehouse/reports/schedaprodotto.h"
#include "warehouse/reports/stampecomponenti.h"
#include "warehouse/schedamagazzino.h"
#include "warehouse/statistichearticolo.h"
#include "warehouse/statistichemovimenti.h"
#include "warehouse/vendutoarticoli.h"

#include <gtest/gtest.h>

#include <string>

namespace lumera {
namespace {

using test::ZeroMostrato;
using Colonna = test::ColonnaEdizioni;

constexpr Edition L = Edition::Lire;

QString q(const char* s) { return QString::fromUtf8(s); }
bool lire(Edition e) { return e == L; }

// A figure that stands on its own: in a box of a card, or a total right
// after its label (`prefisso`, "" for a box), where the width of the mask
// does not show. 1.234.567 Lire and 1.234,56 Euro must read exactly so,
// with their signs; zero as the Part's mask gives it in each edition.
struct CifraLibera {
    QString prefisso;
    const char* zeroLire;
    const char* zeroEuro;
};

void verificaCifra(const std::string& nome, const Colonna& testo, const CifraLibera& c)
{
    SCOPED_TRACE(nome);
    for (const char* segno : {"", "-"}) {
        const double s = *segno ? -1 : 1;
        EXPECT_EQ(testo(Money::fromDouble(s * 1234567), L), c.prefisso + q(segno) + q("1.234.567"));
        EXPECT_EQ(testo(Money::fromDouble(s * 1234.56), Edition::Euro), c.prefisso + q(segno) + q("1.234,56"));
    }
    EXPECT_EQ(testo(Money(), L), c.prefisso + q(c.zeroLire));
    EXPECT_EQ(testo(Money(), Edition::Euro), c.prefisso + q(c.zeroEuro));
}

// The card formats by the working context's edition.
class ColonneEdizioni : public ::testing::Test {
protected:
    void edizione(Edition e) { contesto().sessione.edizione = e; }

    test::ContestoProtetto protetto;
};

TEST_F(ColonneEdizioni, ArticleCards)
{
    // "Contabili" of VISMAG1 and VISMAG: the four values ("##,###,###,##0" in
    // Lire) and the three prices ("###,###,##0"), each in its box.
    using Campo = QString SchedaMagazzino::*;
    const std::pair<const char*, Campo> valori[] = {
        {"load value", &SchedaMagazzino::valorecarico},
        {"customer returns value", &SchedaMagazzino::valoreresoclienti},
        {"unload value", &SchedaMagazzino::valorescarico},
        {"supplier returns value", &SchedaMagazzino::valoreresofornitori},
        {"last purchase price", &SchedaMagazzino::ultimoprezzoacquisto},
        {"average purchase price", &SchedaMagazzino::prezzomedioacquisto},
        {"average sale price", &SchedaMagazzino::prezzomediovendita},
    };
    for (const auto& [nome, campo] : valori) {
        verificaCifra(nome, [&, campo = campo](Money x, Edition e) {
            edizione(e);
            RecMagazzino a;
            a.carico = a.scarico = 1;  // the averages: the value itself
            a.valorecarico = a.valoreresoclienti = a.valorescarico = a.valoreresofornitori = a.ultimoprezzoacquisto =
                x.toDouble();
            return schedaMagazzino(q("A1"), a, {}).*campo;
        }, {QString(), "0", "0,00"});
    }

    // VISMAG's monthly table: quantities and values alike, a zero an empty box in Lire.
    verificaCifra("monthly table", [&](Money x, Edition e) {
        edizione(e);
        return testoMensile(x);
    }, {QString(), "", "0,00"});

    // Its chart: values in thousands of Euro, millions of Lire.
    const struct {
        Edition edizione;
        double valore, punto;
    } grafico[] = {{L, 12345678, 12.345678}, {Edition::Euro, 12345.67, 12.34567}, {L, 0, 0}};
    for (const auto& g : grafico) {
        edizione(g.edizione);
        EXPECT_DOUBLE_EQ(puntoGrafico(Money::fromDouble(g.valore), true), g.punto) << g.valore;
        EXPECT_DOUBLE_EQ(puntoGrafico(Money::fromDouble(g.valore), false), g.valore) << g.valore;
    }
}

TEST_F(ColonneEdizioni, MovementList)
{
    // VISMOVM and ANNMOVM: the value in characters 82-95 ("##,###,###,###"
    // in Lire); the quantity before it keeps its decimals.
    auto movimento = [](Money x) {
        RecMovimMagazzino m;
        m.tipo = q("sc");
        m.datamovimento = q("20050315");
        m.numerodocumento = q("12");
        m.codicearticolo = q("A1");
        m.magazzino = q("01");
        m.quantita = 2;
        m.valore = x.toDouble();
        return m;
    };
    const std::pair<const char*, Colonna> colonne[] = {
        {"list", [&](Money x, Edition e) {
             edizione(e);
             return rigaMovimento(movimento(x), q("Rossi")).mid(81);
         }},
        {"cancellation", [&](Money x, Edition e) {
             edizione(e);
             return rigaAnnullamento(movimento(x), q("Rossi"), q("00000012")).mid(81, 14);
         }},
    };
    for (const auto& [nome, colonna] : colonne)
        test::verificaColonna(nome, colonna, ZeroMostrato::Vuoto);
}

TEST_F(ColonneEdizioni, Inventory)
{
    // STAINV: the value after the stock, in the line and in the totals.
    const std::pair<const char*, Colonna> colonne[] = {
        {"line", [](Money x, Edition e) {
             return rigaInventario({q("A1"), q("Vite"), Money::fromUnits(3), x}, lire(e)).mid(60);
         }},
        {"totals", [](Money x, Edition e) { return rigaTotaliInventario({Money::fromUnits(3), x}, lire(e)).mid(60); }},
    };
    for (const auto& [nome, colonna] : colonne)
        test::verificaColonna(nome, colonna, ZeroMostrato::Cifra);
}

TEST_F(ColonneEdizioni, ParametricList)
{
    // STAPARM: each value column alone on the line and in the total line,
    // and the two averages (one unit loaded and unloaded: the value itself).
    const struct {
        int box;  // 1..30
        int somma;
        bool totale;
    } colonne[] = {
        {15, 2, true}, {17, 4, true}, {19, 6, true}, {21, 8, true}, {26, -1, false}, {27, -1, false},
    };
    for (const auto& c : colonne) {
        RichiestaParametrica r;
        r.caselle[size_t(c.box - 1)] = true;
        auto articolo = [&](Money x) {
            ArticoloParametrico a;
            a.somme[1] = a.somme[5] = Money::fromUnits(1);
            a.somme[2] = a.somme[6] = x;
            if (c.somma >= 0)
                a.somme[size_t(c.somma)] = x;
            return a;
        };
        const std::string nome = "box " + std::to_string(c.box);
        test::verificaColonna(nome, [&](Money x, Edition e) {
            return ColonneScelte(r, lire(e)).riga(articolo(x));
        }, ZeroMostrato::Cifra);
        if (!c.totale)
            continue;
        test::verificaColonna(nome + " total", [&](Money x, Edition e) {
            TotaliParametrica t{};
            t[size_t(c.somma)] = x;
            return ColonneScelte(r, lire(e)).rigaTotali(t);
        }, ZeroMostrato::Cifra);
    }
}

TEST_F(ColonneEdizioni, StockMovementTotals)
{
    // STAMOVM's total value under the line's value column: the figure ends
    // where the Euro total ends.
    test::verificaColonna("total value", [](Money x, Edition e) {
        return righeTotaliMovimenti(Money::fromUnits(2), x, lire(e)).at(1).mid(16);  // after "Totale valore:  "
    }, ZeroMostrato::Vuoto);
}

TEST_F(ColonneEdizioni, LifoPrint)
{
    // LIFO3: the layer values ("#########0" in Lire, 10 characters), the
    // article's total ("##########0", 11) and the grand total after its label.
    const ArticoloLifo articolo{q("A1"), q("Vite"), q("PZ"), Money::fromUnits(1), {}};
    const std::pair<const char*, Colonna> colonne[] = {
        {"first layer", [&](Money x, Edition e) {
             ArticoloLifo a = articolo;
             a.strati.strato[1] = {Money::fromUnits(1), x.toDouble()};
             return primaRigaLifo(a, lire(e)).mid(83);
         }},
        {"later layer", [](Money x, Edition e) {
             return rigaStratoLifo({Money::fromUnits(1), x.toDouble()}, lire(e)).mid(83);
         }},
        {"article total", [](Money x, Edition e) { return chiusuraArticoloLifo(x, lire(e)).at(1); }},
    };
    for (const auto& [nome, colonna] : colonne)
        test::verificaColonna(nome, colonna, ZeroMostrato::Cifra, test::Migliaia::Semplici);
    verificaCifra("grand total", [](Money x, Edition e) { return rigaValoreTotaleLifo(x, lire(e)); },
                  {q("Valore totale:"), "0", "0,00"});
}

TEST_F(ColonneEdizioni, SoldAndBoughtStatistics)
{
    // STVXART, STAQXART (per article), STVXclix, STAQXFOR (per party): the
    // value of a movement's line and the total value.
    const Money uno = Money::fromUnits(1);
    const std::pair<const char*, Colonna> colonne[] = {
        {"per article", [&](Money x, Edition e) {
             return rigaMovimentoArticolo(q("20050315"), q("Rossi"), q("Roma"), uno, x, lire(e)).mid(81);
         }},
        {"per party", [&](Money x, Edition e) {
             return rigaMovimentoParte(q("20050315"), q("A1"), q("Vite"), uno, x, lire(e)).mid(69);
         }},
        {"total value", [&](Money x, Edition e) { return totaliMovimenti(uno, x, lire(e)).at(1).mid(16); }},
    };
    for (const auto& [nome, colonna] : colonne)
        test::verificaColonna(nome, colonna, ZeroMostrato::Vuoto);
}

TEST_F(ColonneEdizioni, ArticlesSold)
{
    // STAXCLI, STAXAG, STAXPROV, STAXZONA, STAXper: the article's value.
    test::verificaColonna("article line", [](Money x, Edition e) {
        return rigaVenduto(q("A1"), q("Vite"), {Money::fromUnits(1), x}, lire(e)).mid(58);
    }, ZeroMostrato::Vuoto);
}

TEST_F(ColonneEdizioni, FinishedProductSheetAndProductionOrder)
{
    // STAPROFI and COMMESSA: "Totale importo:" directly followed by the
    // total; the price and amount columns keep their decimals in both.
    verificaCifra("total", [](Money x, Edition e) { return totaleSchedaProdotto(x, lire(e)); },
                  {q("Totale importo:"), "", "0,00"});
}

TEST_F(ColonneEdizioni, ComponentPrints)
{
    const Money uno = Money::fromUnits(1);
    auto componente = [&](Money x) {
        ComponenteStampato c;
        c.codice = q("C1");
        c.descrizione = q("Bullone M6");
        c.unitamisura = q("PZ");
        c.carico = c.esistenzafinale = uno;  // the average price: the load value itself
        c.valorecarico = x;
        return c;
    };
    const RichiestaStampaComponenti magazzino{StampaComponenti::Magazzino, {}, {}};
    const RichiestaStampaComponenti inventario{StampaComponenti::Inventario, {}, Valorizzazione::PrezzoMedioAcquisto};
    const std::pair<const char*, Colonna> colonne[] = {
        // STAMAGCO: the load value, third figure of the second line, and its total.
        {"stock, load value", [&](Money x, Edition e) {
             TotaliComponenti t{};
             return righeComponente(componente(x), magazzino, lire(e), t).at(1).mid(37, 14);
         }},
        {"stock, total load value", [&](Money x, Edition e) {
             TotaliComponenti t{};
             t[2] = x;
             return rigaTotaliComponenti(t, magazzino, lire(e)).mid(37, 14);
         }},
        // STAINVCO: the value after the stock, and its total.
        {"inventory, value", [&](Money x, Edition e) {
             TotaliComponenti t{};
             return righeComponente(componente(x), inventario, lire(e), t).at(0).mid(58);
         }},
        {"inventory, total value", [&](Money x, Edition e) {
             TotaliComponenti t{};
             t[1] = x;
             return rigaTotaliComponenti(t, inventario, lire(e)).mid(58);
         }},
        // STAMOVCO: "Val.carico" of a movement and its total.
        {"movements, load value", [&](Money x, Edition e) {
             return rigaMovimentoComponente({q("20050315"), q("C1"), q("Bullone M6"), {}, x, {}}, lire(e)).mid(65, 14);
         }},
        {"movements, total load value", [&](Money x, Edition e) {
             return rigaTotaliMovimentiComponenti(uno, x, uno, lire(e)).mid(65, 14);
         }},
    };
    for (const auto& [nome, colonna] : colonne)
        test::verificaColonna(nome, colonna, ZeroMostrato::Vuoto);
}

}  // namespace
}  // namespace lumera
