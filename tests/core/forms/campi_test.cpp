#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/keypadcomma.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/ospite_prova.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

void press(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
}

void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == u',' ? Qt::Key_Comma : c == u'.' ? Qt::Key_Period
                                                                         : c == u'-' ? Qt::Key_Minus : Qt::Key_A;
        press(w, key, QString(c));
    }
}

void focusIn(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

void focusOut(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(CampoImporto, ShowsItsFormat)
{
    FormatoImporto neg = FormatoImporto::euro(5);
    neg.negativi = true;
    FormatoImporto fattore = FormatoImporto::euro(4);
    fattore.migliaia = false;
    struct Case {
        double value;
        FormatoImporto f;
        const char* text;
    } cases[] = {
        {1234.5, FormatoImporto::euro(5), "1.234,50"},
        {0, FormatoImporto::euro(5), "0,00"},
        {0.005, FormatoImporto::euro(5), "0,01"},
        {1234567, FormatoImporto::lire(8), "1.234.567"},
        {1234567, FormatoImporto::lireSemplice(8), "1234567"},
        {-5.5, neg, "-5,50"},
        {1936.27, fattore, "1936,27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CampoImporto::scrivi(c.value, c.f), QString(c.text));
    }
}

TEST(CampoImporto, TypedTextIsLimitedAndTakenAgainOnLeaving)
{
    struct Case {
        FormatoImporto f;
        const char* typed;
        const char* shown;    // while typing
        double value;         // after leaving the field
        const char* after;
    } cases[] = {
        {FormatoImporto::euro(5), "123456", "12345", 12345, "12.345,00"},
        {FormatoImporto::euro(5), "1,234", "1,23", 1.23, "1,23"},
        {FormatoImporto::euro(3), "1.234,5", "1.23,5", 123.5, "123,50"},
        {FormatoImporto::euro(5), "12a,5", "12,5", 12.5, "12,50"},
        {FormatoImporto::lireSemplice(8), "1234,56", "123456", 123456, "123456"},
        {FormatoImporto::euro(5), "-3", "3", 3, "3,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CampoImporto field(c.f);
        field.clear();
        type(&field, c.typed);
        EXPECT_EQ(field.text(), QString(c.shown));
        focusOut(&field);
        EXPECT_DOUBLE_EQ(field.valore(), c.value);
        EXPECT_EQ(field.text(), QString(c.after));
    }
}

TEST(CampoImporto, ADigitPastItsWidthBeepsAndSaysTheLargestAmount)
{
    const struct {
        FormatoImporto f;
        const char* detto;
    } casi[] = {
        {FormatoImporto::euro(8), "Importo massimo: 99.999.999,99"},
        {FormatoImporto::lire(11), "Importo massimo: 99.999.999.999"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.detto);
        test::FakeUi ui;
        test::OspiteProva ospite;
        CampoImporto field(c.f);
        field.clear();
        type(&field, "1234567");
        EXPECT_EQ(ui.beeps(), 0);
        type(&field, "89012");
        EXPECT_EQ(field.text().size(), c.f.cifreIntere);
        EXPECT_GE(ui.beeps(), 1);
        EXPECT_EQ(ospite.pannelli[2], QString::fromUtf8(c.detto));
    }
}

TEST(CampoImporto, KeypadDecimalKeyTypesAComma)
{
    installaVirgolaTastierino();
    CampoImporto field(FormatoImporto::euro(5));
    field.clear();
    type(&field, "12");
    press(&field, Qt::Key_Period, ".", Qt::KeypadModifier);
    type(&field, "5");
    EXPECT_EQ(field.text(), "12,5");
    focusOut(&field);
    EXPECT_DOUBLE_EQ(field.valore(), 12.5);

    // Any entry field, and the main keyboard's period stays a period.
    QLineEdit plain;
    press(&plain, Qt::Key_Period, ".", Qt::KeypadModifier);
    press(&plain, Qt::Key_Period, ".");
    EXPECT_EQ(plain.text(), ",.");
}

TEST(CampoNumerico, RefusesAnythingButDigitsWithABeep)
{
    test::FakeUi fake;
    CampoNumerico field(4);
    type(&field, "19a9x0");
    EXPECT_EQ(field.text(), "1990");
    EXPECT_EQ(fake.beeps(), 2);
    EXPECT_EQ(field.numero(), 1990);
    type(&field, "1");  // past its length: refused without a beep, as a full field does
    EXPECT_EQ(field.text(), "1990");
}

TEST(CampoData, StartsFromTheWorkingYearMaskAndCountsItAsEmpty)
{
    test::ContestoProtetto contestoProtetto;
    contesto().sessione.mascheradata = "__/__/2002";
    CampoData field;
    focusIn(&field);
    EXPECT_EQ(field.testo(), "__/__/2002");
    EXPECT_TRUE(field.vuoto());
    type(&field, "1503");
    EXPECT_EQ(field.testo(), "15/03/2002");
    EXPECT_FALSE(field.vuoto());
    focusIn(&field);  // any date typed before is discarded
    EXPECT_EQ(field.testo(), "__/__/2002");

    field.setPreset(CampoData::Preset::SeVuoto);
    field.setTesto("01/02/2003");
    focusIn(&field);
    EXPECT_EQ(field.testo(), "01/02/2003");

    struct Case {
        const char* text;
        bool empty;
    } cases[] = {{"", true}, {"__/__/____", true}, {"__/__/2002", true}, {"__/__/2003", false}, {"31/12/2002", false}};
    for (const Case& c : cases) {
        field.setTesto(c.text);
        EXPECT_EQ(field.vuoto(), c.empty) << c.text;
    }
}

TEST(TastiRicerca, F5F9AndF6RunTheirHandlers)
{
    QLineEdit field;
    int f5 = 0, f9 = 0, f6 = 0;
    collegaTastiRicerca(&field, [&] { ++f5; }, [&] { ++f9; }, [&] { ++f6; });
    press(&field, Qt::Key_F5, {});
    press(&field, Qt::Key_F9, {});
    press(&field, Qt::Key_F9, {});
    press(&field, Qt::Key_F6, {});
    press(&field, Qt::Key_F6, {});
    press(&field, Qt::Key_F6, {});
    press(&field, Qt::Key_F5, {}, Qt::ShiftModifier);
    press(&field, Qt::Key_F6, {}, Qt::ShiftModifier);
    EXPECT_EQ(f5, 1);
    EXPECT_EQ(f9, 2);
    EXPECT_EQ(f6, 3);

    QLineEdit onlyF5;
    collegaTastiRicerca(&onlyF5, [&] { ++f5; });
    QKeyEvent f9key(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    f9key.ignore();
    QApplication::sendEvent(&onlyF5, &f9key);
    EXPECT_EQ(f9, 2);
}
