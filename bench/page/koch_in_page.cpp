// The Koch build of the engine benchmark, compiled to wasm: run in a page (or
// under node) it prints the median time of a build, of its passes alone and of
// its drawing alone, so that the page's engine can be set beside the native
// one. bench/web.mjs runs it in Chromium.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/expand.h"
#include "engine/expand_passes.h"
#include "engine/kernel_registry.h"
#include "hosts/script_format/drawing_recipe.h"
#include "platform/screen_lines.h"
#include "tests/support/headless.h"

namespace {

Vector from(float x1, float y1, float x2, float y2) { return Vector{x1, x2, y1, y2}; }
const Vector kKochStart = from(20, 400, 620, 400);

// The browser's clock is coarse (0.1 ms without cross-origin isolation): each
// sample times a batch of runs, and the median of the samples is taken.
double medianMicroseconds(int batch, int samples, const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    double start = emscripten_get_now();
    for (int k = 0; k < batch; ++k) run();
    times.push_back((emscripten_get_now() - start) * 1000.0 / batch);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  // The program in the page can sleep inside a build (its keep-alive yields to
  // the browser): link the same way, with a sleep the linker must keep.
  emscripten_sleep(0);
  Headless h;
  const Vector koch[] = {from(0, 0, 20, 0), from(20, 0, 30, -20), from(30, -20, 40, 0), from(40, 0, 60, 0)};
  h.p.elementCount = 4;
  for (int i = 0; i < 4; ++i) h.p.elementVectors[i + 1] = koch[i];
  const float w = elementWidth(h.p, 4);
  std::printf("kernels %s\n", activeKernelSet().name);
  auto build = [&](int16_t passes) {
    return [&h, passes] {
      h.p.fractalVectors[1] = kKochStart;
      expandFractal(h.p, h.p.elementCount, passes);
    };
  };
  auto passesOnly = [&] {
    h.p.fractalVectors[1] = kKochStart;
    bool capped = false;
    passesOf(activeKernelSet(), h.p, 4, 7, w, capped);
  };
  // The browser first runs wasm from a quick baseline compile and swaps in its
  // optimised code for a function only once it has run a while: time the first
  // build apart, then warm up for a second before the medians.
  const double coldStart = emscripten_get_now();
  build(7)();
  std::printf("KochSevenPassesFirstBuild %.1f us\n", (emscripten_get_now() - coldStart) * 1000.0);
  for (const double start = emscripten_get_now(); emscripten_get_now() - start < 1000.0;) {
    build(7)();
    passesOnly();
  }
  std::printf("KochSevenPasses %.1f us\n", medianMicroseconds(50, 15, build(7)));
  std::printf("KochSevenPassesNoDrawing %.1f us\n", medianMicroseconds(50, 15, passesOnly));
  passesOnly();
  std::printf("DrawKochLines %.1f us\n", medianMicroseconds(50, 15, [&] { drawFractal(h.p, kFractalCapacity, w); }));
  // The drawing in its two parts: the colours of the build, and the lines in
  // batches in one colour.
  std::vector<uint8_t> colors(kFractalCapacity, 9);
  std::printf("FractalColors %.1f us\n",
              medianMicroseconds(50, 15, [&] { ColorWalk(w).fill(colors.data(), kFractalCapacity); }));
  std::fill(colors.begin(), colors.end(), uint8_t{9});
  std::printf("KochLinesBatched %.1f us\n", medianMicroseconds(50, 15, [&] {
                for (int first = 1; first <= kFractalCapacity; first += 512)
                  h.sv.screen().finiteLines(&h.p.fractalVectors[static_cast<std::size_t>(first)], colors.data(),
                                            std::min(512, kFractalCapacity - first + 1));
              }));
  // The drawing of the full build as Save drawing makes it.
  h.sv.drawing().begin({}, kFractalCapacity);
  h.p.fractalVectors[1] = kKochStart;
  expandFractal(h.p, h.p.elementCount, 7);
  std::printf("DrawingOfAFullBuild %.1f us\n",
              medianMicroseconds(1, 5, [&] { return static_cast<void>(drawingFile(h.sv.drawing()).size()); }));
  std::printf("KochThousandPasses %.1f us\n", medianMicroseconds(1, 11, build(1000)));
  return 0;
}
