// The component windows REGCOMPO, VARCOMPO and VISCOMPO, the component list
// and the component-code field, driven from the keyboard.

#include "company/parameters.h"
#include "core/context.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "support/forms/controlli.h"
#include "warehouse/forms/campocomponente.h"
#include "warehouse/forms/componente.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

using namespace lumera;
using lumera::test::attendi;
using lumera::test::attiva;
using lumera::test::esci;
using lumera::test::sulModale;

QString q(const char* s) { return QString::fromUtf8(s); }

template <class W = QLineEdit>
W* campo(QWidget* f, const char* nome)
{
    return lumera::test::controllo<W>(f, nome);
}

class FinestreComponenti : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"cp"});
        salvati = parametri();
        parametri().maxdescrizioni = 2;
        parametri().descrizioniprecedenti = 1;
        const char* descrizioni[] = {"Bullone", "Chiodo", "Dado", "Rondella", "Vite", "Zeppa"};
        for (int i = 0; i < 6; ++i) {
            RecComponente c;
            c.descrizione = QLatin1String(descrizioni[i]);
            c.unitamisura = q("PZ");
            c.esistenzainiziale = 10;
            c.esistenzafinale = 10;
            put(q("cp"), QStringLiteral("C%1").arg(i + 1), c);
        }
    }
    void TearDown() override
    {
        parametri() = salvati;
        Books::TearDown();
    }

    std::map<QString, RecComponente> componenti()
    {
        std::map<QString, RecComponente> m;
        for (auto& [k, r] : all<RecComponente>(q("cp")))
            m.emplace(k, r);
        return m;
    }
    static void scrivi(QLineEdit* c, const QString& testo)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, testo);
    }
    static void premi(QPushButton* b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }

    RecParametri salvati;
};

// ---- The field and the list ------------------------------------------------------

TEST_F(FinestreComponenti, F5OpensTheComponentListAndTheChosenCodeComesBack)
{
    QWidget form;
    auto* codice = new CampoComponente(CampoComponente::SubitoDopoScelta, &form);
    int verifiche = 0;
    QObject::connect(codice, &CampoComponente::daVerificare, [&] { ++verifiche; });
    attiva(form);
    codice->setFocus();
    EXPECT_EQ(codice->maxLength(), 13);

    codice->setText(q("Dado"));
    QStringList righe;
    QString intestazione, nome;
    bool fisso = false;
    sulModale([&](QWidget* m) {
        nome = m->objectName();
        auto* lista = m->findChild<QListWidget*>(QStringLiteral("List1"));
        auto* testa = m->findChild<QLabel*>(QStringLiteral("Label1"));
        intestazione = testa->text();
        fisso = QFontInfo(lista->font()).fixedPitch() && QFontInfo(testa->font()).fixedPitch();
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        EXPECT_EQ(lista->currentRow(), 2);
        QTest::keyClick(lista, Qt::Key_Return);
    });
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(nome, q("ricercac"));
    EXPECT_EQ(codice->text(), q("C3"));
    EXPECT_EQ(verifiche, 1);
    EXPECT_EQ(intestazione, q("Descrizione                    Codice                "));
    EXPECT_TRUE(fisso);
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(righe[2], q("Dado") + QString(27, u' ') + q("C3"));

    // A double click chooses too; Esc leaves the field empty.
    codice->setText(q("Vi"));
    sulModale([](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>(QStringLiteral("List1"));
        const QPoint p = lista->visualItemRect(lista->findItems(q("Vite"), Qt::MatchStartsWith).value(0)).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
        if (m->isVisible())
            QTest::keyClick(lista, Qt::Key_Escape);  // never left open
    });
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(codice->text(), q("C5"));
    codice->setText(q("Dado"));
    sulModale([](QWidget* m) { QTest::keyClick(m->findChild<QListWidget*>(QStringLiteral("List1")), Qt::Key_Escape); });
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(contesto().consegne.sceltaricerca, QString());
}

TEST_F(FinestreComponenti, AFieldThatLooksUpOnLeavingWaitsForIt)
{
    QWidget form;
    auto* codice = new CampoComponente(CampoComponente::AllUscita, &form);
    auto* altro = new QLineEdit(&form);
    int verifiche = 0;
    QObject::connect(codice, &CampoComponente::daVerificare, [&] { ++verifiche; });
    attiva(form);
    codice->setFocus();
    codice->setText(q("Zz"));
    sulModale([](QWidget* m) { QTest::keyClick(m->findChild<QListWidget*>(QStringLiteral("List1")), Qt::Key_Return); });
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(codice->text(), QString());  // "Zz": nothing selected
    EXPECT_EQ(verifiche, 0);
    esci(codice, altro);
    EXPECT_EQ(verifiche, 1);
}

// ---- REGCOMPO ------------------------------------------------------------------------

TEST_F(FinestreComponenti, AComponentRegisteredWithTheKeyboardAlone)
{
    FinestraComponente f(false);
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Registrazione componente"));
    EXPECT_EQ(f.findChild<QPushButton*>(q("Command3")), nullptr);
    auto* codice = campo(&f, "text1");
    codice->setFocus();
    QTest::keyClicks(codice, q("N1"));
    QTest::keyClick(codice, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), q("Molla a spirale"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), q("MOLLE"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), q("PZ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), q("0,45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), q("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), campo(&f, "text7"));
    QTest::keyClicks(QApplication::focusWidget(), q("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), campo<QPushButton>(&f, "Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    EXPECT_TRUE(fake->events.empty()) << qPrintable(fake->lastMessage());
    const RecComponente c = componenti().at(q("N1"));
    EXPECT_EQ(c.descrizione, q("Molla a spirale"));
    EXPECT_EQ(c.categoria, q("MOLLE"));
    EXPECT_EQ(c.prezzo, 0.45);
    EXPECT_EQ(c.esistenzainiziale, 10);
    EXPECT_EQ(c.esistenzafinale, 10);
    EXPECT_EQ(c.scortaminima, 3);
    EXPECT_EQ(c.carico, 0);
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    for (const char* n : {"text1", "text2", "text3", "text4"})
        EXPECT_EQ(campo(&f, n)->text(), QString()) << n;
    for (const char* n : {"text5", "text6", "text7"})
        EXPECT_EQ(campo(&f, n)->text(), q("0,00")) << n;
}

TEST_F(FinestreComponenti, AnExistingCodeBeepsOnLeavingAndAnEmptyOneOnRegistering)
{
    FinestraComponente f(false);
    attiva(f);
    auto* codice = campo(&f, "text1");
    codice->setText(q("C2"));
    esci(codice, campo(&f, "text2"));
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());

    codice->clear();
    premi(campo<QPushButton>(&f, "Command1"));
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(componenti().size(), 6u);
}

TEST_F(FinestreComponenti, ACodeRegisteredElsewhereMeanwhileKeepsTheTypedBoxes)
{
    FinestraComponente f(false);
    attiva(f);
    auto* codice = campo(&f, "text1");
    codice->setText(q("N1"));
    esci(codice, campo(&f, "text2"));
    EXPECT_EQ(fake->beeps(), 0);
    scrivi(campo(&f, "text2"), q("Mia molla"));
    scrivi(campo(&f, "text6"), q("7"));
    // Another workstation registers N1 now.
    RecComponente altro;
    altro.descrizione = q("Sua molla");
    put(q("cp"), q("N1"), altro);
    premi(campo<QPushButton>(&f, "Command1"));

    EXPECT_TRUE(bookstest::shown(*fake, q("registrazione dati")));
    EXPECT_EQ(componenti().at(q("N1")).descrizione, q("Sua molla"));
    EXPECT_EQ(codice->text(), q("N1"));
    EXPECT_EQ(campo(&f, "text2")->text(), q("Mia molla"));
    EXPECT_EQ(campo(&f, "text6")->text(), q("7,00"));
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
}

TEST_F(FinestreComponenti, TheNumberBoxesTakeNoNegativeAndNothingAboveTheirNineDigits)
{
    FinestraComponente f(false);
    attiva(f);
    for (const char* n : {"text5", "text6", "text7"}) {
        SCOPED_TRACE(n);
        auto* c = campo(&f, n);
        scrivi(c, q("-5"));
        QTest::keyClick(c, Qt::Key_Tab);
        EXPECT_EQ(c->text(), q("5,00"));
        scrivi(c, q("1234567890"));
        QTest::keyClick(c, Qt::Key_Tab);
        EXPECT_EQ(c->text(), q("123.456.789,00"));
        scrivi(c, q("999999999,99"));
        QTest::keyClick(c, Qt::Key_Tab);
        EXPECT_EQ(c->text(), q("999.999.999,99"));
    }
}

// ---- VARCOMPO ------------------------------------------------------------------------

TEST_F(FinestreComponenti, AChangeLooksUpEditsAndWritesTheComponentOfTheLookup)
{
    FinestraComponente f(true);
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Variazione componente"));
    auto* codice = campo(&f, "text1");
    codice->setFocus();
    QTest::keyClicks(codice, q("C3"));
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(campo(&f, "text2")->text(), q("Dado"));
    EXPECT_EQ(campo(&f, "text4")->text(), q("PZ"));
    EXPECT_EQ(campo(&f, "text6")->text(), q("10,00"));
    EXPECT_EQ(f.codiceCaricato(), q("C3"));
    scrivi(campo(&f, "text6"), q("12"));
    // A load registered elsewhere in the meantime.
    RecComponente c = componenti().at(q("C3"));
    c.carico = 5;
    c.scarico = 3;
    put(q("cp"), q("C3"), c);
    premi(campo<QPushButton>(&f, "Command1"));
    const RecComponente r = componenti().at(q("C3"));
    EXPECT_EQ(r.esistenzainiziale, 12);
    EXPECT_EQ(r.carico, 5);
    EXPECT_EQ(r.esistenzafinale, 14);
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(campo(&f, "text2")->text(), QString());

    // Entering the code box empties the other six.
    codice->setText(q("C4"));
    esci(codice, campo(&f, "text2"));
    EXPECT_EQ(campo(&f, "text2")->text(), q("Rondella"));
    codice->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo(&f, "text2")->text(), QString());
    EXPECT_EQ(campo(&f, "text6")->text(), q("0,00"));
    // An unknown code beeps and keeps the focus.
    codice->setText(q("XX"));
    esci(codice, campo(&f, "text2"));
    EXPECT_EQ(fake->beeps(), 1);
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    // "&Registra" with an empty code does nothing at all.
    codice->clear();
    const auto prima = componenti();
    premi(campo<QPushButton>(&f, "Command1"));
    EXPECT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(componenti().size(), prima.size());
}

TEST_F(FinestreComponenti, ADeletionFromTheChangeWindow)
{
    RecComponente vuoto;
    vuoto.descrizione = q("Scarto");
    put(q("cp"), q("C9"), vuoto);
    FinestraComponente f(true);
    attiva(f);
    auto* codice = campo(&f, "text1");
    codice->setText(q("C9"));
    esci(codice, campo(&f, "text2"));
    premi(campo<QPushButton>(&f, "Command3"));
    EXPECT_EQ(componenti().count(q("C9")), 0u);
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(codice->text(), QString());
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());

    // One that holds stock is refused and kept.
    codice->setText(q("C1"));
    esci(codice, campo(&f, "text2"));
    premi(campo<QPushButton>(&f, "Command3"));
    EXPECT_EQ(componenti().count(q("C1")), 1u);
    EXPECT_EQ(fake->lastMessage(), q("Codice non annullabile"));
}

// ---- VISCOMPO ------------------------------------------------------------------------

TEST_F(FinestreComponenti, TheCardShowsAComponentAndKeepsItForAnUnknownCode)
{
    RecComponente c = componenti().at(q("C1"));
    c.carico = 4;
    c.valorecarico = 10;
    c.esistenzafinale = 14;
    put(q("cp"), q("C1"), c);
    auto* f = new FinestraSchedaComponente;
    attiva(*f);
    EXPECT_EQ(f->windowTitle(), q("Componente "));
    auto* codice = campo(f, "text1");
    codice->setFocus();
    QTest::keyClicks(codice, q("C1"));
    QTest::keyClick(codice, Qt::Key_Return);
    auto mostrato = [&](const char* didascalia) {
        // The value label beside a caption.
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->text() == q(didascalia)) {
                auto* g = static_cast<QGridLayout*>(f->layout()->itemAt(0)->layout());
                int riga, colonna, rs, cs;
                g->getItemPosition(g->indexOf(l), &riga, &colonna, &rs, &cs);
                return static_cast<QLabel*>(g->itemAtPosition(riga, 1)->widget())->text();
            }
        ADD_FAILURE() << didascalia;
        return QString();
    };
    EXPECT_EQ(mostrato("Descrizione:"), q("Bullone"));
    EXPECT_EQ(mostrato("Prezzo medio acq.:"), q("2,50"));
    EXPECT_EQ(mostrato("Carico:"), q("4,00"));
    EXPECT_EQ(mostrato("Esist. finale:"), q("14,00"));
    EXPECT_EQ(campo<QLabel>(f, "Label19")->text(), q("10,00"));
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());

    // An unknown code beeps; the card keeps the last component.
    codice->selectAll();
    QTest::keyClicks(codice, q("XX"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(mostrato("Descrizione:"), q("Bullone"));
    // Loads 0: the average price is 0,00.
    codice->selectAll();
    QTest::keyClicks(codice, q("C2"));
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(mostrato("Descrizione:"), q("Chiodo"));
    EXPECT_EQ(mostrato("Prezzo medio acq.:"), q("0,00"));

    // F5 then Esc: the code empty, the card as it was.
    attendi([&] { return codice->hasFocus(); });
    sulModale([](QWidget* m) { QTest::keyClick(m->findChild<QListWidget*>(QStringLiteral("List1")), Qt::Key_Escape); });
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(mostrato("Descrizione:"), q("Chiodo"));
    EXPECT_EQ(fake->beeps(), 1);
    // F5 and a choice: looked up at once.
    sulModale([](QWidget* m) { QTest::keyClick(m->findChild<QListWidget*>(QStringLiteral("List1")), Qt::Key_Return); });
    codice->setText(q("Vite"));
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(mostrato("Descrizione:"), q("Vite"));

    // Esc closes the card.
    QPointer<QWidget> p(f);
    f->setAttribute(Qt::WA_DeleteOnClose);
    QTest::keyClick(codice, Qt::Key_Escape);
    attendi([&] { return p.isNull(); });
    EXPECT_TRUE(p.isNull());
}

}  // namespace
