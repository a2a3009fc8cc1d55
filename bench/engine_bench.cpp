#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/expand.h"
#include "engine/expand_passes.h"
#include "tests/support/headless.h"

// Builds of the fractal engine: expansion and drawing, and the drawing alone.

namespace {

Vector from(float x1, float y1, float x2, float y2) { return Vector{x1, x2, y1, y2}; }

void setElement(Program& p, const std::vector<Vector>& vectors) {
  p.elementCount = static_cast<int16_t>(vectors.size());
  for (std::size_t i = 0; i < vectors.size(); ++i) p.elementVectors[i + 1] = vectors[i];
}

const std::vector<Vector> kKoch = {from(0, 0, 20, 0), from(20, 0, 30, -20), from(30, -20, 40, 0),
                                   from(40, 0, 60, 0)};

// Fifty vectors of width 420, zigzagging on the grid; the last one is as long as
// the element is wide, so a vector kept in place turns each pass but keeps its
// size: coordinates stay finite over any number of passes.
std::vector<Vector> fiftyElement() {
  std::vector<Vector> e;
  float x = 0, y = 0;
  for (int i = 1; i <= 49; ++i) {
    const float nx = static_cast<float>(i * 420 / 49);
    const float ny = i % 2 ? static_cast<float>(-20 * ((i * 7) % 5 + 1)) : 0.0f;
    e.push_back(from(x, y, nx, ny));
    x = nx;
    y = ny;
  }
  e.push_back(from(0, 0, 252, -336));
  return e;
}

// Vectors visited by a build: the sum over the passes of the count at the start.
double visitedVectors(int elementCount, int passes) {
  double visits = 0;
  long n = 1;
  for (int k = 0; k < passes; ++k) {
    visits += static_cast<double>(n);
    n = std::min<long>(n + static_cast<long>(n) * (elementCount - 1), kFractalCapacity);
  }
  return visits;
}

using Expand = void (*)(Program&, const int16_t&, const int16_t&);

void runBuilds(benchmark::State& state, const std::vector<Vector>& element, Vector start, int16_t passes,
               Expand expand) {
  Headless h;
  setElement(h.p, element);
  for (auto _ : state) {
    h.p.fractalVectors[1] = start;
    expand(h.p, h.p.elementCount, passes);
    benchmark::DoNotOptimize(h.p.fractalVectors.data());
  }
  const double copies = visitedVectors(h.p.elementCount, passes) * h.p.elementCount;
  state.counters["copies/s"] = benchmark::Counter(copies, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["usageMark"] = h.p.usageMark;
}

void KochSevenPasses(benchmark::State& state) {
  runBuilds(state, kKoch, from(20, 400, 620, 400), 7, expandFractal);
}
void KochSevenPassesPlain(benchmark::State& state) {
  runBuilds(state, kKoch, from(20, 400, 620, 400), 7, expandFractalReference);
}
// The passes alone, without drawing.
void KochSevenPassesNoDrawing(benchmark::State& state) {
  Headless h;
  setElement(h.p, kKoch);
  for (auto _ : state) {
    h.p.fractalVectors[1] = from(20, 400, 620, 400);
    bool capped = false;
    benchmark::DoNotOptimize(fastPasses(h.p, 4, 7, 60, capped));
  }
  state.counters["copies/s"] =
      benchmark::Counter(visitedVectors(4, 7) * 4, benchmark::Counter::kIsIterationInvariantRate);
}
void FiftyVectorsThousandPasses(benchmark::State& state) {
  runBuilds(state, fiftyElement(), from(100, 400, 540, 400), 1000, expandFractal);
}
void FiftyVectorsPlain(benchmark::State& state) {
  runBuilds(state, fiftyElement(), from(100, 400, 540, 400), static_cast<int16_t>(state.range(0)),
            expandFractalReference);
}

// A real build to draw: the 14500 short lines of the Koch curve.
void buildKoch(Headless& h) {
  setElement(h.p, kKoch);
  h.p.fractalVectors[1] = from(20, 400, 620, 400);
  expandFractal(h.p, h.p.elementCount, int16_t{7});
}

void DrawKochLines(benchmark::State& state) {
  Headless h;
  buildKoch(h);
  for (auto _ : state) {
    drawFractal(h.p, h.p.fractalCount, 60);
    benchmark::DoNotOptimize(h.sv.screen().row(0));
  }
  state.SetItemsProcessed(state.iterations() * h.p.fractalCount);
}

// The same lines through the screen's line operation alone, in one colour: what
// the screen costs without the engine's colours.
void KochLinesScreenOnly(benchmark::State& state) {
  Headless h;
  buildKoch(h);
  for (auto _ : state) {
    for (int i = 1; i <= h.p.fractalCount; ++i) {
      const Vector& v = h.p.fractalVectors[i];
      h.sv.line(v.x1, v.y1, v.x2, v.y2, 9);
    }
    benchmark::DoNotOptimize(h.sv.screen().row(0));
  }
  state.SetItemsProcessed(state.iterations() * h.p.fractalCount);
}

// The colours of 14500 indices.
void FractalColors(benchmark::State& state) {
  uint8_t colors[256];
  for (auto _ : state) {
    ColorWalk walk(60);
    for (int first = 1; first <= kFractalCapacity; first += 256) {
      walk.fill(colors, std::min(256, kFractalCapacity - first + 1));
      benchmark::DoNotOptimize(colors);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFractalCapacity);
}

// 14500 lines of up to 8 pixels in random directions, all over the screen.
void DrawShortRandomLines(benchmark::State& state) {
  Headless h;
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int i = 1; i <= kFractalCapacity; ++i) {
    const float x = next(640), y = next(480);
    h.p.fractalVectors[i] = from(x, y, x + next(17) - 8, y + next(17) - 8);
  }
  for (auto _ : state) {
    drawFractal(h.p, kFractalCapacity, 20);
    benchmark::DoNotOptimize(h.sv.screen().row(0));
  }
  state.SetItemsProcessed(state.iterations() * kFractalCapacity);
}

}  // namespace

BENCHMARK(KochSevenPasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(KochSevenPassesPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(KochSevenPassesNoDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(FiftyVectorsThousandPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyVectorsPlain)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawKochLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(KochLinesScreenOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(FractalColors)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawShortRandomLines)->Unit(benchmark::kMicrosecond);
