#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/expand_passes.h"
#include "engine/horizontal_turn.h"
#include "tests/engine/engine_support.h"

// The fast measure of a visited vector (scalar and four at a time) against the
// plain vectorLength and vectorAngle, bit for bit, on single vectors chosen to
// reach every branch: near ties of the two distances, zero, tiny, huge and
// non-finite vectors.

namespace {

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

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

TEST(HorizontalTurn, FourAtOnceMatchesThePlainSteps) {
  if (!vectorUnitAvailable()) GTEST_SKIP() << "no AVX2 on this processor";
  const auto vectors = probeVectors();
  const int groups = static_cast<int>(vectors.size() / 4);
  for (float w : kWidths) {
    SCOPED_TRACE(testing::Message() << "w " << w);
    const HorizontalTurn turn(w);
    std::vector<Measure> got(vectors.size());
    measureFours(turn, vectors.data(), got.data(), groups);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
      SCOPED_TRACE(i);
      expectSame(got[i], plain(vectors[i], w));
    }
    // The in-place step: measure and lay the element vector on each slot.
    const Vector e = from(0.25f, -3, 7, 11.5f);
    std::vector<Vector> slots = vectors;
    replaceFours(turn, e, w, slots.data(), groups);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
      SCOPED_TRACE(i);
      const Measure m = plain(vectors[i], w);
      const Vector want = layCopy(e, m.cosine, m.sine, m.length, w, vectors[i].x1, vectors[i].y1);
      EXPECT_EQ(bits(slots[i].x1), bits(want.x1));
      EXPECT_EQ(bits(slots[i].x2), bits(want.x2));
      EXPECT_EQ(bits(slots[i].y1), bits(want.y1));
      EXPECT_EQ(bits(slots[i].y2), bits(want.y2));
    }
  }
}

}  // namespace
