/*
 * Pins doubleEQ's tolerance bound as exclusive.
 */
#include <Norvex_Math/geometry_functions.h>

#include "test_helpers.h"

#include <gtest/gtest.h>

TEST(DoubleEQ, IsStrict)
{
    // Comparing with 0 keeps the difference exactly 1e-9, unrounded.
    EXPECT_FALSE(doubleEQ(0, 1e-9, 1e-9));
    EXPECT_TRUE(doubleEQ(0, 9e-10, 1e-9));
}
