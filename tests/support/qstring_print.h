#pragma once
// GoogleTest shows QString values as their text. Found through the type's
// own namespace (the global one). The build includes it into every test
// file (tests/CMakeLists.txt): GoogleTest instantiates the printer of a type
// once per program, and a file that did not see this one would print bytes
// for all of them.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
