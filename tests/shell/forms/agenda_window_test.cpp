#include "core/archives.h"
#include "core/context.h"
#include "core/rtf/rtf.h"
#include "shell/forms/agenda.h"
#include "../agenda_fixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

using namespace lumera;

namespace {

class AgendaWindow : public test::ProvaAgenda {
protected:
    std::map<QString, RecAgenda> contents() { return note(); }
    static void typeText(FinestraAgenda& w, const QString& text)
    {
        QTextCursor c = w.nota()->textCursor();
        c.movePosition(QTextCursor::End);
        for (QChar ch : text)
            c.insertText(QString(ch));  // one change per keystroke, as typing
    }
    static void selectAll(FinestraAgenda& w)
    {
        QTextCursor c(w.nota()->document());
        c.select(QTextCursor::Document);
        w.nota()->setTextCursor(c);
    }

};

}  // namespace

TEST(CalendarioAgendaTest, SundayFirstWithItalianInitialsAndCapitalisedMonths)
{
    CalendarioAgenda cal;
    EXPECT_EQ(cal.calendario()->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(cal.inizialiGiorni(), (QStringList{"D", "L", "M", "M", "G", "V", "S"}));
    const char* months[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                            "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    for (int m = 1; m <= 12; ++m) {
        cal.setData(QDate(2002, m, 15));
        EXPECT_EQ(cal.titoloMese(), QString("%1 2002").arg(months[m - 1]));
    }
}

TEST_F(AgendaWindow, NotesStayWithTheirDay)
{
    FinestraAgenda w;
    const QDate a(2002, 1, 1), b(2002, 1, 2);
    EXPECT_EQ(w.calendario()->data(), QDate::currentDate());
    EXPECT_TRUE(contents().empty()) << "opening on an empty day stores nothing";

    w.calendario()->setData(a);
    typeText(w, "Pranzo");
    auto m = contents();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m.begin()->first, "00037257amministratore");
    EXPECT_EQ(m.begin()->second.testo, "Pranzo");

    w.calendario()->setData(b);  // an empty day
    EXPECT_TRUE(w.nota()->toPlainText().isEmpty());
    EXPECT_EQ(contents().size(), 1u);
    w.calendario()->setData(a);
    EXPECT_EQ(w.nota()->toPlainText(), "Pranzo");

    w.calendario()->setData(b);
    typeText(w, "Cena");
    w.calendario()->setData(a);
    selectAll(w);
    w.nota()->textCursor().removeSelectedText();  // emptied: A goes, B stays
    m = contents();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m.begin()->first, "00037258amministratore");
    w.calendario()->setData(b);
    w.calendario()->setData(a);
    EXPECT_TRUE(w.nota()->toPlainText().isEmpty()) << "the old text does not come back";
    EXPECT_TRUE(fake.events.empty());
}

TEST_F(AgendaWindow, SearchGoesOnFromTheFoundDayAndEnds)
{
    FinestraAgenda w;
    const QDate d(2002, 5, 6);
    for (auto [day, text] : {std::pair{0, "Riunione al mattino"}, std::pair{1, "niente"},
                             std::pair{3, "altra RIUNIONE"}, std::pair{7, "ultima riunione"}}) {
        w.calendario()->setData(d.addDays(day));
        typeText(w, text);
    }
    w.calendario()->setData(d.addDays(-5));
    w.testoRicerca()->setText("riunione");
    const int expected[] = {0, 3, 7};
    const int position[] = {0, 6, 7};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        w.pulsanteCerca()->click();
        EXPECT_EQ(w.calendario()->data(), d.addDays(expected[i]));
        EXPECT_EQ(w.giornomostrato(), numerogiorno(d.addDays(expected[i])));
        EXPECT_EQ(w.nota()->textCursor().selectionStart(), position[i]);
        EXPECT_EQ(w.nota()->textCursor().selectedText().toLower(), "riunione");
    }
    EXPECT_TRUE(fake.events.empty());
    w.pulsanteCerca()->click();
    ASSERT_EQ(fake.events.size(), 2u);
    EXPECT_EQ(fake.events[0].kind, test::UiEvent::Beep);
    EXPECT_EQ(fake.events[1].text, "Fine ricerca");
    EXPECT_EQ(fake.events[1].title, "Agenda");
    EXPECT_EQ(fake.events[1].icon, Icon::Information);
    EXPECT_EQ(w.calendario()->data(), d.addDays(7));

    fake.clear();
    w.indietro()->setChecked(true);
    w.pulsanteCerca()->click();
    EXPECT_EQ(w.calendario()->data(), d.addDays(3));
    w.testoRicerca()->clear();
    w.pulsanteCerca()->click();  // no text: nothing at all
    EXPECT_EQ(w.calendario()->data(), d.addDays(3));
    EXPECT_TRUE(fake.events.empty());
}

TEST_F(AgendaWindow, FontDialogAppliesOnlyWhatTheUserSet)
{
    FinestraAgenda w;
    w.calendario()->setData(QDate(2002, 1, 1));
    // A mixed note: "Uno" bold red Liberation Serif, "Due" italic Liberation Mono.
    QTextCursor c = w.nota()->textCursor();
    QTextCharFormat f1;
    f1.setFontWeight(QFont::Bold);
    f1.setForeground(QColor(255, 0, 0));
    f1.setFontFamilies({"Liberation Serif"});
    c.insertText("Uno", f1);
    QTextCharFormat f2;
    f2.setFontItalic(true);
    f2.setFontFamilies({"Liberation Mono"});
    c.insertText("Due", f2);
    selectAll(w);
    const QString before = contents().begin()->second.testortf;

    SceltaCaratteri seen;
    w.chiediCaratteri = [&](const SceltaCaratteri& s, QWidget*) -> std::optional<SceltaCaratteri> {
        seen = s;
        return std::nullopt;  // Cancel
    };
    w.caratteriEColori();
    EXPECT_FALSE(seen.carattere.has_value()) << "mixed fonts";
    EXPECT_FALSE(seen.grassetto.has_value());
    EXPECT_FALSE(seen.colore.has_value());
    ASSERT_TRUE(seen.sottolineato.has_value());
    EXPECT_FALSE(*seen.sottolineato);
    EXPECT_EQ(contents().begin()->second.testortf, before) << "Cancel changes nothing";

    w.chiediCaratteri = [](const SceltaCaratteri&, QWidget*) -> std::optional<SceltaCaratteri> {
        SceltaCaratteri s;
        s.sottolineato = true;
        return s;
    };
    w.caratteriEColori();
    const rtf::ReadResult r = rtf::read(contents().begin()->second.testortf);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.document.paragraphs.size(), 1u);
    const auto& runs = r.document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Uno");
    EXPECT_TRUE(runs[0].format.underline && runs[0].format.bold && runs[0].format.hasColour);
    EXPECT_EQ(runs[0].format.colour, 0xFF0000u);
    EXPECT_EQ(runs[0].format.font, "Liberation Serif");
    EXPECT_TRUE(runs[1].format.underline && runs[1].format.italic && !runs[1].format.bold);
    EXPECT_EQ(runs[1].format.font, "Liberation Mono");
    EXPECT_FALSE(runs[1].format.hasColour);

    // Alignment of the selected paragraphs, stored at once.
    w.allinea(Qt::AlignHCenter);
    EXPECT_EQ(rtf::read(contents().begin()->second.testortf).document.paragraphs[0].alignment,
              rtf::Alignment::Centre);
}

TEST_F(AgendaWindow, DialogGivesBackOnlyTheChangedValues)
{
    SceltaCaratteri iniziale;
    iniziale.grassetto = true;  // the rest mixed
    DialogoCaratteri d(iniziale);
    SceltaCaratteri s = d.scelta();
    EXPECT_FALSE(s.carattere || s.dimensione || s.corsivo || s.colore);
    EXPECT_EQ(s.grassetto, std::optional<bool>(true));
    d.corsivo()->click();
    d.setColore(QColor(0, 0, 255));
    s = d.scelta();
    ASSERT_TRUE(s.corsivo.has_value());
    EXPECT_TRUE(*s.corsivo);
    EXPECT_EQ(s.colore, std::optional<QColor>(QColor(0, 0, 255)));
    EXPECT_FALSE(s.sottolineato.has_value());
}

TEST_F(AgendaWindow, MissingArchiveKeepsTheNoteClosed)
{
    contesto().sessione.cartelladati = tmp.path() + "/none/";
    FinestraAgenda w;
    EXPECT_TRUE(w.nota()->isReadOnly());
    ASSERT_EQ(fake.messages().size(), 1u);  // the open, once
    EXPECT_TRUE(fake.messages()[0].contains("agenda"));
}
