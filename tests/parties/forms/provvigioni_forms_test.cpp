#include "parties/forms/provvigioni.h"

#include "core/archives.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/records.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace lumera;
using lumera::test::attiva;

QString q(const char* s) { return QString::fromUtf8(s); }
QString nomeFocus() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
void scrivi(const QString& testo) { QTest::keyClicks(QApplication::focusWidget(), testo); }
// Alt+letter as the main window hands it to the window in front.
void alt(QWidget& f, QChar lettera) { EXPECT_TRUE(eseguiTastoAccesso(&f, lettera)); }

class FinestreProvvigioni : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        contesto().sessione.mascheradata = q("__/__/2005");
        putAccount("00100", "c", "", "", "Rossi S.r.l.");
        putAccount("00200", "ag", "", "", "Agente Uno");
        putCounter("agente", 6);
    }
};

TEST_F(FinestreProvvigioni, ACommissionTypedWithTheKeyboard)
{
    RegistrazioneProvvigione f;
    attiva(f);
    EXPECT_EQ(nomeFocus(), q("List1"));
    EXPECT_FALSE(f.findChild<QWidget*>(q("text5"))->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    tab();
    EXPECT_EQ(nomeFocus(), q("TEXT1"));
    scrivi(q("42"));
    tab();
    scrivi(q("1503"));  // the year is the mask's
    tab();
    EXPECT_EQ(nomeFocus(), q("text3"));
    scrivi(q("Rossi S.r.l."));
    tab();
    scrivi(q("61,73"));
    tab();
    EXPECT_EQ(nomeFocus(), q("Option1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // "Ric. banc."
    EXPECT_TRUE(f.findChild<QRadioButton*>(q("Option2"))->isChecked());
    EXPECT_TRUE(f.findChild<QWidget*>(q("text5"))->isEnabled());
    tab();
    EXPECT_EQ(nomeFocus(), q("text5"));
    scrivi(q("3105"));
    alt(f, u'r');

    const auto voci = all<RecAgente>("ag");
    ASSERT_EQ(voci.size(), 1u) << fake->lastMessage().toStdString();
    EXPECT_EQ(voci[0].first, q("00000007"));
    EXPECT_EQ(voci[0].second.cliente, q("00100"));
    EXPECT_EQ(voci[0].second.datadocumento, q("20050315"));
    EXPECT_EQ(voci[0].second.datascadenza, q("20050531"));
    EXPECT_EQ(voci[0].second.provvigione, 61.73);
    // Ready for the next: agent and option kept, the rest empty.
    EXPECT_EQ(nomeFocus(), q("TEXT1"));
    EXPECT_TRUE(f.findChild<QLineEdit*>(q("text3"))->text().isEmpty());
    EXPECT_TRUE(f.findChild<QRadioButton*>(q("Option2"))->isChecked());
    EXPECT_EQ(f.findChild<QListWidget*>(q("List1"))->currentRow(), 0);

    // "&Registra" with the number empty: told, focus on the number.
    fake->clear();
    alt(f, u'r');
    EXPECT_EQ(fake->lastMessage(), q("Non è stato inserito il numero di fattura"));
    EXPECT_EQ(all<RecAgente>("ag").size(), 1u);
}

TEST_F(FinestreProvvigioni, AChangeChosenFromTheListAndTheViewClosedByEsc)
{
    RecAgente r;
    r.agente = "00200";
    r.datadocumento = "20050210";
    r.numerofattura = "000007";
    r.cliente = "00100";
    r.provvigione = 5;
    r.tipopagamento = "rd";
    put("ag", "00000012", r);

    ProvvigioniAgente f(true);
    attiva(f);
    EXPECT_EQ(nomeFocus(), q("text1"));
    scrivi(q("Agente Uno"));
    tab();
    scrivi(q("1002"));
    tab();
    auto* lista = f.findChild<QListWidget*>(q("List1"));
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(q("00000012")));
    EXPECT_EQ(nomeFocus(), q("List1"));
    QTest::keyClick(lista, Qt::Key_Down);
    tab();
    EXPECT_EQ(nomeFocus(), q("text3"));
    EXPECT_EQ(f.findChild<QLineEdit*>(q("text3"))->text(), q("5,00"));
    static_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
    scrivi(q("9"));
    alt(f, u'v');
    EXPECT_EQ(all<RecAgente>("ag")[0].second.provvigione, 9);
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->currentRow(), -1);

    ProvvigioniAgente vista(false);
    attiva(vista);
    vista.setAttribute(Qt::WA_DeleteOnClose, false);
    QTest::keyClick(&vista, Qt::Key_Escape);
    EXPECT_FALSE(vista.isVisible());
}

}  // namespace
