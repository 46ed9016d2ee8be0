#include "duedates/forms/scadenzari.h"

#include "core/forms/campi.h"
#include "core/keys.h"
#include "support/books_fixture.h"
#include "support/forms/attese.h"

#include <QListWidget>
#include <QPushButton>

namespace bookstest {
namespace {

class FinestraVariazione : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        contesto().sessione.mascheradata = QStringLiteral("__/__/2005");
        const VmxHandle h = openArchive(QStringLiteral("sd"));
        const char* scadenze[] = {"20050401", "20050405", "20050410"};
        for (int i = 0; i < 3; ++i) {
            RecScadClientiRd r;
            r.numerodocumento = QStringLiteral("100012");
            r.datadocumento = QStringLiteral("20050110");
            r.cliente = QStringLiteral("00051");
            r.importo = 1234.56 * (i + 1);
            r.datascadenza = QString::fromLatin1(scadenze[i]);
            r.clientescadenza = clientescadenza(r.cliente, r.datascadenza);
            ASSERT_EQ(VmxPut(h, chiaveNumerata(i + 1), r, VmxWrite), VmxOk);
        }
        VmxClose(h);
    }
};

TEST_F(FinestraVariazione, AClickFillsTheBoxesAndADeletionTakesThatRowOnly)
{
    FinestraScadenzario w(true);
    auto* dal = w.findChild<CampoData*>(QStringLiteral("text1"));
    auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* importo = w.findChild<CampoImporto*>(QStringLiteral("text2"));
    auto* scadenza = w.findChild<CampoData*>(QStringLiteral("text3"));
    auto* elimina = w.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_TRUE(dal && lista && importo && scadenza && elimina);

    dal->setTesto(QStringLiteral("02/04/2005"));
    emit dal->editingFinished();
    ASSERT_EQ(lista->count(), 2);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("00000002")));

    // Nothing selected: a beep, nothing deleted.
    elimina->click();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(lista->count(), 2);

    lista->setCurrentRow(1);
    emit lista->itemClicked(lista->item(1));
    EXPECT_EQ(Money::fromDouble(importo->valore()), Money::fromCents(370368));
    EXPECT_EQ(scadenza->testo(), QStringLiteral("10/04/2005"));

    elimina->click();
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("00000002")));
    EXPECT_EQ(keysOf(QStringLiteral("sd")), (std::vector<QString>{"00000001", "00000002"}));
}

}  // namespace
}  // namespace bookstest
