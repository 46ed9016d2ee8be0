#include "rifiuti/rifiuti.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace rifiuti {
namespace {

// The text with comments and literals blanked (new lines kept, so line
// numbers still hold).
std::string soloCodice(const std::string& t)
{
    std::string s = t;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n')
                s[i++] = ' ';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t fine = std::min(s.size(), s.find("*/", i + 2) == std::string::npos ? s.size() : s.find("*/", i + 2) + 2);
            for (; i < fine; ++i)
                if (s[i] != '\n')
                    s[i] = ' ';
            --i;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i++];
            while (i < s.size() && s[i] != q && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < s.size())
                    s[i++] = ' ';
                s[i++] = ' ';
            }
        }
    }
    return s;
}

}  // namespace

std::vector<int> beepMuti(const std::string& testo)
{
    const std::string s = soloCodice(testo);
    static const std::regex beep(R"((\.|->|::)\s*beep\s*\(\s*\)\s*;)");
    static const std::regex detto(R"(^\s*(ui\s*\(\s*\)\s*\.\s*(message|question)|avvisaErrore)\s*\()");
    std::vector<int> righe;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), beep); it != std::sregex_iterator(); ++it) {
        const size_t dopo = size_t(it->position() + it->length());
        if (std::regex_search(s.begin() + std::ptrdiff_t(dopo), s.end(), detto, std::regex_constants::match_continuous))
            continue;
        righe.push_back(int(std::count(s.begin(), s.begin() + it->position(), '\n')) + 1);
    }
    return righe;
}

std::vector<std::string> fileDellaSecondaParte(const std::string& radice)
{
    namespace fs = std::filesystem;
    // Whole areas, and the agents', commissions' and selective lists' files
    // of the parties.
    const std::vector<std::string> aree = {"warehouse", "documents", "yearend", "spreadsheet", "writer", "utilities"};
    const std::regex delleParti(R"(^parties/(forms/)?(provvigioni|stampeagenti|selettiva|documentiagenti)\.(h|cpp)$)");
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(radice)) {
        const std::string rel = fs::relative(e.path(), radice).generic_string();
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string cima = rel.substr(0, rel.find('/'));
        if (std::find(aree.begin(), aree.end(), cima) != aree.end() || std::regex_match(rel, delleParti))
            v.push_back(rel);
    }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace rifiuti
