// The conventions every child window gets from the main window: access keys
// of the active form before the menu bar, the size and place it opens at,
// Esc, and boxes titled exactly as asked.

#include "company/forms/apanno.h"
#include "company/forms/apriaz.h"
#include "core/forms/qt_ui.h"
#include "printing/forms/tracmod.h"
#include "shell/forms/mainwindow.h"
#include "shell/forms/programma.h"
#include "shell/forms/registration.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

// A form with one button of the caption; a click counts and closes it.
int clic = 0;
FabbricaFinestra conBottone(const QString& testo)
{
    return [testo](QWidget* p) -> QWidget* {
        auto* w = new QWidget(p);
        w->setWindowTitle(testo);
        auto* v = new QVBoxLayout(w);
        v->addWidget(new QLabel("Una finestra di prova", w));
        auto* b = new QPushButton(testo, w);
        v->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, w, [w] {
            ++clic;
            w->close();
        });
        return w;
    };
}

struct Fixture {
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    QTemporaryDir tmp;
    FinestraPrincipale w{Edition::Euro};
    explicit Fixture(QSize dimensione = QSize(1000, 700))
    {
        clic = 0;
        contesto().sessione.cartelladati = tmp.path() + "/";
        w.ganci().fine = [] {};
        w.resize(dimensione);
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    ~Fixture()
    {
        if (QWidget* p = QApplication::activePopupWidget())
            p->close();
    }
    QWidget* tasti() { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; }
    void alt(char lettera) { QTest::keyClick(tasti(), Qt::Key(Qt::Key_A + (lettera - 'a')), Qt::AltModifier); }
    QMenu* menuAperto() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    bool aperta(const QString& form)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.finestra(form) != nullptr;
    }
};

// The windows registered today, by their own factories (and only those: the
// registry is the whole run's).
void registraFinestreDiOggi(const QString& programma)
{
    registraFinestreShell(programma);
    registraFinestra("APRIAZ", [](QWidget* p) -> QWidget* { return new Apriaz(p); });
    registraFinestra("APANNO", [](QWidget* p) -> QWidget* { return new Apanno(p); });
    registraFinestra("TRACMOD", [](QWidget* p) -> QWidget* { return new Tracmod(p); });
}

}  // namespace

TEST(WindowConventions, AltGoesToTheActiveFormBeforeTheMenuBar)
{
    Fixture f;
    registraFinestra("PROVA_A", conBottone("&Annulla"));
    registraFinestra("PROVA_S", conBottone("&Stampa"));

    // No child: the menu bar has it.
    f.alt('a');
    ASSERT_NE(f.menuAperto(), nullptr);
    EXPECT_EQ(f.menuAperto(), f.w.sottomenu("ma"));
    f.menuAperto()->close();

    // The active form has "&Annulla": it is pressed, no menu opens.
    ASSERT_EQ(f.w.mostra("PROVA_A", false), 0);
    f.alt('a');
    EXPECT_EQ(clic, 1);
    EXPECT_EQ(f.menuAperto(), nullptr);
    EXPECT_FALSE(f.aperta("PROVA_A"));

    // A form without an "&A" control lets the menu open; its own key still works.
    ASSERT_EQ(f.w.mostra("PROVA_S", false), 0);
    f.alt('a');
    ASSERT_NE(f.menuAperto(), nullptr);
    EXPECT_EQ(f.menuAperto(), f.w.sottomenu("ma"));
    f.menuAperto()->close();
    EXPECT_EQ(clic, 1);
    f.w.area()->setActiveSubWindow(f.w.sottofinestra("PROVA_S"));
    f.alt('s');
    EXPECT_EQ(clic, 2);
    EXPECT_FALSE(f.aperta("PROVA_S"));
}

TEST(WindowConventions, EveryWindowOpensWholeInsideTheWorkspaceCentred)
{
    QTemporaryDir programma;
    registraFinestreDiOggi(programma.path());
    const QStringList forms = {"PARGES", "AGENDA", "GUIDA", "primo", "#Prova", "APRIAZ", "APANNO", "TRACMOD"};
    for (const QSize dimensione : {QSize(1000, 700), QSize(800, 600)}) {
        for (const QString& form : forms) {
            SCOPED_TRACE(form.toStdString() + " at " + std::to_string(dimensione.width()));
            Fixture f(dimensione);
            ASSERT_EQ(f.w.mostra(form, false), 0);
            QMdiSubWindow* sub = f.w.sottofinestra(form);
            ASSERT_NE(sub, nullptr);
            const QRect spazio = f.w.area()->viewport()->rect();
            EXPECT_TRUE(spazio.contains(sub->geometry())) << sub->geometry().width() << "x" << sub->geometry().height();
            // Centred across, an eighth of the free height down.
            EXPECT_NEAR(sub->x(), (spazio.width() - sub->width()) / 2, 1);
            EXPECT_NEAR(sub->y(), (spazio.height() - sub->height()) / 8, 1);
            if (dimensione.width() < 1000)
                continue;  // a smaller workspace may reduce the window
            for (QWidget* c : sub->widget()->findChildren<QWidget*>()) {
                if (!c->isVisible() || qobject_cast<QAbstractScrollArea*>(c->parentWidget()))
                    continue;
                bool scorre = false;  // inside a scrolled view: it moves with the view
                for (QWidget* p = c->parentWidget(); p && p != sub; p = p->parentWidget())
                    if (auto* s = qobject_cast<QAbstractScrollArea*>(p); s && s->viewport()->isAncestorOf(c))
                        scorre = true;
                if (scorre)
                    continue;
                const QRect r(c->mapTo(sub, QPoint(0, 0)), c->size());
                EXPECT_TRUE(sub->rect().contains(r)) << c->metaObject()->className() << " "
                                                     << c->objectName().toStdString();
                if (auto* b = qobject_cast<QTabBar*>(c)) {
                    for (int i = 0; i < b->count(); ++i)
                        EXPECT_TRUE(b->rect().contains(b->tabRect(i))) << b->tabText(i).toStdString();
                }
            }
        }
    }
}

TEST(WindowConventions, EscClosesTheWindowsWithACancel)
{
    QTemporaryDir programma;
    registraFinestreDiOggi(programma.path());
    for (const char* form : {"#Prova", "PARGES", "GUIDA", "primo"}) {
        SCOPED_TRACE(form);
        Fixture f;
        ASSERT_EQ(f.w.mostra(form, false), 0);
        QTest::keyClick(f.tasti(), Qt::Key_Escape);
        EXPECT_FALSE(f.aperta(form));
    }
}

TEST(WindowConventions, BoxTitlesAreExactlyTheGivenOnes)
{
    // No display name the platform would append to every title.
    const QString nome = QCoreApplication::applicationName();
    impostaApplicazione(*qApp, Edition::Euro);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    for (QTranslator* t : qApp->findChildren<QTranslator*>())
        delete t;  // the other tests keep Qt's own texts
    QCoreApplication::setApplicationName(nome);

    QtUi qt("Lumera IV Euro");
    for (const char* titolo : {"Errore", "ATTENZIONE", "Lumera"}) {
        QString visto;
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                visto = box->windowTitle();
                box->close();
            }
        });
        qt.message("Prova", titolo, Icon::Exclamation);
        EXPECT_EQ(visto, titolo);
    }
}
