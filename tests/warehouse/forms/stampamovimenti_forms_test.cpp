// The stock movements' windows: the dates, the type options and the account
// field, printed from the keyboard and loaded into the sheet window.

#include "core/context.h"
#include "core/catalogue.h"
#include "core/keys.h"
#include "core/engine/testhooks.h"
#include "ledger/forms/campoconto.h"
#include "support/forms/principale_prova.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/registration.h"
#include "support/forms/attese.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/forms/registration.h"
#include "warehouse/forms/stampamovimenti.h"
#include "warehouse/reports_fixture.h"
#include "core/forms/campi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace reporttest {
namespace {

using lumera::test::attendi;
using lumera::test::attiva;
using lumera::test::esci;

QWidget* focus() { return QApplication::focusWidget(); }

class FinestreMovimentiPeriodo : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        standardChart();
        contesto().sessione.mascheradata = q("__/__/2005");
        articolo(1, q("A1"), [](RecMagazzino& r) { r.descrizione = q("Vite"); });
        movimento("sc", "20050315", "00051", "000123");
        movimento("ca", "20050315", "00052", "7");
        movimento("cp", "20050315", "0", "0");
        movimento("sc", "20050316", "00051", "9");
    }
    void movimento(const char* tipo, const char* data, const char* conto, const char* documento)
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.datamovimento = q(data);
        m.codicearticolo = q("A1");
        m.magazzino = q("01");
        m.quantita = 1;
        m.valore = 10;
        m.codicecliente = q(conto);
        m.numerodocumento = q(documento);
        put(q("mm"), chiaveNumerata(++numero), m);
    }
    // The movement lines printed (between the header and the closing rule).
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.size() < 9 ? QStringList() : r.mid(5, r.size() - 9);
    }
    int numero = 0;
};

TEST_F(FinestreMovimentiPeriodo, BothDatesEmptyPrintTodayFromTheKeyboard)
{
    FinestraStampaMovimenti f(FinestraStampaMovimenti::Uscita::Stampa);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAMOVM"));
    EXPECT_TRUE(f.tipo(0)->isChecked());
    EXPECT_TRUE(f.generale()->isChecked());
    EXPECT_EQ(f.corrente()->text(), q("01"));
    EXPECT_EQ(f.filtro(0), nullptr);
    ASSERT_EQ(focus(), f.tipo(0));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), f.dalla());
    QTest::keyClick(focus(), Qt::Key_Return);
    const QStringList c = corpo();
    ASSERT_EQ(c.size(), 3);
    EXPECT_TRUE(c[0].startsWith(q("sc 15/03     123 Rossi")));
    EXPECT_TRUE(c[2].startsWith(q("cp 15/03        ")));
    EXPECT_EQ(f.dalla()->testo(), q("15/03/2005"));
    EXPECT_EQ(f.alla()->testo(), q("15/03/2005"));
}

TEST_F(FinestreMovimentiPeriodo, DatesOutsideTheYearPrintNothing)
{
    FinestraStampaMovimenti f(FinestraStampaMovimenti::Uscita::Stampa);
    attiva(f);
    contesto().sessione.dataoggi = q("15/03/2006");
    f.conferma();
    EXPECT_TRUE(fake->lastMessage().contains(q("La data inserita non è valida")));
    attendi([&] { return focus() == f.alla(); });
    EXPECT_EQ(focus(), f.alla());
    EXPECT_TRUE(uscita.stampati.empty());

    // A from-date half typed, Enter pressed inside it.
    contesto().sessione.dataoggi = q("15/03/2005");
    fake->clear();
    f.dalla()->setFocus();
    f.dalla()->setTesto(q("15/__/2005"));
    QTest::keyClick(f.dalla(), Qt::Key_Return);
    EXPECT_TRUE(fake->lastMessage().contains(q("La data inserita non è valida")));
    attendi([&] { return focus() == f.dalla(); });
    EXPECT_EQ(focus(), f.dalla());
    EXPECT_TRUE(uscita.stampati.empty());
}

TEST_F(FinestreMovimentiPeriodo, TypeOptionsAndTheAccountField)
{
    FinestraStampaMovimenti f(FinestraStampaMovimenti::Uscita::Stampa);
    attiva(f);
    f.tipo(6)->click();  // "Trasferim. carico"
    EXPECT_FALSE(f.conto()->isEnabled());
    EXPECT_EQ(f.etichettaConto()->text(), q("Cliente/Forn.:"));
    f.tipo(2)->click();  // "Scarico"
    EXPECT_TRUE(f.conto()->isEnabled());
    EXPECT_EQ(f.etichettaConto()->text(), q("Cliente:"));
    f.conto()->setFocus();
    f.conto()->setText(q("Bianchi"));  // a supplier
    esci(f.conto(), f.articolo());
    EXPECT_GE(fake->beeps(), 1);
    attendi([&] { return focus() == f.conto(); });
    f.conto()->setText(q("Rossi"));
    esci(f.conto(), f.articolo());
    EXPECT_EQ(f.conto()->chiave(), q("00051"));

    // "Carico da produzione" after a customer: emptied and off, the loads listed.
    f.tipo(8)->click();
    EXPECT_FALSE(f.conto()->isEnabled());
    EXPECT_TRUE(f.conto()->text().isEmpty());
    f.conferma();
    ASSERT_EQ(corpo().size(), 1);
    EXPECT_TRUE(corpo()[0].startsWith(q("cp ")));

    // A name gone from the chart after the field took it: nothing printed.
    uscita.stampati.clear();
    f.tipo(1)->click();  // "Carico"
    EXPECT_EQ(f.etichettaConto()->text(), q("Fornitore:"));
    f.conto()->setFocus();
    f.conto()->setText(q("Bianchi"));
    esci(f.conto(), f.articolo());
    EXPECT_EQ(f.conto()->chiave(), q("00052"));
    ASSERT_EQ(VmxDelete(contesto().archivi.archivio[kArchivioPc], q("00052")), VmxOk);
    fake->clear();
    f.conferma();
    EXPECT_GE(fake->beeps(), 1);
    EXPECT_TRUE(uscita.stampati.empty());
    attendi([&] { return focus() == f.conto(); });
    EXPECT_EQ(focus(), f.conto());
}

TEST_F(FinestreMovimentiPeriodo, AnArticleMissingInWarehouse01Beeps)
{
    FinestraStampaMovimenti f(FinestraStampaMovimenti::Uscita::Stampa);
    attiva(f);
    f.articolo()->setFocus();
    f.articolo()->setText(q("A1"));
    esci(f.articolo(), f.conto());
    EXPECT_EQ(f.descrizione()->text(), q("Vite"));
    f.articolo()->setFocus();
    EXPECT_TRUE(f.descrizione()->text().isEmpty());
    f.articolo()->setText(q("ZZ"));
    esci(f.articolo(), f.conto());
    EXPECT_EQ(fake->beeps(), 1);
    attendi([&] { return focus() == f.articolo(); });
    EXPECT_EQ(focus(), f.articolo());
}

class FoglioMovimenti : public FinestreMovimentiPeriodo {
protected:
    void SetUp() override
    {
        FinestreMovimentiPeriodo::SetUp();
        registraFinestreFoglio();
        registraFinestreMagazzino();
        principale = test::principaleDiProva();
    }
    void TearDown() override
    {
        principale.reset();
        FinestreMovimentiPeriodo::TearDown();
    }
    Foglio* foglioAperto() const { return qobject_cast<Foglio*>(principale->finestra(QStringLiteral("Foglio"))); }
    std::unique_ptr<FinestraPrincipale> principale;
};

TEST_F(FoglioMovimenti, TheStatisticsItemLoadsAFreshSheet)
{
    principale->esegui(QStringLiteral("stat1(10)"));
    auto* f = qobject_cast<FinestraStampaMovimenti*>(principale->finestra(QStringLiteral("STAMOVM2")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->anteprima(), nullptr);
    ASSERT_NE(f->filtro(2), nullptr);
    f->dalla()->setTesto(q("15/03/2005"));
    f->alla()->setTesto(q("16/03/2005"));
    f->conferma();
    Foglio* foglio = foglioAperto();
    ASSERT_NE(foglio, nullptr);
    const ModelloFoglio& m = foglio->modello();
    EXPECT_EQ(m.CellText(2, 1), q("Tipo mov."));
    EXPECT_EQ(m.CellText(2, 12), q("Campo 2"));
    EXPECT_EQ(m.testoImmesso(3, 2), q("15/03/2005"));
    EXPECT_EQ(m.CellNumber(3, 3), 123.0);
    EXPECT_EQ(m.testoImmesso(3, 6), q("Vite"));
    EXPECT_EQ(m.LastUsedRow(), 6);

    // F9, then Esc in the list: the account field emptied.
    f->conto()->setText(q("Rossi"));
    test::sulModale([](QWidget* lista) { QTest::keyClick(lista, Qt::Key_Escape); });
    f->conto()->premiF9();
    EXPECT_TRUE(f->conto()->text().isEmpty());

    // A failed read: the status check, the open sheet left as it was.
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0; });
    f->conferma();
    testhooks::setHook(nullptr);
    EXPECT_TRUE(fake->lastMessage().contains(u"2374"));
    EXPECT_EQ(foglioAperto(), foglio);
}

}  // namespace
}  // namespace reporttest
