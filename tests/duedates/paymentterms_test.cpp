#include "duedates/paymentterms.h"

#include "core/archives.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "duedates/duedates.h"
#include "support/books_fixture.h"

#include <functional>

namespace {

using namespace lumera;
using bookstest::Books;

using Casella = CasellaCondizione;

// ---- Click rules -------------------------------------------------------------

struct Clic {
    const char* nome;
    std::function<ControlliCondizione(ControlliCondizione)> azione;
    bool fineMese, salta, dicembre, solo, altri, prima;
    int rate, giorno;
};

TEST(ControlliCondizioneTest, ClickRules)
{
    auto base = [] {
        ControlliCondizione k;
        k.giornoscadenza = 15;
        return k;
    };
    const Clic casi[] = {
        {"august at month end", [](auto k) { return spunta(k, Casella::AgostoFineMese, true); }, true, false, false,
         false, true, true, 1, 15},
        {"skip August unticks month end",
         [](auto k) { return spunta(spunta(k, Casella::AgostoFineMese, true), Casella::SaltaAgosto, true); }, false,
         true, false, false, true, true, 1, 15},
        {"December rule unticks skip",
         [](auto k) { return spunta(spunta(k, Casella::SaltaAgosto, true), Casella::AgostoDicembre, true); }, false,
         false, true, false, true, true, 1, 15},
        {"unticking changes nothing else",
         [](auto k) {
             return spunta(spunta(k, Casella::SaltaAgosto, true), Casella::AgostoFineMese, false);
         },
         false, true, false, false, true, true, 1, 15},
        {"a vista locks the first instalment and takes the invoice day",
         [](auto k) { return scegliRate(k, 0); }, false, false, false, false, true, false, 0, 0},
        {"instalments unlock it again", [](auto k) { return scegliRate(scegliRate(k, 0), 3); }, false, false, false,
         false, true, true, 3, 0},
        {"description only locks the rest", [](auto k) { return spunta(k, Casella::SoloDescrizione, true); }, false,
         false, false, true, false, false, 1, 15},
        {"locked boxes do not change",
         [](auto k) {
             return scegliRate(spunta(spunta(k, Casella::SoloDescrizione, true), Casella::SaltaAgosto, true), 4);
         },
         false, false, false, true, false, false, 1, 15},
        {"unticking it unlocks, a vista stays locked",
         [](auto k) {
             return spunta(spunta(scegliRate(k, 0), Casella::SoloDescrizione, true), Casella::SoloDescrizione, false);
         },
         false, false, false, false, true, false, 0, 0},
    };
    for (const Clic& c : casi) {
        const ControlliCondizione k = c.azione(base());
        EXPECT_EQ(k.agostoFineMese, c.fineMese) << c.nome;
        EXPECT_EQ(k.saltaAgosto, c.salta) << c.nome;
        EXPECT_EQ(k.agostoDicembre, c.dicembre) << c.nome;
        EXPECT_EQ(k.soloDescrizione, c.solo) << c.nome;
        EXPECT_EQ(k.altriAbilitati(), c.altri) << c.nome;
        EXPECT_EQ(k.primaRataAbilitata(), c.prima) << c.nome;
        EXPECT_EQ(k.numerorate, c.rate) << c.nome;
        EXPECT_EQ(k.giornoscadenza, c.giorno) << c.nome;
    }
}

TEST(ControlliCondizioneTest, RecordFromTheControls)
{
    ControlliCondizione tutto;
    tutto.tipopagamento = QStringLiteral("rb");
    tutto.numerorate = 3;
    tutto.primarata = 2;
    tutto.giornoscadenza = 30;
    tutto = spunta(tutto, Casella::SaltaAgosto, true);

    struct Caso {
        const char* nome;
        ControlliCondizione k;
        const char* tipo;
        int rate, prima, giorno, agosto, salta;
    } casi[] = {
        {"as chosen", tutto, "rb", 3, 2, 30, 0, 1},
        {"description only", spunta(tutto, Casella::SoloDescrizione, true), "", 0, 0, 0, 0, 0},
        {"a vista keeps the locked first instalment", scegliRate(tutto, 0), "rb", 0, 2, 0, 0, 1},
        {"December rule", spunta(tutto, Casella::AgostoDicembre, true), "rb", 3, 2, 30, 2, 0},
        {"month end", spunta(tutto, Casella::AgostoFineMese, true), "rb", 3, 2, 30, 1, 0},
    };
    for (const Caso& c : casi) {
        const RecCodiciPag r = condizioneDaControlli(QStringLiteral("X"), c.k);
        EXPECT_EQ(r.descrizione, QStringLiteral("X")) << c.nome;
        EXPECT_EQ(r.tipopagamento, QString::fromLatin1(c.tipo)) << c.nome;
        EXPECT_EQ(r.numerorate, c.rate) << c.nome;
        EXPECT_EQ(r.primarata, c.prima) << c.nome;
        EXPECT_EQ(r.giornoscadenza, c.giorno) << c.nome;
        EXPECT_EQ(r.regolaagosto, c.agosto) << c.nome;
        EXPECT_EQ(r.saltaagosto, c.salta) << c.nome;
    }
}

TEST(ControlliCondizioneTest, ShowingAStoredCondition)
{
    RecCodiciPag solo;
    solo.descrizione = QStringLiteral("Solo testo");
    ControlliCondizione k = mostraCondizione(ControlliCondizione{}, solo);
    EXPECT_TRUE(k.soloDescrizione);
    EXPECT_FALSE(k.altriAbilitati());
    EXPECT_FALSE(k.primaRataAbilitata());

    RecCodiciPag vista;
    vista.tipopagamento = QStringLiteral("rb");
    vista.numerorate = 0;
    vista.primarata = 0;  // outside the options: the earlier choice stays
    vista.regolaagosto = 2;
    ControlliCondizione prima;
    prima.primarata = 4;
    k = mostraCondizione(prima, vista);
    EXPECT_FALSE(k.soloDescrizione);
    EXPECT_EQ(k.tipopagamento, QStringLiteral("rb"));
    EXPECT_EQ(k.numerorate, 0);
    EXPECT_EQ(k.primarata, 4);
    EXPECT_EQ(k.giornoscadenza, 0);
    EXPECT_TRUE(k.agostoDicembre);
    EXPECT_FALSE(k.primaRataAbilitata());
    // Shown and stored again gives the same term.
    const RecCodiciPag r = condizioneDaControlli(QStringLiteral("V"), k);
    EXPECT_EQ(r.regolaagosto, 2);
    EXPECT_EQ(r.numerorate, 0);
}

// ---- Add, delete, read ---------------------------------------------------------

using CondizioniPagamento = Books;

TEST_F(CondizioniPagamento, FirstFreeCodeAfterADeletion)
{
    ControlliCondizione k;
    EsitoCondizione e = aggiungicondizione(QStringLiteral("Prima"), k);
    EXPECT_TRUE(e.registrata);
    EXPECT_EQ(e.codice, QStringLiteral("0001"));
    for (const char* d : {"B", "C", "D", "E"})
        ASSERT_TRUE(aggiungicondizione(QString::fromLatin1(d), k).registrata);
    EXPECT_EQ(eliminacondizione(QStringLiteral("C")), VmxOk);
    EXPECT_EQ(keysOf(QStringLiteral("cpag")),
              (std::vector<QString>{"0001", "0002", "0004", "0005"}));
    k = spunta(k, CasellaCondizione::SoloDescrizione, true);
    e = aggiungicondizione(QStringLiteral("Nuova"), k);
    EXPECT_EQ(e.codice, QStringLiteral("0003"));
    const CondizioneRegistrata letta = leggicondizioneregistrata(QStringLiteral("Nuova"));
    EXPECT_EQ(letta.stato, VmxOk);
    EXPECT_EQ(letta.rec.tipopagamento, QString());
    EXPECT_EQ(letta.rec.primarata, 0);
    EXPECT_EQ(elencocondizioni(), (std::vector<QString>{"B", "D", "E", "Nuova", "Prima"}));
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(CondizioniPagamento, RefusalsLeaveTheArchiveAsItWas)
{
    putCondition(QStringLiteral("0001"), QStringLiteral("RD 30"), QStringLiteral("rd"), 1, 1);
    struct Caso {
        std::function<int()> azione;
        const char* messaggio;
    } casi[] = {
        {[] { return aggiungicondizione(QString(), {}).stato; }, "Non è stata inserita la descrizione"},
        {[] { return aggiungicondizione(QStringLiteral("RD 30"), {}).stato; }, "Descrizione già registrata"},
        {[] { return eliminacondizione(QString()); }, "Non è stato selezionato nessun pagamento"},
    };
    for (const Caso& c : casi) {
        fake->events.clear();
        EXPECT_NE(c.azione(), VmxOk) << c.messaggio;
        EXPECT_EQ(fake->messages(), (std::vector<QString>{QString::fromUtf8(c.messaggio)}));
        EXPECT_EQ(fake->beeps(), 1) << c.messaggio;
        EXPECT_EQ(keysOf(QStringLiteral("cpag")), (std::vector<QString>{"0001"}));
    }
}

TEST_F(CondizioniPagamento, NoFreeCodeIsSaidAndNothingListed)
{
    apricpag();
    {
        Unit unit;
        RecCodiciPag r;
        r.tipopagamento = QStringLiteral("rd");
        for (int n = 1; n <= kMassimoCondizioniPagamento; ++n) {
            r.descrizione = QStringLiteral("T%1").arg(n, 4, 10, QLatin1Char('0'));
            ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioCpag], chiaveCondizionePagamento(n), r, VmxInsert), VmxOk);
        }
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    chiudicpag();
    const EsitoCondizione e = aggiungicondizione(QStringLiteral("Una di troppo"), {});
    EXPECT_FALSE(e.registrata);
    EXPECT_TRUE(e.codice.isEmpty());
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_TRUE(fake->messages()[0].contains(QStringLiteral("codici liberi")));
    EXPECT_EQ(leggicondizioneregistrata(QStringLiteral("Una di troppo")).stato, VmxNotFound);
}

}  // namespace
