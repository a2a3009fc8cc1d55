#include "engine/pass_kernels.h"

#include <cstring>

// The pass kernels with AVX2 and FMA: four visits in the four lanes of a
// register, a group of four going through the stages of a pipeline (see Group),
// so the processor keeps several groups' square roots and divisions in flight
// while it lays the copies of others. The steps are those of
// engine/pass_steps.h; here rx / w in the copies takes the fused road, and
// each distinct element point is laid once a visit, however many element
// vectors end there (the same formula gives the same bits), and a point at the
// origin lands on the visited vector's start when nothing is infinite, NaN or 0
// there (PointLists).
//
// Only this file uses AVX2 and FMA, through intrinsics in functions marked for
// them, and the processor is asked at run time. Fused multiply-add appears only
// where it is written; the build keeps the compiler's own vectorisers off here
// (they have been seen to drop roundings to float when AVX is on).

#if defined(ZORVATIKA_AVX2_KERNELS)

#include <immintrin.h>

#include <algorithm>

#include "engine/pass_steps.h"

#define ZV_TARGET __attribute__((target("avx2,fma")))
#define ZV_INLINE ZV_LANES

namespace {

using L = Avx2Lanes;
using Constants = StepConstants<L>;

// One field of four vectors a row, as floats.
struct Rows {
  __m128 x1, x2, y1, y2;
};

// The element's distinct points as doubles.
struct Points {
  alignas(32) double x[2 * kElementCapacity], y[2 * kElementCapacity];
};

void fillPoints(const PassSetup& s, Points& p) {
  for (int i = 0; i < s.pointCount; ++i) {
    p.x[i] = s.pointX[i];
    p.y[i] = s.pointY[i];
  }
}

ZV_INLINE Rows loadRows(const Vector& a, const Vector& b, const Vector& c, const Vector& d) {
  Rows r{_mm_loadu_ps(&a.x1), _mm_loadu_ps(&b.x1), _mm_loadu_ps(&c.x1), _mm_loadu_ps(&d.x1)};
  _MM_TRANSPOSE4_PS(r.x1, r.x2, r.y1, r.y2);  // rows of x1, x2, y1, y2
  return r;
}

ZV_INLINE void storeRows(Rows r, Vector& a, Vector& b, Vector& c, Vector& d) {
  _MM_TRANSPOSE4_PS(r.x1, r.x2, r.y1, r.y2);  // back to one vector a row
  _mm_storeu_ps(&a.x1, r.x1);
  _mm_storeu_ps(&b.x1, r.x2);
  _mm_storeu_ps(&c.x1, r.y1);
  _mm_storeu_ps(&d.x1, r.y2);
}

// For each set of lanes (bits 0 to 3), the byte shuffle that packs those lanes'
// 16-bit entries to the front.
alignas(16) constexpr uint8_t kPackLanes[16][16] = {
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0, 1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {2, 3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0, 1, 2, 3, 0x80, 0x80, 0x80, 0x80},
    {4, 5, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0, 1, 4, 5, 0x80, 0x80, 0x80, 0x80},
    {2, 3, 4, 5, 0x80, 0x80, 0x80, 0x80},
    {0, 1, 2, 3, 4, 5, 0x80, 0x80},
    {6, 7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0, 1, 6, 7, 0x80, 0x80, 0x80, 0x80},
    {2, 3, 6, 7, 0x80, 0x80, 0x80, 0x80},
    {0, 1, 2, 3, 6, 7, 0x80, 0x80},
    {4, 5, 6, 7, 0x80, 0x80, 0x80, 0x80},
    {0, 1, 4, 5, 6, 7, 0x80, 0x80},
    {2, 3, 4, 5, 6, 7, 0x80, 0x80},
    {0, 1, 2, 3, 4, 5, 6, 7},
};

ZV_INLINE __m128i same(__m128 x, __m128 y) { return _mm_cmpeq_epi32(_mm_castps_si128(x), _mm_castps_si128(y)); }

// Lanes whose four fields kept their bits, as bits 0 to 3.
ZV_INLINE int unchangedLanes(const Rows& a, const Rows& b) {
  const __m128i all4 = _mm_and_si128(_mm_and_si128(same(a.x1, b.x1), same(a.x2, b.x2)),
                                     _mm_and_si128(same(a.y1, b.y1), same(a.y2, b.y2)));
  return _mm_movemask_ps(_mm_castsi128_ps(all4));
}

// Visits go through a pipeline, four visits (a group) at a time, each stage one
// group behind the one before: reading, the first two square roots, the
// divisions, the sine's root, the side test, then the copies (replace turns its
// two points in a stage of their own). A trip of the loop works on up to seven
// groups, each stage finds its inputs ready in memory, and no chain of dependent
// steps within a trip is long: the divider stays busy while the processor's
// window holds the copies of other groups instead of steps waiting on roots.
// Fields are written one by one: copies of whole records of registers go
// through memory in pieces that the processor cannot forward.
constexpr int kStages = 7;
constexpr int kRing = 8;  // at least kStages, a power of two
static_assert(kRing >= kStages && (kRing & (kRing - 1)) == 0);

struct Group {
  int slot[4];
  Rows old;
  Measured<L> m;
  __m256d dax, day;
  Rooted<L> rooted;
  __m256d rx[2], ry[2];  // the in-place copy's turned points (replace only)
};

// Reads a group: its vectors as they were (replace tells the changed ones by
// them), their starts and their differences as doubles.
ZV_INLINE void readRows(const Vector& a, const Vector& b, const Vector& c, const Vector& d, Group& q) {
  const Rows old = loadRows(a, b, c, d);
  q.old.x1 = old.x1;
  q.old.x2 = old.x2;
  q.old.y1 = old.y1;
  q.old.y2 = old.y2;
  differences(old.x1, old.x2, old.y1, old.y2, q.m, q.dax, q.day);
}

// The lanes of the visits whose start has no coordinate 0 or NaN.
ZV_INLINE __m128 startsKept(const Rows& old) {
  const __m128 zero = _mm_setzero_ps();
  const __m128 nonZero = _mm_and_ps(_mm_cmpneq_ps(old.x1, zero), _mm_cmpneq_ps(old.y1, zero));
  return _mm_and_ps(nonZero, _mm_cmpord_ps(old.x1, old.y1));
}

// The ring of groups in flight. Trip g finds the group d stages ahead at
// ahead(g, d), an entry of a table twice the ring's size, so that no index
// wraps.
struct Ring {
  Group group[kRing];
  Group* entry[2 * kRing];
  Ring() {
    for (int i = 0; i < 2 * kRing; ++i) entry[i] = group + (i & (kRing - 1));
  }
  Group& ahead(int g, int d) { return *entry[(g & (kRing - 1)) + d]; }
};

// Whether group g + d of a run of groups exists; every stage of a trip is there
// once the pipeline is full (Edge false).
template <bool Edge>
ZV_INLINE bool exists(int g, int d, int groups) {
  return !Edge || (g + d >= 0 && g + d < groups);
}

// Runs the measuring stages of one trip: group g + 5 - s is in stage s (the
// reading of group g + 6 is the caller's).
template <bool Edge>
ZV_INLINE void measureStages(const Constants& k, Ring& ring, int g, int groups) {
  if (exists<Edge>(g, 5, groups)) {
    Group& q = ring.ahead(g, 5);
    roots(k, q.dax, q.day, q.rooted);
  }
  if (exists<Edge>(g, 4, groups)) {
    Group& q = ring.ahead(g, 4);
    divide(q.rooted, q.m);
  }
  if (exists<Edge>(g, 3, groups)) sineRoot(k, ring.ahead(g, 3).m);
  if (exists<Edge>(g, 2, groups)) {
    Group& q = ring.ahead(g, 2);
    side(k, startsKept(q.old), q.m);
  }
}

// Runs trip(g) for every g of a run of groups, the trips where the pipeline
// fills or drains apart.
template <class Trip>
ZV_INLINE void runTrips(Trip& trip, int groups) {
  int g = 1 - kStages;
  for (; g < std::min(0, groups + 1 - kStages); ++g) trip.template run<true>(g);
  for (; g < groups + 1 - kStages; ++g) trip.template run<false>(g);
  for (; g < groups; ++g) trip.template run<true>(g);
}

// rotatePoint of the element point i by the four visits' turns.
ZV_INLINE void turnPoint(const Points& p, int i, const Measured<L>& m, __m256d& rx, __m256d& ry) {
  ::turnPoint<L>(_mm256_broadcast_sd(p.x + i), _mm256_broadcast_sd(p.y + i), m.cosine, m.sine, rx, ry);
}

// placeCoordinate of the element point i, turned as (rx, ry), onto the group.
ZV_INLINE void placeTurned(const PassSetup& s, int i, const __m256d& rx, const __m256d& ry, const Group& q,
                           const Constants& k, __m128& outX, __m128& outY) {
  const Measured<L>& m = q.m;
  if (s.pointAtOrigin[i] && m.originKeepsStart) {
    outX = q.old.x1;
    outY = q.old.y1;
  } else if (m.fastDivision) {
    outX = place<L, true>(rx, m.x1, m.length, k);
    outY = place<L, true>(ry, m.y1, m.length, k);
  } else {
    outX = place<L, false>(rx, m.x1, m.length, k);
    outY = place<L, false>(ry, m.y1, m.length, k);
  }
}

// rotatePoint and placeCoordinate of the element point i onto the group.
template <bool Fast>
ZV_INLINE void layPoint(const Points& p, int i, const Measured<L>& m, const Constants& k, __m128& outX,
                        __m128& outY) {
  __m256d rx, ry;
  turnPoint(p, i, m, rx, ry);
  outX = place<L, Fast>(rx, m.x1, m.length, k);
  outY = place<L, Fast>(ry, m.y1, m.length, k);
}

// The element's points, all of them, and apart those off the origin and those
// at it: a point at the origin lands on the visited vector's start when nothing
// is infinite, NaN or 0 there (Measured::originKeepsStart). The lists keep
// the loops over points free of tests.
struct PointLists {
  uint8_t all[2 * kElementCapacity], off[2 * kElementCapacity], at[2 * kElementCapacity];
  int count = 0, offCount = 0, atCount = 0;
};

void listPoints(const PassSetup& s, PointLists& l) {
  l.count = s.pointCount;
  for (int i = 0; i < s.pointCount; ++i) {
    l.all[i] = static_cast<uint8_t>(i);
    if (s.pointAtOrigin[i])
      l.at[l.atCount++] = static_cast<uint8_t>(i);
    else
      l.off[l.offCount++] = static_cast<uint8_t>(i);
  }
}

template <bool Fast>
ZV_INLINE void layListed(const Points& p, const uint8_t* list, int n, const Measured<L>& m, const Constants& k,
                         __m128* px, __m128* py) {
  for (int j = 0; j < n; ++j) {
    const int i = list[j];
    layPoint<Fast>(p, i, m, k, px[i], py[i]);
  }
}

// Every element point onto the group.
ZV_INLINE void layPoints(const PointLists& l, const Points& p, const Group& q, const Constants& k, __m128* px,
                         __m128* py) {
  // Copies that the stores of the points cannot touch, so that they stay in registers.
  const Measured<L> m = q.m;
  const Constants kept = k;
  const bool keep = m.originKeepsStart;
  const uint8_t* list = keep ? l.off : l.all;
  const int n = keep ? l.offCount : l.count;
  if (m.fastDivision)
    layListed<true>(p, list, n, m, kept, px, py);
  else
    layListed<false>(p, list, n, m, kept, px, py);
  if (keep)
    for (int j = 0; j < l.atCount; ++j) {
      px[l.at[j]] = q.old.x1;
      py[l.at[j]] = q.old.y1;
    }
}

// ---- grow: all copies of a run of visits

struct GrowTrip {
  const PassSetup& s;
  const Constants& k;
  const Points& p;
  const PointLists& l;
  Vector* fv;
  int first, base, copies, groups;
  Ring ring;
  __m128* px;
  __m128* py;

  // A group is read stages ahead of the copies of earlier ones: its slots are
  // neither the earlier visits' slots nor copies' slots, which lie above every
  // visited one.
  template <bool Edge>
  ZV_INLINE void run(int g) {
    // Locals: the stores of points may alias any field.
    Vector* const fv = this->fv;
    __m128* const px = this->px;
    __m128* const py = this->py;
    const int copies = this->copies, groups = this->groups;
    if (exists<Edge>(g, 6, groups)) {
      const Vector* v = fv + first + 4 * (g + 6);
      readRows(v[0], v[1], v[2], v[3], ring.ahead(g, 6));
    }
    measureStages<Edge>(k, ring, g, groups);
    if (!exists<Edge>(g, 0, groups)) return;
    const Group& q = ring.ahead(g, 0);
    layPoints(l, p, q, k, px, py);
    Vector* out = fv + base + 4 * g * copies;
    for (int j = 1; j <= copies; ++j) {
      const int a = s.startPoint[j], b = s.endPoint[j];
      storeRows(Rows{px[a], px[b], py[a], py[b]}, out[j], out[copies + j], out[2 * copies + j], out[3 * copies + j]);
    }
    const int a = s.startPoint[s.elementCount], b = s.endPoint[s.elementCount];
    Vector* v = fv + first + 4 * g;
    storeRows(Rows{px[a], px[b], py[a], py[b]}, v[0], v[1], v[2], v[3]);
  }
};

ZV_TARGET void growVector(const PassSetup& s, Vector* fv, int first, int count, int base) {
  if (!s.unitReference) return scalar_kernels::grow(s, fv, first, count, base);
  const Constants k = stepConstants<L>(s);
  Points p;
  fillPoints(s, p);
  PointLists l;
  listPoints(s, l);
  const int copies = s.elementCount - 1;
  const int groups = count / 4;
  __m128 px[2 * kElementCapacity], py[2 * kElementCapacity];
  GrowTrip trip{s, k, p, l, fv, first, base, copies, groups, {}, px, py};
  runTrips(trip, groups);
  const int done = 4 * groups;
  if (done < count) scalar_kernels::grow(s, fv, first + done, count - done, base + done * copies);
}

// ---- replace: the in-place step of listed slots

struct ReplaceTrip {
  const PassSetup& s;
  const Constants& k;
  const Points& p;
  Vector* fv;
  const uint16_t* list;
  uint16_t* changed;
  int groups, a, b;
  bool startAtOrigin;
  int kept;
  Ring ring;

  // A group's list entries are taken stages before the changed slots of earlier
  // groups are written, which land at or below those groups' own entries.
  template <bool Edge>
  ZV_INLINE void run(int g) {
    Vector* const fv = this->fv;
    const int groups = this->groups, a = this->a, b = this->b;
    if (exists<Edge>(g, 6, groups)) {
      Group& q = ring.ahead(g, 6);
      for (int j = 0; j < 4; ++j) q.slot[j] = list[4 * (g + 6) + j];
      readRows(fv[q.slot[0]], fv[q.slot[1]], fv[q.slot[2]], fv[q.slot[3]], q);
    }
    measureStages<Edge>(k, ring, g, groups);
    if (exists<Edge>(g, 1, groups)) {
      Group& q = ring.ahead(g, 1);
      // A start at the origin that lands on the old start needs no turning.
      if (!(startAtOrigin && q.m.originKeepsStart)) turnPoint(p, a, q.m, q.rx[0], q.ry[0]);
      turnPoint(p, b, q.m, q.rx[1], q.ry[1]);
    }
    if (!exists<Edge>(g, 0, groups)) return;
    const Group& q = ring.ahead(g, 0);
    const int* slot = q.slot;
    Rows v;
    placeTurned(s, a, q.rx[0], q.ry[0], q, k, v.x1, v.y1);
    placeTurned(s, b, q.rx[1], q.ry[1], q, k, v.x2, v.y2);
    const int moved = unchangedLanes(v, q.old) ^ 0xF;
    storeRows(v, fv[slot[0]], fv[slot[1]], fv[slot[2]], fv[slot[3]]);
    // The slots that changed, packed to the front of four 16-bit entries. The
    // four entries written lie within the part of the list already read.
    const __m128i slots = _mm_packus_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(slot)), _mm_setzero_si128());
    _mm_storel_epi64(reinterpret_cast<__m128i*>(changed + kept),
                     _mm_shuffle_epi8(slots, _mm_load_si128(reinterpret_cast<const __m128i*>(kPackLanes[moved]))));
    kept += __builtin_popcount(static_cast<unsigned>(moved));
  }
};

ZV_TARGET int replaceVector(const PassSetup& s, Vector* fv, const uint16_t* list, int count, uint16_t* changed) {
  if (!s.unitReference) return scalar_kernels::replace(s, fv, list, count, changed);
  const Constants k = stepConstants<L>(s);
  Points p;
  fillPoints(s, p);
  const int a = s.startPoint[s.elementCount], b = s.endPoint[s.elementCount];
  const int groups = count / 4;
  ReplaceTrip trip{s, k, p, fv, list, changed, groups, a, b, s.pointAtOrigin[a], 0, {}};
  runTrips(trip, groups);
  int kept = trip.kept;
  const int done = 4 * groups;
  if (done < count) kept += scalar_kernels::replace(s, fv, list + done, count - done, changed + kept);
  return kept;
}

}  // namespace

namespace avx2_kernels {

bool available() {
  static const bool yes = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return yes;
}

void grow(const PassSetup& s, Vector* slots, int first, int count, int base) {
  growVector(s, slots, first, count, base);
}

int replace(const PassSetup& s, Vector* slots, const uint16_t* list, int count, uint16_t* changed) {
  return replaceVector(s, slots, list, count, changed);
}

ZV_TARGET void colorSteps(const double* sine, const double* cosine, double sinStep, double cosStep, int count,
                          uint8_t* colors, uint8_t* ties) {
  __m256d s = _mm256_loadu_pd(sine), c = _mm256_loadu_pd(cosine);
  const __m256d sinTurn = L::constant(sinStep), cosTurn = L::constant(cosStep);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX));
  const __m256d fourteen = L::constant(14), oneAndHalf = L::constant(1.5), half = L::constant(0.5);
  const __m256d margin = L::constant(0.5 - 1e-7);
  for (int at = 0; at < count; at += 4) {
    const __m256d t = L::add(L::mul(_mm256_and_pd(s, magnitude), fourteen), oneAndHalf);
    const __m128i whole = _mm256_cvttpd_epi32(t);
    const __m256d fraction = L::sub(L::sub(t, _mm256_cvtepi32_pd(whole)), half);
    const int tie = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_and_pd(fraction, magnitude), margin, _CMP_GT_OQ));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), _mm_setzero_si128());
    const int32_t four = _mm_cvtsi128_si32(bytes);
    std::memcpy(colors + at, &four, 4);
    const int32_t tieBytes = (tie & 1) | (tie & 2) << 7 | (tie & 4) << 14 | (tie & 8) << 21;
    std::memcpy(ties + at, &tieBytes, 4);
    const __m256d next = L::add(L::mul(s, cosTurn), L::mul(c, sinTurn));
    c = L::sub(L::mul(c, cosTurn), L::mul(s, sinTurn));
    s = next;
  }
}

}  // namespace avx2_kernels

#endif
