#pragma once
// A company-year in a temporary data folder for the tests of the core
// procedures that read and write the archives: "pc" and "pr" open as the
// company choice leaves them, the other archives created and closed.

#include "core/records.h"
#include "core/context.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace bookstest {

using namespace lumera;

class Books : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // More archives of the company-year (or of the company: "ax"), created empty and closed.
    void createArchives(std::initializer_list<const char*> codes);
    // Chart of accounts.
    void putAccount(const QString& key, const QString& tipo, const QString& mastro, const QString& conto,
                    const QString& descrizione = {}, const QString& condizione = {});
    RecPianoConti account(const QString& key);
    // Counters.
    void putCounter(const QString& name, std::int32_t numero, const QString& data = {});
    bool hasCounter(const QString& name);
    RecProgressivi counter(const QString& name);
    // Payment conditions ("cpag", keyed by a four-digit code).
    void putCondition(const QString& code, const QString& descrizione, const QString& tipo, int rate, int prima,
                      int giorno = 0, int agosto = 0, int salta = 0);

    // Every record of a closed archive, with its key, in key order.
    template <class R>
    std::vector<std::pair<QString, R>> all(const QString& code);
    // Writes a record straight into a closed archive.
    void put(const QString& code, const QString& key, const Record& record);
    // The record of `key` in a closed archive (a failure of the test when
    // there is none).
    template <class R>
    R record(const QString& code, const QString& key);
    // The primary keys of a closed archive, in key order.
    std::vector<QString> keysOf(const QString& code);
    // An empty record of the archive's type.
    static std::unique_ptr<Record> blankRecord(const QString& code);

    // The standard chart: customers 00001/00005, suppliers 00002/00006,
    // agents 00002/00007, a cost mastro 00003 with conto 00008; customer 00051
    // "Rossi", supplier 00052 "Bianchi", sottoconto 00053 "Spese", agent 00054.
    void standardChart();

    test::ContestoProtetto contestoProtetto;
    std::unique_ptr<test::FakeUi> fake = std::make_unique<test::FakeUi>();
    QTemporaryDir dir;
};

// Whether any message shown so far contains the text.
bool shown(const test::FakeUi& ui, const QString& text);

// The arguments of a "holdlock" child (another workstation holding a record
// lock): `chiave` of archive `codice` of the company-year in use.
//   enginetest::Child altra("holdlock", bloccoNellAnno("pr", "mc"));
std::vector<std::string> bloccoNellAnno(const QString& codice, const QString& chiave);

// Opens a closed archive of the test folder under a handle of its own.
VmxHandle openArchive(const QString& code);

// Another workstation of a lock test, as a child role: the company-year of a
// Books test opened in the folder `a[0]` with a silent user; tells "pronto",
// waits for "via", runs `registra` and tells how many milliseconds that took
// and its status.
int altraPostazione(const enginetest::Args& a, const std::function<int()>& registra);
// The parent's side of it: `lavoro` runs with a hook that, called the first
// time, sends "via" and gives the other workstation time to reach its wait;
// then the other one must have waited and landed.
void attesaDellAltraPostazione(enginetest::Child& altro, const std::function<void(const std::function<void()>&)>& lavoro);

// The company-year in use handed to a child that works on a copy of its
// folder (power cuts): the session as words, then the numbers of the
// archives the program holds open.
std::vector<std::string> annoPerIlFiglio();
// Child side: that session (a[1] on) over the folder a[0], the same
// archives opened.
void annoDalGenitore(const enginetest::Args& a);

template <class R>
std::vector<std::pair<QString, R>> Books::all(const QString& code)
{
    std::vector<std::pair<QString, R>> out;
    const VmxHandle h = openArchive(code);
    R r;
    QString iv, pk;
    while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
        out.emplace_back(pk, r);
    VmxClose(h);
    return out;
}

template <class R>
R Books::record(const QString& code, const QString& key)
{
    const VmxHandle h = openArchive(code);
    R r;
    QString iv, pk;
    const int s = VmxGet(h, 0, VmxFind, key, iv, pk, r);
    VmxClose(h);
    EXPECT_EQ(s, VmxOk) << qPrintable(code) << ' ' << qPrintable(key);
    return r;
}

}  // namespace bookstest
