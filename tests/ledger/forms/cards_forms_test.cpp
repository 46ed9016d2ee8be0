#include "core/forms/campi.h"
#include "core/windows.h"
#include "ledger/cards_fixture.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/registration.h"
#include "ledger/forms/stec.h"
#include "ledger/forms/stsched.h"
#include "ledger/forms/vec.h"
#include "ledger/forms/visched.h"
#include "shell/forms/mainwindow.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace bookstest {
namespace {

QStringList righe(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

class CardWindows : public Cards {
protected:
    void SetUp() override
    {
        Cards::SetUp();
        Contesto& c = contesto();
        c.sessione.mascheradata = QStringLiteral("__/__/2005");
        c.sessione.inizioanno = QStringLiteral("01/01/2005");
        conto(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("Rossi"), 100, 1000, 400);
        linea({QStringLiteral("00051"), QStringLiteral("20050110"), 1000, 0});
        Linea incasso{QStringLiteral("00051"), QStringLiteral("20050210"), 0, 400};
        incasso.datadoc = QStringLiteral("20050110");
        linea(incasso);
        Linea saldata{QStringLiteral("00051"), QStringLiteral("20050301"), 50, 0};
        saldata.numdoc = QStringLiteral("000020");
        linea(saldata);
        saldata.dare = 0;
        saldata.avere = 50;
        linea(saldata);
    }
};

// The journal view's card: the account of chiaveconto read once at load, its
// stored figures; the date left with its mask lists from 1 January.
TEST_F(CardWindows, JournalViewCardListsFromTheFirstOfJanuary)
{
    contesto().consegne.chiaveconto = QStringLiteral("00051");
    Visched w(true);
    EXPECT_EQ(w.descrizione()->text(), QStringLiteral("Rossi"));
    EXPECT_EQ(w.saldoIniziale()->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w.progDare()->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(w.progAvere()->text(), QStringLiteral("400,00"));
    EXPECT_EQ(w.saldoFinale()->text(), QStringLiteral("700,00"));
    contesto().consegne.chiaveconto = QStringLiteral("00053");  // read only at load
    w.lasciaData();
    EXPECT_EQ(w.data()->testo(), QStringLiteral("01/01/2005"));
    const QStringList r = righe(w.lista());
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].left(5), QStringLiteral("10/01"));
    // A later date lists from there; the figures stay the stored ones.
    w.data()->setTesto(QStringLiteral("01/03/2005"));
    w.lasciaData();
    EXPECT_EQ(w.lista()->count(), 2);
    EXPECT_EQ(w.saldoFinale()->text(), QStringLiteral("700,00"));
}

// Each figure stands right under its label, ending where it ends; the card
// opens on the account, the journal view's card on its date with the year.
TEST_F(CardWindows, FiguresUnderTheirLabelsAndTheFirstFocus)
{
    for (bool fisso : {false, true}) {
        SCOPED_TRACE(fisso);
        contesto().consegne.chiaveconto = QStringLiteral("00051");
        Visched w(fisso);
        if (!fisso) {
            w.conto()->setText(QStringLiteral("Rossi"));
            ASSERT_TRUE(w.conto()->verifica());
        }
        lumera::test::attiva(w);
        const struct { const char* etichetta; QLabel* valore; } figure[] = {
            {"Saldo iniz.:", w.saldoIniziale()}, {"Prog. dare:", w.progDare()},
            {"Prog. avere:", w.progAvere()}, {"Saldo finale:", w.saldoFinale()}};
        for (const auto& f : figure) {
            QLabel* etichetta = nullptr;
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(f.etichetta))
                    etichetta = l;
            ASSERT_NE(etichetta, nullptr) << f.etichetta;
            const QRect e = etichetta->geometry(), v = f.valore->geometry();
            EXPECT_GE(v.top(), e.bottom()) << f.etichetta;
            // The text's right edge, not the box's.
            const int fineEtichetta = e.right() - (e.width() - etichetta->fontMetrics().horizontalAdvance(etichetta->text())) *
                                                      ((etichetta->alignment() & Qt::AlignRight) ? 0 : 1);
            const int fineValore = v.right() - (v.width() - f.valore->fontMetrics().horizontalAdvance(f.valore->text())) *
                                                   ((f.valore->alignment() & Qt::AlignRight) ? 0 : 1);
            EXPECT_NEAR(fineValore, fineEtichetta, 2) << f.etichetta;
        }
        if (fisso) {
            EXPECT_EQ(QApplication::focusWidget(), w.data());
            EXPECT_EQ(w.data()->displayText(), QStringLiteral("__/__/2005"));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), w.conto());
        }
    }
}

// A date of another year is refused with its message and lists nothing; a
// mastro's name is refused with a beep; nothing is listed before an account.
TEST_F(CardWindows, CardViewRefusals)
{
    Visched w(false);
    w.data()->setTesto(QStringLiteral("10/01/2005"));
    w.lasciaData();
    EXPECT_EQ(w.lista()->count(), 0);

    w.conto()->setText(QStringLiteral("Crediti"));
    EXPECT_FALSE(w.conto()->verifica());
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(w.saldoFinale()->text().isEmpty());

    w.conto()->setText(QStringLiteral("Rossi"));
    EXPECT_TRUE(w.conto()->verifica());
    EXPECT_EQ(w.chiaveConto(), QStringLiteral("00051"));
    EXPECT_EQ(contesto().consegne.altroanno, QStringLiteral("00051"));
    w.data()->setTesto(QStringLiteral("10/01/2004"));
    w.lasciaData();
    EXPECT_TRUE(shown(*fake, QStringLiteral("La data inserita non è valida")));
    EXPECT_EQ(w.data()->text().remove(QLatin1Char('/')), QString());
    EXPECT_EQ(w.lista()->count(), 0);
    w.data()->setTesto(QStringLiteral("10/01/2005"));
    w.lasciaData();
    EXPECT_EQ(w.lista()->count(), 4);
}

// The statement view: built when the name is accepted, in the mode chosen
// then; a sub-account is refused.
TEST_F(CardWindows, StatementViewModeCountsWhenTheNameIsLeft)
{
    Vec w;
    w.nome()->setText(QStringLiteral("Rossi"));
    ASSERT_TRUE(w.nome()->verifica());
    EXPECT_EQ(w.saldo()->text(), QStringLiteral("700,00"));
    EXPECT_EQ(w.lista()->count(), 3);
    w.storico()->setChecked(true);
    EXPECT_EQ(w.lista()->count(), 3);
    ASSERT_TRUE(w.nome()->verifica());
    EXPECT_EQ(w.lista()->count(), 6);

    w.nome()->setText(QStringLiteral("Spese"));
    EXPECT_FALSE(w.nome()->verifica());
    EXPECT_EQ(fake->beeps(), 1);
}

// OK with a name that finds no account beeps and prints nothing; a
// one-account print leaves the window open, a multi-account print in the
// edition's currency closes it, one in Lire does not.
TEST_F(CardWindows, CardPrintWindow)
{
    auto* w = new Stsched;
    QPointer<Stsched> guardia(w);
    w->show();
    w->dallaData()->setTesto(QStringLiteral("01/01/2005"));
    w->allaData()->setTesto(QStringLiteral("31/12/2005"));
    w->conto()->setText(QStringLiteral("Nessuno"));
    w->conferma();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(uscita.stampati.empty());

    w->conto()->setText(QStringLiteral("Rossi"));
    w->conferma();
    ASSERT_EQ(uscita.stampati.size(), 1u);
    EXPECT_TRUE(w->isVisible());

    w->scelta(SceltaSchede::TuttiIClienti)->setChecked(true);
    w->altraValuta()->setChecked(true);
    w->conferma();
    EXPECT_EQ(uscita.stampati.size(), 2u);
    ASSERT_FALSE(guardia.isNull());
    EXPECT_TRUE(w->isVisible());

    w->altraValuta()->setChecked(false);
    w->allaData()->setTesto(QStringLiteral("31/12/2004"));
    w->conferma();
    EXPECT_TRUE(shown(*fake, QStringLiteral("La data finale è minore della data iniziale")));
    EXPECT_EQ(uscita.stampati.size(), 2u);
    w->allaData()->setTesto(QStringLiteral("31/12/2005"));
    w->conferma();
    EXPECT_EQ(uscita.stampati.size(), 3u);
    QApplication::processEvents();
    EXPECT_TRUE(guardia.isNull() || !guardia->isVisible());
    delete guardia.data();
}

// The statement print: a name that finds no account prints nothing.
TEST_F(CardWindows, StatementPrintWindow)
{
    Stec w;
    w.conferma();  // empty: nothing
    w.nome()->setText(QStringLiteral("Crediti"));
    w.conferma();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(uscita.stampati.empty());
    w.nome()->setText(QStringLiteral("Rossi"));
    w.storico()->setChecked(true);
    w.conferma();
    ASSERT_EQ(uscita.stampati.size(), 1u);
    EXPECT_EQ(w.ultimoEsito().righe, 4);
}

// The menu items and the journal view's hand-over open the windows.
TEST_F(CardWindows, MenuItemsAndTheJournalViewOpenTheWindows)
{
    registraFinestreContabilita();
    FinestraPrincipale mw(Edition::Euro);
    mw.show();
    for (const auto& [voce, form, titolo] :
         {std::tuple{"mc1", "visched", "Scheda Contabile"}, std::tuple{"mc2", "STSCHED", "Stampa scheda contabile"},
          std::tuple{"mc3", "vec", "Estratto Conto"}, std::tuple{"mc5", "STEC", "Stampa estratto conto"}}) {
        mw.esegui(QString::fromLatin1(voce));
        QWidget* w = mw.finestra(QString::fromLatin1(form));
        ASSERT_NE(w, nullptr) << voce;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titolo));
    }
    contesto().consegne.chiaveconto = QStringLiteral("00051");
    ASSERT_EQ(ospiteFinestre()->mostraFinestra(QStringLiteral("visched1"), false), 0);
    auto* card = qobject_cast<Visched*>(mw.finestra(QStringLiteral("visched1")));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->chiaveConto(), QStringLiteral("00051"));
}

}  // namespace
}  // namespace bookstest
