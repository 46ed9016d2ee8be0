#include "duedates/forms/ricevute.h"

#include "core/archives.h"
#include "core/engine/testhooks.h"
#include "core/forms/campi.h"
#include "core/keys.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace bookstest {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }

class FinestreRicevute : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"modrb", "dataz"});
        apriarchivio(QStringLiteral("dataz"));
        RecAzienda azienda;
        azienda.ragionesociale = QStringLiteral("Acme Srl");
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioAzienda], QStringLiteral("AB"), azienda, VmxWrite), VmxOk);
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
    }
    void TearDown() override
    {
        testhooks::setHook({});
        installaUscitaStampa(nullptr);
        chiudiarchivio(QStringLiteral("dataz"));
        Books::TearDown();
    }
    // One receipt of 1.234,50 for customer 00051, due on 1 April.
    void ricevutaDiRossi(const QString& numerodocumento)
    {
        RecScadClientiRb v;
        v.numerodocumento = numerodocumento;
        v.datadocumento = QStringLiteral("20050110");
        v.cliente = QStringLiteral("00051");
        v.importo = 1234.5;
        v.datascadenza = QStringLiteral("20050401");
        put(QStringLiteral("st"), chiaveNumerata(1), v);
    }
    std::vector<std::pair<QString, RecModuloRb>> salvato() { return all<RecModuloRb>(QStringLiteral("modrb")); }

    test::UscitaProva uscita;
};

struct Editor {
    std::unique_ptr<QWidget> w;
    CampoNumerico *cm = nullptr, *righe = nullptr;
    QSpinBox* scelta = nullptr;
    QLineEdit* riga = nullptr;
    QListWidget* codici = nullptr;
    QPushButton* registra = nullptr;

    explicit Editor(QWidget* finestra) : w(finestra)
    {
        if (!w)
            return;
        cm = w->findChild<CampoNumerico*>(QStringLiteral("text1"));
        righe = w->findChild<CampoNumerico*>(QStringLiteral("text2"));
        scelta = w->findChild<QSpinBox*>(QStringLiteral("CSSpin1"));
        riga = w->findChild<QLineEdit*>(QStringLiteral("text3"));
        codici = w->findChild<QListWidget*>(QStringLiteral("List1"));
        registra = w->findChild<QPushButton*>(QStringLiteral("Command1"));
        w->show();
    }
    bool completo() const { return cm && righe && scelta && riga && codici && registra; }
    void doppioClic(const QString& codice)
    {
        for (int i = 0; i < codici->count(); ++i)
            if (codici->item(i)->text().mid(46, 4) == codice)
                emit codici->itemDoubleClicked(codici->item(i));
    }
};

TEST_F(FinestreRicevute, TheEditorKeepsEveryLineUntilRegistraAndSavesThemAll)
{
    Editor e(FinestraModuloRicevuta::crea(nullptr));
    ASSERT_TRUE(e.completo());
    // Never saved: blank lines and no lines to print.
    EXPECT_EQ(e.righe->text(), QStringLiteral("0"));
    EXPECT_EQ(e.riga->text(), QStringLiteral(" "));
    EXPECT_EQ(e.codici->count(), 21);
    EXPECT_EQ(e.codici->item(7)->text(), QStringLiteral("Cap") + b(43) + QStringLiteral("[08] (05)"));

    e.doppioClic(QStringLiteral("[12]"));
    EXPECT_EQ(e.riga->text(), QStringLiteral(" [12]") + b(66));

    e.righe->setText(QStringLiteral("12"));
    emit e.righe->editingFinished();
    EXPECT_EQ(e.scelta->minimum(), 1);
    EXPECT_EQ(e.scelta->maximum(), 12);

    e.scelta->setValue(2);
    EXPECT_EQ(e.riga->text(), QStringLiteral(" "));
    e.riga->setText(QStringLiteral("Riga due"));
    e.doppioClic(QStringLiteral("[01]"));
    e.scelta->setValue(12);
    e.riga->clear();  // cleared: saved as one blank
    e.scelta->setValue(1);
    EXPECT_EQ(e.riga->text(), QStringLiteral(" [12]") + b(66));
    e.scelta->setValue(2);
    EXPECT_EQ(e.riga->text(), QStringLiteral("Riga due[01]") + b(36));

    // "Lunghezza cm.:" 0: a beep, nothing written.
    e.registra->click();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(salvato().empty());
    EXPECT_TRUE(e.w->isVisible());

    e.cm->setText(QStringLiteral("12"));
    e.registra->click();
    EXPECT_FALSE(e.w->isVisible());
    const auto r = salvato();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].second.lunghezzacm, 12);
    EXPECT_EQ(r[0].second.numerorighe, 12);
    EXPECT_EQ(r[0].second.righe[1], QStringLiteral(" [12]") + b(66));
    EXPECT_EQ(r[0].second.righe[2], QStringLiteral("Riga due[01]") + b(36));
    EXPECT_EQ(r[0].second.righe[12], QStringLiteral(" "));
    EXPECT_EQ(r[0].second.righe[50], QStringLiteral(" "));

    // The next opening starts from the archive.
    Editor di_nuovo(FinestraModuloRicevuta::crea(nullptr));
    ASSERT_TRUE(di_nuovo.completo());
    EXPECT_EQ(di_nuovo.righe->text(), QStringLiteral("12"));
    EXPECT_EQ(di_nuovo.scelta->maximum(), 12);
    di_nuovo.scelta->setValue(2);
    EXPECT_EQ(di_nuovo.riga->text(), QStringLiteral("Riga due[01]") + b(36));
}

TEST_F(FinestreRicevute, MoreThanFiftyLinesBeepOnLeavingAndAtRegistra)
{
    Editor e(FinestraModuloRicevuta::crea(nullptr));
    ASSERT_TRUE(e.completo());
    e.cm->setText(QStringLiteral("12"));
    e.righe->setText(QStringLiteral("51"));
    emit e.righe->editingFinished();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(e.scelta->maximum(), 50);
    e.registra->click();
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_TRUE(salvato().empty());
    EXPECT_TRUE(e.w->isVisible());
}

TEST_F(FinestreRicevute, AFailedWriteKeepsTheEditorOpenWithItsEdits)
{
    Editor e(FinestraModuloRicevuta::crea(nullptr));
    ASSERT_TRUE(e.completo());
    e.cm->setText(QStringLiteral("12"));
    e.righe->setText(QStringLiteral("3"));
    e.riga->setText(QStringLiteral("Da non perdere"));
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? 14 : 0; });
    e.registra->click();
    testhooks::setHook({});
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_TRUE(e.w->isVisible());
    EXPECT_EQ(e.riga->text(), QStringLiteral("Da non perdere"));
    EXPECT_TRUE(salvato().empty());
    e.registra->click();
    EXPECT_FALSE(e.w->isVisible());
    ASSERT_EQ(salvato().size(), 1u);
    EXPECT_EQ(salvato()[0].second.righe[1], QStringLiteral("Da non perdere"));
}

TEST_F(FinestreRicevute, AFailedReadAtLoadIsReportedAndTheEditorDoesNotOpen)
{
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? 13 : 0; });
    QWidget* w = FinestraModuloRicevuta::crea(nullptr);
    testhooks::setHook({});
    EXPECT_EQ(w, nullptr);
    delete w;
    EXPECT_FALSE(fake->messages().empty());
}

TEST_F(FinestreRicevute, ThePrintFormTakesASeriesDigitAndPrintsTheRange)
{
    ModuloRicevuta m;
    m.lunghezzacm = 12;
    m.numerorighe = 2;
    m.righe[1] = QStringLiteral("[05]") + b(26) + QStringLiteral("[11]") + b(10);
    m.righe[2] = QStringLiteral("[16]    [01]");
    ASSERT_EQ(registramodulo(m), 0);
    standardChart();
    ricevutaDiRossi(QStringLiteral("200007"));

    FinestraStampaRicevute w;
    w.show();
    auto* serie = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* dal = w.findChild<CampoNumerico*>(QStringLiteral("text2"));
    auto* al = w.findChild<CampoNumerico*>(QStringLiteral("text3"));
    auto* emissione = w.findChild<QLineEdit*>(QStringLiteral("text4"));
    auto* ok = w.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_TRUE(serie && dal && al && emissione && ok);
    EXPECT_EQ(serie->text(), QStringLiteral("1"));
    EXPECT_EQ(emissione->text(), QStringLiteral("15/03/2005"));
    EXPECT_EQ(emissione->maxLength(), 10);

    serie->selectAll();
    QTest::keyClick(serie, Qt::Key_A);
    EXPECT_EQ(serie->text(), QStringLiteral("1"));
    EXPECT_EQ(fake->beeps(), 1);
    QTest::keyClick(serie, Qt::Key_0);
    EXPECT_EQ(fake->beeps(), 2);
    QTest::keyClick(serie, Qt::Key_2);
    EXPECT_EQ(serie->text(), QStringLiteral("2"));

    dal->setText(QStringLiteral("5"));
    al->setText(QStringLiteral("3"));
    ok->click();
    EXPECT_EQ(fake->beeps(), 3);
    EXPECT_TRUE(uscita.stampati.empty());

    al->setText(QStringLiteral("9"));
    fake->answers = {Answer::No};
    ok->click();
    ASSERT_EQ(uscita.stampati.size(), 1u);
    EXPECT_EQ(uscita.righeStampate(),
              (QStringList{QStringLiteral("Rossi") + b(25) + QStringLiteral("      1.234,50"),
                           QStringLiteral("15/03/2005Acme Srl") + b(32)}));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FinestreRicevute, TheBankFileFormWritesTheChosenFileAndClosesAfterTheList)
{
    RecAzienda azienda;
    azienda.ragionesociale = QStringLiteral("Acme Srl");
    azienda.partitaiva = QStringLiteral("09876543210");
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioAzienda], QStringLiteral("AB"), azienda, VmxWrite), VmxOk);
    standardChart();
    RecPianoConti rossi = account(QStringLiteral("00051"));
    rossi.partitaiva = QStringLiteral("01234567897");
    rossi.indirizzo = QStringLiteral("Via Verdi 2");
    rossi.citta = QStringLiteral("Milano");
    rossi.cap = QStringLiteral("20100");
    rossi.abi = QStringLiteral("3069");
    rossi.cab = QStringLiteral("1600");
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QStringLiteral("00051"), rossi, VmxWrite), VmxOk);
    ricevutaDiRossi(QStringLiteral("100007"));

    FinestraRiba w;
    w.show();
    const QString percorso = dir.filePath(QStringLiteral("riba"));
    int scelte = 0;
    w.impostaSceltaPercorso([&] { ++scelte; return percorso; });
    auto casella = [&](const char* nome) { return w.findChild<QLineEdit*>(QString::fromLatin1(nome)); };
    auto* continuo = w.findChild<QRadioButton*>(QStringLiteral("Option1"));
    auto* aCapo = w.findChild<QRadioButton*>(QStringLiteral("Option2"));
    auto* ok = w.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_TRUE(continuo && aCapo && ok && casella("text7"));
    EXPECT_TRUE(continuo->isChecked());
    EXPECT_EQ(casella("Text1")->text(), QStringLiteral("1"));
    casella("text2")->setText(QStringLiteral("1"));
    casella("text3")->setText(QStringLiteral("99"));
    casella("text4")->setText(QStringLiteral("123"));
    casella("text5")->setText(QStringLiteral("3069"));
    casella("text6")->setText(QStringLiteral("1600"));
    casella("text7")->setText(QStringLiteral("K1"));

    ok->click();
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(fake->messages(), std::vector<QString>{QStringLiteral("Il codice SIA deve avere 5 lettere o cifre")});
    EXPECT_FALSE(QFile::exists(percorso));

    casella("text4")->setText(QStringLiteral("AB12C"));
    aCapo->setChecked(true);
    fake->answers = {Answer::No};
    ok->click();
    EXPECT_EQ(scelte, 1);
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 9 * 122);
    f.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(uscita.stampati.empty());

    fake->answers = {Answer::Yes};
    ok->click();
    EXPECT_EQ(uscita.stampati.size(), 1u);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace bookstest
