/*
 * Judges a typed line as a 16-bit whole number, and holds the line while it is typed. The judge
 * trims blanks, requires one number to fill the rest, then converts, rounds and checks the range.
 */
#include "platform/number_entry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of s (sign, digits, fraction, exponent), or 0.
std::size_t numberLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && std::strchr("EeDd", s[i]) != nullptr) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
    // An exponent letter needs digits: "1E+" is refused whole, not read as 1.
    if (expDigits == 0) return 0;
    i = j;
  }
  return i;
}

}  // namespace

NumberEntry judgeNumberEntry(std::string_view line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  if (line.empty()) return {NumberEntry::Verdict::Accepted, 0};
  std::size_t length = numberLength(line);
  if (length == 0 || length != line.size()) return {NumberEntry::Verdict::Redo, 0};
  std::string text(line);
  // strtod takes E but not D as the exponent mark, so 1D3 becomes 1E3, which is 1000.
  for (char& c : text)
    if (c == 'D' || c == 'd') c = 'E';
  double value = std::nearbyint(std::strtod(text.c_str(), nullptr));
  // Tested after rounding: 32767.4 becomes 32767 and fits, while 32767.5 becomes 32768 and
  // overflows.
  if (!(value >= -32768.0 && value <= 32767.0)) return {NumberEntry::Verdict::Overflow, 0};
  return {NumberEntry::Verdict::Accepted, static_cast<int16_t>(value)};
}

bool EntryLine::erase() {
  if (text_.empty()) return false;
  text_.pop_back();
  return true;
}

std::string_view EntryLine::shown() const {
  std::string_view all = text_;
  // With room for 5, "1234567" shows "34567". The view points into text_, so it must not be used
  // after the next type or erase.
  return all.size() <= room_ ? all : all.substr(all.size() - room_);
}
