// The article windows REGMAG, VARMAG, ANNMAG, the two article lists and the
// article-code field, driven from the keyboard.

#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/keys.h"
#include "shell/forms/mainwindow.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"
#include "warehouse/forms/annullaarticolo.h"
#include "warehouse/forms/articolo.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/forms/registration.h"
#include "warehouse/forms/ricercaarticoli.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

using namespace lumera;
using lumera::test::attendi;
using lumera::test::attiva;
using lumera::test::sulModale;

QString q(const char* s) { return QString::fromUtf8(s); }

template <class W = QLineEdit>
W* campo(QWidget* f, const char* nome)
{
    W* w = f->findChild<W*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// Presses a key in the list window that opens next; its rows and selection
// are kept.
void tastoNellaLista(int key, QStringList* righe = nullptr, QString* intestazione = nullptr)
{
    sulModale([=](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>(QStringLiteral("List1"));
        ASSERT_NE(lista, nullptr);
        if (righe)
            for (int i = 0; i < lista->count(); ++i)
                *righe << lista->item(i)->text();
        if (intestazione)
            *intestazione = m->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        QTest::keyClick(lista, Qt::Key(key));
    });
}

class FinestreArticoli : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"ma", "civa"});
        standardChart();
        putCounter(q("magaz"), 2);
        contesto().sessione.numeromagazzini = 2;
        civa = bookstest::openArchive(q("civa"));
        contesto().archivi.archivio[kArchivioCiva] = civa;
        const char* codici[] = {"20", "", "10", "E"};
        for (int n = 0; n < 4; ++n) {
            RecCodiciIva r;
            r.codice = QLatin1String(codici[n]);
            ASSERT_EQ(VmxPut(civa, chiaveSlotIva(n), r, VmxWrite), VmxOk);
        }
        salvati = parametri();
        parametri().maxdescrizioni = 2;
        parametri().descrizioniprecedenti = 1;
        const char* descrizioni[] = {"Bullone", "Chiodo", "Dado", "Rondella", "Vite", "Zeppa"};
        for (int m = 1; m <= 2; ++m)
            for (int i = 0; i < 6; ++i) {
                RecMagazzino r;
                r.codice = QStringLiteral("A%1").arg(i + 1);
                r.descrizione = QLatin1String(descrizioni[i]);
                r.contropartita = q("00053");
                r.codiva = q("10");
                r.esistenza = m == 1 ? 10 : 3;
                put(q("ma"), chiaveArticolo(m, r.codice), r);
            }
    }
    void TearDown() override
    {
        parametri() = salvati;
        VmxClose(civa);
        contesto().archivi.archivio[kArchivioCiva] = 0;
        Books::TearDown();
    }

    RecMagazzino articolo(const QString& chiave)
    {
        for (auto& [k, r] : all<RecMagazzino>(q("ma")))
            if (k == chiave)
                return r;
        ADD_FAILURE() << qPrintable(chiave);
        return {};
    }
    bool esiste(const QString& chiave)
    {
        for (const QString& k : keysOf(q("ma")))
            if (k == chiave)
                return true;
        return false;
    }

    VmxHandle civa = 0;
    RecParametri salvati;
};

// ---- The lists ------------------------------------------------------------------

TEST_F(FinestreArticoli, TheFieldOpensBothListsAndTakesTheChosenCode)
{
    QWidget form;
    auto* codice = new CampoArticolo(CampoArticolo::SubitoDopoScelta, &form);
    int verifiche = 0;
    QObject::connect(codice, &CampoArticolo::daVerificare, [&] { ++verifiche; });
    attiva(form);
    codice->setFocus();

    // F5 on "Dado": by description, the rows around it, Enter takes "A3".
    codice->setText(q("Dado"));
    QStringList righe;
    QString intestazione;
    tastoNellaLista(Qt::Key_Return, &righe, &intestazione);
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(codice->text(), q("A3"));
    EXPECT_EQ(verifiche, 1);
    EXPECT_EQ(intestazione, q("Descrizione                    Codice                "));
    ASSERT_EQ(righe.size(), 5);
    EXPECT_EQ(righe[2], q("Dado") + QString(27, u' ') + q("A3"));

    // F6 on "A5": by code; a Down key then Enter takes the next one.
    codice->setText(q("A5"));
    righe.clear();
    sulModale([&](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>(QStringLiteral("List1"));
        intestazione = m->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
    });
    QTest::keyClick(codice, Qt::Key_F6);
    EXPECT_EQ(codice->text(), q("A6"));
    EXPECT_EQ(intestazione, q("Codice        Descrizione                "));

    // Esc leaves the field empty; so does Enter on an empty list.
    codice->setText(q("Dado"));
    tastoNellaLista(Qt::Key_Escape);
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(codice->text(), QString());
    codice->setText(q("ZZ"));
    parametri().descrizioniprecedenti = 0;
    tastoNellaLista(Qt::Key_Return, &(righe = {}));
    QTest::keyClick(codice, Qt::Key_F6);
    EXPECT_TRUE(righe.isEmpty());
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(contesto().consegne.sceltaricerca, QString());
}

TEST_F(FinestreArticoli, AFieldThatLooksUpOnLeavingWaitsForIt)
{
    QWidget form;
    auto* codice = new CampoArticolo(CampoArticolo::AllUscita, &form);
    auto* altro = new QLineEdit(&form);
    int verifiche = 0;
    QObject::connect(codice, &CampoArticolo::daVerificare, [&] { ++verifiche; });
    attiva(form);
    codice->setFocus();
    codice->setText(q("Dado"));
    tastoNellaLista(Qt::Key_Return);
    QTest::keyClick(codice, Qt::Key_F5);
    EXPECT_EQ(codice->text(), q("A3"));
    EXPECT_EQ(verifiche, 0);
    lumera::test::esci(codice, altro);
    EXPECT_EQ(verifiche, 1);
    EXPECT_EQ(codice->maxLength(), 13);
}

// ---- REGMAG ------------------------------------------------------------------

TEST_F(FinestreArticoli, AnArticleRegisteredWithTheKeyboardAlone)
{
    FinestraArticolo f(false);
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Registrazione articolo di magazzino"));
    auto* pagine = campo<QTabWidget>(&f, "SSTab1");
    EXPECT_EQ(pagine->tabText(1), q("Listini  "));
    // The VAT list: the table's codes, empty slots left out, no typing.
    auto* iva = campo<QComboBox>(&f, "Combo1");
    EXPECT_EQ(iva->count(), 3);
    EXPECT_FALSE(iva->isEditable());

    auto* codice = campo(&f, "text1");
    codice->setFocus();
    QTest::keyClicks(codice, q("NEW1"));
    QTest::keyClick(codice, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), q("00123x4"));  // barcode: the letter beeps
    EXPECT_EQ(campo(&f, "text2")->text(), q("001234"));
    EXPECT_EQ(fake->beeps(), 1);
    campo(&f, "text4")->setFocus();
    QTest::keyClicks(campo(&f, "text4"), q("Staffa a L"));
    campo(&f, "text10")->setFocus();
    QTest::keyClicks(campo(&f, "text10"), q("Spese"));
    iva->setFocus();
    QTest::keyClick(iva, Qt::Key_Home);
    EXPECT_EQ(iva->currentText(), q("10"));  // the table's index order
    QTest::keyClick(iva, Qt::Key_Down);
    EXPECT_EQ(iva->currentText(), q("20"));
    // A price on the second page.
    QTest::keyClick(pagine, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pagine->currentIndex(), 1);
    auto* prezzo = campo(&f, "listino3");
    prezzo->setFocus();
    QTest::keyClick(prezzo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(prezzo, q("12,5"));
    auto* registra = campo<QPushButton>(&f, "Command1");
    registra->setFocus();
    QTest::keyClick(registra, Qt::Key_Space);

    EXPECT_TRUE(fake->messages().empty()) << qPrintable(fake->lastMessage());
    const RecMagazzino a = articolo(q("01NEW1"));
    EXPECT_EQ(a.codicebarre, q("001234"));
    EXPECT_EQ(a.descrizione, q("Staffa a L"));
    EXPECT_EQ(a.codiva, q("20"));
    EXPECT_EQ(a.contropartita, q("00053"));
    EXPECT_EQ(a.listino[3], 12.5);
    EXPECT_TRUE(esiste(q("02NEW1")));

    // Ready for the next one: the accounting kept, the rest emptied.
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(campo(&f, "text4")->text(), QString());
    EXPECT_EQ(campo(&f, "text2")->text(), QString());
    EXPECT_EQ(prezzo->text(), q("0,00"));
    EXPECT_EQ(campo(&f, "text10")->text(), q("Spese"));
    EXPECT_EQ(iva->currentText(), q("20"));
}

TEST_F(FinestreArticoli, TheCodeAndTheCounterAccountAreCheckedOnLeaving)
{
    FinestraArticolo f(false);
    attiva(f);
    auto* codice = campo(&f, "text1");
    auto* descrizione = campo(&f, "text4");
    codice->setText(q("A1"));
    lumera::test::esci(codice, descrizione);
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Articolo già registrato")});
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
    codice->clear();  // the user types another code

    fake->clear();
    auto* conto = campo(&f, "text10");
    for (const char* nome : {"Conto 00003", "Conto 00008", "Rossi"}) {
        conto->setText(q(nome));
        lumera::test::esci(conto, descrizione);
        attendi([&] { return conto->hasFocus(); });
        EXPECT_TRUE(conto->hasFocus()) << nome;
    }
    EXPECT_EQ(fake->beeps(), 3);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(FinestreArticoli, AnnullaWritesNothing)
{
    const auto prima = keysOf(q("ma"));
    FinestraArticolo f(false);
    attiva(f);
    campo(&f, "text1")->setText(q("NEW2"));
    campo(&f, "text10")->setText(q("Spese"));
    campo<QComboBox>(&f, "Combo1")->setCurrentIndex(0);
    campo<QPushButton>(&f, "Command2")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(keysOf(q("ma")), prima);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(FinestreArticoli, AnArticleTypedAndNotRegisteredIsNeverDroppedWithoutAsking)
{
    const auto prima = keysOf(q("ma"));
    const QString domanda = q("Abbandonare la registrazione in corso?");
    auto domande = [&] {
        int n = 0;
        for (const auto& e : fake->events)
            n += e.kind == test::UiEvent::Question && e.text == domanda && e.defaultAnswer == Answer::No ? 1 : 0;
        return n;
    };
    // Nothing typed: the window closes at once.
    {
        FinestraArticolo f(false);
        attiva(f);
        campo<QPushButton>(&f, "Command2")->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(domande(), 0);
    }
    // Typed: asked by every way of closing; No keeps the window and what was typed.
    const struct {
        const char* come;
        std::function<void(FinestraArticolo&)> chiudi;
    } modi[] = {
        {"Annulla", [](FinestraArticolo& f) { campo<QPushButton>(&f, "Command2")->click(); }},
        {"close box", [](FinestraArticolo& f) { f.close(); }},
    };
    for (const auto& m : modi) {
        fake->clear();
        FinestraArticolo f(false);
        attiva(f);
        auto* codice = campo(&f, "text1");
        codice->setFocus();
        QTest::keyClicks(codice, q("NEW3"));
        auto* descrizione = campo(&f, "text4");
        descrizione->setFocus();
        QTest::keyClicks(descrizione, q("Staffa"));
        fake->answers = {Answer::No};
        m.chiudi(f);
        EXPECT_EQ(domande(), 1) << m.come;
        EXPECT_TRUE(f.isVisible()) << m.come;
        EXPECT_EQ(codice->text(), q("NEW3")) << m.come;
        EXPECT_EQ(descrizione->text(), q("Staffa")) << m.come;
        fake->answers = {Answer::Yes};
        m.chiudi(f);
        EXPECT_EQ(domande(), 2) << m.come;
        EXPECT_FALSE(f.isVisible()) << m.come;
    }
    EXPECT_EQ(keysOf(q("ma")), prima);
    // Registered: nothing left to lose, no question.
    fake->clear();
    FinestraArticolo f(false);
    attiva(f);
    auto* codice = campo(&f, "text1");
    codice->setFocus();
    QTest::keyClicks(codice, q("NEW4"));
    campo(&f, "text4")->setFocus();
    QTest::keyClicks(campo(&f, "text4"), q("Staffa"));
    campo(&f, "text10")->setText(q("Spese"));
    campo<QComboBox>(&f, "Combo1")->setCurrentIndex(0);
    campo<QPushButton>(&f, "Command1")->click();
    ASSERT_TRUE(esiste(q("01NEW4"))) << qPrintable(fake->lastMessage());
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(domande(), 0);
}

TEST_F(FinestreArticoli, ThePicturePathIsCheckedOnLeavingItsBox)
{
    QTemporaryDir figure;
    const QString bmp = figure.filePath(q("a.bmp"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(bmp, "BMP"));
    const QString wmf = figure.filePath(q("b.wmf"));
    {
        QFile w(wmf);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write("\xD7\xCD\xC6\x9A");
    }
    FinestraArticolo f(false);
    attiva(f);
    campo<QTabWidget>(&f, "SSTab1")->setCurrentIndex(2);
    auto* percorso = campo(&f, "text20");
    auto* immagine = campo<QLabel>(&f, "Picture1");
    auto* sfoglia = campo<QPushButton>(&f, "Command3");
    struct Caso {
        QString percorso;
        bool tenuto;
        bool figura;
    } casi[] = {
        {bmp, true, true},
        {wmf, true, false},
        {figure.filePath(q("manca.bmp")), false, false},
        {figure.filePath(q("manca.wmf")), false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        fake->clear();
        percorso->setText(c.percorso);
        lumera::test::esci(percorso, sfoglia);
        EXPECT_EQ(percorso->text(), c.tenuto ? c.percorso : QString());
        EXPECT_EQ(fake->beeps(), c.tenuto ? 0 : 1);
        EXPECT_EQ(!immagine->pixmap().isNull(), c.figura);
    }
    // "&Sfoglia" keeps the chosen path even when it shows nothing.
    f.sceltaFile = [&](QWidget*) { return figure.filePath(q("manca.bmp")); };
    sfoglia->click();
    EXPECT_EQ(percorso->text(), figure.filePath(q("manca.bmp")));
}

TEST_F(FinestreArticoli, RegmagIsOneWindowBroughtForwardWithItsContents)
{
    registraFinestreMagazzino();
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().fine = [] {};
    principale.show();
    ASSERT_EQ(principale.mostraFinestra(q("REGMAG"), false), 0);
    QWidget* primo = principale.finestra(q("REGMAG"));
    ASSERT_NE(qobject_cast<FinestraArticolo*>(primo), nullptr);
    campo(primo, "text4")->setText(q("In corso"));
    ASSERT_EQ(principale.mostraFinestra(q("REGMAG"), false), 0);
    EXPECT_EQ(principale.finestra(q("REGMAG")), primo);
    EXPECT_EQ(campo(primo, "text4")->text(), q("In corso"));
}

// ---- VARMAG ------------------------------------------------------------------

TEST_F(FinestreArticoli, AChangeLoadedAndRegisteredWithTheKeyboard)
{
    FinestraArticolo f(true);
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Variazione articolo di magazzino"));
    auto* pagine = campo<QTabWidget>(&f, "SSTab1");
    auto* caricamento = campo(&f, "text11");
    EXPECT_FALSE(pagine->isEnabled());
    attendi([&] { return caricamento->hasFocus(); });

    // A code warehouse 01 does not hold: a beep, the box emptied, no message.
    QTest::keyClicks(caricamento, q("NOPE"));
    lumera::test::esci(caricamento, campo<QPushButton>(&f, "Command2"));
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(caricamento->text(), QString());
    EXPECT_FALSE(pagine->isEnabled());

    // F5 and Esc load nothing.
    caricamento->setFocus();
    caricamento->setText(q("Dado"));
    tastoNellaLista(Qt::Key_Escape);
    QTest::keyClick(caricamento, Qt::Key_F5);
    EXPECT_FALSE(pagine->isEnabled());
    EXPECT_EQ(f.codiceCaricato(), QString());

    // F6 on "A2", Enter: loaded at once.
    caricamento->setText(q("A2"));
    tastoNellaLista(Qt::Key_Return);
    QTest::keyClick(caricamento, Qt::Key_F6);
    EXPECT_EQ(f.codiceCaricato(), q("A2"));
    EXPECT_TRUE(pagine->isEnabled());
    EXPECT_EQ(campo(&f, "text1")->text(), q("A2"));
    EXPECT_TRUE(campo(&f, "text1")->isReadOnly());
    EXPECT_EQ(campo(&f, "text10")->text(), q("Spese"));
    EXPECT_EQ(campo<QComboBox>(&f, "Combo1")->currentText(), q("10"));

    auto* descrizione = campo(&f, "text4");
    descrizione->setFocus();
    descrizione->selectAll();
    QTest::keyClicks(descrizione, q("Chiodo lungo"));
    auto* registra = campo<QPushButton>(&f, "Command1");
    registra->setFocus();
    QTest::keyClick(registra, Qt::Key_Space);
    EXPECT_TRUE(fake->messages().empty()) << qPrintable(fake->lastMessage());
    EXPECT_EQ(articolo(q("01A2")).descrizione, q("Chiodo lungo"));
    EXPECT_EQ(articolo(q("02A2")).descrizione, q("Chiodo lungo"));
    EXPECT_EQ(articolo(q("01A2")).esistenza, 10);
    EXPECT_EQ(articolo(q("02A2")).esistenza, 3);

    // Back to the start: pages off, the counter-account empty, the VAT code kept.
    EXPECT_FALSE(pagine->isEnabled());
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_EQ(campo(&f, "text10")->text(), QString());
    EXPECT_EQ(campo<QComboBox>(&f, "Combo1")->currentText(), q("10"));
    attiva(f);  // the lists' windows have come and gone
    attendi([&] { return caricamento->hasFocus(); });
    EXPECT_TRUE(caricamento->hasFocus());

    // Esc in "Codice:" closes the window.
    QTest::keyClick(caricamento, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// ---- ANNMAG ------------------------------------------------------------------

TEST_F(FinestreArticoli, AnArticleDeletedFromItsBox)
{
    RecMagazzino vuoto;
    vuoto.codice = q("FREE");
    vuoto.descrizione = q("Senza movimenti");
    put(q("ma"), q("01FREE"), vuoto);
    put(q("ma"), q("02FREE"), vuoto);

    FinestraAnnullaArticolo f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Annullamento articolo di magazzino"));
    auto* codice = campo(&f, "text1");
    auto* descrizione = campo<QLabel>(&f, "Label2");
    auto* elimina = campo<QPushButton>(&f, "Command1");
    codice->setFocus();

    // F6 then Enter: the code checked at once, its description shown.
    codice->setText(q("FREE"));
    tastoNellaLista(Qt::Key_Return);
    QTest::keyClick(codice, Qt::Key_F6);
    EXPECT_EQ(codice->text(), q("FREE"));
    EXPECT_EQ(descrizione->text(), q("Senza movimenti"));
    elimina->setFocus();
    QTest::keyClick(elimina, Qt::Key_Space);
    EXPECT_FALSE(esiste(q("01FREE")));
    EXPECT_FALSE(esiste(q("02FREE")));
    EXPECT_EQ(codice->text(), QString());
    EXPECT_EQ(descrizione->text(), QString());

    // Stock held: refused, the code stays.
    codice->setText(q("A1"));
    elimina->setFocus();
    QTest::keyClick(elimina, Qt::Key_Space);
    EXPECT_EQ(fake->lastMessage(), q("L'articolo non può essere annullato"));
    EXPECT_TRUE(esiste(q("01A1")));
    EXPECT_EQ(codice->text(), q("A1"));

    // A code not in warehouse 01: a beep on leaving, nothing else.
    fake->clear();
    codice->setText(q("NOPE"));
    lumera::test::esci(codice, elimina);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
}

}  // namespace
