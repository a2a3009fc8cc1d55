#include "hosts/common/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Wide = unsigned __int128;

constexpr uint64_t kPowersOfTen[] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull};

// The sign of d * 10^q - n * 2^f, worked out in integers. The callers keep
// every product below 2^110.
int compare(uint64_t d, int q, uint64_t n, int f) {
  Wide left = d, right = n;
  if (q >= 0) left *= kPowersOfTen[q];
  else right *= kPowersOfTen[-q];
  if (f >= 0) right <<= f;
  else left <<= -f;
  return left < right ? -1 : left > right ? 1 : 0;
}

// The shortest digits of a positive normal single m * 2^e (2^23 <= m < 2^24)
// and the exponent of the first, for the values where 128-bit integers reach
// (about 1e-5 to 1e8): false for the others, and where a decimal of some length
// lies exactly halfway between two, which printf then decides.
bool shortestDigits(uint32_t m, int e, bool lowerGapHalf, char* digits, int& count, int& exponent) {
  if (e < -40 || e > 3) return false;
  // The decimal exponent: 10^x <= value < 10^(x+1).
  int x = static_cast<int>(std::floor(std::log10(std::ldexp(static_cast<double>(m), e))));
  if (x < -6 || x > 8) return false;
  if (compare(1, x, m, e) > 0) --x;
  else if (compare(1, x + 1, m, e) <= 0) ++x;
  if (x < -6 || x > 8) return false;
  // What reads back as the value: between the halfway points to its
  // neighbours, those included when m is even (ties read back to even).
  const bool inclusive = (m & 1) == 0;
  const uint64_t low = lowerGapHalf ? 4ull * m - 1 : 2ull * m - 1;
  const int lowShift = lowerGapHalf ? e - 2 : e - 1;
  const uint64_t high = 2ull * m + 1;
  auto readsBack = [&](uint64_t d, int q) {
    const int below = compare(d, q, low, lowShift), above = compare(d, q, high, e - 1);
    return inclusive ? below >= 0 && above <= 0 : below > 0 && above < 0;
  };
  // The nearest decimal of p digits, and whether it reads back.
  uint64_t best = 0;
  int bestQ = 0;
  bool tie = false;
  auto tryDigits = [&](int p) {
    int q = x - p + 1;
    Wide num = m, den = 1;
    if (q >= 0) den = kPowersOfTen[q];
    else num *= kPowersOfTen[-q];
    if (e >= 0) num <<= e;
    else den <<= -e;
    uint64_t d = static_cast<uint64_t>(num / den);
    const Wide twice = 2 * (num % den);
    if (twice == den) tie = true;
    if (twice > den) ++d;
    if (d == kPowersOfTen[p]) {
      d = kPowersOfTen[p - 1];
      ++q;
    }
    if (!readsBack(d, q)) return false;
    best = d;
    bestQ = q;
    return true;
  };
  // More digits never stop reading back; the screen's numbers mostly need 8 or 9.
  if (!tryDigits(8)) {
    if (!tryDigits(9)) return false;
  } else if (tryDigits(7)) {
    int lo = 1, hi = 7;
    while (lo < hi) {
      const int p = (lo + hi) / 2;
      if (tryDigits(p)) hi = p;
      else lo = p + 1;
    }
    tryDigits(hi);
  }
  if (tie) return false;
  char text[24] = {};
  const auto end = std::to_chars(text, text + sizeof text, best).ptr;
  count = static_cast<int>(end - text);
  std::memcpy(digits, text, static_cast<std::size_t>(count));
  while (count > 1 && digits[count - 1] == '0') --count;
  exponent = bestQ + static_cast<int>(end - text) - 1;
  return true;
}

// The same by printf and strtof, for any single (slow where long double is
// worked out in software, as in wasm).
void printedDigits(float value, char* digits, int& count, int& exponent) {
  char scientific[32];
  // Keeps the text of the fewest digits found so far to read back.
  auto readsBack = [&](int p) {
    char tried[32];
    std::snprintf(tried, sizeof tried, "%.*e", p - 1, static_cast<double>(value));
    if (std::strtof(tried, nullptr) != value) return false;
    std::memcpy(scientific, tried, sizeof tried);
    return true;
  };
  if (!readsBack(8)) {
    std::snprintf(scientific, sizeof scientific, "%.8e", static_cast<double>(value));
  } else if (readsBack(7)) {
    int low = 1, high = 7;
    while (low < high) {
      const int p = (low + high) / 2;
      if (readsBack(p)) high = p;
      else low = p + 1;
    }
  }
  const char* p = scientific;
  if (*p == '-') ++p;
  count = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  exponent = std::atoi(p + 1);
}

// The digits laid out as to_chars does: plain or with an exponent, whichever
// is shorter (plain on a tie).
std::size_t layOut(float value, const char* digits, int count, int exponent, char* out) {
  const bool negative = std::signbit(value);
  // Plain: the digits with the point moved, zeros to fill. A whole number
  // takes as many characters with its own digits as with the shortest ones
  // and zeros, and those are nearer: it is written exactly.
  char plain[64];
  int n = 0;
  if (negative) plain[n++] = '-';
  if (exponent >= count - 1) {
    const double whole = std::fabs(static_cast<double>(value));
    if (whole < 0x1p63) n += static_cast<int>(std::to_chars(plain + n, plain + sizeof plain, static_cast<uint64_t>(whole)).ptr - (plain + n));
    else n += std::snprintf(plain + n, sizeof plain - static_cast<std::size_t>(n), "%.0f", whole);
  } else if (exponent >= 0) {
    for (int i = 0; i <= exponent || i < count; ++i) {
      if (i == exponent + 1) plain[n++] = '.';
      plain[n++] = i < count ? digits[i] : '0';
    }
  } else {
    plain[n++] = '0';
    plain[n++] = '.';
    for (int i = 0; i < -exponent - 1; ++i) plain[n++] = '0';
    for (int i = 0; i < count; ++i) plain[n++] = digits[i];
  }
  // With an exponent, as printf writes it: d[.ddd]e+XX.
  char exp[32];
  int m = 0;
  if (negative) exp[m++] = '-';
  exp[m++] = digits[0];
  if (count > 1) {
    exp[m++] = '.';
    for (int i = 1; i < count; ++i) exp[m++] = digits[i];
  }
  m += std::snprintf(exp + m, sizeof exp - static_cast<std::size_t>(m), "e%c%02d", exponent < 0 ? '-' : '+',
                     std::abs(exponent));
  if (n <= m && n <= 32) {
    std::memcpy(out, plain, static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
  }
  std::memcpy(out, exp, static_cast<std::size_t>(m));
  return static_cast<std::size_t>(m);
}

}  // namespace

std::size_t floatText(float value, char* out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return static_cast<std::size_t>(std::to_chars(out, out + 32, value).ptr - out);
#else
  return floatTextOwn(value, out);
#endif
}

std::size_t floatTextOwn(float value, char* out) {
  if (std::isnan(value)) return static_cast<std::size_t>(std::snprintf(out, 32, std::signbit(value) ? "-nan" : "nan"));
  if (std::isinf(value)) return static_cast<std::size_t>(std::snprintf(out, 32, value < 0 ? "-inf" : "inf"));
  char digits[24] = {'0'};
  int count = 1, exponent = 0;
  if (value != 0) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t biased = (bits >> 23) & 0xFF, fraction = bits & 0x7FFFFF;
    // Normal singles only: (2^23 + fraction) * 2^(biased - 150); the gap below
    // a power of two is half the one above.
    if (biased == 0 || !shortestDigits((1u << 23) | fraction, static_cast<int>(biased) - 150,
                                       fraction == 0 && biased > 1, digits, count, exponent))
      printedDigits(value, digits, count, exponent);
  }
  return layOut(value, digits, count, exponent, out);
}
