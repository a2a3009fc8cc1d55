#pragma once

// The steps of the vector pass kernels, written once over the lanes of
// engine/vector_lanes.h: a visit's measure (HorizontalTurn::measure) and the
// laying of an element point (layCopy), several visits at a time. Every step is
// the plain one, in the same order and rounding to float where the plain steps
// store a float, so each lane gives exactly the scalar bits. Some take another
// road to the same bits:
// - the unit vector of the target, dx / lenA and dy / lenA, is divided in single
//   precision: the double quotient of two floats never lies so near a midpoint
//   between two floats that rounding it once more could differ from rounding
//   the exact quotient once;
// - the side test: the reference's unit vector is exactly (1, +0), so the two
//   turned points are (c, -s) and (c, s) and their squared distances to the
//   target's unit vector differ only in (s + uay)^2 against (s - uay)^2; signs
//   decide it but for a thin band of near-ties (side);
// - with fused multiply-add, rx / w is rx * (1 / w) with one fused correction.
//   For floats rx and w the correction's residual is exact and the quotient of
//   two 24-bit numbers lies at least 2^-25 ulp from a rounding boundary, far more
//   than the correction's error of 2^-52 ulp, so it is the correctly rounded
//   quotient. It is taken only when rx is finite (zero included: the formulas
//   keep its sign), as Measured::fastDivision tells.
// Each kernel file walks its visits through these steps in its own order.

#include "engine/vector_lanes.h"

#if defined(ZORVATIKA_AVX2_KERNELS) || defined(ZORVATIKA_SIMD128_KERNELS)

template <class L>
struct StepConstants {
  typename L::D w, inverse, dbx, dby, squaresB, guard, one, zero;
  typename L::FloatConstants f;  // zero, sure, sign, infinity
  bool bounded;
};

template <class L>
ZV_LANES StepConstants<L> stepConstants(const PassSetup& s) {
  StepConstants<L> k;
  k.w = L::constant(s.w);
  k.inverse = L::constant(s.inverse);
  k.dbx = L::constant(s.turn.dbx);
  k.dby = L::constant(s.turn.dby);
  k.squaresB = L::constant(s.turn.squaresB);
  k.guard = L::constant(kAngleGuard);
  k.one = L::constant(1.0);
  k.zero = L::constant(0.0);
  k.bounded = s.boundedElement;
  return k;
}

// What roots() leaves for divide().
template <class L>
struct Rooted {
  typename L::D root, lengthRoot, dot;  // the cosine's quotient, and the length before rounding
  typename L::F dx, dy;
};

// The visits measured, step by step. Fields are written one by one: copies of
// whole records of registers go through memory in pieces that the processor
// cannot forward.
template <class L>
struct Measured {
  typename L::D x1, y1;                          // the starts, as doubles
  typename L::F lenA, cosineF;                   // the length and the cosine as floats
  typename L::Units unit;                        // the targets' unit vectors
  typename L::D sineRoot, length, cosine, sine;  // float values held as doubles
  bool fastDivision;      // every lane's cosine (and so its sine) is finite, the element bounded
  bool originKeepsStart;  // an element point at the origin lands on each start
};

// The starts and the differences of the visited vectors, given as floats.
template <class L>
ZV_LANES void differences(typename L::F x1, typename L::F x2, typename L::F y1, typename L::F y2, Measured<L>& m,
                          typename L::D& dax, typename L::D& day) {
  const typename L::D x1d = L::promote(x1), x2d = L::promote(x2);
  const typename L::D y1d = L::promote(y1), y2d = L::promote(y2);
  m.x1 = x1d;
  m.y1 = y1d;
  dax = L::sub(x2d, x1d);
  day = L::sub(y2d, y1d);
}

// The square roots that need nothing else, and the dot product.
template <class L>
ZV_LANES void roots(const StepConstants<L>& k, typename L::D dax, typename L::D day, Rooted<L>& r) {
  using D = typename L::D;
  const D squaresA = L::add(L::mul(dax, dax), L::mul(day, day));
  r.root = L::sqrt(L::add(L::mul(k.squaresB, squaresA), k.guard));
  // vectorLength, step by step.
  const typename L::F dxf = L::demote(dax), dyf = L::demote(day);
  r.dx = dxf;
  r.dy = dyf;
  const D dx = L::promote(dxf), dy = L::promote(dyf);
  r.lengthRoot = L::sqrt(L::add(L::mul(dx, dx), L::mul(dy, dy)));
  r.dot = L::promote(L::demote(L::add(L::mul(k.dbx, dax), L::mul(k.dby, day))));
}

// The length, the cosine and the target's unit vector.
template <class L>
ZV_LANES void divide(const Rooted<L>& r, Measured<L>& m) {
  const typename L::F lenA = L::demote(r.lengthRoot);
  const typename L::F cosine = L::demote(L::div(r.dot, r.root));
  // The target's unit vector, lenA being the length.
  m.unit = L::divideUnits(r.dx, r.dy, lenA);
  m.lenA = lenA;
  m.length = L::promote(lenA);
  m.cosine = L::promote(cosine);
  m.cosineF = cosine;
}

// angleSine, before its sign.
template <class L>
ZV_LANES void sineRoot(const StepConstants<L>& k, Measured<L>& m) {
  const typename L::D c = m.cosine;
  m.sineRoot = L::sqrt(L::zeroBelow(L::sub(k.one, L::mul(c, c)), k.zero));
}

// The sine's sign. The turned reference points are P = (c, -s) and Q = (c, s);
// their squared distances to the target's unit vector (uax, uay) are
// (c - uax)^2 + (s + uay)^2 and (c - uax)^2 + (s - uay)^2. When s or uay is not
// above 0 (or NaN), P is no farther than Q after every rounding: no flip. When both
// are, P is farther, and its rounded distance exceeds Q's for certain once
// s * uay > 2^-17 (then the squares differ by more than 2^-20 of themselves); the
// few lanes below that take the plain roots. startsKept is set in the lanes of
// the visits whose start has no coordinate 0 or NaN.
template <class L>
ZV_LANES void side(const StepConstants<L>& k, typename L::F startsKept, Measured<L>& m) {
  using D = typename L::D;
  using F = typename L::F;
  constexpr int kAll = (1 << L::kCount) - 1;
  const F s = L::demote(m.sineRoot);
  const F uay = L::unitY(m.unit);
  const F both = L::both(L::greater(s, k.f.zero()), L::greater(uay, k.f.zero()));
  // RN(s * uay) > 2^-16 means s * uay > 2^-17.
  const F sure = L::greater(L::mulF(s, uay), k.f.sure());
  F flip = L::both(both, sure);
  const F unsure = L::butNot(both, sure);
  if (L::lanes(unsure) != 0) [[unlikely]] {
    const D sd = L::promote(s), uax = L::promote(L::unitX(m.unit)), uayd = L::promote(uay);
    const D d = L::sub(m.cosine, uax);
    const D dd = L::mul(d, d);
    const D e = L::add(sd, uayd), f = L::sub(sd, uayd);
    const D squaresP = L::add(dd, L::mul(e, e));
    const D squaresQ = L::add(dd, L::mul(f, f));
    const F farther = L::greater(L::demote(L::sqrt(squaresP)), L::demote(L::sqrt(squaresQ)));
    flip = L::either(flip, L::both(unsure, farther));
  }
  m.sine = L::promote(L::flipped(s, L::both(flip, k.f.sign())));
  // A finite cosine has a finite sine: then the turned element points are finite.
  const int finite = L::lanes(L::less(L::magnitude(m.cosineF), k.f.infinity()));
  m.fastDivision = k.bounded && finite == kAll;
  // The origin turned is a zero, divided by w a zero, times a finite length a
  // zero, and a zero added to a start that is neither 0 nor NaN gives the start.
  m.originKeepsStart = (finite & L::lanes(L::both(L::less(m.lenA, k.f.infinity()), startsKept))) == kAll;
}

// rotatePoint of an element point (ex, ey in every lane) by the visits' turns,
// as floats held as doubles.
template <class L>
ZV_LANES void turnPoint(typename L::D ex, typename L::D ey, typename L::D cosine, typename L::D sine,
                        typename L::D& rx, typename L::D& ry) {
  rx = L::promote(L::demote(L::add(L::mul(ex, cosine), L::mul(ey, sine))));
  ry = L::promote(L::demote(L::sub(L::mul(ey, cosine), L::mul(ex, sine))));
}

// rx / w, rounded once; Fast only with fused multiply-add and Measured::fastDivision.
template <class L, bool Fast>
ZV_LANES typename L::D quotient(typename L::D r, const StepConstants<L>& k) {
  if constexpr (Fast) {
    const typename L::D q = L::mul(r, k.inverse);
    const typename L::D residual = L::mulSub(q, k.w, r);  // q * w - r, exact
    return L::subMul(residual, k.inverse, q);             // q - residual / w
  } else {
    return L::div(r, k.w);
  }
}

// placeCoordinate: r / w * length + start, as floats.
template <class L, bool Fast>
ZV_LANES typename L::F place(typename L::D r, typename L::D start, typename L::D length, const StepConstants<L>& k) {
  return L::demote(L::add(L::mul(quotient<L, Fast>(r, k), length), start));
}

#endif
