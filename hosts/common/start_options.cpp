#include "hosts/common/start_options.h"


std::optional<uint64_t> parseSeed(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;  // 19 digits always fit in 64 bits
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

std::optional<double> parseClock(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  auto two = [&](std::size_t at, int max) {
    char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    int v = (a - '0') * 10 + (b - '0');
    return v <= max ? v : -1;
  };
  int h = two(0, 23), m = two(3, 59), s = two(6, 59);
  if (h < 0 || m < 0 || s < 0) return std::nullopt;
  return h * 3600.0 + m * 60.0 + s;
}
