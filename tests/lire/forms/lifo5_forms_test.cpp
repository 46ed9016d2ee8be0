#include "lire/forms/lifo5.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "support/books_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace lumera;

namespace {

class FinestraLifo5 : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"lf"});
        contesto().sessione.fattorecambio = 1936.27;
        RecLifo r;
        r.quantitastrato[1] = 3;
        r.prezzostrato[1] = 10000;
        put("lf", "A1", r);
    }
};

// "&Annulla" (Esc) opens nothing; Enter converts and closes, with no message.
TEST_F(FinestraLifo5, ByKeyboard)
{
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        letture += p == testhooks::Point::Read;
        return 0;
    });
    QPointer<FinestraConversioneLifo> w = new FinestraConversioneLifo;
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    EXPECT_EQ(w->objectName(), "LIFO5");
    EXPECT_EQ(w->windowTitle(), "Conversione Lifo in Euro");
    EXPECT_EQ(QApplication::focusWidget(), w->ok());
    QTest::keyClick(w->ok(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    testhooks::setHook({});
    EXPECT_EQ(letture, 0);
    EXPECT_EQ(all<RecLifo>("lf").at(0).second.prezzostrato[1], 10000);
    delete w.data();

    w = new FinestraConversioneLifo;
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(all<RecLifo>("lf").at(0).second.prezzostrato[1], 5.16);
    EXPECT_EQ(all<RecLifo>("lf").at(0).second.valoretotale, 15.48);
    EXPECT_TRUE(fake->messages().empty());
    delete w.data();
}

}  // namespace
