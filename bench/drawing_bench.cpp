#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/execute.h"
#include "engine/expand.h"
#include "hosts/script_format/drawing_recipe.h"
#include "platform/drawing.h"
#include "tests/support/headless.h"

// Drawings: the file every host saves of a build, SVG and recipe, for a full
// build (14500 lines) and for twenty contour vectors of it (290000), a pen a
// colour and for one pen; and what keeping
// the lines costs the build's drawing. bytes/vector is the file's size over
// its lines.

namespace {

// A Koch element as drawn on the work screen.
const std::vector<Vector> kScreenKoch = {Vector{70, 150, 250, 250}, Vector{150, 190, 250, 190},
                                         Vector{190, 230, 190, 250}, Vector{230, 310, 250, 250}};

// Seven passes of the Koch element (14500 lines, the array full) on each of
// `contours` vectors across the screen.
void buildKoch(Headless& h, int contours) {
  Program& p = h.p;
  p.elementCount = static_cast<int16_t>(kScreenKoch.size());
  for (std::size_t i = 0; i < kScreenKoch.size(); ++i) p.elementVectors[i + 1] = kScreenKoch[i];
  p.contourCount = static_cast<int16_t>(contours);
  for (int i = 1; i <= contours; ++i) {
    const float y = 40.0f + 400.0f * static_cast<float>(i - 1) / static_cast<float>(contours > 1 ? contours - 1 : 1);
    p.contourVectors[static_cast<std::size_t>(i)] = contours == 1 ? Vector{80, 580, 440, 50} : Vector{40, 600, y, y};
  }
  p.iterationCount = 7;
  float built = 0;
  executeFractal(p, built, "");
}

void writeDrawing(benchmark::State& state, int contours, DrawingOptions options = {}) {
  Headless h;
  buildKoch(h, contours);
  const Drawing& drawing = h.sv.drawing();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = drawingFile(drawing, options);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  const double lines = static_cast<double>(drawing.lines().size());
  state.counters["vectors"] = lines;
  state.counters["bytes/vector"] = static_cast<double>(bytes) / lines;
  state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines));
}

void DrawingOfAFullBuild(benchmark::State& state) { writeDrawing(state, 1); }
void DrawingOfTwentyContourVectors(benchmark::State& state) { writeDrawing(state, 20); }
void DrawingOfAFullBuildForOnePenOnA4(benchmark::State& state) { writeDrawing(state, 1, {true, Paper::A4}); }
void DrawingOfTwentyContourVectorsForOnePen(benchmark::State& state) { writeDrawing(state, 20, {true, Paper::Screen}); }

// The build's drawing of its 14500 lines with the lines kept, as the execute
// command has it: against DrawKochLines, what keeping them costs.
void DrawKochLinesKept(benchmark::State& state) {
  Headless h;
  buildKoch(h, 1);
  const float w = elementWidth(h.p, h.p.elementCount);
  for (auto _ : state) {
    h.sv.drawing().begin({}, 14500);
    drawFractal(h.p, h.p.fractalCount, w);
    benchmark::DoNotOptimize(h.sv.drawing().lines().data());
  }
  state.SetItemsProcessed(state.iterations() * h.p.fractalCount);
}

}  // namespace

BENCHMARK(DrawingOfAFullBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawingOfTwentyContourVectors)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawingOfAFullBuildForOnePenOnA4)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawingOfTwentyContourVectorsForOnePen)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawKochLinesKept)->Unit(benchmark::kMicrosecond);
