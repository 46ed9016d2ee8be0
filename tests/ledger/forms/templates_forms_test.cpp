#include "support/forms/attese.h"
#include "company/workarchive.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "ledger/chart_fixture.h"
#include "core/forms/campi.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/mcxx.h"
#include "ledger/forms/registration.h"
#include "ledger/forms/regxx.h"
#include "ledger/forms/rico.h"
#include "ledger/templates.h"
#include "shell/forms/mainwindow.h"
#include "core/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <tuple>

namespace charttest {
namespace {

using lumera::test::attendi;
using lumera::test::attiva;

class TemplateWindows : public NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        const Contesto& c = contesto();
        for (const char* a : {"ax", "mc", "tt"})
            ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QString::fromLatin1(a), c.sessione.annolavoro,
                                   c.sessione.codiceazienda, 0),
                      VmxOk);
        registraFinestreContabilita();
        scriviVoce("00011", "cc", "Spese generali", "00003", "00011");
        scriviVoce("00051", "s", "Fitti passivi", "00003", "00011", "e");
        scriviVoce("00052", "s", "Banca", "00003", "00011");
    }

    // Leaves `campo` for `prossimo` as the Tab key would.
    static void esci(QWidget* campo, QWidget* prossimo)
    {
        campo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        prossimo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(TemplateWindows, RegxxStoresLoadsAndRefuses)
{
    Regxx w;
    attiva(w);
    // No side on the second filled row: refused, the focus on that row.
    w.causale()->setText(QStringLiteral("Affitto"));
    w.descrizione()->setText(QStringLiteral("Pagamento affitto"));
    w.conto(1)->setText(QStringLiteral("Fitti passivi"));
    w.dare(1)->setChecked(true);
    w.conto(4)->setText(QStringLiteral("Banca"));
    w.registra()->click();
    EXPECT_TRUE(mostrato(QStringLiteral("NON E' STATA INSERITA LA SCELTA DARE/AVERE")));
    attendi([&w] { return w.conto(4)->hasFocus(); });
    EXPECT_TRUE(w.conto(4)->hasFocus());
    SchemaCausale nessuno;
    EXPECT_EQ(leggischema(QStringLiteral("Affitto"), nessuno), VmxNotFound) << "nothing written";

    w.avere(4)->setChecked(true);
    fake->clear();
    w.registra()->click();
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(w.causale()->text(), QString()) << "emptied after the save";
    EXPECT_EQ(w.conto(1)->text(), QString());
    EXPECT_TRUE(w.avere(4)->isChecked()) << "the sides stay";

    // Loading it back: rows 2 and 5 in place; an empty row shows Avere.
    w.conto(7)->setText(QStringLiteral("Banca"));  // left over from typing
    w.causale()->setText(QStringLiteral("Affitto"));
    esci(w.causale(), w.descrizione());
    EXPECT_EQ(w.descrizione()->text(), QStringLiteral("Pagamento affitto"));
    EXPECT_EQ(w.conto(1)->text(), QStringLiteral("Fitti passivi"));
    EXPECT_TRUE(w.dare(1)->isChecked());
    EXPECT_EQ(w.conto(4)->text(), QStringLiteral("Banca"));
    EXPECT_TRUE(w.avere(4)->isChecked());
    EXPECT_EQ(w.conto(7)->text(), QString()) << "only the loaded template's rows";
    EXPECT_TRUE(w.avere(0)->isChecked());
    EXPECT_FALSE(w.dare(0)->isChecked());
    EXPECT_TRUE(w.elimina()->isEnabled());

    // No name.
    fake->clear();
    w.causale()->clear();
    w.registra()->click();
    EXPECT_TRUE(mostrato(QStringLiteral("NON E' STATA INSERITA LA CAUSALE")));
    attendi([&w] { return w.causale()->hasFocus(); });
    EXPECT_TRUE(w.causale()->hasFocus());
    EXPECT_FALSE(w.elimina()->isEnabled());

    // The name takes at most the key's 30 characters.
    w.causale()->setText(QString(40, QLatin1Char('x')));
    EXPECT_EQ(w.causale()->text().size(), kLunghezzaNomeSchema);

    // Deleting the template loaded.
    w.causale()->setText(QStringLiteral("Affitto"));
    esci(w.causale(), w.descrizione());
    ASSERT_TRUE(w.elimina()->isEnabled());
    w.elimina()->click();
    SchemaCausale letto;
    EXPECT_EQ(leggischema(QStringLiteral("Affitto"), letto), VmxNotFound);
    EXPECT_EQ(w.causale()->text(), QString());
}

TEST_F(TemplateWindows, RegxxAccountFieldTakesOnlyPostableEntries)
{
    Regxx w;
    attiva(w);
    struct Caso {
        const char* testo;
        bool accettato;
    };
    for (const Caso c : {Caso{"Banca", true}, Caso{"Spese generali", false}, Caso{"Nessun conto", false}, Caso{"", true}}) {
        fake->clear();
        w.conto(2)->setText(QString::fromUtf8(c.testo));
        esci(w.conto(2), w.agg(2));
        attendi([&] { return !c.accettato && w.conto(2)->hasFocus(); }, c.accettato ? 50 : 2000);
        EXPECT_EQ(w.conto(2)->hasFocus(), !c.accettato) << c.testo;
        EXPECT_EQ(fake->beeps(), c.accettato ? 0 : 1) << c.testo;
        EXPECT_EQ(w.conto(2)->text(), QString::fromUtf8(c.testo)) << "the text stays";
    }
}

// On a journal of 10,000 lines the bar rises in steps and the window repaints
// between them; the balances come out of the journal.
TEST_F(TemplateWindows, RicoFollowsTheLinesAndRebuilds)
{
    {
        VmxHandle mc = 0;
        const Contesto& c = contesto();
        ASSERT_EQ(VmxOpen(nomeArchivio(c.sessione.cartelladati, QStringLiteral("mc"), c.sessione.annolavoro,
                                       c.sessione.codiceazienda),
                          0, 3, mc, passwordArchivi()),
                  VmxOk);
        Unit unit;
        RecMovContabili m;
        m.dataregistrazione = QStringLiteral("20050301");
        m.datanumero = QStringLiteral("20050301000000");
        m.tiporegistrazione = QStringLiteral("mg");
        for (int i = 1; i <= 10000; ++i) {
            m.sottoconto = i % 2 ? QStringLiteral("00051") : QStringLiteral("00052");
            m.dare = i % 2 ? 1.5 : 0;
            m.avere = i % 2 ? 0 : 1.5;
            ASSERT_EQ(VmxPut(mc, chiaveNumerata(i), m, VmxInsert), VmxOk);
        }
        ASSERT_EQ(unit.commit(), 0);
        VmxClose(mc);
        RecProgressivi p;
        p.numero = 10000;
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPr], QStringLiteral("mc"), p, VmxWrite), VmxOk);
    }
    Rico w;
    std::vector<std::pair<int, int>> valori;  // value, repaints so far
    QObject::connect(w.barra(), &QProgressBar::valueChanged, [&](int v) { valori.emplace_back(v, fake->ridisegni); });
    w.ok()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_GE(valori.size(), 10u);
    for (size_t i = 1; i < valori.size(); ++i) {
        EXPECT_GT(valori[i].first, valori[i - 1].first) << i;
        EXPECT_GT(valori[i].second, valori[i - 1].second) << "a repaint between " << i - 1 << " and " << i;
    }
    EXPECT_EQ(valori.back().first, w.barra()->maximum());
    EXPECT_EQ(voce(QStringLiteral("00051")).progdare, 7500.0);
    EXPECT_EQ(voce(QStringLiteral("00052")).progavere, 7500.0);
    EXPECT_EQ(voce(QStringLiteral("00011")).saldo, 0.0);
    EXPECT_EQ(voce(QStringLiteral("00003")).progdare, 7500.0);
}

TEST_F(TemplateWindows, RicoAnnullaChangesNothing)
{
    RecPianoConti r = voce(QStringLiteral("00051"));
    r.progdare = 12.34;
    ASSERT_EQ(VmxPut(pc(), QStringLiteral("00051"), r, VmxRewrite), VmxOk);
    Rico w;
    w.annulla()->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(voce(QStringLiteral("00051")).progdare, 12.34);
}

TEST_F(TemplateWindows, MenuItemsOpenTheWindows)
{
    FinestraPrincipale mw(Edition::Euro);
    mw.show();
    for (const auto& [voce, form, titolo] :
         {std::tuple{"mb6", "regxx", "Registrazione schema causale automatizzata"},
          std::tuple{"mbb9", "MCXX", "Registrazione causale automatizzata"}}) {
        mw.esegui(QString::fromLatin1(voce));
        QWidget* w = mw.finestra(QString::fromLatin1(form));
        ASSERT_NE(w, nullptr) << voce;
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(titolo));
        EXPECT_TRUE(finestraCostruita(QString::fromLatin1(form)));
    }
    EXPECT_TRUE(finestraCostruita(QStringLiteral("RICO")));
}

TEST_F(TemplateWindows, McxxRegistersATemplateAndGoesBackToChoosing)
{
    RecAutoPrimaNota r;
    r.descrizione = QStringLiteral("Affitto");
    r.conto2 = QStringLiteral("Fitti passivi");
    r.dareavere2 = QStringLiteral("d");
    r.conto5 = QStringLiteral("Banca");
    r.dareavere5 = QStringLiteral("a");
    ASSERT_EQ(scrivischema(schemaDaRecord(QStringLiteral("Affitto"), r)), 0);
    r.conto7 = QStringLiteral("Banca");
    r.dareavere7 = QStringLiteral("x");  // no side a window could store
    {
        const Contesto& c = contesto();
        VmxHandle ax = 0;
        ASSERT_EQ(VmxOpen(nomeArchivio(c.sessione.cartelladati, QStringLiteral("ax"), c.sessione.annolavoro,
                                       c.sessione.codiceazienda),
                          0, 3, ax, passwordArchivi()),
                  VmxOk);
        ASSERT_EQ(VmxPut(ax, QStringLiteral("Senza lato"), r, VmxWrite), VmxOk);
        VmxClose(ax);
    }
    Mcxx w;
    attiva(w);
    ASSERT_EQ(w.causale()->count(), 2);
    EXPECT_EQ(w.causale()->itemText(0), QStringLiteral("Affitto"));

    // A row without a side shows no amount box, so it can never be registered.
    w.causale()->setEditText(QStringLiteral("Senza lato"));
    esci(w.causale(), w.dataRegistrazione());
    EXPECT_FALSE(w.causale()->isEnabled());
    EXPECT_FALSE(w.conto(6)->isHidden());
    EXPECT_TRUE(w.dare(6)->isHidden());
    EXPECT_TRUE(w.avere(6)->isHidden());
    w.dataRegistrazione()->setTesto(QStringLiteral("15/03/2005"));
    w.dare(1)->setValore(100);
    w.avere(4)->setValore(100);
    fake->clear();
    w.registra()->click();
    EXPECT_TRUE(mostrato(QStringLiteral("E' STATO INSERITO UN CONTO MA NON L'IMPORTO")));
    w.close();

    Mcxx x;
    attiva(x);
    x.causale()->setEditText(QStringLiteral("Affitto"));
    esci(x.causale(), x.dataRegistrazione());
    EXPECT_EQ(x.descrizione()->text(), QStringLiteral("Affitto"));
    EXPECT_TRUE(x.conto(0)->isHidden());
    EXPECT_EQ(x.conto(1)->text(), QStringLiteral("Fitti passivi"));
    EXPECT_FALSE(x.dare(1)->isHidden());
    EXPECT_TRUE(x.avere(1)->isHidden());
    EXPECT_FALSE(x.avere(4)->isHidden());
    x.dataRegistrazione()->setTesto(QStringLiteral("15/03/2005"));
    x.dare(1)->setText(QStringLiteral("150,50"));
    x.avere(4)->setText(QStringLiteral("150,50"));
    fake->clear();
    x.registra()->click();
    EXPECT_TRUE(fake->messages().empty()) << qPrintable(fake->messages().empty() ? QString() : fake->messages()[0]);
    EXPECT_EQ(voce(QStringLiteral("00051")).progdare, 150.5);
    EXPECT_EQ(voce(QStringLiteral("00052")).progavere, 150.5);
    // Back to choosing: the list enabled on the same name, the date kept.
    EXPECT_TRUE(x.causale()->isEnabled());
    EXPECT_EQ(x.causale()->currentText(), QStringLiteral("Affitto"));
    EXPECT_TRUE(x.conto(1)->isHidden());
    EXPECT_EQ(x.dataRegistrazione()->testo(), QStringLiteral("15/03/2005"));
}

}  // namespace
}  // namespace charttest
