#pragma once

#include <string>
#include <string_view>

// Text that a terminal or a text file shows as it stands: bytes outside
// printable ASCII (controls, DEL, the bytes of UTF-8) never go out raw, so
// that no control byte reaches a terminal. How such a byte is written instead
// is the caller's: a message, an option's refusal and the state dump each
// keep their own form.

constexpr bool isPrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7f; }

// Appends `text` to `out`, each byte outside printable ASCII, and each byte of
// `alsoEscaped`, as `escape(out, byte)` writes it.
template <class Escape>
void appendEscaped(std::string& out, std::string_view text, Escape escape, std::string_view alsoEscaped = {}) {
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (isPrintableAscii(byte) && alsoEscaped.find(ch) == std::string_view::npos)
      out += ch;
    else
      escape(out, byte);
  }
}

// Text as a message shows it: bytes outside printable ASCII as \xNN.
std::string printable(std::string_view text);
