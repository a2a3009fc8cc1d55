#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script_format/script_parser.h"

// What a script may be at most, so that reading one takes bounded memory.
namespace script_limits {
constexpr std::size_t kScriptBytes = std::size_t{16} << 20;  // 16 MB
constexpr std::size_t kLineBytes = 4096;                     // one line, its end included
constexpr std::size_t kCommands = 2'000'000;                 // what its lines give (a click is three)
// A recording (the window's file, the page's session) stops short of
// kScriptBytes, room kept for the lines that end it, so that what it has
// replays; and says why, in these words.
constexpr std::size_t kRecordedBytes = kScriptBytes - kLineBytes;
std::string recordingFullReason();
}  // namespace script_limits

// Reads a script a piece at a time, a line at a time, and stops at the first
// line it cannot take (ScriptError): a bad command, a NUL byte, a CR inside a
// line (lines ended by CR alone), UTF-16 text, a line over kLineBytes, or a
// script going past kScriptBytes or kCommands. Only the line being read is
// kept as text.
//
// A recorded session (its first line "# zorvatika-replay ...") whose last line
// has no line end was cut off in the middle of that line: the line is left out,
// and cutLine() tells which it was. In any other script it is a line as any.
class ScriptReader {
 public:
  void feed(std::string_view bytes);
  // The end of the script's bytes.
  void end();

  std::vector<ScriptCommand>& commands() { return commands_; }
  // The options the first line names, for a recorded session.
  const ScriptStart& start() const { return start_; }
  // The line left out as cut off, or 0.
  int cutLine() const { return cutLine_; }

 private:
  void takeLine(std::string_view raw);
  void checkBytes(std::string_view raw) const;

  std::string pending_;  // the line read so far, without its end
  std::size_t bytes_ = 0;
  int line_ = 0;
  bool session_ = false;
  int cutLine_ = 0;
  ScriptStart start_;
  std::vector<ScriptCommand> commands_;
};
