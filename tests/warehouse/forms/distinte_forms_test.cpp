// The bill-of-materials windows REGPROFI, VISPROFI, ANNPROFI and RICCOMP,
// driven from the keyboard.

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "support/forms/controlli.h"
#include "warehouse/distinte.h"
#include "warehouse/forms/distinta.h"

#include <QApplication>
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

QString q(const char* s) { return QString::fromUtf8(s); }

template <class W = QLineEdit>
W* campo(QWidget* f, const char* nome)
{
    return lumera::test::controllo<W>(f, nome);
}

QStringList righe(QWidget* f)
{
    QStringList r;
    auto* l = campo<QListWidget>(f, "List1");
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

void digita(const QString& testo)
{
    QTest::keyClicks(QApplication::focusWidget(), testo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

class FinestreDistinte : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma", "cp", "pf"});
        contesto().sessione.codicemagazzino = q("01");
        for (const char* p : {"P1", "P2"}) {
            RecMagazzino a;
            a.codice = q(p);
            a.descrizione = q(p) == q("P1") ? q("Sedia") : q("Tavolo");
            put(q("ma"), chiaveArticolo(1, a.codice), a);
        }
        const std::pair<const char*, const char*> cc[] = {{"C1", "Bullone M6"}, {"C2", "Vite"}};
        for (const auto& [c, d] : cc) {
            RecComponente r;
            r.descrizione = q(d);
            r.unitamisura = q("PZ");
            put(q("cp"), q(c), r);
        }
    }
    std::map<QString, RecProdottoFinito> distinte()
    {
        std::map<QString, RecProdottoFinito> m;
        for (auto& [k, r] : all<RecProdottoFinito>(q("pf")))
            m.emplace(k, r);
        return m;
    }
    void distinta(const char* prodotto, std::vector<RigaDistinta> r) { put(q("pf"), q(prodotto), recordDistinta(r)); }
};

TEST_F(FinestreDistinte, ABillTypedAndRegisteredWithTheKeyboardAlone)
{
    FinestraDistinta f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Registrazione prodotto finito"));
    auto* prodotto = campo(&f, "text1");
    prodotto->setFocus();
    digita(q("P1"));
    EXPECT_EQ(campo<QLabel>(&f, "Label4")->text(), q("Sedia"));
    EXPECT_EQ(QApplication::focusWidget(), campo<QListWidget>(&f, "List1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    digita(q("C1"));
    EXPECT_EQ(campo<QLabel>(&f, "Label3")->text(), q("Bullone M6"));
    digita(q("1,5"));
    EXPECT_EQ(QApplication::focusWidget(), campo<QPushButton>(&f, "Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    attendi([&] { return campo(&f, "text2")->hasFocus(); });
    EXPECT_EQ(righe(&f), QStringList{q("C1             Bullone M6                           1,50")});
    EXPECT_EQ(campo<QLabel>(&f, "Label3")->text(), QString());
    digita(q("C2"));
    digita(q("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // "&Inserisci"
    attendi([&] { return campo(&f, "text2")->hasFocus(); });
    ASSERT_EQ(righe(&f).size(), 2);
    EXPECT_TRUE(righe(&f)[1].startsWith(q("C2 ")));
    // Tab to "&Registra": component, quantity, Inserisci, Elimina, Registra.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), campo<QPushButton>(&f, "Command3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    EXPECT_TRUE(fake->events.empty()) << qPrintable(fake->lastMessage());
    const RecProdottoFinito pf = distinte().at(q("P1"));
    EXPECT_EQ(pf.componente[1], q("C1").leftJustified(13));
    EXPECT_EQ(pf.quantita[1], 1.5);
    EXPECT_EQ(pf.componente[2], q("C2").leftJustified(13));
    attendi([&] { return prodotto->hasFocus(); });
    EXPECT_TRUE(prodotto->hasFocus());
    EXPECT_EQ(prodotto->text(), QString());
    EXPECT_TRUE(righe(&f).isEmpty());
}

TEST_F(FinestreDistinte, AStoredBillIsLoadedAndMovingBackIntoTheProductDiscardsNewRows)
{
    distinta("P1", {{q("C1"), 1, {}, {}}, {q("C9"), 2, {}, {}}});
    FinestraDistinta f;
    attiva(f);
    auto* prodotto = campo(&f, "text1");
    prodotto->setText(q("P1"));
    esci(prodotto, campo(&f, "text2"));
    EXPECT_EQ(righe(&f).size(), 2);
    EXPECT_EQ(fake->lastMessage(), q("Il componente C9            non risulta registrato"));
    // A new row goes to the top: nothing is selected after a load.
    campo(&f, "text2")->setText(q("C2"));
    static_cast<CampoImporto*>(campo(&f, "text3"))->setValore(3);
    f.inserisci();
    ASSERT_EQ(righe(&f).size(), 3);
    EXPECT_TRUE(righe(&f)[0].startsWith(q("C2 ")));
    // Back into the product code: the unregistered rows are gone (leaving
    // it again loads the stored bill).
    attendi([&] { return campo(&f, "text2")->hasFocus(); });
    prodotto->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(righe(&f).isEmpty());
    esci(prodotto, campo(&f, "text2"));
    EXPECT_EQ(righe(&f).size(), 2);
    EXPECT_EQ(distinte().at(q("P1")).componente[3], QString());
}

TEST_F(FinestreDistinte, AProductThatIsNoArticleBeepsOnLeavingAndAtRegistra)
{
    FinestraDistinta f;
    attiva(f);
    auto* prodotto = campo(&f, "text1");
    prodotto->setText(q("P9"));
    esci(prodotto, campo(&f, "text2"));
    EXPECT_EQ(fake->beeps(), 1);
    attendi([&] { return prodotto->hasFocus(); });
    EXPECT_TRUE(prodotto->hasFocus());
    campo(&f, "text2")->setText(q("C1"));
    static_cast<CampoImporto*>(campo(&f, "text3"))->setValore(1);
    f.inserisci();
    f.registra();
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_TRUE(distinte().empty());
    EXPECT_EQ(righe(&f).size(), 1);  // the typed row is not lost
    // A quantity left empty beeps; "&Elimina" without a selection too.
    campo(&f, "text2")->setText(q("C1"));
    static_cast<CampoImporto*>(campo(&f, "text3"))->setValore(0);
    campo(&f, "text3")->clear();
    f.inserisci();
    EXPECT_EQ(fake->beeps(), 3);
    campo<QListWidget>(&f, "List1")->setCurrentRow(-1);
    f.elimina();
    EXPECT_EQ(fake->beeps(), 4);
}

TEST_F(FinestreDistinte, TheViewShowsEachRowOnceAndBeepsForAnArticleWithoutABill)
{
    distinta("P1", {{q("C1"), 1.5, {}, {}}, {q("C1"), 2, {}, {}}});
    FinestraVistaDistinta f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Prodotto finito"));
    auto* codice = campo(&f, "text1");
    codice->setFocus();
    QTest::keyClicks(codice, q("P1"));
    QTest::keyClick(codice, Qt::Key_Return);
    auto* lista = campo<QListWidget>(&f, "List1");
    QTest::mouseClick(lista->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(righe(&f), (QStringList{q("C1             Bullone M6                      PZ     1,50"),
                                      q("C1             Bullone M6                      PZ     2,00")}));
    EXPECT_EQ(campo<QLabel>(&f, "Label3")->text(), q("Sedia"));
    codice->setFocus();
    codice->setText(q("P2"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(righe(&f).isEmpty());
}

TEST_F(FinestreDistinte, TheCancellationDeletesTheBillOnYes)
{
    distinta("P1", {{q("C1"), 1, {}, {}}});
    FinestraAnnullaDistinta f;
    attiva(f);
    auto* codice = campo(&f, "text1");
    codice->setText(q("P1"));
    esci(codice, campo<QPushButton>(&f, "Command1"));
    EXPECT_EQ(campo<QLabel>(&f, "Label2")->text(), q("Sedia"));
    // Enter in the box presses nothing; on the focused button it presses it,
    // as Space does; the question's default is No.
    codice->setFocus();
    QTest::keyClick(codice, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(fake->events.empty());
    campo<QPushButton>(&f, "Command1")->setFocus();
    QTest::keyClick(campo<QPushButton>(&f, "Command1"), Qt::Key_Return);
    EXPECT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(distinte().size(), 1u);
    QTest::keyClick(campo<QPushButton>(&f, "Command1"), Qt::Key_Space);
    EXPECT_EQ(distinte().size(), 1u);
    fake->answers = {Answer::Yes};
    QTest::keyClick(campo<QPushButton>(&f, "Command1"), Qt::Key_Space);
    EXPECT_TRUE(distinte().empty());
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(campo<QLabel>(&f, "Label2")->text(), q("Sedia"));
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
}

TEST_F(FinestreDistinte, TheWhereUsedSearchShowsItsRowsOnce)
{
    distinta("P1", {{q("C1"), 1.5, {}, {}}});
    distinta("P2", {{q("C2"), 1, {}, {}}, {q("C1"), 4, {}, {}}});
    FinestraImpiegoComponente f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Ricerca componente"));
    auto* codice = campo(&f, "text1");
    codice->setFocus();
    QTest::keyClicks(codice, q("C1"));
    QTest::keyClick(codice, Qt::Key_Return);
    QTest::keyClick(codice, Qt::Key_Return);
    attendi([&] { return codice->hasFocus(); });
    EXPECT_EQ(righe(&f), (QStringList{q("P1            Sedia                              1,50"),
                                      q("P2            Tavolo                             4,00")}));
    // Into the list and back into the code: the list and label are emptied.
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(campo<QLabel>(&f, "Label3")->text(), q("Bullone M6"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_TRUE(righe(&f).isEmpty());
    EXPECT_EQ(campo<QLabel>(&f, "Label3")->text(), QString());
    // An unknown component beeps on leaving; a search finds nothing.
    codice->setText(q("C7"));
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(fake->beeps(), 1);
}

}  // namespace
