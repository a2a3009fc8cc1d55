#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How the numeric input judges one typed line for a 16-bit whole-number target.
struct NumberEntry {
  enum class Verdict { Accepted, Redo, Overflow };
  Verdict verdict = Verdict::Redo;
  int16_t value = 0;
};

// Blanks around the number are allowed; an empty line is 0; a sign, a decimal
// fraction (rounded to nearest, halves to even) and an exponent (E or D) are
// taken; anything else, or a second item, asks for the entry again. The line
// may be of any length: leading zeros and blanks count for nothing.
NumberEntry judgeNumberEntry(std::string_view line);

// The line being typed at a prompt. Every key is kept, however long the line
// grows, so that what is judged is what was typed; the row has room for only
// part of it, and shows its end once it is longer than that.
class EntryLine {
 public:
  explicit EntryLine(std::size_t room) : room_(room == 0 ? 1 : room) {}

  void type(char c) { text_ += c; }
  // Backspace: takes back the last character; false when there is none.
  bool erase();

  const std::string& text() const { return text_; }
  // What the row shows: the whole line while it fits, else its last characters.
  std::string_view shown() const;

 private:
  std::size_t room_;
  std::string text_;
};
