#include "app/window_options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "hosts/common/start_options.h"
#include "hosts/script_format/script_parser.h"
#include "app/examples_folder.h"
#include "ui/languages.h"

namespace {

// The help text and the --scale message spell the limit out as 16, so a change to the host's limit
// has to be made there too.
constexpr int kMaxScale = SdlHost::kMaxScale;

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void printUsage() {
  std::fputs(
      "Usage: zorvatika [--scale N] [--fullscreen] [--whole-scale] [--calm] [--capture-dir DIR]\n"
      "                 [--pens one] [--paper a4|a3|letter]\n"
      "                 [--record FILE] [--open FILE] [--lang en|lt] [--help] [--version]\n"
      "Draw a fractal element with the mouse; Zorvatika builds the fractal from it.\n"
      "\n"
      "  --scale N          show each screen pixel as N x N window pixels (1 to 16);\n"
      "                     an N too large for the display is brought down to the\n"
      "                     largest that fits; without it the window starts at the\n"
      "                     largest 4:3 size that fits the display\n"
      "  --fullscreen       start in fullscreen (Alt+Enter switches back and forth)\n"
      "  --whole-scale      in fullscreen and a resized window, keep to whole-number\n"
      "                     scales, centred on black (the default fills the window,\n"
      "                     sharp pixels blended only at their edges)\n"
      "  --calm             calm colours: the shimmer changes at most twice a second\n"
      "  --capture-dir DIR  where Ctrl+F5 saves screenshots and Ctrl+F6 drawings\n"
      "                     (default: the current directory); each one's path is\n"
      "                     printed on stdout\n"
      "  --pens one         Ctrl+F6 saves drawings for one pen, all colours in one\n"
      "                     layer (without it, one layer a colour; Ctrl+Shift+F6\n"
      "                     saves one for one pen all the same)\n"
      "  --paper a4|a3|letter  Ctrl+F6 saves drawings on a landscape sheet of that\n"
      "                     size (default: 240 x 180 mm, which prints on A4 or Letter)\n"
      "  --record FILE      write the session to FILE as a script for zorvatika-replay\n"
      "  --lang en|lt       the program in English or in Lithuanian (the default)\n"
      "  --open FILE        start by playing FILE: a session script (--record, Save\n"
      "                     session) or a drawing (.svg, Ctrl+F6, Save drawing); a\n"
      "                     file dropped on the window opens the same way. FILE may\n"
      "                     also be the name of an example (--open koch); a key or a\n"
      "                     click stops the playing there\n"
      "  --help             show this help and exit\n"
      "  --version          show the version and exit\n",
      stdout);
  // The answer's letter is each language's own.
  const Answers& lithuanian = textsOf(Language::Lithuanian).answers;
  const Answers& english = textsOf(Language::English).answers;
  std::printf("\nQuit with Esc and then %c for \"%.*s\" (in English, %c for \"%.*s\"), or close the\n",
              upperAscii(lithuanian.yesKey()), static_cast<int>(lithuanian.yesWord().size()),
              lithuanian.yesWord().data(), upperAscii(english.yesKey()), static_cast<int>(english.yesWord().size()),
              english.yesWord().data());
  std::fputs(
      "window. Ctrl+Break (or Ctrl+C) stops the program at any moment: it shows\n"
      "\"*Break*\" and ends after one more key.\n"
      "F3 shows the figure's measures (its dimension, growth, the vectors of each pass\n"
      "and the last build's box counting) in a window of their own, and prints them.\n",
      stdout);
  std::printf("\nThe examples are in %s.\n", printable(examplesFolder()).c_str());
}

// 0 once standard output has taken the text, else 1 with a line on why not
// (a full disk, a closed pipe): a text asked for and lost is a failure.
int textWritten(const char* what) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "zorvatika: cannot write %s: %s\n", what, std::strerror(errno));
  return 1;
}

bool usageError(const std::string& message, int& exitCode) {
  std::fprintf(stderr, "zorvatika: %s\nTry 'zorvatika --help' for the options.\n", printable(message).c_str());
  exitCode = 2;
  return false;
}

// A whole number from 1 to kMaxScale, nothing else.
bool parseScale(std::string_view text, int& scale) {
  // Two characters at most keep the sum below 100, so it cannot overflow. "01" reads as 1, while
  // "001" is refused for its length; a sign or a space fails the digit check.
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

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool optionValue(std::string_view name, int argc, char** argv, int& i, std::string_view& value, int& exitCode) {
  std::string_view arg = argv[i];
  // Relies on isOption() having matched: a longer argument then has '=' right after the name.
  // "--scale=3" gives substr(8), which is "3"; for "--scale 3" the next argument is taken and i
  // moves past it, so the loop does not read it as an option. That argument is taken even when it
  // starts with dashes: "--record --help" names a file.
  if (arg.size() > name.size()) {
    value = arg.substr(name.size() + 1);
  } else if (i + 1 < argc) {
    value = argv[++i];
  } else {
    return usageError(std::string(name) + " needs a value", exitCode);
  }
  // Catches "--scale=" as well as an empty separate argument.
  if (value.empty()) return usageError(std::string(name) + " needs a value", exitCode);
  return true;
}

bool isOption(std::string_view arg, std::string_view name) {
  // The size is compared before the character is read, and the '=' keeps a longer word such as
  // "--scales" from matching.
  return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

}  // namespace

std::optional<WindowOptions> parseWindowOptions(int argc, char** argv, int& exitCode) {
  WindowOptions options;
  exitCode = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    if (arg == "--help") {
      printUsage();
      exitCode = textWritten("the help");
      return std::nullopt;
    }
    if (arg == "--version") {
      std::puts("zorvatika " ZORVATIKA_VERSION);
      exitCode = textWritten("the version");
      return std::nullopt;
    }
    if (arg == "--fullscreen") {
      options.host.fullscreen = true;
    } else if (arg == "--whole-scale") {
      options.host.wholeScale = true;
    } else if (arg == "--calm") {
      options.host.calm = true;
    } else if (isOption(arg, "--scale")) {
      if (!optionValue("--scale", argc, argv, i, value, exitCode)) return std::nullopt;
      if (!parseScale(value, options.host.scale)) {
        usageError("--scale needs a whole number from 1 to 16, not '" + std::string(value) + "'", exitCode);
        return std::nullopt;
      }
    } else if (isOption(arg, "--capture-dir")) {
      if (!optionValue("--capture-dir", argc, argv, i, value, exitCode)) return std::nullopt;
      options.host.captureDir = value;
    } else if (isOption(arg, "--pens")) {
      if (!optionValue("--pens", argc, argv, i, value, exitCode)) return std::nullopt;
      if (value != "one") {
        usageError("--pens takes only 'one', not '" + std::string(value) + "'", exitCode);
        return std::nullopt;
      }
      options.host.drawing.onePen = true;
    } else if (isOption(arg, "--paper")) {
      if (!optionValue("--paper", argc, argv, i, value, exitCode)) return std::nullopt;
      const std::optional<Paper> paper = paperNamed(value);
      if (!paper || *paper == Paper::Screen) {
        usageError("--paper needs a4, a3 or letter, not '" + std::string(value) + "'", exitCode);
        return std::nullopt;
      }
      options.host.drawing.paper = *paper;
    } else if (isOption(arg, "--lang")) {
      if (!optionValue("--lang", argc, argv, i, value, exitCode)) return std::nullopt;
      const std::optional<Language> language = parseLanguage(value);
      if (!language) {
        // One line: the choice is plain from the message.
        std::fprintf(stderr, "zorvatika: %s\n", languageRefusal(value).c_str());
        exitCode = 2;
        return std::nullopt;
      }
      options.language = *language;
    } else if (isOption(arg, "--record")) {
      if (!optionValue("--record", argc, argv, i, value, exitCode)) return std::nullopt;
      // "-" would read as standard output, as it does to the replay tool; that
      // carries the screenshots' paths here.
      if (value == "-") {
        usageError("--record needs a file name, not '-' (standard output carries the screenshots' paths; "
                   "./- names a file called -)",
                   exitCode);
        return std::nullopt;
      }
      options.recordFile = value;
    } else if (isOption(arg, "--open")) {
      if (!optionValue("--open", argc, argv, i, value, exitCode)) return std::nullopt;
      options.openFile = value;
    } else {
      usageError("unknown argument '" + std::string(arg) + "'", exitCode);
      return std::nullopt;
    }
  }
  return options;
}
