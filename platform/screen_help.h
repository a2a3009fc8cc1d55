#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/screen_kind.h"

// What the program tells a person about the screen it has up, in the words of
// each pointing device. A host shows it beside the screen (the page's line);
// the program's own screen never shows it.
struct ScreenHelp {
  std::string mouse;
  std::string touch;
};

inline constexpr std::size_t kScreenKindCount = static_cast<std::size_t>(ScreenKind::Break) + 1;

// One help a screen kind, in the order of ScreenKind.
using ScreenHelpTable = std::array<ScreenHelp, kScreenKindCount>;
