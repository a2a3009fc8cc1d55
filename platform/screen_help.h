#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/screen_kind.h"

// What the program tells a person about the screen it has up, in the words of
// each pointing device. A host shows it beside the screen (the page's line);
// the program's own screen never shows it.
struct ScreenHelp {
  std::string mouse;
  std::string touch;
  // The screen's keys named in words (a menu's hot letters, a question's
  // answers), for a host that speaks the screen; may be empty.
  std::string keys;
};

inline constexpr std::size_t kScreenKindCount = static_cast<std::size_t>(ScreenKind::Break) + 1;

// One help a screen kind, in the order of ScreenKind.
using ScreenHelpTable = std::array<ScreenHelp, kScreenKindCount>;

// The help of a build names the pass it is at: "{pass}" and "{passes}" in its
// text stand for the numbers, which only the host sees as they go.
inline constexpr std::string_view kPassMark = "{pass}";
inline constexpr std::string_view kPassCountMark = "{passes}";
inline bool namesPass(std::string_view text) { return text.find(kPassMark) != std::string_view::npos; }
std::string withPass(std::string_view text, int pass, int passCount);
