#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "documents/fattura_riepilogativa_fixture.h"
#include "documents/forms/fatturariepilogativa.h"
#include "documents/forms/registration.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;
using FinestraFatturaRiep = documentstest::FatturaRiep;

void tab(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST_F(FinestraFatturaRiep, OneInvoiceWithTheKeyboardAlone)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("RIEP")));
    test::OspiteProva ospite;
    {
        FinestraFatturaRiepilogativa w;
        EXPECT_EQ(ospite.spente, (std::vector<QString>{q("mt3"), q("mt4"), q("mt1")}));
        test::attiva(w);
        ASSERT_EQ(w.clienti()->count(), 1);
        EXPECT_EQ(w.registro()->text(), q("1"));
        EXPECT_EQ(w.numero()->text(), q("23"));
        ASSERT_EQ(QApplication::focusWidget(), w.clienti());
        QTest::keyClick(w.clienti(), Qt::Key_Home);
        QTest::keyClick(w.clienti(), Qt::Key_Space);
        ASSERT_EQ(w.clienti()->selectedItems().size(), 1);
        EXPECT_EQ(w.clienti()->currentItem()->text(), q("Rossi Mario"));
        tab(w.clienti());
        ASSERT_EQ(QApplication::focusWidget(), w.registro());
        tab(w.registro());
        ASSERT_EQ(QApplication::focusWidget(), w.numero());
        EXPECT_EQ(w.numero()->text(), q("23"));
        tab(w.numero());
        ASSERT_EQ(QApplication::focusWidget(), w.data());
        QTest::keyClick(w.data(), Qt::Key_Home);
        QTest::keyClicks(w.data(), q("31032002"));
        tab(w.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();

        EXPECT_EQ(w.consegnaStampata().stampatipo, q("fv"));
        const RecDocumenti r = record<RecDocumenti>(q("xx"), w.consegnaStampata().chiavedocumento);
        EXPECT_EQ(r.numerofattura, q("100023"));
        EXPECT_EQ(r.tipofattura, 2);
        EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000101")).numerofattura, q("riep."));
        EXPECT_EQ(w.clienti()->count(), 0);
        EXPECT_TRUE(w.numero()->text().isEmpty());
        test::attendi([&] { return QApplication::focusWidget() == w.clienti(); });
        EXPECT_EQ(QApplication::focusWidget(), w.clienti());
        EXPECT_TRUE(ospite.accese.empty());
    }
    EXPECT_EQ(ospite.accese, (std::vector<QString>{q("mt3"), q("mt4"), q("mt1")}));
}

TEST_F(FinestraFatturaRiep, RegisterAndNumberBoxes)
{
    FinestraFatturaRiepilogativa w;
    test::attiva(w);
    // A register of 0 or a letter becomes "1".
    for (const char* testo : {"", "0", "a"}) {
        w.registro()->setText(q(testo));
        test::esci(w.registro(), w.numero());
        EXPECT_EQ(w.registro()->text(), q("1")) << testo;
    }
    // Register "2": the number follows on entering the box again.
    w.registro()->setText(q("2"));
    test::esci(w.registro(), w.data());
    EXPECT_EQ(w.numero()->text(), q("23"));
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.numero()->text(), q("8"));
    // A number taken beeps and keeps the focus.
    documento(150, 9, q("200008"));
    fake->clear();
    test::esci(w.numero(), w.data());
    EXPECT_EQ(fake->beeps(), 1);
    test::attendi([&] { return QApplication::focusWidget() == w.numero(); });
    EXPECT_EQ(QApplication::focusWidget(), w.numero());
    // No customer chosen: OK only beeps.
    fake->clear();
    w.registra();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
}

}  // namespace
