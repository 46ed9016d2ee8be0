#include "yearend/forms/agg.h"
#include "yearend/openingbalances_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace yearendtest {
namespace {

using FinestraSaldiIniziali = SaldiIniziali;

// The years, OK first; with the box ticked a No keeps the window as it was,
// Enter then asks again and Yes runs and closes it.
TEST_F(FinestraSaldiIniziali, ConversionNotConfirmedKeepsTheWindow)
{
    contesto().sessione.fattorecambio = 2000;
    esempio();
    QPointer<FinestraAggiornamentoSaldi> w = new FinestraAggiornamentoSaldi;
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    EXPECT_EQ(w->annoPrecedente()->text().trimmed(), "2024");
    EXPECT_EQ(w->annoLavoro()->text(), "2025");
    EXPECT_EQ(QApplication::focusWidget(), w->ok());
    EXPECT_FALSE(w->converti()->isChecked());
    QTest::keyClick(w->ok(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->converti());
    QTest::keyClick(w->converti(), Qt::Key_Space);
    ASSERT_TRUE(w->converti()->isChecked());
    const Stato prima = stato();
    fake.answers = {Answer::No};
    QTest::keyClick(w->converti(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->converti()->isChecked());
    EXPECT_EQ(stato(), prima);

    fake.answers = {Answer::Yes};
    QTest::keyClick(w->converti(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(leggi("00100").saldoiniziale, 0.62);  // 1.234,56 Lire at 2000
    delete w.data();
}

}  // namespace
}  // namespace yearendtest
