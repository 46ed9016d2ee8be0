#include "company/company_fixture.h"

#include "company/forms/apanno.h"
#include "company/forms/apriaz.h"
#include "company/forms/datiazienda.h"
#include "company/forms/scelta.h"
#include "company/choice.h"
#include "company/install.h"
#include "company/newcompany.h"
#include "company/newyear.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>

namespace lumera::test {
namespace {

class Finestre : public CartellaDati {
protected:
    void SetUp() override
    {
        CartellaDati::SetUp();
        contesto().sessione.edizione = Edition::Euro;
    }
    void TearDown() override
    {
        contesto().sessione.edizione = Edition::Euro;
        CartellaDati::TearDown();
    }
    // Two companies; "Esempio S.r.l." has 2001 and 2002, with three warehouses in 2002.
    void dueAziende()
    {
        registro({{"AB", inUso("Esempio S.r.l.")}, {"AC", inUso("Altra S.p.A.")}});
        ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2001"), 0);
        ASSERT_EQ(nuovoAnno(cartella, "AB", "2001", "2002").esito, EsitoNuovoAnno::Creato);
        ASSERT_EQ(creaArchiviAzienda(cartella, "AC", "2002"), 0);
        RecProgressivi m;
        m.numero = 3;
        ASSERT_EQ(scrivi(nome("pr", "2002", "AB"), "magaz", m), 0);
        dataz = 0;
        ASSERT_EQ(VmxOpen(nome("dataz"), 0, 3, dataz, {}), 0);
        contesto().archivi.archivio[kArchivioAzienda] = dataz;
    }
    void www(const QByteArray& nome)
    {
        QFile f(cartella + "www");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nome + "\r\n");
    }
    static void attiva(QWidget& w)
    {
        w.show();
        w.activateWindow();
        QElapsedTimer t;
        t.start();
        while (!w.isActiveWindow() && t.elapsed() < 2000)
            QApplication::processEvents();
        ASSERT_TRUE(w.isActiveWindow());
    }
    static void tasto(QWidget* w, int key, const QString& testo = {})
    {
        QKeyEvent giu(QEvent::KeyPress, key, Qt::NoModifier, testo);
        QApplication::sendEvent(w, &giu);
        QKeyEvent su(QEvent::KeyRelease, key, Qt::NoModifier, testo);
        QApplication::sendEvent(w, &su);
    }
    static void digita(QWidget* w, const QString& testo)
    {
        for (QChar c : testo)
            tasto(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }
    VmxHandle dataz = 0;
};

TEST_F(Finestre, NuovaAziendaCampoAnno)
{
    registro();
    Apriaz dlg;
    EXPECT_EQ(dlg.windowTitle(), "Apertura archivi nuova azienda");
    EXPECT_EQ(dlg.anno()->text(), "2002") << "the year of today";
    EXPECT_EQ(dlg.ragioneSociale()->maxLength(), 40);
    EXPECT_EQ(dlg.partitaIva()->maxLength(), 16);
    attiva(dlg);

    dlg.anno()->clear();
    dlg.anno()->setFocus();
    digita(dlg.anno(), "2a0-0.3");
    EXPECT_EQ(dlg.anno()->text(), "2003") << "digits only";
    EXPECT_EQ(ui.beeps(), 3) << "one beep per refused key";

    // Leaving the field outside 1990..2099 beeps and brings the focus back.
    const struct { const char* anno; bool rifiutato; } casi[] = {
        {"1989", true}, {"2100", true}, {"1990", false}, {"2031", false}, {"2099", false}, {"", false}, {"0", false},
    };
    for (const auto& c : casi) {
        ui.clear();
        dlg.anno()->setText(QString::fromLatin1(c.anno));
        dlg.anno()->setFocus();
        QApplication::processEvents();
        dlg.ragioneSociale()->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(ui.beeps(), c.rifiutato ? 1 : 0) << c.anno;
        EXPECT_EQ(QApplication::focusWidget() == dlg.anno(), c.rifiutato) << c.anno;
    }

    // OK with a year past 2099: a beep and the focus on the year, nothing created.
    ui.clear();
    dlg.anno()->setText("2100");
    dlg.ok()->click();
    QApplication::processEvents();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(QApplication::focusWidget(), dlg.anno());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(vmxExists(nome("ct", "2100", "AB")));

    // OK: an empty name is refused with the focus on the name; then it creates.
    ui.clear();
    dlg.anno()->setText("2002");
    dlg.ok()->click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "La ragione sociale non è stata inserita");
    EXPECT_TRUE(dlg.isVisible()) << "stays open with what was typed";
    EXPECT_EQ(dlg.anno()->text(), "2002");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dlg.ragioneSociale());

    dlg.ragioneSociale()->setText("Nuova S.p.A.");
    dlg.ok()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.codiceCreato(), "AB");
    EXPECT_TRUE(vmxExists(nome("ct", "2002", "AB")));
}

TEST_F(Finestre, NuovoAnnoEtichettaEConversione)
{
    contesto().sessione.codiceazienda = "AB";
    contesto().sessione.annolavoro = "2002";
    {
        Apanno euro;
        EXPECT_EQ(euro.windowTitle(), "Apertura archivi nuovo anno");
        EXPECT_EQ(euro.etichetta()->text(), "Nuovo anno contabile 2003");
        EXPECT_EQ(euro.convertiInEuro(), nullptr) << "the Euro edition has no conversion box";
    }

    registro({{"AB", inUso("Esempio S.r.l.")}});
    ASSERT_EQ(creaArchiviAzienda(cartella, "AB", "2002"), 0);
    contesto().sessione.edizione = Edition::Lire;
    Apanno lire;
    ASSERT_NE(lire.convertiInEuro(), nullptr);
    EXPECT_EQ(lire.convertiInEuro()->text(), "Converti in Euro");
    lire.convertiInEuro()->setChecked(true);
    lire.show();
    ui.answers.push_back(Answer::No);
    lire.ok()->click();
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].kind, UiEvent::Question);
    EXPECT_EQ(ui.events[0].title, "Attenzione");
    EXPECT_FALSE(vmxExists(nome("ct", "2003", "AB"))) << "No creates nothing";
    EXPECT_TRUE(lire.isVisible()) << "and the window stays open";
    EXPECT_TRUE(lire.convertiInEuro()->isChecked());

    ui.clear();
    ui.answers.push_back(Answer::Yes);
    lire.ok()->click();
    EXPECT_EQ(lire.result(), QDialog::Accepted);
    EXPECT_TRUE(vmxExists(nome("ct", "2003", "AB")));

    // The year exists: the message comes before any question.
    ui.clear();
    Apanno ancora;
    ancora.convertiInEuro()->setChecked(true);
    ancora.ok()->click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "Archivi già aperti");
    for (const auto& e : ui.events)
        EXPECT_NE(e.kind, UiEvent::Question);
}

// A year past 2030 all the way: the first install made in 2045, a new
// company of 2045 through its window, and the choice offering and taking it.
TEST_F(Finestre, UnAnnoOltreIl2030DallaPrimaInstallazioneAllaScelta)
{
    contesto().sessione.dataoggi = QStringLiteral("15/03/2045");
    QString errore;
    ASSERT_EQ(installaCartella(cartella, annoDiOggi(contesto().sessione.dataoggi), &errore), 0) << errore.toStdString();
    for (const char* az : {"AB", "AC"})
        EXPECT_TRUE(vmxExists(nome("pc", "2045", az))) << az;
    EXPECT_EQ(anniAzienda(cartella, "AB"), QStringList{"2045"});

    Apriaz nuova;
    EXPECT_EQ(nuova.anno()->text(), "2045");
    attiva(nuova);
    nuova.anno()->setFocus();
    QApplication::processEvents();
    nuova.ragioneSociale()->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_EQ(QApplication::focusWidget(), nuova.ragioneSociale());
    nuova.ragioneSociale()->setText("Nuova 2045 S.r.l.");
    nuova.ok()->click();
    ASSERT_EQ(nuova.result(), QDialog::Accepted);
    const QString codice = nuova.codiceCreato();
    for (const char* a : {"ct", "pc", "mc", "pr"})
        EXPECT_TRUE(vmxExists(nome(a, "2045", codice))) << a;
    EXPECT_EQ(anniAzienda(cartella, codice), QStringList{"2045"});

    www("Nuova 2045 S.r.l.");
    ASSERT_EQ(VmxOpen(nome("dataz"), 0, 3, dataz, {}), 0);
    contesto().archivi.archivio[kArchivioAzienda] = dataz;
    Scelta dlg(dataz);
    EXPECT_EQ(dlg.aziende()->currentText(), "Nuova 2045 S.r.l.");
    ASSERT_EQ(dlg.anni()->count(), 1);
    EXPECT_EQ(dlg.anni()->currentText(), "2045");
    dlg.ok()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.scelta().codice, codice);
    EXPECT_EQ(contesto().sessione.annolavoro, "2045");
    EXPECT_NE(contesto().archivi.archivio[kArchivioPc], 0);
}

TEST_F(Finestre, SceltaPreselezioneAnnoEMagazzini)
{
    dueAziende();
    www("Esempio S.r.l.");
    Scelta dlg(dataz);
    EXPECT_EQ(dlg.windowTitle(), "Scelte iniziali");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(dlg.aziende()->count(), 2);
    EXPECT_EQ(dlg.aziende()->itemText(0), "Altra S.p.A.") << "name order";
    EXPECT_EQ(dlg.aziende()->currentText(), "Esempio S.r.l.");
    EXPECT_EQ(dlg.anni()->count(), 2);
    EXPECT_EQ(dlg.anni()->currentText(), "2002") << "the calendar year";
    EXPECT_EQ(dlg.magazzini()->count(), 3);
    EXPECT_EQ(dlg.magazzini()->currentText(), "01");

    // The user picks another year and warehouse; leaving the company list
    // does not undo the choice.
    attiva(dlg);
    dlg.anni()->setCurrentIndex(dlg.anni()->findText("2001"));
    emit dlg.anni()->activated(dlg.anni()->currentIndex());
    EXPECT_EQ(dlg.magazzini()->count(), 1) << "2001 has one warehouse";
    dlg.aziende()->setFocus();
    QApplication::processEvents();
    dlg.ok()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dlg.anni()->currentText(), "2001");

    dlg.ok()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.scelta().codice, "AB");
    EXPECT_EQ(dlg.scelta().anno, "2001");
    EXPECT_EQ(contesto().sessione.annolavoro, "2001");
    EXPECT_EQ(contesto().sessione.codicemagazzino, "01");
    EXPECT_NE(contesto().archivi.archivio[kArchivioPc], 0);
    EXPECT_NE(contesto().archivi.archivio[kArchivioCt], 0);
    EXPECT_NE(contesto().archivi.archivio[kArchivioPr], 0);
}

TEST_F(Finestre, SceltaSenzaWwwEChiusura)
{
    dueAziende();
    {
        Scelta dlg(dataz);
        ASSERT_EQ(ui.messages().size(), 1u) << "one warning";
        EXPECT_EQ(ui.messages()[0], "Non è stato trovato il file www");
        EXPECT_EQ(dlg.aziende()->currentIndex(), -1);
        EXPECT_EQ(dlg.magazzini()->currentText(), "01");
        // No company or year: OK does nothing.
        dlg.show();
        dlg.ok()->click();
        EXPECT_TRUE(dlg.isVisible());
        // Esc does nothing; the close box ends the choice with Rejected.
        tasto(&dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible());
        dlg.close();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    // "www" naming a company no longer in the registry: no preselection, no message.
    ui.clear();
    www("Sparita S.r.l.");
    Scelta dlg(dataz);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(dlg.aziende()->currentIndex(), -1);
    // A company with a year other than today's: nothing selected until chosen.
    dlg.aziende()->setCurrentIndex(dlg.aziende()->findText("Altra S.p.A."));
    emit dlg.aziende()->activated(dlg.aziende()->currentIndex());
    EXPECT_EQ(dlg.anni()->count(), 1);
    EXPECT_EQ(dlg.anni()->currentText(), "2002");
}

TEST_F(Finestre, DatiAziendaForm)
{
    dueAziende();
    contesto().sessione.codiceazienda = "AB";
    contesto().sessione.ragionesocialeInUso = "Esempio S.r.l.";
    auto* dlg = new Regdati(dataz);
    QPointer<Regdati> vivo(dlg);
    QStringList nome;
    QObject::connect(dlg, &Regdati::ragioneSocialeCambiata, [&nome](const QString& n) { nome << n; });
    EXPECT_EQ(dlg->windowTitle(), "Variazione dati aziendali");
    EXPECT_EQ(dlg->ragioneSociale()->text(), "Esempio S.r.l.");
    dlg->show();

    dlg->ragioneSociale()->setText("Altra S.p.A.");
    dlg->ok()->click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "Ragione sociale già registrata");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(nome.count(), 0);
    EXPECT_EQ(contesto().sessione.ragionesocialeInUso, "Esempio S.r.l.");

    dlg->ragioneSociale()->setText("Esempio Nuova S.r.l.");
    dlg->ok()->click();
    ASSERT_EQ(nome.count(), 1);
    EXPECT_EQ(nome.at(0), "Esempio Nuova S.r.l.");
    EXPECT_EQ(contesto().sessione.ragionesocialeInUso, "Esempio Nuova S.r.l.");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull()) << "the form closes after saving";
}

}  // namespace
}  // namespace lumera::test
