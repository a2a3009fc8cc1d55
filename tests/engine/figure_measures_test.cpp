#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/execute.h"
#include "engine/figure_measures.h"
#include "tests/engine/engine_support.h"
#include "tests/support/headless.h"

namespace {

// Elements as the examples draw them on the element window's grid.
const std::vector<Vector> kGridKoch = {from(30, 250, 150, 250), from(150, 250, 210, 150), from(210, 150, 270, 250),
                                       from(270, 250, 390, 250)};
const std::vector<Vector> kMinkowski = {from(50, 250, 130, 250), from(130, 250, 130, 170), from(130, 170, 210, 170),
                                        from(210, 170, 210, 250), from(210, 250, 210, 330), from(210, 330, 290, 330),
                                        from(290, 330, 290, 250), from(290, 250, 370, 250)};
const std::vector<Vector> kLevy = {from(70, 250, 230, 90), from(230, 90, 390, 250)};
const std::vector<Vector> kDragon = {from(70, 250, 230, 90), from(390, 250, 230, 90)};
const std::vector<Vector> kPeano = {from(30, 250, 150, 250), from(150, 250, 150, 130), from(150, 130, 270, 130),
                                    from(270, 130, 270, 250), from(270, 250, 150, 250), from(150, 250, 150, 370),
                                    from(150, 370, 270, 370), from(270, 370, 270, 250), from(270, 250, 390, 250)};
const std::vector<Vector> kSierpinski = {from(130, 190, 50, 330), from(130, 190, 290, 190), from(370, 330, 290, 190)};

ElementMeasures measuresOf(const std::vector<Vector>& element, int16_t passes = 3,
                           const std::vector<Vector>& contour = {from(80, 440, 580, 50)}) {
  Headless h;
  setElement(h.p, element);
  setContour(h.p, contour);
  h.p.iterationCount = passes;
  return elementMeasures(h.p);
}

// The tests' own root of 2 a^D + 2 b^D = 1, halving an interval.
double twoPairsDimension(double a, double b) {
  double low = 0, high = 4;
  for (int i = 0; i < 200; ++i) {
    const double d = (low + high) / 2;
    (2 * std::pow(a, d) + 2 * std::pow(b, d) > 1 ? low : high) = d;
  }
  return low;
}

TEST(ElementMeasures, ClassicCurvesHaveTheirDimensions) {
  struct Case {
    const char* name;
    const std::vector<Vector>& element;
    double dimension;
  };
  const Case cases[] = {
      {"Levy", kLevy, 2.0},
      {"dragon", kDragon, 2.0},
      {"Peano", kPeano, 2.0},
      {"Minkowski", kMinkowski, std::log(8.0) / std::log(4.0)},
  };
  for (const Case& c : cases) {
    const ElementMeasures m = measuresOf(c.element);
    ASSERT_TRUE(m.similarityDimension) << c.name;
    EXPECT_EQ(m.noDimension, NoDimension::None) << c.name;
    EXPECT_NEAR(*m.similarityDimension, c.dimension, 1e-10) << c.name;
  }
  EXPECT_NEAR(*measuresOf(kMinkowski).similarityDimension, 1.5, 1e-12);
  // The grid's Koch peak is 59 degrees: two thirds and two slightly shorter sides.
  const double side = std::hypot(60.0, 100.0) / 360;
  const ElementMeasures koch = measuresOf(kGridKoch);
  EXPECT_NEAR(*koch.similarityDimension, twoPairsDimension(1.0 / 3, side), 1e-10);
  EXPECT_NEAR(*koch.similarityDimension, 1.2458, 5e-5);
  // The arrowhead's sides: 80 by 140 over a width of 320, and 160 over 320.
  const double slant = std::hypot(80.0, 140.0) / 320;
  const double d = *measuresOf(kSierpinski).similarityDimension;
  EXPECT_NEAR(2 * std::pow(slant, d) + std::pow(0.5, d), 1.0, 1e-12);
}

TEST(ElementMeasures, EqualCopiesGiveLogNOverLogOneOverR) {
  // Three vectors each as long as the element is wide.
  const ElementMeasures flat = measuresOf({from(30, 250, 90, 250), from(90, 250, 90, 190), from(90, 190, 30, 190)});
  EXPECT_FALSE(flat.similarityDimension);
  EXPECT_EQ(flat.noDimension, NoDimension::CopyNotSmaller);
  // Three halves, two end to end and one above: log 3 / log 2.
  const ElementMeasures halves = measuresOf({from(30, 250, 90, 250), from(90, 250, 150, 250), from(90, 190, 150, 190)});
  ASSERT_TRUE(halves.similarityDimension);
  EXPECT_NEAR(*halves.similarityDimension, std::log(3.0) / std::log(2.0), 1e-12);
  ASSERT_EQ(halves.scaleFactors.size(), 3u);
  for (double r : halves.scaleFactors) EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_DOUBLE_EQ(*halves.lengthRatio, 1.5);
  EXPECT_DOUBLE_EQ(halves.width, 120);
}

TEST(ElementMeasures, MoranRootTo14Digits) {
  for (const std::vector<double>& ratios :
       std::vector<std::vector<double>>{{0.5, 0.5}, {0.9, 0.05}, {0.3, 0.3, 0.3, 0.3}, {0.999, 0.999}, {0.01, 0.02}}) {
    const double d = moranDimension(ratios);
    double sum = 0;
    for (double r : ratios) sum += std::pow(r, d);
    EXPECT_NEAR(sum, 1.0, 1e-13) << ratios[0] << " " << ratios[1];
  }
}

TEST(ElementMeasures, NoDimensionSaysWhy) {
  struct Case {
    const char* name;
    std::vector<Vector> element;
    NoDimension why;
  };
  const Case cases[] = {
      {"no element", {}, NoDimension::TooFewVectors},
      {"one vector", {from(30, 250, 150, 250)}, NoDimension::TooFewVectors},
      {"one vertical vector", {from(30, 250, 30, 150)}, NoDimension::TooFewVectors},
      {"all vertical", {from(30, 250, 30, 150), from(30, 150, 30, 50)}, NoDimension::NoWidth},
      {"a vector as long as the width", {from(30, 250, 150, 250), from(150, 250, 150, 230)},
       NoDimension::CopyNotSmaller},
      {"a diagonal longer than the width", {from(30, 250, 150, 250), from(150, 250, 30, 130)},
       NoDimension::CopyNotSmaller},
  };
  for (const Case& c : cases) {
    const ElementMeasures m = measuresOf(c.element);
    EXPECT_FALSE(m.similarityDimension) << c.name;
    EXPECT_EQ(m.noDimension, c.why) << c.name;
    EXPECT_EQ(m.elementVectors, static_cast<int>(c.element.size())) << c.name;
  }
  EXPECT_FALSE(measuresOf({from(30, 250, 30, 150), from(30, 150, 30, 50)}).lengthRatio);
  EXPECT_FALSE(measuresOf({}).lengthRatio);
  EXPECT_DOUBLE_EQ(*measuresOf({from(30, 250, 150, 250)}).lengthRatio, 1.0);
}

TEST(ElementMeasures, VectorsPerPassFromTheContourUpToTheIterationCount) {
  const std::vector<Vector> three = {from(80, 440, 580, 50), from(580, 50, 600, 400), from(600, 400, 80, 440)};
  EXPECT_EQ(measuresOf(kGridKoch, 4, three).vectorsPerPass, (std::vector<double>{3, 12, 48, 192, 768}));
  EXPECT_EQ(measuresOf(kGridKoch, 0, three).vectorsPerPass, (std::vector<double>{3}));
  EXPECT_EQ(measuresOf(kGridKoch, -5, three).vectorsPerPass, (std::vector<double>{3}));
  const ElementMeasures many = measuresOf(kLevy, 30000);
  ASSERT_EQ(many.vectorsPerPass.size(), static_cast<std::size_t>(kMostListedPasses + 1));
  EXPECT_EQ(many.vectorsPerPass.back(), std::ldexp(1.0, kMostListedPasses));
  EXPECT_EQ(measuresOf({from(30, 250, 150, 250)}, 6).vectorsPerPass, std::vector<double>(7, 1.0));
  EXPECT_DOUBLE_EQ(measuresOf(kGridKoch, 3, three).contourLength,
                   std::hypot(500.0, 390.0) + std::hypot(20.0, 350.0) + std::hypot(520.0, 40.0));
}

// The passes that fit are those the build runs without reaching the limit.
TEST(ElementMeasures, PassesWithinTheCapAreThoseTheBuildFits) {
  struct Case {
    const char* name;
    const std::vector<Vector>& element;
    int passes;
  };
  const Case cases[] = {{"Levy", kLevy, 13}, {"Sierpinski", kSierpinski, 8}, {"Koch", kGridKoch, 6},
                        {"Minkowski", kMinkowski, 4}, {"Peano", kPeano, 4}};
  for (const Case& c : cases) {
    const ElementMeasures m = measuresOf(c.element);
    ASSERT_TRUE(m.passesWithinCap) << c.name;
    EXPECT_EQ(*m.passesWithinCap, c.passes) << c.name;
    for (int16_t passes : {static_cast<int16_t>(c.passes), static_cast<int16_t>(c.passes + 1)}) {
      Headless h;
      setElement(h.p, c.element);
      setContour(h.p, {from(80, 440, 580, 50)});
      h.p.iterationCount = passes;
      float built = 0;
      executeFractal(h.p, built, "");
      EXPECT_EQ(h.p.usageMark == 1.0f, passes > *m.passesWithinCap) << c.name << " " << passes;
    }
  }
  EXPECT_FALSE(measuresOf({from(30, 250, 150, 250)}).passesWithinCap) << "one vector never grows";
  EXPECT_FALSE(measuresOf({}).passesWithinCap);
}

// ---- the built figure

struct Built {
  Headless h;
  BuiltMeasures m;
};

void build(Built& b, const std::vector<Vector>& element, int16_t passes, const std::vector<Vector>& contour) {
  setElement(b.h.p, element);
  setContour(b.h.p, contour);
  b.h.p.iterationCount = passes;
  float built = 0;
  executeFractal(b.h.p, built, "");
  b.m = builtMeasures(b.h.sv.drawing());
}

TEST(BuiltMeasures, CountsAndLengthsAreThoseOfTheWorkingArray) {
  Built b;
  build(b, kGridKoch, 5, {from(45, 355, 595, 355)});
  const Program& p = b.h.p;
  ASSERT_EQ(b.m.drawnVectors, static_cast<std::size_t>(p.fractalCount));
  EXPECT_EQ(b.m.drawnVectors, 1024u);
  double length = 0;
  for (int i = 1; i <= p.fractalCount; ++i) {
    const Vector& v = p.fractalVectors[static_cast<std::size_t>(i)];
    length += std::hypot(double{v.x2} - v.x1, double{v.y2} - v.y1);
  }
  EXPECT_NEAR(b.m.drawnLength, length, 1e-9 * length);
  // Each pass makes the length sum(r) times longer.
  const ElementMeasures e = elementMeasures(p);
  EXPECT_NEAR(b.m.drawnLength, e.contourLength * std::pow(*e.lengthRatio, 5), 1e-4 * length);
}

TEST(BuiltMeasures, EveryContourVectorsLinesCount) {
  Built b;
  build(b, kMinkowski, 2, {from(175, 385, 455, 385), from(455, 385, 455, 105), from(455, 105, 175, 105)});
  EXPECT_EQ(b.m.drawnVectors, 3u * 64);
  EXPECT_NEAR(b.m.drawnLength, 3 * 280.0 * 4, 1e-3);
}

TEST(BuiltMeasures, NothingBuiltHasNoBoxes) {
  Headless h;
  const BuiltMeasures m = builtMeasures(h.sv.drawing());
  EXPECT_EQ(m.drawnVectors, 0u);
  EXPECT_EQ(m.drawnLength, 0);
  EXPECT_TRUE(m.boxSizes.empty());
  EXPECT_FALSE(m.boxDimension);
}

// ---- box counting on lines laid by hand

BuiltMeasures boxesOf(const std::vector<Vector>& lines) {
  Drawing d;
  d.begin({}, lines.size());
  const std::vector<uint8_t> colors(lines.size(), 1);
  d.add(lines.data(), colors.data(), static_cast<int>(lines.size()));
  return builtMeasures(d);
}

TEST(BoxCounting, ALineIsOneAndAFilledSquareTwo) {
  // 256 pixels of one row: 256 / s boxes of each size s.
  const BuiltMeasures line = boxesOf({from(0, 100.5f, 255.5f, 100.5f)});
  ASSERT_EQ(line.countedSizes, (std::vector<int>{1, 2, 4, 8, 16, 32, 64}));
  EXPECT_EQ(line.countedBoxes, (std::vector<long>{256, 128, 64, 32, 16, 8, 4}));
  EXPECT_EQ(line.boxSizes, (std::vector<int>{32, 64})) << "a line longer than every box: the two largest";
  EXPECT_NEAR(*line.boxDimension, 1.0, 1e-12);

  // A 256-pixel square filled with one-pixel rows, as long as the smallest box.
  std::vector<Vector> rows;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) rows.push_back(from(x + 0.25f, y + 0.5f, x + 0.75f, y + 0.5f));
  const BuiltMeasures square = boxesOf(rows);
  EXPECT_EQ(square.boxSizes, square.countedSizes);
  EXPECT_EQ(square.boxCounts.front(), 256 * 256);
  EXPECT_NEAR(*square.boxDimension, 2.0, 1e-12);

  // A diagonal crosses a column and a row at each step.
  const BuiltMeasures diagonal = boxesOf({from(0.5f, 0.25f, 64.5f, 64.25f)});
  EXPECT_EQ(diagonal.countedBoxes[0], 129);
}

TEST(BoxCounting, OnlyWhatLiesOnTheScreenCounts) {
  EXPECT_EQ(boxesOf({from(-500, -500, -100, -50)}).countedBoxes[0], 0);
  EXPECT_FALSE(boxesOf({from(-500, -500, -100, -50)}).boxDimension);
  // From far left to the middle of the screen along one row: 320 cells.
  EXPECT_EQ(boxesOf({from(-1e30f, 10.5f, 319.5f, 10.5f)}).countedBoxes[0], 320);
  // A point is one box at every size: no slope to fit but 0.
  EXPECT_NEAR(*boxesOf({from(7.5f, 7.5f, 7.5f, 7.5f)}).boxDimension, 0.0, 1e-12);
  // Along the screen's right and bottom edges, still on the screen.
  EXPECT_EQ(boxesOf({from(640, 0, 640, 480)}).countedBoxes[0], 480);
}

TEST(BoxCounting, SlopeNeedsTwoSizes) {
  EXPECT_FALSE(boxSlope({8}, {100}));
  EXPECT_FALSE(boxSlope({8, 16}, {100, 0}));
  EXPECT_NEAR(*boxSlope({1, 2, 4}, {64, 16, 4}), 2.0, 1e-12);
}

TEST(BoxCounting, NearTheSimilarityDimensionOnSelfSimilarCurves) {
  struct Case {
    const char* name;
    const std::vector<Vector>& element;
    int16_t passes;
    Vector contour;
  };
  const Case cases[] = {{"Koch", kGridKoch, 5, from(45, 355, 595, 355)},
                        {"Minkowski", kMinkowski, 3, from(45, 245, 595, 245)},
                        {"Sierpinski", kSierpinski, 7, from(85, 425, 555, 425)}};
  for (const Case& c : cases) {
    Built b;
    build(b, c.element, c.passes, {c.contour});
    ASSERT_TRUE(b.m.boxDimension) << c.name;
    EXPECT_NEAR(*b.m.boxDimension, *elementMeasures(b.h.p).similarityDimension, 0.15) << c.name;
  }
}

}  // namespace
