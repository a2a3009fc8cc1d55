#pragma once

#include <optional>
#include <string>

#include "hosts/sdl/sdl_host.h"
#include "platform/language.h"

// What the window program was asked to do by its command line.
struct WindowOptions {
  SdlHost::Options host;
  std::string recordFile;  // --record: empty for none
  Language language = Language::Lithuanian;  // --lang
  std::string openFile;    // --open: a file or an example's name, empty for none
};

// The options, or nothing when the program should stop at once with `exitCode`:
// 0 after --help or --version (printed on stdout; 1 when that cannot be
// written), 2 for a refused argument (a message on stderr).
std::optional<WindowOptions> parseWindowOptions(int argc, char** argv, int& exitCode);
