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

// The code alone: comments dropped (their line breaks kept), string and
// character literals emptied (a name in a message is no call) unless
// `literals` keeps them.
std::string codeOnly(const std::string& src, bool literals = false)
{
    std::string out;
    out.reserve(src.size());
    for (std::size_t i = 0; i < src.size();) {
        const char c = src[i];
        // A quote after a digit or letter separates digits (1'000).
        const bool separator = c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1]));
        if (c == '"' || (c == '\'' && !separator)) {
            const std::size_t from = i++;
            while (i < src.size() && src[i] != c && src[i] != '\n')
                i += src[i] == '\\' ? 2 : 1;
            ++i;
            if (literals) {
                out.append(src, from, std::min(i, src.size()) - from);
            } else {
                out += c;
                out += c;
            }
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n')
                ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(src.find("*/", i + 2), src.size());
            out.append(static_cast<std::size_t>(std::count(src.begin() + i, src.begin() + end, '\n')), '\n');
            i = end == src.size() ? end : end + 2;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Every .h and .cpp under the product folders of `root`, by its relative path.
void forEachSource(const std::string& root, const std::function<void(const std::string&, std::ifstream&)>& fn)
{
    namespace fs = std::filesystem;
    for (const std::string& top : kProductFolders) {
        const fs::path dir = fs::path(root) / top;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            std::ifstream in(entry.path());
            fn(fs::relative(entry.path(), root).generic_string(), in);
        }
    }
}

int lineOf(const std::string& text, std::ptrdiff_t at)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

}  // namespace

std::vector<std::string> helperViolations(const std::string& file, const std::string& source)
{
    // A literal as the code spells it, bare or wrapped in a Qt string type.
    const std::string wrap = R"((?:(?:QLatin1String|QLatin1StringView|QStringLiteral|QStringView|)"
                             R"(QString::fromLatin1|QString::fromUtf8|QString)\s*[({]\s*)?)";
    const std::string vuota = R"x((?:u8|u|L)?"(?:__/__/____|__/__/__|//)")x";
    static const std::regex confronto("(?:==|!=)\\s*" + wrap + vuota + "|" + vuota + "\\s*[)}]?\\s*(?:==|!=)");
    static const std::regex maschera(R"x("__/__/__(?:__)?")x");
    // A QFont made, or given its family, with the name.
    const std::string nome =
        R"((?:QStringLiteral|QLatin1String|QString::fromLatin1|QString)?\s*\(?\s*(?:u8|u|L)?"Courier New")";
    static const std::regex courier(R"(\bQFont\b[^;{}]*?[({]\s*)" + nome +
                                    R"(|\bsetFamil(?:y|ies)\s*\(\s*(?:QStringList\s*)?\{?\s*)" + nome);
    std::vector<std::string> out;
    const std::string code = codeOnly(source, true);
    const auto report = [&](const std::regex& re, const std::string& why) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), re); it != std::sregex_iterator(); ++it)
            out.push_back(file + ":" + std::to_string(lineOf(code, it->position())) + ": " + why);
    };
    if (file.rfind("core/dates.", 0) != 0) {
        report(confronto, "compares with an empty date by hand; call dataNonInserita, dataLasciata or "
                          "soloMascheraNuda (core/dates.h)");
        report(maschera, "spells the bare date mask; it is mascheraNuda() (core/dates.h)");
    }
    if (file != "core/forms/corredo.cpp")
        report(courier,
               "builds its own \"Courier New\"; the windows' fixed-pitch font is fontFisso() (core/forms/corredo.h)");
    return out;
}

std::vector<std::string> helperViolations(const std::string& root)
{
    std::vector<std::string> out;
    forEachSource(root, [&](const std::string& rel, std::ifstream& in) {
        const auto found = helperViolations(rel, std::string(std::istreambuf_iterator<char>(in), {}));
        out.insert(out.end(), found.begin(), found.end());
    });
    return out;
}

Tree readTree(const std::string& root)
{
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    Tree tree;
    forEachSource(root, [&](const std::string& rel, std::ifstream& in) {
        std::string line;
        std::smatch m;
        auto& list = tree[rel];
        while (std::getline(in, line))
            if (std::regex_search(line, m, include))
                list.push_back(m[1]);
    });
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

Calls readRawCalls(const std::string& root)
{
    static const std::regex call(
        R"(\b(VmxGet|VmxPut|VmxDelete|VmxBOF|VmxLock|VmxUnlock|VmxFlush|vmxRiscriviCampi|vmxLeggiCampiDove|vmxLeggiCampi)\s*\()");
    Calls calls;
    forEachSource(root, [&](const std::string& rel, std::ifstream& in) {
        const std::string src = codeOnly(std::string(std::istreambuf_iterator<char>(in), {}));
        for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator(); ++it)
            calls[rel].insert((*it)[1]);
    });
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
    // The list only shrinks: a file that no longer calls what its reason
    // lets it call leaves it, or the next one to call raw would hide there.
    for (const auto& [file, reason] : listed) {
        const auto it = calls.find(file);
        const bool any = it != calls.end() && !it->second.empty();
        bool needed = any;
        if (any && reason == Reason::NotYetMoved) {
            needed = false;
            for (const std::string& name : it->second)
                needed = needed || !kBulkReads.count(name);
        }
        if (!any)
            out.push_back(file + ": named as an exception but calls no raw record call; take it off the list");
        else if (!needed)
            out.push_back(file + ": named as not yet moved but only reads in bulk; name it a bulk read");
    }
    return out;
}

}  // namespace layering
