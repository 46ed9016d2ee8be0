// The LIFO windows driven from the keyboard: the layers typed and registered,
// the tenth layer of the initial data kept, the print and the computation.

#include "core/archives.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "support/forms/attese.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/forms/lifo.h"
#include "warehouse/lifo/calcololifo.h"
#include "warehouse/reports_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace reporttest {
namespace {

using lumera::test::attiva;

QWidget* focus() { return QApplication::focusWidget(); }
void tab() { QTest::keyClick(focus(), Qt::Key_Tab); }
void scrivi(const char* testo) { QTest::keyClicks(focus(), q(testo)); }

class FinestreLifo : public ConLifo {
protected:
    void SetUp() override
    {
        ConLifo::SetUp();
        articolo(1, q("A1"), [](RecMagazzino& r) {
            r.descrizione = q("Vite");
            r.esistenza = 15;
        });
    }
    RecLifo letto(const QString& nome, const QString& chiave)
    {
        ArchivioAperto lf;
        RecLifo r;
        QString iv, pk;
        if (lf.apri(nome) == VmxOk)
            VmxGet(lf.h, 0, VmxFind, chiave, iv, pk, r);
        return r;
    }
};

TEST_F(FinestreLifo, LayersTypedAndRegistered)
{
    FinestraStratiLifo f(AnnoLifo::Corrente);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("LIFO2"));
    ASSERT_EQ(focus(), f.codice());
    // A code of no article: a beep, the focus kept.
    scrivi("ZZ");
    tab();
    EXPECT_EQ(fake->beeps(), 1);
    lumera::test::attendi([&] { return focus() == f.codice(); });
    EXPECT_EQ(focus(), f.codice());
    EXPECT_TRUE(f.descrizione()->text().isEmpty());
    f.codice()->selectAll();
    scrivi("A1");
    tab();
    EXPECT_EQ(f.descrizione()->text(), q("Vite"));
    ASSERT_EQ(focus(), f.quantita(1));
    scrivi("10");
    tab();
    scrivi("2,5");
    tab();
    scrivi("5");
    tab();
    scrivi("3");
    tab();
    EXPECT_EQ(f.valore()->text(), q("40,00"));
    ASSERT_TRUE(eseguiTastoAccesso(&f, u'r'));  // Alt+R, as the main window hands it on
    EXPECT_TRUE(f.ultimoEsito().fatto());
    const RecLifo r = letto(nomeCorrente(), q("A1"));
    EXPECT_EQ(r.quantitatotale, 15);
    EXPECT_EQ(r.valoretotale, 40);
    EXPECT_EQ(r.quantitastrato[3], 0);
    EXPECT_TRUE(f.codice()->text().isEmpty());
    EXPECT_EQ(focus(), f.codice());
    EXPECT_TRUE(f.valore()->text().isEmpty());
    EXPECT_EQ(f.quantita(1)->valore(), 0);

    // The article again: its rows and the stored total.
    scrivi("A1");
    tab();
    EXPECT_EQ(f.quantita(2)->valore(), 5);
    EXPECT_EQ(f.valore()->text(), q("40,00"));
}

TEST_F(FinestreLifo, RegistraWithoutArticleIsRefused)
{
    FinestraStratiLifo f(AnnoLifo::Corrente);
    attiva(f);
    ASSERT_TRUE(eseguiTastoAccesso(&f, u'r'));  // Alt+R, as the main window hands it on
    EXPECT_EQ(f.ultimoEsito().esito, EsitoRegistrazioneLifo::Rifiutato);
    EXPECT_GE(fake->beeps(), 1);
    EXPECT_EQ(focus(), f.codice());
}

TEST_F(FinestreLifo, TheInitialDatasTenthLayerIsKept)
{
    ASSERT_EQ(assicuraLifoPrecedente(), VmxOk);
    StratiLifo s;
    s.strato[1] = {Money::fromUnits(1), 1};
    s.strato[10] = {Money::fromUnits(4), 2.5};
    {
        ArchivioAperto lf;
        ASSERT_EQ(apriLifoPrecedente(lf), VmxOk);
        ASSERT_EQ(VmxPut(lf.h, q("A1"), recordLifo(s), VmxWrite), VmxOk);
    }
    FinestraStratiLifo f(AnnoLifo::Precedente);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("LIFO4"));
    EXPECT_FALSE(f.quantita(10)->isVisible());
    scrivi("A1");
    tab();
    EXPECT_TRUE(f.quantita(10)->isVisible());
    EXPECT_TRUE(f.quantita(10)->isReadOnly());
    EXPECT_EQ(f.quantita(10)->valore(), 4);
    ASSERT_TRUE(eseguiTastoAccesso(&f, u'r'));  // Alt+R, as the main window hands it on
    ASSERT_TRUE(f.ultimoEsito().fatto());
    const RecLifo r = letto(nomeLifoPrecedente(), q("A1"));
    EXPECT_EQ(r.quantitastrato[10], 4);
    EXPECT_EQ(r.quantitatotale, 5);
    EXPECT_EQ(r.valoretotale, 11);
}

TEST_F(FinestreLifo, ComputeThenPrint)
{
    FinestraCalcoloLifo c;
    attiva(c);
    EXPECT_EQ(c.objectName(), q("LIFO1"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(c.result(), QDialog::Accepted);
    EXPECT_EQ(letto(nomeCorrente(), q("A1")).quantitatotale, 15);
    EXPECT_EQ(fake->messages().size(), 0u);

    FinestraStampaLifo p;
    attiva(p);
    EXPECT_EQ(p.objectName(), q("LIFO3"));
    ASSERT_EQ(focus(), p.categoria());
    scrivi("xyz");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(righe().size(), 7);  // nothing of category XYZ
    EXPECT_TRUE(p.categoria()->text().isEmpty());
    EXPECT_EQ(focus(), p.categoria());
    uscita.stampati.clear();
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(righe().size(), 7 + 4);
}

}  // namespace
}  // namespace reporttest
