#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/expand.h"
#include "engine/expand_passes.h"
#include "engine/kernel_registry.h"
#include "platform/screen_lines.h"
#include "tests/support/headless.h"

// Builds of the fractal engine: expansion and drawing, the passes alone, the
// early stops, and the drawing in its parts. The counters say what was done:
//   visits/s        vectors measured (by the fast passes: fewer than the plain
//                   passes' visits once slots have settled),
//   copies/s        copies laid (the fast passes lay only those that are read),
//   plainCopies/s   the plain passes' visits x E, what the plain steps compute; this
//                   overstates the fast passes' work and is there to compare.
// The builds without "Plain" in their names run the machine's kernels, or those
// that ZORVATIKA_KERNELS names; the context printed first says which.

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
// size: coordinates stay finite over any number of passes, and no slot settles.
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

// The same zigzag with a last vector a quarter as long as the element is wide:
// every slot shrinks onto a point and settles within about a hundred passes.
std::vector<Vector> contractingFiftyElement() {
  std::vector<Vector> e = fiftyElement();
  e.back() = from(0, 0, 84, -63);
  return e;
}

// Vectors visited by the plain passes: the sum over the passes of the count at the start.
double plainVisits(int elementCount, int passes) {
  double visits = 0;
  long n = 1;
  for (int k = 0; k < passes; ++k) {
    visits += static_cast<double>(n);
    n = std::min<long>(n + static_cast<long>(n) * (elementCount - 1), kFractalCapacity);
  }
  return visits;
}

using Counter = benchmark::Counter;
Counter rate(double perIteration) { return Counter(perIteration, Counter::kIsIterationInvariantRate); }

// What the fast passes do for this build, counted once outside the timing.
PassCounts fastCounts(const std::vector<Vector>& element, Vector start, int16_t passes,
                      const PassKernels& kernels) {
  Headless h;
  setElement(h.p, element);
  h.p.fractalVectors[1] = start;
  bool capped = false;
  PassCounts counts;
  fastPasses(h.p, h.p.elementCount, passes, elementWidth(h.p, h.p.elementCount), capped, kernels, &counts);
  return counts;
}

void setCounters(benchmark::State& state, const std::vector<Vector>& element, Vector start, int16_t passes,
                 const KernelSet& kernels) {
  const int e = static_cast<int>(element.size());
  const double plainSteps = plainVisits(e, passes);
  if (kernels.plain()) {
    state.counters["visits/s"] = rate(plainSteps);
    state.counters["copies/s"] = rate(plainSteps * e);
  } else {
    const PassCounts counts = fastCounts(element, start, passes, kernels.passes);
    state.counters["visits/s"] = rate(static_cast<double>(counts.visits));
    state.counters["copies/s"] = rate(static_cast<double>(counts.copies));
  }
  state.counters["plainCopies/s"] = rate(plainSteps * e);
}

// Whole builds, passes and drawing, the way the execute command runs them.
void runBuilds(benchmark::State& state, const std::vector<Vector>& element, Vector start, int16_t passes,
               const KernelSet& kernels) {
  Headless h;
  setElement(h.p, element);
  for (auto _ : state) {
    h.p.fractalVectors[1] = start;
    expandFractalWith(h.p, h.p.elementCount, passes, kernels);
    benchmark::DoNotOptimize(h.p.fractalVectors.data());
  }
  setCounters(state, element, start, passes, kernels);
  state.counters["usageMark"] = h.p.usageMark;
}

// The passes alone, without drawing.
void runPasses(benchmark::State& state, const std::vector<Vector>& element, Vector start, int16_t passes,
               const KernelSet& kernels) {
  Headless h;
  setElement(h.p, element);
  const float w = elementWidth(h.p, h.p.elementCount);
  for (auto _ : state) {
    h.p.fractalVectors[1] = start;
    bool capped = false;
    benchmark::DoNotOptimize(passesOf(kernels, h.p, h.p.elementCount, passes, w, capped));
  }
  setCounters(state, element, start, passes, kernels);
}

const KernelSet& fast() { return activeKernelSet(); }
// The plain passes, drawn with the colour steps of the fast builds: a plain
// build differs from a fast one in its passes alone.
const KernelSet& plain() {
  static const KernelSet set = [] {
    KernelSet passes = *kernelSetNamed("plain");
    passes.colorSteps = fast().colorSteps;
    return passes;
  }();
  return set;
}

const Vector kKochStart = from(20, 400, 620, 400);
const Vector kFiftyStart = from(100, 400, 540, 400);

void KochSevenPasses(benchmark::State& state) { runBuilds(state, kKoch, kKochStart, 7, fast()); }
void KochSevenPassesPlain(benchmark::State& state) { runBuilds(state, kKoch, kKochStart, 7, plain()); }
void KochSevenPassesNoDrawing(benchmark::State& state) { runPasses(state, kKoch, kKochStart, 7, fast()); }
void KochSevenPassesNoDrawingPlain(benchmark::State& state) { runPasses(state, kKoch, kKochStart, 7, plain()); }
void FiftyVectorsThousandPasses(benchmark::State& state) {
  runBuilds(state, fiftyElement(), kFiftyStart, 1000, fast());
}
void FiftyVectorsPlain(benchmark::State& state) {
  runBuilds(state, fiftyElement(), kFiftyStart, static_cast<int16_t>(state.range(0)), plain());
}

// The early stops: Koch at 1000 passes (many slots settle, many never do), a
// contracting 50-vector element at 2000 passes (all settle, the build stops),
// and FiftyVectorsThousandPasses above, whose last vector equals the width.
void KochThousandPasses(benchmark::State& state) { runBuilds(state, kKoch, kKochStart, 1000, fast()); }
void KochThousandPassesPlain(benchmark::State& state) {
  runBuilds(state, kKoch, kKochStart, 1000, plain());
}
void ContractingFiftyTwoThousandPasses(benchmark::State& state) {
  runBuilds(state, contractingFiftyElement(), kFiftyStart, 2000, fast());
}
// The plain passes take about 0.35 s a pass over the full array here; 20 passes
// give the rate.
void ContractingFiftyPlain(benchmark::State& state) {
  runBuilds(state, contractingFiftyElement(), kFiftyStart, static_cast<int16_t>(state.range(0)), plain());
}

// A real build to draw: the 14500 short lines of the Koch curve.
void buildKoch(Headless& h) {
  setElement(h.p, kKoch);
  h.p.fractalVectors[1] = kKochStart;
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

// The same lines one by one through the services' line operation (a break check
// and the screen's plain line each), in one colour: the plain road.
void KochLinesOneByOne(benchmark::State& state) {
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

// The same lines in batches through the screen's finiteLines, in one colour:
// what the screen costs without the engine's colours.
void KochLinesBatched(benchmark::State& state) {
  Headless h;
  buildKoch(h);
  const std::vector<uint8_t> colors(kFractalCapacity, 9);
  for (auto _ : state) {
    for (int first = 1; first <= h.p.fractalCount; first += 512)
      h.sv.screen().finiteLines(&h.p.fractalVectors[static_cast<std::size_t>(first)], colors.data(),
                                std::min(512, h.p.fractalCount - first + 1));
    benchmark::DoNotOptimize(h.sv.screen().row(0));
  }
  state.SetItemsProcessed(state.iterations() * h.p.fractalCount);
}

// The colours of 14500 indices.
void FractalColors(benchmark::State& state) {
  std::vector<uint8_t> colors(kFractalCapacity);
  for (auto _ : state) {
    ColorWalk(60).fill(colors.data(), kFractalCapacity);
    benchmark::DoNotOptimize(colors.data());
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
BENCHMARK(KochSevenPassesNoDrawingPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(FiftyVectorsThousandPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyVectorsPlain)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(KochThousandPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(KochThousandPassesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(ContractingFiftyTwoThousandPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(ContractingFiftyPlain)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawKochLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(KochLinesOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(KochLinesBatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(FractalColors)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawShortRandomLines)->Unit(benchmark::kMicrosecond);

// A bad ZORVATIKA_KERNELS is refused before anything runs; the context printed
// before the figures names the kernels that ran.
int main(int argc, char** argv) {
  const KernelChoice choice = kernelSetFromEnvironment();
  if (!choice.set) {
    std::fprintf(stderr, "zorvatika-bench: %s\n", choice.refusal.c_str());
    return 2;
  }
  benchmark::AddCustomContext("kernels", activeKernelSet().name);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
