#include "ledger/postedlines.h"

#include <gtest/gtest.h>

using namespace lumera;

TEST(PostedLines, OnlyTheTransitLinesOfTheOpeningRegistration)
{
    struct Case {
        const char* tipo;
        int posizione;
        bool posted;
    };
    const Case cases[] = {
        {"ap", 1, false}, {"ap", 2, true}, {"ap", 3, false}, {"ap", 4, true}, {"ap", 9999, false}, {"ap", 10000, true},
        {"ce", 1, true},  {"ce", 2, true}, {"cp", 1, true},  {"cp", 3, true}, {"mg", 1, true},     {"mg", 2, true},
        {"fv", 3, true},  {"if", 1, true}, {"", 1, true},
        {"mg", 0, false}, {"ap", 0, false}, {"ap", -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rigaContabilizzata(QString::fromLatin1(c.tipo), c.posizione), c.posted) << c.tipo << " " << c.posizione;
}
