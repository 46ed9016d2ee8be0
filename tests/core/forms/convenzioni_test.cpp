#include "core/forms/convenzioni.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace lumera;

TEST(Conventions, AccessKeyOfACaption)
{
    struct Case {
        const char* testo;
        QChar attesa;
    };
    const Case cases[] = {
        {"&Annulla", u'a'}, {"S&tampante", u't'}, {"Salva in P&DF", u'd'}, {"A&&B", QChar()},
        {"&&x &Yes", u'y'}, {"OK", QChar()},      {"Fine&", QChar()},       {"", QChar()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tastoAccesso(QString::fromUtf8(c.testo)), c.attesa) << c.testo;
}

TEST(Conventions, AccessKeyActsOnTheFirstVisibleEnabledControl)
{
    QWidget form;
    auto* v = new QVBoxLayout(&form);
    auto* spento = new QPushButton("&Annulla prima", &form);
    spento->setEnabled(false);
    auto* nascosto = new QPushButton("&Aggiungi", &form);
    auto* annulla = new QPushButton("&Annulla", &form);
    auto* etichetta = new QLabel("&Nome:", &form);
    auto* nome = new QLineEdit(&form);
    etichetta->setBuddy(nome);
    auto* casella = new QCheckBox("&Rete", &form);
    auto* schede = new QTabWidget(&form);
    schede->addTab(new QWidget, "Primo");
    schede->addTab(new QWidget, "&Stampante");
    for (QWidget* w : std::initializer_list<QWidget*>{spento, nascosto, annulla, etichetta, nome, casella, schede})
        v->addWidget(w);
    form.show();
    nascosto->hide();
    int premuto = 0;
    QObject::connect(annulla, &QPushButton::clicked, [&] { ++premuto; });
    QObject::connect(nascosto, &QPushButton::clicked, [&] { premuto += 100; });

    EXPECT_TRUE(eseguiTastoAccesso(&form, u'A'));
    EXPECT_EQ(premuto, 1);
    EXPECT_TRUE(eseguiTastoAccesso(&form, u'n'));
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget() : form.focusWidget(), nome);
    EXPECT_TRUE(eseguiTastoAccesso(&form, u'r'));
    EXPECT_TRUE(casella->isChecked());
    EXPECT_TRUE(eseguiTastoAccesso(&form, u's'));
    EXPECT_EQ(schede->currentIndex(), 1);
    EXPECT_FALSE(eseguiTastoAccesso(&form, u'z'));
    EXPECT_FALSE(eseguiTastoAccesso(nullptr, u'a'));
}

TEST(Conventions, AnAccessKeySharedByTwoControlsMovesTheFocusAndClicksNone)
{
    QWidget form;
    auto* v = new QVBoxLayout(&form);
    auto* nome = new QLineEdit(&form);
    auto* aggiungi = new QPushButton("&Aggiungi", &form);
    auto* annulla = new QPushButton("&Annulla", &form);
    for (QWidget* w : std::initializer_list<QWidget*>{nome, aggiungi, annulla})
        v->addWidget(w);
    form.show();
    QApplication::setActiveWindow(&form);
    nome->setFocus();
    int premuti = 0;
    for (QPushButton* b : {aggiungi, annulla})
        QObject::connect(b, &QPushButton::clicked, [&] { ++premuti; });
    const QWidget* attesi[] = {aggiungi, annulla, aggiungi};
    for (const QWidget* atteso : attesi) {
        EXPECT_TRUE(eseguiTastoAccesso(&form, u'a'));
        EXPECT_EQ(form.focusWidget(), atteso);
    }
    EXPECT_EQ(premuti, 0);
    EXPECT_TRUE(form.isVisible());
}

TEST(Conventions, OpeningSizeShowsEveryTabAndKeepsTheDesignedSize)
{
    QWidget schede;
    auto* v = new QVBoxLayout(&schede);
    auto* t = new QTabWidget(&schede);
    for (const char* n : {"Contabili", "Documenti", "Spese bollo", "Vettori", "Colli", "Ambiente", "Stampante", "Rete"})
        t->addTab(new QLabel("x"), n);
    v->addWidget(t);
    const QSize s = dimensioneApertura(&schede, dimensioneProgetto(&schede), QSize(1600, 1200));
    schede.resize(s);
    schede.show();
    QTabBar* bar = t->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();

    QWidget disegnata;
    new QLabel("poco", &disegnata);
    EXPECT_FALSE(dimensioneProgetto(&disegnata).isValid());
    disegnata.resize(560, 480);
    const QSize progetto = dimensioneProgetto(&disegnata);
    EXPECT_EQ(progetto, QSize(560, 480));
    EXPECT_EQ(dimensioneApertura(&disegnata, progetto, QSize(1000, 700)), QSize(560, 480));
    // Never beyond the workspace.
    EXPECT_EQ(dimensioneApertura(&disegnata, progetto, QSize(500, 400)), QSize(500, 400));
}

TEST(Conventions, OpeningPlaceIsCentredAcrossAnEighthDown)
{
    struct Case {
        QSize finestra, spazio;
        QPoint attesa;
    };
    const Case cases[] = {
        {{400, 300}, {1000, 700}, {300, 50}},
        {{1000, 700}, {1000, 700}, {0, 0}},
        {{1200, 900}, {1000, 700}, {0, 0}},  // larger: at the corner, never off it
    };
    for (const auto& c : cases)
        EXPECT_EQ(posizioneApertura(c.finestra, c.spazio), c.attesa);
}

TEST(Conventions, ProgramIconIsDrawn)
{
    const QImage img = iconaProgramma().pixmap(32, 32).toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.pixelColor(16, 4).alpha(), 0);  // inside the tile, not a blank
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);   // rounded corner
}

TEST(Conventions, ThemeIconsByTheirFreedesktopNames)
{
    const QIcon riserva = iconaProgramma();
    // The stock theme is installed with the program's packages.
    EXPECT_FALSE(iconaTema("edit-find").isNull());
    EXPECT_FALSE(iconaTema("format-justify-left").pixmap(24, 24).isNull());
    EXPECT_EQ(iconaTema("nessuna-icona-di-questo-nome", riserva).cacheKey(), riserva.cacheKey());
}

TEST(Conventions, QtDialogsSpeakItalianWhateverTheLocale)
{
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    QTranslator* t = caricaTraduzioneQt(*qApp);
    ASSERT_NE(t, nullptr) << "qtbase_it.qm not installed (qt6-translations-l10n)";
    QFileDialog d(nullptr, "Salva");
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    auto* box = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QStringList testi;
    for (QAbstractButton* b : box->buttons())
        testi << b->text().remove(u'&');
    delete t;  // the other tests keep Qt's own texts
    EXPECT_TRUE(testi.contains("Salva")) << testi.join('|').toStdString();
    EXPECT_TRUE(testi.contains("Annulla")) << testi.join('|').toStdString();
}
