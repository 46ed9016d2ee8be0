#include "spreadsheet/forms/parametrigrafico.h"

#include "core/forms/campi.h"
#include "printing/forms/grafico.h"
#include "printing/forms/pittoregrafico.h"
#include "shell/forms/mainwindow.h"
#include "spreadsheet/forms/finestragrafico.h"
#include "spreadsheet/forms/registration.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace lumera {
namespace {

template <typename T>
T* campo(const DialogoParametriGrafico& d, const char* nome)
{
    auto* w = qobject_cast<T*>(d.controllo(QString::fromLatin1(nome)));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

int colore(const DialogoParametriGrafico& d, const char* nome)
{
    return campo<QLabel>(d, nome)->property("colore").toInt();
}

// "Parametri" from the chart's popup: the dialog on the chart window's chart,
// its tabs, and "Annulla" right away leaving the chart as it was.
TEST(ParametriGraficoFinestra, OpensFromThePopupOnTheTypeTab)
{
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    registraFinestreFoglio();
    FinestraPrincipale w{Edition::Euro};
    w.ganci().sceltaAzienda = [] { return true; };
    w.show();
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    g->modello().imposta({"A", "B"}, {"1"});
    g->modello().impostaTipo(9);
    g->modello().impostaSerieCorrente(1);
    const ModelloGrafico prima = g->modello();

    bool visto = false;
    test::sulModale([&](QWidget* m) {
        auto* d = qobject_cast<DialogoParametriGrafico*>(m);
        ASSERT_NE(d, nullptr);
        visto = true;
        EXPECT_EQ(d->windowTitle(), "Parametri grafico");
        QStringList schede;
        for (int i = 0; i < d->schede()->count(); ++i)
            schede << d->schede()->tabText(i);
        EXPECT_EQ(schede, (QStringList{"Tipo", "Sfondo", "Cornice", "Titolo", "Leggenda", "Muro", "Base", "Note"}));
        EXPECT_EQ(d->schede()->currentIndex(), 0);
        EXPECT_TRUE(d->incorniciata(4));
        EXPECT_EQ(campo<QCheckBox>(*d, "Check8")->text(), "Abilità gradazione colore");
        EXPECT_EQ(campo<QCheckBox>(*d, "Check9")->text(), "Abilita gradazione colore");
        campo<QPushButton>(*d, "Command13")->click();
    });
    g->parametri();
    EXPECT_TRUE(visto);
    ModelloGrafico dopo = g->modello();
    dopo.impostaSerieCorrente(1);
    EXPECT_TRUE(dopo == prima);
}

TEST(ParametriGraficoFinestra, APictureClickedAndAppliedThenCancelKeepsIt)
{
    test::FakeUi ui;
    FinestraGrafico g;
    g.modello().imposta({"A", "B"}, {"1"});
    DialogoParametriGrafico d(g);
    test::attiva(d);
    EXPECT_EQ(d.gruppo(0)->title(), "A");
    EXPECT_FALSE(d.gruppo(0)->isEnabled());
    QTest::mouseClick(d.figura(4), Qt::LeftButton);
    EXPECT_TRUE(d.incorniciata(4));
    EXPECT_FALSE(d.incorniciata(0));
    EXPECT_TRUE(d.gruppo(1)->isEnabled());
    EXPECT_FALSE(d.gruppo(2)->isEnabled()) << "two series";
    EXPECT_EQ(g.modello().tipo(), 1) << "the chart changes on apply only";
    d.opzioneSerie(1, 2)->setChecked(true);  // group 2 "Area"
    campo<QPushButton>(d, "Command12")->click();
    EXPECT_EQ(g.modello().tipo(), 9);
    EXPECT_EQ(g.modello().tipoSerie(2), 8);
    EXPECT_EQ(g.modello().tipoSerie(1), 1);
    EXPECT_TRUE(d.ok()->hasFocus());
    campo<QPushButton>(d, "Command13")->click();
    EXPECT_EQ(g.modello().tipo(), 9) << "what was applied stays";
}

TEST(ParametriGraficoFinestra, ColoursStartFromTheLastAndFontsKeepOnCancel)
{
    test::FakeUi ui;
    FinestraGrafico g;
    g.modello().impostaStile("titolo.carattere", QStringLiteral("Arial"));
    g.modello().impostaStile("titolo.corpo", 12);
    g.modello().impostaStile("titolo.coloreCarattere", 0x00FF00);
    DialogoParametriGrafico d(g);
    std::vector<QColor> iniziali;
    const QColor rosso(255, 0, 0), giallo(255, 255, 128);
    std::vector<QColor> risposte = {rosso, giallo};
    d.chiediColore = [&](const QColor& iniziale, QWidget*) {
        iniziali.push_back(iniziale);
        const QColor c = risposte.front();
        risposte.erase(risposte.begin());
        return c;  // what the dialog held at OK or cancel alike
    };
    campo<QPushButton>(d, "Command10")->click();
    EXPECT_EQ(colore(d, "Label18"), 0x0000FF);
    campo<QPushButton>(d, "Command11")->click();
    EXPECT_EQ(iniziali.at(1), rosso) << "from the last colour, not the swatch";
    EXPECT_EQ(colore(d, "Label21"), valoreColore(giallo));
    d.chiediColore = [](const QColor&, QWidget*) { return QColor(); };
    campo<QPushButton>(d, "Command11")->click();
    EXPECT_EQ(colore(d, "Label21"), valoreColore(giallo)) << "a failed dialog leaves the swatch";

    d.chiediCarattere = [](DialogoParametriGrafico::Carattere& c, QWidget*) {
        EXPECT_EQ(c.nome, "Arial");
        EXPECT_FALSE(c.corsivo) << "the italic is not handed over";
        c.corsivo = true;
        c.nome = "Courier";
        return false;
    };
    campo<QPushButton>(d, "Command8")->click();
    StatoParametri s = d.stato();
    EXPECT_EQ(s.titolo.carattere.nome, "Arial");
    EXPECT_EQ(s.titolo.carattere.dimensione, 12);
    EXPECT_EQ(s.titolo.carattere.colore, 0x00FF00);
    EXPECT_TRUE(s.titolo.carattere.corsivo);

    d.chiediCarattere = [](DialogoParametriGrafico::Carattere& c, QWidget*) {
        c = {"Arial", 11.5, false, QColor(255, 0, 0)};
        return true;
    };
    campo<QPushButton>(d, "Command8")->click();
    s = d.stato();
    EXPECT_EQ(s.titolo.carattere.dimensione, 12);
    EXPECT_FALSE(s.titolo.carattere.corsivo);
    EXPECT_EQ(s.titolo.carattere.colore, 0x0000FF);
    d.ok()->click();
    EXPECT_EQ(g.modello().intero("titolo.coloreCarattere"), 0x0000FF);
    EXPECT_EQ(g.modello().intero("muro.colore"), 0x0000FF);
    EXPECT_EQ(g.modello().intero("base.colore"), valoreColore(giallo));
}

TEST(ParametriGraficoFinestra, BrowseKeepsTheNameOfAPictureThatCannotLoad)
{
    test::FakeUi ui;
    QTemporaryDir dir;
    QImage blu(8, 8, QImage::Format_RGB32);
    blu.fill(Qt::blue);
    ASSERT_TRUE(blu.save(dir.filePath("blu.bmp")));
    FinestraGrafico g;
    DialogoParametriGrafico d(g);
    auto* anteprima = campo<QLabel>(d, "Picture1");
    QString scelta = dir.filePath("blu.bmp");
    d.chiediFile = [&](QWidget*) { return scelta; };
    campo<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(campo<QLineEdit>(d, "text1")->text(), scelta);
    ASSERT_FALSE(anteprima->pixmap().isNull());
    const QImage vista = anteprima->pixmap().toImage();
    scelta = dir.filePath("vecchia.wmf");
    campo<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(campo<QLineEdit>(d, "text1")->text(), scelta);
    EXPECT_EQ(anteprima->pixmap().toImage(), vista) << "the previous preview";
    EXPECT_FALSE(campo<QCheckBox>(d, "Check1")->isChecked()) << "\"Visualizza\" is the user's";

    // Ticked and applied: a metafile's type and map, no picture drawn.
    campo<QCheckBox>(d, "Check1")->setChecked(true);
    d.ok()->click();
    EXPECT_EQ(g.modello().intero("sfondo.tipoImmagine"), 2);
    EXPECT_EQ(g.modello().intero("sfondo.mappa"), 1);
    EXPECT_EQ(g.modello().testo("sfondo.fileImmagine"), scelta);
}

TEST(ParametriGraficoFinestra, FieldsCarryNumbersAndEnterIsOk)
{
    test::FakeUi ui;
    FinestraGrafico g;
    g.modello().impostaStile("sfondo.spessoreCornice", 0.0);
    DialogoParametriGrafico d(g);
    test::attiva(d);
    auto* spessore = campo<CampoImporto>(d, "text2");
    EXPECT_EQ(spessore->valore(), 1);
    auto* muro = campo<CampoImporto>(d, "text3");
    muro->setFocus();
    muro->selectAll();
    QTest::keyClicks(muro, "2,5");
    QTest::keyClick(muro, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(g.modello().reale("muro.spessore"), 2.5);
    EXPECT_EQ(g.modello().reale("sfondo.spessoreCornice"), 1);
}

// The dialog opened from a chart of two categories and one series; `prova`
// runs on it and the dialog closes whatever `prova` did. False when it did not open.
bool conDialogo(const std::function<void(DialogoParametriGrafico&)>& prova)
{
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    registraFinestreFoglio();
    FinestraPrincipale w{Edition::Euro};
    w.ganci().sceltaAzienda = [] { return true; };
    w.show();
    FinestraGrafico* g = finestraGrafico();
    if (!g)
        return false;
    g->modello().imposta({"A", "B"}, {"1"});
    bool aperto = false;
    test::sulModale([&](QWidget* m) {
        auto* d = qobject_cast<DialogoParametriGrafico*>(m);
        if (!d)
            return;
        aperto = true;
        prova(*d);
        campo<QPushButton>(*d, "Command13")->click();
    });
    g->parametri();
    return aperto;
}

// Each tab places the strip just before its own controls: Tab from the strip
// enters the chosen tab at its top-left control, Shift+Tab from there goes back.
TEST(ParametriGraficoFinestra, TabFromTheStripEntersTheChosenTabAtItsFirstControl)
{
    int viste = 0;
    ASSERT_TRUE(conDialogo([&](DialogoParametriGrafico& dialogo) {
        DialogoParametriGrafico* d = &dialogo;
        QTabBar* striscia = d->schede()->tabBar();
        for (int i = 0; i < d->schede()->count(); ++i) {
            SCOPED_TRACE(d->schede()->tabText(i).toStdString());
            QTest::keyClick(striscia, i == 0 ? Qt::Key_Home : Qt::Key_Right);
            ASSERT_EQ(d->schede()->currentIndex(), i);
            striscia->setFocus(Qt::TabFocusReason);
            test::attendi([&] { return striscia->hasFocus(); });
            // The page's first control in reading order: top row first, then left;
            // a control inside a frame stands where its frame stands.
            QWidget* pagina = d->schede()->widget(i);
            auto posto = [pagina](QWidget* c) {
                while (c->parentWidget() != pagina)
                    c = c->parentWidget();
                return c->pos();
            };
            QWidget* primo = nullptr;
            for (QWidget* c : pagina->findChildren<QWidget*>()) {
                if (!c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus))
                    continue;
                const QPoint p = posto(c), q = primo ? posto(primo) : QPoint();
                if (!primo || p.y() < q.y() || (p.y() == q.y() && p.x() < q.x()))
                    primo = c;
            }
            QTest::keyClick(striscia, Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            if (!primo) {
                // Nothing to type on the tab yet (the pictures take clicks): on to "OK".
                EXPECT_EQ(f->objectName(), "Command1");
            } else {
                // A radio group is entered at its checked button.
                const bool stessoGruppo = qobject_cast<QRadioButton*>(f) && qobject_cast<QRadioButton*>(primo) &&
                                          f->parentWidget() == primo->parentWidget();
                EXPECT_TRUE(f == primo || stessoGruppo)
                    << f->objectName().toStdString() << " instead of " << primo->objectName().toStdString();
            }
            QTest::keyClick(f, Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), striscia);
            ++viste;
        }
    }));
    EXPECT_EQ(viste, 8);
}

// Tab out of a colour, font or browse button lands on "OK"; out of "Annulla",
// on the tab strip.
TEST(ParametriGraficoFinestra, TabOutOfTheSideButtonsGoesToOkAndOutOfCancelToTheStrip)
{
    int viste = 0;
    ASSERT_TRUE(conDialogo([&](DialogoParametriGrafico& dialogo) {
        DialogoParametriGrafico* d = &dialogo;
        const char* versoOk[] = {"Command4", "Command5", "Command8", "Command9", "Command10", "Command11", "Command16"};
        auto daTab = [&](QWidget* b) {
            // Its own tab chosen, the button focused, then Tab.
            for (int i = 0; i < d->schede()->count(); ++i)
                if (d->schede()->widget(i)->isAncestorOf(b))
                    d->schede()->setCurrentIndex(i);
            b->setFocus(Qt::TabFocusReason);
            test::attendi([b] { return b->hasFocus(); });
            QTest::keyClick(b, Qt::Key_Tab);
            return QApplication::focusWidget();
        };
        for (const char* nome : versoOk) {
            QWidget* b = d->controllo(QString::fromLatin1(nome));
            ASSERT_NE(b, nullptr) << nome;
            QWidget* f = daTab(b);
            EXPECT_EQ(f ? f->objectName() : QString(), "Command1") << nome;
            ++viste;
        }
        QWidget* f = daTab(campo<QPushButton>(*d, "Command13"));
        EXPECT_EQ(f, d->schede()->tabBar());
    }));
    EXPECT_EQ(viste, 7);
}

}  // namespace
}  // namespace lumera
