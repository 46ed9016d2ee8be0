#include "layering/layering.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using layering::Tree;
using layering::violations;

TEST(Layering, TheSourceTreeKeepsTheRule)
{
    const auto found = violations(layering::readTree(LUMERA_SOURCE_DIR));
    std::string all;
    for (const auto& v : found)
        all += v + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

struct Case {
    const char* name;
    Tree tree;
    bool broken;
};

TEST(Layering, TellsEachBrokenRule)
{
    const Case cases[] = {
        {"core down to core", {{"core/a.cpp", {"core/b.h", "QString", "vector"}}}, false},
        {"core up to company", {{"core/a.cpp", {"company/b.h"}}}, true},
        {"company up to printing", {{"company/a.h", {"printing/surface.h"}}}, true},
        {"area down to printing and company", {{"ledger/a.cpp", {"printing/surface.h", "company/b.h"}}}, false},
        {"printing up to an area", {{"printing/a.cpp", {"ledger/b.h"}}}, true},
        {"area up to shell", {{"vat/a.cpp", {"shell/menus.h"}}}, true},
        {"shell down to an area", {{"shell/a.cpp", {"vat/b.h"}}}, false},
        {"one area to another", {{"vat/a.cpp", {"ledger/b.h"}}}, false},
        {"two areas each way", {{"vat/a.cpp", {"ledger/b.h"}}, {"ledger/b.cpp", {"vat/a.h"}}}, true},
        {"three areas round a circle",
         {{"vat/a.cpp", {"ledger/b.h"}}, {"ledger/b.cpp", {"parties/c.h"}}, {"parties/c.cpp", {"vat/a.h"}}},
         true},
        {"headless file includes a form", {{"ledger/a.cpp", {"ledger/forms/w.h"}}}, true},
        {"the program starts the main window", {{"app/main.cpp", {"shell/forms/programma.h"}}}, false},
        {"form includes its own area's form", {{"ledger/forms/a.cpp", {"ledger/forms/w.h", "core/forms/campi.h"}}},
         false},
        {"form uses a lower area's field", {{"vat/forms/a.cpp", {"ledger/forms/w.h"}}}, false},
        {"forms of two areas use each other",
         {{"vat/forms/a.cpp", {"ledger/forms/w.h"}}, {"ledger/forms/w.cpp", {"vat/forms/a.h"}}},
         true},
        {"a form and a headless file close a circle",
         {{"vat/forms/a.cpp", {"ledger/forms/w.h"}}, {"ledger/b.cpp", {"vat/c.h"}}},
         true},
        {"main window registers an area's windows", {{"shell/forms/a.cpp", {"vat/forms/registration.h"}}}, false},
        {"printing form includes the main window", {{"printing/forms/a.cpp", {"shell/forms/mainwindow.h"}}}, true},
        {"registrations use the ledger, cards, schedules and VAT",
         {{"registrations/a.cpp", {"ledger/b.h", "parties/c.h", "duedates/d.h", "vat/e.h"}}},
         false},
        {"the ledger reaches up to the registrations", {{"ledger/a.cpp", {"registrations/b.h"}}}, true},
        {"a schedule form reaches up to a registration form",
         {{"duedates/forms/a.cpp", {"registrations/forms/w.h"}}},
         true},
        {"the EEC balance sheet fills the spreadsheet, which reads the ledger",
         {{"yearend/a.cpp", {"spreadsheet/b.h"}}, {"spreadsheet/b.cpp", {"ledger/c.h", "printing/surface.h"}}},
         false},
        {"the spreadsheet reaches up to a writer of sheets", {{"spreadsheet/a.cpp", {"warehouse/b.h"}}}, true},
        {"the word processor uses the RTF component and printing",
         {{"writer/a.cpp", {"core/rtf/rtf.h", "printing/surface.h"}}, {"writer/forms/b.cpp", {"core/forms/rtfdocument.h"}}},
         false},
        {"the RTF component reaches up to the word processor", {{"core/rtf/a.cpp", {"writer/pagina.h"}}}, true},
        {"the mail merge selects with the selective lists", {{"writer/a.cpp", {"parties/selettiva.h"}}}, false},
        {"the selective lists reach up to the word processor", {{"parties/a.cpp", {"writer/campiunione.h"}}}, true},
        {"the word processor's core includes its editor", {{"writer/documento.cpp", {"writer/forms/editor.h"}}}, true},
        {"database header outside the engine", {{"ledger/a.cpp", {"sqlite3.h"}}}, true},
        {"database header in the engine", {{"core/engine/a.cpp", {"sqlite3.h"}}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!violations(c.tree).empty(), c.broken) << c.name;
}

TEST(Layering, HeadlessAreasStandOnTheTypedArchives)
{
    const auto found = layering::floorViolations(layering::readRawCalls(LUMERA_SOURCE_DIR), layering::rawCallExceptions());
    std::string all;
    for (const auto& v : found)
        all += v + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

TEST(Layering, TellsEachRawRecordCallOffTheFloor)
{
    using layering::Calls;
    using layering::Exception;
    using layering::Reason;
    struct FloorCase {
        const char* name;
        Calls calls;
        std::vector<Exception> exceptions;
        bool broken;
    };
    const FloorCase cases[] = {
        {"an area reads a record raw", {{"warehouse/a.cpp", {"VmxGet"}}}, {}, true},
        {"an area writes, deletes, locks raw",
         {{"warehouse/a.cpp", {"VmxPut"}}, {"ledger/b.cpp", {"VmxDelete"}}, {"parties/c.cpp", {"VmxUnlock"}}},
         {{"warehouse/a.cpp", Reason::NotYetMoved}},
         true},
        {"the company layer reads raw", {{"company/a.cpp", {"VmxGet"}}}, {}, true},
        {"the shell's headless code reads raw", {{"shell/a.cpp", {"VmxBOF"}}}, {}, true},
        {"an area named as not yet moved", {{"warehouse/a.cpp", {"VmxGet", "VmxPut"}}},
         {{"warehouse/a.cpp", Reason::NotYetMoved}}, false},
        {"a bulk read named as such", {{"vat/a.cpp", {"vmxLeggiCampi", "vmxLeggiCampiDove"}}},
         {{"vat/a.cpp", Reason::BulkRead}}, false},
        {"a record read where only bulk reads are named", {{"vat/a.cpp", {"vmxLeggiCampi", "VmxGet"}}},
         {{"vat/a.cpp", Reason::BulkRead}}, true},
        {"a bulk read unnamed", {{"vat/a.cpp", {"vmxLeggiCampi"}}}, {}, true},
        {"an exception names another file", {{"vat/a.cpp", {"VmxGet"}}}, {{"vat/b.cpp", Reason::NotYetMoved}}, true},
        {"records of any archive", {{"company/a.cpp", {"VmxPut", "VmxGet"}}}, {{"company/a.cpp", Reason::AnyArchive}},
         false},
        {"the core stands on the engine", {{"core/a.cpp", {"VmxGet"}}, {"core/archivi/b.h", {"VmxPut"}}}, {}, false},
        {"a window is not headless code", {{"warehouse/forms/a.cpp", {"VmxGet"}}}, {}, false},
        {"a file calling nothing raw", {{"warehouse/a.cpp", {}}}, {}, false},
        {"a folder outside the product", {{"tests/a.cpp", {"VmxGet"}}}, {}, false},
        {"an exception left behind by a moved file", {{"warehouse/a.cpp", {}}},
         {{"warehouse/a.cpp", Reason::NotYetMoved}}, true},
        {"an exception naming a file that is gone", {}, {{"warehouse/gone.cpp", Reason::AnyArchive}}, true},
        {"a bulk read exception whose reads went", {{"vat/a.cpp", {}}}, {{"vat/a.cpp", Reason::BulkRead}}, true},
        {"not yet moved, but only bulk reads are left", {{"vat/a.cpp", {"vmxLeggiCampi"}}},
         {{"vat/a.cpp", Reason::NotYetMoved}}, true},
    };
    for (const FloorCase& c : cases)
        EXPECT_EQ(!layering::floorViolations(c.calls, c.exceptions).empty(), c.broken) << c.name;
}

TEST(Layering, RawCallsAreReadFromTheCodeNotItsComments)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));
    fs::create_directories(root / "warehouse");
    auto write = [&](const char* rel, const char* text) { std::ofstream(root / rel) << text; };
    write("warehouse/a.cpp",
          "// VmxGet(h, 0, VmxFind, k, iv, pk, r) was here\n"
          "/* VmxPut(h, k, r, VmxWrite) */\n"
          "const char* t = \"VmxDelete(\"; // and VmxLock(h, k)\n"
          "int n = lockWithWait(h, k) + VmxGetter(1);\n");
    write("warehouse/b.cpp",
          "int s = VmxGet (h, 0, VmxFind, k, iv, pk, r);\n"
          "long m = 1'000'000; s = vmxLeggiCampi(h, 0, {}, f, g);\n");
    const layering::Calls calls = layering::readRawCalls(root.string());
    fs::remove_all(root);
    EXPECT_TRUE(calls.count("warehouse/a.cpp") == 0 || calls.at("warehouse/a.cpp").empty());
    ASSERT_EQ(calls.count("warehouse/b.cpp"), 1u);
    EXPECT_EQ(calls.at("warehouse/b.cpp"), (std::set<std::string>{"VmxGet", "vmxLeggiCampi"}));
}

TEST(Layering, EachRuleHasItsOneHelper)
{
    const auto found = layering::helperViolations(LUMERA_SOURCE_DIR);
    std::string all;
    for (const auto& v : found)
        all += v + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

TEST(Layering, TellsAHandWrittenEmptyDateAndACourierOfItsOwn)
{
    struct SnippetCase {
        const char* name;
        const char* file;
        const char* code;
        bool broken;
    };
    const SnippetCase cases[] = {
        {"the bare mask compared", "documents/a.cpp", "if (t == QLatin1String(\"__/__/____\"))", true},
        {"the short mask compared", "vat/a.cpp", "if (t != QStringLiteral(\"__/__/__\")) {}", true},
        {"the masked box's text() compared", "parties/a.cpp", "if (riga == u\"//\" || x)", true},
        {"the mask on the left", "core/forms/a.cpp", "bool v = QLatin1String(\"//\") == t;", true},
        {"a bare mask kept in a table", "warehouse/a.cpp", "const QString barre = QStringLiteral(\"__/__/____\");",
         true},
        {"the helper called", "documents/a.cpp", "if (dataNonInserita(t, s.mascheradata)) t = dataLasciata(t, oggi);",
         false},
        {"the rule's own home", "core/dates.cpp", "return testo == QLatin1String(\"__/__/____\");", false},
        {"a mask in a comment", "vat/a.cpp", "// \"__/__/____\" counts as empty\nif (x == y) {}", false},
        {"a path that is no date", "writer/a.cpp", "if (s == QStringLiteral(\"//server\")) {}", false},
        {"a Courier of its own", "ledger/forms/a.cpp", "QFont f(QStringLiteral(\"Courier New\"));", true},
        {"a Courier made in passing", "writer/forms/a.cpp", "conto_->setFont(QFont(QStringLiteral(\"Courier New\")));",
         true},
        {"a Courier with its size", "yearend/forms/a.cpp", "QFont f(QStringLiteral(\"Courier New\"), punti);", true},
        {"a family set to Courier", "shell/forms/a.cpp", "f.setFamily(QStringLiteral(\"Courier New\"));", true},
        {"the kit's font", "ledger/forms/a.cpp", "lista->setFont(fontFisso());", false},
        {"the kit itself", "core/forms/corredo.cpp", "QFont f(QStringLiteral(\"Courier New\"));", false},
        {"the print font's name", "printing/a.cpp", "nome_ = QStringLiteral(\"Courier New\");", false},
        {"a Courier in a comment", "ledger/forms/a.cpp", "/* QFont f(\"Courier New\"); */ int x;", false},
    };
    for (const SnippetCase& c : cases)
        EXPECT_EQ(!layering::helperViolations(c.file, c.code).empty(), c.broken) << c.name;
}
