#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/expand.h"
#include "platform/program_end.h"
#include "tests/engine/engine_support.h"
#include "tests/support/headless.h"

namespace {

const std::vector<Vector> kRoof = {from(0, 0, 10, -10), from(10, -10, 20, 0)};

void build(Headless& h, const std::vector<Vector>& element, Vector start, int16_t k) {
  setElement(h.p, element);
  h.p.fractalVectors[1] = start;
  expandFractal(h.p, h.p.elementCount, k);
}

TEST(ExpandFractal, RoofAboveTheVector) {
  Headless h;
  build(h, kRoof, from(100, 200, 140, 200), 1);
  EXPECT_EQ(h.p.fractalVectors[1], from(120, 180, 140, 200));
  EXPECT_EQ(h.p.fractalVectors[2], from(100, 200, 120, 180));
  EXPECT_EQ(h.p.usageMark, 2.0f);
  EXPECT_EQ(h.p.fractalCount, 2);
  // Both sides drawn, in colour |sin(i / 20)| * 14 + 1 = 2; nothing below the vector.
  EXPECT_EQ(h.pixel(110, 190), 2);
  EXPECT_EQ(h.pixel(130, 190), 2);
  EXPECT_EQ(h.pixel(120, 180), 2);
  EXPECT_EQ(h.pixel(120, 210), 0);
}

TEST(ExpandFractal, RoofBelowAReversedVector) {
  Headless h;
  build(h, kRoof, from(140, 200, 100, 200), 1);
  EXPECT_EQ(h.p.fractalVectors[2], from(140, 200, 120, 220));
  EXPECT_EQ(h.p.fractalVectors[1], from(120, 220, 100, 200));
  EXPECT_EQ(h.pixel(130, 210), 2);
  EXPECT_EQ(h.pixel(120, 180), 0);
}

TEST(ExpandFractal, SlotOrderWithThreeElementVectors) {
  Headless h;
  const std::vector<Vector> element = {from(0, 0, 10, -10), from(10, -10, 20, -10), from(20, -10, 30, 0)};
  // A start vector as long as the element is wide: the copies are the element, moved.
  build(h, element, from(100, 300, 130, 300), 1);
  EXPECT_EQ(h.p.fractalVectors[1], from(120, 290, 130, 300));  // element vector 3
  EXPECT_EQ(h.p.fractalVectors[2], from(100, 300, 110, 290));  // element vector 1
  EXPECT_EQ(h.p.fractalVectors[3], from(110, 290, 120, 290));  // element vector 2
  EXPECT_EQ(h.p.usageMark, 3.0f);

  // Second pass: slot c keeps the copy of vector 3 laid on the old slot c, and the
  // copies of vectors 1 and 2 follow in the order of c, then j.
  Headless two;
  build(two, element, from(100, 300, 130, 300), 2);
  EXPECT_EQ(two.p.usageMark, 9.0f);
  const Vector first[] = {h.p.fractalVectors[1], h.p.fractalVectors[2], h.p.fractalVectors[3]};
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    const Vector& old = first[c - 1];
    const Vector& copy1 = two.p.fractalVectors[4 + 2 * (c - 1)];
    const Vector& copy2 = two.p.fractalVectors[5 + 2 * (c - 1)];
    const Vector& copy3 = two.p.fractalVectors[c];
    // The anchor lands exactly on the old start; the chain of copies ends at its end.
    EXPECT_EQ(copy1.x1, old.x1);
    EXPECT_EQ(copy1.y1, old.y1);
    EXPECT_NEAR(copy1.x2, copy2.x1, 1e-4);
    EXPECT_NEAR(copy1.y2, copy2.y1, 1e-4);
    EXPECT_NEAR(copy2.x2, copy3.x1, 1e-4);
    EXPECT_NEAR(copy2.y2, copy3.y1, 1e-4);
    EXPECT_NEAR(copy3.x2, old.x2, 1e-4);
    EXPECT_NEAR(copy3.y2, old.y2, 1e-4);
  }
}

TEST(ExpandFractal, CountGrowsAsEToTheKUntilTheCap) {
  struct Case {
    int16_t k;
    float usageMark;
    int16_t n;
  };
  const Case cases[] = {{3, 64, 64}, {6, 4096, 4096}, {7, 1, 14500}, {8, 1, 14500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Headless h;
    build(h, kochElement(), from(20, 400, 620, 400), c.k);
    EXPECT_EQ(h.p.usageMark, c.usageMark);
    EXPECT_EQ(h.p.fractalCount, c.n);
  }
}

TEST(ExpandFractal, NoPassForZeroOrNegativeCounts) {
  for (int16_t k : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
    SCOPED_TRACE(k);
    Headless h;
    h.p.fractalVectors[2] = from(1, 2, 3, 4);
    build(h, kRoof, from(100, 200, 300, 200), k);
    EXPECT_EQ(h.p.fractalVectors[1], from(100, 200, 300, 200));
    EXPECT_EQ(h.p.fractalVectors[2], from(1, 2, 3, 4));
    EXPECT_EQ(h.p.usageMark, 1.0f);
    EXPECT_EQ(h.p.fractalCount, 1);
    // The start vector alone, in colour |sin(1 / 20)| * 14 + 1 = 2.
    EXPECT_EQ(h.pixel(200, 200), 2);
    EXPECT_EQ(countColor(h.sv.screen(), 2), 201);
  }
}

TEST(ExpandFractal, OneElementVectorReplacesInPlace) {
  Headless h;
  // A single vector rising to the right, width 20: each pass turns the vector up.
  build(h, {from(0, 0, 20, -20)}, from(100, 200, 140, 200), 1);
  EXPECT_EQ(h.p.usageMark, 1.0f);
  EXPECT_EQ(h.p.fractalCount, 1);
  EXPECT_EQ(h.p.fractalVectors[1], from(100, 200, 140, 160));
}

TEST(ExpandFractal, ColoursFollowTheIndex) {
  EXPECT_EQ(fractalColor(1, 20), 2);
  EXPECT_EQ(fractalColor(10, 20), 8);
  EXPECT_EQ(fractalColor(31, 20), 15);
  EXPECT_EQ(fractalColor(63, 20), 1);
  for (int i = 1; i <= 14500; i += 97) {
    EXPECT_GE(fractalColor(i, 7), 1);
    EXPECT_LE(fractalColor(i, 7), 15);
  }
}

TEST(ExpandFractal, DrawnColoursFollowTheIndex) {
  // A flat two-vector element on a flat line: after five passes 32 pieces of
  // 20 pixels, each drawn in the colour of its slot.
  Headless h;
  build(h, {from(0, 0, 10, 0), from(10, 0, 20, 0)}, from(0, 100, 640, 100), 5);
  ASSERT_EQ(h.p.fractalCount, 32);
  EXPECT_EQ(h.p.fractalVectors[32], from(0, 100, 20, 100));  // the first piece
  EXPECT_EQ(h.p.fractalVectors[1], from(620, 100, 640, 100));  // the last one
  for (int i = 1; i <= 32; ++i) {
    SCOPED_TRACE(i);
    const Vector& v = h.p.fractalVectors[i];
    ASSERT_EQ(v.x2 - v.x1, 20.0f);
    EXPECT_EQ(h.pixel(static_cast<int>(v.x1) + 10, 100), fractalColor(i, 20));
  }
}

TEST(ExpandFractal, WidthZeroElementIsRefused) {
  Headless h;
  h.p.usageMark = 77;
  build(h, {from(0, 0, 0, -20), from(0, -20, 0, -40)}, from(100, 200, 300, 200), 3);
  EXPECT_EQ(h.p.fractalVectors[1], from(100, 200, 300, 200));
  EXPECT_EQ(h.p.usageMark, 0.0f);
  EXPECT_EQ(h.p.fractalCount, 1);
  EXPECT_EQ(litPixels(h.sv.screen()), 0);
}

TEST(ExpandFractal, RunawayAndVanishingCoordinatesDoNotFail) {
  struct Case {
    const char* name;
    std::vector<Vector> element;
  };
  const Case cases[] = {
      // Width 1, vectors a hundred times longer: grows past the float range.
      {"explodes", {from(0, 0, 1, -100), from(1, -100, 1, 0)}},
      // Copies a thousand times shorter than the vector: shrinks to zero length.
      {"vanishes", {from(0, 0, 0.001f, 0), from(0.001f, 0, 1, -1000)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    build(h, c.element, from(300, 240, 340, 240), 40);
    EXPECT_EQ(h.p.usageMark, 1.0f);
    EXPECT_EQ(h.p.fractalCount, 14500);
    int unusual = 0;
    for (int i = 1; i <= 14500; ++i) {
      const Vector& v = h.p.fractalVectors[i];
      unusual += !std::isfinite(v.x1) || !std::isfinite(v.y2) || (v.x1 == v.x2 && v.y1 == v.y2);
    }
    EXPECT_GT(unusual, 0) << "the case should reach non-finite or zero-length vectors";
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) ASSERT_LT(h.sv.screen().at(x, y), 16);
    // The program state is still usable: an ordinary build works afterwards.
    h.sv.clearScreen();
    build(h, kRoof, from(100, 200, 140, 200), 1);
    EXPECT_EQ(h.p.fractalVectors[2], from(100, 200, 120, 180));
    EXPECT_EQ(h.pixel(110, 190), 2);
  }
}

TEST(ExpandFractal, LongBuildsKeepTheHostAlive) {
  Headless h;
  build(h, kochElement(), from(20, 400, 620, 400), 9);
  // 1 + 4 + ... + 4096 visited vectors in seven passes, then 14500 in each of two.
  EXPECT_GE(h.host.keepAlives(), (5461u + 2 * 14500u) / 4096u);
  EXPECT_EQ(h.host.pollPasses(), 0u);  // and never reads the mouse or the keyboard
}

TEST(ExpandFractal, BreakEndsALongBuildAtTheNextKeepAlive) {
  Headless h;
  h.host.requestBreak();
  // 32767 passes over a full array would take seconds; the break ends it at once.
  EXPECT_THROW(build(h, kochElement(), from(20, 400, 620, 400), 32767), ProgramEnd);
  EXPECT_EQ(h.host.keepAlives(), 1u);
  // Nothing of the fractal was drawn (the break message takes the top rows).
  int below = 0;
  for (int y = 48; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) below += h.sv.screen().at(x, y) != 0;
  EXPECT_EQ(below, 0);
}

}  // namespace

namespace {

// With the colour steps of every set of kernels this machine runs.
TEST(ColorWalk, GivesFractalColorForEveryIndex) {
  for (const KernelSet& kernels : builtKernelSets()) {
    if (!kernels.available()) continue;
    for (float w : {0.3f, 0.5f, 0.7f, 1.0f, 2.0f, 7.0f, 20.0f, 60.0f, 420.0f, 1e-20f, 3e30f}) {
      SCOPED_TRACE(testing::Message() << kernels.name << ", w " << w);
      // In uneven pieces, as a caller might ask for them.
      ColorWalk walk(w, kernels.colorSteps);
      std::vector<uint8_t> colors(14500);
      for (int first = 0, piece = 1; first < 14500; first += piece, piece = piece * 3 % 301 + 1)
        walk.fill(colors.data() + first, std::min(piece, 14500 - first));
      int wrong = 0;
      for (int i = 1; i <= 14500; ++i) wrong += colors[i - 1] != fractalColor(i, w);
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
