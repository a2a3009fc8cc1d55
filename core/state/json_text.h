#pragma once

#include <string>
#include <string_view>

// JSON written a key and a value at a time; the commas come by themselves.
// Floats are written so that a single reads back exactly; a number that is not
// finite is written as null. Out of line: the dump and the measures call these
// many times over, and one copy of each is enough.
class Json {
 public:
  std::string text;

  void key(std::string_view name);
  // 9 significant digits read a single back exactly; a measure takes more.
  void number(double v, int digits = 9);
  void null();
  void integer(long v);
  void boolean(bool v);
  void string(std::string_view s);
  void open(char bracket);
  void close(char bracket);

 private:
  void quoted(std::string_view s);
  void separate();
  bool fresh_ = true;
};
