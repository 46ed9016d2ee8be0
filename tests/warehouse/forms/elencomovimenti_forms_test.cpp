// The stock movement windows VISMOVM, ANNMOVM and RICMAG, driven from the
// keyboard.

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "warehouse/forms/elencomovimenti.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace lumera;
using lumera::test::attendi;
using lumera::test::attiva;

QString q(const char* s) { return QString::fromUtf8(s); }

class FinestreMovimenti : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        contesto().sessione.mascheradata = mascheraData(q("2005"));
        createArchives({"ma"});
        standardChart();
        RecMagazzino a;
        a.codice = q("A1");
        a.esistenzainiziale = a.esistenza = a.disponibilita = 10;
        put(q("ma"), q("01A1"), a);
        const char* tipi[] = {"ca", "sc", "cp", "sc", "rc"};
        const char* date[] = {"20050301", "20050310", "20050312", "20050320", "20050401"};
        for (int i = 0; i < 5; ++i) {
            RecMovimMagazzino m;
            m.tipo = q(tipi[i]);
            m.datamovimento = q(date[i]);
            m.codicearticolo = q("A1");
            m.magazzino = q("01");
            m.quantita = 1;
            m.valore = 10;
            m.codicecliente = q("00051");
            put(q("mm"), chiaveNumerata(i + 1), m);
        }
        putCounter(q("mm"), 5);
    }

    // Types a date into the box and leaves it with Tab, as the user does.
    static void dataEUscita(PannelloMovimenti* p, const char* data)
    {
        p->data()->setFocus(Qt::TabFocusReason);
        attendi([p] { return p->data()->hasFocus(); });
        p->data()->setTesto(q(data));
        QTest::keyClick(p->data(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    static QStringList righe(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
};

TEST_F(FinestreMovimenti, TheListIsBuiltOnLeavingTheDateAndEmptiedByAnyOption)
{
    FinestraMovimenti w;
    attiva(w);
    PannelloMovimenti* p = w.pannello();
    ASSERT_EQ(p->opzioni().size(), 9u);
    EXPECT_TRUE(p->opzioni().back()->isChecked());
    EXPECT_EQ(p->opzioni().back()->text(), q("Tutti"));

    dataEUscita(p, "05/03/2005");
    ASSERT_EQ(p->lista()->count(), 4);
    EXPECT_EQ(p->lista()->item(0)->text().left(13), q("sc 10/03/2005"));
    EXPECT_EQ(p->lista()->item(0)->text().size(), 95);

    // Untouched: today, 15 March.
    dataEUscita(p, "__/__/2005");
    EXPECT_EQ(p->data()->testo(), q("15/03/2005"));
    EXPECT_EQ(p->lista()->count(), 2);

    p->opzioni()[7]->click();  // "Carico da produzione"
    EXPECT_EQ(p->lista()->count(), 0);
    dataEUscita(p, "01/01/2005");
    EXPECT_EQ(righe(p->lista()).size(), 1);
    EXPECT_EQ(p->lista()->item(0)->text().left(2), q("cp"));

    dataEUscita(p, "01/01/2004");
    EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
    EXPECT_EQ(p->lista()->count(), 0);
    attendi([p] { return p->data()->hasFocus(); });
    EXPECT_TRUE(p->data()->hasFocus());

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FinestreMovimenti, SelectedRowsAreCancelledOnYesAndLeaveTheList)
{
    FinestraAnnullaMovimenti w;
    attiva(w);
    PannelloMovimenti* p = w.pannello();
    ASSERT_EQ(p->opzioni().size(), 8u) << "no production option: those show under Tutti";
    dataEUscita(p, "01/03/2005");
    ASSERT_EQ(p->lista()->count(), 5);
    EXPECT_EQ(p->lista()->item(0)->text().size(), 109);
    EXPECT_EQ(p->lista()->item(0)->text().right(8), q("00000001"));

    // Rows 2 and 3 chosen with the keyboard.
    p->lista()->setFocus();
    QTest::keyClick(p->lista(), Qt::Key_Home);
    QTest::keyClick(p->lista(), Qt::Key_Down);
    QTest::keyClick(p->lista(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(p->lista()->selectedItems().size(), 2);

    // Tab from the list to "&>>", then to "&Elimina", and Space.
    QTest::keyClick(p->lista(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.elimina());
    fake->answers = {Answer::No};
    QTest::keyClick(w.elimina(), Qt::Key_Space);
    ASSERT_FALSE(fake->events.empty());
    const test::UiEvent domanda = fake->events.back();
    EXPECT_EQ(domanda.text, q("Annullare i movimenti selezionati  ?"));
    EXPECT_EQ(domanda.title, q("Lumera"));
    EXPECT_EQ(domanda.defaultAnswer, Answer::No);
    EXPECT_EQ(domanda.icon, Icon::Question);
    EXPECT_EQ(p->lista()->count(), 5);
    EXPECT_EQ(keysOf(q("mm")).size(), 5u);

    fake->answers = {Answer::Yes};
    QTest::keyClick(w.elimina(), Qt::Key_Space);
    EXPECT_EQ(keysOf(q("mm")), (std::vector<QString>{q("00000001"), q("00000004"), q("00000005")}));
    const QStringList rimaste = righe(p->lista());
    ASSERT_EQ(rimaste.size(), 3);
    EXPECT_EQ(rimaste[1].right(8), q("00000004"));
    const auto articoli = all<RecMagazzino>(q("ma"));
    EXPECT_EQ(articoli[0].second.carico, -1) << "the production load taken back";
    EXPECT_EQ(articoli[0].second.scarico, -1) << "the unload taken back";

    // "&>>" after the end of the index gives nothing.
    w.prossima()->click();
    EXPECT_EQ(p->lista()->count(), 0);
}

TEST_F(FinestreMovimenti, TheRebuildRunsOnOkAndCloses)
{
    FinestraRicostruzioneMagazzino w;
    attiva(w);
    EXPECT_EQ(w.windowTitle(), q("Ricostruzione progressivi magazzino"));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.barra()->maximum(), 10);
    EXPECT_EQ(w.barra()->value(), 10);
    const auto articoli = all<RecMagazzino>(q("ma"));
    EXPECT_EQ(articoli[0].second.carico, 2);
    EXPECT_EQ(articoli[0].second.scarico, 2);
    EXPECT_EQ(articoli[0].second.esistenza, 11);
    EXPECT_TRUE(fake->messages().empty());
}

}  // namespace
