#include "ledger/chart_fixture.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/forms/registro.h"
#include "ledger/forms/campoconto.h"

#include <QLineEdit>
#include <QMouseEvent>
#include "parties/forms/registration.h"
#include "parties/forms/vistascheda.h"
#include "printing/forms/grafico.h"
#include "shell/forms/mainwindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace lumera;
using charttest::NuovoPiano;

class FinestreViste : public NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        const Sessione& ss = contesto().sessione;
        for (const char* a : {"xx", "sd", "st", "sf", "fa"})
            ASSERT_EQ(creaArchivio(ss.cartelladati, QString::fromLatin1(a), ss.annolavoro, ss.codiceazienda, 0), VmxOk) << a;
        scriviVoce(QStringLiteral("00060"), QStringLiteral("c"), QStringLiteral("Alfa"), QStringLiteral("00001"),
                   QStringLiteral("00005"));
        scriviVoce(QStringLiteral("00061"), QStringLiteral("c"), QStringLiteral("Beta"), QStringLiteral("00001"),
                   QStringLiteral("00005"), QStringLiteral("p"), QStringLiteral("Roma"));
        scriviVoce(QStringLiteral("00062"), QStringLiteral("f"), QStringLiteral("Gamma"), QStringLiteral("00002"),
                   QStringLiteral("00006"));
        scriviVoce(QStringLiteral("00063"), QStringLiteral("ag"), QStringLiteral("Delta"), QStringLiteral("00002"),
                   QStringLiteral("00007"));
        RecDocumenti d;
        d.cliente = QStringLiteral("00060");
        d.numerofattura = QStringLiteral("100005");
        d.datafattura = QStringLiteral("20050131");
        scrivi("xx", QStringLiteral("00000001"), d);
        RecScadClientiRd s;
        s.cliente = QStringLiteral("00060");
        s.importo = 12.5;
        s.datascadenza = QStringLiteral("20050401");
        s.clientescadenza = s.cliente + s.datascadenza;
        scrivi("sd", QStringLiteral("00000001"), s);
    }
    void scrivi(const char* codice, const QString& chiave, const Record& r)
    {
        ArchivioAperto a;
        const Sessione& s = contesto().sessione;
        ASSERT_EQ(a.apri(nomeArchivio(s.cartelladati, QString::fromLatin1(codice), s.annolavoro, s.codiceazienda)), VmxOk);
        ASSERT_EQ(VmxPut(a.h, chiave, r, VmxWrite), VmxOk);
    }
    static void lascia(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(FinestreViste, TheCustomerCardLoadsAndRefusesOtherKinds)
{
    contesto().consegne.contodaaprire = QStringLiteral("Alfa");
    VistaScheda v(true);
    EXPECT_EQ(contesto().consegne.contodaaprire, u"");
    EXPECT_EQ(v.etichetta(QStringLiteral("Label1"))->text(), u"Alfa");
    EXPECT_EQ(v.campo()->text(), u"Alfa");
    ASSERT_EQ(v.lista(QStringLiteral("List1"))->count(), 3);
    EXPECT_EQ(v.lista(QStringLiteral("List2"))->count(), 1);
    EXPECT_EQ(v.etichetta(QStringLiteral("Label83"))->text(), u"12,50");
    EXPECT_EQ(v.etichetta(QStringLiteral("Label85"))->text(), u"0,00");
    // The rule row opens nothing.
    EXPECT_FALSE(apriDocumentoDiRiga(v.lista(QStringLiteral("List1"))->item(2)->text()));
    EXPECT_TRUE(apriDocumentoDiRiga(v.lista(QStringLiteral("List1"))->item(1)->text()));
    EXPECT_EQ(contesto().consegne.documentoscelto, u"00000001");

    for (const char* nome : {"Gamma", "Delta", "Nessuno"}) {
        const int beeps = fake->beeps();
        v.campo()->setText(QString::fromLatin1(nome));
        lascia(v.campo());
        EXPECT_EQ(fake->beeps(), beeps + 1) << nome;
        EXPECT_EQ(v.lista(QStringLiteral("List1"))->count(), 0) << nome;
        EXPECT_EQ(v.lista(QStringLiteral("List2"))->count(), 0) << nome;
        EXPECT_EQ(v.etichetta(QStringLiteral("Label83"))->text(), u"") << nome;
        EXPECT_EQ(v.campo()->text(), QString::fromLatin1(nome));
    }
}

TEST_F(FinestreViste, TurnoverLoadsOnlyWithACustomer)
{
    VistaScheda v(true);
    EXPECT_EQ(v.etichetta(QStringLiteral("anno2"))->text(), u"2004");
    EXPECT_EQ(v.grafico()->serie(), (QStringList{"2005", "2004", "2003"}));
    EXPECT_EQ(v.grafico()->categorie().front(), u"Gen");
    v.caricaDati();  // nothing loaded: nothing happens
    EXPECT_EQ(v.etichetta(QStringLiteral("a1_13"))->text(), u"");

    RecFatt f;
    f.cliente = QStringLiteral("00060");
    f.datadocumento = QStringLiteral("20050310");
    f.totalemerce = 12345.67;
    scrivi("fa", QStringLiteral("100001"), f);
    v.campo()->setText(QStringLiteral("Alfa"));
    lascia(v.campo());
    v.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(v.etichetta(QStringLiteral("a1_3"))->text(), u"12.345,67");
    EXPECT_DOUBLE_EQ(v.grafico()->valore(0, 2), 12.34567);
    EXPECT_EQ(v.etichetta(QStringLiteral("a2_3"))->text(), u"");
    EXPECT_TRUE(fake->messages().empty());
    // A new load empties the turnover again.
    lascia(v.campo());
    EXPECT_EQ(v.etichetta(QStringLiteral("a1_3"))->text(), u"");
    EXPECT_EQ(v.grafico()->valore(0, 2), 0.0);
}

TEST_F(FinestreViste, TheSupplierCardKeepsItsSupplierOnARefusedName)
{
    RecDocumenti d;
    d.cliente = QStringLiteral("00062");
    d.numerobollacarico = QStringLiteral("00003");
    d.totalemerce = 10;
    scrivi("xx", QStringLiteral("00000002"), d);
    VistaScheda v(false);
    v.caricaDati();
    EXPECT_EQ(v.lista(QStringLiteral("List2"))->count(), 0);
    v.campo()->setText(QStringLiteral("Gamma"));
    lascia(v.campo());
    v.caricaDati();
    ASSERT_EQ(v.lista(QStringLiteral("List2"))->count(), 1);
    v.campo()->setText(QStringLiteral("Delta"));  // an agent
    const int beeps = fake->beeps();
    lascia(v.campo());
    EXPECT_EQ(fake->beeps(), beeps + 1);
    EXPECT_EQ(v.etichetta(QStringLiteral("Label1"))->text(), u"Gamma");
    EXPECT_EQ(v.lista(QStringLiteral("List2"))->count(), 1);
}

TEST_F(FinestreViste, TheFinderOpensTheCardOnThePaddedName)
{
    registraFinestreAnagrafiche();
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().fine = [] {};
    principale.show();
    contesto().consegne.contodaaprire = QStringLiteral("Alfa");
    principale.mostraFinestra(QStringLiteral("VISCLI"), false);
    QPointer<QWidget> prima = principale.finestra(QStringLiteral("VISCLI"));
    ASSERT_NE(prima.data(), nullptr);

    Trova t;
    t.casella()->setText(QStringLiteral("roma"));
    lascia(t.casella());
    ASSERT_EQ(t.lista()->count(), 1);
    t.sceltaFornitore()->click();
    EXPECT_EQ(t.lista()->count(), 0);
    t.sceltaCliente()->click();
    lascia(t.casella());
    t.apri(t.lista()->item(0)->text());
    EXPECT_TRUE(prima.isNull());
    auto* vista = qobject_cast<VistaScheda*>(principale.finestra(QStringLiteral("VISCLI")));
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->etichetta(QStringLiteral("Label1"))->text(), u"Beta");
}

TEST_F(FinestreViste, TheChartMenuActsOnTheChart)
{
    registraFinestreAnagrafiche();
    VistaScheda v(true);
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v.grafico(), &clic);
    ASSERT_EQ(Grafico::corrente(), v.grafico());
    azioneRegistrata(QStringLiteral("pop2b"))();
    EXPECT_EQ(v.grafico()->tipo(), Grafico::Tipo::Linee);
    azioneRegistrata(QStringLiteral("pop2a"))();
    EXPECT_EQ(v.grafico()->tipo(), Grafico::Tipo::Barre);
    EXPECT_FALSE(v.grafico()->immagine(QSize(200, 100)).isNull());
}

}  // namespace
