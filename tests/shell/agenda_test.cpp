#include "core/archives.h"
#include "core/context.h"
#include "core/keys.h"
#include "shell/agenda.h"
#include "agenda_fixture.h"

#include <gtest/gtest.h>
#include <map>

using namespace lumera;

namespace {

class AgendaTest : public test::ProvaAgenda {
protected:
    // The archive as another reader sees it: key → plain text.
    std::map<QString, QString> contents()
    {
        std::map<QString, QString> m;
        for (const auto& [k, r] : note())
            m[k] = r.testo;
        return m;
    }
    void put(const QString& key, const QString& text)
    {
        RecAgenda r;
        r.testo = text;
        r.testortf = "{\\rtf1 " + text + "\\par}";
        test::scriviRecord(name, key, r);
    }
};

}  // namespace

TEST(AgendaKeys, DayNumbersAndKeys)
{
    struct Case {
        QDate date;
        int number;
        const char* key;
    } cases[] = {
        {QDate(2002, 1, 1), 37257, "00037257amministratore"},
        {QDate(1899, 12, 30), 0, "00000000amministratore"},
        {QDate(1900, 3, 1), 61, "00000061amministratore"},
        {QDate(2000, 2, 29), 36585, "00036585amministratore"},
        {QDate(2100, 3, 1), 73110, "00073110amministratore"},  // 2100 is not a leap year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(numerogiorno(c.date), c.number);
        EXPECT_EQ(datadagiorno(c.number), c.date);
        EXPECT_EQ(chiaveAgenda(c.number, "amministratore"), QString(c.key));
    }
}

TEST_F(AgendaTest, OneNotePerDayStoredUnderItsOwnDay)
{
    const int a = numerogiorno(QDate(2002, 1, 1)), b = a + 1;
    Agenda ag;
    ASSERT_TRUE(ag.apri());
    EXPECT_TRUE(ag.mostra(a).testo.isEmpty());
    ag.registra("", "{\\rtf1 {\\b }}");  // formatting without characters
    EXPECT_TRUE(contents().empty()) << "a day with no text creates no record";

    ag.registra("P", "{\\rtf1 P}");
    ag.registra("Pranzo", "{\\rtf1 Pranzo}");
    EXPECT_EQ(contents(), (std::map<QString, QString>{{"00037257amministratore", "Pranzo"}}));

    EXPECT_TRUE(ag.mostra(b).testo.isEmpty());
    ag.registra("", "");  // the emptied box of day B
    RecAgenda back = ag.mostra(a);
    EXPECT_EQ(back.testo, "Pranzo");
    EXPECT_EQ(back.testortf, "{\\rtf1 Pranzo}");

    ag.mostra(b);
    ag.registra("Cena", "{\\rtf1 Cena}");
    ag.mostra(a);
    ag.registra("", "");  // A emptied: its record goes, B's stays
    EXPECT_EQ(contents(), (std::map<QString, QString>{{"00037258amministratore", "Cena"}}));
    EXPECT_TRUE(ag.mostra(a).testo.isEmpty());
    ag.registra("", "");  // nothing to delete is no error
    EXPECT_TRUE(fake.events.empty());
    ag.chiudi();
    EXPECT_EQ(contents().size(), 1u);
}

TEST_F(AgendaTest, SearchWalksTheOperatorsNotesDayByDay)
{
    const int d = numerogiorno(QDate(2002, 3, 1));
    put(chiaveAgenda(d, "amministratore"), "Riunione soci");
    put(chiaveAgenda(d + 2, "amministratore"), "niente");
    put(chiaveAgenda(d + 3, "altro"), "riunione di un altro operatore");
    put(chiaveAgenda(d + 5, "amministratore"), "Seconda RIUNIONE");
    put(chiaveAgenda(d + 9, "amministratore"), "Ultima riunione, poi riunione");
    Agenda ag;
    ASSERT_TRUE(ag.apri());

    struct Step {
        int from;
        bool forward;
        int day;  // -1: end of search
        int position;
    } steps[] = {
        {d - 10, true, d, 0},       {d, true, d + 5, 8},       {d + 5, true, d + 9, 7},
        {d + 9, true, -1, 0},       {d + 9, false, d + 5, 8},  {d + 5, false, d, 0},
        {d, false, -1, 0},          {d + 4, true, d + 5, 8},   {d + 4, false, d, 0},
        {d + 100, false, d + 9, 7},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "from " << s.from - d << (s.forward ? " forward" : " backward"));
        const auto hit = ag.cerca(s.from, "riunione", s.forward);
        if (s.day < 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->giorno, s.day);
        EXPECT_EQ(hit->posizione, s.position);
        EXPECT_EQ(hit->nota.testo.mid(hit->posizione, 8).toLower(), "riunione");
    }
    EXPECT_FALSE(ag.cerca(d - 10, "", true).has_value());
    EXPECT_FALSE(ag.cerca(d - 10, "rtf1", true).has_value()) << "only the plain text is searched";
    EXPECT_TRUE(fake.events.empty());
}

TEST_F(AgendaTest, MissingArchiveIsReportedOnOpen)
{
    contesto().sessione.cartelladati = tmp.path() + "/nowhere/";
    Agenda ag;
    EXPECT_FALSE(ag.apri());
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_TRUE(fake.messages()[0].contains("apertura file"));
    EXPECT_TRUE(fake.messages()[0].contains("agenda"));
    EXPECT_TRUE(fake.messages()[0].contains("1291"));
    EXPECT_TRUE(ag.mostra(100).testo.isEmpty());
    EXPECT_FALSE(ag.cerca(0, "x", true).has_value());
}
