#include "core/catalogue.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/keypadcomma.h"
#include "company/datafolder.h"
#include "core/engine/server.h"
#include "shell/forms/mainwindow.h"
#include "shell/forms/parges.h"
#include "shell/forms/registration.h"
#include "support/archive_support.h"
#include "support/engine_support.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace lumera;

namespace {

class PargesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        data = tmp.path() + "/data/";
        program = tmp.path() + "/prog";
        QDir().mkpath(data);
        QDir().mkpath(program);
        contesto().sessione.cartelladati = data;
        contesto().sessione.edizione = Edition::Euro;
        RecParametri::type().clear(parametri());  // the read copy of another test's folder
        name = test::creaArchivioCatalogo("param", data);
        ASSERT_FALSE(name.isEmpty());

        // A VAT table open as at run time, with codes "20" and "10".
        const QString civa = test::creaArchivioCatalogo("civa", data);
        ASSERT_FALSE(civa.isEmpty());
        ASSERT_EQ(VmxOpen(civa, 0, 3, contesto().archivi.archivio[kArchivioCiva], passwordArchivi()), 0);
        RecCodiciIva iva;
        iva.codice = "20";
        VmxPut(contesto().archivi.archivio[kArchivioCiva], "0", iva, VmxWrite);
        iva.codice = "10";
        VmxPut(contesto().archivi.archivio[kArchivioCiva], "1", iva, VmxWrite);
    }
    void TearDown() override
    {
        // A window a test left open (a refused OK keeps it) goes with the
        // test, so no later test of the binary finds it on screen.
        for (QPointer<Parges>& w : aperte)
            delete w.data();
        VmxClose(contesto().archivi.archivio[kArchivioCiva]);
        contesto().archivi.archivio[kArchivioCiva] = 0;
    }

    void store(const RecParametri& r) { test::scriviRecord(name, "1", r); }
    RecParametri stored()
    {
        RecParametri r;
        test::leggiRecord(name, "1", r);
        return r;
    }
    // The window as the menu opens it.
    QPointer<Parges> open()
    {
        auto* w = new Parges(program);
        w->show();
        aperte.emplace_back(w);
        return w;
    }
    static bool closed(QPointer<Parges>& w)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }

    test::ContestoProtetto contestoProtetto;
    test::FakeUi fake;
    QTemporaryDir tmp;
    QString data, program, name;
    std::vector<QPointer<Parges>> aperte;
};

}  // namespace

TEST_F(PargesTest, ShowsTheStoredRecord)
{
    RecParametri r;
    r.codivatrasporto = "20";
    r.codivabollo = "99";  // no longer in the table
    r.vettore[0] = "Bartolini";
    r.indirizzovettore[0] = "Via Roma 1";
    r.colli[0] = "Cartoni";
    r.colli[2] = "Bancale";  // a gap is skipped
    r.sogliabollo1 = 1234.5;
    r.minimoivadebito = 25.82;
    r.fattorecambio = 1936.27;
    r.mostratoolbar = 1;
    r.resonotacredito = 1;
    r.zoomanteprima = "75";
    r.caratterestampa = "NessunCarattereSimile";
    store(r);
    QFile f(program + "/rr");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((data + "\r\n").toUtf8());
    f.close();

    QPointer<Parges> w = open();
    EXPECT_EQ(w->windowTitle(), "Parametri di gestione");
    EXPECT_EQ(w->schede->count(), 8);
    EXPECT_EQ(w->codiceIvaTrasporto->count(), 2);
    EXPECT_EQ(w->codiceIvaTrasporto->currentText(), "20");
    EXPECT_EQ(w->codiceIvaBollo->currentIndex(), -1);
    EXPECT_EQ(w->codiceIvaBollo->currentText(), "");
    ASSERT_EQ(w->vettori->count(), 1);
    EXPECT_EQ(w->vettori->item(0)->text(), rigaVettore("Bartolini", "Via Roma 1"));
    EXPECT_EQ(w->colli->count(), 2);
    EXPECT_EQ(w->soglie[0]->text(), "1.234,50");
    EXPECT_EQ(w->minimoIvaDebito->text(), "25,82");
    EXPECT_EQ(w->fattoreCambio->text(), "1936,27");
    EXPECT_TRUE(w->mostraToolbar->isChecked());
    EXPECT_TRUE(w->resoNotaCredito->isChecked());
    EXPECT_FALSE(w->mostraBarraStato->isChecked());
    EXPECT_EQ(w->maxDescrizioni->text(), "50");  // stored 0
    EXPECT_EQ(w->dimensioneCarattere->text(), "10");
    EXPECT_EQ(w->righePagina->text(), "65");
    EXPECT_EQ(w->zoomAnteprima->currentText(), "75");
    EXPECT_EQ(w->carattereStampa->currentRow(), -1);
    EXPECT_TRUE(w->rete->isChecked());
    EXPECT_EQ(w->cartellaRete->text(), data);
    EXPECT_TRUE(w->bottoneSfoglia->isEnabled());
    w->monoutente->setChecked(true);
    EXPECT_FALSE(w->bottoneSfoglia->isEnabled());
    EXPECT_EQ(w->cartellaRete->text(), data);  // the shown path stays
    delete w;
}

TEST_F(PargesTest, CarriersAndPackagesAddRemoveAndSaveInListOrder)
{
    QPointer<Parges> w = open();
    struct Add {
        const char* name;
        const char* address;
        const char* message;
    } adds[] = {
        {"", "Via X", "Non è stato inserito il nominativo"},
        {"Rossi", "", "Non è stato inserito l'indirizzo"},
        {"Rossi", "Via A", nullptr},
        {"Verdi", "Via B", nullptr},
        {"Bianchi", "Via C", nullptr},
    };
    for (const Add& a : adds) {
        fake.clear();
        w->nomeVettore->setText(a.name);
        w->indirizzoVettore->setText(a.address);
        w->bottoneAggiungiVettore->click();
        if (a.message) {
            ASSERT_EQ(fake.messages().size(), 1u);
            EXPECT_EQ(fake.messages()[0], QString::fromUtf8(a.message));
            EXPECT_EQ(fake.events.back().title, "Errore");
            EXPECT_EQ(fake.beeps(), 1);
        } else {
            EXPECT_TRUE(fake.events.empty());
            EXPECT_TRUE(w->nomeVettore->text().isEmpty());
        }
    }
    fake.clear();
    w->bottoneAggiungiCollo->click();
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Non è stata inserita la descrizione"});
    w->collo->setText("Cartoni");
    w->bottoneAggiungiCollo->click();

    w->vettori->clearSelection();
    w->vettori->setCurrentRow(-1);
    w->bottoneEliminaVettore->click();  // nothing selected: nothing happens
    EXPECT_EQ(w->vettori->count(), 3);
    w->vettori->setCurrentRow(1);
    w->bottoneEliminaVettore->click();  // "Verdi" goes
    EXPECT_EQ(w->vettori->count(), 2);

    for (int i = w->colli->count(); i < 51; ++i)
        w->colli->addItem(QString("C%1").arg(i));
    fake.clear();
    w->collo->setText("Troppi");
    w->bottoneAggiungiCollo->click();
    EXPECT_EQ(fake.messages(), std::vector<QString>{messaggioTroppiColli()});
    EXPECT_EQ(w->colli->count(), 51);

    ASSERT_TRUE(w->ok());
    EXPECT_TRUE(closed(w));
    const RecParametri s = stored();
    EXPECT_EQ(s.vettore[0], "Rossi");
    EXPECT_EQ(s.indirizzovettore[0], "Via A");
    EXPECT_EQ(s.vettore[1], "Bianchi");
    EXPECT_EQ(s.indirizzovettore[1], "Via C");
    EXPECT_EQ(s.vettore[2], "");
    EXPECT_EQ(s.colli[0], "Cartoni");
    EXPECT_EQ(s.colli[50], "C50");
}

TEST_F(PargesTest, CancelWritesNothing)
{
    // "&Annulla" clicked, reached by Alt+A over the menu bar's "&Azienda", or Esc.
    enum Via { Bottone, AltA, Esc };
    for (Via via : {Bottone, AltA, Esc}) {
        SCOPED_TRACE(via);
        RecParametri r;
        r.vettore[0] = "Primo";
        r.indirizzovettore[0] = "Via";
        store(r);
        ASSERT_TRUE(scriviRr(program, "mono"));
        FinestraPrincipale principale(Edition::Euro);
        principale.ganci().fine = [] {};
        registraFinestra("PARGES", [this](QWidget* p) -> QWidget* { return new Parges(program, p); });
        principale.show();
        QApplication::setActiveWindow(&principale);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principale));
        ASSERT_EQ(principale.mostra("PARGES", false), 0);
        QPointer<Parges> w = qobject_cast<Parges*>(principale.finestra("PARGES"));
        ASSERT_FALSE(w.isNull());
        w->vettori->setCurrentRow(0);
        w->bottoneEliminaVettore->click();
        w->rete->setChecked(true);
        w->mostraToolbar->setChecked(true);
        QWidget* tasti = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
        switch (via) {
        case Bottone: w->bottoneAnnulla->click(); break;
        case AltA: QTest::keyClick(tasti, Qt::Key_A, Qt::AltModifier); break;
        case Esc: QTest::keyClick(tasti, Qt::Key_Escape); break;
        }
        EXPECT_TRUE(closed(w));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // no menu opened
        EXPECT_EQ(stored().vettore[0], "Primo");
        EXPECT_EQ(stored().mostratoolbar, 0);
        EXPECT_EQ(leggiRr(program).voce, "mono");
    }
}

TEST_F(PargesTest, PrintFontsAreFamiliesAsTheUserKnowsThem)
{
    RecParametri r;
    r.caratterestampa = "Courier New";
    store(r);
    QPointer<Parges> w = open();
    QStringList righe;
    for (int i = 0; i < w->carattereStampa->count(); ++i)
        righe << w->carattereStampa->item(i)->text();
    for (const QString& f : righe)
        EXPECT_FALSE(f.contains(" [")) << f.toStdString();  // no foundry
    EXPECT_EQ(righe.count("Courier New"), 1);
    ASSERT_NE(w->carattereStampa->currentItem(), nullptr);
    EXPECT_EQ(w->carattereStampa->currentItem()->text(), "Courier New");
    EXPECT_EQ(w->valori().caratterestampa, "Courier New");
    w->close();
}

TEST_F(PargesTest, NetworkFolderIsCheckedAndWritten)
{
    const QString comma = tmp.path() + "/a,b";
    const QString shared = tmp.path() + "/shared";
    QDir().mkpath(comma);
    QDir().mkpath(shared);
    QPointer<Parges> w = open();
    EXPECT_TRUE(w->monoutente->isChecked());
    EXPECT_FALSE(w->bottoneSfoglia->isEnabled());
    w->rete->setChecked(true);

    fake.clear();
    EXPECT_FALSE(w->ok());  // "Rete" and no folder
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Non è stato inserito il percorso di rete"});
    EXPECT_FALSE(closed(w));

    QString answer;
    w->chiediCartella = [&](const QString&, QWidget*) { return answer; };
    answer = comma;
    w->bottoneSfoglia->click();
    EXPECT_EQ(w->cartellaRete->text(), comma + "/");
    answer = "";  // dialog closed without a choice: the path stays
    w->bottoneSfoglia->click();
    EXPECT_EQ(w->cartellaRete->text(), comma + "/");
    fake.clear();
    EXPECT_FALSE(w->ok());
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Il percorso della cartella non può contenere virgole"});
    EXPECT_EQ(fake.events.back().title, "Errore");
    EXPECT_FALSE(closed(w));
    EXPECT_FALSE(leggiRr(program).letto);

    answer = shared;
    w->bottoneSfoglia->click();
    EXPECT_TRUE(w->ok());
    EXPECT_TRUE(closed(w));
    EXPECT_EQ(leggiRr(program).voce, shared + "/");
}

TEST_F(PargesTest, OkKeepsTheReminderLetterSavedMeanwhile)
{
    QPointer<Parges> w = open();
    RecParametri letter = stored();
    letter.saltorighe = 3;
    letter.testosollecito[1] = "Gentile cliente,";
    letter.testosollecito[12] = "Distinti saluti";
    store(letter);  // another workstation prints its reminder letters

    w->mostraBarraStato->setChecked(true);
    w->maxDescrizioni->clear();  // emptied: stored as 2 and shown as 2
    ASSERT_TRUE(w->ok());
    const RecParametri s = stored();
    EXPECT_EQ(s.saltorighe, 3);
    EXPECT_EQ(s.testosollecito[1], "Gentile cliente,");
    EXPECT_EQ(s.testosollecito[12], "Distinti saluti");
    EXPECT_EQ(s.mostrabarrastato, 1);
    EXPECT_EQ(s.maxdescrizioni, 2);
}

TEST_F(PargesTest, KeypadDecimalKeyTypesACommaInAnAmount)
{
    installaVirgolaTastierino();
    QPointer<Parges> w = open();
    CampoImporto* f = w->soglie[0];
    f->clear();
    for (auto [key, text, mods] : {std::tuple{Qt::Key_1, "1", Qt::KeyboardModifiers()},
                                   std::tuple{Qt::Key_2, "2", Qt::KeyboardModifiers()},
                                   std::tuple{Qt::Key_Period, ".", Qt::KeyboardModifiers(Qt::KeypadModifier)},
                                   std::tuple{Qt::Key_5, "5", Qt::KeyboardModifiers()}}) {
        QKeyEvent e(QEvent::KeyPress, key, mods, QString::fromLatin1(text));
        QApplication::sendEvent(f, &e);
    }
    EXPECT_EQ(f->text(), "12,5");
    ASSERT_TRUE(w->ok());
    EXPECT_EQ(stored().sogliabollo1, 12.5);
}

TEST_F(PargesTest, LireEditionTakesWholeNumbers)
{
    contesto().sessione.edizione = Edition::Lire;
    QPointer<Parges> w = open();
    EXPECT_EQ(w->soglie[0]->formato().decimali, 0);
    EXPECT_EQ(w->soglie[0]->formato().cifreIntere, 8);
    EXPECT_EQ(w->minimoIvaDebito->formato().cifreIntere, 6);
    EXPECT_EQ(w->fattoreCambio->formato().decimali, 2);
    w->soglie[0]->setText("150000");
    ASSERT_TRUE(w->ok());
    EXPECT_EQ(stored().sogliabollo1, 150000);
    contesto().sessione.edizione = Edition::Euro;
}

// The stamp-duty limits are labelled in the edition's home currency: five
// "Fino a ..." rows and the last "Oltre ...".
TEST_F(PargesTest, StampDutyLimitsNameTheCurrencyOfTheEdition)
{
    struct Caso {
        Edition edizione;
        const char *fino, *oltre;
    };
    for (const Caso& c : {Caso{Edition::Euro, "Fino a Euro:", "Oltre Euro:"},
                          Caso{Edition::Lire, "Fino a Lire:", "Oltre Lire:"}}) {
        contesto().sessione.edizione = c.edizione;
        QPointer<Parges> w = open();
        for (int i = 0; i < 6; ++i) {
            // The label on the limit's row, left of the field.
            auto* griglia = qobject_cast<QGridLayout*>(w->soglie[i]->parentWidget()->layout());
            ASSERT_NE(griglia, nullptr);
            int riga = -1, colonna = -1, righe = 0, colonne = 0;
            griglia->getItemPosition(griglia->indexOf(w->soglie[i]), &riga, &colonna, &righe, &colonne);
            QLayoutItem* voce = griglia->itemAtPosition(riga, colonna - 1);
            auto* etichetta = voce ? qobject_cast<QLabel*>(voce->widget()) : nullptr;
            ASSERT_NE(etichetta, nullptr) << i;
            EXPECT_EQ(etichetta->text(), QString::fromUtf8(i < 5 ? c.fino : c.oltre)) << i;
        }
        delete w;
    }
    contesto().sessione.edizione = Edition::Euro;
}

TEST_F(PargesTest, OpenedFromTheMenuItAppliesToTheMainWindowAtOnce)
{
    registraFinestreShell(program);
    FinestraPrincipale main(Edition::Euro);
    main.show();
    main.applicaParametri(1, 0, 0);
    main.esegui("m7aa");
    auto* w = qobject_cast<Parges*>(main.finestra("PARGES"));
    ASSERT_NE(w, nullptr);
    QPointer<Parges> alive = w;
    w->mostraToolbar->setChecked(false);
    w->mostraBarraStato->setChecked(true);
    w->chiediColore = [](const QColor&, QWidget*) { return QColor(0, 128, 128); };
    w->bottoneColore->click();
    w->bottoneOk->click();
    EXPECT_FALSE(main.barraStrumenti()->isVisible());
    EXPECT_TRUE(main.statusBar()->isVisible());
    EXPECT_EQ(main.sfondo(), QColor(0, 128, 128));
    EXPECT_EQ(stored().coloresfondo, 0x00808000);  // RGB(0,128,128) in the stored Windows form
    EXPECT_EQ(leggiRr(program).voce, "mono");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(main.finestra("PARGES"), nullptr);
}

TEST_F(PargesTest, ServerOfTheNetworkFolderRefusesAPasswordAndIsWritten)
{
    const QString shared = tmp.path() + "/shared/";
    QDir().mkpath(shared);
    QPointer<Parges> w = open();
    EXPECT_FALSE(w->server->isEnabled());  // single user: no server either
    w->rete->setChecked(true);
    w->chiediCartella = [&](const QString&, QWidget*) { return shared; };
    w->bottoneSfoglia->click();

    const char* refused[] = {"host=db dbname=ditta user=rossi password=segreto", "host=db dbname", "host='db"};
    for (const char* conninfo : refused) {
        SCOPED_TRACE(conninfo);
        w->server->setText(QString::fromLatin1(conninfo));
        fake.clear();
        EXPECT_FALSE(w->ok());
        ASSERT_EQ(fake.messages().size(), 1u);
        EXPECT_TRUE(fake.messages()[0].contains("password"));
        EXPECT_FALSE(closed(w));
        EXPECT_FALSE(QFile::exists(shared + "server"));
    }

    w->server->setText(" host=db dbname=ditta user=rossi ");
    EXPECT_TRUE(w->ok());
    EXPECT_TRUE(closed(w));
    EXPECT_EQ(vmxServerOf(shared), "host=db dbname=ditta user=rossi");
    QPointer<Parges> again = open();
    EXPECT_EQ(again->server->text(), "host=db dbname=ditta user=rossi");
    // A schema named by hand on the second line stays when the string changes.
    QFile f(shared + "server");
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("contabilita\n");
    f.close();
    again->server->setText("host=db2 dbname=ditta user=rossi");
    EXPECT_TRUE(again->ok());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "host=db2 dbname=ditta user=rossi\ncontabilita\n");
    f.close();
    again = open();
    // Emptied: the folder goes back to files.
    again->server->clear();
    EXPECT_TRUE(again->ok());
    EXPECT_FALSE(QFile::exists(shared + "server"));
}

// Whatever the network folder's "server" file holds, the "Rete" tab never
// shows its password; a string typed with a NUL is refused, nothing written.
TEST_F(PargesTest, TheNetworkTabNeverShowsAServerPassword)
{
    const QString shared = tmp.path() + "/shared/";
    QDir().mkpath(shared);
    ASSERT_TRUE(scriviRr(program, shared));
    const QByteArray linee[] = {
        "host=db user=rossi password=segreta",           // libpq reads it
        "host=db password='segreta",                     // an open quote
        "host=db pasword=segreta",                       // a misspelt keyword
        "host=db PASSWORD=segreta user=rossi",           // in capitals
        "host=db password = 'se greta' x",               // quoted, then unreadable
        QByteArray("host=db\0password=segreta", 24),    // after a NUL
    };
    for (const QByteArray& linea : linee) {
        SCOPED_TRACE(linea.toStdString());
        QFile f(shared + "server");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linea + "\n");
        f.close();
        fake.clear();
        QPointer<Parges> w = open();
        EXPECT_TRUE(w->rete->isChecked());
        EXPECT_FALSE(w->server->text().contains("segreta")) << w->server->text().toStdString();
        EXPECT_FALSE(w->server->text().contains("greta")) << w->server->text().toStdString();
        EXPECT_TRUE(w->server->text().contains("host")) << w->server->text().toStdString();  // what can be shown stays
        for (const QString& m : fake.messages())
            EXPECT_FALSE(m.contains("greta")) << m.toStdString();
        w->close();
        closed(w);
    }

    // Typed with a NUL before the password: refused before anything is written.
    QFile::remove(shared + "server");
    QPointer<Parges> w = open();
    w->server->setText(QStringLiteral("host=db user=rossi") + QChar(0) + QStringLiteral("password=segreta"));
    fake.clear();
    EXPECT_FALSE(w->ok());
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0], "La stringa di connessione contiene caratteri non validi");
    EXPECT_FALSE(QFile::exists(shared + "server"));
    EXPECT_FALSE(closed(w));
}

TEST_F(PargesTest, ProvaOnAServerThatIsNotThereSaysWhyAndDoesNotHang)
{
    QPointer<Parges> w = open();
    w->rete->setChecked(true);
    const char* bad[] = {"host=127.0.0.1 port=1 dbname=ditta user=rossi", "host=db dbname", "nonsense"};
    for (const char* conninfo : bad) {
        SCOPED_TRACE(conninfo);
        w->server->setText(QString::fromLatin1(conninfo));
        w->rispostaServer->clear();
        fake.clear();
        QElapsedTimer t;
        t.start();
        w->bottoneProva->click();
        EXPECT_LT(t.elapsed(), 15000);
        ASSERT_EQ(fake.messages().size(), 1u);
        EXPECT_EQ(fake.events.back().icon, Icon::Exclamation);
        EXPECT_FALSE(fake.messages()[0].isEmpty());
        EXPECT_EQ(w->rispostaServer->text(), fake.messages()[0]);
    }
    fake.clear();
    w->server->clear();
    w->bottoneProva->click();
    EXPECT_EQ(fake.messages(), std::vector<QString>{"Non è stato inserito il server"});
}

// Run by ctest with its throw-away server (LUMERA_TEST_SERVER names the file
// holding the connection string).
TEST_F(PargesTest, ProvaOnTheTestServerSaysItsVersion)
{
    if (!enginetest::onServer())
        GTEST_SKIP() << "run with the test server by ctest (server.shell_forms)";
    const QString conninfo = QString::fromUtf8(enginetest::testServerConninfo());
    ASSERT_FALSE(conninfo.isEmpty());
    QPointer<Parges> w = open();
    w->rete->setChecked(true);
    w->server->setText(conninfo);
    fake.clear();
    w->bottoneProva->click();
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.events.back().icon, Icon::Information);
    EXPECT_TRUE(fake.messages()[0].startsWith("PostgreSQL")) << fake.messages()[0].toStdString();
}
