#pragma once
// One amount column shown in both editions: the same figure as whole Lire
// and as Euro to the cent must take the same characters of the line, Lire
// without decimals, Euro with two, and zero as the column's mask says.
//
//     verificaColonna("VAT register, taxable", [&](Money x, Edition e) {
//         return rigaDelRegistro(x, e);  // the line the real print builds
//     }, ZeroMostrato::Vuoto);

#include "core/context.h"
#include "core/money.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lumera::test {

// How the column shows a zero amount in the Lire edition (the Euro edition's
// zero follows its own mask and is only checked for its width).
enum class ZeroMostrato {
    Vuoto,    // a mask ending in "#": nothing
    Cifra,    // a mask ending in "0": "0"
    Libero,   // the print leaves the line out or its own rule decides: not checked
};

// Whether the column groups the thousands ("1.234.567") or prints plain
// digits ("1234567", as the journal lists do).
enum class Migliaia { Raggruppate, Semplici };

using ColonnaEdizioni = std::function<QString(Money, Edition)>;

// A label or a field shows its text whole: set in the width of its mask
// (right-aligned, as the window shows figures) it is checked like a column.
inline QString comeColonna(const QString& testo, int larghezza = 14) { return testo.rightJustified(larghezza, u' '); }

// `cifraLire`: the figure the Lire column shows for 1.234.567 where the print
// rounds it first (the annual lists, to the thousand: "1.235.000").
inline void verificaColonna(const std::string& nome, const ColonnaEdizioni& colonna,
                            ZeroMostrato zero = ZeroMostrato::Libero, Migliaia migliaia = Migliaia::Raggruppate,
                            const char* cifraLire = nullptr)
{
    struct Importo {
        const char *lire, *euro, *testoLire, *testoEuro;
    };
    const bool semplici = migliaia == Migliaia::Semplici;
    const Importo importi[] = {
        {"1234567", "1234.56", semplici ? "1234567" : "1.234.567", semplici ? "1234,56" : "1.234,56"},
        {"-1234567", "-1234.56", semplici ? "1234567" : "1.234.567", semplici ? "1234,56" : "1.234,56"},
        {"0", "0", nullptr, nullptr},
    };
    for (const Importo& i : importi) {
        SCOPED_TRACE(nome + " " + i.lire);
        const QString l = colonna(Money::fromDouble(QString::fromLatin1(i.lire).toDouble()), Edition::Lire);
        const QString e = colonna(Money::fromDouble(QString::fromLatin1(i.euro).toDouble()), Edition::Euro);
        EXPECT_EQ(l.size(), e.size()) << '[' << qPrintable(l) << "] / [" << qPrintable(e) << ']';
        EXPECT_FALSE(l.contains(u',')) << qPrintable(l);
        if (!i.testoLire) {
            if (zero == ZeroMostrato::Vuoto) {
                EXPECT_TRUE(l.trimmed().isEmpty()) << qPrintable(l);
            } else if (zero == ZeroMostrato::Cifra) {
                EXPECT_TRUE(l.contains(u'0')) << qPrintable(l);
            }
            continue;
        }
        const QString tl = QString::fromLatin1(cifraLire ? cifraLire : i.testoLire);
        const QString te = QString::fromLatin1(i.testoEuro);
        const qsizetype pl = l.indexOf(tl), pe = e.indexOf(te);
        ASSERT_GE(pl, 0) << qPrintable(l);
        ASSERT_GE(pe, 0) << qPrintable(e);
        // A sign shown in one edition is shown in the other (some prints show sides, not signs).
        EXPECT_EQ(l.contains(u'-'), e.contains(u'-')) << '[' << qPrintable(l) << "] / [" << qPrintable(e) << ']';
        // The figure ends in the same character in both editions.
        EXPECT_EQ(pl + tl.size(), pe + te.size()) << '[' << qPrintable(l) << "] / [" << qPrintable(e) << ']';
    }
}

}  // namespace lumera::test
