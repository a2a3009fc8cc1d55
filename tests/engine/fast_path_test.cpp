#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/expand.h"
#include "engine/kernel_registry.h"
#include "tests/engine/engine_support.h"
#include "tests/support/headless.h"

// The fast build skips copies that can never be read, works the reference
// vector's part of the angle out once, measures and lays visits in groups and
// stops early once the array has settled; it must match the plain build bit for
// bit (tests/engine/early_stop_test.cpp holds the early stops to it at length).

namespace {

struct ElementCase {
  std::string name;
  std::vector<Vector> vectors;  // screen coordinates, normalised before the build
};

// Deterministic scribble of n joined vectors on the element grid.
std::vector<Vector> scribble(int n, unsigned seed) {
  std::vector<Vector> out;
  float x = 30 + static_cast<float>(seed % 5) * 20, y = 250;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const float nx = 30 + static_cast<float>((seed >> 8) % 22) * 20;
    seed = seed * 1103515245u + 12345u;
    const float ny = 30 + static_cast<float>((seed >> 8) % 22) * 20;
    if (nx == x && ny == y) continue;
    out.push_back(from(x, y, nx, ny));
    x = nx;
    y = ny;
  }
  return out;
}

std::vector<ElementCase> elements() {
  return {
      {"koch", {from(30, 250, 90, 250), from(90, 250, 120, 190), from(120, 190, 150, 250), from(150, 250, 210, 250)}},
      {"roof", {from(30, 250, 130, 150), from(130, 150, 230, 250)}},
      {"one vector", {from(30, 250, 110, 210)}},
      {"drawn backwards", {from(210, 250, 150, 190), from(90, 250, 150, 190), from(90, 250, 30, 250)}},
      {"three mixed", {from(50, 90, 130, 170), from(130, 170, 70, 30), from(70, 30, 250, 90)}},
      {"runaway", {from(30, 250, 50, 30), from(50, 30, 50, 450), from(50, 450, 30, 250)}},
      {"vanishing", {from(30, 250, 31, 250), from(31, 250, 450, 30)}},
      {"fifty", scribble(50, 7)},
      {"thirty-seven", scribble(37, 99)},
  };
}

struct ContourCase {
  std::string name;
  std::vector<Vector> vectors;
};

std::vector<ContourCase> contours() {
  return {
      {"diagonal", {from(80, 440, 580, 50)}},
      {"triangle", {from(115, 375, 525, 375), from(525, 375, 320, 25), from(320, 25, 115, 375)}},
      {"short and vertical", {from(320, 475, 320, 5), from(5, 5, 15, 15)}},
  };
}

void expectSameBuild(const ElementCase& e, const ContourCase& c, int16_t k, const KernelSet& kernels) {
  Headless plain, fast;
  buildOnContour(plain.p, e.vectors, c.vectors, k, *kernelSetNamed("plain"));
  buildOnContour(fast.p, e.vectors, c.vectors, k, kernels);
  EXPECT_EQ(fast.host.keepAlives(), plain.host.keepAlives());
  expectSameFractal(fast.p, plain.p);
}

// The fast passes with every set of kernels this machine runs, each against the
// plain passes.
void expectSameBuild(const ElementCase& e, const ContourCase& c, int16_t k) {
  SCOPED_TRACE(testing::Message() << e.name << " on " << c.name << ", k = " << k);
  for (const KernelSet& kernels : builtKernelSets())
    if (!kernels.plain() && kernels.available()) {
      SCOPED_TRACE(kernels.name);
      expectSameBuild(e, c, k, kernels);
    }
}

// Counts below, at and across the cap for each element size.
std::vector<int16_t> countsFor(std::size_t e) {
  switch (e) {
    case 1: return {0, 1, 5};
    case 2: return {1, 10, 13, 14, 15, 17};  // 2^14 = 16384 passes the cap
    case 3: return {2, 8, 9, 10};            // 3^9 = 19683
    case 4: return {-3, 3, 6, 7, 8};         // 4^7 = 16384
    default: return {1, 2, 3, 4};            // 37^3 and 50^3 pass the cap
  }
}

TEST(FastBuild, MatchesThePlainBuildBitForBit) {
  for (const ElementCase& e : elements())
    for (const ContourCase& c : contours())
      for (int16_t k : countsFor(e.vectors.size())) expectSameBuild(e, c, k);
}

TEST(FastBuild, MatchesWithManyPassesAtTheCap) {
  const auto es = elements();
  const auto cs = contours();
  expectSameBuild(es[0], cs[0], 12);  // koch, five passes over a full array
  expectSameBuild(es[5], cs[0], 60);  // runaway: infinities and NaN
  expectSameBuild(es[6], cs[1], 30);  // vanishing: zero-length vectors
  expectSameBuild(es[7], cs[1], 6);
}

TEST(FastBuild, RefusesWidthZeroTheSameWay) {
  const ElementCase vertical{"vertical", {from(50, 30, 50, 250), from(50, 250, 50, 90)}};
  expectSameBuild(vertical, contours()[0], 4);
}

}  // namespace
