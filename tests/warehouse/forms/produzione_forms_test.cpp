// The production windows REGSCACO and VERPROD, driven from the keyboard.

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "support/forms/controlli.h"
#include "warehouse/distinte.h"
#include "warehouse/forms/produzione.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace lumera;
using lumera::test::attendi;
using lumera::test::attiva;

QString q(const char* s) { return QString::fromUtf8(s); }

template <class W = QLineEdit>
W* campo(QWidget* f, const char* nome)
{
    return lumera::test::controllo<W>(f, nome);
}

class FinestreProduzione : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma", "cp", "mp", "pf"});
        putCounter(q("mp"), 0);
        putCounter(q("mm"), 0);
        contesto().sessione.codicemagazzino = q("01");
        RecMagazzino a;
        a.codice = q("P1");
        a.descrizione = q("Sedia");
        put(q("ma"), chiaveArticolo(1, q("P1")), a);
        RecComponente c;
        c.descrizione = q("Bullone M6");
        c.esistenzainiziale = 27;
        c.esistenzafinale = 27;
        put(q("cp"), q("C1"), c);
        put(q("pf"), q("P1"), recordDistinta({{q("C1"), 10, {}, {}}}));
    }
    RecComponente c1() { return all<RecComponente>(q("cp")).at(0).second; }
};

TEST_F(FinestreProduzione, ARunWithTheKeyboardAlone)
{
    FinestraProduzione f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Registrazione scarico automatico componenti"));
    auto* codice = campo(&f, "text1");
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_TRUE(campo<QCheckBox>(&f, "Check1")->isChecked());
    EXPECT_EQ(campo(&f, "text3")->text(), q("15/03/2005"));
    QTest::keyClicks(codice, q("P1"));
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(campo<QLabel>(&f, "Label1")->text(), q("Sedia"));
    QTest::keyClicks(QApplication::focusWidget(), q("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_TRUE(fake->events.empty()) << qPrintable(fake->lastMessage());
    EXPECT_EQ(c1().scarico, 20);
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(campo(&f, "text2")->text(), QString());
    EXPECT_EQ(campo<QLabel>(&f, "Label1")->text(), QString());
    EXPECT_EQ(campo(&f, "text3")->text(), q("15/03/2005"));
    EXPECT_TRUE(campo<QCheckBox>(&f, "Check1")->isChecked());
}

TEST_F(FinestreProduzione, AnInvalidDateOrAProductWithoutABillWritesNothing)
{
    FinestraProduzione f;
    attiva(f);
    campo(&f, "text1")->setText(q("P1"));
    campo(&f, "text2")->setText(q("2"));
    auto* data = static_cast<CampoData*>(campo(&f, "text3"));
    data->setTesto(q("32/03/2005"));
    auto* ok = campo<QPushButton>(&f, "Command1");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
    EXPECT_EQ(c1().scarico, 0);
    EXPECT_EQ(campo(&f, "text1")->text(), q("P1"));
    EXPECT_EQ(campo(&f, "text2")->text(), q("2"));
    // Enter with a code without a bill still in the field.
    data->setTesto(q("15/03/2005"));
    auto* codice = campo(&f, "text1");
    codice->setFocus();
    codice->selectAll();
    QTest::keyClicks(codice, q("P2"));
    fake->clear();
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(c1().scarico, 0);
}

TEST_F(FinestreProduzione, TheCheckAnswersOnEnterAndKeepsTheCode)
{
    FinestraVerificaProduzione f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Verifica produzione"));
    auto* codice = campo(&f, "text1");
    QTest::keyClicks(codice, q("P1"));
    QTest::keyClick(codice, Qt::Key_Return);
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->lastMessage(),
              q("La quantità massima di produzione è: 2. Il componente determinante è: C1 Bullone M6."));
    EXPECT_EQ(codice->text(), q("P1"));
    EXPECT_EQ(campo<QLabel>(&f, "Label2")->text(), q("Sedia"));
    // An article without a bill beeps and answers nothing.
    codice->selectAll();
    QTest::keyClicks(codice, q("P9"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(fake->messages().size(), 1u);
}

}  // namespace
