#pragma once

#include <cstdint>
#include <string_view>

// How the numeric input judges one typed line for a 16-bit whole-number target.
struct NumberEntry {
  enum class Verdict { Accepted, Redo, Overflow };
  Verdict verdict = Verdict::Redo;
  int16_t value = 0;
};

// Blanks around the number are allowed; an empty line is 0; a sign, a decimal
// fraction (rounded to nearest, halves to even) and an exponent (E or D) are
// taken; anything else, or a second item, asks for the entry again.
NumberEntry judgeNumberEntry(std::string_view line);
