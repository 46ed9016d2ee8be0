#pragma once
// A word-processor document with every kind of content the model keeps:
// formats, a background colour, Italian and non-Latin text, merge fields
// numbered 1, 2 and 4, a 3 × 2 table with borders and an empty cell, and a
// PNG picture of 40 × 30 pixels; on an A4 page with margins of 1440.

#include "core/rtf/rtf.h"

namespace lumera::test {

inline constexpr int kLarghezzaImmagine = 40, kAltezzaImmagine = 30;

rtf::Document documentoDiProva();
rtf::Run campo(int numero, const QString& testo, rtf::CharFormat f = {});
rtf::Run immagine(int w, int h);
rtf::Paragraph tabella(int righe, int colonne, int bordo);

}  // namespace lumera::test
