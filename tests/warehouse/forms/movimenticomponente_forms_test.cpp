// The component load and unload windows and the cancellation of a day's
// component movements, driven from the keyboard.

#include "core/context.h"
#include "core/forms/campi.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "support/forms/controlli.h"
#include "warehouse/forms/movimenticomponente.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

using namespace lumera;
using lumera::test::attendi;
using lumera::test::attiva;
using lumera::test::esci;

QString q(const char* s) { return QString::fromUtf8(s); }

template <class W = QLineEdit>
W* campo(QWidget* f, const char* nome)
{
    return lumera::test::controllo<W>(f, nome);
}

class FinestreMovimentiComponenti : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"cp", "mp"});
        putCounter(q("mp"), 0);
        RecComponente c;
        c.descrizione = q("Bullone M6");
        c.prezzo = 1.25;
        put(q("cp"), q("C1"), c);
    }
    RecComponente c1()
    {
        return all<RecComponente>(q("cp")).at(0).second;
    }
    std::vector<std::pair<QString, RecMovimentoComponenti>> movimenti() { return all<RecMovimentoComponenti>(q("mp")); }
};

TEST_F(FinestreMovimentiComponenti, ALoadRegisteredWithTheKeyboardAlone)
{
    FinestraMovimentoComponente f(TipoMovimentoComponente::Carico);
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Registrazione carico componente"));
    auto* data = campo(&f, "text2");
    EXPECT_EQ(data->text(), q("15/03/2005"));
    EXPECT_TRUE(data->hasFocus());
    QTest::keyClick(data, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), q("C1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(campo<QLabel>(&f, "Label5")->text(), q("Bullone M6"));
    EXPECT_EQ(campo(&f, "text4")->text(), q("1,25"));  // the component's price
    QTest::keyClicks(QApplication::focusWidget(), q("0,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "OK" is the default

    EXPECT_TRUE(fake->events.empty()) << qPrintable(fake->lastMessage());
    ASSERT_EQ(movimenti().size(), 1u);
    EXPECT_EQ(movimenti()[0].second.valorecarico, 0.62);
    EXPECT_EQ(c1().carico, 0.5);
    auto* codice = campo(&f, "text1");
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(campo(&f, "text3")->text(), QString());
    EXPECT_EQ(campo(&f, "text4")->text(), QString());
    EXPECT_EQ(campo<QLabel>(&f, "Label5")->text(), QString());
    EXPECT_EQ(data->text(), q("15/03/2005"));
}

TEST_F(FinestreMovimentiComponenti, EnterWithAnUnknownCodeStillInTheFieldBeepsAndKeepsTheFields)
{
    FinestraMovimentoComponente f(TipoMovimentoComponente::Scarico);
    attiva(f);
    EXPECT_EQ(f.findChild<QLineEdit*>(q("text4")), nullptr);
    auto* codice = campo(&f, "text1");
    auto* quantita = campo(&f, "text3");
    codice->setText(q("C9"));
    quantita->setFocus();
    quantita->selectAll();
    QTest::keyClicks(quantita, q("2"));
    QTest::keyClick(quantita, Qt::Key_Return);
    EXPECT_GE(fake->beeps(), 1);
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(codice->text(), q("C9"));
    EXPECT_EQ(quantita->text(), q("2,00"));
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
}

TEST_F(FinestreMovimentiComponenti, ARefusedDateMovesTheFocusOnlyInTheLoadWindow)
{
    for (auto tipo : {TipoMovimentoComponente::Carico, TipoMovimentoComponente::Scarico}) {
        SCOPED_TRACE(int(tipo));
        fake->clear();
        FinestraMovimentoComponente f(tipo);
        attiva(f);
        static_cast<CampoData*>(campo(&f, "text2"))->setTesto(q("15/03/2004"));
        campo(&f, "text1")->setText(q("C1"));
        static_cast<CampoImporto*>(campo(&f, "text3"))->setValore(1);
        auto* ok = campo<QPushButton>(&f, "Command1");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Space);
        EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
        QApplication::processEvents();
        EXPECT_EQ(campo(&f, "text1")->hasFocus(), tipo == TipoMovimentoComponente::Carico);
        EXPECT_TRUE(movimenti().empty());
    }
}

TEST_F(FinestreMovimentiComponenti, TheCancellationListsADayAndCancelsTheSelectedRows)
{
    for (int i = 0; i < 3; ++i) {
        MovimentoComponenteManuale m{TipoMovimentoComponente::Carico, q("15/03/2005"), q("C1"), 1.0 + i, 1};
        ASSERT_TRUE(registraMovimentoComponenteManuale(m).fatto());
    }
    FinestraAnnullaMovimentiComponenti f;
    attiva(f);
    auto* data = static_cast<CampoData*>(campo(&f, "text1"));
    auto* lista = campo<QListWidget>(&f, "List1");
    // Left as a mask: today's movements.
    EXPECT_TRUE(data->vuoto());
    QTest::keyClick(data, Qt::Key_Tab);
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(data->testo(), q("15/03/2005"));
    // Clicks toggle rows: the first and the third.
    for (int r : {0, 2, 1, 1})
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(r)).center());
    // No keeps everything and the selection.
    auto* elimina = campo<QPushButton>(&f, "Command1");
    QTest::keyClick(elimina, Qt::Key_Space);
    ASSERT_FALSE(fake->events.empty());
    EXPECT_EQ(fake->events.back().text, q("Annullare i movimenti selezionati  ?"));
    EXPECT_EQ(fake->events.back().title, q("Lumera"));
    EXPECT_EQ(fake->events.back().defaultAnswer, Answer::No);
    EXPECT_EQ(lista->selectedItems().size(), 2);
    EXPECT_EQ(movimenti().size(), 3u);
    fake->answers = {Answer::Yes};
    QTest::keyClick(elimina, Qt::Key_Space);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(q("00000002")));
    ASSERT_EQ(movimenti().size(), 1u);
    EXPECT_EQ(movimenti()[0].first, q("00000002"));
    EXPECT_EQ(c1().carico, 2);
    // Back into the date: the mask and an empty list.
    data->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(lista->count(), 0);
}

}  // namespace
