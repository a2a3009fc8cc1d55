/*
 * Checks that a fresh Headless holds zero elements and 14501 fractal vectors.
 */
#include <gtest/gtest.h>

#include "tests/support/headless.h"

TEST(Skeleton, ProgramStateStartsZero) {
  Headless h;
  EXPECT_EQ(h.p.elementCount, 0);
  EXPECT_EQ(h.p.fractalVectors.size(), 14501u);
}
