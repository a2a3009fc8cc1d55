/*
 * Grows the vector list in place: each pass replaces every vector it began with by copies of the
 * element, the last in the vector's own slot, the others appended.
 */
#include "engine/expand_passes.h"

// Every copy is computed and written, the capped ones into the last slot too.
int plainPasses(Program& p, int elementCount, int iterationCount, float w, bool& capped) {
  auto& fv = p.fractalVectors;
  const auto& ev = p.elementVectors;
  int n = 1;
  long visited = 0;
  for (int pass = 1; pass <= iterationCount; ++pass) {
    p.sv.buildProgress(pass, iterationCount);
    // Fixed before the loop, so this pass's copies wait for the next: three elements give 1, 3,
    // then 9.
    const int m = n;
    for (int c = 1; c <= m; ++c) {
      // Taken by value: in a full list the capped writes can hit slot c itself.
      const Vector a = fv[c];
      const float length = vectorLength(a.x1, a.y1, a.x2, a.y2);
      float cosine, sine;
      vectorAngle(a.x1, a.x2, 0, w, a.y1, a.y2, 0, 0, cosine, sine);
      for (int j = 1; j <= elementCount - 1; ++j) {
        if (++n > kFractalCapacity) {
          n = kFractalCapacity;
          capped = true;
        }
        fv[n] = layCopy(ev[j], cosine, sine, length, w, a.x1, a.y1);
      }
      fv[c] = layCopy(ev[elementCount], cosine, sine, length, w, a.x1, a.y1);
      if (++visited % kVisitsPerKeepAlive == 0) p.sv.keepAlive();
    }
  }
  return n;
}
