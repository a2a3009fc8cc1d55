// zorvatika-replay: runs the whole program headless from an input script.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "core/state/state_dump.h"
#include "engine/kernel_registry.h"
#include "hosts/common/output_file.h"
#include "hosts/common/png_writer.h"
#include "hosts/common/standard_streams.h"
#include "hosts/common/start_options.h"
#include "hosts/script/script_host.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/opened_file.h"
#include "platform/services.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitExpectFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitProgramFault = 3;

const char* const kUsage =
    "usage: zorvatika-replay [--seed N] [--clock HH:MM:SS[.ss]] [--out DIR] SCRIPT\n"
    "\n"
    "Runs the program headless with input from SCRIPT ('-' reads standard input).\n"
    "  --seed N          fix the random seed (a whole number 0 or more)\n"
    "  --clock HH:MM:SS[.ss]  time of day at the start (default 12:00:00)\n"
    "                    A session recorded by zorvatika --record names both in its\n"
    "                    first line; the options given here take their place.\n"
    "  --out DIR         where relative shot and dump files go (default .)\n"
    "  --help            this text\n"
    "\n"
    "Script commands, one a line ('#' starts a comment):\n"
    "  move X Y | press [left|right|both] | release | click X Y [left|right|both]\n"
    "  drag X1 Y1 X2 Y2 | type TEXT (\\e Esc, \\r Enter, \\b Backspace, \\t Tab, \\s blank,\n"
    "  \\# '#', \\\\ backslash) | key NAME (esc enter backspace tab f1..f12 up down left\n"
    "  right home end pgup pgdn ins del ctrl-break) | wait SECONDS\n"
    "  shot FILE.png [pass N] | dump FILE.json | expect-exit\n"
    "  svg FILE.svg [pass N]: the latest build's drawing, as shot is for the screen\n"
    "  open FILE: the program starts afresh (on FILE's seed and clock where it names\n"
    "  them, else the same) and the input of FILE (beside the script when relative)\n"
    "  plays, a session script or a drawing's recipe; then the script goes on\n"
    "At most 1000 characters a type line, 3600 seconds a wait and 14400 seconds\n"
    "of waits a script.\n"
    "\n"
    "Exit code: the program's own (0) when it ends, 0 when the script runs out,\n"
    "1 when an expect-exit finds the program still running, 2 for a bad command\n"
    "line, script or output file, 3 when the program itself failed.\n";

struct Usage {
  std::string message;
};

struct Options {
  std::optional<uint64_t> seed;
  std::optional<double> clock;  // 12:00:00 when neither given nor recorded
  fs::path out = ".";
  std::string script;
};

// Thrown out of the running program to stop the replay with an exit code.
struct Stop {
  int exitCode;
};

uint64_t seedOption(const std::string& text) {
  std::optional<uint64_t> seed = parseSeed(text);
  if (!seed) throw Usage{"--seed needs a whole number 0 or more: " + text};
  return *seed;
}

double clockOption(const std::string& text) {
  std::optional<double> clock = parseClock(text);
  if (!clock) throw Usage{"--clock needs HH:MM:SS or HH:MM:SS.ss: " + text};
  return *clock;
}

// A recorded session names its seed and clock in its first line, as the options
// to give; those on the command line come first.
void takeRecordedStart(const std::string& script, Options& o) {
  const ScriptStart start = parseScriptStart(script);
  if (!o.seed) o.seed = start.seed;
  if (!o.clock) o.clock = start.clock;
}

Options parseArguments(int argc, char** argv) {
  Options o;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw Usage{a + " needs a value"};
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (a == "--seed") {
      o.seed = seedOption(value());
    } else if (a == "--clock") {
      o.clock = clockOption(value());
    } else if (a == "--out") {
      o.out = value();
    } else if (a.size() > 1 && a[0] == '-') {
      throw Usage{"unknown option: " + a};
    } else if (haveScript) {
      throw Usage{"only one script, please: " + a};
    } else {
      o.script = a;
      haveScript = true;
    }
  }
  if (!haveScript) throw Usage{"no script given"};
  return o;
}

std::string readScript(const std::string& name) {
  std::ostringstream text;
  if (name == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::error_code ec;
  if (fs::is_directory(name, ec)) throw Usage{"the script " + name + " is a folder, not a file"};
  std::ifstream in(name, std::ios::binary);
  if (!in) throw Usage{"cannot read the script " + name};
  text << in.rdbuf();
  if (in.bad()) throw Usage{"cannot read the script " + name};
  return text.str();
}

fs::path outputPath(const Options& o, const std::string& file) {
  fs::path p(file);
  return p.is_absolute() ? p : o.out / p;
}

// Checks before anything runs that every output can be written.
std::string checkOutputs(const Options& o, const std::vector<ScriptCommand>& script) {
  std::error_code ec;
  if (!fs::is_directory(o.out, ec) && !fs::create_directories(o.out, ec))
    return "cannot make the output directory " + o.out.string();
  for (const ScriptCommand& c : script) {
    if (c.kind != ScriptCommand::Kind::Shot && c.kind != ScriptCommand::Kind::Dump &&
        c.kind != ScriptCommand::Kind::Svg)
      continue;
    fs::path path = outputPath(o, c.text);
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK) != 0)
      return "line " + std::to_string(c.line) + ": cannot write " + printable(path.string()) + " (no writable directory)";
    if (fs::is_directory(path, ec))
      return "line " + std::to_string(c.line) + ": cannot write " + printable(path.string()) + " (a directory)";
  }
  return {};
}

// ---- open: a file's input played from a fresh start

// Thrown out of the running program by an open: the program starts afresh
// (on the file's seed and clock where it names them) and plays these commands.
struct Reopen {
  std::vector<ScriptCommand> script;
  ScriptStart start;
};

double waitsOf(const std::vector<ScriptCommand>& script) {
  double seconds = 0;
  for (const ScriptCommand& c : script)
    if (c.kind == ScriptCommand::Kind::Wait) seconds += c.seconds;
  return seconds;
}

// The file an open names, checked. A relative name is taken from the folder of
// the script that names it.
OpenedFile openedFile(const ScriptCommand& open, const fs::path& scriptFolder) {
  const fs::path file = fs::path(open.text).is_absolute() ? fs::path(open.text) : scriptFolder / open.text;
  auto refuse = [&](const std::string& why) {
    std::cerr << "zorvatika-replay: line " << open.line << ": cannot open " << printable(open.text) << ": " << why
              << "\n";
    throw Stop{kExitUsage};
  };
  std::string bytes;
  if (std::string why = readFileToOpen(file.string(), bytes); !why.empty()) refuse(why);
  OpenedFile opened = scriptToOpen(bytes);
  if (!opened.opened()) refuse(opened.refusal);
  return opened;
}

void writeFile(const fs::path& path, const std::string& text) {
  if (std::string error = replaceFile(path.string(), text); !error.empty()) {
    std::cerr << "zorvatika-replay: " << error << "\n";
    throw Stop{kExitUsage};
  }
}

int replay(Options o) {
  if (const KernelChoice kernels = kernelSetFromEnvironment(); !kernels.set) {
    std::cerr << "zorvatika-replay: " << kernels.refusal << "\n";
    return kExitUsage;
  }
  std::string text = readScript(o.script);
  std::vector<ScriptCommand> script;
  try {
    takeRecordedStart(text, o);
    script = parseScript(text);
  } catch (const ScriptError& e) {
    std::cerr << "zorvatika-replay: " << o.script << ": " << e.what() << "\n";
    return kExitUsage;
  }
  if (std::string problem = checkOutputs(o, script); !problem.empty()) {
    std::cerr << "zorvatika-replay: " << problem << "\n";
    return kExitUsage;
  }

  ScriptHost::Options hostOptions;
  if (o.clock) hostOptions.startClock = *o.clock;
  // Opened files add their waits to the script's; all of them together are held
  // to one script's limit.
  double waitsLeft = script_limits::kTotalWaitSeconds - waitsOf(script);
  const fs::path scriptFolder = o.script == "-" ? fs::path(".") : fs::path(o.script).parent_path();
  for (;;) {
    ScriptHost host(hostOptions);
    host.append(std::move(script));
    Services sv(host);
    if (o.seed) sv.fixSeed(*o.seed);
    Program p(sv);

    host.onShot = [&](const std::string& file) {
      fs::path path = outputPath(o, file);
      if (std::string error = writeScreenPng(sv.screen(), path.string()); !error.empty()) {
        std::cerr << "zorvatika-replay: " << error << "\n";
        throw Stop{kExitUsage};
      }
    };
    host.onDump = [&](const std::string& file) { writeFile(outputPath(o, file), dumpState(p)); };
    host.onSvg = [&](const std::string& file) {
      if (sv.drawing().empty()) {
        std::cerr << "zorvatika-replay: svg " << printable(file) << ": no build has drawn anything yet\n";
        throw Stop{kExitUsage};
      }
      writeFile(outputPath(o, file), drawingFile(sv.drawing()));
    };
    host.onOpen = [&](const ScriptCommand& open) {
      const OpenedFile opened = openedFile(open, scriptFolder);
      std::vector<ScriptCommand> next = openedInput(opened);
      waitsLeft -= waitsOf(next);
      if (waitsLeft < 0) {
        std::cerr << "zorvatika-replay: line " << open.line << ": with " << printable(open.text)
                  << " the waits add up to more than " << script_limits::kTotalWaitSeconds << " seconds\n";
        throw Stop{kExitUsage};
      }
      for (ScriptCommand& c : host.rest()) next.push_back(std::move(c));
      throw Reopen{std::move(next), openedStart(opened)};
    };
    host.onExpectExit = [&](int line, bool ended) {
      if (ended) return;
      std::cerr << "zorvatika-replay: line " << line << ": expect-exit, but the program is still running\n";
      throw Stop{kExitExpectFailed};
    };

    int exitCode = 0;
    try {
      exitCode = runProgram(p);
      host.finish();
    } catch (Reopen& reopen) {
      script = std::move(reopen.script);
      if (reopen.start.seed) o.seed = reopen.start.seed;
      if (reopen.start.clock) hostOptions.startClock = *reopen.start.clock;
      continue;
    } catch (const Stop& stop) {
      return stop.exitCode;
    } catch (const std::exception& e) {
      std::cerr << "zorvatika-replay: the program failed: " << e.what() << "\n";
      return kExitProgramFault;
    }
    return exitCode;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!openClosedStandardStreams()) return kExitUsage;
  try {
    return replay(parseArguments(argc, argv));
  } catch (const Usage& u) {
    std::cerr << "zorvatika-replay: " << u.message << "\n\n" << kUsage;
    return kExitUsage;
  }
}
