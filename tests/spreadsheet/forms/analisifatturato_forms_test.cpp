// The turnover analysis window: its captions, "OK" with and without an
// option, the question before a changed sheet is cleared, "&Annulla".

#include "company/workarchive.h"
#include "core/context.h"
#include "core/keys.h"
#include "core/records.h"
#include "spreadsheet/forms/analisifatturato.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/finestragrafico.h"
#include "spreadsheet/forms/registration.h"
#include "support/books_fixture.h"
#include "support/forms/principale_prova.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }

class AnalisiFatturato : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"fa"});
        contesto().sessione.annolavoro = q("2002");
        const Sessione& s = contesto().sessione;
        ASSERT_EQ(creaArchivio(s.cartelladati, q("fa"), s.annolavoro, s.codiceazienda, 0), VmxOk);
        registraFinestreFoglio();
        principale = test::principaleDiProva();
        foglio = finestraFoglio();
        ASSERT_NE(foglio, nullptr);
    }
    void TearDown() override
    {
        principale.reset();
        Books::TearDown();
    }
    void fattura(const char* data, double importo)
    {
        RecFatt f;
        f.datadocumento = q(data);
        f.totalemerce = importo;
        f.cliente = q("00051");
        put(q("fa"), chiaveFatt(q("01"), QString::number(++numero)), f);
    }
    std::unique_ptr<FinestraPrincipale> principale;
    Foglio* foglio = nullptr;
    int numero = 0;
};

TEST_F(AnalisiFatturato, CaptionsAndTheMonthlyAnalysis)
{
    FinestraAnalisiFatturato w;
    EXPECT_EQ(w.objectName(), q("CARFOGL"));
    EXPECT_EQ(w.windowTitle(), q("Carica dati foglio elettronico"));
    const char* attese[] = {"Fatturato anno corrente",
                            "Fatturato anno 2000 2001 2002",
                            "Fatturato agenti anno corrente",
                            "Fatturato per zona anno corrente",
                            "Fatturato per zona anno 2000 2001 2002",
                            "Fatturato per tipo cliente anno corrente",
                            "Fatturato per tipo cliente anno 2000 2001 2002",
                            "Fatturato per provincia  anno corrente",
                            "Fatturato per provincia anno 2000 2001 2002"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w.opzione(i)->text(), q(attese[i]));

    fattura("20020301", 1500);
    fattura("20020320", -200);
    w.show();
    w.opzione(0)->click();
    w.conferma();
    EXPECT_FALSE(w.isVisible());
    const ModelloFoglio& m = foglio->modello();
    EXPECT_EQ(m.CellText(1, 1), q("Fatturato 2002"));
    EXPECT_EQ(m.CellNumber(4, 2), 1300.0);
    EXPECT_EQ(foglio->nome()->text(), q("Fatturato 2002"));
    EXPECT_TRUE(foglio->bottone(q("CSCmdBtn17"))->isHidden());
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->modello().valore(0, 2), 1.0);
    EXPECT_EQ(g->modello().testo(q("titolo.testo")), q("Fatturato 2002"));
}

TEST_F(AnalisiFatturato, NoOptionEmptiesTheSheetAndAChangedSheetIsAskedFor)
{
    foglio->modello().CellText(5, 5, q("mio"));
    {
        FinestraAnalisiFatturato w;
        w.show();
        w.conferma();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(foglio->modello().LastUsedRow(), 0);
    }
    // A sheet the user typed into: No keeps it, and the window stays.
    foglio->modello().iniziaModifica(1, 1);
    foglio->modello().CellText(1, 1, q("mio"));
    ASSERT_EQ(foglio->fogliomodificato(), 1);
    fake->answers = {Answer::No};
    FinestraAnalisiFatturato w;
    w.show();
    w.opzione(0)->click();
    w.conferma();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(foglio->modello().CellText(1, 1), q("mio"));
    ASSERT_FALSE(fake->events.empty());
    EXPECT_EQ(fake->events.back().text, q("Cancellare il foglio ") + foglio->nome()->text());
}

}  // namespace
