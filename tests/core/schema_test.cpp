#include "core/engine/schema.h"

#include <gtest/gtest.h>

using namespace lumera;

TEST(Schema, EmptyItemTakesANumber)
{
    auto s = parseSchema(QStringLiteral("$,,#,x5$"));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->items.size(), 4u);
    EXPECT_TRUE(s->items[1].empty);
    EXPECT_EQ(s->items[2].number, 3);
    EXPECT_EQ(s->items[2].kind, FieldKind::Double);
    EXPECT_EQ(s->items[3].indexWidth, 5);
    EXPECT_EQ(s->fieldCount(), 3);
}

TEST(Schema, WithoutCommas)
{
    auto s = parseSchema(QStringLiteral("#############"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fieldCount(), 13);
}
