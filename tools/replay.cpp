// zorvatika-replay: runs the whole program headless from an input script.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/figure_report.h"
#include "core/main_loop.h"
#include "core/state/program.h"
#include "core/state/state_dump.h"
#include "engine/kernel_registry.h"
#include "hosts/common/png_writer.h"
#include "hosts/common/standard_streams.h"
#include "hosts/common/start_options.h"
#include "hosts/script/script_host.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/fresh_start.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/script_format/script_reader.h"
#include "platform/services.h"
#include "tools/replay_outputs.h"

namespace {

namespace fs = std::filesystem;

// These values are repeated in kUsage for the user, so a change here needs a change there too.
constexpr int kExitExpectFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitProgramFault = 3;

const char* const kUsage =
    "usage: zorvatika-replay [--seed N] [--clock HH:MM:SS[.ss]] [--lang en|lt] [--out DIR]\n"
    "                        SCRIPT\n"
    "\n"
    "Runs the program headless with input from SCRIPT ('-' reads standard input).\n"
    "  --seed N          fix the random seed (a whole number 0 or more)\n"
    "  --clock HH:MM:SS[.ss]  time of day at the start (default 12:00:00)\n"
    "  --lang en|lt      the program in English or in Lithuanian (the default)\n"
    "                    A session recorded by zorvatika --record names these in its\n"
    "                    first line; the options given here take their place.\n"
    "  --out DIR         where relative shot, svg and dump files go (default .)\n"
    "  --help            this text\n"
    "\n"
    "Script commands, one a line ('#' starts a comment):\n"
    "  move X Y | press [left|right|both] | release | click X Y [left|right|both]\n"
    "  drag X1 Y1 X2 Y2 | type TEXT (\\e Esc, \\r Enter, \\b Backspace, \\t Tab, \\s blank,\n"
    "  \\# '#', \\\\ backslash) | key NAME (esc enter backspace tab f1..f12 up down left\n"
    "  right home end pgup pgdn ins del ctrl-break) | wait SECONDS\n"
    "  shot FILE.png [build B pass N] | dump FILE.json | expect-exit\n"
    "  measures FILE.json: the element's and the latest build's measures\n"
    "  svg FILE.svg [build B pass N]: the latest build's drawing, as shot is for\n"
    "  the screen\n"
    "  open FILE: the program starts afresh (on FILE's seed, clock and language where\n"
    "  it names them, else the same; a drawing is built in the same language) and\n"
    "  the input of FILE (beside the script when relative) plays, a session script\n"
    "  or a drawing's recipe; then the script goes on\n"
    "At most 1000 characters a type line, 3600 seconds a wait, 4096 bytes a line,\n"
    "16 MB and 2000000 commands a script; at most 10000 shot, svg and dump files\n"
    "and 2 GB written, all below --out. Idle time after a minute without input,\n"
    "and all waits after four hours, are skipped: the clock jumps to the wait's end.\n"
    "\n"
    "Exit code: the program's own (0) when it ends, 0 when the script runs out,\n"
    "1 when an expect-exit finds the program still running, 2 for a bad command\n"
    "line, script or output file, 3 when the program itself failed.\n";

struct Usage {
  std::string message;
  bool withUsage = true;  // the whole usage text after the message
};

struct Options {
  std::optional<uint64_t> seed;
  std::optional<double> clock;  // 12:00:00 when neither given nor recorded
  std::optional<Language> language;  // Lithuanian when neither given nor recorded
  fs::path out = ".";
  // A path, or "-" for standard input.
  std::string script;
};

// Thrown out of the running program to stop the replay with an exit code.
struct Stop {
  // Returned from replay unchanged. As Stop is no std::exception, the handler for program failures
  // does not take it.
  int exitCode;
};

// An empty result from parseSeed is the refusal; it turns into Usage here, so a bad number ends
// the run before the script is read.
uint64_t seedOption(const std::string& text) {
  std::optional<uint64_t> seed = parseSeed(text);
  if (!seed) throw Usage{"--seed needs a whole number 0 or more: " + text};
  return *seed;
}

Language languageOption(const std::string& text) {
  std::optional<Language> language = parseLanguage(text);
  if (!language) throw Usage{languageRefusal(text), false};
  return *language;
}

double clockOption(const std::string& text) {
  std::optional<double> clock = parseClock(text);
  if (!clock) throw Usage{"--clock needs HH:MM:SS or HH:MM:SS.ss: " + text};
  return *clock;
}

// A recorded session names its seed and clock in its first line, as the options
// to give; those on the command line come first.
void takeRecordedStart(const ScriptStart& start, Options& o) {
  if (!o.seed) o.seed = start.seed;
  if (!o.clock) o.clock = start.clock;
  if (!o.language) o.language = start.language;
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
      if (std::fflush(stdout) == 0 && !std::ferror(stdout)) std::exit(0);
      std::fprintf(stderr, "zorvatika-replay: cannot write the help: %s\n", std::strerror(errno));
      std::exit(1);
    } else if (a == "--seed") {
      o.seed = seedOption(value());
    } else if (a == "--clock") {
      o.clock = clockOption(value());
    } else if (a == "--lang") {
      o.language = languageOption(value());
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

// The script, read a piece at a time through its limits: a script of any size
// costs the memory of what it can ask for, and the first bad line stops it.
void readScript(const std::string& name, ScriptReader& reader) {
  int fd = 0;
  if (name != "-") {
    std::error_code ec;
    if (fs::is_directory(name, ec)) throw Usage{"the script " + name + " is a folder, not a file"};
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Usage{"cannot read the script " + name};
  }
  struct Closing {
    int fd;
    ~Closing() {
      if (fd != 0) ::close(fd);
    }
  } closing{fd};
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Usage{"cannot read the script " + name + ": " + std::strerror(errno)};
    if (n == 0) break;
    reader.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  reader.end();
}

// ---- open: a file's input played from a fresh start

// Thrown out of the running program by an open: the program starts afresh.
struct Reopen {
  FreshStart start;
};

// What opened files may add to a script, so that a small script stays small to
// replay: a few opens, and their input together no more than a large script's.
constexpr int kMostOpens = 100;
constexpr std::size_t kMostOpenedInput = 1u << 20;

// The files a replay opens, each with its input from a fresh start.
class Opens {
 public:
  explicit Opens(const Options& o)
      : given_{o.seed, o.clock, o.language}, folder_(o.script == "-" ? fs::path(".") : fs::path(o.script).parent_path()) {}

  // What the next fresh start plays: the input and waits of the file `open`
  // names (a relative name is taken from the script's folder), then `rest`,
  // on the file's seed, clock and language where it names them, else the
  // options' (and the language of the session that opens it).
  // What the file would write or open itself is left out: only the script
  // that opens it does that.
  FreshStart input(const ScriptCommand& open, std::vector<ScriptCommand> rest, Language language) {
    auto refuse = [&](const std::string& why) {
      std::cerr << "zorvatika-replay: line " << open.line << ": cannot open " << printable(open.text) << ": " << why
                << "\n";
      throw Stop{kExitUsage};
    };
    if (opensLeft_-- == 0) refuse("more than " + std::to_string(kMostOpens) + " opens in one replay");
    const fs::path file = fs::path(open.text).is_absolute() ? fs::path(open.text) : folder_ / open.text;
    std::string bytes;
    if (std::string why = readFileToOpen(file.string(), bytes); !why.empty()) refuse(why);
    const OpenedFile opened = scriptToOpen(bytes);
    if (!opened.opened()) refuse(opened.refusal);
    if (opened.linesEdited)
      std::cerr << "zorvatika-replay: line " << open.line << ": open " << printable(open.text) << ": "
                << kEditedLinesNote << "\n";
    if (opened.script.size() > inputLeft_)
      refuse("the opened files' input adds up to more than " + std::to_string(kMostOpenedInput >> 20) + " MB");
    inputLeft_ -= opened.script.size();
    FreshStart next = freshStart({given_, language, &opened, nullptr, false});
    for (ScriptCommand& c : rest) next.input.push_back(std::move(c));
    return next;
  }

 private:
  ScriptStart given_;
  fs::path folder_;
  int opensLeft_ = kMostOpens;
  std::size_t inputLeft_ = kMostOpenedInput;
};

int play(FreshStart start, Opens& opens, ReplayOutputs& outputs, std::optional<FreshStart>& next);

void writeOutput(ReplayOutputs& outputs, const std::string& file, int line, std::string_view bytes) {
  if (std::string error = outputs.write(file, line, bytes); !error.empty()) {
    std::cerr << "zorvatika-replay: " << printable(error) << "\n";
    throw Stop{kExitUsage};
  }
}

// Idle time beyond this since the latest input, and any wait once the script
// has run this long, is skipped: a recorded session of any length replays in
// about the time its inputs take.
ScriptHost::Options hostOptions(const FreshStart& start) {
  ScriptHost::Options options;
  if (start.clock) options.startClock = *start.clock;
  options.limits = ScriptCursor::replayLimits();
  return options;
}

int replay(Options o) {
  if (const KernelChoice kernels = kernelSetFromEnvironment(); !kernels.set) {
    std::cerr << "zorvatika-replay: " << kernels.refusal << "\n";
    return kExitUsage;
  }
  ScriptReader reader;
  try {
    readScript(o.script, reader);
  } catch (const ScriptError& e) {
    std::cerr << "zorvatika-replay: " << printable(o.script) << ": " << e.what() << "\n";
    return kExitUsage;
  }
  takeRecordedStart(reader.start(), o);
  if (reader.cutLine() != 0)
    std::cerr << "zorvatika-replay: " << printable(o.script) << ": line " << reader.cutLine()
              << " has no line end: the session was cut off there, and is replayed up to the line before\n";
  ReplayOutputs outputs(o.out);
  if (std::string problem = outputs.check(reader.commands()); !problem.empty()) {
    std::cerr << "zorvatika-replay: " << printable(problem) << "\n";
    return kExitUsage;
  }
  // Each open starts the program afresh on what it plays and what is left.
  Opens opens(o);
  std::optional<FreshStart> next = freshStart({ScriptStart{o.seed, o.clock, o.language}});
  next->input = std::move(reader.commands());
  int exitCode = 0;
  while (next) exitCode = play(std::move(*next), opens, outputs, next);
  return exitCode;
}

// The program from a fresh start, playing `script`; an open leaves in `next`
// what the next fresh start plays.
int play(FreshStart start, Opens& opens, ReplayOutputs& outputs, std::optional<FreshStart>& next) {
  next.reset();
  ScriptHost host(hostOptions(start));
  host.append(std::move(start.input));
  Services sv(host);
  if (start.seed) sv.fixSeed(*start.seed);
  Program p(sv);
  p.language = start.language;

  host.onShot = [&](const std::string& file) {
    std::string bytes;
    if (std::string error = encodeScreenPng(sv.screen(), bytes); !error.empty()) {
      std::cerr << "zorvatika-replay: " << error << "\n";
      throw Stop{kExitUsage};
    }
    writeOutput(outputs, file, host.outputLine(), bytes);
  };
  host.onDump = [&](const std::string& file) { writeOutput(outputs, file, host.outputLine(), dumpState(p)); };
  host.onUnplacedShot = [](const ScriptCommand& shot) {
    const char* what = shot.kind == ScriptCommand::Kind::Svg ? "svg " : "shot ";
    std::cerr << "zorvatika-replay: line " << shot.line << ": " << what << printable(shot.text) << " build "
              << shot.build << " pass " << shot.buildPass
              << ": no build reached that pass here, so the shot cannot be taken where it was\n";
    throw Stop{kExitUsage};
  };
  host.onExpectExit = [&](int line, bool ended) {
    if (ended) return;
    std::cerr << "zorvatika-replay: line " << line << ": expect-exit, but the program is still running\n";
    throw Stop{kExitExpectFailed};
  };
  host.onSvg = [&](const std::string& file, const DrawingOptions& options) {
    if (sv.drawing().empty()) {
      std::cerr << "zorvatika-replay: svg " << printable(file) << ": no build has drawn anything yet\n";
      throw Stop{kExitUsage};
    }
    writeOutput(outputs, file, host.outputLine(), drawingFile(sv.drawing(), options));
  };
  host.onMeasures = [&](const std::string& file) {
    writeOutput(outputs, file, host.outputLine(), measuresJson(p));
  };
  host.onOpen = [&](const ScriptCommand& open) { throw Reopen{opens.input(open, host.rest(), p.language)}; };

  int exitCode = 0;
  try {
    exitCode = runProgram(p);
    host.finish();
  } catch (Reopen& reopen) {
    next = std::move(reopen.start);
    return 0;
  } catch (const Stop& stop) {
    return stop.exitCode;
  } catch (const std::exception& e) {
    std::cerr << "zorvatika-replay: the program failed: " << e.what() << "\n";
    return kExitProgramFault;
  }
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (!openClosedStandardStreams()) return kExitUsage;
  try {
    return replay(parseArguments(argc, argv));
  } catch (const Usage& u) {
    std::cerr << "zorvatika-replay: " << printable(u.message) << "\n";
    if (u.withUsage) std::cerr << "\n" << kUsage;
    return kExitUsage;
  }
}
