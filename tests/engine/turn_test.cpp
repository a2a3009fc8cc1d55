#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <vector>

#include "engine/expand_passes.h"
#include "engine/float_bits.h"
#include "engine/horizontal_turn.h"
#include "engine/kernel_registry.h"
#include "tests/engine/engine_support.h"

// The fast measure of a visited vector (scalar and four at a time) against the
// plain vectorLength and vectorAngle, bit for bit, on single vectors chosen to
// reach every branch: near ties of the two distances, zero, tiny, huge and
// non-finite vectors.

namespace {

uint32_t bits(float f) { return floatBits(f); }

std::vector<Vector> probeVectors() {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Vector> v = {
      from(0, 0, 1, 1e-11f),   from(0, 0, 1, -1e-11f),  from(0, 0, 1, 3e-10f),  from(0, 0, 2, 1e-12f),
      from(0, 0, -1, 1e-11f),  from(0, 0, 1e-11f, 1),   from(0, 0, 1e-11f, -1), from(0, 0, 0.5f, 1e-13f),
      from(0, 0, 3, 0),        from(0, 0, 0, 0),        from(5, 5, 5, 5),       from(0, 0, 1e-30f, 1e-30f),
      from(0, 0, 1e-44f, 0),   from(0, 0, 3e38f, 3e38f), from(-3e38f, 0, 3e38f, 1), from(0, 0, inf, 0),
      from(0, 0, 1, inf),      from(inf, 0, inf, 1),    from(nan, 0, 1, 1),     from(0, 0, 1, nan),
      from(100, 200, 140, 200), from(140, 200, 100, 200), from(100, 200, 100, 160), from(100, 160, 100, 200),
      // Starts with a coordinate 0 (of either sign), infinite or NaN, where an
      // element point at the origin does not simply land on the start.
      from(0, 7, 5, 9),        from(-0.0f, 7, 5, 9),    from(7, 0, 9, 5),        from(7, -0.0f, 9, 5),
      from(inf, 7, inf, 9),    from(-inf, 7, 5, 9),     from(7, nan, 9, 5),      from(7, 1e-45f, 9, 5),
  };
  uint32_t seed = 2024;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(seed >> 8) % 2000 - 1000) / 7.0f;
  };
  for (int i = 0; i < 400; ++i) v.push_back(from(next(), next(), next(), next()));
  // Nearly horizontal and nearly vertical, at several scales.
  for (float scale : {1e-3f, 1.0f, 37.0f, 1e4f})
    for (float tilt : {1e-9f, 1e-7f, 3e-6f, -1e-8f})
      for (float dir : {1.0f, -1.0f}) {
        v.push_back(from(0, 0, dir * scale, scale * tilt));
        v.push_back(from(0, 0, scale * tilt, dir * scale));
      }
  // Short targets tilted a little downwards, where the cosine lies far below
  // uax and the side test's shortcut borders on the plain roots: tilts from 2^-12
  // to 2^-30 in steps of a third of a binade cross the band in which the two
  // rounded distances become equal.
  for (float scale : {1e-3f, 2e-3f, 5e-3f, 1e-2f})
    for (int k = 36; k <= 90; ++k) v.push_back(from(0, 0, scale, scale * std::exp2(static_cast<float>(-k) / 3)));
  while (v.size() % 4 != 0) v.push_back(from(0, 0, 1, 1));
  return v;
}

const float kWidths[] = {1, 2, 20, 60, 420, 0.001f, 1e-20f, 3e30f};

Measure plain(const Vector& a, float w) {
  Measure m;
  m.length = vectorLength(a.x1, a.y1, a.x2, a.y2);
  vectorAngle(a.x1, a.x2, 0, w, a.y1, a.y2, 0, 0, m.cosine, m.sine);
  return m;
}

void expectSame(const Measure& got, const Measure& want) {
  EXPECT_EQ(bits(got.length), bits(want.length));
  EXPECT_EQ(bits(got.cosine), bits(want.cosine));
  EXPECT_EQ(bits(got.sine), bits(want.sine));
}

TEST(HorizontalTurn, ScalarMeasureMatchesThePlainSteps) {
  const auto vectors = probeVectors();
  for (float w : kWidths) {
    const HorizontalTurn turn(w);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "w " << w << ", vector " << i);
      expectSame(turn.measure(vectors[i]), plain(vectors[i], w));
    }
  }
}

// Bit for bit. In WebAssembly the sign and payload of a NaN that an operation
// makes are not fixed (the compiler may order the operands of one formula
// differently in two places, and the engine picks the NaN it returns), so there
// a NaN only has to meet a NaN; every other value still has to match bit for bit.
void expectSameCoordinate(float got, float want) {
#if !(defined(__x86_64__) || defined(__i386__))
  if (std::isnan(got) && std::isnan(want)) return;
#endif
  EXPECT_EQ(bits(got), bits(want));
}

void expectSameVector(const Vector& got, const Vector& want) {
  expectSameCoordinate(got.x1, want.x1);
  expectSameCoordinate(got.x2, want.x2);
  expectSameCoordinate(got.y1, want.y1);
  expectSameCoordinate(got.y2, want.y2);
}

// Elements of three vectors (entry 0 unused): one with fractions and signs, and
// a polyline whose last vector starts at the origin (its end points shared, as
// drawn elements have them, one of them -0).
std::vector<std::vector<Vector>> kernelElements() {
  return {{Vector{}, from(0.25f, -3, 7, 11.5f), from(0, 0, -2, 0), from(-0.0f, 5, 13, -1)},
          {Vector{}, from(0, 0, 3, -4), from(3, -4, 7, -0.0f), from(0, -0.0f, 6, -8)}};
}

// Every set of pass kernels this machine runs.
std::vector<const KernelSet*> kernelsToTest() {
  std::vector<const KernelSet*> sets;
  for (const KernelSet& set : builtKernelSets())
    if (!set.plain() && set.available()) sets.push_back(&set);
  return sets;
}

// The in-place step of listed slots against measure and layCopy of the plain
// steps, for lists of every length class (whole chunks, groups of four, a few).
TEST(PassKernels, ReplaceMatchesThePlainSteps) {
  if (&machineKernelSet() == kernelSetNamed("scalar")) std::cout << "(no vector unit here: the scalar kernels only)\n";
  const auto probes = probeVectors();
  for (const auto& element : kernelElements())
  for (const KernelSet* kernels : kernelsToTest())
    for (float w : kWidths)
      for (std::size_t count : {probes.size(), probes.size() - 1, probes.size() - 3, std::size_t{5}, std::size_t{2}}) {
        SCOPED_TRACE(testing::Message() << kernels->name << ", element " << element[1].x2 << ", w " << w << ", "
                                        << count << " slots");
        const PassSetup setup(element.data(), 3, w);
        // Slots 1 to count hold the probes; the list takes every other slot first, then the rest.
        std::vector<Vector> slots(count + 1);
        for (std::size_t i = 0; i < count; ++i) slots[i + 1] = probes[i];
        std::vector<uint16_t> list;
        for (std::size_t i = 1; i <= count; i += 2) list.push_back(static_cast<uint16_t>(i));
        for (std::size_t i = 2; i <= count; i += 2) list.push_back(static_cast<uint16_t>(i));
        std::vector<uint16_t> changed = list;  // in place, as the passes use it
        const int kept = kernels->passes.replace(setup, slots.data(), list.data(), static_cast<int>(count), changed.data());
        std::vector<uint16_t> wantChanged;
        for (uint16_t slot : list) {
          SCOPED_TRACE(slot);
          const Vector& a = probes[slot - 1u];
          const Measure m = plain(a, w);
          const Vector want = layCopy(element[3], m.cosine, m.sine, m.length, w, a.x1, a.y1);
          expectSameVector(slots[slot], want);
          if (!sameBits(slots[slot], a)) wantChanged.push_back(slot);  // what it wrote, it reports
        }
        EXPECT_EQ(std::vector<uint16_t>(changed.begin(), changed.begin() + kept), wantChanged);
      }
}

// All copies of a run of visits.
TEST(PassKernels, GrowMatchesThePlainSteps) {
  const auto probes = probeVectors();
  for (const auto& element : kernelElements())
  for (const KernelSet* kernels : kernelsToTest())
    for (float w : kWidths)
      for (std::size_t count : {probes.size(), probes.size() - 2, std::size_t{7}, std::size_t{1}}) {
        SCOPED_TRACE(testing::Message() << kernels->name << ", element " << element[1].x2 << ", w " << w << ", "
                                        << count << " visits");
        const PassSetup setup(element.data(), 3, w);
        const int first = 3, base = first + static_cast<int>(count) + 4;
        std::vector<Vector> slots(static_cast<std::size_t>(base) + 2 * count + 1);
        for (std::size_t i = 0; i < count; ++i) slots[first + i] = probes[i];
        kernels->passes.grow(setup, slots.data(), first, static_cast<int>(count), base);
        for (std::size_t i = 0; i < count; ++i) {
          SCOPED_TRACE(i);
          const Vector& a = probes[i];
          const Measure m = plain(a, w);
          for (int j = 1; j <= 2; ++j)
            expectSameVector(slots[static_cast<std::size_t>(base) + i * 2 + static_cast<std::size_t>(j)],
                             layCopy(element[j], m.cosine, m.sine, m.length, w, a.x1, a.y1));
          expectSameVector(slots[first + i], layCopy(element[3], m.cosine, m.sine, m.length, w, a.x1, a.y1));
        }
      }
}

// Runs of every length up to a dozen groups of four and a few over: the vector
// kernels fill and drain their pipeline of groups differently for short runs,
// for runs just long enough to fill it and for long ones. Each run takes the
// probes from its own offset, so the runs see different vectors in each lane.
TEST(PassKernels, EveryRunLengthMatchesThePlainSteps) {
  const auto probes = probeVectors();
  for (const auto& element : kernelElements())
    for (const KernelSet* kernels : kernelsToTest())
      for (float w : {1.0f, 60.0f, 1e-20f})
        for (int count = 1; count <= 51; ++count) {
          SCOPED_TRACE(testing::Message() << kernels->name << ", element " << element[1].x2 << ", w " << w << ", "
                                          << count << " vectors");
          const PassSetup setup(element.data(), 3, w);
          const std::size_t offset = static_cast<std::size_t>(count) * 13;
          auto probe = [&](int i) { return probes[(offset + static_cast<std::size_t>(i)) % probes.size()]; };
          // grow: visits in slots first to first + count - 1, copies above them.
          const int first = 2, base = first + count + 3;
          std::vector<Vector> slots(static_cast<std::size_t>(base + 2 * count + 1));
          for (int i = 0; i < count; ++i) slots[static_cast<std::size_t>(first + i)] = probe(i);
          kernels->passes.grow(setup, slots.data(), first, count, base);
          for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "grow, visit " << i);
            const Vector a = probe(i);
            const Measure m = plain(a, w);
            for (int j = 1; j <= 2; ++j)
              expectSameVector(slots[static_cast<std::size_t>(base + i * 2 + j)],
                               layCopy(element[j], m.cosine, m.sine, m.length, w, a.x1, a.y1));
            expectSameVector(slots[static_cast<std::size_t>(first + i)],
                             layCopy(element[3], m.cosine, m.sine, m.length, w, a.x1, a.y1));
          }
          // replace: the slots listed backwards, the changed ones reported in place.
          std::vector<Vector> listed(static_cast<std::size_t>(count + 1));
          std::vector<uint16_t> list;
          for (int i = 0; i < count; ++i) {
            listed[static_cast<std::size_t>(i + 1)] = probe(i);
            list.push_back(static_cast<uint16_t>(count - i));
          }
          std::vector<uint16_t> changed = list;
          const int kept = kernels->passes.replace(setup, listed.data(), list.data(), count, changed.data());
          std::vector<uint16_t> wantChanged;
          for (uint16_t slot : list) {
            SCOPED_TRACE(testing::Message() << "replace, slot " << slot);
            const Vector a = probe(slot - 1);
            const Measure m = plain(a, w);
            const Vector want = layCopy(element[3], m.cosine, m.sine, m.length, w, a.x1, a.y1);
            expectSameVector(listed[slot], want);
            if (!sameBits(listed[slot], a)) wantChanged.push_back(slot);
          }
          EXPECT_EQ(std::vector<uint16_t>(changed.begin(), changed.begin() + kept), wantChanged);
        }
}

}  // namespace
