#include "support/engine_support.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    enginetest::runChildRole(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
