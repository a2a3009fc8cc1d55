#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A malformed script line, refused before anything runs.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message);
  int line;
};

// One step of a script. The parser breaks the compound commands (click, drag,
// type) into these, so that every input step is one mouse state or one key.
struct ScriptCommand {
  enum class Kind { Move, Press, Release, Key, Break, Wait, Shot, Dump, ExpectExit };
  Kind kind = Kind::Move;
  int x = 0, y = 0;      // Move
  int buttons = 0;       // Press: bits, 1 left, 2 right
  std::string text;      // Key: the key poll's string; Shot, Dump: the file
  double seconds = 0;    // Wait
  int line = 0;          // where it came from

  bool isInput() const { return kind <= Kind::Break; }
};

// The script language, one command a line, '#' starts a comment:
//   move X Y                  the mouse to (X, Y); outside the screen is clamped
//   press [left|right|both]   hold buttons (left when none is named)
//   release                   let go of all buttons
//   click X Y [left|right|both]   move, press, release
//   drag X1 Y1 X2 Y2          left press at the first point, moves of at most
//                             4 pixels, release at the second
//   type TEXT                 each character one key; \e Esc, \r Enter,
//                             \b Backspace, \t Tab, \s blank, \# '#', \\ '\'
//   key NAME                  esc enter backspace tab f1..f12 up down left right
//                             home end pgup pgdn ins del, or ctrl-break
//   wait SECONDS              virtual time passes while the program polls
//   shot FILE.png, dump FILE.json, expect-exit
// Throws ScriptError for the first malformed line.
std::vector<ScriptCommand> parseScript(std::string_view text);

// The key poll's string for a key name, or empty when the name is unknown.
std::string keyForName(std::string_view name);
// The other way: the name of a key the key poll gives (Esc, Enter, Backspace, Tab,
// the function and cursor keys), or empty for any other key.
std::string nameForKey(std::string_view key);
