#include "yearend/forms/trasferimenti.h"
#include "yearend/transfers_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace yearendtest {
namespace {

using FinestreTrasferimento = Trasferimenti;

void mostra(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// TRADOCS: the years and the five boxes ticked; Esc leaves everything as it
// was; Enter runs the transfer and closes the window.
TEST_F(FinestreTrasferimento, SuspendedDocumentsByKeyboard)
{
    RecDocumenti offerta;
    offerta.numeroofferta = "00012";
    precedenteRecord("xx", "00000001", offerta);
    const StatoTrasferimento prima = statoTrasferimento();

    QPointer<FinestraDocumentiSospesi> w = new FinestraDocumentiSospesi;
    mostra(w);
    EXPECT_EQ(w->objectName(), "TRADOCS");
    EXPECT_EQ(w->windowTitle(), "Trasferimento documenti sospesi");
    EXPECT_EQ(w->annoPrecedente()->text(), "2024");
    EXPECT_EQ(w->annoLavoro()->text(), "2025");
    for (QCheckBox* c : {w->offerte(), w->bolleProforma(), w->conferme(), w->fattureProforma(), w->ordiniFornitori()})
        EXPECT_TRUE(c->isChecked()) << qPrintable(c->text());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(statoTrasferimento(), prima);
    delete w.data();

    w = new FinestraDocumentiSospesi;
    mostra(w);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(correnti<RecDocumenti>("xx").size(), 1u);
    EXPECT_EQ(ct().trasferimentodocumenti, "n");
    delete w.data();
}

// TRAPA: "&Annulla" has the focus and comes first, the boxes unticked; with
// the conversion ticked a No keeps the window as it was, a Yes runs it.
TEST_F(FinestreTrasferimento, OpenItemsByKeyboard)
{
    contesto().sessione.fattorecambio = 2000;
    RecPianoConti verdi;
    verdi.tipo = "c";
    verdi.descrizione = "Verdi S.p.A.";
    ASSERT_EQ(VmxPut(pc(), "00052", verdi, VmxWrite), VmxOk);
    RecMovContabili l;
    l.sottoconto = "00052";
    l.partita = partita("00052", "20240301", "000013");
    l.dare = 1011;
    precedenteRecord("mc", "00000001", l);
    const StatoTrasferimento prima = statoTrasferimento();

    QPointer<FinestraPartiteAperte> w = new FinestraPartiteAperte;
    mostra(w);
    EXPECT_EQ(w->objectName(), "TRAPA");
    EXPECT_EQ(w->annoPrecedente()->text(), "2024");
    EXPECT_EQ(QApplication::focusWidget(), w->annulla());
    EXPECT_FALSE(w->ok()->isDefault());
    EXPECT_FALSE(w->provvigioni()->isChecked());
    ASSERT_NE(w->converti(), nullptr);
    EXPECT_FALSE(w->converti()->isChecked());
    QTest::keyClick(w->annulla(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->provvigioni());
    QTest::keyClick(w->provvigioni(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->converti());
    QTest::keyClick(w->converti(), Qt::Key_Space);
    QTest::keyClick(w->converti(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->ok());
    fake.answers = {Answer::No};
    QTest::keyClick(w->ok(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->converti()->isChecked());
    EXPECT_EQ(statoTrasferimento(), prima);

    fake.answers = {Answer::Yes};
    QTest::keyClick(w->ok(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    ASSERT_EQ(linee().size(), 1u);
    EXPECT_EQ(linee()[0].second.dare, 0.51);
    delete w.data();
}

}  // namespace
}  // namespace yearendtest
