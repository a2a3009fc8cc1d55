#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/expand_passes.h"
#include "engine/horizontal_turn.h"

// The same passes as the plain ones, with savings that cannot change a bit:
// - the reference vector is always (0, 0)-(w, 0), so its part of the angle
//   steps is worked out once per build;
// - at the cap every copy of a pass lands in the last slot and overwrites the
//   one before, so only a copy that is read afterwards is computed: the last
//   copy of a visit, when the next visit reads the last slot or the pass ends;
// - a visit reads a slot that no earlier visit of its pass wrote (but for the
//   last slot), so the lengths and angles of a block of visits are measured
//   together, as independent chains the processor can overlap, and without
//   branches on the data.

namespace {

constexpr int kBlock = 32;

}  // namespace

int fastPasses(Program& p, int elementCount, int iterationCount, float w, bool& capped) {
  auto& fv = p.fractalVectors;
  const auto& ev = p.elementVectors;
  const HorizontalTurn turn(w);
  const bool fourAtOnce = vectorUnitAvailable();
  const int copies = elementCount - 1;
  const Vector& last = ev[elementCount];
  int n = 1;
  int untilKeepAlive = kVisitsPerKeepAlive;
  for (int pass = 1; pass <= iterationCount; ++pass) {
    p.sv.buildProgress(pass, iterationCount);
    const int m = n;
    // Visit c with its start vector a, measured.
    auto visit = [&](int c, const Vector& a, const Measure& t) {
      if (copies > 0) {
        const int free = kFractalCapacity - n;
        if (copies <= free) {
          for (int j = 1; j <= copies; ++j) fv[n + j] = layCopy(ev[j], t.cosine, t.sine, t.length, w, a.x1, a.y1);
          n += copies;
        } else {
          // Copies 1 to free - 1 still find slots below the last one.
          for (int j = 1; j < free; ++j) fv[n + j] = layCopy(ev[j], t.cosine, t.sine, t.length, w, a.x1, a.y1);
          n = kFractalCapacity;
          capped = true;
          if (c == m || c + 1 == kFractalCapacity)
            fv[kFractalCapacity] = layCopy(ev[copies], t.cosine, t.sine, t.length, w, a.x1, a.y1);
        }
      }
      fv[c] = layCopy(last, t.cosine, t.sine, t.length, w, a.x1, a.y1);
      --untilKeepAlive;
    };
    auto keepAlive = [&] {
      if (untilKeepAlive > 0) return;
      untilKeepAlive = kVisitsPerKeepAlive;
      p.sv.keepAlive();
    };
    for (int c = 1; c <= m;) {
      // The last slot may be rewritten by this pass's copies: it is read when its turn comes.
      const int count = std::min({kBlock, m - c + 1, kFractalCapacity - c});
      if (count <= 0) {
        const Vector a = fv[c];
        visit(c, a, turn.measure(a));
        keepAlive();
        ++c;
        continue;
      }
      const int blockEnd = c + count - 1;
      // At the cap, inside the pass: only the in-place copies can ever be read.
      const bool inPlaceOnly =
          copies == 0 || (n == kFractalCapacity && blockEnd < m && blockEnd + 1 < kFractalCapacity);
      if (fourAtOnce && inPlaceOnly && count >= 4) {
        const int groups = count / 4;
        replaceFours(turn, last, w, &fv[c], groups);
        if (copies > 0) capped = true;
        untilKeepAlive -= 4 * groups;
        keepAlive();
        c += 4 * groups;
        continue;
      }
      Vector a[kBlock];
      Measure t[kBlock];
      for (int i = 0; i < count; ++i) a[i] = fv[c + i];
      int i = 0;
      if (fourAtOnce) {
        measureFours(turn, a, t, count / 4);
        i = count / 4 * 4;
      }
      for (; i < count; ++i) t[i] = turn.measure(a[i]);
      for (int i = 0; i < count; ++i) visit(c + i, a[i], t[i]);
      keepAlive();
      c += count;
    }
  }
  return n;
}
