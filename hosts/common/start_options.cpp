#include "hosts/common/start_options.h"

#include "platform/printable_text.h"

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
  // HH:MM:SS, or with one or two decimals of the second after a point.
  const bool fraction = text.size() == 10 || text.size() == 11;
  // The length is tested first, so the fixed positions read below exist.
  if ((text.size() != 8 && !fraction) || text[2] != ':' || text[5] != ':') return std::nullopt;
  if (fraction && text[8] != '.') return std::nullopt;
  auto digit = [&](std::size_t at) { return text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1; };
  // Gives -1 for a non-digit and for a number above max alike: "2x" and "24" both fail as hours.
  auto two = [&](std::size_t at, int max) {
    int a = digit(at), b = digit(at + 1);
    if (a < 0 || b < 0) return -1;
    int v = a * 10 + b;
    return v <= max ? v : -1;
  };
  int h = two(0, 23), m = two(3, 59), s = two(6, 59);
  if (h < 0 || m < 0 || s < 0) return std::nullopt;
  int hundredths = 0;
  if (fraction) {
    // A single decimal counts as tenths: .5 gives 50 hundredths, like .50.
    int tenths = digit(9), last = text.size() == 11 ? digit(10) : 0;
    if (tenths < 0 || last < 0) return std::nullopt;
    hundredths = tenths * 10 + last;
  }
  return h * 3600.0 + m * 60.0 + s + hundredths / 100.0;
}

std::optional<Language> parseLanguage(std::string_view text) { return languageOfCode(text); }

std::string languageRefusal(std::string_view text) {
  std::string shown;
  // As the options are read, where the line must stay short and plain.
  appendEscaped(shown, text.substr(0, 40), [](std::string& out, unsigned char) { out += '?'; });
  return "--lang needs en (English) or lt (Lithuanian), not '" + shown + "'";
}
