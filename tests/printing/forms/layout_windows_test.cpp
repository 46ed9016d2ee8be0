#include "support/forms/attese.h"
#include "documents/document_print_fixture.h"

#include "core/engine/testhooks.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "printing/forms/regmod.h"
#include "printing/forms/registration.h"
#include "printing/forms/sceltamo.h"
#include "shell/forms/mainwindow.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <functional>

namespace documentstest {
namespace {

using lumera::test::attendi;
using lumera::test::attiva;

// Moves the focus from `campo` to `prossimo` as the Tab key would.
void esci(QWidget* campo, QWidget* prossimo)
{
    campo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    prossimo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void tasto(QWidget* w, int key, const QString& testo = {})
{
    QKeyEvent giu(QEvent::KeyPress, key, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, key, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &su);
}

void digita(QWidget* w, const QString& testo)
{
    for (const QChar c : testo)
        tasto(w, c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), QString(c));
}

QListWidgetItem* voceDelCodice(QListWidget* lista, const QString& token)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().mid(46, 5) == token)
            return lista->item(i);
    ADD_FAILURE() << qPrintable(token);
    return nullptr;
}

// A double click with the mouse on the entry of a code.
void doppioClic(QListWidget* lista, const QString& token)
{
    QListWidgetItem* voce = voceDelCodice(lista, token);
    ASSERT_NE(voce, nullptr);
    lista->scrollToItem(voce);
    const QPointF p = lista->visualItemRect(voce).center();
    const QPointF g = lista->viewport()->mapToGlobal(p);
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(tipo, p, g, Qt::LeftButton, premuti, Qt::NoModifier);
        QApplication::sendEvent(lista->viewport(), &e);
    }
    QApplication::processEvents();
}

int indice(QComboBox* c, const QString& testo) { return c->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive); }

class Finestre : public DocumentPrint {
protected:
    void SetUp() override
    {
        DocumentPrint::SetUp();
        registraFinestreStampa();
        installaUscitaStampa(&uscita);  // the windows' registration installed the Qt one
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        DocumentPrint::TearDown();
    }

    RecSceltaModulo sceltaSalvata()
    {
        const auto tutti = all<RecSceltaModulo>(QStringLiteral("ssmod"));
        return tutti.empty() ? RecSceltaModulo{} : tutti.front().second;
    }
    RecModulo moduloSalvato(const QString& nome)
    {
        RecModulo r;
        EXPECT_EQ(leggimodulo(nome, r), VmxOk) << qPrintable(nome);
        return r;
    }
    QComboBox* lista(Sceltamo& w, const char* nome) { return w.findChild<QComboBox*>(QString::fromLatin1(nome)); }
};

TEST_F(Finestre, BothOpenFromTheirMenuItems)
{
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().fine = [] {};
    attiva(principale);
    EXPECT_EQ(principale.esegui("m7dd1"), shell::Outcome::Opened);
    auto* regmod = qobject_cast<Regmod*>(principale.finestra("REGMOD"));
    ASSERT_NE(regmod, nullptr);
    EXPECT_TRUE(principale.visibile("REGMOD"));
    EXPECT_EQ(regmod->windowTitle(), QStringLiteral("Registrazione modulo"));
    EXPECT_EQ(regmod->nome()->count(), 1);  // the fixture's "Fattura"

    EXPECT_EQ(principale.esegui("m7dd2"), shell::Outcome::Opened);
    auto* sceltamo = qobject_cast<Sceltamo*>(principale.finestra("SCELTAMO"));
    ASSERT_NE(sceltamo, nullptr);
    EXPECT_TRUE(principale.visibile("SCELTAMO"));
    EXPECT_EQ(sceltamo->windowTitle(), QStringLiteral("Scelta moduli di stampa"));
    EXPECT_FALSE(fake->busy);
}

// ---------------------------------------------------------------- SCELTAMO

TEST_F(Finestre, SceltamoRowsListsAndHeadings)
{
    putLayout(QStringLiteral("Bolla"), layout({QStringLiteral("B")}, QString(), {}));
    Sceltamo w;
    const char* etichette[] = {"Offerta:",          "Conferma ordine:", "Bolla proforma:", "Bolla vendita:",
                               "Bolla non vendita:", "Bolla reso:",      "Fattura proforma:", "Fattura vendita:",
                               "Fattura accomp.:",   "Nota di credito:", "Ordine fornitore:", "Bolla carico:",
                               "Corrispett./ric.fisc.:"};
    for (int r = 0; r < 13; ++r) {
        auto* l = w.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(r));
        ASSERT_NE(l, nullptr) << r;
        EXPECT_EQ(l->text(), QString::fromUtf8(etichette[r]));
    }
    const QStringList attese = {QString(), QStringLiteral("Bolla"), QStringLiteral("Fattura")};
    for (int i = 0; i < 25; ++i) {
        QComboBox* c = w.lista(i);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_FALSE(c->isEditable()) << i;
        QStringList voci;
        for (int k = 0; k < c->count(); ++k)
            voci << c->itemText(k);
        EXPECT_EQ(voci, attese) << i;
        // The fixture chose "Fattura" for the home-currency invoice only.
        EXPECT_EQ(c->currentText(), i == 7 ? QStringLiteral("Fattura") : QString()) << i;
    }
    EXPECT_EQ(lista(w, "Combo1(8)"), w.lista(7));
    EXPECT_EQ(lista(w, "Combo2(12)"), w.lista(24));
    EXPECT_NE(lista(w, "Combo1(13)"), nullptr);
    EXPECT_EQ(lista(w, "Combo2(13)"), nullptr);  // receipts: no foreign list

    QStringList intestazioni;
    for (QLabel* l : w.findChildren<QLabel*>())
        intestazioni << l->text();
    EXPECT_TRUE(intestazioni.contains(QStringLiteral("In Euro")));
    EXPECT_TRUE(intestazioni.contains(QStringLiteral("In valuta estera")));
    EXPECT_EQ(w.bottoneOk()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(w.bottoneOk()->isDefault());

    contesto().sessione.edizione = Edition::Lire;
    Sceltamo lire;
    intestazioni.clear();
    for (QLabel* l : lire.findChildren<QLabel*>())
        intestazioni << l->text();
    EXPECT_TRUE(intestazioni.contains(QStringLiteral("In Lire")));
    EXPECT_FALSE(intestazioni.contains(QStringLiteral("In Euro")));
}

TEST_F(Finestre, SceltamoEnterSavesEscClosesWithoutSaving)
{
    {
        Sceltamo w;
        attiva(w);
        w.lista(0)->setCurrentIndex(indice(w.lista(0), QStringLiteral("Fattura")));
        w.lista(7)->setCurrentIndex(0);  // the choice taken back
        w.lista(0)->setFocus();
        tasto(w.lista(0), Qt::Key_Escape);
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(sceltaSalvata().modulofattura, QStringLiteral("Fattura"));
    EXPECT_EQ(sceltaSalvata().moduloofferta, QString());

    Sceltamo w;
    attiva(w);
    w.lista(0)->setCurrentIndex(indice(w.lista(0), QStringLiteral("Fattura")));
    w.lista(7)->setCurrentIndex(0);
    w.lista(0)->setFocus();
    tasto(w.lista(0), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sceltaSalvata().moduloofferta, QStringLiteral("Fattura"));
    EXPECT_EQ(sceltaSalvata().modulofattura, QString());
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Finestre, SceltamoKeepsItsChoicesWhenTheWriteFails)
{
    Sceltamo w;
    attiva(w);
    w.lista(13)->setCurrentIndex(indice(w.lista(13), QStringLiteral("Fattura")));
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::SingleWrite ? int(VmxBusy) : 0; });
    w.bottoneOk()->click();
    testhooks::setHook(nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(w.lista(13)->currentText(), QStringLiteral("Fattura"));
    EXPECT_EQ(sceltaSalvata().modulovalutaofferta, QString());
    w.bottoneOk()->click();  // and a second try stores it
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sceltaSalvata().modulovalutaofferta, QStringLiteral("Fattura"));
}

// ---------------------------------------------------------------- REGMOD

TEST_F(Finestre, RegmodDoubleClickReachesTheEditorLeftLast)
{
    Regmod w;
    attiva(w);
    w.testa()->setText(QStringLiteral("Cliente: "));
    // No editor left yet: nothing.
    w.perDescrizione()->setFocus();
    doppioClic(w.perDescrizione(), QStringLiteral("[001]"));
    EXPECT_EQ(w.testa()->text(), QStringLiteral("Cliente: "));

    esci(w.testa(), w.perDescrizione());
    doppioClic(w.perDescrizione(), QStringLiteral("[001]"));
    const QString attesa = QStringLiteral("Cliente: [001]") + sp(35);
    EXPECT_EQ(w.testa()->text(), attesa);
    EXPECT_EQ(w.modello().lavoro.testa[1], attesa);

    // By code; the centre editor left last now.
    w.cambiaElenco()->click();
    EXPECT_FALSE(w.perCodice()->isHidden());
    EXPECT_TRUE(w.perDescrizione()->isHidden());
    esci(w.centro(), w.perCodice());
    doppioClic(w.perCodice(), QStringLiteral("[010]"));
    EXPECT_EQ(w.centro()->text(), QStringLiteral("[010]"));
    EXPECT_EQ(w.testa()->text(), attesa);
    w.cambiaElenco()->click();
    EXPECT_TRUE(w.perCodice()->isHidden());
    EXPECT_EQ(w.cambiaElenco()->toolTip(), QStringLiteral("Ordina per codice o descrizione"));

    // The description list stands in text order, the code list in code order.
    for (QListWidget* l : {w.perDescrizione(), w.perCodice()})
        ASSERT_EQ(l->count(), w.perCodice()->count());
    for (int i = 1; i < w.perCodice()->count(); ++i) {
        EXPECT_LE(w.perDescrizione()->item(i - 1)->text().compare(w.perDescrizione()->item(i)->text(),
                                                                  Qt::CaseInsensitive),
                  0)
            << i;
        EXPECT_LT(w.perCodice()->item(i - 1)->text().mid(47, 3), w.perCodice()->item(i)->text().mid(47, 3)) << i;
    }
}

TEST_F(Finestre, RegmodNumberFieldsBeepAndKeepTheFocus)
{
    Regmod w;
    attiva(w);
    w.colonne()->setText(QStringLiteral("151"));
    esci(w.colonne(), w.righeTesta());
    attendi([&w] { return w.colonne()->hasFocus(); });
    EXPECT_TRUE(w.colonne()->hasFocus());
    EXPECT_EQ(fake->beeps(), 1);

    // Only digits reach the field.
    fake->clear();
    w.colonne()->clear();
    digita(w.colonne(), QStringLiteral("-0"));
    EXPECT_EQ(w.colonne()->text(), QStringLiteral("0"));
    EXPECT_EQ(fake->beeps(), 1);

    // 0 columns: the editors take one character by typing.
    esci(w.colonne(), w.testa());
    EXPECT_TRUE(w.testa()->hasFocus());
    digita(w.testa(), QStringLiteral("ab"));
    EXPECT_EQ(w.testa()->text(), QStringLiteral("a"));

    fake->clear();
    w.righeTesta()->setText(QStringLiteral("51"));
    esci(w.righeTesta(), w.righeCentrali());
    attendi([&w] { return w.righeTesta()->hasFocus(); });
    EXPECT_TRUE(w.righeTesta()->hasFocus());
    w.righeTesta()->setText(QStringLiteral("12"));
    w.righeCentrali()->setText(QStringLiteral("81"));
    esci(w.righeCentrali(), w.righeCoda());
    attendi([&w] { return w.righeCentrali()->hasFocus(); });
    EXPECT_TRUE(w.righeCentrali()->hasFocus());
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_EQ(w.selettoreTesta()->maximum(), 12);
    EXPECT_TRUE(fake->messages().empty());

    // "Righe centrali:" 0 stops the save there.
    w.nome()->setEditText(QStringLiteral("Nuovo"));
    w.colonne()->setText(QStringLiteral("40"));
    w.righeCentrali()->setText(QStringLiteral("0"));
    w.righeCoda()->setText(QStringLiteral("2"));
    fake->clear();
    w.registra()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.righeCentrali()->hasFocus());
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(all<RecModulo>(QStringLiteral("modulo")).size(), 1u);
}

TEST_F(Finestre, RegmodChoosingALayoutOnRowSevenKeepsTheStoredRows)
{
    RecModulo m = layout({}, QStringLiteral("[045]"), {});
    m.colonne = 40;
    m.righetesta = 9;
    m.righecoda = 3;
    const QString lunga = QStringLiteral("0123456789").repeated(6);
    for (std::size_t i = 1; i <= 50; ++i) {
        m.testa[i] = QStringLiteral("testa %1").arg(i);
        m.dimensionetesta[i] = std::int16_t(8 + i);
        m.grassettotesta[i] = std::int16_t(i % 2);
        m.coda[i] = QStringLiteral("coda %1").arg(i);
    }
    m.testa[2] = lunga;
    putLayout(QStringLiteral("Bolla"), m);

    Regmod w;
    attiva(w);
    w.righeTesta()->setText(QStringLiteral("10"));
    esci(w.righeTesta(), w.righeCentrali());
    w.selettoreTesta()->setValue(7);
    EXPECT_EQ(w.rigaTesta()->text(), QStringLiteral("7"));
    w.testa()->setText(QStringLiteral("scritta sulla riga 7"));
    const int i = indice(w.nome(), QStringLiteral("Bolla"));
    ASSERT_GE(i, 0);
    w.nome()->setCurrentIndex(i);
    emit w.nome()->activated(i);

    const DisegnoModulo& d = w.modello();
    EXPECT_EQ(d.lavoro.testa[7], QStringLiteral("testa 7"));
    EXPECT_EQ(d.lavoro.dimensionetesta[7], 15);
    EXPECT_EQ(d.lavoro.grassettotesta[7], 1);
    EXPECT_EQ(d.lavoro.testa[1], QStringLiteral("testa 1"));
    EXPECT_EQ(w.testa()->text(), QStringLiteral("testa 1"));
    EXPECT_EQ(w.rigaTesta()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.selettoreTesta()->value(), 1);
    EXPECT_EQ(w.selettoreTesta()->maximum(), 9);
    EXPECT_EQ(w.selettoreCoda()->maximum(), 3);
    EXPECT_EQ(w.dimensioneTesta()->currentText(), QStringLiteral("9"));
    EXPECT_TRUE(w.grassettoTesta()->isChecked());
    EXPECT_EQ(w.colonne()->text(), QStringLiteral("40"));
    EXPECT_EQ(w.centro()->text(), QStringLiteral("[045]"));

    // Row 2 is longer than the width: shown whole; typing cannot lengthen it.
    w.selettoreTesta()->setValue(2);
    EXPECT_EQ(w.testa()->text(), lunga);
    EXPECT_EQ(w.dimensioneTesta()->currentText(), QStringLiteral("10"));
    EXPECT_FALSE(w.grassettoTesta()->isChecked());
    w.testa()->setFocus();
    w.testa()->end(false);
    digita(w.testa(), QStringLiteral("x"));
    EXPECT_EQ(w.testa()->text(), lunga);
    tasto(w.testa(), Qt::Key_Backspace);
    EXPECT_EQ(d.lavoro.testa[2], lunga.left(59));

    // A size and a bold box go to the row shown.
    w.dimensioneTesta()->setCurrentIndex(4);
    emit w.dimensioneTesta()->activated(4);
    w.grassettoTesta()->click();
    EXPECT_EQ(d.lavoro.dimensionetesta[2], 12);
    EXPECT_EQ(d.lavoro.grassettotesta[2], 1);
    EXPECT_EQ(d.lavoro.dimensionetesta[3], 11);
}

TEST_F(Finestre, RegmodSavesClearsAndAsksBeforeReplacing)
{
    Regmod w;
    attiva(w);
    w.nome()->setEditText(QStringLiteral("Ricevuta"));
    w.colonne()->setText(QStringLiteral("60"));
    w.righeTesta()->setText(QStringLiteral("2"));
    w.righeCentrali()->setText(QStringLiteral("10"));
    w.righeCoda()->setText(QStringLiteral("1"));
    w.testa()->setText(QStringLiteral("Ricevuta n. "));
    w.registra()->click();
    EXPECT_EQ(moduloSalvato(QStringLiteral("Ricevuta")).testa[1], QStringLiteral("Ricevuta n. "));
    EXPECT_EQ(w.nome()->currentText(), QString());
    EXPECT_EQ(w.colonne()->text(), QString());
    EXPECT_EQ(w.testa()->text(), QString());
    EXPECT_TRUE(w.nome()->hasFocus());
    EXPECT_EQ(indice(w.nome(), QStringLiteral("Ricevuta")), 1);
    EXPECT_EQ(w.nome()->count(), 2);

    // The same name: No keeps everything shown.
    w.nome()->setEditText(QStringLiteral("Ricevuta"));
    w.colonne()->setText(QStringLiteral("70"));
    w.righeTesta()->setText(QStringLiteral("2"));
    w.righeCentrali()->setText(QStringLiteral("10"));
    w.righeCoda()->setText(QStringLiteral("1"));
    fake->answers = {Answer::No};
    w.registra()->click();
    ASSERT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(fake->events[0].text, QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"));
    EXPECT_EQ(w.colonne()->text(), QStringLiteral("70"));
    EXPECT_EQ(w.nome()->currentText(), QStringLiteral("Ricevuta"));
    EXPECT_EQ(moduloSalvato(QStringLiteral("Ricevuta")).colonne, 60);
    fake->answers = {Answer::Yes};
    w.registra()->click();
    EXPECT_EQ(moduloSalvato(QStringLiteral("Ricevuta")).colonne, 70);
    EXPECT_EQ(w.nome()->count(), 2);

    // Delete: asks, clears, lists again.
    const int i = indice(w.nome(), QStringLiteral("Ricevuta"));
    w.nome()->setCurrentIndex(i);
    emit w.nome()->activated(i);
    EXPECT_EQ(w.colonne()->text(), QStringLiteral("70"));
    fake->clear();
    fake->answers = {Answer::Yes};
    w.elimina()->click();
    ASSERT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(fake->events[0].text, QStringLiteral("Conferma cancellazione del modulo selezionato"));
    EXPECT_EQ(w.nome()->count(), 1);
    EXPECT_EQ(w.colonne()->text(), QString());
    RecModulo r;
    EXPECT_EQ(leggimodulo(QStringLiteral("Ricevuta"), r), VmxNotFound);
}

TEST_F(Finestre, RegmodEscAndAnnullaCloseWithoutAskingAndBrowseKeepsACancelledPath)
{
    for (bool esc : {true, false}) {
        Regmod w;
        attiva(w);
        w.nome()->setEditText(QStringLiteral("Non salvato"));
        w.testa()->setText(QStringLiteral("testo"));
        if (esc) {
            w.testa()->setFocus();
            tasto(w.testa(), Qt::Key_Escape);
        } else {
            w.annulla()->click();
        }
        EXPECT_FALSE(w.isVisible()) << esc;
        EXPECT_TRUE(fake->events.empty()) << esc;
    }
    EXPECT_EQ(all<RecModulo>(QStringLiteral("modulo")).size(), 1u);

    Regmod w;
    QString risposta = QStringLiteral("/srv/carta.png");
    QString cartella;
    w.chiediImmagine = [&](QWidget*, const QString& c) {
        cartella = c;
        return risposta;
    };
    w.sfoglia()->click();
    EXPECT_EQ(w.immagine()->text(), QStringLiteral("/srv/carta.png"));
    EXPECT_EQ(cartella, QCoreApplication::applicationDirPath());
    risposta.clear();
    w.sfoglia()->click();
    EXPECT_EQ(w.immagine()->text(), QStringLiteral("/srv/carta.png"));
    EXPECT_EQ(w.modello().immagine, QStringLiteral("/srv/carta.png"));
}

// ---------------------------------------------------------------- end to end

// A layout designed in REGMOD, chosen for the invoice in SCELTAMO, prints the
// fixture's invoice.
TEST_F(Finestre, DesignedChosenAndPrinted)
{
    {
        Regmod w;
        attiva(w);
        w.nome()->setFocus();
        digita(w.nome(), QStringLiteral("Fattura A4"));
        const std::pair<CampoNumerico*, const char*> numeri[] = {
            {w.colonne(), "40"}, {w.righeTesta(), "2"}, {w.righeCentrali(), "3"}, {w.righeCoda(), "1"}};
        for (const auto& [campo, valore] : numeri) {
            campo->setFocus(Qt::TabFocusReason);
            digita(campo, QString::fromLatin1(valore));
        }
        w.testa()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        digita(w.testa(), QStringLiteral("Fattura n. "));
        esci(w.testa(), w.perDescrizione());
        doppioClic(w.perDescrizione(), QStringLiteral("[006]"));
        w.selettoreTesta()->setValue(2);
        esci(w.testa(), w.perDescrizione());
        doppioClic(w.perDescrizione(), QStringLiteral("[011]"));
        esci(w.centro(), w.perDescrizione());
        doppioClic(w.perDescrizione(), QStringLiteral("[045]"));
        w.coda()->setFocus();
        digita(w.coda(), QStringLiteral("Totale "));
        esci(w.coda(), w.perDescrizione());
        doppioClic(w.perDescrizione(), QStringLiteral("[100]"));
        w.registra()->click();
        ASSERT_EQ(w.nome()->currentText(), QString()) << "saved and cleared";
    }
    {
        Sceltamo w;
        attiva(w);
        w.lista(7)->setCurrentIndex(indice(w.lista(7), QStringLiteral("Fattura A4")));
        w.bottoneOk()->click();
        ASSERT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stampamodulo(consegna(QStringLiteral("fv")), s), EsitoStampa::Annullato);
    const QStringList attese = {
        QStringLiteral("Fattura n. 12   "),
        QStringLiteral("Rossi") + sp(25),
        QStringLiteral("ART1") + sp(campomodulo(QStringLiteral("045"), Edition::Euro)->larghezza - 4),
        QStringLiteral("ART2") + sp(campomodulo(QStringLiteral("045"), Edition::Euro)->larghezza - 4),
        QString(),
        QStringLiteral("Totale ") + sp(8) + QStringLiteral("172,00"),
    };
    EXPECT_EQ(righeMostrate(), attese);
    EXPECT_TRUE(fake->events.empty());
}

}  // namespace
}  // namespace documentstest
