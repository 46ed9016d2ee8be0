#include "ledger/chart_fixture.h"

#include "company/workarchive.h"
#include "core/forms/campi.h"
#include "parties/forms/aprischeda.h"
#include "parties/forms/registration.h"
#include "parties/forms/scheda.h"
#include "shell/forms/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using namespace lumera;
using charttest::NuovoPiano;

class FinestreSchede : public NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        const Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QStringLiteral("cpag"), c.sessione.annolavoro,
                               c.sessione.codiceazienda, 0),
                  VmxOk);
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(c.sessione.cartelladati + QStringLiteral("cpag"), 0, 3, h, passwordArchivi()), VmxOk);
        int n = 0;
        for (const char* d : {"Rimessa diretta", "RB 60 gg"}) {
            RecCodiciPag r;
            r.descrizione = QLatin1String(d);
            EXPECT_EQ(VmxPut(h, chiaveCondizionePagamento(++n), r, VmxWrite), VmxOk);
        }
        VmxClose(h);
    }

    template <class W = QLineEdit>
    static W* campo(QWidget* f, const char* nome)
    {
        W* w = f->findChild<W*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void scrivi(QWidget* f, const char* nome, const QString& testo) { campo(f, nome)->setText(testo); }
    static void lascia(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    static void lascia(QWidget* f, const char* nome) { lascia(campo<QWidget>(f, nome)); }
    static void scegli(QWidget* f, const char* lista, const QString& riga)
    {
        auto* l = campo<QListWidget>(f, lista);
        const auto trovate = l->findItems(riga, Qt::MatchExactly);
        ASSERT_FALSE(trovate.isEmpty()) << qPrintable(riga);
        l->setCurrentItem(trovate.first());
    }
    static QString scelta(QWidget* f, const char* lista)
    {
        auto* l = campo<QListWidget>(f, lista);
        return l->currentItem() && l->currentItem()->isSelected() ? l->currentItem()->text() : QString();
    }
    static void registra(QWidget* f) { campo<QPushButton>(f, "Command1")->click(); }

    // The entry registered under the name, straight from "pc".
    RecPianoConti perNome(const QString& nome)
    {
        const RicercaConto r = cercaConto(nome);
        EXPECT_TRUE(r.trovata()) << qPrintable(nome);
        return r.voce;
    }
};

TEST_F(FinestreSchede, ACustomerRegisteredFromTheCard)
{
    FinestraScheda f(Genere::Cliente, false);
    EXPECT_EQ(f.windowTitle(), u"Registrazione cliente");
    EXPECT_EQ(campo<QListWidget>(&f, "List1")->count(), 2);
    EXPECT_EQ(campo<QComboBox>(&f, "Combo1")->currentText(), u"0");
    EXPECT_EQ(campo<QComboBox>(&f, "Combo2")->currentText(), u"0");

    scrivi(&f, "text1", QStringLiteral("Rossi"));
    scrivi(&f, "text6", QStringLiteral("mi"));
    lascia(&f, "text6");
    scrivi(&f, "text9", QStringLiteral("rssmra85t10a562s"));
    lascia(&f, "text9");
    scegli(&f, "List1", QStringLiteral("RB 60 gg"));
    campo<QComboBox>(&f, "Combo2")->setCurrentText(QStringLiteral("1.5"));
    scrivi(&f, "sconto1", QStringLiteral("-05"));
    campo<QRadioButton>(&f, "Option2")->setChecked(true);
    campo<QSpinBox>(&f, "Spin")->setValue(3);
    EXPECT_EQ(campo<QLabel>(&f, "Label30")->text(), u"3");
    scrivi(&f, "text21", QStringLiteral("Deposito"));
    registra(&f);

    const RecPianoConti v = perNome(QStringLiteral("Rossi"));
    EXPECT_EQ(v.tipo, u"c");
    EXPECT_EQ(v.provincia, u"MI");
    EXPECT_EQ(v.codicefiscale, u"RSSMRA85T10A562S");
    EXPECT_EQ(v.condizionepagamento, u"RB 60 gg");
    EXPECT_DOUBLE_EQ(v.scontocassa, 1.5);
    EXPECT_EQ(v.sconto1, -5);
    EXPECT_EQ(v.tipoprovvigione1, 1);
    EXPECT_EQ(v.destinazionenome[3], u"Deposito");
    EXPECT_EQ(v.destinazionenome[1], u"");
    EXPECT_EQ(contesto().consegne.contodaaprire, u"Rossi");

    // Emptied for the next one, but for the commission modes.
    EXPECT_EQ(campo(&f, "text1")->text(), u"");
    EXPECT_EQ(scelta(&f, "List1"), u"");
    EXPECT_EQ(campo<QComboBox>(&f, "Combo2")->currentText(), u"0");
    EXPECT_EQ(campo<QLabel>(&f, "Label30")->text(), u"1");
    EXPECT_TRUE(campo<QRadioButton>(&f, "Option2")->isChecked());
}

// A tax id that fails its check: the question; No keeps the card as typed,
// Yes stores it. A box of the wrong shape is refused before any question.
TEST_F(FinestreSchede, AnInvalidTaxIdIsStoredOnlyWhenTheUserSaysSo)
{
    FinestraScheda f(Genere::Cliente, false);
    scrivi(&f, "text1", QStringLiteral("Estero"));
    scrivi(&f, "text4", QStringLiteral("201"));
    scrivi(&f, "text7", QStringLiteral("12345678900"));
    registra(&f);
    EXPECT_EQ(fake->lastMessage(), u"Il CAP deve avere 5 cifre");
    EXPECT_FALSE(cercaConto(QStringLiteral("Estero")).trovata());

    scrivi(&f, "text4", QStringLiteral("20100"));
    fake->clear();
    fake->answers = {Answer::No};
    registra(&f);
    ASSERT_EQ(fake->events.size(), 1u);
    const test::UiEvent& d = fake->events[0];
    EXPECT_EQ(d.kind, test::UiEvent::Question);
    EXPECT_EQ(d.text, u"Il codice fiscale (la partita iva) non è valido: registrarlo comunque?");
    EXPECT_EQ(d.title, u"Attenzione");
    EXPECT_EQ(d.buttons, Buttons::YesNo);
    EXPECT_EQ(d.defaultAnswer, Answer::No);
    EXPECT_EQ(d.icon, Icon::Exclamation);
    EXPECT_FALSE(cercaConto(QStringLiteral("Estero")).trovata());
    EXPECT_EQ(campo(&f, "text1")->text(), u"Estero");
    EXPECT_EQ(campo(&f, "text7")->text(), u"12345678900");

    fake->answers = {Answer::Yes};
    registra(&f);
    const RecPianoConti v = perNome(QStringLiteral("Estero"));
    EXPECT_EQ(v.partitaiva, u"12345678900");
    EXPECT_EQ(v.cap, u"20100");
    EXPECT_EQ(campo(&f, "text1")->text(), u"");
}

TEST_F(FinestreSchede, AnEmptyNameShowsTheFirstTabAndWritesNothing)
{
    FinestraScheda f(Genere::Cliente, false);
    auto* tab = campo<QTabWidget>(&f, "SSTab1");
    tab->setCurrentIndex(3);
    registra(&f);
    EXPECT_TRUE(mostrato(QStringLiteral("Non è stata inserita la ragione sociale")));
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(contatoreConti(), 50);
}

TEST_F(FinestreSchede, LeavingTheBoxesChecksNameVatNumberAndDate)
{
    FinestraScheda f(Genere::Cliente, false);
    scrivi(&f, "text1", voce(QStringLiteral("00001")).descrizione);
    lascia(&f, "text1");
    EXPECT_TRUE(mostrato(QStringLiteral("Già registrato")));

    fake->clear();
    auto* data = campo<CampoData>(&f, "datauf");
    data->setText(QStringLiteral("31/04/2024"));
    lascia(data);
    EXPECT_TRUE(mostrato(QStringLiteral("La data inserita non è valida")));
    fake->clear();
    data->setText(QString());
    lascia(data);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(FinestreSchede, ExemptAndSuspendedExcludeEachOther)
{
    FinestraScheda f(Genere::Cliente, false);
    auto* esente = campo<QCheckBox>(&f, "Check2");
    auto* sospensione = campo<QCheckBox>(&f, "Check3");
    auto* codice = campo<QComboBox>(&f, "Combo3");
    esente->setChecked(true);
    EXPECT_TRUE(codice->isEnabled());
    sospensione->setChecked(true);
    EXPECT_FALSE(esente->isChecked());
    EXPECT_FALSE(codice->isEnabled());
    esente->setChecked(true);
    EXPECT_FALSE(sospensione->isChecked());
}

TEST_F(FinestreSchede, TheSupplierWindowRegistersSuppliersOrAgentsAsTyped)
{
    contesto().consegne.modoagenti = 1;
    {
        FinestraScheda f(Genere::Fornitore, false);
        EXPECT_EQ(f.windowTitle(), u"Registrazione scheda agente");
        scrivi(&f, "text1", QStringLiteral("Agente Blu"));
        scrivi(&f, "text6", QStringLiteral("mi"));
        lascia(&f, "text6");
        scegli(&f, "List1", QStringLiteral("Rimessa diretta"));
        registra(&f);
        const RecPianoConti v = perNome(QStringLiteral("Agente Blu"));
        EXPECT_EQ(v.tipo, u"ag");
        EXPECT_EQ(v.provincia, u"mi");
        EXPECT_EQ(v.codiva, u"0");
        // The payment choice stays for the next one.
        EXPECT_EQ(scelta(&f, "List1"), u"Rimessa diretta");
        f.close();
    }
    EXPECT_EQ(contesto().consegne.modoagenti, 0);
    FinestraScheda f(Genere::Fornitore, false);
    EXPECT_EQ(f.windowTitle(), u"Registrazione scheda fornitore");
}

TEST_F(FinestreSchede, TheCustomerChangeLoadsOnTheNameHandedOver)
{
    RecPianoConti a = scriviVoce(QStringLiteral("00060"), QStringLiteral("c"), QStringLiteral("Alfa"),
                                 QStringLiteral("00001"), QStringLiteral("00005"));
    a.condizionepagamento = QStringLiteral("Rimessa diretta");
    a.addebitobollo = 1;
    a.destinazionenome[1] = QStringLiteral("Dest A");
    a.partitaiva = QStringLiteral("123");
    ASSERT_EQ(VmxPut(pc(), QStringLiteral("00060"), a, VmxWrite), VmxOk);
    scriviVoce(QStringLiteral("00061"), QStringLiteral("c"), QStringLiteral("Beta"), QStringLiteral("00001"),
               QStringLiteral("00005"));

    contesto().consegne.contodaaprire = QStringLiteral("Alfa");
    FinestraScheda f(Genere::Cliente, true);
    auto* nome = campo(&f, "text17");
    auto* tab = campo<QTabWidget>(&f, "SSTab1");
    EXPECT_EQ(nome->text(), u"Alfa");
    EXPECT_EQ(contesto().consegne.contodaaprire, u"");
    EXPECT_FALSE(tab->isEnabled());
    lascia(nome);
    ASSERT_TRUE(tab->isEnabled());
    EXPECT_EQ(scelta(&f, "List1"), u"Rimessa diretta");
    EXPECT_TRUE(campo<QCheckBox>(&f, "Check1")->isChecked());
    EXPECT_EQ(campo(&f, "text21")->text(), u"Dest A");

    nome->setText(QStringLiteral("Beta"));
    lascia(nome);
    EXPECT_EQ(f.chiaveCaricata(), u"00061");
    EXPECT_EQ(scelta(&f, "List1"), u"");
    EXPECT_FALSE(campo<QCheckBox>(&f, "Check1")->isChecked());
    EXPECT_EQ(campo(&f, "text21")->text(), u"");
    EXPECT_EQ(campo(&f, "text7")->text(), u"");

    scrivi(&f, "text6", QStringLiteral("to"));
    lascia(&f, "text6");
    registra(&f);
    EXPECT_EQ(voce(QStringLiteral("00061")).provincia, u"TO");
    EXPECT_EQ(voce(QStringLiteral("00061")).addebitobollo, 0);
    EXPECT_FALSE(tab->isEnabled());
    EXPECT_EQ(nome->text(), u"");
}

TEST_F(FinestreSchede, TheSupplierChangeTakesSuppliersAndAgentsOnly)
{
    scriviVoce(QStringLiteral("00060"), QStringLiteral("c"), QStringLiteral("Cliente"), QStringLiteral("00001"),
               QStringLiteral("00005"));
    scriviVoce(QStringLiteral("00061"), QStringLiteral("ag"), QStringLiteral("Agente"), QStringLiteral("00002"),
               QStringLiteral("00007"));
    FinestraScheda f(Genere::Fornitore, true);
    EXPECT_EQ(campo<QLabel>(&f, "Label14")->text(), u"Fornitore:");
    auto* nome = campo(&f, "text17");
    nome->setText(QStringLiteral("Cliente"));
    lascia(nome);
    EXPECT_GT(fake->beeps(), 0);
    EXPECT_TRUE(f.chiaveCaricata().isEmpty());
    EXPECT_FALSE(campo<QTabWidget>(&f, "SSTab1")->isEnabled());

    nome->setText(QStringLiteral("Agente"));
    lascia(nome);
    ASSERT_EQ(f.chiaveCaricata(), u"00061");
    scrivi(&f, "text9", QStringLiteral("rssmra85t1la562v"));
    lascia(&f, "text9");
    registra(&f);
    EXPECT_EQ(voce(QStringLiteral("00061")).tipo, u"ag");
    EXPECT_EQ(voce(QStringLiteral("00061")).codicefiscale, u"RSSMRA85T1LA562V");
}

TEST_F(FinestreSchede, OtherWindowsReopenACardOnANameAndBringTheRegistrationForward)
{
    scriviVoce(QStringLiteral("00060"), QStringLiteral("c"), QStringLiteral("Alfa"), QStringLiteral("00001"),
               QStringLiteral("00005"));
    scriviVoce(QStringLiteral("00061"), QStringLiteral("c"), QStringLiteral("Beta"), QStringLiteral("00001"),
               QStringLiteral("00005"));
    registraFinestreAnagrafiche();
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().fine = [] {};
    principale.show();

    riapriScheda(QStringLiteral("VARCLI"), QStringLiteral("Alfa"));
    QPointer<QWidget> primo = principale.finestra(QStringLiteral("VARCLI"));
    ASSERT_NE(qobject_cast<FinestraScheda*>(primo.data()), nullptr);
    EXPECT_EQ(campo(primo, "text17")->text(), u"Alfa");
    riapriScheda(QStringLiteral("VARCLI"), QStringLiteral("Beta"));
    EXPECT_TRUE(primo.isNull());
    QWidget* secondo = principale.finestra(QStringLiteral("VARCLI"));
    ASSERT_NE(secondo, nullptr);
    EXPECT_EQ(campo(secondo, "text17")->text(), u"Beta");
    EXPECT_EQ(contesto().consegne.contodaaprire, u"");

    // While an agent window is open "&Nuovo fornitore" registers agents; a
    // second press brings the same window forward with what was typed.
    contesto().consegne.modoagenti = 1;
    apriNuovaScheda(Genere::Fornitore);
    QWidget* rforn = principale.finestra(QStringLiteral("RFORN"));
    ASSERT_NE(rforn, nullptr);
    EXPECT_EQ(rforn->windowTitle(), u"Registrazione scheda agente");
    scrivi(rforn, "text1", QStringLiteral("In corso"));
    apriNuovaScheda(Genere::Fornitore);
    EXPECT_EQ(principale.finestra(QStringLiteral("RFORN")), rforn);
    EXPECT_EQ(campo(rforn, "text1")->text(), u"In corso");
    EXPECT_EQ(contesto().consegne.modoagenti, 1);
}

}  // namespace
