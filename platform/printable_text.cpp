#include "platform/printable_text.h"

#include <cstdio>

std::string printable(std::string_view text) {
  std::string out;
  appendEscaped(out, text, [](std::string& to, unsigned char byte) {
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", byte);
    to += code;
  });
  return out;
}
