#pragma once

#include <string>

// PC scan codes of the keys that the key poll reports as "\0" plus the code.
namespace scan_code {
inline constexpr int kF1 = 59;  // F1 to F10 run 59 to 68
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;

// F1 to F12 by number.
inline constexpr int function(int n) { return n <= 10 ? kF1 + n - 1 : n == 11 ? kF11 : kF12; }

// The key poll's text of an extended key.
inline std::string extendedKey(int code) { return std::string{'\0', static_cast<char>(code)}; }
}  // namespace scan_code
