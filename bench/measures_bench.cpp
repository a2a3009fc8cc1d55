#include <benchmark/benchmark.h>

#include <vector>

#include "engine/execute.h"
#include "engine/figure_measures.h"
#include "tests/support/headless.h"

// The figure's measures: the element's (the root of Moran's equation for fifty
// vectors) and a build's (lengths and box counting over every line drawn).

namespace {

// The grid's Koch element, 7 passes on each contour vector: 14500 lines a vector.
void buildKoch(Headless& h, int contours) {
  const Vector element[] = {{30, 150, 250, 250}, {150, 210, 250, 150}, {210, 270, 150, 250}, {270, 390, 250, 250}};
  h.p.elementCount = 4;
  for (int i = 0; i < 4; ++i) h.p.elementVectors[static_cast<std::size_t>(i + 1)] = element[i];
  h.p.contourCount = static_cast<int16_t>(contours);
  for (int i = 1; i <= contours; ++i)
    h.p.contourVectors[static_cast<std::size_t>(i)] = Vector{10.0f + 12 * i, 30.0f + 12 * i, 470, 10};
  h.p.iterationCount = 7;
  float built = 0;
  executeFractal(h.p, built, "");
}

void BuildMeasures(benchmark::State& state) {
  Headless h;
  buildKoch(h, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(builtMeasures(h.sv.drawing()).boxDimension);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(h.sv.drawing().lines().size()));
}

// Fifty vectors of unequal lengths, all shorter than the width.
void ElementMeasuresFifty(benchmark::State& state) {
  Headless h;
  h.p.elementCount = 50;
  for (int i = 1; i <= 50; ++i)
    h.p.elementVectors[static_cast<std::size_t>(i)] = Vector{30.0f + 8 * (i - 1), 30.0f + 8 * i, 250, 250.0f - i % 7};
  h.p.contourCount = 1;
  h.p.iterationCount = 3;
  for (auto _ : state) benchmark::DoNotOptimize(elementMeasures(h.p).similarityDimension);
}

}  // namespace

BENCHMARK(BuildMeasures)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(ElementMeasuresFifty)->Unit(benchmark::kMicrosecond);
