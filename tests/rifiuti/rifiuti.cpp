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
    // Only the product's own folders: the build folder may sit inside the
    // tree, with a test server writing files there while this walks.
    std::vector<std::string> cime = aree;
    cime.push_back("parties");
    for (const std::string& cima : cime) {
        const fs::path cartella = fs::path(radice) / cima;
        std::error_code ec;
        if (!fs::is_directory(cartella, ec))
            continue;
        for (auto it = fs::recursive_directory_iterator(cartella, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string rel = cima + "/" + it->path().lexically_relative(cartella).generic_string();
            const std::string ext = it->path().extension().string();
            std::error_code tipo;
            if (!it->is_regular_file(tipo) || (ext != ".cpp" && ext != ".h"))
                continue;
            if (cima != "parties" || std::regex_match(rel, delleParti))
                v.push_back(rel);
        }
    }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace rifiuti
