#pragma once
// Merge fields of the word processor: the 13 placeholders that "Inserisci
// campo" puts into a letter, the rule that fills them from an account, the
// account named in the window's box, and the order of the printed pages.

#include "core/context.h"
#include "core/records/ledger.h"
#include "ledger/chart.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace lumera {

struct SegnapostoUnione {
    const char* voce;        // the popup item, "pop66a"
    const char* didascalia;  // its caption, "Ragione sociale 1°"
    const char* testo;       // the field's text, "[Ragione sociale 1°]"
};

// In the order of the "Inserisci campo" submenu.
const std::array<SegnapostoUnione, 13>& segnapostiUnione();

// The account's value for a field whose text is exactly one of the
// placeholders (case, accents, brackets and "°" count); nullopt for any other
// text, which the field keeps. Texts as stored; amounts "###,###,##0.00", in
// the Lire edition whole numbers with grouped thousands and "" for zero.
std::optional<QString> valoreCampo(const QString& testo, const RecPianoConti& conto, Edition edizione);

// The account whose data fill the fields: a customer, supplier or agent
// found by the box's text (its first 30 characters, so a row of the
// most-used list finds its account too); nullopt when none is found or the
// entry is of another kind: then nothing is filled.
std::optional<RecPianoConti> contoPerUnione(const QString& testo, VmxHandle pc = archivioPianoConti());

// The pages to print, each on a sheet of its own: the range (0, 0 = 1 to
// `pagine`, bounded to the document) once per copy.
std::vector<int> pianoStampa(int pagine, int copie, int da = 0, int a = 0);

}  // namespace lumera
