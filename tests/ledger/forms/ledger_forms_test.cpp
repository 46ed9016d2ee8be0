#include "company/workarchive.h"
#include "core/forms/campi.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "ledger/forms/progres.h"
#include "ledger/forms/registration.h"
#include "ledger/forms/stampagiornale.h"
#include "ledger/controparti.h"
#include "ledger/forms/testataregistrazione.h"
#include "printing/print_fixture.h"
#include "shell/forms/mainwindow.h"
#include "core/windows.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace bookstest {
namespace {

void premi(QWidget* w, Qt::Key tasto)
{
    QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class LedgerWindows : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        Contesto& c = contesto();
        c.sessione.mascheradata = QStringLiteral("__/__/2005");
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QStringLiteral("mc"), c.sessione.annolavoro,
                               c.sessione.codiceazienda, 0),
                  VmxOk);
        installaUscitaStampa(&uscita);
        putAccount(QStringLiteral("00051"), QStringLiteral("c"), QString(), QString(), QStringLiteral("Rossi"));
        putCounter(QStringLiteral("giornale"), 0, QString());
        RecMovContabili m;
        m.sottoconto = QStringLiteral("00051");
        m.numerodocumento = QStringLiteral("000001");
        for (int i = 1; i <= 3; ++i) {
            m.dataregistrazione = QStringLiteral("2005031%1").arg(i);
            m.datadocumento = m.dataregistrazione;
            m.datanumero = m.dataregistrazione + m.numerodocumento;
            m.numeroregistrazione = QString::number(i);
            m.dare = i;
            put(QStringLiteral("mc"), chiaveNumerata(i), m);
        }
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }
    QStringList stampate() const { return uscita.righeStampate(); }
    test::UscitaProva uscita;
};

// The one rule of every registration window's date: no date takes today's,
// a refused date keeps the box and says only that, a valid one is checked
// against the journal's last final print.
TEST_F(LedgerWindows, TheRegistrationDateLeftTakesTodayAndWarnsOnlyWhenValid)
{
    putCounter(QStringLiteral("giornale"), 0, QStringLiteral("20050331"));
    enum Messaggio { Nessuno, Stampato, NonValida };
    const QString testi[] = {{}, QStringLiteral("Il giornale di contabilità è stato stampato al 31/03/2005"),
                             QStringLiteral("La data inserita non è valida")};
    struct Caso {
        const char* scritto;
        const char* resta;
        bool accettata;
        Messaggio messaggio;  // the only one shown
    };
    const Caso casi[] = {
        {"20/03/2005", "20/03/2005", true, Stampato},
        {"31/03/2005", "31/03/2005", true, Stampato},
        {"01/04/2005", "01/04/2005", true, Nessuno},
        {"__/__/2005", "15/03/2005", true, Stampato},  // the mask alone: today
        {"", "15/03/2005", true, Stampato},
        {"15/03/2004", "15/03/2004", false, NonValida},  // before the print, but out of the year
        {"31/02/2005", "31/02/2005", false, NonValida},
    };
    QWidget finestra;
    auto* data = new CampoData(&finestra);
    auto* altro = new QLineEdit(&finestra);
    test::attiva(finestra);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scritto);
        fake->clear();
        data->setTesto(QString::fromUtf8(c.scritto));
        altro->setFocus();
        EXPECT_EQ(lasciataDataRegistrazione(data), c.accettata);
        EXPECT_EQ(data->testo(), QString::fromUtf8(c.resta));
        const std::vector<QString> attesi =
            c.messaggio == Nessuno ? std::vector<QString>{} : std::vector<QString>{testi[c.messaggio]};
        EXPECT_EQ(fake->messages(), attesi);
        QApplication::processEvents();
        EXPECT_EQ(data->hasFocus(), !c.accettata) << "a refused date keeps the focus";
    }
}

// The header's boxes show one value and give it back; after a registration
// only the registration date and the description stay.
TEST_F(LedgerWindows, TheRegistrationHeaderShowsAndReadsOneValue)
{
    const ParteTestata parte{"Cliente:", 2, kTipiCliente, "Importo:", FormatoImporto::euro(8)};
    TestataRegistrazione testata({5, parte, false}, nullptr);
    const DatiTestata d{QStringLiteral("20/03/2005"), QStringLiteral("12"), QStringLiteral("18/03/2005"),
                        QStringLiteral("Fattura"), QStringLiteral("Rossi"), {QStringLiteral("1.234,50"), 1234.5}};
    testata.mostra(d);
    const DatiTestata letti = testata.dati();
    EXPECT_EQ(letti.dataregistrazione, d.dataregistrazione);
    EXPECT_EQ(letti.numerodocumento, d.numerodocumento);
    EXPECT_EQ(letti.datadocumento, d.datadocumento);
    EXPECT_EQ(letti.descrizione, d.descrizione);
    EXPECT_EQ(letti.parte, d.parte);
    EXPECT_EQ(letti.totale.testo, d.totale.testo);
    EXPECT_EQ(letti.totale.valore, d.totale.valore);

    testata.pulisci();
    const DatiTestata dopo = testata.dati();
    EXPECT_EQ(dopo.dataregistrazione, d.dataregistrazione);
    EXPECT_EQ(dopo.descrizione, d.descrizione);
    EXPECT_EQ(dopo.numerodocumento, "");
    EXPECT_TRUE(testata.dataDocumento()->vuoto());
    EXPECT_EQ(dopo.parte, "");
    EXPECT_EQ(dopo.totale.testo, "");

    // Without a party the header has neither box.
    TestataRegistrazione semplice({}, nullptr);
    EXPECT_EQ(semplice.parte(), nullptr);
    EXPECT_EQ(semplice.totale(), nullptr);
    semplice.mostra(d);
    EXPECT_EQ(semplice.dati().parte, "");
}

TEST_F(LedgerWindows, GeneralJournalShowsTheLastDefinitivePrint)
{
    {
        FinestraStampaGiornale w(kGiornaleContabilita);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa giornale di contabilità"));
        EXPECT_EQ(w.ultimaStampa()->text(), QStringLiteral("mai stampato"));
        EXPECT_EQ(w.numero()->text(), QStringLiteral("1"));
        EXPECT_TRUE(w.intestazione()->isChecked());
        EXPECT_FALSE(w.definitiva()->isChecked());
        EXPECT_FALSE(w.anteprima()->isChecked());
    }
    putCounter(QStringLiteral("giornale"), 245, QStringLiteral("20050331"));
    FinestraStampaGiornale w(kGiornaleContabilita);
    EXPECT_EQ(w.ultimaStampa()->text(), QStringLiteral("31/03/2005"));
    EXPECT_EQ(w.numero()->text(), QStringLiteral("246"));
}

// A "giornale" that cannot be read is reported and shows as never printed,
// whatever it holds.
TEST_F(LedgerWindows, GeneralJournalWithAnUnreadableCounterShowsNoneAndProposesOne)
{
    putCounter(QStringLiteral("giornale"), 245, QStringLiteral("20050331"));
    const struct {
        const char* caso;
        std::function<void()> guasto;
    } casi[] = {
        {"a read that fails", [] {
             testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
         }},
        {"no record", [] { VmxDelete(contesto().archivi.archivio[kArchivioPr], QStringLiteral("giornale")); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        fake->clear();
        c.guasto();
        FinestraStampaGiornale w(kGiornaleContabilita);
        testhooks::setHook({});
        EXPECT_EQ(w.ultimaStampa()->text(), QStringLiteral("mai stampato"));
        EXPECT_EQ(w.numero()->text(), QStringLiteral("1"));
        EXPECT_FALSE(fake->messages().empty());  // told through the status check
    }
}

// "Alla data" left empty prints the one day of "Dalla data"; a definitive
// print from the window records its last line; the window closes.
TEST_F(LedgerWindows, OneDayDefinitivePrintFromTheWindow)
{
    auto* w = new FinestraStampaGiornale(kGiornaleContabilita);
    QPointer<FinestraStampaGiornale> guardia(w);
    w->show();
    QApplication::setActiveWindow(w);
    w->dallaData()->setFocus();
    QApplication::processEvents();
    w->dallaData()->setTesto(QStringLiteral("12/03/2005"));
    w->allaData()->setFocus();
    QApplication::processEvents();
    w->numero()->setFocus();  // "Alla data" left as its mask
    QApplication::processEvents();
    EXPECT_EQ(w->allaData()->testo(), QStringLiteral("12/03/2005"));
    w->definitiva()->setChecked(true);
    w->ok()->click();
    QApplication::processEvents();
    EXPECT_TRUE(guardia.isNull() || !guardia->isVisible());
    const QStringList r = stampate();
    ASSERT_GE(r.size(), 12);
    EXPECT_EQ(r[10].left(18), QStringLiteral("0000001 12/03/2005"));
    EXPECT_EQ(counter("giornale").numero, 1);
    EXPECT_EQ(counter("giornale").data, QStringLiteral("20050312"));
    delete guardia.data();
}

// A refused OK leaves the window open with the focus on "Alla data".
TEST_F(LedgerWindows, RefusedDatesKeepTheWindow)
{
    struct Caso { QString alla; QString messaggio; };
    const Caso casi[] = {{"12/03/2004", "La data inserita non è valida"},
                         {"11/03/2005", "La data finale è minore della data iniziale"}};
    for (const Caso& c : casi) {
        FinestraStampaGiornale w(kStampaPrimaNota);
        w.show();
        QApplication::setActiveWindow(&w);
        w.dallaData()->setTesto(QStringLiteral("12/03/2005"));
        w.allaData()->setTesto(c.alla);
        fake->clear();
        w.ok()->click();
        QApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(shown(*fake, c.messaggio)) << c.alla.toStdString();
        EXPECT_TRUE(uscita.stampati.empty());
    }
}

// The check print from "Dal numero:": left empty, 0 or 1 it starts at the
// first line.
TEST_F(LedgerWindows, CheckPrintFromTheWindow)
{
    struct Caso { QString dal; QString primo; int righe; };
    const Caso casi[] = {{"", "000001", 3}, {"0", "000001", 3}, {"1", "000001", 3}, {"2", "000002", 2}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dal.toStdString());
        uscita.stampati.clear();
        FinestraStampaGiornale w(kControlloPrimaNota);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa controllo Prima Nota"));
        w.numero()->setText(c.dal);
        w.ok()->click();
        const QStringList r = stampate();
        ASSERT_EQ(r.size(), 6 + 3 * c.righe + 1);  // each line under its own "-" rule
        EXPECT_EQ(r[7].left(6), c.primo);
    }
}

TEST_F(LedgerWindows, CountersShowWhatTheyHold)
{
    putCounter(QStringLiteral("regia3"), 0, QStringLiteral("05"));
    putCounter(QStringLiteral("regia4"), 0, QStringLiteral("13"));
    putCounter(QStringLiteral("regiv1"), 0, QString());
    putCounter(QStringLiteral("fv1"), 0, QString());
    putCounter(QStringLiteral("fv2"), 15, QStringLiteral("20050310"));
    Progres w;
    EXPECT_EQ(w.ivaAcquisti(3)->text(), QStringLiteral("Maggio"));
    EXPECT_EQ(w.ivaAcquisti(4)->text(), QString());
    EXPECT_EQ(w.ivaVendite(1)->text(), QString());
    EXPECT_EQ(w.giornale()->text(), QStringLiteral("mai stampato")) << "never printed, not \"//\"";
    EXPECT_EQ(w.casella("fv1")->text(), QStringLiteral("0"));
    EXPECT_EQ(w.dataFattura(1)->text(), QString());
    EXPECT_EQ(w.casella("fv2")->text(), QStringLiteral("15"));
    EXPECT_EQ(w.dataFattura(2)->text(), QStringLiteral("10/03/2005"));
    EXPECT_TRUE(w.casella("fv2")->isReadOnly());
}

// Each heading stands over its own column: its middle inside the first
// register's box of that column.
TEST_F(LedgerWindows, EachCounterHeadingStandsOverItsColumn)
{
    Progres w;
    w.show();
    QApplication::processEvents();
    const std::pair<const char*, QWidget*> colonne[] = {
        {"N.fattura", w.casella(QStringLiteral("fv1"))},      {"Data fattura", w.dataFattura(1)},
        {"N.protoc.", w.casella(QStringLiteral("prot1"))},    {"N.corrisp.", w.casella(QStringLiteral("co1"))},
        {"Iva acquisti", w.ivaAcquisti(1)},                   {"Iva vendite", w.ivaVendite(1)},
        {"Giornale cont.", w.giornale()}};
    for (const auto& [testo, casella] : colonne) {
        QLabel* intestazione = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(testo))
                intestazione = l;
        ASSERT_NE(intestazione, nullptr) << testo;
        ASSERT_NE(casella, nullptr) << testo;
        const int centro = intestazione->mapTo(&w, intestazione->rect().center()).x();
        const QRect c(casella->mapTo(&w, QPoint()), casella->size());
        EXPECT_TRUE(centro >= c.left() && centro <= c.right()) << testo << ": " << centro << " outside " << c.left() << "-"
                                                               << c.right();
        EXPECT_LT(intestazione->mapTo(&w, QPoint()).y(), c.top()) << testo;
    }
}

// Every number box is read-only until "&Variazione"; then all are open but
// the one whose counter could not be read.
TEST_F(LedgerWindows, CounterBoxesOpenOnlyAfterVariazione)
{
    for (const QString& k : progressiviModificabili())
        if (k != QStringLiteral("prot4"))
            putCounter(k, 5, QString());
    Progres w;
    w.show();
    QApplication::setActiveWindow(&w);
    auto digita = [](QLineEdit* c) {
        c->setFocus();
        c->end(false);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(c, &e);
    };
    for (const QString& k : progressiviModificabili()) {
        EXPECT_TRUE(w.casella(k)->isReadOnly()) << k.toStdString();
        digita(w.casella(k));
    }
    EXPECT_EQ(w.casella(QStringLiteral("fv2"))->text(), QStringLiteral("5"));
    w.variazione()->click();
    for (const QString& k : progressiviModificabili())
        EXPECT_EQ(w.casella(k)->isReadOnly(), k == QStringLiteral("prot4")) << k.toStdString();
    digita(w.casella(QStringLiteral("fv2")));
    digita(w.casella(QStringLiteral("prot4")));
    EXPECT_EQ(w.casella(QStringLiteral("fv2"))->text(), QStringLiteral("57"));
    EXPECT_EQ(w.casella(QStringLiteral("prot4"))->text(), QStringLiteral("0"));
}

// Without "&Variazione", OK, Enter and Esc close and write nothing; after it,
// only the changed box is written, and a counter advanced meanwhile by
// another workstation keeps its new value.
TEST_F(LedgerWindows, CountersWriteOnlyAfterVariazioneAndOnlyTheChanged)
{
    for (const QString& k : progressiviModificabili())
        putCounter(k, 0, QString());
    putCounter(QStringLiteral("fv2"), 15, QStringLiteral("20050310"));
    putCounter(QStringLiteral("fv3"), 7, QStringLiteral("20050301"));
    putCounter(QStringLiteral("bc"), 9, QStringLiteral("20050302"));
    enum Tasto { Ok, Invio, Esc };
    for (Tasto t : {Ok, Invio, Esc}) {
        auto* w = new Progres;
        QPointer<Progres> g(w);
        w->show();
        w->casella("fv2")->setText(QStringLiteral("99"));  // read-only: only possible from code
        if (t == Ok)
            w->ok()->click();
        else
            premi(w, t == Invio ? Qt::Key_Return : Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(g && g->isVisible()) << t;
        EXPECT_EQ(counter("fv2").numero, 15) << t;
        delete g.data();
    }

    Progres w;
    w.show();
    w.variazione()->click();
    EXPECT_FALSE(w.variazione()->isEnabled());
    EXPECT_FALSE(w.casella("fv2")->isReadOnly());
    putCounter(QStringLiteral("fv3"), 8, QStringLiteral("20050312"));  // another workstation
    w.casella("fv2")->setText(QStringLiteral("12"));
    w.casella("bc")->clear();
    premi(&w, Qt::Key_Escape);
    EXPECT_EQ(counter("fv2").numero, 12);
    EXPECT_EQ(counter("fv2").data, QStringLiteral("20050310"));
    EXPECT_EQ(counter("fv3").numero, 8);
    EXPECT_EQ(counter("fv3").data, QStringLiteral("20050312"));
    EXPECT_EQ(counter("bc").numero, 0);  // emptied: 0, its date kept
    EXPECT_EQ(counter("bc").data, QStringLiteral("20050302"));
}

// The four windows open from their menu items.
TEST_F(LedgerWindows, MenuItemsOpenTheWindows)
{
    registraFinestreContabilita();
    FinestraPrincipale mw(Edition::Euro);
    mw.show();
    for (const auto& [voce, form, titolo] :
         {std::tuple{"mb4", "STMC", "Stampa Prima Nota"}, std::tuple{"mb5", "STMC1", "Stampa controllo Prima Nota"},
          std::tuple{"mc7", "STGC", "Stampa giornale di contabilità"}, std::tuple{"mc8", "PROGRES", "Progressivi contabili"}}) {
        mw.esegui(QString::fromLatin1(voce));
        QWidget* w = mw.finestra(QString::fromLatin1(form));
        ASSERT_NE(w, nullptr) << voce;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titolo));
        EXPECT_TRUE(finestraCostruita(QString::fromLatin1(form)));
    }
}

}  // namespace
}  // namespace bookstest
