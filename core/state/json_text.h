#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

// JSON written a key and a value at a time; the commas come by themselves.
// Floats are written so that a single reads back exactly; a number that is not
// finite is written as null.
class Json {
 public:
  std::string text;

  void key(std::string_view name) {
    separate();
    quoted(name);
    text += ':';
    fresh_ = true;
  }
  // 9 significant digits read a single back exactly; a measure takes more.
  void number(double v, int digits = 9) {
    separate();
    if (!std::isfinite(v)) {
      text += "null";
      return;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    text += buffer;
  }
  void null() {
    separate();
    text += "null";
  }
  void integer(long v) {
    separate();
    text += std::to_string(v);
  }
  void boolean(bool v) {
    separate();
    text += v ? "true" : "false";
  }
  void string(std::string_view s) {
    separate();
    quoted(s);
  }
  void open(char bracket) {
    separate();
    text += bracket;
    fresh_ = true;
  }
  void close(char bracket) {
    text += bracket;
    fresh_ = false;
  }

 private:
  // Bytes outside printable ASCII (a key's "\0", Esc) are escaped as code points.
  void quoted(std::string_view s) {
    text += '"';
    for (unsigned char c : s) {
      switch (c) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        case '\b': text += "\\b"; break;
        case '\f': text += "\\f"; break;
        default:
          if (c < 0x20 || c >= 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            text += buffer;
          } else {
            text += static_cast<char>(c);
          }
      }
    }
    text += '"';
  }
  void separate() {
    if (!fresh_) text += ',';
    fresh_ = false;
  }
  bool fresh_ = true;
};
