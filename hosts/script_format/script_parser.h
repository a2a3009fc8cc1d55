#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "hosts/common/drawing_options.h"
#include <string_view>
#include <vector>

#include "hosts/script_format/script_limits.h"
#include "platform/language.h"
#include "platform/printable_text.h"

// A malformed script line, refused before anything runs.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message);
  int line;
};

// One command of a script. Drag and type stand for many input steps; the host
// makes them one at a time as it replays (step()), so that every input step is
// one mouse state or one key and none is stored.
struct ScriptCommand {
  enum class Kind { Move, Press, Release, Key, Break, Drag, Type, Wait, Shot, Dump, ExpectExit, Svg, Open, Measures };
  Kind kind = Kind::Move;
  int x = 0, y = 0;      // Move, Drag: the point (the start of a drag)
  int x2 = 0, y2 = 0;    // Drag: the end
  int buttons = 0;       // Press: bits, 1 left, 2 right
  std::string text;      // Key: the key poll's string; Type: the keys; Shot, Dump, Svg, Open, Measures: the file
  double seconds = 0;    // Wait: in seconds, or as many as `passes` take
  long passes = -1;      // Wait: counted in polling passes when 0 or more
  int build = 0;         // Shot, Svg: taken in this build (1 for the first) after a polling pass ...
  int buildPass = 0;     // ... as this pass of it starts (0: at a polling pass)
  DrawingOptions drawing;  // Svg: one pen, the paper
  int line = 0;          // where it came from

  bool isInput() const { return kind <= Kind::Type; }
  // How many input steps it gives (0 for the others).
  std::size_t stepCount() const;
  // Its input step `i` (below stepCount()), as a Move, Press, Release, Key or Break.
  ScriptCommand step(std::size_t i) const;
};

// The script language, one command a line, '#' starts a comment:
//   move X Y                  the mouse to (X, Y); outside the screen is clamped
//   press [left|right|both]   hold buttons (left when none is named)
//   release                   let go of all buttons
//   click X Y [left|right|both]   move, press, release
//   drag X1 Y1 X2 Y2          left press at the first point, moves of at most
//                             4 pixels, release at the second (both clamped first)
//   type TEXT                 each character one key; \e Esc, \r Enter,
//                             \b Backspace, \t Tab, \s blank, \# '#', \\ '\'
//   key NAME                  esc enter backspace tab f1..f12 up down left right
//                             home end pgup pgdn ins del, or ctrl-break
//   wait SECONDS              virtual time passes while the program polls
//   wait N passes             N polling passes go by (a recorder writes this
//                             where the program waited on the clock)
//   shot FILE.png [build B pass N]   the screen now, or as pass N of the Bth
//                             build after the polling pass starts ("pass N"
//                             alone: of the first)
//   dump FILE.json, expect-exit, measures FILE.json (the figure's measures)
//   svg FILE.svg [build B pass N] [pens one] [paper a4|a3|letter]
//                             the latest build's drawing, now or as a shot is,
//                             for one pen, on a sheet of paper
//   open FILE                 the program starts afresh and FILE's input plays
//                             (a session script, or a drawing's recipe)
// A UTF-8 byte-order mark at the start is skipped. Throws ScriptError for the
// first malformed line. Read through ScriptReader, with its limits.
std::vector<ScriptCommand> parseScript(std::string_view text);

// Whether `word` is the name of one of the commands above.
bool isCommandName(std::string_view word);

// One line of a script, `line` its number, its commands added to `out`; throws
// ScriptError when it is malformed.
void parseScriptLine(std::string_view raw, int line, std::vector<ScriptCommand>& out);

// The options a recorded session names in its first line,
// "# zorvatika-replay --seed N --clock HH:MM:SS.ss [--lang en]"; nothing when
// the script has no such line. Throws ScriptError (line 1) for a bad value.
struct ScriptStart {
  std::optional<uint64_t> seed;
  std::optional<double> clock;
  std::optional<Language> language;
};
ScriptStart parseScriptStart(std::string_view text);

// The key poll's string for a key name, or empty when the name is unknown.
std::string keyForName(std::string_view name);
// The other way: the name of a key the key poll gives (Esc, Enter, Backspace, Tab,
// the function and cursor keys), or empty for any other key.
std::string nameForKey(std::string_view key);
