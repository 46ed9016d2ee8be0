// The mail merge's criteria over the word processor: keyboard only, one
// recording output, the document on screen untouched.
#include "parties/selettiva_fixture.h"

#include "core/forms/campi.h"
#include "ledger/forms/campoconto.h"
#include "support/forms/attese.h"
#include "writer/forms/circolare.h"
#include "writer/forms/editor.h"
#include "writer/forms/lmwrite.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace circolaretest {
namespace {

using namespace selettivatest;
using test::attendi;
using test::attiva;
using test::esci;

class FinestraCircolare : public Selettive {
protected:
    void SetUp() override
    {
        Selettive::SetUp();
        clienti();
        put(QStringLiteral("00106"), entry(QStringLiteral("f"), QStringLiteral("Fornitore Beta"), QStringLiteral("Roma")));
        lw.editor()->inserisciCampo(QStringLiteral("[Ragione sociale 1°]"));
        lw.editor()->inserisciCampo(QStringLiteral("[Città]"));
        testomodificato() = 0;
    }
    void TearDown() override
    {
        testomodificato() = 0;
        Selettive::TearDown();
    }
    QStringList lettere() const
    {
        QStringList out;
        for (const rtf::Document& l : registrate.lettere)
            out << l.plainText();
        return out;
    }

    FinestraLumeraWrite lw;
    UscitaLettereRegistrate registrate;
};

TEST_F(FinestraCircolare, CustomersByCityWithTheKeyboard)
{
    const rtf::Document prima = lw.editor()->modello();
    auto* d = new SelezioneCircolare(0, &lw);
    QPointer<SelezioneCircolare> guardia(d);
    d->setUscita(&registrate);
    EXPECT_EQ(d->objectName(), u"WRITE2");
    EXPECT_EQ(d->windowTitle(), u"Selezione clienti");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label11"))->text(), u"Fatturato 2004:");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label12"))->text(), u"Fatturato 2003:");
    EXPECT_EQ(d->filtroTesto(0)->maxLength(), 25);
    EXPECT_EQ(d->filtroTesto(1)->maxLength(), 2);
    attiva(*d);
    d->filtroTesto(0)->setFocus();
    QTest::keyClicks(d->filtroTesto(0), QStringLiteral("milano"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(lettere(), (QStringList{QStringLiteral("Bianchi MarioMILANO"), QStringLiteral("Rossi S.r.l.Milano")}));
    attendi([&] { return guardia.isNull(); });
    EXPECT_TRUE(guardia.isNull()) << "the form closes at the end";
    EXPECT_EQ(lw.editor()->modello(), prima) << "the screen keeps its placeholders";
    EXPECT_EQ(lw.conto()->text(), u"Rossi S.r.l.");
    EXPECT_EQ(testomodificato(), 0);
}

TEST_F(FinestraCircolare, SuppliersAndAgentsStayApart)
{
    for (const auto& [tipo, titolo, attesi] :
         {std::tuple{1, "Selezione fornitori", QStringList{"Fornitore Alfa", "Fornitore Beta"}},
          std::tuple{2, "Selezione agenti", QStringList{"Agente Uno"}}}) {
        UscitaLettereRegistrate u;
        SelezioneCircolare d(tipo, &lw);
        d.setUscita(&u);
        EXPECT_EQ(d.objectName(), u"write3");
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(titolo));
        d.invia();
        QStringList nomi;
        for (const rtf::Document& l : u.lettere)
            nomi << l.plainText().section(QLatin1Char('M'), 0, 0).section(QLatin1Char('R'), 0, 0);
        EXPECT_EQ(nomi, attesi) << titolo;
    }
}

TEST_F(FinestraCircolare, AnAgentBoxWithACustomerBeepsAndNothingIsPrinted)
{
    SelezioneCircolare d(0, &lw);
    d.setUscita(&registrate);
    attiva(d);
    CampoConto* agente = d.agente();
    agente->setFocus();
    agente->setText(QStringLiteral("Bianchi Mario"));
    esci(agente, d.filtroTesto(0));
    EXPECT_EQ(fake->beeps(), 1);
    attendi([&] { return agente->hasFocus(); });
    EXPECT_TRUE(agente->hasFocus());
    d.invia();
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_TRUE(registrate.lettere.empty());
}

TEST_F(FinestraCircolare, TheDateAndOperatorBoxes)
{
    SelezioneCircolare d(0, &lw);
    attiva(d);
    CampoData* data = d.data();
    data->setFocus();
    esci(data, d.filtroTesto(0));
    EXPECT_TRUE(data->vuoto());
    data->setFocus();
    data->setTesto(QStringLiteral("31/02/2001"));
    esci(data, d.filtroTesto(0));
    EXPECT_TRUE(fake->lastMessage().contains(u"La data inserita non è valida"));
    attendi([&] { return data->hasFocus(); });
    EXPECT_TRUE(data->hasFocus());

    QLineEdit* op = d.operatore(0);
    op->setFocus();
    const int beep = fake->beeps();
    QTest::keyClicks(op, QStringLiteral("x"));
    EXPECT_EQ(fake->beeps(), beep + 1);
    EXPECT_TRUE(op->text().isEmpty());
    QTest::keyClicks(op, QStringLiteral(">"));
    EXPECT_EQ(op->text(), u">");
}

TEST_F(FinestraCircolare, NoPrinterAndThePdfDialogCancelled)
{
    uscita.stampante = false;
    uscita.percorso.clear();
    SelezioneCircolare d(0, &lw);
    attiva(d);
    d.invia();
    EXPECT_TRUE(d.isVisible()) << "the form stays open";
    EXPECT_TRUE(lw.conto()->text().isEmpty());
}

TEST_F(FinestraCircolare, NoPrinterWritesEveryLetterIntoOnePdf)
{
    QTemporaryDir cartella;
    uscita.stampante = false;
    uscita.percorso = cartella.filePath(QStringLiteral("lettere.pdf"));
    SelezioneCircolare d(0, &lw);
    d.invia();
    QFile f(uscita.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // One page per customer: four letters of one page each.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 4) ;
}

}  // namespace
}  // namespace circolaretest
