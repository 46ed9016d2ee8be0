#pragma once
// A real PNG file built without QtGui: a headless test can hand the RTF
// reader and writer a picture that other programs decode.

#include <QByteArray>

namespace lumera::test {

// A w × h PNG (8-bit RGB) whose pixels change along the row. `dichiarati`
// replaces the size written in the header (the data keep w × h).
QByteArray pngDiProva(int w, int h, int larghezzaDichiarata = 0, int altezzaDichiarata = 0);

}  // namespace lumera::test
