#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/state/program.h"
#include "engine/expand.h"
#include "engine/expand_passes.h"
#include "engine/kernel_registry.h"
#include "engine/normalise.h"
#include "hosts/script/script_host.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "tests/engine/engine_support.h"
#include "tests/support/catch_end.h"

// The fast passes' early stops (a settled slot is visited no more, a pass that
// changes no bit ends the build) against the plain passes, bit for bit: the
// array, usageMark and n, the screen, and everything the host sees along the
// way: the start of every pass and every keep-alive, with the array as it is at
// that moment. A Ctrl+Break at a keep-alive therefore ends both builds alike.

namespace {

uint64_t hashSlots(const std::array<Vector, kFractalCapacity + 1>& slots) {
  uint64_t h = 1469598103934665603ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(slots.data());
  for (std::size_t i = 0; i < sizeof(Vector) * slots.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    h = (h ^ word) * 1099511628211ull;
  }
  return h;
}

// A scripted host that writes down each pass start and each keep-alive (with a
// hash of the whole working array), and can press Ctrl+Break at the n-th keep-alive.
struct RecordingHost : ScriptHost {
  const Program* program = nullptr;
  std::vector<uint64_t> events;
  uint64_t breakAtKeepAlive = 0;
  uint64_t keepAliveCount = 0;

  void keepAlive(const Display& display) override {
    ScriptHost::keepAlive(display);
    ++keepAliveCount;
    events.push_back(hashSlots(program->fractalVectors));
    if (keepAliveCount == breakAtKeepAlive) requestBreak();
  }
  void buildProgress(int pass, int passCount) override {
    events.push_back(static_cast<uint64_t>(pass) << 20 | static_cast<uint64_t>(passCount & 0xFFFFF));
  }
};

struct Recorded {
  explicit Recorded(uint64_t breakAt = 0) : sv(host), p(sv) {
    host.program = &p;
    host.breakAtKeepAlive = breakAt;
    host.load("type k\n");  // the key that the break message waits for
    sv.fixSeed(1);
  }
  RecordingHost host;
  Services sv;
  Program p;
  std::optional<ProgramEnd> end;
};

struct Case {
  std::string name;
  std::vector<Vector> element;  // screen coordinates, normalised before the build
  std::vector<Vector> contour;
  int16_t passes;
};

void build(Recorded& r, const Case& c, const KernelSet& kernels) {
  r.end = catchEnd([&] { buildOnContour(r.p, c.element, c.contour, c.passes, kernels); });
}

void expectSameRun(const Recorded& plain, const Recorded& fast) {
  EXPECT_EQ(plain.end.has_value(), fast.end.has_value());
  expectSameFractal(fast.p, plain.p);
  EXPECT_EQ(fast.host.keepAliveCount, plain.host.keepAliveCount);
  ASSERT_EQ(fast.host.events.size(), plain.host.events.size());
  for (std::size_t i = 0; i < fast.host.events.size(); ++i)
    ASSERT_EQ(fast.host.events[i], plain.host.events[i]) << "host event " << i;
}

void expectSameBuilds(const Case& c, uint64_t breakAt = 0) {
  SCOPED_TRACE(testing::Message() << c.name << ", " << c.passes << " passes"
                                  << (breakAt ? ", break at keep-alive " + std::to_string(breakAt) : ""));
  Recorded plain(breakAt);
  build(plain, c, *kernelSetNamed("plain"));
  for (const KernelSet& kernels : builtKernelSets()) {
    if (kernels.plain() || !kernels.available()) continue;
    SCOPED_TRACE(kernels.name);
    Recorded fast(breakAt);
    build(fast, c, kernels);
    expectSameRun(plain, fast);
  }
}

// What the fast passes did on the first contour vector of a case.
PassCounts countsOf(const Case& c) {
  Recorded r;
  setElement(r.p, c.element);
  normaliseElement(r.p);
  r.p.fractalVectors[1] = c.contour[0];
  bool capped = false;
  PassCounts counts;
  fastPasses(r.p, r.p.elementCount, c.passes, elementWidth(r.p, r.p.elementCount), capped,
             machineKernelSet().passes, &counts);
  return counts;
}

// The case stops early: some visits of the plain passes were not made, and some
// whole passes were left out (or not, for elements that never settle).
void expectStops(const Case& c, bool settles) {
  SCOPED_TRACE(c.name);
  const PassCounts counts = countsOf(c);
  EXPECT_LT(counts.visits, counts.plainVisits);
  if (settles)
    EXPECT_GT(counts.settledPasses, 0);
  else
    EXPECT_EQ(counts.settledPasses, 0);
}

const std::vector<Vector> kDiagonal = {from(80, 440, 580, 50)};

// Koch: the last vector is a third of the width, so every slot contracts onto
// its end; many never settle bit for bit, many do.
const Case kKoch{"koch", {from(30, 250, 90, 250), from(90, 250, 120, 190), from(120, 190, 150, 250),
                          from(150, 250, 210, 250)}, kDiagonal, 60};

// Fifty vectors whose last one is much shorter than the element is wide: every
// slot shrinks to a point within about a hundred passes, then the build stops.
std::vector<Vector> contracting(int count) {
  std::vector<Vector> e;
  float x = 30, y = 250;
  for (int i = 1; i < count; ++i) {
    const float nx = static_cast<float>(30 + i * 392 / (count - 1));
    const float ny = static_cast<float>(250 - 20 * ((i * 7) % 5));
    e.push_back(from(x, y, nx, ny));
    x = nx;
    y = ny;
  }
  e.push_back(from(30, 250, 130, 230));
  return e;
}

// The array after the plain passes of a case's first contour vector.
std::array<Vector, kFractalCapacity + 1> plainArray(const Case& c, int passes) {
  Recorded r;
  setElement(r.p, c.element);
  normaliseElement(r.p);
  r.p.fractalVectors[1] = c.contour[0];
  bool capped = false;
  plainPasses(r.p, r.p.elementCount, passes, elementWidth(r.p, r.p.elementCount), capped);
  return r.p.fractalVectors;
}

bool sameSlot(const std::array<Vector, kFractalCapacity + 1>& a, const std::array<Vector, kFractalCapacity + 1>& b,
              int slot) {
  return std::memcmp(&a[static_cast<std::size_t>(slot)], &b[static_cast<std::size_t>(slot)], sizeof(Vector)) == 0;
}

// Seven-vector elements whose array fills in five passes and then settles slot
// by slot, the last to settle at the top of what the early stops follow: slot
// 14499, checked on its own (its copy E - 1 is what slot 14500 becomes), or
// slot 14498, the last of the list of slots that may still change.
struct LastToSettle {
  Case c;
  int slot;
  int lastChange;  // the last pass that changes it
  int alone;       // how many passes, up to that one, change it alone of slots 1 to 14499
};

const std::vector<LastToSettle> kLastToSettle = {
    {{"slot 14499 last",
      {from(25, 258, 146, 304), from(146, 304, 284, 313), from(284, 313, 225, 392), from(225, 392, 254, 249),
       from(254, 249, 36, 111), from(36, 111, 248, 369), from(25, 258, 87, 349)},
      kDiagonal, 0},
     kFractalCapacity - 1, 35, 5},
    {{"slot 14498 last",
      {from(26, 258, 157, 321), from(157, 321, 284, 307), from(284, 307, 202, 430), from(202, 430, 253, 255),
       from(253, 255, 36, 110), from(36, 110, 255, 333), from(26, 258, 89, 333)},
      kDiagonal, 0},
     kFractalCapacity - 2, 30, 2},
};

TEST(EarlyStops, TheCaseOfTheLastSlotSettlingLastHoldsInThePlainPasses) {
  for (const LastToSettle& l : kLastToSettle) {
    SCOPED_TRACE(l.c.name);
    const auto before = plainArray(l.c, l.lastChange - l.alone);
    const auto beforeLast = plainArray(l.c, l.lastChange - 1);
    const auto last = plainArray(l.c, l.lastChange);
    const auto after = plainArray(l.c, l.lastChange + 1);
    EXPECT_FALSE(sameSlot(beforeLast, last, l.slot));
    int othersChanged = 0, changedAfter = 0;
    for (int s = 1; s < kFractalCapacity; ++s) {
      othersChanged += s != l.slot && !sameSlot(before, last, s);
      changedAfter += !sameSlot(last, after, s);
    }
    EXPECT_EQ(othersChanged, 0);
    EXPECT_EQ(changedAfter, 0);
  }
}

TEST(EarlyStops, TheLastSlotSettlingLastIsFollowedToTheEnd) {
  for (const LastToSettle& l : kLastToSettle) {
    // Passes that end while it alone still changes, at its last change, just
    // after, and long after (the build stopped early).
    for (int passes : {l.lastChange - l.alone + 1, l.lastChange, l.lastChange + 1, l.lastChange + 40}) {
      Case c = l.c;
      c.passes = static_cast<int16_t>(passes);
      expectSameBuilds(c);
      // A Ctrl+Break at one of the last keep-alives leaves the plain state too.
      Recorded plain;
      build(plain, c, *kernelSetNamed("plain"));
      for (uint64_t back : {0u, 2u}) expectSameBuilds(c, plain.host.keepAliveCount - back);
    }
    Case settled = l.c;
    settled.passes = static_cast<int16_t>(l.lastChange + 40);
    expectStops(settled, true);
  }
}

TEST(EarlyStops, KochOverAFullArray) { expectSameBuilds(kKoch); }

TEST(EarlyStops, KochAtAThousandPasses) {
  const Case koch{"koch", kKoch.element, kDiagonal, 1000};
  expectSameBuilds(koch);
  // Many slots settle, not all of them: about a quarter of the visits are made.
  const PassCounts counts = countsOf(koch);
  EXPECT_LT(counts.visits, counts.plainVisits / 2);
  EXPECT_EQ(counts.settledPasses, 0);
}

TEST(EarlyStops, ContractingFiftyVectorsSettle) {
  const Case fifty{"contracting fifty", contracting(50), kDiagonal, 150};
  expectSameBuilds(fifty);
  expectStops(fifty, true);
}

TEST(EarlyStops, ContractingElementsOnAContour) {
  const std::vector<Vector> triangle = {from(115, 375, 525, 375), from(525, 375, 320, 25), from(320, 25, 115, 375)};
  const Case roof{"roof of short legs", {from(30, 250, 60, 230), from(60, 230, 90, 250), from(30, 250, 50, 250)},
                  triangle, 120};
  expectSameBuilds(roof);
  expectStops(roof, true);
  const Case oneShort{"one short vector", {from(30, 250, 230, 250), from(30, 250, 40, 240)}, kDiagonal, 150};
  expectSameBuilds(oneShort);
  expectStops(oneShort, true);
}

TEST(EarlyStops, LastVectorAsLongAsTheElementIsWide) {
  // The kept vector turns each pass and keeps its size: it never settles.
  const Case turning{"turning", {from(30, 250, 130, 150), from(130, 150, 230, 250), from(30, 250, 150, 90)},
                     kDiagonal, 120};
  expectSameBuilds(turning);
  const PassCounts counts = countsOf(turning);
  EXPECT_EQ(counts.settledPasses, 0);
  expectSameBuilds(Case{"straight", {from(30, 250, 130, 150), from(130, 150, 230, 250), from(30, 250, 230, 250)},
                        kDiagonal, 60});
}

TEST(EarlyStops, ElementsRunningOffToInfinityAndNaN) {
  expectSameBuilds(Case{"runaway", {from(30, 250, 50, 30), from(50, 30, 50, 450), from(50, 450, 30, 250)},
                        kDiagonal, 120});
  expectSameBuilds(Case{"growing", {from(230, 450, 250, 30), from(250, 30, 230, 450)}, kDiagonal, 200});
}

TEST(EarlyStops, OneVectorElements) {
  // E = 1: n stays 1, slot 1 settles or turns for ever.
  expectSameBuilds(Case{"two, the last short", {from(30, 250, 110, 210), from(30, 250, 60, 250)}, kDiagonal, 300});
  expectSameBuilds(Case{"alone", {from(30, 250, 110, 210)}, kDiagonal, 9000});
}

TEST(EarlyStops, CtrlBreakInTheMiddleOfALongBuild) {
  // On two contour vectors, so that some breaks come in the second build, after
  // the first is drawn; the state left behind (array, screen, keep-alives) is
  // the plain passes' one.
  const std::vector<Vector> two = {from(80, 440, 580, 50), from(100, 100, 500, 100)};
  const Case koch{"koch on two vectors", kKoch.element, two, 200};
  // About 710 keep-alives a build.
  for (uint64_t breakAt : {1u, 2u, 5u, 17u, 650u, 800u}) expectSameBuilds(koch, breakAt);
  // About 530 a build; the slots have all settled after about a hundred passes.
  const Case settling{"contracting twenty", contracting(20), kDiagonal, 150};
  for (uint64_t breakAt : {3u, 200u, 500u}) expectSameBuilds(settling, breakAt);
}

TEST(EarlyStops, ABreakEndsTheBuildWithTheBreakMessage) {
  Recorded r(1300);
  build(r, Case{"koch", kKoch.element, kDiagonal, 32767}, machineKernelSet());
  ASSERT_TRUE(r.end.has_value());
  EXPECT_EQ(r.end->exitCode, 0);
  EXPECT_EQ(r.host.keepAliveCount, 1300u);
}

}  // namespace
