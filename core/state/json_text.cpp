#include "core/state/json_text.h"

#include <cmath>
#include <cstdio>

#include "platform/printable_text.h"

namespace {

// JSON's escapes for the quote and the backslash, and for bytes outside
// printable ASCII (a key's "\0", Esc): the short ones, else code points.
void jsonEscape(std::string& out, unsigned char c) {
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

}  // namespace

void Json::key(std::string_view name) {
  separate();
  quoted(name);
  text += ':';
  fresh_ = true;
}

void Json::number(double v, int digits) {
  separate();
  if (!std::isfinite(v)) {
    text += "null";
    return;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  text += buffer;
}

void Json::null() {
  separate();
  text += "null";
}

void Json::integer(long v) {
  separate();
  text += std::to_string(v);
}

void Json::boolean(bool v) {
  separate();
  text += v ? "true" : "false";
}

void Json::string(std::string_view s) {
  separate();
  quoted(s);
}

void Json::open(char bracket) {
  separate();
  text += bracket;
  fresh_ = true;
}

void Json::close(char bracket) {
  text += bracket;
  fresh_ = false;
}

void Json::quoted(std::string_view s) {
  text += '"';
  appendEscaped(text, s, jsonEscape, "\"\\");
  text += '"';
}

void Json::separate() {
  if (!fresh_) text += ',';
  fresh_ = false;
}
