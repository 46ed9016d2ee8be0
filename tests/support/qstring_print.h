#pragma once
// GoogleTest shows QString values as their text. Found through the type's
// own namespace (the global one), so every test file that includes it gets it.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
