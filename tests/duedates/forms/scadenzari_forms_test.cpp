#include "duedates/forms/scadenzari.h"

#include "company/parameters.h"
#include "core/catalogue.h"
#include "core/engine/testhooks.h"
#include "core/forms/campi.h"
#include "core/keys.h"
#include "duedates/reminders.h"
#include "ledger/forms/campoconto.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace bookstest {
namespace {

using lumera::test::attendi;
using lumera::test::attiva;

const QString kNonValida = QStringLiteral("La data inserita non è valida");

template <class T>
T* figlio(QWidget& w, const char* nome)
{
    T* c = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// The box that holds the focus once the events queued so far have run.
QString fuoco()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

// The user leaves `da` for `a` (a tab), the way a box's leaving steps run.
void esci(QWidget* da, QWidget* a)
{
    da->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    a->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

class Finestre : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        for (const char* c : {"scaclird", "scaclitr", "scafornrd"})
            putCounter(QString::fromLatin1(c), 0);
        Contesto& c = contesto();
        c.sessione.mascheradata = QStringLiteral("__/__/2005");
        c.sessione.dataoggi = QStringLiteral("02/04/2005");
        c.stampa.caratterestampa = QStringLiteral("Courier New");
        c.stampa.dimensionecarattere = 10;
        c.stampa.righepagina = 65;
        installaUscitaStampa(&uscita);
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        testhooks::setHook({});
        Books::TearDown();
    }
    // Items straight into "sd" (customer 00051) or "sf" (supplier 00052).
    void voci(const char* codice, std::initializer_list<std::pair<const char*, std::int64_t>> v)
    {
        const VmxHandle h = openArchive(QString::fromLatin1(codice));
        int n = 0;
        for (const auto& [scadenza, centesimi] : v) {
            const QString s = QString::fromLatin1(scadenza);
            if (QLatin1String(codice) == QLatin1String("sf")) {
                RecScadFornitori r;
                r.numerodocumento = QStringLiteral("77");
                r.datadocumento = QStringLiteral("20050110");
                r.fornitore = QStringLiteral("00052");
                r.importo = Money::fromCents(centesimi).toDouble();
                r.datascadenza = s;
                r.fornitorescadenza = clientescadenza(r.fornitore, s);
                r.tipopagamento = QStringLiteral("rb");
                ASSERT_EQ(VmxPut(h, chiaveNumerata(++n), r, VmxWrite), VmxOk);
            } else {
                RecScadClientiRd r;
                r.numerodocumento = QStringLiteral("100012");
                r.datadocumento = QStringLiteral("20050110");
                r.cliente = QStringLiteral("00051");
                r.importo = Money::fromCents(centesimi).toDouble();
                r.datascadenza = s;
                r.clientescadenza = clientescadenza(r.cliente, s);
                ASSERT_EQ(VmxPut(h, chiaveNumerata(++n), r, VmxWrite), VmxOk);
            }
        }
        VmxClose(h);
    }
    void passaAlleLire()
    {
        contesto().sessione.edizione = Edition::Lire;
    }

    test::UscitaProva uscita;
};

// ---- REGPAG --------------------------------------------------------------------------

class FinestraCondizioniTest : public Finestre {
protected:
    void SetUp() override
    {
        Finestre::SetUp();
        apri();
    }
    void apri()
    {
        w.reset();
        w = std::make_unique<FinestraCondizioni>();
        descrizione = w->findChild<QLineEdit*>();
        lista = w->findChild<QListWidget*>();
        for (QPushButton* b : w->findChildren<QPushButton*>())
            (b->text() == QStringLiteral("&Aggiungi") ? aggiungi : b->text() == QStringLiteral("&Elimina") ? elimina : annulla) = b;
        for (QCheckBox* c : w->findChildren<QCheckBox*>())
            if (c->text().startsWith(QStringLiteral("Solo descrizione")))
                solo = c;
        ASSERT_TRUE(descrizione && lista && aggiungi && elimina && solo);
    }
    QRadioButton* opzione(const QString& testo)
    {
        for (QRadioButton* o : w->findChildren<QRadioButton*>())
            if (o->text() == testo)
                return o;
        ADD_FAILURE() << testo.toStdString();
        return nullptr;
    }
    QStringList righe() const
    {
        QStringList out;
        for (int i = 0; i < lista->count(); ++i)
            out << lista->item(i)->text();
        return out;
    }
    void scegli(const QString& testo)
    {
        const auto trovate = lista->findItems(testo, Qt::MatchExactly);
        ASSERT_EQ(trovate.size(), 1);
        lista->setCurrentItem(trovate[0]);
        emit lista->itemClicked(trovate[0]);
    }

    std::unique_ptr<FinestraCondizioni> w;
    QLineEdit* descrizione = nullptr;
    QListWidget* lista = nullptr;
    QPushButton *aggiungi = nullptr, *elimina = nullptr, *annulla = nullptr;
    QCheckBox* solo = nullptr;
};

TEST_F(FinestraCondizioniTest, AddRefuseAndDelete)
{
    EXPECT_EQ(descrizione->maxLength(), 100);
    struct Caso {
        const char* testo;
        const char* messaggio;  // "" : stored
        QStringList lista;
        const char* resta;      // the box afterwards
    } casi[] = {
        {"", "Non è stata inserita la descrizione", {}, ""},
        {"Rimessa 30 gg.", "", {"Rimessa 30 gg."}, ""},
        {"Bonifico", "", {"Bonifico", "Rimessa 30 gg."}, ""},
        {"Rimessa 30 gg.", "Descrizione già registrata", {"Bonifico", "Rimessa 30 gg."}, "Rimessa 30 gg."},
    };
    for (const Caso& c : casi) {
        fake->clear();
        descrizione->setText(QString::fromUtf8(c.testo));
        aggiungi->click();
        EXPECT_EQ(fake->messages(), c.messaggio[0] ? std::vector<QString>{QString::fromUtf8(c.messaggio)}
                                                   : std::vector<QString>{})
            << c.testo;
        EXPECT_EQ(righe(), c.lista) << c.testo;
        EXPECT_EQ(descrizione->text(), QString::fromUtf8(c.resta)) << c.testo;
    }
    EXPECT_EQ(keysOf(QStringLiteral("cpag")), (std::vector<QString>{"0001", "0002"}));

    // Deleting needs a chosen row.
    fake->clear();
    elimina->click();
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("Non è stato selezionato nessun pagamento")}));
    EXPECT_EQ(fake->beeps(), 1);
    scegli(QStringLiteral("Bonifico"));
    elimina->click();
    EXPECT_EQ(righe(), (QStringList{"Rimessa 30 gg."}));
    EXPECT_EQ(keysOf(QStringLiteral("cpag")), (std::vector<QString>{"0001"}));
    EXPECT_EQ(descrizione->text(), QString());
}

// "&Aggiungi" and "&Annulla" share their letter: Alt+A moves the focus
// between them and presses neither, so a typed term is never written by it.
TEST_F(FinestraCondizioniTest, AltAMovesTheFocusAndWritesNothing)
{
    attiva(*w);
    descrizione->setFocus();
    descrizione->setText(QStringLiteral("Rimessa 60 gg."));
    QTest::keyClick(descrizione, Qt::Key_A, Qt::AltModifier);
    QWidget* primo = QApplication::focusWidget();
    EXPECT_TRUE(primo == aggiungi || primo == annulla);
    QTest::keyClick(primo, Qt::Key_A, Qt::AltModifier);
    QWidget* secondo = QApplication::focusWidget();
    EXPECT_TRUE((secondo == aggiungi || secondo == annulla) && secondo != primo);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(keysOf(QStringLiteral("cpag")).empty());
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(descrizione->text(), QStringLiteral("Rimessa 60 gg."));
}

TEST_F(FinestraCondizioniTest, DescriptionOnlyLocksTheRestAndComesBackSo)
{
    opzione(QStringLiteral("Ricevuta bancaria"))->click();
    opzione(QStringLiteral("3"))->click();
    solo->click();
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
        EXPECT_FALSE(o->isEnabled()) << o->text().toStdString();
    descrizione->setText(QStringLiteral("Solo testo"));
    aggiungi->click();
    const auto stored = all<RecCodiciPag>(QStringLiteral("cpag"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].second.tipopagamento, QString());
    EXPECT_EQ(stored[0].second.numerorate, 0);

    // Unticked and another term shown: everything back; the stored one locks again.
    solo->click();
    EXPECT_TRUE(opzione(QStringLiteral("a vista"))->isEnabled());
    putCondition(QStringLiteral("0002"), QStringLiteral("A vista rb"), QStringLiteral("rb"), 0, 2);
    apri();
    scegli(QStringLiteral("A vista rb"));
    EXPECT_FALSE(solo->isChecked());
    EXPECT_TRUE(opzione(QStringLiteral("a vista"))->isChecked());
    EXPECT_TRUE(opzione(QStringLiteral("Ricevuta bancaria"))->isChecked());
    EXPECT_TRUE(opzione(QStringLiteral("data fattura"))->isChecked());
    EXPECT_FALSE(opzione(QStringLiteral("60 gg."))->isEnabled());
    EXPECT_TRUE(opzione(QStringLiteral("60 gg."))->isChecked());
    scegli(QStringLiteral("Solo testo"));
    EXPECT_TRUE(solo->isChecked());
    EXPECT_EQ(descrizione->text(), QStringLiteral("Solo testo"));
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
        EXPECT_FALSE(o->isEnabled()) << o->text().toStdString();
    EXPECT_TRUE(solo->isEnabled());
}

// ---- REGSCA --------------------------------------------------------------------------

class FinestraRegistra : public Finestre {
protected:
    void apri()
    {
        w.reset();
        w = std::make_unique<FinestraRegistraScadenza>();
        attiva(*w);
        nome = figlio<CampoConto>(*w, "text1");
        serie = figlio<QLineEdit>(*w, "Text10");
        numero = figlio<CampoNumerico>(*w, "text2");
        dataFattura = figlio<CampoData>(*w, "text3");
        importo = figlio<CampoImporto>(*w, "text4");
        scadenza = figlio<CampoData>(*w, "text5");
        registra = figlio<QPushButton>(*w, "Command1");
    }
    // A complete item, typed without leaving a box.
    void compila(const char* n, const char* numeroFattura, const char* importoTesto)
    {
        nome->setText(QString::fromLatin1(n));
        numero->setText(QString::fromLatin1(numeroFattura));
        dataFattura->setTesto(QStringLiteral("10/03/2005"));
        importo->setText(QString::fromLatin1(importoTesto));
        importo->prendiValore();
        scadenza->setTesto(QStringLiteral("30/04/2005"));
    }

    std::unique_ptr<FinestraRegistraScadenza> w;
    CampoConto* nome = nullptr;
    QLineEdit* serie = nullptr;
    CampoNumerico* numero = nullptr;
    CampoData *dataFattura = nullptr, *scadenza = nullptr;
    CampoImporto* importo = nullptr;
    QPushButton* registra = nullptr;
};

TEST_F(FinestraRegistra, AnItemIsWrittenAndTheBoxesEmptiedButTheChoices)
{
    apri();
    EXPECT_EQ(serie->text(), QStringLiteral("1"));
    serie->setText(QStringLiteral("2"));
    figlio<QRadioButton>(*w, "Option4")->click();
    compila("Rossi", "45", "123,45");
    registra->click();
    EXPECT_TRUE(fake->events.empty());
    const auto st = all<RecScadClientiRb>(QStringLiteral("st"));
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].first, QStringLiteral("00000001"));
    EXPECT_EQ(st[0].second.numerodocumento, QStringLiteral("200045"));
    EXPECT_EQ(st[0].second.cliente, QStringLiteral("00051"));
    EXPECT_EQ(st[0].second.datadocumento, QStringLiteral("20050310"));
    EXPECT_EQ(st[0].second.datascadenza, QStringLiteral("20050430"));
    EXPECT_EQ(Money::fromDouble(st[0].second.importo), Money::fromCents(12345));
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{nome, numero, dataFattura, scadenza})
        EXPECT_EQ(e->text().remove(QLatin1Char('_')).remove(QLatin1Char('/')), QString()) << e->objectName().toStdString();
    EXPECT_EQ(importo->valore(), 0.0);
    EXPECT_EQ(serie->text(), QStringLiteral("2"));
    EXPECT_TRUE(figlio<QRadioButton>(*w, "Option4")->isChecked());
    EXPECT_EQ(fuoco(), QStringLiteral("text1"));

    // Suppliers: no series box; an agent is taken, the number stays as typed.
    figlio<QRadioButton>(*w, "Option2")->click();
    EXPECT_FALSE(serie->isVisible());
    bool etichetta = false;
    for (QLabel* l : w->findChildren<QLabel*>())
        etichetta = etichetta || l->text() == QStringLiteral("Fornitore:");
    EXPECT_TRUE(etichetta);
    compila("Verdi", "45", "10,00");
    registra->click();
    const auto sf = all<RecScadFornitori>(QStringLiteral("sf"));
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf[0].second.numerodocumento, QStringLiteral("45"));
    EXPECT_EQ(sf[0].second.fornitore, QStringLiteral("00054"));
    EXPECT_EQ(sf[0].second.tipopagamento, QStringLiteral("rb"));
    EXPECT_EQ(sf[0].second.fornitorescadenza, QStringLiteral("0005420050430"));
}

TEST_F(FinestraRegistra, RefusalsInTheirOrderWithTheFocusOnTheirBox)
{
    struct Caso {
        const char* nome;
        bool fornitori;
        const char* conto;
        const char* numero;
        const char* data;
        const char* importo;
        const char* scadenza;
        const char* messaggio;  // "" : a beep only
        const char* casella;
    } casi[] = {
        {"number over 99999", false, "", "100000", "", "0", "", "", "text2"},
        {"no name, suppliers too", true, "", "45", "10/03/2005", "1", "30/04/2005", "NON E' STATO INSERITO IL CLIENTE",
         "text1"},
        {"no number", false, "Rossi", "", "", "0", "", "NON E' STATO INSERITO IL NUMERO DELLA FATTURA", "text2"},
        {"invoice date the mask", false, "Rossi", "45", "__/__/2005", "0", "",
         "NON E' STATA INSERITA LA DATA DELLA FATTURA", "text3"},
        {"no amount", false, "Rossi", "45", "10/03/2005", "0", "", "NON E' STATO INSERITO L'IMPORTO", "text4"},
        {"no due date", false, "Rossi", "45", "10/03/2005", "-5", "__/__/____",
         "NON E' STATA INSERITA LA DATA DELLA SCADENZA", "text5"},
        {"a supplier under Clienti", false, "Bianchi", "45", "10/03/2005", "5", "30/04/2005", "", "text1"},
        {"a customer under Fornitori", true, "Rossi", "45", "10/03/2005", "5", "30/04/2005", "", "text1"},
    };
    for (const Caso& c : casi) {
        apri();
        fake->clear();
        if (c.fornitori)
            figlio<QRadioButton>(*w, "Option2")->click();
        nome->setText(QString::fromLatin1(c.conto));
        numero->setText(QString::fromLatin1(c.numero));
        dataFattura->setTesto(QString::fromLatin1(c.data));
        importo->setText(QString::fromLatin1(c.importo));
        importo->prendiValore();
        scadenza->setTesto(QString::fromLatin1(c.scadenza));
        registra->click();
        EXPECT_EQ(fake->beeps(), 1) << c.nome;
        EXPECT_EQ(fake->messages(), c.messaggio[0] ? std::vector<QString>{QString::fromLatin1(c.messaggio)}
                                                   : std::vector<QString>{})
            << c.nome;
        EXPECT_EQ(fuoco(), QString::fromLatin1(c.casella)) << c.nome;
        EXPECT_EQ(nome->text(), QString::fromLatin1(c.conto)) << c.nome << ": the boxes keep what was typed";
    }
    EXPECT_TRUE(keysOf(QStringLiteral("sd")).empty());
    EXPECT_TRUE(keysOf(QStringLiteral("sf")).empty());
    EXPECT_EQ(counter(QStringLiteral("scaclird")).numero, 0);
}

TEST_F(FinestraRegistra, KeyFiltersAndLeavingTheBoxes)
{
    apri();
    // The series takes one digit 1-9; an emptied box becomes "1" on leaving.
    serie->setFocus();
    serie->clear();
    QTest::keyClicks(serie, QStringLiteral("0a7"));
    EXPECT_EQ(serie->text(), QStringLiteral("7"));
    EXPECT_EQ(fake->beeps(), 2);
    serie->clear();
    esci(serie, numero);
    EXPECT_EQ(serie->text(), QStringLiteral("1"));

    // The number box takes digits only.
    fake->clear();
    QTest::keyClicks(numero, QStringLiteral("4x5"));
    EXPECT_EQ(numero->text(), QStringLiteral("45"));
    EXPECT_EQ(fake->beeps(), 1);

    // The due-date box throws away anything but digits; a bad date is
    // refused on leaving and the focus goes back.
    fake->clear();
    scadenza->setFocus();
    QTest::keyClicks(scadenza, QStringLiteral("3-1"));
    EXPECT_EQ(fake->beeps(), 1);
    scadenza->setTesto(QStringLiteral("31/04/2005"));
    esci(scadenza, numero);
    EXPECT_EQ(fake->messages(), (std::vector<QString>{kNonValida}));
    EXPECT_EQ(fuoco(), QStringLiteral("text5"));

    // Entering a date box that holds a date keeps it.
    scadenza->setTesto(QStringLiteral("30/04/2005"));
    dataFattura->setTesto(QStringLiteral("10/03/2005"));
    esci(numero, dataFattura);
    EXPECT_EQ(dataFattura->testo(), QStringLiteral("10/03/2005"));

    // A supplier's name under "Clienti": a beep on leaving and back to the box.
    fake->clear();
    nome->setText(QStringLiteral("Bianchi"));
    esci(nome, numero);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(fuoco(), QStringLiteral("text1"));
}

TEST_F(FinestraRegistra, WholeLireAmounts)
{
    passaAlleLire();
    apri();
    EXPECT_EQ(importo->formato().decimali, 0);
    compila("Rossi", "7", "");
    importo->setFocus();
    importo->clear();
    QTest::keyClicks(importo, QStringLiteral("12345678901"));
    esci(importo, numero);
    registra->click();
    const auto sd = all<RecScadClientiRd>(QStringLiteral("sd"));
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].second.importo, 12345678901.0);
}

// ---- VISSCA --------------------------------------------------------------------------

class FinestraVista : public Finestre {
protected:
    void apri()
    {
        w.reset();
        w = std::make_unique<FinestraScadenzario>(false);
        attiva(*w);
        dal = figlio<CampoData>(*w, "text1");
        lista = figlio<QListWidget>(*w, "List1");
        altro = figlio<QRadioButton>(*w, "Option1");
    }
    QString intestazione() const
    {
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral(" N. e data")))
                return l->text();
        return {};
    }
    std::unique_ptr<FinestraScadenzario> w;
    CampoData* dal = nullptr;
    QListWidget* lista = nullptr;
    QWidget* altro = nullptr;
};

TEST_F(FinestraVista, OpensEmptyAndFillsFromTodayWhenLeftUntouched)
{
    voci("sd", {{"20050401", 100}, {"20050402", 200}, {"20050410", 300}});
    voci("sf", {{"20050405", 400}});
    apri();
    EXPECT_EQ(dal->testo(), QStringLiteral("__/__/2005"));
    EXPECT_TRUE(figlio<QRadioButton>(*w, "Option1")->isChecked());
    EXPECT_EQ(intestazione(), QStringLiteral(" N. e data fatt.   Cliente                             Importo  Scadenza "));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_TRUE(w->findChildren<QPushButton*>().isEmpty());

    esci(dal, altro);
    EXPECT_EQ(dal->testo(), QStringLiteral("02/04/2005"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("       2,00 02/04/2005")));

    // Another schedule: its heading, the list and the start box emptied.
    figlio<QRadioButton>(*w, "Option3")->click();
    EXPECT_EQ(intestazione(), QStringLiteral(" N. e data fatt.   Fornitore                           Importo  Scadenza "));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_TRUE(dal->vuoto());
    EXPECT_NE(dal->testo(), QStringLiteral("__/__/2005"));
    dal->setFocus();
    dal->setTesto(QStringLiteral("01/04/2005"));
    esci(dal, altro);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("05/04/2005 rb")));
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(FinestraVista, AnInvalidStartDateIsSaidAndTheListFilledAllTheSame)
{
    voci("sd", {{"20050430", 100}, {"20050501", 200}});
    apri();
    dal->setFocus();
    dal->setTesto(QStringLiteral("31/04/2005"));
    esci(dal, altro);
    EXPECT_EQ(fake->messages(), (std::vector<QString>{kNonValida}));
    EXPECT_EQ(fuoco(), QStringLiteral("text1"));
    EXPECT_EQ(lista->count(), 1);
}

TEST_F(FinestraVista, AFailedReadIsSaidAndTheListEndsThere)
{
    voci("sd", {{"20050401", 100}, {"20050402", 200}, {"20050403", 300}, {"20050404", 400}});
    apri();
    dal->setFocus();
    dal->setTesto(QStringLiteral("01/03/2005"));
    // Read 1 the find, then each next and its name: the third next fails.
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 6 ? int(VmxIoError) : 0;
    });
    esci(dal, altro);
    testhooks::setHook({});
    EXPECT_EQ(lista->count(), 2);
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));
}

TEST_F(FinestraVista, WholeLireRows)
{
    passaAlleLire();
    voci("sd", {{"20050401", 123456700}});
    apri();
    dal->setFocus();
    dal->setTesto(QStringLiteral("01/04/2005"));
    esci(dal, altro);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text().mid(48, 14), QStringLiteral("     1.234.567"));
}

// ---- VARSCA --------------------------------------------------------------------------

class FinestraVariazione : public Finestre {
protected:
    void SetUp() override
    {
        Finestre::SetUp();
        voci("sd", {{"20050401", 123456}, {"20050405", 246912}, {"20050410", 370368}});
    }
    void apri()
    {
        w.reset();
        w = std::make_unique<FinestraScadenzario>(true);
        attiva(*w);
        dal = figlio<CampoData>(*w, "text1");
        lista = figlio<QListWidget>(*w, "List1");
        importo = figlio<CampoImporto>(*w, "text2");
        scadenza = figlio<CampoData>(*w, "text3");
        varia = figlio<QPushButton>(*w, "Command1");
        elimina = figlio<QPushButton>(*w, "Command2");
        altro = figlio<QRadioButton>(*w, "Option1");
    }
    void riempi(const char* data)
    {
        dal->setFocus();
        dal->setTesto(QString::fromLatin1(data));
        esci(dal, altro);
    }
    void clic(int riga)
    {
        lista->setCurrentRow(riga);
        emit lista->itemClicked(lista->item(riga));
    }

    std::unique_ptr<FinestraScadenzario> w;
    CampoData *dal = nullptr, *scadenza = nullptr;
    QListWidget* lista = nullptr;
    CampoImporto* importo = nullptr;
    QPushButton *varia = nullptr, *elimina = nullptr;
    QWidget* altro = nullptr;
};

TEST_F(FinestraVariazione, AClickFillsTheBoxesAndADeletionTakesThatRowOnly)
{
    apri();
    riempi("02/04/2005");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("00000002")));

    // Nothing selected: a beep, nothing deleted.
    elimina->click();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(lista->count(), 2);

    clic(1);
    EXPECT_EQ(Money::fromDouble(importo->valore()), Money::fromCents(370368));
    EXPECT_EQ(scadenza->testo(), QStringLiteral("10/04/2005"));

    elimina->click();
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("00000002")));
    EXPECT_EQ(keysOf(QStringLiteral("sd")), (std::vector<QString>{"00000001", "00000002"}));
    EXPECT_EQ(importo->valore(), 0.0);
}

TEST_F(FinestraVariazione, ChangeRefusalsThenAChangeMovesTheRow)
{
    apri();
    riempi("01/04/2005");
    ASSERT_EQ(lista->count(), 3);
    varia->click();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());

    struct Caso {
        const char* importo;
        const char* data;
        const char* messaggio;
        const char* casella;
    } casi[] = {
        {"0", "", "Non è stato inserito l'importo", "text2"},
        {"5", "__/__/____", "Non è stata inserita la data", "text3"},
    };
    for (const Caso& c : casi) {
        fake->clear();
        clic(0);
        importo->setText(QString::fromLatin1(c.importo));
        importo->prendiValore();
        scadenza->setTesto(QString::fromLatin1(c.data));
        varia->click();
        EXPECT_EQ(fake->messages(), (std::vector<QString>{QString::fromUtf8(c.messaggio)})) << c.messaggio;
        EXPECT_EQ(fuoco(), QString::fromLatin1(c.casella)) << c.messaggio;
    }
    EXPECT_EQ(all<RecScadClientiRd>(QStringLiteral("sd"))[0].second.importo, 1234.56);

    // The first item moves after the last; no row is chosen afterwards.
    fake->clear();
    clic(0);
    importo->setText(QStringLiteral("-50,00"));
    importo->prendiValore();
    scadenza->setTesto(QStringLiteral("20/04/2005"));
    varia->click();
    EXPECT_TRUE(fake->events.empty());
    ASSERT_EQ(lista->count(), 3);
    EXPECT_TRUE(lista->item(2)->text().endsWith(QStringLiteral("-50,00 20/04/2005         00000001")));
    EXPECT_EQ(lista->selectedItems().size(), 0);
    EXPECT_EQ(importo->valore(), 0.0);
    varia->click();
    EXPECT_EQ(fake->beeps(), 1);

    // Before the start date: out of the list.
    clic(2);
    scadenza->setTesto(QStringLiteral("15/03/2005"));
    varia->click();
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(all<RecScadClientiRd>(QStringLiteral("sd"))[0].second.clientescadenza, QStringLiteral("0005120050315"));
}

TEST_F(FinestraVariazione, EnteringTheStartBoxOrChoosingAScheduleEmptiesTheList)
{
    apri();
    riempi("01/04/2005");
    clic(0);
    // Another schedule keeps the start date.
    figlio<QRadioButton>(*w, "Option2")->click();
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(importo->valore(), 0.0);
    EXPECT_EQ(dal->testo(), QStringLiteral("01/04/2005"));
    figlio<QRadioButton>(*w, "Option1")->click();
    riempi("01/04/2005");
    ASSERT_EQ(lista->count(), 3);
    dal->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lista->count(), 0);

    // A bad new due date is said on leaving its box.
    riempi("01/04/2005");
    fake->clear();
    scadenza->setFocus();
    scadenza->setTesto(QStringLiteral("30/02/2005"));
    esci(scadenza, altro);
    EXPECT_EQ(fake->messages(), (std::vector<QString>{kNonValida}));
    EXPECT_EQ(fuoco(), QStringLiteral("text3"));
}

TEST_F(FinestraVariazione, WholeLireAmountsComeFromTheRow)
{
    passaAlleLire();
    voci("sf", {{"20050401", 123456700}});
    apri();
    figlio<QRadioButton>(*w, "Option3")->click();
    riempi("01/04/2005");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text().mid(50, 14), QStringLiteral("     1.234.567"));
    clic(0);
    EXPECT_EQ(importo->valore(), 1234567.0);
}

// ---- STSCAD --------------------------------------------------------------------------

class FinestraStampa : public Finestre {
protected:
    void apri()
    {
        w.reset();
        w = std::make_unique<FinestraStampaScadenzario>();
        attiva(*w);
        dal = figlio<CampoData>(*w, "text1");
        al = figlio<CampoData>(*w, "text2");
        ok = figlio<QPushButton>(*w, "Command1");
    }
    std::unique_ptr<FinestraStampaScadenzario> w;
    CampoData *dal = nullptr, *al = nullptr;
    QPushButton* ok = nullptr;
};

TEST_F(FinestraStampa, TheRangeIsCheckedThenPrintedAndTheWindowCloses)
{
    voci("sf", {{"20050401", 100}, {"20050402", 200}, {"20050403", 400}});
    apri();
    figlio<QRadioButton>(*w, "Option3")->click();
    dal->setTesto(QStringLiteral("02/04/2005"));
    al->setTesto(QStringLiteral("01/04/2005"));
    ok->click();
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("La data finale è minore della data iniziale")}));
    EXPECT_EQ(fuoco(), QStringLiteral("text2"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(uscita.stampati.empty());

    // An empty last date becomes the first on leaving: one day.
    fake->clear();
    al->setFocus();
    al->setTesto(QStringLiteral("__/__/2005"));
    esci(al, ok);
    EXPECT_EQ(al->testo(), QStringLiteral("02/04/2005"));
    ok->click();
    EXPECT_TRUE(fake->events.empty());
    ASSERT_EQ(uscita.stampati.size(), 1u);
    const QStringList righe = uscita.righeStampate();
    ASSERT_EQ(righe.size(), 5 + 1 + 2);
    EXPECT_TRUE(righe[1].contains(QStringLiteral("SCADENZARIO FORNITORI")));
    EXPECT_EQ(righe.back(), QStringLiteral("Totale importo: 2,00"));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FinestraStampa, PreviewWhenTickedAndAFailedReadPrintsNothing)
{
    voci("sd", {{"20050401", 100}, {"20050402", 200}, {"20050403", 400}});
    apri();
    figlio<QCheckBox>(*w, "Check1")->setChecked(true);
    dal->setTesto(QStringLiteral("01/04/2005"));
    al->setTesto(QStringLiteral("30/04/2005"));
    ok->click();
    EXPECT_EQ(uscita.anteprime, 1);
    EXPECT_TRUE(uscita.stampati.empty());

    apri();
    dal->setTesto(QStringLiteral("01/03/2005"));
    al->setTesto(QStringLiteral("30/04/2005"));
    // The second item's read: the walk's start, the first item, its
    // account's name (the find's start and its entry), then the second.
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 5 ? int(VmxIoError) : 0;
    });
    ok->click();
    testhooks::setHook({});
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));
}

// ---- SOLL ----------------------------------------------------------------------------

class FinestraSollecitiTest : public Finestre {
protected:
    void SetUp() override
    {
        Finestre::SetUp();
        createArchives({"param"});
        const VmxHandle h = openArchive(QStringLiteral("param"));
        RecParametri p;
        p.testosollecito[1] = QStringLiteral("Gentile cliente,");
        p.saltorighe = 2;
        ASSERT_EQ(VmxPut(h, QStringLiteral("1"), p, VmxWrite), VmxOk);
        VmxClose(h);
        parametri() = p;
        voci("sd", {{"20050301", 12345}, {"20050310", 100}});
        RecPianoConti r = account(QStringLiteral("00051"));
        r.indirizzo = QStringLiteral("Via Roma 1");
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QStringLiteral("00051"), r, VmxWrite), VmxOk);
    }
    void apri()
    {
        w.reset();
        w = std::make_unique<FinestraSolleciti>();
        attiva(*w);
        cliente = figlio<CampoConto>(*w, "text1");
        limite = figlio<CampoData>(*w, "text2");
        dataLettera = figlio<CampoData>(*w, "text3");
        salto = figlio<QLineEdit>(*w, "text4");
        ok = figlio<QPushButton>(*w, "Command1");
    }
    std::unique_ptr<FinestraSolleciti> w;
    CampoConto* cliente = nullptr;
    CampoData *limite = nullptr, *dataLettera = nullptr;
    QLineEdit* salto = nullptr;
    QPushButton* ok = nullptr;
};

TEST_F(FinestraSollecitiTest, OpensWithWhatWasStoredAndStoresAfterOk)
{
    apri();
    EXPECT_EQ(limite->testo(), QStringLiteral("02/04/2005"));
    EXPECT_EQ(dataLettera->testo(), QStringLiteral("02/04/2005"));
    EXPECT_EQ(salto->text(), QStringLiteral("2"));
    EXPECT_EQ(figlio<QLineEdit>(*w, "Testo1")->text(), QStringLiteral("Gentile cliente,"));
    EXPECT_EQ(figlio<QLineEdit>(*w, "Testo12")->text(), QString());
    // Each line shows a whole printed line of the letter, not 20 characters.
    for (int i = 1; i <= 12; ++i) {
        auto* t = figlio<QLineEdit>(*w, QStringLiteral("Testo%1").arg(i).toLatin1().constData());
        EXPECT_GE(t->width(), t->fontMetrics().averageCharWidth() * lumera::kColonneTestoSollecito) << i;
    }
    // Entering the date boxes keeps today's date.
    esci(limite, dataLettera);
    EXPECT_EQ(limite->testo(), QStringLiteral("02/04/2005"));

    // Single customer, no name: a beep, nothing printed nor stored.
    figlio<QLineEdit>(*w, "Testo12")->setText(QStringLiteral("Distinti saluti"));
    ok->click();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_EQ(all<RecParametri>(QStringLiteral("param"))[0].second.testosollecito[12], QString());

    cliente->setText(QStringLiteral("Rossi"));
    salto->setText(QStringLiteral("0"));
    dataLettera->setTesto(QStringLiteral("__/__/____"));  // no date line
    limite->setTesto(QStringLiteral("05/03/2005"));
    ok->click();
    ASSERT_EQ(uscita.stampati.size(), 1u);
    const QStringList righe = uscita.righeStampate();
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe[0], QString(50, QLatin1Char(' ')) + QStringLiteral("Spett."));
    EXPECT_EQ(righe.filter(QStringLiteral("123,45")).size(), 1);
    EXPECT_EQ(righe.filter(QStringLiteral("10/03/2005")).size(), 0);
    EXPECT_TRUE(w->isVisible());
    const auto p = all<RecParametri>(QStringLiteral("param"));
    EXPECT_EQ(p[0].second.testosollecito[12], QStringLiteral("Distinti saluti"));
    EXPECT_EQ(p[0].second.saltorighe, 0);
    EXPECT_EQ(parametri().testosollecito[12], QStringLiteral("Distinti saluti"));

    // The next opening shows it.
    apri();
    EXPECT_EQ(figlio<QLineEdit>(*w, "Testo12")->text(), QStringLiteral("Distinti saluti"));
    EXPECT_EQ(salto->text(), QStringLiteral("0"));
}

TEST_F(FinestraSollecitiTest, BoxesRefuseOnLeaving)
{
    apri();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QWidget* da;
        int beep;
        std::vector<QString> messaggi;
    };
    const std::vector<Caso> casi = {
        {"not a customer", [&] { cliente->setText(QStringLiteral("Bianchi")); }, cliente, 1, {}},
        {"unknown name", [&] { cliente->setText(QStringLiteral("Nessuno")); }, cliente, 1, {}},
        {"bad limit", [&] { limite->setTesto(QStringLiteral("31/04/2005")); }, limite, 1, {kNonValida}},
        {"bad letter date", [&] { dataLettera->setTesto(QStringLiteral("31/04/2005")); }, dataLettera, 1, {kNonValida}},
    };
    for (const Caso& c : casi) {
        c.da->setFocus();
        QApplication::processEvents();
        fake->clear();
        c.prepara();
        esci(c.da, salto);
        EXPECT_EQ(fake->beeps(), c.beep) << c.nome;
        EXPECT_EQ(fake->messages(), c.messaggi) << c.nome;
        EXPECT_EQ(fuoco(), c.da->objectName()) << c.nome;
        // Put right before the next case.
        cliente->setText(QStringLiteral("Rossi"));
        limite->setTesto(QStringLiteral("02/04/2005"));
        dataLettera->setTesto(QStringLiteral("__/__/____"));
    }
    // An emptied letter date passes; "Generale" locks the name box.
    fake->clear();
    esci(dataLettera, salto);
    EXPECT_TRUE(fake->events.empty());
    figlio<QRadioButton>(*w, "Option2")->click();
    EXPECT_FALSE(cliente->isEnabled());
}

}  // namespace
}  // namespace bookstest
