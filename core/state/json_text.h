#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/printable_text.h"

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
  // JSON's escapes for the quote and the backslash, and for bytes outside
  // printable ASCII (a key's "\0", Esc): the short ones, else code points.
  void quoted(std::string_view s) {
    text += '"';
    appendEscaped(text, s, jsonEscape, "\"\\");
    text += '"';
  }
  static void jsonEscape(std::string& out, unsigned char c) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default: {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        out += buffer;
      }
    }
  }
  void separate() {
    if (!fresh_) text += ',';
    fresh_ = false;
  }
  bool fresh_ = true;
};
