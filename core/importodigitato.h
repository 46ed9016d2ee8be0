#pragma once
// An amount as the user typed it: the text (kept for the input image) and
// its value. An untouched box has neither.

#include <QString>

namespace lumera {

struct ImportoDigitato {
    QString testo;
    double valore = 0;
};

}  // namespace lumera
