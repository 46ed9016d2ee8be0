#pragma once
// Every refusal the second half's windows tell by a beep also says why: a
// beep in their sources is either followed at once by a message or a
// question, or it is a `rifiuto(motivo)` (the beep and the reason in the
// status bar). Checked over the source text.

#include <string>
#include <vector>

namespace rifiuti {

// The lines (1-based) of `testo` that beep and say nothing: a beep call not
// followed, as its next statement, by ui().message or ui().question.
// Comments and string literals are skipped.
std::vector<int> beepMuti(const std::string& testo);

// The source files the rule holds for, relative to the tree's root.
std::vector<std::string> fileDellaSecondaParte(const std::string& radice);

}  // namespace rifiuti
