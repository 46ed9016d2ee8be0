#pragma once
// Windows code page 1252, the code page of RTF written on Western systems.

#include <QChar>

namespace lumera::rtf {

// The character of a byte; bytes without a character map to the same code.
char16_t fromCp1252(unsigned char byte);
// The byte of a character, or -1 when the code page has none.
int toCp1252(char16_t ch);

}  // namespace lumera::rtf
