#include "layering/layering.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <map>
#include <set>

namespace layering {
namespace {

const std::vector<std::string> kAreas = {"ledger",     "parties",  "duedates", "vat",       "registrations",
                                         "warehouse",  "documents", "yearend", "spreadsheet", "writer",
                                         "utilities",  "lire"};

// Rank of a top folder; -1 for a folder outside the product.
int rank(const std::string& folder)
{
    if (folder == "core")
        return 0;
    if (folder == "company")
        return 1;
    if (folder == "printing")
        return 2;
    if (std::find(kAreas.begin(), kAreas.end(), folder) != kAreas.end())
        return 3;
    if (folder == "shell")
        return 4;
    if (folder == "app")
        return 5;
    return -1;
}

// Areas that sit above others: the registrations use the ledger, the
// cards, the schedules and the VAT codes, never the other way round; the
// spreadsheet may read the ledger, and the writers of sheets fill it; the
// word processor's mail merge selects with the selective lists.
const std::map<std::string, std::set<std::string>> kAreeSotto = {
    {"registrations", {"ledger", "parties", "duedates", "vat"}},
    {"spreadsheet", {"ledger"}},
    {"yearend", {"spreadsheet"}},
    {"parties", {"spreadsheet"}},
    {"warehouse", {"spreadsheet"}},
    {"writer", {"parties"}},
};

bool areaSopra(const std::string& alta, const std::string& bassa)
{
    const auto it = kAreeSotto.find(alta);
    return it != kAreeSotto.end() && it->second.count(bassa) > 0;
}

std::string topFolder(const std::string& path)
{
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool inForms(const std::string& path) { return path.find("/forms/") != std::string::npos; }

const std::set<std::string> kDatabaseHeaders = {"sqlite3.h", "libpq-fe.h"};

const std::vector<std::string> kProductFolders = {
    "core",      "company",   "printing", "ledger",      "parties", "duedates",  "vat",   "registrations",
    "warehouse", "documents", "yearend",  "spreadsheet", "writer",  "utilities", "lire",  "shell",
    "app"};

const std::set<std::string> kBulkReads = {"vmxLeggiCampi", "vmxLeggiCampiDove"};

// The code alone: comments dropped, string and character literals emptied
// (a name in a message is no call).
std::string codeOnly(const std::string& src)
{
    std::string out;
    out.reserve(src.size());
    for (std::size_t i = 0; i < src.size();) {
        const char c = src[i];
        // A quote after a digit or letter separates digits (1'000).
        const bool separator = c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1]));
        if (c == '"' || (c == '\'' && !separator)) {
            ++i;
            while (i < src.size() && src[i] != c && src[i] != '\n')
                i += src[i] == '\\' ? 2 : 1;
            ++i;
            out += c;
            out += c;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n')
                ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            i = end == std::string::npos ? src.size() : end + 2;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

Tree readTree(const std::string& root)
{
    namespace fs = std::filesystem;
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    Tree tree;
    for (const std::string& top : kProductFolders) {
        const fs::path dir = fs::path(root) / top;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            auto& list = tree[rel];
            while (std::getline(in, line))
                if (std::regex_search(line, m, include))
                    list.push_back(m[1]);
        }
    }
    return tree;
}

std::vector<std::string> violations(const Tree& tree)
{
    std::vector<std::string> out;
    std::map<std::string, std::set<std::string>> areaEdges;  // area → areas it includes

    for (const auto& [file, includes] : tree) {
        const std::string from = topFolder(file);
        const int fromRank = rank(from);
        for (const std::string& inc : includes) {
            const std::string base = inc.substr(inc.rfind('/') == std::string::npos ? 0 : inc.rfind('/') + 1);
            if (kDatabaseHeaders.count(base) && file.rfind("core/engine/", 0) != 0)
                out.push_back(file + ": only the engine may include " + inc);
            const std::string to = topFolder(inc);
            const int toRank = rank(to);
            if (toRank < 0 || fromRank < 0)
                continue;  // system or Qt header
            if (toRank > fromRank || areaSopra(to, from))
                out.push_back(file + ": includes " + inc + " from a folder above its own");
            if (inForms(inc) && !inForms(file) && from != "app")
                out.push_back(file + ": a file outside forms/ includes the form header " + inc);
            if (fromRank == toRank && from != to)
                areaEdges[from].insert(to);
        }
    }

    // Areas including one another, directly or round a circle.
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::set<std::string> reported;
    std::function<void(const std::string&)> visit = [&](const std::string& a) {
        state[a] = 1;
        path.push_back(a);
        for (const std::string& b : areaEdges[a]) {
            if (state[b] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), b); it != path.end(); ++it)
                    circle += *it + " → ";
                circle += b;
                if (reported.insert(circle).second)
                    out.push_back("folders include one another: " + circle);
            } else if (state[b] == 0) {
                visit(b);
            }
        }
        path.pop_back();
        state[a] = 2;
    };
    for (const auto& [a, _] : areaEdges)
        if (state[a] == 0)
            visit(a);
    return out;
}

}  // namespace layering

namespace layering {

Calls readRawCalls(const std::string& root)
{
    namespace fs = std::filesystem;
    static const std::regex call(
        R"(\b(VmxGet|VmxPut|VmxDelete|VmxBOF|VmxLock|VmxUnlock|VmxFlush|vmxRiscriviCampi|vmxLeggiCampiDove|vmxLeggiCampi)\s*\()");
    Calls calls;
    for (const std::string& top : kProductFolders) {
        const fs::path dir = fs::path(root) / top;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            std::ifstream in(entry.path());
            const std::string src = codeOnly(std::string(std::istreambuf_iterator<char>(in), {}));
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator(); ++it)
                calls[rel].insert((*it)[1]);
        }
    }
    return calls;
}

std::vector<std::string> floorViolations(const Calls& calls, const std::vector<Exception>& exceptions)
{
    std::map<std::string, Reason> listed;
    for (const Exception& e : exceptions)
        listed[e.file] = e.reason;
    std::vector<std::string> out;
    for (const auto& [file, names] : calls) {
        const std::string top = topFolder(file);
        if (names.empty() || top == "core" || rank(top) < 0 || inForms(file))
            continue;
        const auto it = listed.find(file);
        for (const std::string& name : names) {
            const bool allowed = it != listed.end() && (it->second != Reason::BulkRead || kBulkReads.count(name));
            if (!allowed)
                out.push_back(file + ": calls " + name +
                              " where the typed archives (core/archivi/archivio.h) serve, and is not a named exception");
        }
    }
    return out;
}

}  // namespace layering
