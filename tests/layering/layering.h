#pragma once
// The layering rule of the source tree, checked over the include lines:
// core ← company ← printing ← business areas ← shell ← app. A folder never
// includes one above it, the business areas never include one another in a
// circle (their windows included: the account field of the ledger serves
// every area that stands on the ledger), a file outside forms/ never
// includes a forms/ header (but for the program itself), and only the engine
// speaks to a database library.

#include <map>
#include <string>
#include <vector>

namespace layering {

// Relative path ("core/money.cpp") → the quoted and angled includes it names.
using Tree = std::map<std::string, std::vector<std::string>>;

// Reads every .h and .cpp under the product folders of `root`.
Tree readTree(const std::string& root);

// One line per broken rule, empty when the tree keeps them all.
std::vector<std::string> violations(const Tree& tree);

}  // namespace layering
