#include "layering/layering.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

}  // namespace

Tree readTree(const std::string& root)
{
    namespace fs = std::filesystem;
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    Tree tree;
    for (const char* top : {"core", "company", "printing", "ledger", "parties", "duedates", "vat", "registrations",
                            "warehouse", "documents", "yearend", "spreadsheet", "writer", "utilities", "lire",
                            "shell", "app"}) {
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
