/*
 * Pins down which point normaliseElement makes the origin of an element: its leftmost end point,
 * with set rules for ties. That point goes into offsetX and offsetY and is subtracted from the
 * vectors, which restoreElement later undoes from the same offsets. Elements occupy elementVectors
 * from index 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/normalise.h"
#include "tests/engine/engine_support.h"
#include "tests/support/headless.h"

namespace {

// The start (30, 110) and the end (30, 70) share the smallest x. The end wins, so the first start
// becomes y 110 - 70 = 40.
TEST(NormaliseElement, TieOfStartAndEndPicksTheEndPoint) {
  Headless h;
  setElement(h.p, {from(30, 110, 50, 90), from(50, 90, 30, 70)});
  normaliseElement(h.p);
  EXPECT_EQ(h.p.offsetX, 30.0f);
  EXPECT_EQ(h.p.offsetY, 70.0f);
  EXPECT_EQ(h.p.elementVectors[1], from(0, 40, 20, 20));
  EXPECT_EQ(h.p.elementVectors[2], from(20, 20, 0, 0));
}

TEST(NormaliseElement, OneVectorAnchorsAtItsLeftEnd) {
  struct Case {
    Vector v;
    float offsetX, offsetY;
  };
  const Case cases[] = {
      {from(30, 110, 90, 50), 30, 110},   // start left of end
      {from(90, 50, 30, 110), 30, 110},   // end left of start
      {from(70, 50, 70, 150), 70, 150},   // vertical: equal minima, the end point
      {from(70, 150, 70, 50), 70, 50},
  };
  for (const Case& c : cases) {
    Headless h;
    setElement(h.p, {c.v});
    normaliseElement(h.p);
    EXPECT_EQ(h.p.offsetX, c.offsetX);
    EXPECT_EQ(h.p.offsetY, c.offsetY);
  }
}

TEST(NormaliseElement, EqualMinimaMoveToTheHigherIndex) {
  Headless h;
  // Starts at x 30 in vectors 1 and 3 (the later one counts); every end is further right.
  setElement(h.p, {from(30, 100, 90, 100), from(50, 10, 70, 30), from(30, 200, 110, 20)});
  normaliseElement(h.p);
  EXPECT_EQ(h.p.offsetX, 30.0f);
  EXPECT_EQ(h.p.offsetY, 200.0f);
  EXPECT_EQ(h.p.elementVectors[1], from(0, -100, 60, -100));
  EXPECT_EQ(h.p.elementVectors[3], from(0, 0, 80, -180));

  // The same rule among ends: vectors 1 and 2 both end at x 30 and the second counts. Here the
  // smaller y wins, above the larger one did, so index decides and not height.
  Headless ends;
  setElement(ends.p, {from(90, 100, 30, 100), from(50, 10, 30, 30), from(60, 200, 50, 20)});
  normaliseElement(ends.p);
  EXPECT_EQ(ends.p.offsetX, 30.0f);
  EXPECT_EQ(ends.p.offsetY, 30.0f);
}

TEST(NormaliseElement, LeavesEntriesOutsideTheElementAlone) {
  Headless h;
  // Marks the entries on either side of a two-vector element, to catch a loop that runs one too
  // far.
  h.p.elementVectors[0] = from(1, 2, 3, 4);
  h.p.elementVectors[3] = from(5, 6, 7, 8);
  setElement(h.p, {from(50, 50, 70, 30), from(70, 30, 90, 50)});
  normaliseElement(h.p);
  EXPECT_EQ(h.p.elementVectors[0], from(1, 2, 3, 4));
  EXPECT_EQ(h.p.elementVectors[3], from(5, 6, 7, 8));
  for (int i = 1; i <= 2; ++i) {
    // Only x is sure not to be negative, as the anchor is leftmost; y may be, here 30 - 50 = -20.
    EXPECT_GE(h.p.elementVectors[i].x1, 0.0f);
    EXPECT_GE(h.p.elementVectors[i].x2, 0.0f);
  }
}

TEST(RestoreElement, GivesBackTheDrawnCoordinates) {
  Headless h;
  const std::vector<Vector> drawn = {from(130, 410, 170, 250), from(170, 250, 450, 10), from(450, 10, 30, 30),
                                     from(30, 30, 250, 450)};
  setElement(h.p, drawn);
  normaliseElement(h.p);
  // Shows that the element really moved, or the restore would have nothing to undo.
  EXPECT_NE(h.p.elementVectors[1], drawn[0]);
  restoreElement(h.p);
  // Exact equality holds because whole numbers of this size subtract and add in float without
  // rounding.
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(h.p.elementVectors[i + 1], drawn[i]);
  // The offsets stay until the next normalisation.
  EXPECT_EQ(h.p.offsetX, 30.0f);
  EXPECT_EQ(h.p.offsetY, 30.0f);
}

}  // namespace
