#include <cmath>
#include <cstdint>

#include "engine/float_bits.h"
#include "engine/pass_kernels.h"

// The kernels in plain C++: one visit, one colour index at a time.

namespace scalar_kernels {

void grow(const PassSetup& s, Vector* fv, int first, int count, int base) {
  const int copies = s.elementCount - 1;
  for (int i = 0; i < count; ++i) {
    const Vector a = fv[first + i];
    const Measure t = s.measure(a);
    Vector* out = fv + base + i * copies;
    for (int j = 1; j <= copies; ++j) out[j] = s.copy(j, a, t);
    fv[first + i] = s.copy(s.elementCount, a, t);
  }
}

int replace(const PassSetup& s, Vector* fv, const uint16_t* list, int count, uint16_t* changed) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const uint16_t slot = list[i];
    const Vector a = fv[slot];
    const Vector v = s.copy(s.elementCount, a, s.measure(a));
    fv[slot] = v;
    if (!sameBits(v, a)) changed[kept++] = slot;
  }
  return kept;
}

void colorSteps(const double* sine, const double* cosine, double sinStep, double cosStep, int count,
                uint8_t* colors, uint8_t* ties) {
  double s[4], c[4];
  for (int k = 0; k < 4; ++k) {
    s[k] = sine[k];
    c[k] = cosine[k];
  }
  for (int at = 0; at < count; at += 4) {
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      // t lies in [1.5, 15.5]: truncation is the floor, and the colour is t's
      // whole part unless t lies within 1e-7 of a whole number.
      const double t = std::fabs(s[k]) * 14 + 1.5;
      const int whole = static_cast<int>(t);
      colors[at + k] = static_cast<uint8_t>(whole);
      ties[at + k] = std::fabs(t - whole - 0.5) > 0.5 - 1e-7;
      const double next = s[k] * cosStep + c[k] * sinStep;
      c[k] = c[k] * cosStep - s[k] * sinStep;
      s[k] = next;
    }
  }
}

}  // namespace scalar_kernels
