#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry.h"

namespace {

constexpr float kJustBelowOne = 0.99999994f;  // the float before 1

struct Turn {
  float cosine = 0, sine = 0;
};

// The turn from B = (bx1, by1)-(bx2, by2) onto A = (ax1, ay1)-(ax2, ay2).
Turn angleOf(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2) {
  Turn t;
  vectorAngle(ax1, ax2, bx1, bx2, ay1, ay2, by1, by2, t.cosine, t.sine);
  return t;
}

TEST(VectorLength, PythagoreanTripleAndPoint) {
  EXPECT_EQ(vectorLength(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(vectorLength(100, 200, 103, 196), 5.0f);
  EXPECT_EQ(vectorLength(7, -3, 7, -3), 0.0f);
}

TEST(RotatePoint, TurnsCounterClockwiseOnTheScreen) {
  float rx = 0, ry = 0;
  rotatePoint(12.5f, -3, 1, 0, rx, ry);
  EXPECT_EQ(rx, 12.5f);
  EXPECT_EQ(ry, -3.0f);
  rotatePoint(1, 0, 0, 1, rx, ry);  // right becomes up
  EXPECT_EQ(rx, 0.0f);
  EXPECT_EQ(ry, -1.0f);
  rotatePoint(0, 1, 0, 1, rx, ry);  // down becomes right
  EXPECT_EQ(rx, 1.0f);
  EXPECT_EQ(ry, 0.0f);
}

TEST(RotatePoint, RoundsOnceFromDouble) {
  const double x = 0.1f, y = 0.2f, c = 0.3f, s = 0.4f;
  float rx = 0, ry = 0;
  rotatePoint(0.1f, 0.2f, 0.3f, 0.4f, rx, ry);
  EXPECT_EQ(rx, static_cast<float>(x * c + y * s));
  EXPECT_EQ(ry, static_cast<float>(y * c - x * s));
  // Rounding each product to float first gives another result here.
  EXPECT_NE(ry, 0.2f * 0.3f - 0.1f * 0.4f);
}

// Same direction: the guard under the root leaves the cosine just below 1 for
// products of the lengths below about 13.
TEST(VectorAngle, SameDirectionDependsOnTheProductOfTheLengths) {
  struct Case {
    float lengthA, lengthB;
    float cosine;
  };
  const Case cases[] = {
      {2, 4, kJustBelowOne},  {3, 3, kJustBelowOne}, {1, 10, kJustBelowOne}, {4, 3.2f, kJustBelowOne},
      {1, 12.9f, kJustBelowOne}, {1, 13, 1.0f},     {13, 1, 1.0f},          {4, 4, 1.0f},
      {20, 40, 1.0f},         {500, 20, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A " << c.lengthA << ", B " << c.lengthB);
    const Turn t = angleOf(50, 60, 50 + c.lengthA, 60, 0, 0, c.lengthB, 0);
    EXPECT_EQ(t.cosine, c.cosine);
    if (c.cosine == 1.0f) {
      EXPECT_EQ(t.sine, 0.0f);
    } else {
      EXPECT_GT(t.sine, 0.0f);
      EXPECT_LT(t.sine, 0.001f);
    }
  }
}

TEST(VectorAngle, SmallProductsGiveCosinesFurtherBelowOne) {
  const Turn t = angleOf(0, 0, 1, 0, 0, 0, 2, 0);  // product 2
  EXPECT_LT(t.cosine, kJustBelowOne);
  EXPECT_GT(t.cosine, 0.99999f);
  EXPECT_GT(t.sine, 0.0f);
}

TEST(VectorAngle, DirectionsAgainstAHorizontalReference) {
  struct Case {
    const char* name;
    float ax1, ay1, ax2, ay2;
    float cosine, sine;
  };
  const Case cases[] = {
      {"right", 100, 200, 140, 200, 1, 0},
      {"left", 140, 200, 100, 200, -1, 0},
      {"up", 100, 200, 100, 160, 0, 1},
      {"down", 100, 160, 100, 200, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Turn t = angleOf(c.ax1, c.ay1, c.ax2, c.ay2, 0, 0, 20, 0);
    EXPECT_EQ(t.cosine, c.cosine);
    EXPECT_EQ(t.sine, c.sine);
  }
}

TEST(VectorAngle, SignOfTheSineFollowsTheSide) {
  const Turn upRight = angleOf(0, 0, 30, -40, 0, 0, 20, 0);
  EXPECT_NEAR(upRight.cosine, 0.6f, 1e-6f);
  EXPECT_NEAR(upRight.sine, 0.8f, 1e-6f);
  const Turn downLeft = angleOf(0, 0, -30, 40, 0, 0, 20, 0);
  EXPECT_NEAR(downLeft.cosine, -0.6f, 1e-6f);
  EXPECT_NEAR(downLeft.sine, -0.8f, 1e-6f);
  // The turn carries B onto A: rotating B's direction by it gives A's.
  float rx = 0, ry = 0;
  rotatePoint(1, 0, downLeft.cosine, downLeft.sine, rx, ry);
  EXPECT_NEAR(rx, -0.6f, 1e-6f);
  EXPECT_NEAR(ry, 0.8f, 1e-6f);
}

TEST(VectorAngle, ReferenceNotHorizontal) {
  // B pointing up, A pointing left: a quarter turn counter-clockwise.
  const Turn t = angleOf(10, 10, 0, 10, 5, 5, 5, 0);
  EXPECT_EQ(t.cosine, 0.0f);
  EXPECT_EQ(t.sine, 1.0f);
  // B pointing up, A pointing right: a quarter turn clockwise.
  const Turn back = angleOf(0, 10, 10, 10, 5, 5, 5, 0);
  EXPECT_EQ(back.cosine, 0.0f);
  EXPECT_EQ(back.sine, -1.0f);
}

TEST(VectorAngle, ZeroLengthReferenceOrTargetGivesCosineZeroSineOne) {
  const Turn zeroB = angleOf(0, 0, 0, 30, 5, 5, 5, 5);
  EXPECT_EQ(zeroB.cosine, 0.0f);
  EXPECT_EQ(zeroB.sine, 1.0f);
  // A zero target would divide by zero; it keeps the same answer instead.
  const Turn zeroA = angleOf(7, 7, 7, 7, 0, 0, 20, 0);
  EXPECT_EQ(zeroA.cosine, 0.0f);
  EXPECT_EQ(zeroA.sine, 1.0f);
}

TEST(VectorAngle, NonFiniteTargetDoesNotFail) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // An infinite or NaN target has no turn: its cosine and sine come out NaN,
  // and nothing traps or hangs.
  for (const Turn& t : {angleOf(0, 0, inf, 0, 0, 0, 20, 0), angleOf(0, 0, 0, -inf, 0, 0, 20, 0),
                        angleOf(nan, 0, 1, 1, 0, 0, 20, 0)}) {
    EXPECT_TRUE(std::isnan(t.cosine)) << t.cosine;
    EXPECT_TRUE(std::isnan(t.sine)) << t.sine;
  }
  // Huge finite targets still turn exactly, their squares taken in double, as
  // long as the dot product is a float.
  const float huge = 1e36f;
  const Turn along = angleOf(0, 0, huge, 0, 0, 0, 20, 0);
  EXPECT_EQ(along.cosine, 1.0f);
  EXPECT_EQ(along.sine, 0.0f);
  const Turn back = angleOf(huge, 0, -huge, 0, 0, 0, 20, 0);
  EXPECT_EQ(back.cosine, -1.0f);
  EXPECT_EQ(back.sine, 0.0f);
}

TEST(AngleSine, CosineBeyondOneGivesZeroNotNaN) {
  EXPECT_EQ(angleSine(1.0000001f), 0.0f);
  EXPECT_EQ(angleSine(-1.0000001f), 0.0f);
  EXPECT_EQ(angleSine(0.0f), 1.0f);
  EXPECT_TRUE(std::isnan(angleSine(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
