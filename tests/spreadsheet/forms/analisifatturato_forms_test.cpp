// The turnover analysis window: its captions, "OK" with and without an
// option, the question before a changed sheet is cleared, "&Annulla".

#include "company/workarchive.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "core/records.h"
#include "spreadsheet/forms/analisifatturato.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/finestragrafico.h"
#include "spreadsheet/forms/registration.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "support/forms/principale_prova.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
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
        testhooks::setHook(nullptr);
        principale.reset();
        Books::TearDown();
    }
    void fattura(const char* data, double importo, const char* zona = "")
    {
        RecFatt f;
        f.zona = q(zona);
        f.datadocumento = q(data);
        f.totalemerce = importo;
        f.cliente = q("00051");
        put(q("fa"), chiaveFatt(q("1"), QStringLiteral("%1").arg(++numero, 5, 10, QLatin1Char('0'))), f);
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

TEST_F(AnalisiFatturato, ByZoneChosenWithTheKeyboard)
{
    fattura("20020301", 100, "Nord");
    fattura("20020302", 250, "Sud");
    fattura("20020303", 300, "nord");
    FinestraAnalisiFatturato w;
    test::attiva(w);
    for (int i = 3; i < 9; ++i)
        EXPECT_TRUE(w.opzione(i)->isEnabled()) << i;
    // Tab into the options, the arrows to the fourth, Space, Enter for "OK".
    while (QApplication::focusWidget() != w.opzione(0))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(w.opzione(3)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    const ModelloFoglio& m = foglio->modello();
    const QString t = q("Fatturato per zona - anno 2002");
    EXPECT_EQ(m.CellText(1, 1), t);
    EXPECT_EQ(m.CellText(3, 1), q("Nord"));
    EXPECT_EQ(m.CellNumber(3, 2), 400.0);
    EXPECT_EQ(m.CellFormula(5, 2), q("Sum(B3:B4)"));
    EXPECT_EQ(foglio->nome()->text(), t);
    EXPECT_TRUE(foglio->bottone(q("CSCmdBtn17"))->isHidden());
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->modello().tipo(), 13);
    EXPECT_EQ(g->modello().serie(), (QStringList{q("Nord"), q("Sud")}));
    EXPECT_EQ(g->modello().testo(q("titolo.testo")), t);
}

TEST_F(AnalisiFatturato, ThreeYearsByProvinceAndTypeOverTheWorkingYear)
{
    fattura("20020301", 1500, "Nord");
    struct Caso {
        int opzione;
        const char* titolo;
        int tipoImmagine;
    } casi[] = {{4, "Fatturato per zona - anno 2000 2001 2002", 1},
                {6, "Fatturato per tipo cliente - anno 2000 2001 2002", 1},
                {8, "Fatturato per provincia - anno 2000 2001 2002", 0}};
    for (const Caso& c : casi) {
        if (FinestraGrafico* g = finestraGrafico())
            g->modello().impostaStile(q("sfondo.tipoImmagine"), 0);
        FinestraAnalisiFatturato w;
        w.show();
        w.opzione(c.opzione)->click();
        w.conferma();
        const ModelloFoglio& m = foglio->modello();
        EXPECT_EQ(m.CellText(1, 1), q(c.titolo));
        EXPECT_EQ(m.CellText(2, 4), q("2002"));
        EXPECT_EQ(m.CellNumber(3, 2), 0.0);
        FinestraGrafico* g = finestraGrafico();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->modello().numeroSerie(), 3);
        EXPECT_EQ(g->modello().intero(q("sfondo.tipoImmagine")), c.tipoImmagine) << c.opzione;
        if (c.tipoImmagine) {
            EXPECT_EQ(g->modello().testo(q("sfondo.fileImmagine")),
                      contesto().sessione.cartelladati + q("sfondo1.bmp"));
        }
    }
}

TEST_F(AnalisiFatturato, AFailedReadOrTooManyValuesLeaveSheetAndChartAsTheyWere)
{
    fattura("20020301", 100, "Nord");
    fattura("20020302", 200, "Sud");
    foglio->modello().CellText(2, 2, q("prima"));
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    g->modello().imposta({q("S")}, {q("P")});
    const ModelloGrafico grafico = g->modello();
    for (int opzione : {3, 5, 8}) {
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0;
        });
        fake->clear();
        FinestraAnalisiFatturato w;
        w.show();
        w.opzione(opzione)->click();
        w.conferma();
        testhooks::setHook(nullptr);
        EXPECT_TRUE(bookstest::shown(*fake, q("2620"))) << opzione;
        EXPECT_EQ(foglio->modello().CellText(2, 2), q("prima"));
        EXPECT_EQ(g->modello(), grafico);
    }
    {
        Unit u;
        for (int i = 0; i < 2001; ++i)
            fattura("20020101", 1, QStringLiteral("Z%1").arg(i).toLatin1().constData());
        u.commit();
    }
    fake->clear();
    FinestraAnalisiFatturato w;
    w.show();
    w.opzione(3)->click();
    w.conferma();
    EXPECT_EQ(fake->lastMessage(), q("Troppi valori diversi per l'analisi (più di 2000)"));
    EXPECT_EQ(foglio->modello().CellText(2, 2), q("prima"));
    EXPECT_EQ(g->modello(), grafico);
}

}  // namespace
