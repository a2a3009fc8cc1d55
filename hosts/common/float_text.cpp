#include "hosts/common/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::size_t floatText(float value, char* out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return static_cast<std::size_t>(std::to_chars(out, out + 32, value).ptr - out);
#else
  return floatTextByPrintf(value, out);
#endif
}

std::size_t floatTextByPrintf(float value, char* out) {
  if (std::isnan(value)) return static_cast<std::size_t>(std::snprintf(out, 32, std::signbit(value) ? "-nan" : "nan"));
  if (std::isinf(value)) return static_cast<std::size_t>(std::snprintf(out, 32, value < 0 ? "-inf" : "inf"));
  // The fewest digits whose correctly rounded decimal reads back the same; a
  // decimal that does so with fewer digits would be nearer still, so the
  // rounded one of that length is the one to take. More digits never stop
  // reading back, so the count can be halved towards.
  char scientific[32];
  int low = 1, high = 9;
  while (low < high) {
    const int digits = (low + high) / 2;
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(scientific, nullptr) == value) high = digits;
    else low = digits + 1;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", low - 1, static_cast<double>(value));
  // The digits and the exponent of d.ddde+XX.
  const char* p = scientific;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[16];
  int count = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  const int exponent = std::atoi(p + 1);
  if (value == 0) count = 1;  // "0", not "0e+00"

  // Plain: the digits with the point moved, zeros to fill. A whole number
  // takes as many characters with its own digits as with the shortest ones
  // and zeros, and those are nearer: it is written exactly.
  char plain[64];
  int n = 0;
  if (negative) plain[n++] = '-';
  if (exponent >= count - 1) {
    n = std::snprintf(plain, sizeof plain, "%.0f", static_cast<double>(value));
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
  // Exponent form as printf writes it: d[.ddd]e+XX.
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
