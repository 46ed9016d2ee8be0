#include "parties/forms/stampeagenti.h"

#include "core/forms/campi.h"
#include "core/keys.h"
#include "parties/agenti_fixture.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace {

using namespace lumera;
using namespace agentitest;
using lumera::test::attiva;

QString q(const char* s) { return QString::fromUtf8(s); }
QString nomeFocus() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
void tasto(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
void scrivi(const QString& testo) { QTest::keyClicks(QApplication::focusWidget(), testo); }

class FinestreStampeAgenti : public Agenti {
protected:
    void SetUp() override
    {
        Agenti::SetUp();
        RecAgente a;
        a.agente = q("00200");
        a.datadocumento = q("20040310");
        a.numerofattura = q("000042");
        a.cliente = q("00101");
        a.provvigione = 61.73;
        a.tipopagamento = q("rb");
        a.datascadenza = q("20040331");
        put(q("ag"), q("00000001"), a);
        a.agente = q("00201");
        a.numerofattura = q("000043");
        a.provvigione = 9;
        put(q("ag"), q("00000002"), a);
    }
};

TEST_F(FinestreStampeAgenti, ADefinitivePrintOfTwoAgentsWithTheKeyboard)
{
    QPointer<FinestraStampaAgenti> f = new FinestraStampaAgenti(ReportAgente::BuonFine);
    attiva(*f);
    EXPECT_EQ(f->objectName(), q("STAPBF"));
    EXPECT_EQ(f->findChild<QLabel*>(q("Label4"))->text(), q("La stampa definitiva può essere fatta solo una volta"));
    EXPECT_EQ(nomeFocus(), q("List1"));
    // Chosen in reverse order: printed in list order.
    tasto(Qt::Key_Down);
    tasto(Qt::Key_Space);
    tasto(Qt::Key_Up);
    tasto(Qt::Key_Space);
    tasto(Qt::Key_Tab);
    EXPECT_EQ(nomeFocus(), q("text2"));
    scrivi(q("0103"));
    tasto(Qt::Key_Tab);
    EXPECT_EQ(nomeFocus(), q("text3"));
    scrivi(q("3103"));
    tasto(Qt::Key_Tab);
    EXPECT_EQ(nomeFocus(), q("Check2"));
    tasto(Qt::Key_Space);
    tasto(Qt::Key_Tab);
    EXPECT_EQ(nomeFocus(), q("Check1"));
    tasto(Qt::Key_Space);
    uscita.dopoAnteprima = EsitoStampa::Stampato;
    tasto(Qt::Key_Return);
    ASSERT_EQ(uscita.anteprime, 1);
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_TRUE(pagine[0][1].contains(q("Agente Uno")));
    EXPECT_TRUE(pagine[1][1].contains(q("Agente Due")));
    EXPECT_TRUE(pagine[0][1].endsWith(q("Dalla data: 01/03/2004")));
    for (const auto& [k, r] : all<RecAgente>(q("ag")))
        EXPECT_EQ(r.pagata, q("p")) << qPrintable(k);
    test::attendi([&] { return f.isNull(); });
    EXPECT_TRUE(f.isNull());  // closed after the print
}

TEST_F(FinestreStampeAgenti, OkRefusesWithoutAnAgentAndAnEndBeforeTheStart)
{
    QPointer<FinestraStampaAgenti> f = new FinestraStampaAgenti(ReportAgente::Provvigioni);
    attiva(*f);
    EXPECT_EQ(f->findChild<QCheckBox*>(q("Check2")), nullptr);
    tasto(Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    tasto(Qt::Key_Space);
    tasto(Qt::Key_Tab);
    scrivi(q("1503"));
    tasto(Qt::Key_Tab);
    scrivi(q("1403"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(fake->lastMessage(), q("La data finale è minore della data iniziale"));
    test::attendi([] { return nomeFocus() == q("text3"); });
    EXPECT_EQ(nomeFocus(), q("text3"));
    EXPECT_EQ(uscita.anteprime + int(uscita.stampati.size()), 0);
    ASSERT_FALSE(f.isNull());
    f->close();
}

TEST_F(FinestreStampeAgenti, TheTurnoverEndDateLeftAsTheMaskTakesTheStart)
{
    QPointer<FinestraStampaAgenti> f = new FinestraStampaAgenti(ReportAgente::Fatturato);
    attiva(*f);
    EXPECT_EQ(f->findChild<QLabel*>(q("Label1"))->text(), q("Agente:"));
    tasto(Qt::Key_Tab);
    tasto(Qt::Key_Tab);  // left as the mask: today
    EXPECT_EQ(f->findChild<CampoData*>(q("text2"))->testo(), q("10/04/2004"));
    tasto(Qt::Key_Tab);  // left as the mask: the start date
    EXPECT_EQ(f->findChild<CampoData*>(q("text3"))->testo(), q("10/04/2004"));
    f->close();
}

TEST_F(FinestreStampeAgenti, TheOrdersWindowStaysOpenWithItsSelection)
{
    RecDocumenti d;
    d.numeroconferma = q("1");
    d.dataordine = q("20040310");
    d.cliente = q("00101");
    d.totalemerce = 10;
    d.agente1 = q("00200");
    put(q("xx"), q("00000001"), d);
    QPointer<FinestraOrdiniAgenti> f = new FinestraOrdiniAgenti;
    attiva(*f);
    EXPECT_EQ(f->objectName(), q("staordag"));
    tasto(Qt::Key_Space);  // the first agent
    tasto(Qt::Key_Tab);
    tasto(Qt::Key_Tab);  // left empty: the first of January
    EXPECT_EQ(f->findChild<CampoData*>(q("text2"))->testo(), q("01/01/2004"));
    scrivi(q("3103"));
    tasto(Qt::Key_Tab);
    tasto(Qt::Key_Space);  // preview
    tasto(Qt::Key_Return);
    tasto(Qt::Key_Return);  // twice: the same twice
    ASSERT_EQ(uscita.anteprime, 2);
    EXPECT_EQ(tutte().mid(5, 1), QStringList{q("10/03/2004   Rossi S.r.l.                           10,00")});
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(nomeFocus(), q("List1"));
    EXPECT_TRUE(f->findChild<QListWidget*>(q("List1"))->item(0)->isSelected());
    f->close();
}

}  // namespace
