// The window program: options, the SDL host, the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/main_loop.h"
#include "core/program.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/services.h"

namespace {

constexpr int kMaxScale = SdlHost::kMaxScale;

void printUsage() {
  std::fputs(
      "Usage: zorvatika [--scale N] [--fullscreen]\n"
      "Draw a fractal element with the mouse; Zorvatika builds the fractal from it.\n"
      "\n"
      "  --scale N     show each screen pixel as N x N window pixels (1 to 16);\n"
      "                the default is the largest that fits the display\n"
      "  --fullscreen  start in fullscreen (Alt+Enter switches back and forth)\n"
      "  --help        show this help and exit\n"
      "  --version     show the version and exit\n"
      "\n"
      "Quit with Esc and then t, or close the window. Ctrl+Break stops at once.\n",
      stdout);
}

int usageError(const std::string& message) {
  std::fprintf(stderr, "zorvatika: %s\nTry 'zorvatika --help' for the options.\n", message.c_str());
  return 2;
}

// A whole number from 1 to kMaxScale, nothing else.
bool parseScale(std::string_view text, int& scale) {
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxScale) return false;
  scale = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SdlHost::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") {
      printUsage();
      return 0;
    }
    if (arg == "--version") {
      std::puts("zorvatika " ZORVATIKA_VERSION);
      return 0;
    }
    if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--scale" || arg.starts_with("--scale=")) {
      std::string_view value;
      if (arg == "--scale") {
        if (i + 1 >= argc) return usageError("--scale needs a number from 1 to 16");
        value = argv[++i];
      } else {
        value = arg.substr(std::strlen("--scale="));
      }
      if (!parseScale(value, options.scale)) {
        return usageError("--scale needs a whole number from 1 to 16, not '" + std::string(value) + "'");
      }
    } else {
      return usageError("unknown argument '" + std::string(arg) + "'");
    }
  }
  const char* report = std::getenv("ZORVATIKA_REPORT_FIRST_FRAME");
  options.reportFirstFrame = report && std::string_view(report) == "1";

  try {
    std::unique_ptr<SdlHost> host;
    try {
      host = std::make_unique<SdlHost>(options);
    } catch (const SdlHost::Error& error) {
      std::fprintf(stderr, "zorvatika: %s\n", error.what());
      return 1;
    }
    auto services = std::make_unique<Services>(*host);
    auto program = std::make_unique<Program>(*services);
    return runProgram(*program);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvatika: %s\n", error.what());
    return 1;
  }
}
