#pragma once
// Every figure of a printed line whole and apart: read back, the line's
// blank-separated words hold each expected figure as a word of its own, in
// order. A figure cut to its column ("1499998499" of 1499998499850,00) or
// run into its neighbour ("1.851,8418.289.777.778,01") is no word of the
// line, so the check fails and shows the line. Only the caption's colon
// stands in for a blank ("Valore totale:1.234,00" holds "1.234,00").
//
//     verificaCifreIntere("inventory line", rigaInventario(r, false),
//                         {"1.851,84", "18.289.777.778,01"});

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

namespace lumera::test {

// The words of a printed line, in order. A caption's colon ends a word too:
// "Valore totale:" sets its figure apart as a blank does.
inline QStringList paroleStampate(const QString& riga)
{
    return QString(riga).replace(u':', QLatin1String(": ")).split(u' ', Qt::SkipEmptyParts);
}

inline void verificaCifreIntere(const std::string& nome, const QString& riga, const QStringList& cifre)
{
    const QStringList parole = paroleStampate(riga);
    qsizetype da = 0;
    for (const QString& cifra : cifre) {
        const qsizetype trovata = parole.indexOf(cifra, da);
        EXPECT_GE(trovata, 0) << nome << ": \"" << qPrintable(cifra) << "\" is not a whole figure of its own in ["
                              << qPrintable(riga) << ']';
        if (trovata < 0)
            return;
        da = trovata + 1;
    }
}

}  // namespace lumera::test
