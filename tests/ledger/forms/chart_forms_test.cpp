#include "support/forms/attese.h"
#include "ledger/chart_fixture.h"

#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/titolo.h"
#include "ledger/chartedit.h"
#include "ledger/forms/anpc.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/listapc.h"
#include "ledger/forms/regfacil.h"
#include "ledger/forms/registration.h"
#include "ledger/forms/ricerca.h"
#include "ledger/forms/rpc.h"
#include "ledger/forms/stpc.h"
#include "ledger/forms/varpc.h"
#include "ledger/forms/vispc.h"
#include "ledger/pickers.h"
#include "printing/print_fixture.h"
#include "shell/forms/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace charttest {
namespace {

void tasto(QWidget* w, int key, const QString& testo = {})
{
    QKeyEvent giu(QEvent::KeyPress, key, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, key, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &su);
}

using lumera::test::attendi;
using lumera::test::esci;
using lumera::test::attiva;
using lumera::test::sulModale;

// Presses a key on the list of the picker or F9 window that opens next.
void tastoNellaLista(int key, QStringList* righe = nullptr, int* selezionata = nullptr)
{
    sulModale([=](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>();
        ASSERT_NE(lista, nullptr);
        if (righe)
            for (int i = 0; i < lista->count(); ++i)
                *righe << lista->item(i)->text();
        if (selezionata)
            *selezionata = lista->selectedItems().isEmpty() ? -1 : lista->currentRow();
        tasto(lista, key);
    });
}

class Finestre : public NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        registraFinestreContabilita();
        scriviVoce("00091", "c", "Rossi", {}, {}, "p", "Milano");
        scriviVoce("00092", "c", "Verdi", {}, {}, "p", "Napoli");
    }
};

// ---------------------------------------------------------------- account field

TEST_F(Finestre, F5ThenEscEmptiesTheFieldAndEnterTakesTheChosenName)
{
    QWidget w;
    auto* campo = new CampoConto(2, kCliente, &w);
    auto* altro = new QLineEdit(&w);
    attiva(w);
    campo->setFocus();
    campo->setText("Ros");
    QStringList righe;
    int selezionata = -2;
    tastoNellaLista(Qt::Key_Escape, &righe, &selezionata);
    tasto(campo, Qt::Key_F5);
    EXPECT_EQ(campo->text(), "") << "Esc: the typed filter is gone";
    EXPECT_EQ(righe, (QStringList{"Rossi                          Milano", "Verdi                          Napoli"}));
    EXPECT_EQ(selezionata, 0);
    EXPECT_EQ(contesto().consegne.testoricerca, "Ros");

    campo->setText("Ver");
    tastoNellaLista(Qt::Key_Return);
    tasto(campo, Qt::Key_F5);
    EXPECT_EQ(campo->text(), QStringLiteral("Verdi").leftJustified(30));
    QString chiave;
    QObject::connect(campo, &CampoConto::contoAccettato, [&chiave](const RicercaConto& r) { chiave = r.chiave; });
    esci(campo, altro);
    EXPECT_EQ(chiave, "00092");
    EXPECT_EQ(fake->beeps(), 0);
}

TEST_F(Finestre, AMastroInAPostableFieldBeepsAndKeepsTheFocus)
{
    QWidget w;
    auto* campo = new CampoConto(5, kTipiRegistrabili, &w);
    auto* altro = new QLineEdit(&w);
    attiva(w);
    int rifiuti = 0;
    QObject::connect(campo, &CampoConto::contoRifiutato, [&rifiuti] { ++rifiuti; });
    for (const char* nome : {"Crediti", "Imposta Valore Aggiunto", "Nessuno"}) {
        SCOPED_TRACE(nome);
        fake->clear();
        campo->setText(nome);
        esci(campo, altro);
        EXPECT_EQ(fake->beeps(), 1);
        attendi([campo] { return campo->hasFocus(); });
        EXPECT_TRUE(campo->hasFocus());
        EXPECT_EQ(campo->chiave(), "");
    }
    EXPECT_EQ(rifiuti, 3);
    // An empty field is left alone.
    fake->clear();
    campo->clear();
    esci(campo, altro);
    EXPECT_EQ(fake->beeps(), 0);
    EXPECT_TRUE(altro->hasFocus());
}

TEST_F(Finestre, F9HandsBackTheRowAndCountsTheChoice)
{
    scriviUsato("00012", 2);
    scriviUsato("00016", 5);
    QWidget w;
    auto* campo = new CampoConto(5, kTipiRegistrabili, &w);
    auto* altro = new QLineEdit(&w);
    attiva(w);
    campo->setFocus();
    campo->setText("testo che non conta");

    // Esc counts nothing and empties the field.
    tastoNellaLista(Qt::Key_Escape);
    tasto(campo, Qt::Key_F9);
    EXPECT_EQ(campo->text(), "");
    EXPECT_EQ(usati(), (std::vector<std::pair<QString, double>>{{"00012", 2.0}, {"00016", 5.0}}));

    // Enter: the preselected (most used) row, counted.
    QStringList righe;
    int selezionata = -2;
    tastoNellaLista(Qt::Key_Return, &righe, &selezionata);
    tasto(campo, Qt::Key_F9);
    const QString attesa = QStringLiteral("Rivalsa spese trasporto") + QString(17, QLatin1Char(' ')) + "00016";
    EXPECT_EQ(campo->text(), attesa);
    EXPECT_EQ(righe.size(), 2);
    EXPECT_EQ(selezionata, 1);
    EXPECT_EQ(usati(), (std::vector<std::pair<QString, double>>{{"00012", 2.0}, {"00016", 6.0}}));
    // Found by its first 30 characters when the field is left.
    esci(campo, altro);
    EXPECT_EQ(campo->chiave(), "00016");
    EXPECT_EQ(fake->beeps(), 0);
}

TEST_F(Finestre, TheHintShowsWhileTheFieldHasTheFocus)
{
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().fine = [] {};
    attiva(principale);
    auto* campo = new CampoConto(1, kTuttiITipi, &principale);
    auto* altro = new QLineEdit(&principale);
    campo->show();
    altro->show();
    campo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(principale.pannello(2), "F5 ricerca facilitata");
    altro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(principale.pannello(2), "");
}

TEST_F(Finestre, ThePickersAndTheF9ListAreRegisteredWindows)
{
    contesto().consegne.testoricerca = "Ver";
    const FabbricaFinestra f = fabbricaFinestra("ricerca2");
    ASSERT_TRUE(f);
    std::unique_ptr<QWidget> w(f(nullptr));
    auto* picker = qobject_cast<FinestraRicerca*>(w.get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->lista()->count(), 2);
    EXPECT_EQ(picker->lista()->currentRow(), 1);
    EXPECT_EQ(contesto().consegne.sceltaricerca, "");
    tasto(picker->lista(), Qt::Key_Return);
    EXPECT_EQ(contesto().consegne.sceltaricerca, QStringLiteral("Verdi").leftJustified(30));
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(finestraRegistrata(QStringLiteral("ricerca%1").arg(n))) << n;
    EXPECT_TRUE(finestraRegistrata("RICERCAF"));
}

// ---------------------------------------------------------------- RPC

TEST_F(Finestre, RpcRegistersAndOffersTheNewParentAtOnce)
{
    Rpc w;
    attiva(w);
    EXPECT_TRUE(w.sottoconto()->isChecked());
    EXPECT_FALSE(w.tipo()->isVisible());
    EXPECT_EQ(w.associato()->text(), "Conto associato");
    EXPECT_EQ(w.mastri()->count(), 4);
    EXPECT_EQ(w.conti()->count(), 7);

    w.mastro()->click();
    EXPECT_TRUE(w.tipo()->isVisible());
    EXPECT_TRUE(w.patrimoniale()->isChecked());
    w.descrizione()->setText("Immobilizzazioni");
    // A mastro sums its entries' opening balances: one typed is refused.
    w.saldoIniziale()->setText("1.234,50");
    fake->clear();
    w.registra()->click();
    EXPECT_EQ(fake->lastMessage(), testoSaldoInizialeDiRiepilogo());
    EXPECT_EQ(w.mastri()->count(), 4);
    w.saldoIniziale()->setText("0,00");
    w.registra()->click();
    EXPECT_EQ(voce("00051").descrizione, "Immobilizzazioni");
    EXPECT_EQ(voce("00051").saldoiniziale, 0);
    EXPECT_EQ(w.descrizione()->text(), "");
    EXPECT_EQ(w.mastri()->count(), 5);

    // A conto under the new mastro; the level change empties the description.
    w.conto()->click();
    EXPECT_FALSE(w.tipo()->isVisible());
    EXPECT_FALSE(w.patrimoniale()->isChecked());
    EXPECT_EQ(w.associato()->text(), "Mastro associato");
    w.mastri()->setCurrentRow(w.mastri()->count() - 1);
    w.descrizione()->setText("Fabbricati");
    w.sottoconto()->click();
    EXPECT_EQ(w.descrizione()->text(), "");
    w.conto()->click();
    EXPECT_TRUE(w.mastri()->currentItem()->isSelected()) << "the choice stays";
    w.descrizione()->setText("Fabbricati");
    w.registra()->click();
    const RecPianoConti conto = voce("00052");
    EXPECT_EQ(conto.mastro, "00051");
    EXPECT_EQ(w.conti()->count(), 8);

    // A reserved conto: the message, the window unchanged.
    w.sottoconto()->click();
    w.conti()->setCurrentRow(0);
    ASSERT_EQ(w.conti()->currentItem()->text(), "Crediti clienti");
    w.descrizione()->setText("Cassa");
    fake->clear();
    w.registra()->click();
    EXPECT_TRUE(mostrato("Il conto selezionato è riservato ai clienti"));
    EXPECT_EQ(w.descrizione()->text(), "Cassa");
    EXPECT_EQ(contatoreConti(), 53);
}

TEST_F(Finestre, RpcIsOneModelessInstanceOtherWindowsShow)
{
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().fine = [] {};
    attiva(principale);
    ASSERT_EQ(ospiteFinestre(), &principale);
    EXPECT_EQ(ospiteFinestre()->mostraFinestra("RPC", false), 0);
    QWidget* prima = principale.finestra("RPC");
    ASSERT_NE(qobject_cast<Rpc*>(prima), nullptr);
    EXPECT_EQ(principale.esegui("md1"), shell::Outcome::Opened);
    EXPECT_EQ(principale.finestra("RPC"), prima);

    const struct { const char* voce; const char* form; } voci[] = {
        {"md2", "VARPC"}, {"md3", "VISPC"}, {"md5", "STPC"}, {"mc200", "REGFACIL"}};
    for (const auto& v : voci) {
        SCOPED_TRACE(v.voce);
        EXPECT_EQ(principale.esegui(v.voce), shell::Outcome::Opened);
        EXPECT_TRUE(principale.visibile(v.form));
    }
    principale.premiTasto("p20");
    EXPECT_NE(qobject_cast<Listapc*>(principale.finestra("LISTAPC")), nullptr);
}

// ---------------------------------------------------------------- VARPC

TEST_F(Finestre, VarpcWritesNothingOnceTheFieldNoLongerNamesTheEntry)
{
    Varpc w;
    attiva(w);
    w.voce()->setText("Costi diversi");
    esci(w.voce(), w.descrizione());
    ASSERT_EQ(w.chiaveCaricata(), "00010");
    EXPECT_EQ(w.descrizione()->text(), "Costi diversi");
    EXPECT_TRUE(mostrato("L'impostazione originaria è: Costi diversi"));

    // Emptied: unloaded.
    w.voce()->clear();
    esci(w.voce(), w.descrizione());
    EXPECT_EQ(w.chiaveCaricata(), "");
    w.descrizione()->setText("Altro nome");
    w.registra()->click();
    EXPECT_EQ(voce("00010").descrizione, "Costi diversi");

    // A failed lookup: unloaded too.
    w.voce()->setText("Costi diversi");
    esci(w.voce(), w.descrizione());
    ASSERT_EQ(w.chiaveCaricata(), "00010");
    w.voce()->setText("Nessuno");
    esci(w.voce(), w.descrizione());
    EXPECT_EQ(w.chiaveCaricata(), "");
    w.descrizione()->setText("Altro nome");
    w.registra()->click();
    EXPECT_EQ(voce("00010").descrizione, "Costi diversi");
    EXPECT_FALSE(log().contains("Variata"));

    // Loaded: the change lands and the fields empty.
    w.voce()->setText("Costi diversi");
    esci(w.voce(), w.descrizione());
    w.descrizione()->setText("Spese generali");
    w.registra()->click();
    EXPECT_EQ(voce("00010").descrizione, "Spese generali");
    EXPECT_EQ(w.voce()->text(), "");
    EXPECT_EQ(w.chiaveCaricata(), "");
    EXPECT_TRUE(log().contains("Variata voce del piano dei conti 00010 Costi diversi / Spese generali"));
}

// ---------------------------------------------------------------- VISPC

TEST_F(Finestre, VispcShowsThePickedEntryAtOnce)
{
    Vispc w;
    attiva(w);
    w.voce()->setFocus();
    w.voce()->setText("Iva v");
    tastoNellaLista(Qt::Key_Return);
    tasto(w.voce(), Qt::Key_F5);
    EXPECT_EQ(w.voce()->text(), "Iva vendite");
    EXPECT_EQ(w.mastro()->text(), "Debiti");
    EXPECT_EQ(w.conto()->text(), "Imposta Valore Aggiunto");
    EXPECT_TRUE(w.conto()->isVisible());
    EXPECT_EQ(w.saldoFinale()->text(), "0,00");

    w.voce()->setText("Crediti");
    tasto(w.voce(), Qt::Key_Return);
    EXPECT_EQ(w.mastro()->text(), "patrimoniale");
    EXPECT_FALSE(w.conto()->isVisible());

    // Esc in the picker empties the field and the display.
    tastoNellaLista(Qt::Key_Escape);
    tasto(w.voce(), Qt::Key_F5);
    EXPECT_EQ(w.voce()->text(), "");
    EXPECT_EQ(w.mastro()->text(), "");
    EXPECT_EQ(w.saldoFinale()->text(), "");
}

// The four figures in the edition's currency, right-aligned as a column:
// whole Lire with "0" for zero, or Euro to the cent.
TEST_F(Finestre, VispcShowsTheFiguresInTheCurrencyOfTheEdition)
{
    RecPianoConti r = voce("00091");
    r.saldoiniziale = 1234567;
    r.progdare = -1234567;
    EXPECT_EQ(VmxPut(pc(), "00091", r, VmxRewrite), VmxOk);
    struct Caso {
        Edition edizione;
        const char *saldoIniziale, *progDare, *saldoFinale;
    };
    for (const Caso& c : {Caso{Edition::Euro, "1.234.567,00", "-1.234.567,00", "0,00"},
                          Caso{Edition::Lire, "1.234.567", "-1.234.567", "0"}}) {
        contesto().sessione.edizione = c.edizione;
        Vispc w;
        attiva(w);
        w.voce()->setFocus();
        QTest::keyClicks(w.voce(), "Rossi");
        tasto(w.voce(), Qt::Key_Return);
        EXPECT_EQ(w.saldoIniziale()->text(), c.saldoIniziale);
        EXPECT_EQ(w.progDare()->text(), c.progDare);
        EXPECT_EQ(w.saldoFinale()->text(), c.saldoFinale);
        EXPECT_TRUE(w.saldoFinale()->alignment() & Qt::AlignRight);
    }
}

// ---------------------------------------------------------------- anpc

TEST_F(Finestre, AnpcDeletesOnlyOnSi)
{
    scriviVoce("00053", "m", "Mastro vuoto", {}, {});
    struct Caso { const char* risposta; bool cancellata; };
    const Caso casi[] = {{"NO", false}, {"chiusura", false}, {"Invio", false}, {"SI", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        Anpc w;
        attiva(w);
        w.voce()->setText("Mastro vuoto");
        QString conferma;
        sulModale([&conferma, c](QWidget* m) {
            auto* d = qobject_cast<Anpc1*>(m);
            ASSERT_NE(d, nullptr);
            conferma = d->descrizione()->text();
            // The program's title, never the executable's name.
            EXPECT_EQ(d->windowTitle(), titoloProgramma(contesto().sessione.edizione));
            if (QString::fromLatin1(c.risposta) == "Invio") {
                // Enter takes the default button, and that never deletes.
                tasto(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
                EXPECT_FALSE(d->isVisible()) << "Enter answers the confirmation";
                d->close();
            } else if (QString::fromLatin1(c.risposta) == "SI")
                d->si()->click();
            else if (QString::fromLatin1(c.risposta) == "NO")
                d->no()->click();
            else
                d->close();
        });
        w.elimina()->click();
        EXPECT_EQ(conferma, "Mastro vuoto");
        EXPECT_FALSE(w.isVisible()) << "anpc closes with its confirmation";
        EXPECT_EQ(esiste("00053"), !c.cancellata);
    }
    EXPECT_TRUE(log().contains("Cancellato dal piano dei conti Mastro vuoto 00053"));
}

TEST_F(Finestre, AnpcRefusesAPredefinedEntryAndAMastroWithConti)
{
    Anpc w;
    attiva(w);
    auto* altro = w.elimina();
    w.voce()->setText("Iva vendite");
    esci(w.voce(), altro);
    EXPECT_TRUE(mostrato("Un conto predefinito non può essere annullato"));
    attendi([&w] { return w.voce()->hasFocus(); });
    EXPECT_TRUE(w.voce()->hasFocus());

    scriviVoce("00053", "m", "Mastro con conto", {}, {});
    scriviVoce("00054", "cc", "Conto sotto", "00053");
    fake->clear();
    w.voce()->setText("Mastro con conto");
    w.elimina()->click();  // no confirmation comes up
    EXPECT_TRUE(mostrato("Non può essere annullato - Risultano registrati conti o sottoconti associati"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(esiste("00053"));
}

// ---------------------------------------------------------------- REGFACIL

TEST_F(Finestre, RegfacilPutsAccountsOnTheListAndTakesThemOff)
{
    scriviUsato("00012", 4);
    Regfacil w;
    attiva(w);
    ASSERT_EQ(w.elenco()->count(), 1);
    w.sottoconto()->setText("Abbuoni su acquisti");
    w.inserisci()->click();
    EXPECT_EQ(w.sottoconto()->text(), "");
    ASSERT_EQ(w.elenco()->count(), 2);
    EXPECT_EQ(w.elenco()->item(0)->text(), "Abbuoni su acquisti");
    w.sottoconto()->setText("Iva vendite");
    w.inserisci()->click();
    EXPECT_EQ(w.elenco()->count(), 2) << "no second row";
    EXPECT_EQ(usati(), (std::vector<std::pair<QString, double>>{{"00012", 4.0}, {"00015", 0.0}}));

    // A mastro: leaving the field beeps and puts the focus back.
    fake->clear();
    w.sottoconto()->setText("Crediti");
    esci(w.sottoconto(), w.elenco());
    EXPECT_EQ(fake->beeps(), 1);
    attendi([&w] { return w.sottoconto()->hasFocus(); });
    EXPECT_TRUE(w.sottoconto()->hasFocus());

    // "&Elimina" without a row beeps; with one it goes.
    fake->clear();
    w.elenco()->clearSelection();
    w.elenco()->setCurrentRow(-1);
    w.elimina()->click();
    EXPECT_EQ(fake->beeps(), 1);
    w.elenco()->setCurrentRow(1);
    w.elimina()->click();
    EXPECT_EQ(w.elenco()->count(), 1);
    EXPECT_EQ(usati(), (std::vector<std::pair<QString, double>>{{"00015", 0.0}}));
}

// ---------------------------------------------------------------- LISTAPC, STPC

TEST_F(Finestre, ListapcShowsTheTreeAndCopiesTheClickedNode)
{
    Listapc w;
    attiva(w);
    QTreeWidget* t = w.albero();
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem* radice = t->topLevelItem(0);
    EXPECT_EQ(radice->text(0), "Piano dei conti");
    ASSERT_EQ(radice->childCount(), 2);
    EXPECT_EQ(radice->child(0)->text(0), "Mastri patrimoniali");
    EXPECT_EQ(radice->child(1)->text(0), "Mastri economici");
    EXPECT_EQ(radice->child(1)->child(0)->text(0), "Costi");
    emit t->itemClicked(radice->child(1), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "Mastri economici");
}

TEST_F(Finestre, StpcPrintsAndCloses)
{
    test::UscitaProva uscita;
    installaUscitaStampa(&uscita);
    contesto().stampa.righepagina = 65;
    Stpc w;
    attiva(w);
    EXPECT_TRUE(w.perMastro()->isChecked());
    w.clienti()->setChecked(true);
    w.ok()->click();
    installaUscitaStampa(nullptr);
    ASSERT_EQ(uscita.stampati.size(), 1u);
    EXPECT_TRUE(uscita.stampati[0].pagine[0].righe().join('\n').contains("  Rossi"));
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace charttest
