// The Koch build of the engine benchmark, compiled to wasm: run in a page (or
// under node) it prints the median time of a build, so that the page's engine
// can be set beside the native one. bench/web.mjs runs it in Chromium.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/expand.h"
#include "tests/support/headless.h"

namespace {

Vector from(float x1, float y1, float x2, float y2) { return Vector{x1, x2, y1, y2}; }

// The browser's clock is coarse (0.1 ms without cross-origin isolation): each
// sample times a batch of builds, and the median of the samples is taken.
double medianMicroseconds(Headless& h, int16_t passes, int batch, int samples) {
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    double start = emscripten_get_now();
    for (int k = 0; k < batch; ++k) {
      h.p.fractalVectors[1] = from(20, 400, 620, 400);
      expandFractal(h.p, h.p.elementCount, passes);
    }
    times.push_back((emscripten_get_now() - start) * 1000.0 / batch);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  Headless h;
  const Vector koch[] = {from(0, 0, 20, 0), from(20, 0, 30, -20), from(30, -20, 40, 0), from(40, 0, 60, 0)};
  h.p.elementCount = 4;
  for (int i = 0; i < 4; ++i) h.p.elementVectors[i + 1] = koch[i];
  // The program in the page can sleep inside a build (its keep-alive yields to
  // the browser): link the same way, with a sleep the linker must keep.
  emscripten_sleep(0);
  medianMicroseconds(h, 7, 20, 5);  // warm up the engine's tiers
  std::printf("KochSevenPasses %.1f us\n", medianMicroseconds(h, 7, 50, 15));
  std::printf("KochThousandPasses %.1f us\n", medianMicroseconds(h, 1000, 1, 11));
  return 0;
}
