#include "shell/forms/mainwindow.h"

#include "company/choice.h"
#include "core/windows.h"
#include "shell/forms/about.h"
#include "shell/forms/help.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <set>

using namespace lumera;
using lumera::test::FakeUi;
using lumera::test::UiEvent;

namespace {

const QString kLunga = "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta";
const QString kBreve = "Tutte le finestre devono essere chiuse";

// A modal window that closes itself as soon as it runs, noting that it ran.
QStringList aperte;
FabbricaFinestra modaleCheSiChiude(const QString& nome)
{
    return [nome](QWidget* p) -> QWidget* {
        auto* d = new QDialog(p);
        d->setWindowTitle(nome);
        QTimer::singleShot(0, d, [d, nome] {
            aperte << nome;
            d->accept();
        });
        return d;
    };
}

FabbricaFinestra semplice(const QString& nome)
{
    return [nome](QWidget* p) -> QWidget* {
        aperte << nome;
        auto* w = new QWidget(p);
        w->setWindowTitle(nome);
        return w;
    };
}

struct Fixture {
    test::ContestoProtetto contestoProtetto;
    FakeUi ui;
    FinestraPrincipale w{Edition::Euro};
    QStringList ganci;
    Fixture()
    {
        aperte.clear();
        w.ganci().chiudiArchivi = [this] { ganci << "chiudiarchivi"; };
        w.ganci().chiudiArchiviAzienda = [this] { ganci << "chiudi pc pr ct"; };
        w.ganci().sceltaAzienda = [this] {
            ganci << "scelta";
            return true;
        };
        w.ganci().fine = [this] { ganci << "fine"; };
        w.show();
        for (const char* f : {"AMC", "APRIAZ", "rtiva", "ANNDOC"})
            registraFinestra(QString::fromLatin1(f), modaleCheSiChiude(QString::fromLatin1(f)));
        for (const char* f : {"VMC", "EMDOC", "mcco", "PARGES", "MCFA"})
            registraFinestra(QString::fromLatin1(f), semplice(QString::fromLatin1(f)));
    }
};

TEST(MainWindow, WindowCountGuardsTheExclusiveAndCompanyItems)
{
    enum Setup { Nothing, ChildOpen, ChildMinimised, HiddenPreloaded };
    struct Case {
        Setup setup;
        const char* key;
        bool opens;
        QString refusal;
    };
    const Case cases[] = {
        {Nothing, "mb3", true, ""},
        {ChildOpen, "mb3", false, kLunga},
        {ChildMinimised, "mb3", false, kLunga},
        {HiddenPreloaded, "mb3", true, ""},
        {ChildMinimised, "mt6", false, kLunga},
        {ChildOpen, "ma1", false, kBreve},
        {ChildMinimised, "ma3", false, kBreve},
        {HiddenPreloaded, "ma3", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " setup " + std::to_string(c.setup));
        Fixture f;
        if (c.setup == ChildOpen || c.setup == ChildMinimised) {
            f.w.esegui("mb2");
            ASSERT_NE(f.w.sottofinestra("VMC"), nullptr);
            if (c.setup == ChildMinimised)
                f.w.sottofinestra("VMC")->showMinimized();
            EXPECT_EQ(f.w.contaFinestre(), 2);
        } else if (c.setup == HiddenPreloaded) {
            f.w.carica("EMDOC");
            EXPECT_TRUE(f.w.caricata("EMDOC"));
            EXPECT_EQ(f.w.contaFinestre(), 1);
        }
        f.ui.clear();
        f.ganci.clear();
        const QString opened = f.w.voce(c.key) ? shell::findByKey(Edition::Euro, c.key)->form : QString();
        f.w.esegui(c.key);
        if (c.opens) {
            EXPECT_TRUE(f.ui.messages().empty());
            if (QString(c.key) == "ma1")
                EXPECT_TRUE(f.ganci.contains("scelta"));
            else
                EXPECT_TRUE(aperte.contains(opened));
        } else {
            EXPECT_EQ(f.ui.beeps(), 1);
            ASSERT_EQ(f.ui.messages().size(), 1u);
            EXPECT_EQ(f.ui.messages()[0], c.refusal);
            EXPECT_EQ(f.ui.events.back().title, "Lumera");
            EXPECT_FALSE(aperte.contains(opened));
            EXPECT_TRUE(f.ganci.isEmpty());
        }
    }
}

TEST(MainWindow, ExitAsksWithOtherWindowsAndNoKeepsEverything)
{
    struct Case {
        bool child;
        std::deque<Answer> answers;
        bool ends;
    };
    const Case cases[] = {{false, {}, true}, {true, {Answer::No}, false}, {true, {Answer::Yes}, true}};
    for (const auto& c : cases) {
        for (const char* how : {"close", "ma2", "p4"}) {
            SCOPED_TRACE(std::string(how) + (c.child ? " with child" : " alone"));
            Fixture f;
            if (c.child)
                f.w.esegui("mb2");
            f.ui.clear();
            f.ui.answers = c.answers;
            if (QString(how) == "close")
                f.w.close();
            else if (QString(how) == "ma2")
                f.w.esegui("ma2");
            else
                f.w.premiTasto("p4");
            int questions = 0;
            for (const auto& e : f.ui.events)
                questions += e.kind == UiEvent::Question &&
                             e.text == "Le finestre non risultano tutte chiuse. Terminare Lumera";
            EXPECT_EQ(questions, c.child ? 1 : 0);
            EXPECT_EQ(f.ganci, c.ends ? QStringList({"chiudiarchivi", "fine"}) : QStringList());
            if (!c.ends) {
                EXPECT_TRUE(f.w.isVisible());
                EXPECT_TRUE(f.w.visibile("VMC"));
            }
        }
    }
}

TEST(MainWindow, ChangeOfCompanyUnloadsTheEditorClosesTheYearArchivesAndWritesNoWww)
{
    Fixture f;
    f.w.carica("EMDOC");
    f.w.abilitaVoce("mt3", false);
    f.w.esegui("ma1");
    EXPECT_EQ(f.ganci, QStringList({"chiudi pc pr ct", "scelta"}));  // no "chiudiarchivi": "www" untouched
    EXPECT_FALSE(f.w.caricata("EMDOC"));
    EXPECT_TRUE(f.w.voceAbilitata("mt3"));

    // The choice's close box ends the program without the exit close.
    f.ganci.clear();
    f.w.ganci().sceltaAzienda = [&] {
        f.ganci << "scelta chiusa";
        return false;
    };
    f.w.esegui("ma1");
    EXPECT_EQ(f.ganci, QStringList({"chiudi pc pr ct", "scelta chiusa", "fine"}));
}

TEST(MainWindow, StatusBarChoiceColourAndCompanyCode)
{
    Fixture f;
    contesto().sessione.codiceazienda = "AB";
    f.w.mostraScelta("2002", "03", "Esempio S.r.l.", "Magazzino 3");
    EXPECT_EQ(f.w.pannello(4), "2002");
    EXPECT_EQ(f.w.pannello(6), "03");
    EXPECT_EQ(f.w.pannello(8), "Esempio S.r.l.");
    EXPECT_EQ(f.w.sottomenu("mu1")->title(), "Magazzino 3");
    for (int gap : {1, 3, 5, 7})
        EXPECT_EQ(f.w.pannello(gap), "");
    // What the choice hands over: the year only when it is not today's year.
    struct Scelta {
        const char* anno;
        const char* oggi;
        const char* pannello4;
    };
    for (const Scelta& sc : {Scelta{"2002", "16/12/2026", "2002"}, Scelta{"2026", "16/12/2026", ""}}) {
        SceltaIniziale s;
        s.ragionesociale = "Azienda di prova";
        s.anno = sc.anno;
        s.magazzino = "02";
        const TestiScelta t = testiScelta(s, sc.oggi);
        f.w.mostraScelta(t.pannello4, t.pannello6, t.pannello8, t.menuMagazzino);
        EXPECT_EQ(f.w.pannello(4), sc.pannello4);
        EXPECT_EQ(f.w.pannello(6), "02");
        EXPECT_EQ(f.w.pannello(8), "Azienda di prova");
        EXPECT_EQ(f.w.sottomenu("mu1")->title(), "Magazzino 2");
    }

    // RGB(0,128,128) as the old platform stores it: 0x00BBGGRR.
    f.w.applicaParametri(1, 1, 0x00808000);
    EXPECT_EQ(f.w.sfondo(), QColor(0, 128, 128));
    EXPECT_TRUE(f.w.barraStrumenti()->isVisible());
    f.w.applicaParametri(2, 0, 0x000000FF);
    EXPECT_EQ(f.w.sfondo(), QColor(255, 0, 0));
    EXPECT_FALSE(f.w.barraStrumenti()->isVisible());
    EXPECT_FALSE(f.w.statusBar()->isVisible());
    f.w.applicaParametri(1, 1, 0);

    for (int panel : {2, 5}) {
        f.ui.clear();
        QLabel* l = f.w.etichettaPannello(panel);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l, &dbl);
        ASSERT_EQ(f.ui.messages().size(), 1u);
        EXPECT_EQ(f.ui.messages()[0], "Codice azienda: AB");
        EXPECT_EQ(f.ui.events.back().title, "Lumera");
        EXPECT_EQ(f.ui.events.back().icon, Icon::Information);
    }
    suggerimentoricerca();
    EXPECT_EQ(f.w.pannello(2), "F5 ricerca facilitata");
    cancellasuggerimento();
    EXPECT_EQ(f.w.pannello(2), "");
}

TEST(MainWindow, KeypadDecimalKeyTypesAComma)
{
    Fixture f;
    QLineEdit field;
    field.show();
    field.setText("12");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, ".");
    QApplication::sendEvent(&field, &press);
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(&field, &plain);
    EXPECT_EQ(field.text(), "12,.");
}

// At the toolbar's 24 pixels: the spreadsheet, writer and window pictures
// fill their tile in colour, and every lettered tile's letters stand at least
// 9 pixels tall.
TEST(MainWindow, ToolbarPicturesReadAtTheirSize)
{
    Fixture f;
    const QSize lato(24, 24);
    for (const char* key : {"p6", "p7", "p11"}) {
        const QImage im = f.w.tasto(QString::fromLatin1(key))->icon().pixmap(lato).toImage().scaled(lato);
        QRect pieno;
        std::set<QRgb> colori;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (qAlpha(im.pixel(x, y)) > 128) {
                    pieno |= QRect(x, y, 1, 1);
                    colori.insert(im.pixel(x, y) | 0xff000000u);
                }
        EXPECT_GE(pieno.width(), 20) << key;
        EXPECT_GE(pieno.height(), 20) << key;
        EXPECT_GE(colori.size(), 3u) << key << ": not a plain silhouette";
    }
    for (const char* key : {"pn", "pn1", "pn2", "pn3", "pn4", "pn5", "pn6", "pn7", "pn8", "pn9", "p20"}) {
        const QImage im = f.w.tasto(QString::fromLatin1(key))->icon().pixmap(lato).toImage().scaled(lato);
        int alto = im.height(), basso = -1;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QColor c = QColor::fromRgba(im.pixel(x, y));
                if (c.alpha() > 128 && c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                    alto = std::min(alto, y);
                    basso = std::max(basso, y);
                }
            }
        EXPECT_GE(basso - alto + 1, 9) << key;
    }
}

TEST(MainWindow, ToolbarKeys)
{
    Fixture f;
    // The journal keys start hidden; "pn" shows and hides them.
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(f.w.tasto(QString("pn%1").arg(i))->isVisible());
    f.w.premiTasto("pn");
    EXPECT_TRUE(f.w.tasto("pn")->isChecked());
    EXPECT_TRUE(f.w.tasto("pn5")->isVisible());
    f.w.premiTasto("pn");
    EXPECT_FALSE(f.w.tasto("pn")->isChecked());
    EXPECT_FALSE(f.w.tasto("pn5")->isVisible());
    f.w.premiTasto("pn");

    // "pn8" opens the retail receipt, exactly as its menu item.
    f.w.premiTasto("pn8");
    EXPECT_TRUE(f.w.visibile("mcco"));

    // A disabled key and item do nothing.
    f.w.abilitaVoce("pn3", false);
    f.w.abilitaVoce("mbb3", false);
    EXPECT_FALSE(f.w.voceAbilitata("pn3"));
    f.w.premiTasto("pn3");
    f.w.esegui("mbb3");
    EXPECT_FALSE(f.w.caricata("MCFA"));
    f.w.abilitaVoce("pn3", true);
    f.w.abilitaVoce("mbb3", true);
    f.w.premiTasto("pn3");
    EXPECT_TRUE(f.w.visibile("MCFA"));

    // "p5": no hourglass, no box, and a second press brings the same window.
    f.ui.clear();
    f.w.premiTasto("p5");
    f.w.premiTasto("p5");
    EXPECT_TRUE(f.w.visibile("PARGES"));
    EXPECT_EQ(aperte.count("PARGES"), 1);
    EXPECT_TRUE(f.ui.events.empty());
    EXPECT_FALSE(f.ui.busy);
}

TEST(MainWindow, EditorItemsFollowTheEditorEvenWhenItFailsToOpen)
{
    {
        Fixture f;
        f.w.esegui("mt1");
        for (const char* k : {"mt3", "mt4", "mt7"})
            EXPECT_FALSE(f.w.voceAbilitata(k)) << k;
    }
    {
        Fixture f;
        registraFinestra("EMDOC", [](QWidget*) -> QWidget* { return nullptr; });
        f.w.esegui("mt1");
        for (const char* k : {"mt3", "mt4", "mt7"})
            EXPECT_TRUE(f.w.voceAbilitata(k)) << k;
        ASSERT_EQ(f.ui.messages().size(), 1u);
        EXPECT_EQ(f.ui.messages()[0], "Impossibile caricare il modulo.  1");
        registraFinestra("EMDOC", semplice("EMDOC"));
    }
}

TEST(MainWindow, AWindowRegisteredForAnItemMakesItBuilt)
{
    Fixture f;
    const QString form = QStringLiteral("STMC1");
    ASSERT_FALSE(finestraCostruita(form));
    registraFinestra(form, [](QWidget* p) -> QWidget* {
        auto* w = new QWidget(p);
        w->setWindowTitle(QStringLiteral("Registrata"));
        return w;
    });
    EXPECT_TRUE(finestraCostruita(form));
    f.w.esegui(QStringLiteral("mb5"));
    QWidget* w = f.w.finestra(form);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(qobject_cast<NonDisponibile*>(w), nullptr);
}

TEST(MainWindow, UnbuiltItemsOpenASmallWindowOnce)
{
    Fixture f;
    ASSERT_FALSE(finestraRegistrata("STPC"));
    f.w.esegui("md5");
    QWidget* nb = f.w.finestra("STPC");
    ASSERT_NE(nb, nullptr);
    EXPECT_EQ(nb->windowTitle(), "Stampa Piano dei Conti");
    EXPECT_NE(qobject_cast<NonDisponibile*>(nb), nullptr);
    f.w.esegui("md5");
    EXPECT_EQ(f.w.finestra("STPC"), nb);
    EXPECT_EQ(f.w.contaFinestre(), 2);
    // Minimised, the restore family brings a view back to normal.
    f.w.esegui("md3");
    f.w.sottofinestra("VISPC")->showMinimized();
    f.w.esegui("md3");
    EXPECT_FALSE(f.w.sottofinestra("VISPC")->isMinimized());
    // An action without a window that is not built yet says so too.
    f.w.esegui("mc15");
    EXPECT_EQ(f.w.contaFinestre(), 4);
}

TEST(MainWindow, EditPopupFollowsTheSelection)
{
    Fixture f;
    QLineEdit field;
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    field.setText("abcdef");
    QMenu* pop1 = f.w.popup("pop1");
    ASSERT_NE(pop1, nullptr);
    QStringList captions;
    for (QAction* a : pop1->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(captions, QStringList({"Taglia", "Copia", "Incolla", "-", "Seleziona tutto"}));
    // The right button on an entry field opens this menu, not the field's own.
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3), field.mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(&field, &right);
    EXPECT_TRUE(pop1->isVisible());
    pop1->hide();
    if (QApplication::focusWidget() != &field)
        GTEST_SKIP() << "no keyboard focus on this platform";
    field.deselect();
    emit pop1->aboutToShow();
    EXPECT_FALSE(f.w.voce("Poptaglia")->isEnabled());
    EXPECT_FALSE(f.w.voce("popcopia")->isEnabled());
    EXPECT_TRUE(f.w.voce("popincolla")->isEnabled());
    field.setSelection(1, 3);
    emit pop1->aboutToShow();
    EXPECT_TRUE(f.w.voce("Poptaglia")->isEnabled());
    f.w.voce("Poptaglia")->trigger();
    EXPECT_EQ(field.text(), "aef");
    EXPECT_EQ(QApplication::clipboard()->text(), "bcd");
    QApplication::clipboard()->setText("");
    f.w.voce("popseleziona")->trigger();
    f.w.voce("popincolla")->trigger();
    EXPECT_EQ(field.text(), "");
}

TEST(MainWindow, AboutBoxAndHelpOfEachEdition)
{
    struct Case {
        Edition ed;
        const char* title;
        const char* name;
        const char* version;
        const char* caption;
    };
    const Case cases[] = {
        {Edition::Euro, "Informazioni su Lumera IV Euro", "Lumera IV Euro", "Versione 4.0.21", " Lumera IV Euro"},
        {Edition::Lire, "Informazioni su Lumera IV", "Lumera IV", "Versione 4.0.19", " Lumera IV "},
    };
    test::ContestoProtetto contestoProtetto;
    for (const auto& c : cases) {
        FakeUi ui;
        contesto().sessione.edizione = c.ed;
        FinestraPrincipale w(c.ed);
        w.show();
        EXPECT_EQ(w.windowTitle(), c.caption);
        w.esegui("m8b");
        auto* p = qobject_cast<Primo*>(w.finestra("primo"));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), c.title);
        EXPECT_EQ(p->nome()->text(), c.name);
        EXPECT_EQ(p->versione()->text(), c.version);
        EXPECT_EQ(w.contaFinestre(), 2);  // modeless: the main window stays usable
        w.esegui("fff1");
        auto* g = qobject_cast<Guida*>(w.finestra("GUIDA"));
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->pagina()->toPlainText().contains("Sommario"));
        EXPECT_TRUE(g->pagina()->toPlainText().contains("Registrazione tabella"));
        EXPECT_EQ(ui.messages().size(), 0u);
    }
}

}  // namespace

namespace {

TEST(MainWindow, EveryItemOfBothEditionsOpensItsWindowOrSaysItIsNotBuilt)
{
    test::ContestoProtetto contestoProtetto;
    for (Edition ed : {Edition::Euro, Edition::Lire}) {
        FakeUi ui;
        contesto().sessione.edizione = ed;
        FinestraPrincipale w(ed);
        QStringList ended;
        w.ganci().fine = [&] { ended << "fine"; };
        w.ganci().sceltaAzienda = [] { return true; };
        w.ganci().chiudiArchivi = [] {};
        w.ganci().chiudiArchiviAzienda = [] {};
        w.show();
        // Modal windows are closed as soon as they are up.
        QStringList modalTitles;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modalTitles << d->windowTitle();
                d->reject();
            }
        });
        closer.start(5);
        for (const shell::MenuItem* m : shell::commandItems(ed)) {
            if (m->form.isEmpty() || finestraRegistrata(m->form) || m->special == shell::Special::SceltaAzienda)
                continue;  // company choice, help, actions; windows of other tests
            SCOPED_TRACE(m->key().toStdString());
            ui.clear();
            EXPECT_EQ(w.esegui(m->key()), shell::Outcome::Opened);
            EXPECT_TRUE(ui.messages().empty());
            if (m->modal) {
                EXPECT_TRUE(modalTitles.contains(m->formCaption));
                EXPECT_FALSE(w.caricata(m->form));  // unloaded when it closed
            } else {
                ASSERT_TRUE(w.visibile(m->form));
                // A window shared by several items (supplier or agent) bears the first one's caption.
                QStringList captions;
                for (const shell::MenuItem* o : shell::commandItems(ed))
                    if (o->form == m->form)
                        captions << o->formCaption;
                EXPECT_TRUE(captions.contains(w.finestra(m->form)->windowTitle()));
                // Close it again so the counted items find only the main window.
                w.sottofinestra(m->form)->close();
                QApplication::processEvents();
                EXPECT_EQ(w.contaFinestre(), 1);
            }
        }
        EXPECT_TRUE(ended.isEmpty());
    }
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(MainWindow, ChildWindowsThatEndOrHideThemselves)
{
    Fixture f;
    // A dialog shown as a child window takes its frame with it when it ends.
    registraFinestra("REGCRED", [](QWidget* p) -> QWidget* { return new QDialog(p); });
    f.w.esegui("me8");
    ASSERT_TRUE(f.w.visibile("REGCRED"));
    qobject_cast<QDialog*>(f.w.finestra("REGCRED"))->accept();
    settle();
    EXPECT_FALSE(f.w.caricata("REGCRED"));
    EXPECT_EQ(f.w.contaFinestre(), 1);

    // A window that closes itself is unloaded; one that hides itself (the
    // preloaded editor's "Annulla") stays loaded, is not counted, and comes
    // back with its item.
    f.w.esegui("mt1");
    QWidget* editor = f.w.finestra("EMDOC");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(f.w.voceAbilitata("mt3"));
    editor->hide();
    settle();
    EXPECT_TRUE(f.w.caricata("EMDOC"));
    EXPECT_EQ(f.w.contaFinestre(), 1);
    EXPECT_TRUE(f.w.voceAbilitata("mt3"));
    f.w.esegui("mt1");
    EXPECT_TRUE(f.w.visibile("EMDOC"));
    EXPECT_EQ(f.w.finestra("EMDOC"), editor);
    EXPECT_FALSE(f.w.voceAbilitata("mt7"));
    editor->close();
    settle();
    EXPECT_FALSE(f.w.caricata("EMDOC"));
    EXPECT_TRUE(f.w.voceAbilitata("mt7"));
}

}  // namespace
